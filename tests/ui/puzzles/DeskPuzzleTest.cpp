#include "PuzzleGame.h"

#include "core/SceneSystem.h"
#include "data/GlobalCache.h"
#include "level/BagSystem.h"
#include "ui/puzzles/UIFormPuzzleDesk.h"

using Kestrel::UI::UIFormPuzzleDesk;

namespace {

constexpr const char* LockId = "卧室_书桌_抽屉2_钥匙";

class DeskPuzzleTest : public PuzzleGame {
protected:
    UIFormPuzzleDesk* Open() {
        desk = OpenFromRoom<UIFormPuzzleDesk>("书桌");
        return desk;
    }
    // The drawers whose content shows, from 1.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (std::size_t i = 0; i < desk->drawerContents.size(); ++i)
            if (desk->drawerContents[i]->ActiveInHierarchy())
                shown.push_back(static_cast<int>(i) + 1);
        return shown;
    }
    void CloseTip() { Tap("UITip/Main/Panel/ButtonClose"); }
    static bool Unlocked() { return Kestrel::GlobalCache::Data.Level.IsItemUseState("卧室", LockId); }

    UIFormPuzzleDesk* desk = nullptr;
};

TEST_F(DeskPuzzleTest, TheSecondDrawerIsLockedUntilTheKeyIsDroppedOnIt) {
    ASSERT_NE(Open(), nullptr);
    Tap("抽屉2");
    EXPECT_TRUE(Shows("抽屉锁住了。"));
    EXPECT_TRUE(Shown().empty());
    CloseTip();
    Tap("抽屉1");
    EXPECT_EQ(Shown(), std::vector<int>{1});
    Tap("抽屉内1/关上");
    EXPECT_TRUE(Shown().empty());

    ASSERT_TRUE(Kestrel::BagSystem::AddItem("钥匙"));
    host->Step();
    std::string error;
    ASSERT_TRUE(host->Drag("BagSlot_0", "抽屉2", &error)) << error;
    host->Step();
    EXPECT_TRUE(Unlocked()) << "stored for the level";
    EXPECT_FALSE(Kestrel::BagSystem::Contains("钥匙")) << "the key is used up";
    EXPECT_TRUE(Shows("钥匙一转，抽屉锁咔哒一声开了。"));
    CloseTip();
    Tap("抽屉2");
    EXPECT_EQ(Shown(), std::vector<int>{2});
    Tap("纸条");
    EXPECT_TRUE(Kestrel::BagSystem::Contains("纸条"));
    EXPECT_TRUE(Shows("照片背后的年份")) << "the note's tip tells how the code is made";
    EXPECT_EQ(completed, std::vector<std::string>{"书桌"}) << "the note completes the desk";
}

TEST_F(DeskPuzzleTest, TheUnlockHoldsAfterReopeningAndAfterTheGameIsLoadedAgain) {
    ASSERT_NE(Open(), nullptr);
    Kestrel::LevelSystem::Instance()->SetItemUseState(LockId, true);
    Tap("抽屉2");
    EXPECT_EQ(Shown(), std::vector<int>{2});
    Tap("UIFormPuzzleDesk/Main/返回");
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Shown().empty()) << "reopening hides what was left open";
    Tap("抽屉2");
    EXPECT_EQ(Shown(), std::vector<int>{2});

    Kestrel::SceneSystem::LoadScene("Scenes/Main");
    ASSERT_TRUE(RunUntil([] { return IsActive("卧室/书桌") && Kestrel::UI::UISystem::CS(); }));
    host->Frames(2);
    ASSERT_NE(Open(), nullptr);
    Tap("抽屉2");
    EXPECT_EQ(Shown(), std::vector<int>{2}) << "read from the state record the scene was loaded with";
}

TEST_F(DeskPuzzleTest, ADrawerReplacesTheOneOpenBefore) {
    ASSERT_NE(Open(), nullptr);
    Tap("抽屉1");
    Tap("抽屉内1/关上");
    desk->TryOpenDrawer(0);
    desk->TryOpenDrawer(2);
    EXPECT_EQ(Shown(), std::vector<int>{3});
}

TEST_F(DeskPuzzleTest, WithoutAnIdTheLockIsNamedAfterTheDeskAndOutOfRangeNoDrawerIsLocked) {
    ASSERT_NE(Open(), nullptr);
    desk->lockedDrawerUseStateId = std::string(1, ' ');
    desk->puzzleId.clear();
    EXPECT_EQ(desk->ResolveLockId(), "UIFormPuzzleDesk_抽屉2_钥匙");
    EXPECT_FALSE(desk->IsLockedDrawerOpen());
    EXPECT_EQ(desk->lockedDrawerUseTarget->UseStateId(), "UIFormPuzzleDesk_抽屉2_钥匙");
    desk->lockedDrawerIndex = -1;
    desk->TryOpenDrawer(1);
    EXPECT_EQ(Shown(), std::vector<int>{2});
}

} // namespace
