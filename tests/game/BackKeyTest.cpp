#include "data/GlobalCache.h"
#include "game/ComposeGame.h"
#include "level/BagSystem.h"
#include "platform/render/DrawList.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/ObjectQuery.h"
#include "testkit/game/GameTest.h"
#include "ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Escape (a phone's back key arrives as Escape) in the bedroom, as a player presses it.
class BackKeyTest : public Testkit::GameTest {
protected:
    // The room as a game shows it: the bag bar up in its game layer, drawn above the close-ups.
    void SetUp() override {
        ASSERT_TRUE(StartGame());
        Kestrel::OpenBag();
        host->Frames(2);
        Kestrel::UI::UISystem::InitPlayer();
        host->Frames(2);
        ASSERT_TRUE(Shown("LayerPlayerEnd/UIFormBag"));
    }

    static bool Shown(std::string_view path) {
        std::string error;
        return Platform::ObjectQuery::FindOne(path, Platform::IncludeInactive::No, error) != nullptr;
    }
    static bool ShowsText(std::string_view text) { return !Platform::ObjectQuery::FindTexts(text).empty(); }

    void Tap(std::string_view path) {
        std::string error;
        ASSERT_TRUE(host->Tap(path, &error)) << error;
        host->Frames(20);
    }
    void Back() {
        ASSERT_TRUE(host->Key("Escape"));
        host->Frames(20);
    }
};

TEST_F(BackKeyTest, OnTheBareRoomNothingChanges) {
    host->Frames(30);
    const Platform::DrawList before = host->UI().LastDrawList().Snapshot();
    const Kestrel::Data::GlobalCacheData state = Kestrel::GlobalCache::Data;
    Back();
    Back();
    EXPECT_TRUE(host->UI().LastDrawList().DrawsSameAs(before));
    EXPECT_EQ(Kestrel::GlobalCache::Data, state);
    EXPECT_TRUE(Shown("LayerPlayerEnd/UIFormBag"));
}

TEST_F(BackKeyTest, ClosesTheTopTipFirstThenTheCloseUpUnderIt) {
    Tap("卧室/书桌");
    Tap("抽屉2");
    ASSERT_TRUE(ShowsText("抽屉锁住了。"));
    Back();
    EXPECT_FALSE(ShowsText("抽屉锁住了。"));
    EXPECT_FALSE(Shown("LayerFloating/UITip"));
    EXPECT_TRUE(Shown("LayerFloating/UIFormPuzzleDesk")) << "one press closes one screen";
    Back();
    EXPECT_FALSE(Shown("LayerFloating/UIFormPuzzleDesk"));
    // Back in the room, which a tap reaches again.
    Tap("卧室/窗户");
    EXPECT_TRUE(Shown("LayerFloating/UIFormPuzzleWindows"));
    Back();
    EXPECT_FALSE(Shown("LayerFloating/UIFormPuzzleWindows"));
}

TEST_F(BackKeyTest, ClosingAnItemTipDoesWhatItsCloseButtonDoesAndAPlotIsNotClosed) {
    Tap("卧室/窗户");
    Tap("钥匙");
    ASSERT_TRUE(Shown("LayerFloating/UITipImage"));
    Back();
    EXPECT_FALSE(Shown("LayerFloating/UITipImage"));
    // The tip's close runs on into the key's plot, as its button does.
    ASSERT_TRUE(RunUntil([] { return ShowsText("要紧的东西都锁在里面"); }));
    Back();
    Back();
    EXPECT_TRUE(ShowsText("要紧的东西都锁在里面"));
    EXPECT_TRUE(Shown("LayerFloating/UIFormPlot"));
    EXPECT_TRUE(Shown("LayerFloating/UIFormPuzzleWindows")) << "a plot on top keeps the close-up under it";
    EXPECT_EQ(Kestrel::GlobalCache::Data.Bag.Items, std::vector<std::string>{"钥匙"});
}

TEST_F(BackKeyTest, ClosesTheItemShownFromTheBag) {
    ASSERT_TRUE(Kestrel::BagSystem::AddItem("纸条"));
    host->Frames(2);
    Tap("BagSlot_0");
    ASSERT_TRUE(Shown("LayerFloating/UITipImage"));
    Back();
    EXPECT_FALSE(Shown("LayerFloating/UITipImage"));
    EXPECT_TRUE(Shown("LayerPlayerEnd/UIFormBag"));
    EXPECT_EQ(Kestrel::GlobalCache::Data.Bag.Items, std::vector<std::string>{"纸条"});
}

} // namespace
