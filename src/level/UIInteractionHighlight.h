#pragma once

#include "level/UIInteractionSelectGroup.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Material.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"

#include <memory>
#include <string>

namespace Kestrel {

// Shows a room object as selected or hovered by switching the outline and highlight
// properties of its image's material. The image gets its own copy of the material, so two
// objects that share one material asset switch independently.
class UIInteractionHighlight : public Platform::Component,
                               public Platform::IPointerEnterHandler,
                               public Platform::IPointerExitHandler {
public:
    inline static const std::string OutlineEnabledId = "_OutlineEnabled";
    inline static const std::string HighlightEnabledId = "_HighlightEnabled";

    std::string selectableId;
    // The object's or its nearest parent's group when empty.
    Platform::Ref<UIInteractionSelectGroup> selectionGroup;
    bool selectedOnStart = false;
    // The first image on the object or its children, inactive ones included, when empty.
    Platform::Ref<Platform::Image> highlightImage;
    bool highlightOnHover = false;
    bool useOutline = true;
    bool useHighlight = false;

    bool IsSelected() const { return isSelected; }
    // `selectableId` when not blank, else the object's level id, else its control's
    // TargetId, else the object's name.
    const std::string& SelectableId() const;

    void SetSelected(bool selected);
    // Through the group when there is one.
    void RequestSelect();
    void ClearHoverVisual();
    // Drops hover and selection; the group's Current is cleared through the group (Deselect).
    void ClearInteractionVisual();
    void RefreshHighlight();
    // The reveal of what is left: outline and glow while it lasts, whatever the selection.
    void SetRevealed(bool revealed);
    // A bag item dragged over the object, which takes it: the outline while it is over it.
    void SetDropHover(bool hovered);

    void Fields(Platform::FieldVisitor& v) {
        v.Field("selectableId", selectableId);
        v.Field("selectionGroup", selectionGroup);
        v.Field("selectedOnStart", selectedOnStart);
        v.Field("highlightImage", highlightImage);
        v.Field("highlightOnHover", highlightOnHover);
        v.Field("useOutline", useOutline);
        v.Field("useHighlight", useHighlight);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerEnter(Platform::PointerEventData& eventData) override;
    void OnPointerExit(Platform::PointerEventData& eventData) override;

private:
    void FindImage();
    UIInteractionSelectGroup* FindGroup();
    void PrepareRuntimeMaterial();
    void SetHovering(bool hovering);

    std::shared_ptr<Platform::Material> originalMaterial;
    std::shared_ptr<Platform::Material> runtimeMaterial;
    bool isPointerHovering = false;
    bool materialWarningLogged = false;
    bool isSelected = false;
    bool isRevealed = false;
    bool isDropHover = false;
};

} // namespace Kestrel
