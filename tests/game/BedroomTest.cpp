#include "level/LevelObjectControl.h"
#include "level/LevelSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/ObjectQuery.h"
#include "testkit/Golden.h"
#include "testkit/game/GameTest.h"
#include "ui/interaction/UIInteractionPuzzleOpenControl.h"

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

TEST_F(BedroomTest, EachObjectOpensItsCloseUpWithoutAnOutlineAndItsBackButtonLeadsToTheRoom) {
    ASSERT_TRUE(StartGame());
    host->Frames(2);
    struct Case {
        const char* object;
        const char* screen;
    };
    for (const Case& c : {Case{"门", "UIFormPuzzlePasswordDoor"}, Case{"窗户", "UIFormPuzzleWindows"},
                          Case{"书桌", "UIFormPuzzleDesk"}, Case{"床", "UIFormPuzzleBed"},
                          Case{"地板", "UIFormPuzzleFloor"}}) {
        SCOPED_TRACE(c.object);
        std::string error;
        ASSERT_TRUE(host->Tap(std::string("卧室/") + c.object, &error)) << error;
        host->Frames(2);
        const std::string screen = std::string("LayerFloating/") + c.screen;
        EXPECT_NE(Platform::ObjectQuery::FindOne(screen, Platform::IncludeInactive::No, error), nullptr)
            << error;
        EXPECT_TRUE(Outlined().empty()) << "the opener clears the object's outline";
        ASSERT_TRUE(host->Tap(screen + "/Main/返回", &error)) << error;
        host->Frames(2);
        EXPECT_EQ(Platform::ObjectQuery::FindOne(screen, Platform::IncludeInactive::No, error), nullptr);
    }
    EXPECT_TRUE(issues.Issues().empty());
}

// What the player sees after tapping the door: the room, the door outlined. The door's opener is
// switched off here: the close-up it opens would cover the outline.
TEST_F(BedroomTest, GoldenTheDoorOutlinedAfterATap) {
    ASSERT_TRUE(StartGame());
    host->Frames(2);
    std::string error;
    Platform::GameObject* door =
        Platform::ObjectQuery::FindOne("卧室/门", Platform::IncludeInactive::No, error);
    ASSERT_NE(door, nullptr) << error;
    door->GetComponent<Kestrel::UIInteractionPuzzleOpenControl>()->SetEnabled(false);
    ASSERT_TRUE(host->Tap("门"));
    host->Frames(2);
    ASSERT_EQ(Outlined(), (std::vector<std::string>{"UI/Sprite/门"}));
    EXPECT_TRUE(Testkit::FrameMatchesGolden(*host, 1080, 1920, "game/bedroom_door_outlined"));
    // A small output scales the outline's copies of the sprite by a little; they still show.
    EXPECT_TRUE(Testkit::FrameMatchesGolden(*host, 360, 640, "game/bedroom_door_outlined_small"));
}

} // namespace
