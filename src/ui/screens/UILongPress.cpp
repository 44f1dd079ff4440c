#include "ui/screens/UILongPress.h"

#include "level/LevelObjectControl.h"
#include "platform/math/VectorMath.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerEventData.h"
#include "ui/UIFloatingSystem.h"
#include "ui/UIServices.h"
#include "ui/UISystem.h"
#include "ui/floating/UIFloatingHint.h"
#include "ui/screens/UIFormBag.h"
#include "ui/screens/UIFormBagItem.h"
#include "util/UnicodeText.h"

#include <cmath>

namespace Kestrel::UI {
namespace {

// A finger that moved this far (screen pixels) is dragging or scrolling, not holding.
constexpr float stillPixels = 24;
// The name's bubble holds a short name on one line.
constexpr int nameLineLength = 12;

} // namespace

std::string UILongPress::DisplayName() const {
    if (!UnicodeText::IsBlank(displayName))
        return displayName;
    if (const auto* object = GetComponent<LevelObjectControl>())
        return object->ObjectId();
    return gameObject()->Name();
}

std::string UILongPress::FloatingId() const {
    return "长按名称/" + std::to_string(GetHandle().index);
}

void UILongPress::OnDisable() {
    Release();
}

void UILongPress::OnPointerDown(Platform::PointerEventData& eventData) {
    pressed_ = true;
    pressedAt_ = Platform::Time::UnscaledTime();
    pressPosition_ = eventData.position;
}

void UILongPress::OnPointerUp(Platform::PointerEventData&) {
    Release();
}

void UILongPress::OnPointerExit(Platform::PointerEventData&) {
    Release();
}

void UILongPress::Update() {
    if (!pressed_)
        return;
    const Platform::Vector2 moved = Platform::Input::MousePosition() - pressPosition_;
    if (std::hypot(moved.x, moved.y) > stillPixels) {
        pressed_ = false;
        return;
    }
    if (Platform::Time::UnscaledTime() - pressedAt_ >= holdSeconds)
        Fire();
}

void UILongPress::Fire() {
    pressed_ = false;
    if (Platform::EventSystem* events = Platform::EventSystem::Current())
        events->CancelClick();
    UIServices::PlayButtonSound();
    if (const auto* slot = GetComponent<UIFormBagItem>()) {
        if (UIFormBag* bag = slot->owner.Get(); bag && slot->HasItem())
            bag->ShowItemTip(slot->ItemId());
        return;
    }
    Floating::UIFloatingSystem* floating = UISystem::FloatingSystem();
    auto* bubble =
        floating ? dynamic_cast<Floating::UIFloatingHint*>(floating->GetFloating(
                       FloatingId(), UISystem::UIName<Floating::UIFloatingHint>(), UICSLayer::LayerCursor))
                 : nullptr;
    if (!bubble)
        return;
    bubble->Init(DisplayName(), Floating::UIFloatTFType::Target, nameLineLength);
    bubble->SetPositionTarget(gameObject());
    shownName_ = true;
}

void UILongPress::Release() {
    pressed_ = false;
    if (!shownName_)
        return;
    shownName_ = false;
    Floating::UIFloatingSystem* floating = UISystem::FloatingSystem();
    if (!floating)
        return;
    const std::string id = FloatingId();
    if (const auto known = floating->Floatings.find(id); known != floating->Floatings.end())
        if (Floating::UIFloatingBase* bubble = known->second.Get())
            bubble->Push();
    floating->PushFloating(id);
}

} // namespace Kestrel::UI
