#include "ui/screens/UIFormBagItem.h"

#include "data/DataSystem.h"
#include "level/BagSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "ui/UIControlSystem.h"
#include "ui/UISystem.h"
#include "ui/screens/HintTip.h"
#include "ui/screens/UIFormBag.h"
#include "util/UnicodeText.h"

#include <algorithm>

namespace Kestrel::UI {

bool UIFormBagItem::HasItem() const {
    return !UnicodeText::IsBlank(itemId_);
}

std::string UIFormBagItem::SlotId() const {
    return SlotIdPrefix + std::to_string(index);
}

void UIFormBagItem::Awake() {
    BindReferences();
    BindButton();
}

void UIFormBagItem::Init(UIFormBag* bag, int slotIndex) {
    owner = bag;
    index = slotIndex;
    // Named after the control's id, so that scripts and logs tell the copies apart.
    gameObject()->SetName(SlotId());
    BindReferences();
    BindButton();
}

void UIFormBagItem::BindReferences() {
    Platform::GameObject* self = gameObject();
    if (!Background)
        Background = GetComponent<Platform::Image>();
    if (!Button)
        Button = GetComponent<Platform::Button>();
    if (!GroupCanvas)
        GroupCanvas = GetComponent<Platform::CanvasGroup>();
    if (!Icon)
        for (Platform::Image* image :
             self->GetComponentsInChildren<Platform::Image>(Platform::IncludeInactive::Yes))
            if (image != Background.Get()) {
                Icon = image;
                break;
            }
    // Pointer events go to the slot, not to its picture.
    if (Platform::Image* icon = Icon.Get())
        icon->raycastTarget = false;
    if (!interactionControl)
        interactionControl = GetComponent<UIInteractionControl>();
    if (!interactionControl)
        interactionControl = self->AddComponent<UIInteractionControl>();
    if (!defaultBackgroundCached_ && Background) {
        defaultBackground_ = Background->sprite;
        defaultBackgroundCached_ = true;
    }
}

void UIFormBagItem::BindButton() {
    if (Platform::Button* button = Button.Get()) {
        button->onClick.RemoveListener(this, &UIFormBagItem::Click);
        button->onClick.AddListener(this, &UIFormBagItem::Click);
    }
}

void UIFormBagItem::Refresh(std::string_view itemId, const std::shared_ptr<Data::DataItem>& data) {
    itemId_ = std::string(itemId);
    if (Platform::Image* icon = Icon.Get()) {
        icon->sprite = data ? data->Icon : nullptr;
        icon->SetEnabled(HasItem() && icon->sprite != nullptr);
    }
    if (Platform::CanvasGroup* group = GroupCanvas.Get())
        group->alpha = HasItem() ? FilledAlpha : EmptyAlpha;
    RefreshBackground();
    ConfigureInteraction();
}

void UIFormBagItem::RefreshBackground() {
    Platform::Image* background = Background.Get();
    if (!background || !SelectedSprite)
        return;
    const bool selected = HasItem() && itemId_ == BagSystem::SelectedItemId();
    background->sprite = selected ? SelectedSprite : defaultBackground_;
}

void UIFormBagItem::ConfigureInteraction() {
    if (!interactionControl)
        interactionControl = GetComponent<UIInteractionControl>();
    if (UIInteractionControl* control = interactionControl.Get())
        control->Configure(SlotId(), itemId_, nullptr, nullptr, false, false, false, false);
}

void UIFormBagItem::ShowUseSuccessTip(std::string_view itemId) {
    if (UnicodeText::IsBlank(itemId) || !UISystem::IsInitialized())
        return;
    const std::shared_ptr<Data::DataItem> data = DataSystem::GetItem(itemId);
    if (!data || UnicodeText::IsBlank(data->UseSuccessTip))
        return;
    const UIFormBag* bag = owner.Get();
    ShowHintTip(data->UseSuccessTip, bag ? bag->TipLayer : UICSLayer::LayerFloating,
                bag ? bag->TipPosition : Floating::UIFloatTFType::Center);
}

bool UIFormBagItem::CanClick() {
    if (!PreventRepeatClick)
        return true;
    const std::int64_t frame = Platform::Time::FrameCount();
    const double now = Platform::Time::UnscaledTime();
    if (frame == lastClickFrame)
        return false;
    if (ClickCooldownSeconds > 0 && now < nextClickTime)
        return false;
    lastClickFrame = frame;
    nextClickTime = now + std::max(ClickCooldownSeconds, 0.0f);
    return true;
}

void UIFormBagItem::Click() {
    if (!CanClick())
        return;
    if (UIFormBag* bag = owner.Get())
        bag->SelectSlot(this);
}

void UIFormBagItem::OnPointerClick(Platform::PointerEventData&) {
    if (!Button)
        Click();
}

void UIFormBagItem::OnBeginDrag(Platform::PointerEventData& eventData) {
    const Platform::Image* icon = Icon.Get();
    if (!HasItem() || !icon || !icon->sprite)
        return;
    ConfigureInteraction();
    CreateDragIcon(eventData);
}

void UIFormBagItem::OnDrag(Platform::PointerEventData& eventData) {
    if (Platform::RectTransform* rect = dragIconRect.Get()) {
        rect->SetPosition({eventData.position.x, eventData.position.y, 0});
        dropHover_.Follow(eventData.position);
    }
}

void UIFormBagItem::OnEndDrag(Platform::PointerEventData&) {
    // On a target the item is used, or refused with its tip; on nothing it flies home.
    if (dropHover_.End() || SpringBackSeconds <= 0)
        DestroyDragIcon();
    else
        SpringBack();
}

void UIFormBagItem::SpringBack() {
    Platform::RectTransform* icon = dragIconRect.Get();
    const Platform::RectTransform* slot = Platform::RectTransform::Of(gameObject());
    if (!icon || !slot) {
        DestroyDragIcon();
        return;
    }
    const Platform::Vector3 from = icon->Position();
    const Platform::Vector2 home = slot->WorldRect().Center();
    const Platform::Ref<Platform::RectTransform> flying(icon);
    springTween_.Kill();
    springTween_ =
        Platform::Tweens::To(
            [] { return 0.0f; },
            [flying, from, home](float t) {
                if (Platform::RectTransform* rect = flying.Get())
                    rect->SetPosition({from.x + (home.x - from.x) * t, from.y + (home.y - from.y) * t, 0});
            },
            1.0f, SpringBackSeconds)
            .SetEase(Platform::Ease::OutQuad)
            .SetUnscaled(true)
            .SetLink(this)
            .OnComplete([this] { DestroyDragIcon(); });
}

void UIFormBagItem::OnDisable() {
    nextClickTime = 0;
    lastClickFrame = -1;
    dropHover_.End();
    springTween_.Kill();
    DestroyDragIcon();
}

void UIFormBagItem::OnDestroy() {
    if (Platform::Button* button = Button.Get())
        button->onClick.RemoveListener(this, &UIFormBagItem::Click);
    DestroyDragIcon();
}

void UIFormBagItem::CreateDragIcon(const Platform::PointerEventData& eventData) {
    springTween_.Kill();
    DestroyDragIcon();
    Platform::GameObject* icon = Platform::GameObject::Create(DragIconName, ResolveDragRoot());
    auto* rect = icon->AddComponent<Platform::RectTransform>();
    auto* image = icon->AddComponent<Platform::Image>();
    image->sprite = Icon->sprite;
    image->preserveAspect = true;
    image->raycastTarget = false;
    image->color = Platform::Color{1, 1, 1, DragIconAlpha};
    const Platform::RectTransform* iconRect = Platform::RectTransform::Of(Icon->gameObject());
    const Platform::Vector2 size = iconRect ? iconRect->Size() : Platform::Vector2{};
    rect->SetSizeDelta(size.x > 0 && size.y > 0 ? size : Platform::Vector2{96, 96});
    rect->SetPosition({eventData.position.x, eventData.position.y, 0});
    dragIcon = image;
    dragIconRect = rect;
}

void UIFormBagItem::DestroyDragIcon() {
    if (Platform::Image* icon = dragIcon.Get())
        Platform::Object::Destroy(icon->gameObject());
    dragIcon.Reset();
    dragIconRect.Reset();
}

Platform::GameObject* UIFormBagItem::ResolveDragRoot() const {
    if (const Platform::RectTransform* root = DragRoot.Get())
        return root->gameObject();
    if (UISystem::IsInitialized())
        if (const UIControlSystem* cs = UISystem::CS(); cs && cs->LayerCursor)
            return cs->LayerCursor.Get();
    if (const Platform::Canvas* canvas =
            gameObject()->GetComponentInParent<Platform::Canvas>(Platform::IncludeInactive::Yes))
        return canvas->gameObject();
    return gameObject()->Root();
}

} // namespace Kestrel::UI
