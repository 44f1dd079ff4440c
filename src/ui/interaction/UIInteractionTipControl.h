#pragma once

#include "level/OwnerHighlightClearing.h"
#include "level/UIInteractionHighlight.h"
#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/PointerHandlers.h"
#include "ui/UICSLayer.h"
#include "ui/UIFloatTFType.h"
#include "ui/floating/UITipHint.h"

#include <string>

namespace Kestrel {

// A room object that describes itself: a tap shows its text in a tip, the next tap closes it
// again. It reacts to the pointer click directly and publishes nothing on the level event bus.
class UIInteractionTipControl : public Platform::Component, public Platform::IPointerClickHandler {
public:
    // The tip text; it may hold line breaks.
    std::string Info;
    UI::UICSLayer layer = UI::UICSLayer::LayerFloating;
    UI::Floating::UIFloatTFType tipPosition = UI::Floating::UIFloatTFType::Center;
    // A tap while the tip shows closes it.
    bool toggleOnClick = true;
    bool closeWhenDisabled = true;
    // Seconds of scaled time until the tip closes itself; 0 or less keeps it open.
    float autoCloseSeconds = 0;
    bool clearOwnerHighlightWhenShowTip = true;
    // The highlight on the same object when empty.
    Platform::Ref<UIInteractionHighlight> ownerHighlight;

    // The tip this control shows now, nullptr when none.
    UI::Floating::UITipHint* ActiveTip() const;
    // Closes the tip shown before and shows a fresh one; a missing UI system or a blank Info
    // is logged and leaves the earlier tip alone.
    void ShowTip();
    void CloseTip();

    void Fields(Platform::FieldVisitor& v) {
        v.Field("Info", Info);
        v.Field("layer", layer);
        v.Field("tipPosition", tipPosition);
        v.Field("toggleOnClick", toggleOnClick);
        v.Field("closeWhenDisabled", closeWhenDisabled);
        v.Field("autoCloseSeconds", autoCloseSeconds);
        v.Field("clearOwnerHighlightWhenShowTip", clearOwnerHighlightWhenShowTip);
        v.Field("ownerHighlight", ownerHighlight);
    }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnPointerClick(Platform::PointerEventData& eventData) override;

private:
    void RestartAutoClose();
    Platform::Routine CloseAfter(float seconds);

    Platform::Ref<UI::Floating::UITipHint> activeTip;
    Platform::RoutineHandle autoClose;
    OwnerHighlightClearing highlightClearing;
};

} // namespace Kestrel
