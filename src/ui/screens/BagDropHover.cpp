#include "ui/screens/BagDropHover.h"

#include "data/GameSettings.h"
#include "level/UIInteractionHighlight.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UISystem.h"
#include "ui/interaction/UIInteractionItemUseTarget.h"

namespace Kestrel::UI {
namespace {

constexpr float frameMargin = 16;
// Under high contrast the frame's rings are twice as wide, as the room's outlines are.
constexpr float contrastFrameScale = 2;

Platform::GameObject* FrameOn(Platform::GameObject& target) {
    for (std::size_t i = 0; i < target.ChildCount(); ++i)
        if (target.Child(i)->Name() == BagDropHover::FrameName)
            return target.Child(i);
    auto* frame = Platform::GameObject::Create(BagDropHover::FrameName, &target);
    auto* rect = frame->AddComponent<Platform::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({2 * frameMargin, 2 * frameMargin});
    auto* image = frame->AddComponent<Platform::Image>();
    image->sprite = UISystem::GetUISprite(BagDropHover::FrameSprite);
    image->imageType = Platform::ImageType::Sliced;
    image->spriteBorder = {60, 60, 60, 60};
    image->raycastTarget = false;
    return frame;
}

} // namespace

Platform::GameObject* BagDropHover::TargetAt(Platform::Vector2 screen) {
    const Platform::EventSystem* events = Platform::EventSystem::Current();
    const auto hits = events ? events->RaycastAll(screen) : std::vector<Platform::GameObject*>{};
    for (Platform::GameObject* hit = hits.empty() ? nullptr : hits.front(); hit; hit = hit->Parent())
        if (const auto* target = hit->GetComponent<UIInteractionItemUseTarget>();
            target && target->IsActiveAndEnabled())
            return hit;
    return nullptr;
}

void BagDropHover::Mark(Platform::GameObject* target, bool shown) {
    if (!target)
        return;
    if (auto* highlight = target->GetComponent<UIInteractionHighlight>()) {
        highlight->SetDropHover(shown);
        return;
    }
    Platform::GameObject* frame = FrameOn(*target);
    if (shown)
        frame->GetComponent<Platform::Image>()->pixelsPerUnitMultiplier =
            GameSettings::Current().highContrast ? 1 / contrastFrameScale : 1;
    frame->SetActive(shown);
}

void BagDropHover::Follow(Platform::Vector2 screen) {
    Platform::GameObject* now = TargetAt(screen);
    if (now == target_.Get())
        return;
    Mark(target_.Get(), false);
    Mark(now, true);
    target_ = now;
}

bool BagDropHover::End() {
    Platform::GameObject* target = target_.Get();
    Mark(target, false);
    target_.Reset();
    return target != nullptr;
}

} // namespace Kestrel::UI
