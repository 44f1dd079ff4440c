#pragma once

#include "platform/runtime/GameObject.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"

#include <string>
#include <vector>

// Takes every pointer event and writes "Object:Event" lines into a shared journal.
class EventRecorder : public Platform::Component,
                      public Platform::IPointerDownHandler,
                      public Platform::IPointerUpHandler,
                      public Platform::IPointerClickHandler,
                      public Platform::IPointerEnterHandler,
                      public Platform::IPointerExitHandler,
                      public Platform::IBeginDragHandler,
                      public Platform::IDragHandler,
                      public Platform::IEndDragHandler,
                      public Platform::IDropHandler {
public:
    explicit EventRecorder(std::vector<std::string>& journal) : journal_(journal) {}

    // The dragged object of the last drop that reached this one.
    Platform::Ref<Platform::GameObject> lastDropped;

protected:
    void OnPointerDown(Platform::PointerEventData&) override { Note("Down"); }
    void OnPointerUp(Platform::PointerEventData&) override { Note("Up"); }
    void OnPointerClick(Platform::PointerEventData&) override { Note("Click"); }
    void OnPointerEnter(Platform::PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(Platform::PointerEventData&) override { Note("Exit"); }
    void OnBeginDrag(Platform::PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(Platform::PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(Platform::PointerEventData&) override { Note("EndDrag"); }
    void OnDrop(Platform::PointerEventData& e) override {
        lastDropped = e.pointerDrag;
        Note("Drop");
    }

private:
    void Note(const char* what) { journal_.push_back(gameObject()->Name() + ":" + what); }
    std::vector<std::string>& journal_;
};
