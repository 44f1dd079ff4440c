#pragma once

#include "level/GlobalBoolClickMode.h"
#include "level/OwnerHighlightClearing.h"
#include "level/UIInteractionHighlight.h"
#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/PointerHandlers.h"

#include <string>

namespace Kestrel {

// A room object that writes a global flag when tapped: toggles it or sets it true or false.
class UIInteractionGlobalBoolControl : public Platform::Component, public Platform::IPointerClickHandler {
public:
    std::string flagId;
    GlobalBoolClickMode mode = GlobalBoolClickMode::Toggle;
    // The flag's value when it was never set, which toggling starts from.
    bool defaultValue = false;
    bool saveOnChange = true;
    bool clearOwnerHighlightWhenClick = true;
    // The highlight on the same object when empty.
    Platform::Ref<UIInteractionHighlight> ownerHighlight;

    bool CurrentValue() const;
    const std::string& FlagId() const { return flagId; }
    void SetFlagId(std::string id) { flagId = std::move(id); }
    void SetMode(GlobalBoolClickMode newMode) { mode = newMode; }
    void SetDefaultValue(bool value) { defaultValue = value; }

    // Writes the flag as `mode` says; a blank id is logged and changes nothing.
    void Execute();

    void Fields(Platform::FieldVisitor& v) {
        v.Field("flagId", flagId);
        v.Field("mode", mode);
        v.Field("defaultValue", defaultValue);
        v.Field("saveOnChange", saveOnChange);
        v.Field("clearOwnerHighlightWhenClick", clearOwnerHighlightWhenClick);
        v.Field("ownerHighlight", ownerHighlight);
    }

protected:
    void Awake() override { OwnerHighlightClearing::Find(*this, ownerHighlight); }
    void OnDisable() override { highlightClearing.Stop(*this); }
    void OnPointerClick(Platform::PointerEventData& eventData) override;

private:
    OwnerHighlightClearing highlightClearing;
};

} // namespace Kestrel
