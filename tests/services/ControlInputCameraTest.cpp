#include "ServicesFixture.h"

#include "platform/ui/CameraRig.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/CameraControl.h"

#include <algorithm>
#include <cmath>

namespace ServicesTest {
namespace {

using Control::ControlSType;
using Control::ControlSystem;
using Control::InputSystem;

class ControlSystemTest : public ServicesFixture {};

TEST_F(ControlSystemTest, AMaskWindowIsOnlyEverExtended) {
    Start();
    GameSystem::StartGame();
    EXPECT_FALSE(ControlSystem::IsInteractiveMask());
    EXPECT_TRUE(ControlSystem::Add(ControlSType::InteractiveMask, 2));
    Ticks(25);
    ControlSystem::Add(ControlSType::InteractiveMask, 1); // would end at 1.5 s
    Ticks(74);
    EXPECT_TRUE(ControlSystem::IsInteractiveMask()) << "at 1.98 s";
    Ticks(1);
    EXPECT_FALSE(ControlSystem::IsInteractiveMask()) << "the first window ends at 2 s";
    EXPECT_FALSE(ControlSystem::Instance()->ControlValueDict[ControlSType::InteractiveMask]);
    ControlSystem::Add(ControlSType::InteractiveMask, 3);
    Ticks(149);
    EXPECT_TRUE(ControlSystem::Get(ControlSType::InteractiveMask));
}

TEST_F(ControlSystemTest, BeforeInitGetAndAddAnswerFalse) {
    EXPECT_FALSE(ControlSystem::Add(ControlSType::InteractiveMask, 5));
    EXPECT_FALSE(ControlSystem::Get(ControlSType::InteractiveMask));
    // A system that exists but has not had its Init yet has no windows either.
    Platform::GameObject::Create("Early")->AddComponent<ControlSystem>();
    EXPECT_FALSE(ControlSystem::Add(ControlSType::InteractiveMask, 5));
    ControlSystem::Set(ControlSType::InteractiveMask);
    EXPECT_FALSE(ControlSystem::IsInteractiveMask());
}

TEST_F(ControlSystemTest, InputIsEnabledWhileTheSystemsAreInControl) {
    EXPECT_FALSE(InputSystem::IsInputEnable);
    Start();
    EXPECT_TRUE(InputSystem::IsInputEnable);
    EXPECT_EQ(InputSystem::Data.Bag, 101);
    EXPECT_EQ(InputSystem::Data.InUIExit, static_cast<int>(Platform::KeyCode::Escape));
    EXPECT_EQ(InputSystem::Data.MouseLeft, static_cast<int>(Platform::KeyCode::Mouse0));
    EXPECT_FALSE(InputSystem::IsClickEntity());
    GameSystem::Instance()->Recycle();
    EXPECT_FALSE(InputSystem::IsInputEnable);
    GameSystem::Instance()->Inited();
    EXPECT_TRUE(InputSystem::IsInputEnable);
}

TEST_F(ControlSystemTest, TheCursorIsUnlockedAndVisibleAfterEveryFrame) {
    Start();
    Platform::Cursor::SetLockState(Platform::CursorLockMode::Locked);
    Platform::Cursor::SetVisible(false);
    host.Step();
    EXPECT_EQ(Platform::Cursor::LockState(), Platform::CursorLockMode::None);
    EXPECT_TRUE(Platform::Cursor::Visible());
    CameraSystem::LockCursor = true;
    host.Step();
    EXPECT_EQ(Platform::Cursor::LockState(), Platform::CursorLockMode::Locked);
    EXPECT_FALSE(Platform::Cursor::Visible());
}

// A room canvas whose control carries a rig, with a door right of the centre.
class CameraTest : public ServicesFixture {
protected:
    CameraTest() {
        Platform::GameObject* canvas = Platform::GameObject::Create("Room");
        canvas->AddComponent<Platform::RectTransform>();
        canvas->AddComponent<Platform::Canvas>();
        Platform::GameObject* rig = Platform::GameObject::Create("Rig", canvas);
        rig->AddComponent<Platform::RectTransform>();
        rig->AddComponent<Platform::CameraRig>();
        control = canvas->AddComponent<CameraControl>();
        door = Platform::GameObject::Create("Door", canvas);
        auto* rect = door->AddComponent<Platform::RectTransform>();
        rect->SetAnchoredPosition({200, 0});
        door->AddComponent<Platform::Image>();
    }
    Platform::Vector2 DoorCentre() const { return Platform::RectTransform::Of(door)->WorldRect().Center(); }

    CameraControl* control = nullptr;
    Platform::GameObject* door = nullptr;
};

TEST_F(CameraTest, TheRigsOfTheSceneAreCollectedInTheRoamView) {
    Start();
    EXPECT_TRUE(log.Contains("InitCamera", Platform::LogLevel::Debug));
    CameraSystem& cameras = *CameraSystem::Instance();
    ASSERT_EQ(cameras.operationControls.size(), 1u);
    EXPECT_EQ(cameras.operationControls[0].Get(), control);
    EXPECT_EQ(cameras.followType, CameraFollowType::RoamView);
    ASSERT_NE(control->VirtualCamera(), nullptr);
    GameSystem::Instance()->Recycle();
    EXPECT_TRUE(cameras.operationControls.empty());
    GameSystem::Instance()->Inited();
    EXPECT_EQ(cameras.operationControls.size(), 1u);
}

TEST_F(CameraTest, AShakeMovesThePictureAndDiesOut) {
    Start();
    host.Step();
    const Platform::Vector2 still = DoorCentre();
    EXPECT_FLOAT_EQ(still.x, 540 + 200);

    control->Snake(10);
    host.Step();
    EXPECT_NEAR(DoorCentre().y, still.y - 200, 1e-3) << "full strength on the first frame, straight down";
    EXPECT_FLOAT_EQ(DoorCentre().x, still.x);

    const auto widestSwing = [&](double seconds) {
        float widest = 0;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            host.Step();
            widest = std::max(widest, std::abs(DoorCentre().y - still.y));
        }
        return widest;
    };
    const float early = widestSwing(0.15);
    const float late = widestSwing(0.15);
    EXPECT_GT(early, late);
    EXPECT_GT(late, 0);
    host.Advance(0.3);
    EXPECT_EQ(DoorCentre(), still);

    control->Snake(Platform::Vector3{1, 0, 0});
    host.Step();
    EXPECT_NEAR(DoorCentre().x, still.x + 20, 1e-3);
}

TEST_F(CameraTest, TheThirdPersonViewFollowsItsTarget) {
    Start();
    CameraSystem& cameras = *CameraSystem::Instance();
    cameras.SetCameraOfThirdPerson(door, 1);
    EXPECT_TRUE(log.Contains("SetCameraOfThirdPerson", Platform::LogLevel::Debug));
    EXPECT_EQ(cameras.followType, CameraFollowType::ThirdPerson);
    EXPECT_EQ(cameras.controlType, static_cast<int>(OperateControlType::Car));
    host.Step();
    EXPECT_EQ(DoorCentre(), (Platform::Vector2{540, 960}));
    host.Step();
    EXPECT_EQ(DoorCentre(), (Platform::Vector2{540, 960})) << "a followed target stays put";
    Platform::Object::Destroy(control->VirtualCamera());
    host.Step();
    EXPECT_EQ(DoorCentre(), (Platform::Vector2{740, 960})) << "without its rig the canvas is back in place";
}

} // namespace
} // namespace ServicesTest
