#pragma once

namespace Platform {

// Lets content files place sound sources and the listener, with their designer fields.
void RegisterAudioContent();

} // namespace Platform
