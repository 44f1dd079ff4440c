#pragma once

namespace Kestrel::UI {

// Opening a story screen by name (`--open`, the script command `open`) plays what the screen is
// for: the plot screen plays the first plot record, the eye screen opens the eyes and the
// vignette flashes red. Registered over the UI system's plain openers of the same templates.
void RegisterStoryScreenOpeners();

} // namespace Kestrel::UI
