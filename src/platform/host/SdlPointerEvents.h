#pragma once

#include "platform/math/Vector2.h"

#include <functional>

union SDL_Event;

namespace Platform {

class EventSystem;

// Queues a window's left-button, motion, wheel and back-key events on the event system; touches
// come as the first finger's mouse events, so a second finger is ignored. `toUISpace` maps a
// position in the window's coordinates to the UI's (bottom-left origin).
void ForwardSdlEvent(const SDL_Event& event, const std::function<Vector2(int, int)>& toUISpace,
                     EventSystem& events);

} // namespace Platform
