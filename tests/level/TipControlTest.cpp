#include "RoomGame.h"

#include "platform/runtime/Time.h"
#include "ui/interaction/UIInteractionTipControl.h"

#include <gmock/gmock.h>

using Kestrel::UIInteractionTipControl;
using ::testing::ElementsAre;

namespace {

constexpr const char* WindowText = "窗外起雾了，什么也看不清。";

class TipControlTest : public RoomGame {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        window = FindComponent<UIInteractionTipControl>("窗户");
        ASSERT_NE(window, nullptr);
    }

    int TipsShown() {
        host->Step();
        return static_cast<int>(Platform::ObjectQuery::FindTexts(WindowText).size());
    }

    UIInteractionTipControl* window = nullptr;
};

TEST_F(TipControlTest, ATapShowsTheTipTheNextClosesItAndAThirdShowsItAgain) {
    Tap("窗户");
    EXPECT_EQ(TipsShown(), 1);
    ASSERT_NE(window->ActiveTip(), nullptr);
    EXPECT_EQ(window->ActiveTip()->gameObject()->Parent()->Name(), "LayerFloating");
    EXPECT_EQ(Outlined(), (std::vector<std::string>{"UI/Sprite/窗户"})) << "the window keeps its outline";
    EXPECT_THAT(events, ElementsAre("Select:窗户", "Click:窗户")) << "the tip itself publishes nothing";

    Tap("窗户");
    EXPECT_EQ(TipsShown(), 0);
    EXPECT_EQ(window->ActiveTip(), nullptr);
    Tap("窗户");
    EXPECT_EQ(TipsShown(), 1);
}

TEST_F(TipControlTest, ATipClosedByItsOwnButtonIsShownAgainByTheNextTap) {
    Tap("窗户");
    Tap("UITip/Main/Panel/ButtonClose");
    EXPECT_EQ(TipsShown(), 0);
    EXPECT_EQ(window->ActiveTip(), nullptr);
    Tap("窗户");
    EXPECT_EQ(TipsShown(), 1);
}

TEST_F(TipControlTest, WithoutToggleEveryTapReplacesTheTipByAFreshOne) {
    window->toggleOnClick = false;
    Tap("窗户");
    const Kestrel::UI::Floating::UITipHint* first = window->ActiveTip();
    Tap("窗户");
    EXPECT_EQ(TipsShown(), 1);
    EXPECT_EQ(window->ActiveTip(), first) << "the closed tip came back from the pool";
}

TEST_F(TipControlTest, AnAutoCloseCountsScaledSecondsFromTheLastShow) {
    window->toggleOnClick = false;
    window->autoCloseSeconds = 2;
    Tap("窗户");
    host->Advance(1.5);
    Tap("窗户");
    host->Advance(1.5);
    EXPECT_EQ(TipsShown(), 1) << "showing again restarted the delay";
    host->Advance(0.6);
    EXPECT_EQ(TipsShown(), 0);

    Platform::Time::SetTimeScale(0.5);
    Tap("窗户");
    host->Advance(3);
    EXPECT_EQ(TipsShown(), 1) << "three real seconds are 1.5 of scaled time";
    host->Advance(1.1);
    EXPECT_EQ(TipsShown(), 0);
    Platform::Time::SetTimeScale(1);
}

TEST_F(TipControlTest, DisablingTheObjectClosesItsTipUnlessToldOtherwise) {
    Tap("窗户");
    window->gameObject()->SetActive(false);
    EXPECT_EQ(TipsShown(), 0);
    window->gameObject()->SetActive(true);
    window->closeWhenDisabled = false;
    Tap("窗户");
    window->gameObject()->SetActive(false);
    EXPECT_EQ(TipsShown(), 1);
}

TEST_F(TipControlTest, ABlankTextIsLoggedAndLeavesTheEarlierTipAlone) {
    Tap("窗户");
    window->Info = " \u3000\n";
    window->ShowTip();
    EXPECT_TRUE(
        log.Contains("UIInteractionTipControl 未配置 Info 或提示内容为空。", Platform::LogLevel::Warning));
    EXPECT_EQ(TipsShown(), 1);
    EXPECT_NE(window->ActiveTip(), nullptr);
}

TEST_F(TipControlTest, TheHighlightIsClearedAfterTheTipWhenTheDesignerAsks) {
    window->clearOwnerHighlightWhenShowTip = true;
    Tap("窗户");
    host->Step();
    EXPECT_TRUE(Outlined().empty());
    EXPECT_THAT(events, ElementsAre("Select:窗户", "Click:窗户", "Deselect:窗户"));
}

} // namespace
