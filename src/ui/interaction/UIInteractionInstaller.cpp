#include "ui/interaction/UIInteractionInstaller.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <array>

namespace Kestrel::Tool {
namespace {

// The click behaviours, in the order in which conflicts are looked for.
struct ClickBehavior {
    std::string_view displayName;
    bool (*presentOn)(const Platform::GameObject& object);
};

template <class T> bool PresentOn(const Platform::GameObject& object) {
    return object.GetComponent<T>() != nullptr;
}

constexpr std::size_t TipBehavior = 0;
constexpr std::size_t PuzzleBehavior = 1;
constexpr std::size_t PickupBehavior = 2;
constexpr std::size_t GlobalBoolBehavior = 3;

const std::array<ClickBehavior, 4> clickBehaviors{{
    {"点击提示", &PresentOn<UIInteractionTipControl>},
    {"打开解谜界面", &PresentOn<UIInteractionPuzzleOpenControl>},
    {"点击拾取道具", &PresentOn<UIInteractionItemPickup>},
    {"Global Bool Toggle", &PresentOn<UIInteractionGlobalBoolControl>},
}};

Platform::Image* FirstImage(const Platform::GameObject& object) {
    return object.GetComponentInChildren<Platform::Image>(Platform::IncludeInactive::Yes);
}

// An image that is no ray target leaves the object unclickable, though it is there.
bool HasRayTargetImage(const Platform::GameObject& object) {
    const auto images = object.GetComponentsInChildren<Platform::Image>(Platform::IncludeInactive::Yes);
    return std::any_of(images.begin(), images.end(),
                       [](const Platform::Image* image) { return image->raycastTarget; });
}

} // namespace

template <class T> T* UIInteractionInstaller::AddComponentIfMissing(Platform::GameObject& object) {
    if (T* existing = object.GetComponent<T>())
        return existing;
    MarkDirty();
    return object.AddComponent<T>();
}

bool UIInteractionInstaller::HasHitImage() const {
    return FirstImage(*gameObject()) != nullptr;
}

bool UIInteractionInstaller::BlockClickBehaviorConflict(std::size_t installing) const {
    for (std::size_t i = 0; i < clickBehaviors.size(); ++i)
        if (i != installing && clickBehaviors[i].presentOn(*gameObject())) {
            Platform::Log::Error("同一个交互物只能选择一种点击行为：已存在" +
                                     std::string(clickBehaviors[i].displayName) + "，未添加" +
                                     std::string(clickBehaviors[installing].displayName) + "。",
                                 this);
            return true;
        }
    return false;
}

UIInteractionControl* UIInteractionInstaller::InstallBaseInteraction() {
    Platform::GameObject& object = *gameObject();
    AddComponentIfMissing<LevelObjectControl>(object);
    UIInteractionControl* control = AddComponentIfMissing<UIInteractionControl>(object);
    AddComponentIfMissing<UIInteractionHighlight>(object);
    AddHitImage();
    AddSelectionGroupToParent();
    return control;
}

UIInteractionTipControl* UIInteractionInstaller::InstallClickTip() {
    if (BlockClickBehaviorConflict(TipBehavior))
        return GetComponent<UIInteractionTipControl>();
    AddHitImage();
    return AddComponentIfMissing<UIInteractionTipControl>(*gameObject());
}

UIInteractionPuzzleOpenControl* UIInteractionInstaller::InstallPasswordDoorPuzzle() {
    return InstallPuzzleOpen(UIInteractionPuzzleType::PasswordDoor);
}

UIInteractionPuzzleOpenControl* UIInteractionInstaller::InstallWindowsPuzzle() {
    return InstallPuzzleOpen(UIInteractionPuzzleType::Windows);
}

UIInteractionPuzzleOpenControl* UIInteractionInstaller::InstallFloorPuzzle() {
    return InstallPuzzleOpen(UIInteractionPuzzleType::Floor);
}

UIInteractionPuzzleOpenControl* UIInteractionInstaller::InstallDeskPuzzle() {
    return InstallPuzzleOpen(UIInteractionPuzzleType::Desk);
}

UIInteractionPuzzleOpenControl* UIInteractionInstaller::InstallBedPuzzle() {
    return InstallPuzzleOpen(UIInteractionPuzzleType::Bed);
}

UIInteractionPuzzleOpenControl*
UIInteractionInstaller::InstallPuzzleOpen(UIInteractionPuzzleType puzzleType) {
    if (puzzleType == UIInteractionPuzzleType::None) {
        Platform::Log::Error("解谜类型为 None，未安装打开解谜界面。", this);
        return GetComponent<UIInteractionPuzzleOpenControl>();
    }
    if (BlockClickBehaviorConflict(PuzzleBehavior))
        return GetComponent<UIInteractionPuzzleOpenControl>();
    InstallBaseInteraction();
    UIInteractionPuzzleOpenControl* opener =
        AddComponentIfMissing<UIInteractionPuzzleOpenControl>(*gameObject());
    if (opener->PuzzleType() != puzzleType) {
        opener->SetPuzzleType(puzzleType);
        MarkDirty();
    }
    return opener;
}

UIInteractionItemPickup* UIInteractionInstaller::InstallItemPickup() {
    if (BlockClickBehaviorConflict(PickupBehavior))
        return GetComponent<UIInteractionItemPickup>();
    InstallBaseInteraction();
    return AddComponentIfMissing<UIInteractionItemPickup>(*gameObject());
}

UIInteractionItemUseTarget* UIInteractionInstaller::InstallItemUseTarget() {
    InstallBaseInteraction();
    return AddComponentIfMissing<UIInteractionItemUseTarget>(*gameObject());
}

UIInteractionGlobalBoolControl* UIInteractionInstaller::InstallGlobalBoolToggle() {
    if (BlockClickBehaviorConflict(GlobalBoolBehavior))
        return GetComponent<UIInteractionGlobalBoolControl>();
    AddHitImage();
    return AddComponentIfMissing<UIInteractionGlobalBoolControl>(*gameObject());
}

UIInteractionAudioControl* UIInteractionInstaller::InstallInteractionAudio() {
    AddHitImage();
    return AddComponentIfMissing<UIInteractionAudioControl>(*gameObject());
}

Platform::Image* UIInteractionInstaller::AddHitImage() {
    Platform::GameObject& object = *gameObject();
    if (Platform::Image* existing = FirstImage(object)) {
        if (!existing->raycastTarget) {
            existing->raycastTarget = true;
            MarkDirty();
        }
        return existing;
    }
    MarkDirty();
    Platform::GameObject* hit = Platform::GameObject::Create(std::string(HitImageName), &object);
    auto* rect = hit->AddComponent<Platform::RectTransform>();
    if (Platform::RectTransform::Of(&object)) {
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
        rect->SetLocalScale({1, 1, 1});
    }
    auto* image = hit->AddComponent<Platform::Image>();
    image->color = Platform::Color{1, 1, 1, 0};
    image->raycastTarget = true;
    return image;
}

UIInteractionSelectGroup* UIInteractionInstaller::AddSelectionGroupToParent() {
    Platform::GameObject* parent = gameObject()->Parent();
    return AddComponentIfMissing<UIInteractionSelectGroup>(parent ? *parent : *gameObject());
}

std::vector<InteractionFinding> UIInteractionInstaller::CheckInteractionObject() const {
    std::vector<InteractionFinding> findings = CheckObject(*gameObject());
    for (const InteractionFinding& finding : findings)
        Platform::Log::Write(finding.level, finding.message, this);
    return findings;
}

std::vector<InteractionFinding> UIInteractionInstaller::CheckObject(const Platform::GameObject& object) {
    using Platform::LogLevel;
    std::vector<InteractionFinding> findings;
    if (!HasRayTargetImage(object))
        findings.push_back(
            {LogLevel::Error, "缺少命中 Image。点击交互需要自身或子物体上存在可接收射线的 Image。"});
    const auto behaviors = std::count_if(clickBehaviors.begin(), clickBehaviors.end(),
                                         [&](const ClickBehavior& b) { return b.presentOn(object); });
    if (behaviors > 1)
        findings.push_back({LogLevel::Error,
                            "同一个交互物只能保留一种点击行为：点击提示、打开解谜、点击拾取三者不能共存。"});
    const bool actsThroughLevel = PresentOn<UIInteractionPuzzleOpenControl>(object) ||
                                  PresentOn<UIInteractionItemPickup>(object) ||
                                  PresentOn<UIInteractionItemUseTarget>(object);
    if (actsThroughLevel) {
        if (!PresentOn<LevelObjectControl>(object))
            findings.push_back({LogLevel::Error, "缺少 LevelObjectControl。"});
        if (!PresentOn<UIInteractionControl>(object))
            findings.push_back({LogLevel::Error, "缺少 UIInteractionControl。"});
        if (!PresentOn<UIInteractionHighlight>(object))
            findings.push_back({LogLevel::Error, "缺少 UIInteractionHighlight。"});
    }
    const bool hasError = !findings.empty();
    if (PresentOn<UIInteractionTipControl>(object) && PresentOn<UIInteractionControl>(object) &&
        !actsThroughLevel)
        findings.push_back(
            {LogLevel::Warning,
             "纯点击提示不需要 UIInteractionControl；如果仍发送点击事件，可能会额外触发关卡交互。"});
    if (!hasError)
        findings.push_back({LogLevel::Info, "交互物检查通过。"});
    return findings;
}

} // namespace Kestrel::Tool
