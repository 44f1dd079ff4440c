#pragma once

#include "platform/runtime/GameObject.h"
#include "platform/ui/KeyCode.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UIElement.h"

#include <vector>

namespace Platform {

// Turns the host's pointer and key events into UI events, once per frame in the input
// phase. The pointer hits the top-most raycast target (canvas order, then drawing
// order) that no canvas group keeps from raycasts; press, click, drag and drop go to
// the first object from the hit one upwards that takes them; hover enter and exit
// reach every object whose subtree the pointer entered or left. A press that moves
// past the drag threshold becomes a drag and no longer clicks.
class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system of the current host, nullptr without one.
    static EventSystem* Current();

    // Screen pixels the pointer must move with the button held before a drag begins.
    float pixelDragThreshold = 10;

    // Host side: events queued for the next Process, positions in screen pixels, UI space.
    void QueuePointerDown(Vector2 position);
    void QueuePointerMove(Vector2 position);
    void QueuePointerUp(Vector2 position);
    void QueueScroll(Vector2 position, float notches);
    void QueueKey(KeyCode key, bool down);

    // Delivers the queued events against the UI as it was last laid out.
    void Process();

    // The objects of the raycast targets under a screen point, top-most first.
    std::vector<GameObject*> RaycastAll(Vector2 position) const;
    // The hovered object, nullptr when the pointer is over no raycast target.
    GameObject* CurrentHovered() const { return pointer_.pointerEnter.Get(); }
    bool IsPointerOverGameObject() const { return CurrentHovered() != nullptr; }
    // The press under way ends in no click: a long press that showed something used it up.
    void CancelClick() { pointer_.eligibleForClick = false; }
    bool IsDragging() const { return pointer_.dragging; }
    const PointerEventData& Pointer() const { return pointer_; }

private:
    enum class Kind { Down, Move, Up, Scroll, Key };
    struct Queued {
        Kind kind;
        Vector2 position;
        float scroll = 0;
        KeyCode key = KeyCode::None;
        bool down = false;
    };

    GameObject* HitAt(Vector2 position) const;
    void MoveTo(Vector2 position);
    void Press(Vector2 position);
    void Release(Vector2 position);
    void Wheel(Vector2 position, float notches);
    void UpdateHover(GameObject* hovered);

    std::vector<Queued> queue_;
    std::vector<UIElement> elements_;
    PointerEventData pointer_;
    bool pressed_ = false;
    bool hasPosition_ = false;
};

} // namespace Platform
