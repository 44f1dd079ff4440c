#include "platform/host/SdlPointerEvents.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/KeyCode.h"

#include <SDL.h>

namespace Platform {

void ForwardSdlEvent(const SDL_Event& event, const std::function<Vector2(int, int)>& toUISpace,
                     EventSystem& events) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            events.QueuePointerDown(toUISpace(event.button.x, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            events.QueuePointerUp(toUISpace(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        events.QueuePointerMove(toUISpace(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        events.QueueScroll(toUISpace(x, y), event.wheel.preciseY);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The phone's back key is reported as Escape.
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
            events.QueueKey(KeyCode::Escape, event.type == SDL_KEYDOWN);
        break;
    default:
        break;
    }
}

} // namespace Platform
