#include "ui/UIFloatingBase.h"

#include "platform/runtime/Log.h"
#include "platform/ui/Input.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Screen.h"
#include "ui/UIFloatingSystem.h"
#include "ui/UIServices.h"
#include "ui/UISystem.h"

namespace Kestrel::UI::Floating {
namespace {
// The lowest a pointer-placed element's bottom may hang above the screen's bottom edge.
constexpr float bottomGuard = 32;
} // namespace

void UIFloatingBase::Init(UIFloatTFType type) {
    ++showGeneration_;
    Type = type;
    rect = Platform::RectTransform::Of(gameObject());
    if (Platform::RectTransform* own = rect.Get())
        Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(own);
    Refresh();
}

void UIFloatingBase::Refresh() {
    if (Type == UIFloatTFType::Target)
        SetPositionTarget();
    else if (Type == UIFloatTFType::Mouse)
        SetPosition(Platform::Vector3(Platform::Input::MousePosition()));
}

void UIFloatingBase::SetPosition(Platform::Vector3 point) {
    Platform::RectTransform* own = rect.Get();
    if (!own)
        return;
    own->SetPosition(point);
    const Platform::Vector3 p = own->Position();
    float y = p.y + Offset.y;
    const float h = own->SizeDelta().y;
    if (y - h < bottomGuard)
        y += (bottomGuard - (y - h)) * own->LossyScale().y;
    SetPositionCorrect(Platform::Vector3{p.x + Offset.x, y, p.z + Offset.z});
}

void UIFloatingBase::SetPositionWord(Platform::Vector3 point) {
    SetPositionCorrect(point);
}

void UIFloatingBase::SetPositionTarget(Platform::GameObject* newTarget) {
    target = newTarget;
    Platform::RectTransform* own = rect.Get();
    if (!own)
        return;
    Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(own);
    own->SetPosition({-999, -999, -999});
}

void UIFloatingBase::SetPositionTarget() {
    Platform::GameObject* followed = target.Get();
    Platform::RectTransform* own = rect.Get();
    if (!followed || !own)
        return;
    const Platform::RectTransform* targetRect = Platform::RectTransform::Of(followed);
    const Platform::Vector3 p = targetRect ? targetRect->Position() : Platform::Vector3{};
    // The screen point of the target: UI space is the world in this game.
    const Platform::Vector3 s = p;
    const Platform::Vector2 size = own->SizeDelta();
    const float x = p.x < 0 ? s.x - size.x : s.x + size.x;
    SetPositionCorrect(Platform::Vector3{x, s.y + 0.3f * size.y, s.z});
}

void UIFloatingBase::SetPositionCorrect(Platform::Vector3 point) {
    Platform::RectTransform* own = rect.Get();
    if (!own)
        return;
    const Platform::Vector2 size = own->Size();
    const Platform::Vector3 scale = own->LossyScale();
    const float w = size.x * scale.x;
    const float h = size.y * scale.y;
    const Platform::Vector2 pivot = own->Pivot();
    const Platform::ScreenRect safe = Platform::Screen::SafeArea();
    if (point.x - w * pivot.x < safe.x)
        point.x += safe.x - (point.x - w * pivot.x);
    else if (point.x + w * (1 - pivot.x) > safe.x + safe.width)
        point.x -= point.x + w * (1 - pivot.x) - (safe.x + safe.width);
    if (point.y - h * pivot.y < safe.y)
        point.y += safe.y - (point.y - h * pivot.y);
    else if (point.y + h * (1 - pivot.y) > safe.y + safe.height)
        point.y -= point.y + h * (1 - pivot.y) - (safe.y + safe.height);
    own->SetPosition(point);
}

void UIFloatingBase::AfterGameTime(float seconds, std::function<void()> action) {
    const bool scheduled = UIServices::AddGameTimeWait(
        [self = Platform::Ref<UIFloatingBase>(this), show = showGeneration_, action = std::move(action)] {
            const UIFloatingBase* element = self.Get();
            if (element && element->showGeneration_ == show)
                action();
        },
        seconds);
    if (!scheduled)
        Platform::Log::Warning("no game clock to close it on time: " + gameObject()->Name(), this);
}

void UIFloatingBase::ReturnToPool(std::string_view name) {
    ++showGeneration_;
    // Registered under its id, it would be refreshed while idle and destroyed from the pool.
    if (UIFloatingSystem* floating = UISystem::FloatingSystem()) {
        const auto registered = floating->Floatings.find(ID);
        if (registered != floating->Floatings.end() && registered->second == this)
            floating->PushFloating(ID);
    }
    UISystem::PushUI(name, gameObject());
}

} // namespace Kestrel::UI::Floating
