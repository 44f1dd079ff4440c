#pragma once

#include "platform/math/Vector3.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/CameraRig.h"

namespace Kestrel {

// The game's handle on a camera rig of a scene. The runtime's rig is both the virtual camera
// (with its follow target) and the shake source; it is found among this object's children
// when the control is created, and again when it is missing at use.
class CameraControl : public Platform::Component {
public:
    Platform::CameraRig* VirtualCamera();

    virtual void Init(Platform::GameObject* FollowTagrte);
    // The roam view leaves the rig as it is.
    virtual void Recycle() {}

    // Shakes the view with an impulse of this velocity, or of this strength along the default direction.
    void Snake(Platform::Vector3 value);
    void Snake(float value);

protected:
    void Awake() override { VirtualCamera(); }

private:
    Platform::Ref<Platform::CameraRig> rig;
};

} // namespace Kestrel
