#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Button.h"
#include "ui/UIBackKey.h"

namespace Kestrel::UI {

// The root component of every screen. Its optional buttons show, hide and close it; the UI
// event table gives it the game's refresh, update and recycle ticks once its Init has run.
class UIFormBase : public Platform::Component {
public:
    Platform::Ref<Platform::Button> ButtonShow;
    Platform::Ref<Platform::Button> ButtonHide;
    Platform::Ref<Platform::Button> ButtonClose;

    // The host's identifier of this component, unique among live objects.
    int ID() const { return static_cast<int>(GetHandle().index); }

    // Registers Refresh, VSUpdate, Recycle and RecyclePlayer on the UI events.
    virtual void Init();
    virtual void Refresh() {}
    // The base does nothing and notes that the kind has no VSUpdate of its own; an override does
    // not call it.
    virtual void VSUpdate() { ownVSUpdate_ = false; }
    // When VSUpdate next has work (see EventTable::Due): never for a kind without its own, else at
    // every frame unless the kind says otherwise.
    virtual double SecondsUntilFrameWork() const;
    // Runs just before the form goes back to the pool.
    virtual void Recycle() {}
    virtual void RecyclePlayer() {}
    // Activates the form's object and plays the UI click.
    virtual void OnShow();
    // Deactivates the form's object and plays the UI click.
    virtual void OnHide();
    // Each form closes its own way, as a rule by resetting and going back to the pool.
    virtual void OnClose() = 0;
    // What the back key does while this is the top screen; a screen closes only when it says so.
    virtual UIBackKey BackKey() const { return UIBackKey::Keep; }

    void Fields(Platform::FieldVisitor& v);

protected:
    // Registers Init on the UI event Init and binds the buttons set in the template.
    void Awake() override;
    void OnDestroy() override;

private:
    // Unknown until VSUpdate first runs, and then needed.
    bool ownVSUpdate_ = true;
};

} // namespace Kestrel::UI
