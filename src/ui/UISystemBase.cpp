#include "ui/UISystemBase.h"

#include "ui/UISystem.h"

namespace Kestrel::UI {

void UISystemBase::Init() {
    UISystem::AddTickEvents(this);
}

} // namespace Kestrel::UI
