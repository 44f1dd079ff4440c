#pragma once

#include "platform/math/VectorMath.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"

namespace Platform {

// The one pointer (mouse or touch) as handlers see it.
struct PointerEventData {
    Vector2 position;                      // screen pixels, UI space
    Vector2 delta;                         // movement since the last event
    Vector2 pressPosition;                 // where the press began
    Vector2 scrollDelta;                   // wheel notches, y up
    Ref<GameObject> pointerCurrentRaycast; // the object under the pointer now
    Ref<GameObject> pointerEnter;          // the hovered object
    Ref<GameObject> pointerPress;          // the object that took the press
    Ref<GameObject> rawPointerPress;       // the object under the pointer at the press
    Ref<GameObject> pointerDrag;           // the object that takes the drag
    bool dragging = false;
    // A press that may still end in a click: cleared when a drag begins.
    bool eligibleForClick = false;
};

} // namespace Platform
