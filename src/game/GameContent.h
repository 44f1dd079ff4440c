#pragma once

namespace Kestrel {

// Registers every component kind, record kind and designer operation of the game, so that
// scene files, templates and records can name them. Safe to call again.
void RegisterGameContent();

} // namespace Kestrel
