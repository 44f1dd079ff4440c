#pragma once

#include "platform/runtime/Object.h"

#include <string>

namespace Platform {

class GameObject;
class Routine;
struct RoutineHandle;

// What a component needs frames for, so that a host may wait while no component needs any.
enum class FrameNeed { None, FixedSteps, EveryFrame };

// A behaviour on a game object. The runtime calls the protected steps at fixed
// moments; see Runtime for the frame order and the activation rules.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    const std::string& Name() const override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not yet destroyed.
    bool IsActiveAndEnabled() const { return enabledCalled_; }

    // Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // The first component of kind T on the same object.
    template <class T> T* GetComponent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The base steps do nothing and note that the kind has no such step of its own; an override
    // does not call them.
    virtual void Update() { emptySteps_ |= emptyUpdate; }
    virtual void LateUpdate() { emptySteps_ |= emptyLateUpdate; }
    virtual void FixedUpdate() { emptySteps_ |= emptyFixedUpdate; }
    virtual void OnDestroy() {}
    // What the steps need while the component is enabled: every frame for a kind with its own
    // Update or LateUpdate, the fixed steps for one with only its own FixedUpdate, else none. A
    // kind whose steps only react to input, or to changes made in frames that run anyway, answers
    // less (the host runs one more frame after any frame that changed something).
    virtual FrameNeed FramesNeeded() const;
    // Real seconds until the steps next have work, so that a host may sleep until then: by default
    // never for a component that needs no frames and the next step for one that needs fixed steps.
    // A component needing fixed steps that answers later (its steps up to then only count time)
    // has the steps of the sleep run late, all in the frame after it.
    virtual double SecondsUntilDue() const;

private:
    friend class GameObject;
    friend class Runtime;

    static constexpr unsigned char emptyUpdate = 1, emptyLateUpdate = 2, emptyFixedUpdate = 4;

    GameObject* gameObject_ = nullptr;
    // Steps found to be the base's empty ones; unknown until first called, and then needed.
    unsigned char emptySteps_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    // OnEnable has run without a matching OnDisable.
    bool enabledCalled_ = false;
    // Position in the runtime's update list, -1 when not listed.
    int updateSlot_ = -1;
};

} // namespace Platform
