#include "UIGame.h"

#include "core/PoolSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/floating/UITipHint.h"
#include "ui/floating/UITipImage.h"

using namespace Kestrel::UI;
using namespace Kestrel::UI::Floating;
using Platform::GameObject;

namespace {

class UITipTest : public UIGame {
protected:
    void SetUp() override { Start(); }

    UITipHint* ShowTip(const std::string& text) {
        auto* tip = dynamic_cast<UITipHint*>(UISystem::GetUITip<UITip>(UICSLayer::LayerFloating));
        EXPECT_NE(tip, nullptr) << "the UITip template carries a UITipHint";
        if (tip)
            tip->Init(text, UIFloatTFType::Center);
        host->Step();
        return tip;
    }

    UITipImage* ShowImageTip(const std::string& text) {
        UITipImage* tip = UISystem::GetUITip<UITipImage>(UICSLayer::LayerFloating);
        EXPECT_NE(tip, nullptr);
        if (tip)
            tip->Init(UISystem::GetUISprite("钥匙"), text, UIFloatTFType::Center);
        host->Step();
        return tip;
    }

    // A room object under the UI: a full-screen button on a canvas of its own.
    Platform::Button* MakeRoomObject() {
        GameObject* room = GameObject::Create("Room");
        room->AddComponent<Platform::RectTransform>();
        room->AddComponent<Platform::Canvas>();
        GameObject* door = GameObject::Create("Door", room);
        auto* rect = door->AddComponent<Platform::RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        door->AddComponent<Platform::Image>();
        auto* button = door->AddComponent<Platform::Button>();
        button->onClick.AddListener([this] { ++roomTaps; });
        return button;
    }

    int roomTaps = 0;
};

TEST_F(UITipTest, ATextTipShowsItsTextOverTheLayerAndItsCloseButtonRunsTheCallbackOnceAndPoolsIt) {
    UITipHint* tip = ShowTip("门锁住了，钥匙会在哪里？");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(Shows("门锁住了，钥匙会在哪里？"));
    EXPECT_EQ(DrawnWith("UI/Sprite/面板"), 1);
    EXPECT_EQ(DrawnWith("UI/Sprite/关闭"), 1);
    EXPECT_EQ(tip->gameObject()->Parent(), Layer(UICSLayer::LayerFloating));
    EXPECT_EQ(tip->rect->WorldRect(), (Platform::Rect{0, 0, 1080, 1920})) << "the tip fills its layer";
    EXPECT_EQ(tip->MainTF->LocalScale(), (Platform::Vector3{1, 1, 1}));

    std::vector<std::string> calls;
    tip->InitCall([&] { calls.push_back("first"); });
    tip->AddCall([&] { calls.push_back("second"); });
    tip->AddCall(nullptr);
    tip->AddCall([&] { calls.push_back("third"); });
    ASSERT_TRUE(Tap("UITip/Main/Panel/ButtonClose"));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_FALSE(Shows("门锁住了，钥匙会在哪里？"));
    EXPECT_FALSE(tip->gameObject()->ActiveSelf());
    EXPECT_TRUE(Kestrel::PoolSystem::Instance()->IsIdle(tip->gameObject()));
    tip->RunCall();
    EXPECT_EQ(calls.size(), 3u) << "the callback runs once";

    UITipHint* again = ShowTip("窗外有风声。");
    EXPECT_EQ(again, tip) << "the pooled tip is reused";
    EXPECT_TRUE(again->gameObject()->ActiveSelf());
    EXPECT_EQ(again->gameObject()->Parent(), Layer(UICSLayer::LayerFloating));
    EXPECT_TRUE(Shows("窗外有风声。"));
}

TEST_F(UITipTest, TwoTipsOpenAtOnceAreTwoInstances) {
    UITipHint* first = ShowTip("一");
    UITipHint* second = ShowTip("二");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(Shows("一"));
    EXPECT_TRUE(Shows("二"));
}

TEST_F(UITipTest, ATapOutsideThePanelReachesTheRoomObjectBelowTheTip) {
    MakeRoomObject();
    ASSERT_NE(ShowTip("床底下好像有东西。"), nullptr);
    host->TapAt({540, 300});
    EXPECT_EQ(roomTaps, 1) << "the tip's root and backdrop take no taps";
    host->TapAt({540, 960});
    EXPECT_EQ(roomTaps, 1) << "the panel does";
    EXPECT_TRUE(Shows("床底下好像有东西。"));
}

TEST_F(UITipTest, ThePointerIsOnTheUIOverThePanelButNotOverTheBackdrop) {
    ASSERT_NE(ShowTip("指针在哪里？"), nullptr);
    host->UI().Events().QueuePointerMove({540, 960});
    host->Step();
    EXPECT_TRUE(UISystem::IsOnUI());
    host->UI().Events().QueuePointerMove({540, 300});
    host->Step();
    EXPECT_FALSE(UISystem::IsOnUI());
}

TEST_F(UITipTest, ATimedCloseClosesAfterItsGameTimeButATimerOfAnEarlierShowDoesNothing) {
    UITipHint* tip = ShowTip("抽屉里只有灰尘。");
    int firstCalls = 0;
    tip->InitCall([&] { ++firstCalls; });
    tip->Push(2.0f);
    AdvanceGameTime(0.5);
    ASSERT_TRUE(Tap("UITip/Main/Panel/ButtonClose"));
    EXPECT_EQ(firstCalls, 1);

    // The same object shows the next tip while the first timer is still pending.
    UITipHint* next = ShowTip("床头柜上有一张纸条。");
    ASSERT_EQ(next, tip);
    int nextCalls = 0;
    next->InitCall([&] { ++nextCalls; });
    AdvanceGameTime(2.0);
    EXPECT_TRUE(Shows("床头柜上有一张纸条。")) << "the old timer must not close the next tip";
    EXPECT_EQ(nextCalls, 0);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_FALSE(log.Contains("the object is in the object pool already"));

    next->Push(1.0f);
    AdvanceGameTime(0.9);
    EXPECT_TRUE(Shows("床头柜上有一张纸条。"));
    AdvanceGameTime(0.2);
    EXPECT_FALSE(Shows("床头柜上有一张纸条。"));
    EXPECT_EQ(nextCalls, 1);
}

TEST_F(UITipTest, TheGameClockStandsStillWhileTheGameIsStopped) {
    UITipHint* tip = ShowTip("时钟停了。");
    tip->Push(0.5f);
    host->Advance(2);
    EXPECT_TRUE(Shows("时钟停了。"));
    AdvanceGameTime(0.6);
    EXPECT_FALSE(Shows("时钟停了。"));
}

TEST_F(UITipTest, ATimedCloseWithoutAGameClockIsAWarningAndTheTipStaysForItsButton) {
    UIServices::addGameTimeWait = nullptr;
    UITipHint* tip = ShowTip("没有时钟。");
    tip->Push(1.0f);
    EXPECT_TRUE(log.Contains("no game clock to close it on time", Platform::LogLevel::Warning));
    ASSERT_TRUE(Tap("UITip/Main/Panel/ButtonClose"));
    EXPECT_FALSE(Shows("没有时钟。"));
}

TEST_F(UITipTest, ASecondCloseIsIgnoredWithAWarningSoTwoLaterTipsNeverShareOneObject) {
    UITipHint* tip = ShowTip("关两次。");
    int calls = 0;
    tip->InitCall([&] { ++calls; });
    tip->OnClose();
    tip->OnClose();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains("the object is in the object pool already", Platform::LogLevel::Warning));
    UITipHint* first = ShowTip("甲");
    UITipHint* second = ShowTip("乙");
    EXPECT_EQ(first, tip);
    EXPECT_NE(second, first);
    EXPECT_TRUE(Shows("甲"));
    EXPECT_TRUE(Shows("乙"));
}

TEST_F(UITipTest, AnImageTipShowsThePictureAndCaptionAndGoesBackToItsOwnPool) {
    UITipImage* tip = ShowImageTip("旧钥匙\n一把生锈的铜钥匙。");
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(tip->Image && tip->Text && tip->ButtonClose);
    EXPECT_EQ(tip->Image->gameObject()->Name(), "Image图像");
    EXPECT_EQ(tip->MainTF->gameObject()->Name(), "Main");
    EXPECT_TRUE(tip->Image->preserveAspect);
    EXPECT_TRUE(Shows("一把生锈的铜钥匙。"));
    EXPECT_EQ(DrawnWith("UI/Sprite/钥匙"), 1);

    ASSERT_TRUE(Tap("UITipImage/Main/Panel/ButtonClose"));
    EXPECT_FALSE(Shows("一把生锈的铜钥匙。"));
    auto* text = dynamic_cast<UITipHint*>(UISystem::GetUITip<UITip>(UICSLayer::LayerFloating));
    EXPECT_NE(text, nullptr) << "a text tip is never handed a pooled image tip";
    EXPECT_EQ(UISystem::GetUITip<UITipImage>(UICSLayer::LayerFloating), tip);
}

TEST_F(UITipTest, AnImageTipWithoutASpriteHidesThePictureOrShowsItEmpty) {
    UITipImage* tip = ShowImageTip("无图");
    tip->SetImage(nullptr);
    host->Step();
    EXPECT_FALSE(tip->Image->Enabled());
    EXPECT_EQ(DrawnWith("UI/Sprite/钥匙"), 0);

    tip->HideImageWhenNull = false;
    tip->SetContent(nullptr, "空图");
    host->Step();
    EXPECT_TRUE(tip->Image->Enabled());
    EXPECT_EQ(tip->Image->sprite, nullptr);
    EXPECT_TRUE(Shows("空图"));
}

} // namespace
