#include "level/UIInteractionHighlight.h"

#include "level/LevelObjectControl.h"
#include "level/UIInteractionControl.h"
#include "level/UIInteractionSelectGroup.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "util/UnicodeText.h"

namespace Kestrel {

const std::string& UIInteractionHighlight::SelectableId() const {
    if (!UnicodeText::IsBlank(selectableId))
        return selectableId;
    if (const auto* levelObject = GetComponent<LevelObjectControl>())
        return levelObject->ObjectId();
    if (const auto* control = GetComponent<UIInteractionControl>())
        return control->TargetId();
    return gameObject()->Name();
}

void UIInteractionHighlight::SetSelected(bool selected) {
    isSelected = selected;
    RefreshHighlight();
}

void UIInteractionHighlight::RequestSelect() {
    if (UIInteractionSelectGroup* group = FindGroup()) {
        group->Select(this);
        return;
    }
    SetSelected(true);
}

void UIInteractionHighlight::ClearHoverVisual() {
    if (isPointerHovering)
        SetHovering(false);
}

void UIInteractionHighlight::ClearInteractionVisual() {
    UIInteractionSelectGroup* group = FindGroup();
    isPointerHovering = false;
    if (group && group->Current() == this) {
        group->Clear();
        return;
    }
    SetSelected(false);
}

void UIInteractionHighlight::RefreshHighlight() {
    FindImage();
    PrepareRuntimeMaterial();
    Platform::Image* image = highlightImage.Get();
    if (!image)
        return;
    // An image without a material draws with the default UI shader, which has neither switch.
    Platform::Material* material = runtimeMaterial ? runtimeMaterial.get() : image->material.get();
    if (!material ||
        (!material->HasProperty(OutlineEnabledId) && !material->HasProperty(HighlightEnabledId))) {
        if (!materialWarningLogged) {
            materialWarningLogged = true;
            Platform::Log::Warning(
                "UIInteractionHighlight 的高亮图片材质缺少高亮开关属性，无法启用或关闭高亮。", this);
        }
        return;
    }
    const bool shown = isSelected || (highlightOnHover && isPointerHovering);
    // Setting a property the material lacks is ignored.
    material->SetFloat(OutlineEnabledId, (shown && useOutline) || isRevealed || isDropHover ? 1.0f : 0.0f);
    material->SetFloat(HighlightEnabledId, (shown && useHighlight) || isRevealed ? 1.0f : 0.0f);
    // Each frame's draw list reads the material as it is then: the change needs no marking.
}

void UIInteractionHighlight::SetRevealed(bool revealed) {
    isRevealed = revealed;
    RefreshHighlight();
}

void UIInteractionHighlight::SetDropHover(bool hovered) {
    isDropHover = hovered;
    RefreshHighlight();
}

void UIInteractionHighlight::FindImage() {
    if (!highlightImage)
        highlightImage =
            gameObject()->GetComponentInChildren<Platform::Image>(Platform::IncludeInactive::Yes);
}

UIInteractionSelectGroup* UIInteractionHighlight::FindGroup() {
    if (!selectionGroup)
        selectionGroup = gameObject()->GetComponentInParent<UIInteractionSelectGroup>();
    return selectionGroup.Get();
}

void UIInteractionHighlight::PrepareRuntimeMaterial() {
    Platform::Image* image = highlightImage.Get();
    if (!image || runtimeMaterial || !image->material)
        return;
    originalMaterial = image->material;
    runtimeMaterial = originalMaterial->Copy();
    image->material = runtimeMaterial;
}

void UIInteractionHighlight::SetHovering(bool hovering) {
    isPointerHovering = hovering;
    RefreshHighlight();
}

void UIInteractionHighlight::Awake() {
    isSelected = selectedOnStart;
    RefreshHighlight();
}

void UIInteractionHighlight::OnEnable() {
    UIInteractionSelectGroup* group = FindGroup();
    if (group) {
        group->Register(this);
        if (selectedOnStart && group->Current() != this)
            group->Select(this);
    }
    RefreshHighlight();
}

void UIInteractionHighlight::OnDisable() {
    isPointerHovering = false;
    if (UIInteractionSelectGroup* group = FindGroup())
        group->Unregister(this);
    RefreshHighlight();
}

void UIInteractionHighlight::OnDestroy() {
    if (Platform::Image* image = highlightImage.Get();
        runtimeMaterial && image && image->material == runtimeMaterial)
        image->material = originalMaterial;
    runtimeMaterial.reset();
}

void UIInteractionHighlight::OnPointerEnter(Platform::PointerEventData&) {
    SetHovering(true);
}

void UIInteractionHighlight::OnPointerExit(Platform::PointerEventData&) {
    SetHovering(false);
}

} // namespace Kestrel
