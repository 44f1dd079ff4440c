#include "level/LevelObjectControl.h"
#include "level/LevelSystem.h"
#include "platform/render/PicturePlacement.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/ObjectQuery.h"
#include "testkit/Golden.h"
#include "testkit/game/GameTest.h"
#include "ui/interaction/UIInteractionPuzzleOpenControl.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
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

// A landscape window shows the portrait picture between black bars: the close-ups' backdrops,
// made wider than the picture, and the dim under a note stay inside it.
TEST_F(BedroomTest, LandscapeWindowsShowCloseUpsAndNotesBetweenCleanBars) {
    ASSERT_TRUE(StartGame());
    host->Frames(2);
    const auto barsStayBlack = [&](const char* moment) {
        for (const auto& [width, height] : {std::pair{1080, 608}, std::pair{1000, 560}}) {
            std::string error;
            auto renderer = Platform::Renderer::CreateOffscreen(error, width, height);
            ASSERT_TRUE(renderer) << error;
            renderer->SetResourceRoot(Testkit::ContentPath());
            const Platform::DrawList& list = host->UI().LastDrawList();
            renderer->Draw(list);
            const Platform::RgbaImage image = renderer->ReadPixels();
            const auto fit = Platform::PicturePlacement::Fit(width, height, list.width, list.height);
            const auto column = [](float x) { return static_cast<int>(std::ceil(x - 0.5f)); };
            const int left = column(fit.offsetX), right = column(fit.offsetX + list.width * fit.scale);
            ASSERT_GT(left, 0);
            ASSERT_LT(right, width);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const std::uint8_t* pixel = image.At(x, y);
                    if ((x < left || x >= right) && (pixel[0] | pixel[1] | pixel[2]) != 0)
                        FAIL() << moment << " at " << width << "x" << height << ": the bar is drawn at " << x
                               << ", " << y;
                }
        }
    };
    std::string error;
    ASSERT_TRUE(host->Tap("卧室/书桌", &error)) << error;
    host->Advance(0.5);
    barsStayBlack("the desk's close-up");
    ASSERT_TRUE(host->Tap("UIFormPuzzleDesk/Main/返回", &error)) << error;
    host->Advance(0.5);
    ASSERT_TRUE(host->Tap("卧室/窗户", &error)) << error;
    host->Advance(0.5);
    barsStayBlack("the window's close-up");
    ASSERT_TRUE(host->Tap("钥匙", &error)) << error;
    host->Advance(0.5);
    ASSERT_TRUE(Platform::ObjectQuery::FindOne("UITipImage", Platform::IncludeInactive::No, error)) << error;
    barsStayBlack("the key's note over the window");
}

} // namespace
