#pragma once

namespace Kestrel::Control {

// Key bindings, as key codes of the host's keyboard and mouse numbering (Platform::KeyCode).
class InputData {
public:
    int MouseLeft = 323;
    int MouseRight = 324;
    int Bag = 101;   // E
    int Phone = 113; // Q
    int Use = 114;   // R
    int Drop = 103;  // G
    int F = 102;
    int InUIEnter = 101;  // E
    int InUIExit = 27;    // Escape
    int Shift = 304;      // left Shift
    int Ctrl = 306;       // left Control
    int MakeLeft = 97;    // A
    int MakeRight = 100;  // D
    int MakeEnter = 32;   // Space
    int EventClose = 102; // F
    int Event1 = 49;
    int Event2 = 50;
    int Event3 = 51;
};

} // namespace Kestrel::Control
