#pragma once

#include "ui/UIFormPuzzleBase.h"

namespace Kestrel::UI {

// The close-ups whose rules are few (desk, window, bed, floor): reset whenever they are handed
// out or shown, and closed or completed by their template's buttons through Open, Close,
// Complete and CompleteAndClose, which designers call.
class UIFormPuzzleCloseUp : public UIFormPuzzleBase {
public:
    bool resetWhenOpen = true;

    void OnShow() override;
    void Open() { OnShow(); }
    void Close() { OnClose(); }
    void Complete() { CompletePuzzle(); }
    void CompleteAndClose();
    // Not completed, interactable and visible, then the close-up's own content reset.
    void ResetPuzzle() override;

    void Fields(Platform::FieldVisitor& v) {
        UIFormPuzzleBase::Fields(v);
        v.Field("resetWhenOpen", resetWhenOpen);
    }

    // Registers Open, Close, Complete and CompleteAndClose of the kind `component` for
    // designer events.
    static void RegisterOperations(const std::string& component);

protected:
    // The pool hands a screen out by enabling it.
    void OnEnable() override;
    virtual void ResetContent() {}
};

} // namespace Kestrel::UI
