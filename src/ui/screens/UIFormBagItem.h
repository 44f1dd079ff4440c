#pragma once

#include "data/DataItem.h"
#include "level/BagItemSlot.h"
#include "level/UIInteractionControl.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Sprite.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "ui/screens/BagDropHover.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Kestrel::UI {

class UIFormBag;

// One slot of the bag screen: shows the item at its index, selects it on a tap and lets it be
// dragged onto a room object. Its interaction control carries the slot's id ("BagSlot_" and the
// index) and the item for the drop target; the slot itself never publishes to the level.
class UIFormBagItem : public Platform::Component,
                      public BagItemSlot,
                      public Platform::IPointerClickHandler,
                      public Platform::IBeginDragHandler,
                      public Platform::IDragHandler,
                      public Platform::IEndDragHandler {
public:
    static constexpr const char* SlotIdPrefix = "BagSlot_";
    static constexpr const char* DragIconName = "BagDragIcon";

    // When set, its click selects the slot.
    Platform::Ref<Platform::Button> Button;
    // The first image below the slot that is not the background, when empty.
    Platform::Ref<Platform::Image> Icon;
    Platform::Ref<Platform::Image> Background;
    Platform::Ref<Platform::CanvasGroup> GroupCanvas;
    float EmptyAlpha = 0.45f;
    float FilledAlpha = 1.0f;
    bool PreventRepeatClick = true;
    // Unscaled seconds between accepted clicks.
    float ClickCooldownSeconds = 0.25f;
    // Parent of the drag icon; empty: the cursor layer, else the nearest canvas.
    Platform::Ref<Platform::RectTransform> DragRoot;
    float DragIconAlpha = 0.85f;
    // The background of the slot that holds the bag's selected item; none keeps the template's.
    std::shared_ptr<Platform::Sprite> SelectedSprite;

    Platform::Ref<UIFormBag> owner;
    int index = 0;
    Platform::Ref<UIInteractionControl> interactionControl;
    Platform::Ref<Platform::Image> dragIcon;
    Platform::Ref<Platform::RectTransform> dragIconRect;
    // Seconds the icon of an item dropped on nothing takes to fly back to its slot.
    float SpringBackSeconds = 0.2f;
    double nextClickTime = 0;
    std::int64_t lastClickFrame = -1;

    const std::string& ItemId() const override { return itemId_; }
    bool HasItem() const override;

    // Joins `bag` as slot `slotIndex`; the slot object is named after its control's id.
    void Init(UIFormBag* bag, int slotIndex);
    // Shows `itemId` with its record (none for an unknown id).
    void Refresh(std::string_view itemId, const std::shared_ptr<Data::DataItem>& data);
    void Clear() { Refresh("", nullptr); }
    void ShowUseSuccessTip(std::string_view itemId) override;
    // A tap: selects the slot through its bag, unless the click guard refuses it.
    void Click();
    // The click guard: one click per frame and per cooldown.
    bool CanClick();
    // "BagSlot_" and the index.
    std::string SlotId() const;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("Button", Button);
        v.Field("Icon", Icon);
        v.Field("Background", Background);
        v.Field("GroupCanvas", GroupCanvas);
        v.Field("EmptyAlpha", EmptyAlpha);
        v.Field("FilledAlpha", FilledAlpha);
        v.Field("PreventRepeatClick", PreventRepeatClick);
        v.Field("ClickCooldownSeconds", ClickCooldownSeconds);
        v.Field("DragRoot", DragRoot);
        v.Field("DragIconAlpha", DragIconAlpha);
        v.Field("SelectedSprite", SelectedSprite);
        v.Field("SpringBackSeconds", SpringBackSeconds);
    }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerClick(Platform::PointerEventData& eventData) override;
    void OnBeginDrag(Platform::PointerEventData& eventData) override;
    void OnDrag(Platform::PointerEventData& eventData) override;
    void OnEndDrag(Platform::PointerEventData& eventData) override;

private:
    // Flies the drag icon back to the slot, then removes it.
    void SpringBack();
    void BindReferences();
    void BindButton();
    void ConfigureInteraction();
    void RefreshBackground();
    void CreateDragIcon(const Platform::PointerEventData& eventData);
    void DestroyDragIcon();
    Platform::GameObject* ResolveDragRoot() const;

    std::string itemId_;
    std::shared_ptr<Platform::Sprite> defaultBackground_;
    bool defaultBackgroundCached_ = false;
    BagDropHover dropHover_;
    Platform::Tween springTween_;
};

} // namespace Kestrel::UI
