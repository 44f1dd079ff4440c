#include "services/CameraSystem.h"

#include "platform/host/Cursor.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

#include <limits>

namespace Kestrel {

void CameraSystem::InitCamera() {
    Platform::Log::Debug("InitCamera: the camera controls of the loaded scenes are collected");
    for (CameraControl* control : Platform::Runtime::Current().FindObjectsOfType<CameraControl>())
        operationControls.emplace_back(control);
}

void CameraSystem::SetCameraOfRoamView() {
    LockCursor = false;
    followType = CameraFollowType::RoamView;
    for (const auto& control : operationControls)
        if (CameraControl* live = control.Get())
            live->Recycle();
}

void CameraSystem::SetCameraOfThirdPerson(Platform::GameObject* FollowTagrte, int type) {
    Platform::Log::Debug("SetCameraOfThirdPerson: the cameras follow an object");
    LockCursor = false;
    controlType = type;
    followType = CameraFollowType::ThirdPerson;
    for (const auto& control : operationControls)
        if (CameraControl* live = control.Get())
            live->Init(FollowTagrte);
}

void CameraSystem::Init() {
    Singleton::Init();
    operationControls.clear();
}

void CameraSystem::Inited() {
    Singleton::Inited();
    InitCamera();
    SetCameraOfRoamView();
}

void CameraSystem::VSLateUpdate() {
    Singleton::VSLateUpdate();
    Platform::Cursor::SetLockState(LockCursor ? Platform::CursorLockMode::Locked
                                              : Platform::CursorLockMode::None);
    Platform::Cursor::SetVisible(!LockCursor);
}

double CameraSystem::SecondsUntilWork(GameEventType type) const {
    if (type != GameEventType::VSLateUpdate)
        return Singleton::SecondsUntilWork(type);
    const bool applied = Platform::Cursor::LockState() == (LockCursor ? Platform::CursorLockMode::Locked
                                                                      : Platform::CursorLockMode::None) &&
                         Platform::Cursor::Visible() == !LockCursor;
    return applied ? std::numeric_limits<double>::infinity() : 0;
}

void CameraSystem::Recycle() {
    Singleton::Recycle();
    operationControls.clear();
}

} // namespace Kestrel
