#pragma once

namespace Kestrel {

// What a folder needs for the game to start and show its screens, beyond what each file holds:
// the first scene, and every template the game opens by its path (UI::UITemplates), each with its
// root component. Fixture folders made for one rule are checked without it.
class GameStartCheck {
public:
    static void Run();
};

} // namespace Kestrel
