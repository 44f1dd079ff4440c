#pragma once

namespace Platform {

// A screen that shows the toolkit at work, for scripted checks and for looking at:
// a status line, a button, a button under a covering panel, a key to drag onto a door,
// a scrolling list, a half-transparent group and a shadowed title. Its objects are named
// ("ButtonOk", "ButtonCovered", "Cover", "Key", "Door", "Status", "List", "HiddenPanel")
// so that scripts can reach them.
class ToolkitSample {
public:
    // Builds the screen as a new root of the active scene.
    static void Build();
    // Registers Build with the screen registry as "ToolkitSample".
    static void Register();
};

} // namespace Platform
