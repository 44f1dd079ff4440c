#pragma once

#include "platform/runtime/Object.h"

#include <string>

namespace Platform {

class GameObject;
class Routine;
struct RoutineHandle;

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
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    // OnEnable has run without a matching OnDisable.
    bool enabledCalled_ = false;
    // Position in the runtime's update list, -1 when not listed.
    int updateSlot_ = -1;
};

} // namespace Platform
