#pragma once

#include "platform/runtime/Component.h"

namespace Kestrel::UI {

// The base of UI-side managers that are not screens: Init puts their ticks on the UI events.
class UISystemBase : public Platform::Component {
public:
    // Registers Refresh, VSUpdate, Recycle and RecyclePlayer on the UI events.
    virtual void Init();
    virtual void Refresh() {}
    virtual void VSUpdate() {}
    virtual void Recycle() {}
    virtual void RecyclePlayer() {}
};

} // namespace Kestrel::UI
