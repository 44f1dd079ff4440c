#include "UIGame.h"

#include "core/PoolSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/CanvasScaler.h"
#include "ui/UIFormFloat.h"
#include "ui/floating/UITipHint.h"

using namespace Kestrel::UI;
using Platform::GameObject;
using Platform::LogLevel;
using Platform::Vector2;
using Platform::Vector3;

// A screen that counts its calls and closes into the pool.
class UIFormProbe : public UIFormFloat {
public:
    int inits = 0;
    int recycles = 0;
    int updates = 0;
    bool activeAtRecycle = false;

    void Init() override {
        UIFormFloat::Init();
        ++inits;
    }
    void VSUpdate() override { ++updates; }
    void Recycle() override {
        ++recycles;
        activeAtRecycle = gameObject()->ActiveInHierarchy();
    }
    void OnClose() override { UISystem::PushUIForm(this, true); }
};

// Its template carries no UIFormWrong.
class UIFormWrong : public UIFormFloat {
public:
    void OnClose() override {}
};

namespace {

class UIFormTest : public UIGame {
protected:
    void SetUp() override {
        Platform::ComponentRegistry::Register<UIFormProbe>("UIFormProbe");
        Start(Testkit::FixturePath("ui_forms"));
    }

    UIFormProbe* Open(UICSLayer layer = UICSLayer::LayerFloating) {
        UIFormProbe* form = UISystem::GetUIForm<UIFormProbe>(layer);
        host->Step();
        return form;
    }
};

TEST_F(UIFormTest, AFormCoversItsLayerAndItsContentIsFittedToTheScreen) {
    struct Case {
        int width, height;
        float scale;
    };
    for (const Case& c : {Case{1080, 2400, 1.0f}, Case{1440, 1920, 1.0f}, Case{720, 1280, 0.6667f}}) {
        SCOPED_TRACE(std::to_string(c.width) + " × " + std::to_string(c.height));
        Platform::Screen::SetSize(c.width, c.height);
        UIFormProbe* form = Open();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(UISystem::GetUIAreaSize(), (Vector2{float(c.width), float(c.height)}));
        const Platform::Rect root = Platform::RectTransform::Of(form->gameObject())->WorldRect();
        EXPECT_EQ(root, (Platform::Rect{0, 0, float(c.width), float(c.height)}));
        EXPECT_NEAR(form->MainTF->LocalScale().x, c.scale, 1e-4);
        EXPECT_NEAR(form->MainTF->Position().x, c.width / 2.0f, 1e-3) << "moved to its parent's origin";
        EXPECT_EQ(form->MainTF->AnchoredPosition(), (Vector2{0, 0}));
        form->OnClose();
    }
}

TEST_F(UIFormTest, TwoFetchesGiveTwoFormsAndAReturnedOneComesBackActive) {
    UIFormProbe* first = Open();
    UIFormProbe* second = Open();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(UISystem::UIName<UIFormProbe>(), "UIFormProbe");
    EXPECT_EQ(UISystem::UIName<Kestrel::UI::Floating::UITipHint>(), "UITipHint");

    // The second lies over the first: a tap on the spot of both close buttons closes it.
    host->TapAt(Platform::RectTransform::Of(first->ButtonClose->gameObject())->WorldRect().Center());
    const UIFormProbe* closed = second;
    EXPECT_TRUE(first->gameObject()->ActiveSelf());
    EXPECT_EQ(first->recycles, 0);
    EXPECT_EQ(closed->recycles, 1);
    EXPECT_TRUE(closed->activeAtRecycle) << "the form resets while still active";
    EXPECT_FALSE(closed->gameObject()->ActiveSelf());
    UIFormProbe* again = Open();
    EXPECT_EQ(again, closed);
    EXPECT_TRUE(again->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(again->gameObject()->Parent(), Layer(UICSLayer::LayerFloating));
}

TEST_F(UIFormTest, ASecondPushOfAPooledFormIsIgnoredWithAWarning) {
    UIFormProbe* form = Open();
    UISystem::PushUIForm(form, true);
    UISystem::PushUIForm(form, true);
    EXPECT_EQ(form->recycles, 1);
    EXPECT_TRUE(log.Contains("the screen is in the object pool already", LogLevel::Warning));
    UIFormProbe* first = Open();
    UIFormProbe* second = Open();
    EXPECT_EQ(first, form);
    EXPECT_NE(second, form);

    Platform::Ref<GameObject> destroyed(second->gameObject());
    UISystem::PushUIForm(second, false);
    host->Step();
    EXPECT_FALSE(destroyed) << "a form that must not be reused is destroyed";
}

TEST_F(UIFormTest, TheHideButtonHidesTheFormWithAClick) {
    UIFormProbe* form = Open();
    ASSERT_TRUE(Tap("UIFormProbe/Main/Hide"));
    EXPECT_FALSE(form->gameObject()->ActiveSelf());
    EXPECT_EQ(clicks, 1);
    form->OnShow();
    EXPECT_TRUE(form->gameObject()->ActiveSelf());
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIFormTest, FormsRegisteredByTheUIEventInitGetTheUITicksAndLaterOnesDoNot) {
    UIFormProbe* early = Open();
    UISystem::Instance()->InitComplete();
    UIFormProbe* late = Open();
    EXPECT_EQ(early->inits, 1);
    EXPECT_EQ(late->inits, 0);
    const int before = early->updates;
    host->Frames(3);
    EXPECT_EQ(early->updates - before, 3);
    EXPECT_EQ(late->updates, 0);

    UISystem::Instance()->Recycle();
    EXPECT_EQ(early->recycles, 1);
    EXPECT_EQ(late->recycles, 0);
}

TEST_F(UIFormTest, AMissingLayerRootIsATemplateErrorAndNothingBreaks) {
    EXPECT_TRUE(log.Contains("the UIControlSystem template has no layer LayerPlayerEnd", LogLevel::Error));
    log.Clear();
    UIFormProbe* form = Open(UICSLayer::LayerPlayerEnd);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(log.Contains("the UIControlSystem template has no layer LayerPlayerEnd", LogLevel::Error));
    UISystem::CS()->SetLayerGame(true);
    EXPECT_TRUE(UISystem::CS()->LayerPlayer->ActiveSelf());
    form->OnClose();
    EXPECT_EQ(form->recycles, 1);
}

TEST_F(UIFormTest, ATemplateWhoseRootLacksTheFormGivesNoneAndLeavesNoCopyBehind) {
    EXPECT_EQ(UISystem::GetUIForm<UIFormWrong>(UICSLayer::LayerFloating), nullptr);
    EXPECT_TRUE(log.Contains("UI/Form/UIFormWrong has no UIFormWrong", LogLevel::Warning));
    host->Step();
    EXPECT_EQ(Layer(UICSLayer::LayerFloating)->ChildCount(), 0u);
    EXPECT_EQ(UISystem::GetUIForm<UIFormProbe>(UICSLayer::LayerFloating)->gameObject()->Name(),
              "UIFormProbe");
}

TEST_F(UIFormTest, ScreenSizeScalersGiveTheirCanvasArea) {
    Platform::Screen::SetSize(1080, 2400);
    GameObject* holder = GameObject::Create("Scaler");
    auto* scaler = holder->AddComponent<Platform::CanvasScaler>();
    struct Case {
        Vector2 reference;
        Platform::ScreenMatchMode mode;
        float match;
        Vector2 area;
    };
    for (const Case& c :
         {Case{{0, 1920}, Platform::ScreenMatchMode::Expand, 0, {1080, 2400}},
          Case{{1080, 1920}, Platform::ScreenMatchMode::Shrink, 0, {864, 1920}},
          Case{{1080, 1920}, Platform::ScreenMatchMode::MatchWidthOrHeight, 1, {864, 1920}},
          Case{{1080, 1920}, Platform::ScreenMatchMode::MatchWidthOrHeight, 5, {864, 1920}}}) {
        scaler->referenceResolution = c.reference;
        scaler->screenMatchMode = c.mode;
        scaler->matchWidthOrHeight = c.match;
        const Vector2 area = UISystem::GetCanvasScalerAreaSize(*scaler);
        EXPECT_NEAR(area.x, c.area.x, 0.05f);
        EXPECT_NEAR(area.y, c.area.y, 0.05f);
    }
}

TEST_F(UIFormTest, AModalChoiceIsTakenOutBeforeItsCallbackRuns) {
    std::vector<std::string> ran;
    UISystem::AddCallClose([&] { ran.push_back("close"); });
    UISystem::AddCallSelect([&] { ran.push_back("select 0"); });
    UISystem::AddCallSelect([&] { ran.push_back("select 1"); });
    EXPECT_TRUE(UISystem::IsEvent());
    UISystem::RunEventSelect(2);
    UISystem::RunEventSelect(-1);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(UISystem::EventSelectCount(), 2);

    UISystem::RunEventSelect(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"select 1"}));
    EXPECT_FALSE(UISystem::IsEvent());
    EXPECT_EQ(UISystem::EventSelectCount(), 0);

    // A close callback that asks the next question keeps it.
    UISystem::AddCallClose([&] {
        ran.push_back("close");
        UISystem::AddCallClose([&] { ran.push_back("next close"); });
        UISystem::AddCallSelect([&] { ran.push_back("next select"); });
    });
    UISystem::RunEventClose();
    EXPECT_TRUE(UISystem::IsEvent());
    EXPECT_EQ(UISystem::EventSelectCount(), 1);
    UISystem::RunEventSelect(0);
    EXPECT_EQ(ran, (std::vector<std::string>{"select 1", "close", "next select"}));
    UISystem::RunEventClose();
    EXPECT_EQ(ran.size(), 3u) << "nothing pending after a choice was made";
}

// Before the game's systems start: a form placed in the first scene wakes with no UI event table
// and its look-ups find no layer canvas.
class UIBeforeStartTest : public ::testing::Test {
protected:
    UIBeforeStartTest() {
        Platform::ComponentRegistry::Register<UIFormProbe>("UIFormProbe");
        Platform::Resources::SetRoot(Testkit::FixturePath("ui_forms"));
        Kestrel::ComposeGame();
        host.GetRuntime().SetActiveScene(host.GetRuntime().CreateScene("First"));
    }
    Platform::LogCapture log;
    Platform::HeadlessHost host;
};

TEST_F(UIBeforeStartTest, LookUpsAnswerNoneWithAWarningAndAFormWokenEarlyIsTolerated) {
    GameObject* placed = Platform::Resources::Instantiate("UI/Form/UIFormProbe");
    ASSERT_NE(placed, nullptr);
    EXPECT_NE(placed->GetComponent<UIFormProbe>(), nullptr);
    GameObject::Create("Systems")->AddComponent<UISystem>();
    EXPECT_EQ(UISystem::GetUIForm<UIFormProbe>(UICSLayer::LayerFloating), nullptr);
    EXPECT_EQ(UISystem::GetUITip<Kestrel::UI::Floating::UITip>(UICSLayer::LayerFloating), nullptr);
    EXPECT_EQ(UISystem::GetUI<UIFormProbe>(UICSLayer::LayerCursor), nullptr);
    EXPECT_TRUE(log.Contains("the UI layers are not made yet, so there is no screen UI/Form/UIFormProbe",
                             LogLevel::Warning));
    EXPECT_TRUE(log.Contains("the UI layers are not made yet, so there is no screen UI/Tip/UITip",
                             LogLevel::Warning));
    UISystem::SetLayer(placed, UICSLayer::LayerFloating);
    EXPECT_EQ(placed->Parent(), nullptr);
    Platform::Screen::SetSize(720, 1280);
    EXPECT_EQ(UISystem::GetUIAreaSize(), (Vector2{720, 1280}));
    UISystem::RunEventClose();
    UISystem::Refresh();
    host.Step();
}

} // namespace
