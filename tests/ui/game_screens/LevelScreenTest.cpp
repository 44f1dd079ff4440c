#include "ui/game_screens/ScreensTest.h"

#include "level/BagSystem.h"
#include "ui/screens/UIFormLevel001.h"

#include <gmock/gmock.h>

using Kestrel::BagSystem;
using Kestrel::LevelSystem;
using Kestrel::UI::UIFormLevel;
using Kestrel::UI::UIFormLevel001;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The bedroom as the first room's screen.
class LevelScreenTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        SwitchOffPuzzleOpeners();
        std::string error;
        room = Platform::ObjectQuery::FindOne("卧室", Platform::IncludeInactive::No, error);
        ASSERT_NE(room, nullptr) << error;
        LevelSystem::Instance()->Events().PuzzleCompleted.Add(
            this, &tag, [this](const std::string& id) { completions.push_back(id); });
        screen = room->AddComponent<UIFormLevel001>();
        screen->requiredClickTargetIds = {"门", "床", "　"};
    }

    void TearDown() override {
        LevelSystem::Instance()->Events().PuzzleCompleted.Remove(this, &tag);
        ScreensTest::TearDown();
    }

    Platform::Image* Picture(const char* object) const {
        return room->Find(object)->GetComponent<Platform::Image>();
    }

    // Leaves the level and enters it again.
    void ReEnter() {
        screen->SetEnabled(false);
        screen->SetEnabled(true);
    }

    Platform::GameObject* room = nullptr;
    UIFormLevel001* screen = nullptr;
    std::vector<std::string> completions;
};

TEST_F(LevelScreenTest, TheRoomCompletesOnceAtTheLastRequiredTap) {
    EXPECT_TRUE(screen->isEntered);
    EXPECT_EQ(LevelSystem::Instance()->CurrentLevelRoot(), room);
    ASSERT_TRUE(Tap("门"));
    ASSERT_TRUE(Drag("门", "床"));
    EXPECT_THAT(completions, IsEmpty()) << "a drop is not a tap";
    ASSERT_TRUE(Tap("床"));
    EXPECT_THAT(completions, ElementsAre("level_001"));
    ASSERT_TRUE(Tap("门"));
    ASSERT_TRUE(Tap("床"));
    EXPECT_THAT(completions, ElementsAre("level_001"));

    // Entering again asks for every tap again.
    ReEnter();
    ASSERT_TRUE(Tap("床"));
    EXPECT_THAT(completions, ElementsAre("level_001"));
    ASSERT_TRUE(Tap("门"));
    EXPECT_THAT(completions, ElementsAre("level_001", "level_001"));
}

TEST_F(LevelScreenTest, PicturesFollowTheirItemsInTheBagAndAmongThePicked) {
    const auto defaultDesk = Picture("书桌")->sprite;
    const auto defaultBed = Picture("床")->sprite;
    const auto open = Platform::Resources::Load<Platform::Sprite>("UI/Sprite/抽屉打开");
    screen->itemVisualSwaps.resize(2);
    screen->itemVisualSwaps[0].RequiredItem = Kestrel::DataSystem::GetItem("钥匙");
    screen->itemVisualSwaps[0].TargetImage = Picture("书桌");
    screen->itemVisualSwaps[0].AcquiredSprite = open;
    screen->itemVisualSwaps[1].RequiredItem = AddNoteRecord();
    screen->itemVisualSwaps[1].TargetImage = Picture("床");
    ReEnter();

    ASSERT_TRUE(BagSystem::AddItem("钥匙"));
    ASSERT_TRUE(BagSystem::AddItem("纸条"));
    EXPECT_EQ(Picture("书桌")->sprite, open);
    EXPECT_EQ(Picture("床")->sprite, defaultBed) << "a swap without its sprite keeps the picture";
    ASSERT_TRUE(BagSystem::RemoveItem("钥匙"));
    EXPECT_EQ(Picture("书桌")->sprite, defaultDesk);

    LevelSystem::Instance()->MarkItemPicked("钥匙");
    ASSERT_TRUE(BagSystem::AddItem("钥匙"));
    ASSERT_TRUE(BagSystem::RemoveItem("钥匙"));
    EXPECT_EQ(Picture("书桌")->sprite, open) << "still picked in the level";
}

// A level screen that counts its entries and exits.
class CountingLevel : public UIFormLevel {
public:
    int entered = 0;
    int exited = 0;

protected:
    void OnLevelEntered() override { ++entered; }
    void OnLevelExited() override { ++exited; }
};

// A scene without the game: no level system until the test adds one.
class LevelScreenWithoutGameTest : public Testkit::GameTest {};

TEST_F(LevelScreenWithoutGameTest, AScreenEntersInTheFirstFrameWithALevelSystem) {
    host.emplace();
    host->GetRuntime().CreateScene("Room");
    auto* waiting = Platform::GameObject::Create("Waiting")->AddComponent<CountingLevel>();
    auto* leaving = Platform::GameObject::Create("Leaving")->AddComponent<CountingLevel>();
    host->Frames(3);
    leaving->gameObject()->SetActive(false);
    EXPECT_EQ(leaving->exited, 0) << "it never entered";

    Platform::GameObject::Create("Level")->AddComponent<LevelSystem>();
    EXPECT_EQ(waiting->entered, 0);
    host->Step();
    EXPECT_EQ(waiting->entered, 1);
    EXPECT_TRUE(waiting->isEntered);
    EXPECT_EQ(LevelSystem::Instance()->CurrentLevelRoot(), waiting->gameObject());
    waiting->OnClose();
    EXPECT_EQ(waiting->exited, 1);
    EXPECT_FALSE(waiting->gameObject()->ActiveSelf());
}

} // namespace
