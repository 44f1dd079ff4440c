#include "services/CameraControl.h"

namespace Kestrel {

Platform::CameraRig* CameraControl::VirtualCamera() {
    if (!rig)
        rig = gameObject()->GetComponentInChildren<Platform::CameraRig>(Platform::IncludeInactive::Yes);
    return rig.Get();
}

void CameraControl::Init(Platform::GameObject* FollowTagrte) {
    if (Platform::CameraRig* camera = VirtualCamera())
        camera->SetFollowTarget(FollowTagrte);
}

void CameraControl::Snake(Platform::Vector3 value) {
    if (Platform::CameraRig* source = VirtualCamera())
        source->GenerateImpulse(value);
}

void CameraControl::Snake(float value) {
    if (Platform::CameraRig* source = VirtualCamera())
        source->GenerateImpulse(value);
}

} // namespace Kestrel
