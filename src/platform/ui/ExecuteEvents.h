#pragma once

#include "platform/runtime/GameObject.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"

#include <utility>
#include <vector>

namespace Platform {

// Delivers pointer events to handler components, the one way the event system calls them.
class ExecuteEvents {
public:
    template <class H> using Call = void (*)(H&, PointerEventData&);

    static void PointerDown(IPointerDownHandler& h, PointerEventData& e) { h.OnPointerDown(e); }
    static void PointerUp(IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); }
    static void PointerClick(IPointerClickHandler& h, PointerEventData& e) { h.OnPointerClick(e); }
    static void PointerEnter(IPointerEnterHandler& h, PointerEventData& e) { h.OnPointerEnter(e); }
    static void PointerExit(IPointerExitHandler& h, PointerEventData& e) { h.OnPointerExit(e); }
    static void BeginDrag(IBeginDragHandler& h, PointerEventData& e) { h.OnBeginDrag(e); }
    static void Drag(IDragHandler& h, PointerEventData& e) { h.OnDrag(e); }
    static void EndDrag(IEndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); }
    static void Drop(IDropHandler& h, PointerEventData& e) { h.OnDrop(e); }
    static void Scroll(IScrollHandler& h, PointerEventData& e) { h.OnScroll(e); }

    // Whether an enabled component of `object` takes events of kind H.
    template <class H> static bool CanHandle(const GameObject* object) {
        if (!object)
            return false;
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            Component* c = object->GetComponentAt(i);
            if (c->IsActiveAndEnabled() && !c->IsDestroyRequested() && dynamic_cast<H*>(c))
                return true;
        }
        return false;
    }

    // The first object from `object` upwards that takes events of kind H.
    template <class H> static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* o = object; o; o = o->Parent())
            if (CanHandle<H>(o))
                return o;
        return nullptr;
    }

    // Calls every taking component of `target`; false when none took it.
    template <class H> static bool Execute(GameObject* target, PointerEventData& data, Call<H> call) {
        if (!target)
            return false;
        std::vector<std::pair<Ref<Component>, H*>> handlers;
        for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
            Component* c = target->GetComponentAt(i);
            if (auto* h = dynamic_cast<H*>(c); h && c->IsActiveAndEnabled() && !c->IsDestroyRequested())
                handlers.emplace_back(Ref<Component>(c), h);
        }
        for (auto& [component, handler] : handlers)
            if (component && component->IsActiveAndEnabled())
                call(*handler, data);
        return !handlers.empty();
    }

    // Executes on the first taking object from `object` upwards and returns it.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* object, PointerEventData& data, Call<H> call) {
        GameObject* target = GetEventHandler<H>(object);
        if (target)
            Execute<H>(target, data, call);
        return target;
    }
};

} // namespace Platform
