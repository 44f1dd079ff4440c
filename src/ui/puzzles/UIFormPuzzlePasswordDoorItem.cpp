#include "ui/puzzles/UIFormPuzzlePasswordDoorItem.h"

#include "platform/runtime/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/puzzles/UIFormPuzzlePasswordDoor.h"
#include "util/UnicodeText.h"

#include <algorithm>
#include <array>

namespace Kestrel::UI {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The first canvas group below `key` (not on it) that `accept` takes, inactive objects included.
template <class Accept>
Platform::CanvasGroup* FirstDescendantGroup(const Platform::GameObject& key, Accept accept) {
    for (Platform::CanvasGroup* group :
         key.GetComponentsInChildren<Platform::CanvasGroup>(Platform::IncludeInactive::Yes))
        if (group->gameObject() != &key && accept(*group))
            return group;
    return nullptr;
}

} // namespace

void UIFormPuzzlePasswordDoorItem::SetGroupCanvas(Platform::CanvasGroup* canvas) {
    groupCanvas = canvas;
    PrepareGroupCanvas();
}

void UIFormPuzzlePasswordDoorItem::Init(UIFormPuzzlePasswordDoor* puzzle, Platform::Button* ownerButton,
                                        std::string_view digitValue) {
    if (puzzle)
        owner = puzzle;
    if (ownerButton)
        button = ownerButton;
    if (!digitValue.empty())
        value = std::string(digitValue);
    FindReferences();
    PrepareGroupCanvas();
    BindButton();
}

void UIFormPuzzlePasswordDoorItem::Awake() {
    FindReferences();
    PrepareGroupCanvas();
}

void UIFormPuzzlePasswordDoorItem::OnEnable() {
    FindReferences();
    PrepareGroupCanvas();
    BindButton();
}

void UIFormPuzzlePasswordDoorItem::OnDisable() {
    UnbindButton();
    KillFlash();
    HideOverlay();
}

void UIFormPuzzlePasswordDoorItem::OnDestroy() {
    UnbindButton();
    KillFlash();
    HideOverlay();
}

void UIFormPuzzlePasswordDoorItem::OnClick() {
    PlayFlash();
    UIFormPuzzlePasswordDoor* door = owner.Get();
    if (!door)
        door = gameObject()->GetComponentInParent<UIFormPuzzlePasswordDoor>(Platform::IncludeInactive::Yes);
    if (!door)
        return;
    const std::string resolved = ResolveValue();
    if (resolved == "#")
        door->EnterInput();
    else if (resolved == "*")
        door->ClearInput();
    else if (IsSingleDigit(resolved))
        door->AppendDigit(resolved);
}

void UIFormPuzzlePasswordDoorItem::PlayFlash() {
    FindReferences();
    Platform::CanvasGroup* overlay = groupCanvas.Get();
    if (!overlay)
        return;
    KillFlash();
    overlay->gameObject()->SetActive(true);
    overlay->alpha = 0;
    ApplyRaycastRule();
    const Platform::Ref<Platform::CanvasGroup> target = overlay;
    const auto alpha = [target] { return target ? target->alpha : 0.0f; };
    const auto setAlpha = [target](float a) {
        if (target)
            target->alpha = a;
    };
    flashTween = Platform::Tweens::Sequence()
                     .Append(Platform::Tweens::To(alpha, setAlpha, 1.0f, std::max(fadeInDuration, 0.0f)))
                     .Append(Platform::Tweens::To(alpha, setAlpha, 0.0f, std::max(fadeOutDuration, 0.0f)))
                     .SetUnscaled(useUnscaledTime)
                     .SetLink(Platform::Ref<Platform::Object>(this))
                     .OnComplete([self = Platform::Ref<UIFormPuzzlePasswordDoorItem>(this)] {
                         if (self) {
                             self->flashTween = {};
                             self->HideOverlay();
                         }
                     });
}

std::string UIFormPuzzlePasswordDoorItem::ResolveValue() const {
    if (std::string normalized = NormalizeValue(value); !normalized.empty())
        return normalized;
    const Platform::Text* label =
        gameObject()->GetComponentInChildren<Platform::Text>(Platform::IncludeInactive::Yes);
    if (label && !UnicodeText::IsBlank(label->text))
        return NormalizeValue(label->text);
    return NormalizeValue(gameObject()->Name());
}

std::string UIFormPuzzlePasswordDoorItem::NormalizeValue(std::string_view raw) {
    if (UnicodeText::IsBlank(raw))
        return {};
    std::string trimmed = UnicodeText::Trim(raw);
    if (trimmed.find('#') != std::string::npos)
        return "#";
    if (trimmed.find('*') != std::string::npos)
        return "*";
    if (!IsSingleDigit(trimmed))
        // A digit byte never occurs inside a multi-byte UTF-8 character.
        if (auto last = std::find_if(trimmed.rbegin(), trimmed.rend(), IsDigit); last != trimmed.rend())
            return std::string(1, *last);
    return trimmed;
}

bool UIFormPuzzlePasswordDoorItem::IsSingleDigit(std::string_view text) {
    return text.size() == 1 && IsDigit(text.front());
}

void UIFormPuzzlePasswordDoorItem::FindReferences() {
    Platform::GameObject* key = gameObject();
    if (!owner)
        owner = key->GetComponentInParent<UIFormPuzzlePasswordDoor>(Platform::IncludeInactive::Yes);
    if (!button)
        button = key->GetComponentInParent<Platform::Button>(Platform::IncludeInactive::Yes);
    if (!button)
        button = key->GetComponentInChildren<Platform::Button>(Platform::IncludeInactive::Yes);
    if (!groupCanvas)
        groupCanvas = FindOverlay();
    if (!groupCanvas)
        groupCanvas = CreateOverlay();
}

Platform::CanvasGroup* UIFormPuzzlePasswordDoorItem::FindOverlay() const {
    const Platform::GameObject& key = *gameObject();
    if (Platform::CanvasGroup* own = key.GetComponent<Platform::CanvasGroup>())
        return own;
    static constexpr std::array<std::string_view, 4> names{"GroupCanvas", "GroupoCanvas", "CanvasGroup",
                                                           "Flash"};
    if (Platform::CanvasGroup* named = FirstDescendantGroup(key, [](const Platform::CanvasGroup& group) {
            return std::find(names.begin(), names.end(), group.gameObject()->Name()) != names.end();
        }))
        return named;
    return FirstDescendantGroup(key, [](const Platform::CanvasGroup&) { return true; });
}

Platform::CanvasGroup* UIFormPuzzlePasswordDoorItem::CreateOverlay() {
    Platform::GameObject* overlay = Platform::GameObject::Create("GroupoCanvas", gameObject());
    overlay->SetAsLastSibling();
    auto* rect = overlay->AddComponent<Platform::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    rect->SetLocalScale({1, 1, 1});
    auto* image = overlay->AddComponent<Platform::Image>();
    image->color = flashColor;
    image->raycastTarget = false;
    auto* group = overlay->AddComponent<Platform::CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    group->interactable = false;
    return group;
}

void UIFormPuzzlePasswordDoorItem::PrepareGroupCanvas() {
    Platform::CanvasGroup* overlay = groupCanvas.Get();
    if (!overlay)
        return;
    if (Platform::Image* image = overlay->GetComponent<Platform::Image>())
        image->color = flashColor;
    overlay->alpha = 0;
    ApplyRaycastRule();
}

void UIFormPuzzlePasswordDoorItem::ApplyRaycastRule() {
    Platform::CanvasGroup* overlay = groupCanvas.Get();
    if (!overlay)
        return;
    const Platform::GameObject* holder = overlay->gameObject();
    const Platform::Button* ownButton = button.Get();
    const bool isButtonCanvas = holder == gameObject() || (ownButton && holder == ownButton->gameObject());
    overlay->blocksRaycasts = isButtonCanvas;
    overlay->interactable = isButtonCanvas;
    if (Platform::Image* image = overlay->GetComponent<Platform::Image>())
        image->raycastTarget = isButtonCanvas;
}

void UIFormPuzzlePasswordDoorItem::BindButton() {
    if (Platform::Button* target = button.Get()) {
        target->onClick.RemoveListener(this, &UIFormPuzzlePasswordDoorItem::OnClick);
        target->onClick.AddListener(this, &UIFormPuzzlePasswordDoorItem::OnClick);
    }
}

void UIFormPuzzlePasswordDoorItem::UnbindButton() {
    if (Platform::Button* target = button.Get())
        target->onClick.RemoveListener(this, &UIFormPuzzlePasswordDoorItem::OnClick);
}

void UIFormPuzzlePasswordDoorItem::KillFlash() {
    flashTween.Kill();
    flashTween = {};
}

void UIFormPuzzlePasswordDoorItem::HideOverlay() {
    if (Platform::CanvasGroup* overlay = groupCanvas.Get()) {
        overlay->alpha = 0;
        ApplyRaycastRule();
    }
}

void UIFormPuzzlePasswordDoorItem::Fields(Platform::FieldVisitor& v) {
    v.Field("button", button);
    v.Field("value", value);
    v.Field("groupCanvas", groupCanvas);
    v.Field("flashColor", flashColor);
    v.Field("fadeInDuration", fadeInDuration);
    v.Field("fadeOutDuration", fadeOutDuration);
    v.Field("useUnscaledTime", useUnscaledTime);
    v.Field("owner", owner);
}

} // namespace Kestrel::UI
