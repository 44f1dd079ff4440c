#pragma once

#include "platform/math/Vector3.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIFloatTFType.h"

#include <functional>
#include <string>
#include <string_view>

namespace Kestrel::UI::Floating {

// A small piece of UI shown over the screen for a moment, placed by one of four modes and
// kept inside the safe area. Positions are screen pixels, origin bottom left. Its fields are
// run-time state (the offset keeps its default: designer data has no 3-float vectors).
class UIFloatingBase : public Platform::Component {
public:
    // The key the floating system registered it under.
    std::string ID;
    // Added in pointer placement.
    Platform::Vector3 Offset{8, -8, 0};
    // The rectangle that is moved; its own, taken at Init.
    Platform::Ref<Platform::RectTransform> rect;
    UIFloatTFType Type = UIFloatTFType::Mouse;
    Platform::Ref<Platform::GameObject> target;

    // Starts a new show in placement mode `type`: lays the element out and places it.
    virtual void Init(UIFloatTFType type);
    // Follows the pointer or the target; the other modes stay put.
    virtual void Refresh();
    // Places it at a screen point, offset and raised off the bottom edge.
    virtual void SetPosition(Platform::Vector3 point);
    // Places it at a world point (UI space is the world in this game).
    virtual void SetPositionWord(Platform::Vector3 point);
    // Follows `target` from the next refresh; until then it is off the screen.
    virtual void SetPositionTarget(Platform::GameObject* newTarget);
    // Beside the target, on the side away from the screen's middle line.
    virtual void SetPositionTarget();
    // Goes back to the pool.
    virtual void Push() = 0;
    // Moves the rectangle to `point`, shifted as little as needed to stay inside the safe area.
    void SetPositionCorrect(Platform::Vector3 point);

protected:
    // Calls `action` after `seconds` of game time unless this show ended first (the element
    // was closed, and perhaps shown again); the game clock cannot cancel a wait.
    void AfterGameTime(float seconds, std::function<void()> action);
    // Ends the current show, so that its timed actions lapse, unregisters the element from the
    // floating system and returns it to the pool of "UI/" + `name`.
    void ReturnToPool(std::string_view name);

private:
    unsigned showGeneration_ = 0;
};

} // namespace Kestrel::UI::Floating
