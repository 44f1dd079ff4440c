#pragma once

namespace Kestrel::UI {

// Registers the puzzle screens, their designer operations and their content checks.
void RegisterPuzzleContent();

} // namespace Kestrel::UI
