#include "level/LevelObjectControl.h"
#include "level/LevelSystem.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/ObjectQuery.h"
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

TEST_F(BedroomTest, EachObjectAnswersATapWithItsOwnTipAndStaysOutlinedWhileItShows) {
    ASSERT_TRUE(StartGame());
    host->Frames(2);
    const std::vector<std::pair<std::string, std::string>> tips{
        {"门", "一扇厚重的木门，门锁上有一个小小的钥匙孔。"},
        {"窗户", "窗户关得很紧，玻璃上蒙着一层薄雾，窗台上好像放着什么。"},
        {"书桌", "书桌的抽屉都关着，最下面那一格还上了锁。"},
        {"床", "被子叠得整整齐齐，枕头却微微隆起，底下似乎压着东西。"},
        {"地板", "这块地板有些松动，踩上去会发出吱呀一声。"},
    };
    std::string error;
    for (const auto& [object, tip] : tips) {
        ASSERT_TRUE(host->Tap(object, &error)) << error;
        host->Frames(2);
        EXPECT_EQ(Platform::ObjectQuery::FindTexts(tip).size(), 1u) << object;
        EXPECT_EQ(Outlined(), (std::vector<std::string>{"UI/Sprite/" + object})) << object;
        ASSERT_TRUE(host->Tap("UITip/Main/Panel/ButtonClose", &error)) << error;
        EXPECT_TRUE(Platform::ObjectQuery::FindTexts(tip).empty()) << object;
    }
    EXPECT_TRUE(issues.Issues().empty());
}

// What the player sees after tapping the door: the room, the door outlined, its tip over them.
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
