#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/ui/Button.h"
#include "ui/UIFloatingBase.h"

#include <vector>

namespace Kestrel::UI::Floating {

// A panel of seven operation buttons at a world point; the first two close it, the others
// have no operation in this game.
class UIFloatingOperation : public UIFloatingBase {
public:
    std::vector<Platform::Ref<Platform::Button>> Buttons;

    using UIFloatingBase::Init;
    virtual void Init(Platform::Vector3 point);
    void OnSetAtttackType(int type);
    void OnMove(int) {}
    void OnRemove() {}
    void RefreshState() {}
    void Push() override;

    void Fields(Platform::FieldVisitor& v);
};

} // namespace Kestrel::UI::Floating
