#pragma once

namespace Platform {

struct PointerEventData;
class ExecuteEvents;

// Pointer events a component takes by deriving from the matching interface. The event
// system calls them (through ExecuteEvents) on the first object, from the one under the
// pointer upwards, that has an enabled component taking that event.

class IPointerDownHandler {
protected:
    friend class ExecuteEvents;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
    ~IPointerDownHandler() = default;
};

class IPointerUpHandler {
protected:
    friend class ExecuteEvents;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
    ~IPointerUpHandler() = default;
};

// A press and release on the same object with no drag in between.
class IPointerClickHandler {
protected:
    friend class ExecuteEvents;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
    ~IPointerClickHandler() = default;
};

// Enter and exit reach every object between the hovered one and the root, not only the first.
class IPointerEnterHandler {
protected:
    friend class ExecuteEvents;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
    ~IPointerEnterHandler() = default;
};

class IPointerExitHandler {
protected:
    friend class ExecuteEvents;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
    ~IPointerExitHandler() = default;
};

// Sent once the pointer moved past the drag threshold with the button held.
class IBeginDragHandler {
protected:
    friend class ExecuteEvents;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
    ~IBeginDragHandler() = default;
};

class IDragHandler {
protected:
    friend class ExecuteEvents;
    virtual void OnDrag(PointerEventData& eventData) = 0;
    ~IDragHandler() = default;
};

class IEndDragHandler {
protected:
    friend class ExecuteEvents;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
    ~IEndDragHandler() = default;
};

// The object under the pointer when a drag ends; `pointerDrag` is the dragged one.
class IDropHandler {
protected:
    friend class ExecuteEvents;
    virtual void OnDrop(PointerEventData& eventData) = 0;
    ~IDropHandler() = default;
};

class IScrollHandler {
protected:
    friend class ExecuteEvents;
    virtual void OnScroll(PointerEventData& eventData) = 0;
    ~IScrollHandler() = default;
};

} // namespace Platform
