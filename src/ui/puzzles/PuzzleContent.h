#pragma once

namespace Kestrel::UI {

// Registers the puzzle screens (their kinds and their templates, which open by name), their
// designer operations and their content checks.
void RegisterPuzzleContent();

} // namespace Kestrel::UI
