#pragma once

#include "platform/runtime/Component.h"

namespace Kestrel::UI {

// The base of UI-side managers that are not screens: Init puts their ticks on the UI events.
class UISystemBase : public Platform::Component {
public:
    // Registers Refresh, VSUpdate, Recycle and RecyclePlayer on the UI events.
    virtual void Init();
    virtual void Refresh() {}
    // The base does nothing and notes that the kind has no VSUpdate of its own; an override does
    // not call it.
    virtual void VSUpdate() { ownVSUpdate_ = false; }
    // When VSUpdate next has work (see EventTable::Due): never for a kind without its own, else at
    // every frame unless the kind says otherwise.
    virtual double SecondsUntilFrameWork() const;
    virtual void Recycle() {}
    virtual void RecyclePlayer() {}

private:
    // Unknown until VSUpdate first runs, and then needed.
    bool ownVSUpdate_ = true;
};

} // namespace Kestrel::UI
