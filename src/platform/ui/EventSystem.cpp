#include "platform/ui/EventSystem.h"

#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFrame.h"

#include <algorithm>
#include <cassert>

namespace Platform {

namespace {
EventSystem* current = nullptr;

// The object and its ancestors, the hovered one first.
std::vector<GameObject*> Chain(GameObject* object) {
    std::vector<GameObject*> chain;
    for (GameObject* o = object; o; o = o->Parent())
        chain.push_back(o);
    return chain;
}
} // namespace

EventSystem::EventSystem() {
    assert(!current && "only one event system may exist at a time");
    current = this;
    Input::Reset();
}

EventSystem::~EventSystem() {
    current = nullptr;
}

EventSystem* EventSystem::Current() {
    return current;
}

void EventSystem::QueuePointerDown(Vector2 position) {
    queue_.push_back(Queued{Kind::Down, position});
}

void EventSystem::QueuePointerMove(Vector2 position) {
    queue_.push_back(Queued{Kind::Move, position});
}

void EventSystem::QueuePointerUp(Vector2 position) {
    queue_.push_back(Queued{Kind::Up, position});
}

void EventSystem::QueueScroll(Vector2 position, float notches) {
    queue_.push_back(Queued{Kind::Scroll, position, notches});
}

void EventSystem::QueueKey(KeyCode key, bool down) {
    queue_.push_back(Queued{Kind::Key, {}, 0, key, down});
}

void EventSystem::Process() {
    Input::BeginFrame();
    const std::vector<Queued> events = std::move(queue_);
    queue_.clear();
    // Without a pointer on the screen there is nothing to hit.
    if (events.empty() && !hasPosition_)
        return;
    UIFrame::Collect(elements_);
    for (const Queued& e : events) {
        switch (e.kind) {
        case Kind::Down:
            Press(e.position);
            break;
        case Kind::Move:
            MoveTo(e.position);
            break;
        case Kind::Up:
            Release(e.position);
            break;
        case Kind::Scroll:
            Wheel(e.position, e.scroll);
            break;
        case Kind::Key:
            Input::SetKey(e.key, e.down);
            break;
        }
    }
    // What lies under a resting pointer changes as the UI moves.
    if (hasPosition_ && events.empty())
        UpdateHover(HitAt(pointer_.position));
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 position) const {
    std::vector<UIElement> elements;
    UIFrame::Collect(elements);
    std::vector<GameObject*> objects;
    for (const UIElement* hit : UIFrame::Raycast(elements, position))
        objects.push_back(hit->rect->gameObject());
    return objects;
}

GameObject* EventSystem::HitAt(Vector2 position) const {
    const std::vector<const UIElement*> hits = UIFrame::Raycast(elements_, position);
    for (const UIElement* hit : hits) {
        // An object switched off by an earlier event of this frame no longer counts.
        GameObject* object = hit->rect->gameObject();
        if (object->ActiveInHierarchy() && !object->IsDestroyRequested())
            return object;
    }
    return nullptr;
}

void EventSystem::UpdateHover(GameObject* hovered) {
    GameObject* previous = pointer_.pointerEnter.Get();
    if (previous == hovered)
        return;
    const std::vector<GameObject*> oldChain = Chain(previous);
    const std::vector<GameObject*> newChain = Chain(hovered);
    pointer_.pointerEnter = hovered;
    for (GameObject* o : oldChain)
        if (std::find(newChain.begin(), newChain.end(), o) == newChain.end())
            ExecuteEvents::Execute<IPointerExitHandler>(o, pointer_, &ExecuteEvents::PointerExit);
    for (GameObject* o : newChain)
        if (std::find(oldChain.begin(), oldChain.end(), o) == oldChain.end())
            ExecuteEvents::Execute<IPointerEnterHandler>(o, pointer_, &ExecuteEvents::PointerEnter);
}

void EventSystem::MoveTo(Vector2 position) {
    pointer_.delta = hasPosition_ ? position - pointer_.position : Vector2{};
    pointer_.position = position;
    hasPosition_ = true;
    Input::SetMousePosition(position);
    GameObject* hit = HitAt(position);
    pointer_.pointerCurrentRaycast = hit;
    UpdateHover(hit);
    if (!pressed_ || !pointer_.pointerDrag)
        return;
    if (!pointer_.dragging) {
        if (Distance(pointer_.pressPosition, position) < pixelDragThreshold)
            return;
        pointer_.dragging = true;
        pointer_.eligibleForClick = false;
        ExecuteEvents::Execute<IBeginDragHandler>(pointer_.pointerDrag.Get(), pointer_,
                                                  &ExecuteEvents::BeginDrag);
        // The press became a drag: what was pressed (a button that is also dragged, as a bag slot
        // or the plot screen) is let go of and no longer looks held.
        if (GameObject* press = pointer_.pointerPress.Get()) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, pointer_, &ExecuteEvents::PointerUp);
            pointer_.pointerPress.Reset();
        }
    }
    // A press or release at the pointer's place is no movement.
    if (pointer_.delta.x != 0 || pointer_.delta.y != 0)
        ExecuteEvents::Execute<IDragHandler>(pointer_.pointerDrag.Get(), pointer_, &ExecuteEvents::Drag);
}

void EventSystem::Press(Vector2 position) {
    MoveTo(position);
    if (pressed_)
        return;
    pressed_ = true;
    Input::SetKey(KeyCode::Mouse0, true);
    GameObject* hit = pointer_.pointerCurrentRaycast.Get();
    pointer_.pressPosition = position;
    pointer_.delta = {};
    pointer_.dragging = false;
    pointer_.eligibleForClick = true;
    pointer_.rawPointerPress = hit;
    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, pointer_, &ExecuteEvents::PointerDown);
    if (!pressed)
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    pointer_.pointerPress = pressed;
    pointer_.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
}

void EventSystem::Release(Vector2 position) {
    MoveTo(position);
    if (!pressed_)
        return;
    pressed_ = false;
    Input::SetKey(KeyCode::Mouse0, false);
    GameObject* hit = pointer_.pointerCurrentRaycast.Get();
    if (GameObject* press = pointer_.pointerPress.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, pointer_, &ExecuteEvents::PointerUp);
        if (pointer_.eligibleForClick && ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit) == press)
            ExecuteEvents::Execute<IPointerClickHandler>(press, pointer_, &ExecuteEvents::PointerClick);
    }
    if (pointer_.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, pointer_, &ExecuteEvents::Drop);
        ExecuteEvents::Execute<IEndDragHandler>(pointer_.pointerDrag.Get(), pointer_,
                                                &ExecuteEvents::EndDrag);
    }
    pointer_.pointerPress.Reset();
    pointer_.rawPointerPress.Reset();
    pointer_.pointerDrag.Reset();
    pointer_.dragging = false;
    pointer_.eligibleForClick = false;
}

void EventSystem::Wheel(Vector2 position, float notches) {
    MoveTo(position);
    pointer_.scrollDelta = Vector2{0, notches};
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(pointer_.pointerCurrentRaycast.Get(), pointer_,
                                                    &ExecuteEvents::Scroll);
    pointer_.scrollDelta = {};
}

} // namespace Platform
