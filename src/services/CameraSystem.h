#pragma once

#include "core/KeptStatic.h"
#include "core/Singleton.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "services/CameraControl.h"

#include <vector>

namespace Kestrel {

enum class OperateControlType { Walk = 0, Car = 1 };
enum class CameraFollowType { RoamView = 0, ThirdPerson = 1 };

// Finds the camera rigs of the loaded scenes, switches their view, and keeps the pointer
// cursor as LockCursor asks (unlocked and visible unless it is set).
class CameraSystem : public Singleton<CameraSystem> {
public:
    inline static RunState<bool> LockCursor = false;
    std::vector<Platform::Ref<CameraControl>> operationControls;
    // An OperateControlType.
    int controlType = 0;
    CameraFollowType followType = CameraFollowType::RoamView;

    // Collects every CameraControl of the loaded scenes.
    void InitCamera();
    void SetCameraOfRoamView();
    // Every rig follows `FollowTagrte`.
    void SetCameraOfThirdPerson(Platform::GameObject* FollowTagrte, int type = 0);

    void Init() override;
    void Inited() override;
    void VSLateUpdate() override;
    void Recycle() override;
    // Frames only while the cursor differs from what LockCursor asks.
    double SecondsUntilWork(GameEventType type) const override;
};

} // namespace Kestrel
