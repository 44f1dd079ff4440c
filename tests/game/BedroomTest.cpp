#include "level/LevelObjectControl.h"
#include "level/LevelSystem.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/GameObject.h"
#include "testkit/Golden.h"
#include "testkit/game/GameTest.h"

#include <string>
#include <vector>

namespace {

class BedroomTest : public Testkit::GameTest {
protected:
    // The sprites drawn with their outline on, in drawing order.
    std::vector<std::string> Outlined() {
        std::vector<std::string> sprites;
        for (const Platform::DrawCommand& command : host->UI().LastDrawList().commands)
            if (command.material && command.material->GetFloat("_OutlineEnabled") > 0.5f)
                sprites.push_back(command.texture.spritePath);
        return sprites;
    }
};

TEST_F(BedroomTest, TheRoomHoldsItsFiveObjectsUnderTheLevelOfTheBedroom) {
    ASSERT_TRUE(StartGame());
    host->Frames(2);
    Kestrel::LevelSystem* level = Kestrel::LevelSystem::Instance();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->LevelId(), "卧室");
    for (const char* name : {"门", "窗户", "书桌", "床", "地板"}) {
        Kestrel::LevelObjectControl* object = nullptr;
        EXPECT_TRUE(level->TryGetObject(name, object)) << name;
    }
    EXPECT_TRUE(Outlined().empty());
    EXPECT_TRUE(issues.Issues().empty());
}

TEST_F(BedroomTest, TheTappedObjectIsOutlinedAndTheOutlineFollowsTheNextTap) {
    ASSERT_TRUE(StartGame());
    host->Frames(2);
    std::string error;
    ASSERT_TRUE(host->Tap("门", &error)) << error;
    host->Frames(2);
    EXPECT_EQ(Outlined(), (std::vector<std::string>{"UI/Sprite/门"}));
    ASSERT_TRUE(host->Tap("床", &error)) << error;
    host->Frames(2);
    EXPECT_EQ(Outlined(), (std::vector<std::string>{"UI/Sprite/床"}));
}

// What the player sees after tapping the door: the room, the door outlined.
TEST_F(BedroomTest, GoldenTheDoorOutlinedAfterATap) {
    ASSERT_TRUE(StartGame());
    host->Frames(2);
    ASSERT_TRUE(host->Tap("门"));
    host->Frames(2);
    ASSERT_EQ(Outlined(), (std::vector<std::string>{"UI/Sprite/门"}));
    std::string error;
    auto renderer = Platform::Renderer::CreateOffscreen(error, 1080, 1920);
    ASSERT_TRUE(renderer) << error;
    renderer->SetResourceRoot(Testkit::ContentPath());
    renderer->Draw(host->UI().LastDrawList());
    EXPECT_TRUE(Testkit::MatchesGolden(renderer->ReadPixels(), "game/bedroom_door_outlined"));
}

} // namespace
