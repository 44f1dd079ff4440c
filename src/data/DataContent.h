#pragma once

namespace Kestrel {

// Registers the data record kinds with the resource folder; the game's content registration calls it.
void RegisterDataContent();

} // namespace Kestrel
