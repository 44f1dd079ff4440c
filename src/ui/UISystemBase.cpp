#include "ui/UISystemBase.h"

#include "ui/UISystem.h"

#include <limits>

namespace Kestrel::UI {

double UISystemBase::SecondsUntilFrameWork() const {
    return ownVSUpdate_ ? 0 : std::numeric_limits<double>::infinity();
}

void UISystemBase::Init() {
    UISystem::AddTickEvents(this);
}

} // namespace Kestrel::UI
