#include "ui/UISystemBase.h"

#include "ui/UIEvents.h"

#include <limits>

namespace Kestrel::UI {

double UISystemBase::SecondsUntilFrameWork() const {
    return ownVSUpdate_ ? 0 : std::numeric_limits<double>::infinity();
}

void UISystemBase::Init() {
    AddUITickEvents(this);
}

} // namespace Kestrel::UI
