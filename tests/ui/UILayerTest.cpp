#include "UIGame.h"

#include "platform/ui/Canvas.h"
#include "ui/UIFloatingSystem.h"
#include "ui/floating/UITipHint.h"

using namespace Kestrel::UI;
using Platform::GameObject;

namespace {

class UILayerTest : public UIGame {
protected:
    void SetUp() override { Start(); }
};

TEST_F(UILayerTest, StartUpBuildsOneCanvasWithTheSevenLayerRootsInDrawingOrderAndTheGameLayersHidden) {
    UIControlSystem* cs = UISystem::CS();
    ASSERT_NE(cs, nullptr);
    GameObject* canvas = cs->gameObject();
    EXPECT_TRUE(canvas->GetComponent<Platform::Canvas>()->IsRootCanvas());
    std::vector<std::string> children;
    for (std::size_t i = 0; i < canvas->ChildCount(); ++i)
        children.push_back(canvas->Child(i)->Name());
    EXPECT_EQ(children,
              (std::vector<std::string>{"LayerNone", "LayerFloatingBefore", "LayerPlayerBefore",
                                        "LayerPlayer", "LayerFloating", "LayerPlayerEnd", "LayerCursor"}));
    for (const auto& [name, shown] : {std::pair{"LayerNone", true},
                                      {"LayerFloatingBefore", false},
                                      {"LayerPlayerBefore", false},
                                      {"LayerPlayer", false},
                                      {"LayerFloating", true},
                                      {"LayerPlayerEnd", false},
                                      {"LayerCursor", true}})
        EXPECT_EQ(cs->Layers.at(name)->ActiveSelf(), shown) << name;
    EXPECT_EQ(cs->Layers.size(), 7u);
    EXPECT_NE(UISystem::SC(), nullptr);
    EXPECT_EQ(UISystem::FloatingSystem()->gameObject(), UISystem::Instance()->gameObject());
    EXPECT_EQ(UISystem::GetUIAreaSize(), (Platform::Vector2{1080, 1920}));
    EXPECT_FALSE(log.Contains("the UIControlSystem template has no layer"));
}

TEST_F(UILayerTest, AnElementInAGameLayerStaysUnseenUntilTheGameLayersShow) {
    auto* tip =
        dynamic_cast<Floating::UITipHint*>(UISystem::GetUITip<Floating::UITip>(UICSLayer::LayerPlayer));
    ASSERT_NE(tip, nullptr);
    tip->Init("书桌的抽屉上了锁。", Floating::UIFloatTFType::Center);
    host->Step();
    EXPECT_FALSE(Shows("书桌的抽屉上了锁。"));
    EXPECT_EQ(DrawnWith("UI/Sprite/面板"), 0);

    UISystem::InitPlayer();
    UISystem::CS()->SetLayerGame(true);
    host->Step();
    EXPECT_TRUE(Shows("书桌的抽屉上了锁。"));
    EXPECT_EQ(DrawnWith("UI/Sprite/面板"), 1);
    for (UICSLayer layer : {UICSLayer::LayerNone, UICSLayer::LayerFloatingBefore,
                            UICSLayer::LayerPlayerBefore, UICSLayer::LayerPlayer, UICSLayer::LayerFloating,
                            UICSLayer::LayerPlayerEnd, UICSLayer::LayerCursor})
        EXPECT_TRUE(Layer(layer)->ActiveSelf()) << Platform::EnumName(layer);

    UISystem::CS()->SetLayerGame(false);
    host->Step();
    EXPECT_FALSE(Shows("书桌的抽屉上了锁。"));
    EXPECT_TRUE(Layer(UICSLayer::LayerFloating)->ActiveSelf());
    EXPECT_TRUE(tip->gameObject()->ActiveSelf()) << "it keeps its state for when the layer shows again";
}

TEST_F(UILayerTest, ASecondLayerAboveTheFloatingOneDrawsOverIt) {
    auto* below =
        dynamic_cast<Floating::UITipHint*>(UISystem::GetUITip<Floating::UITip>(UICSLayer::LayerFloating));
    auto* above =
        dynamic_cast<Floating::UITipHint*>(UISystem::GetUITip<Floating::UITip>(UICSLayer::LayerCursor));
    ASSERT_TRUE(below && above);
    below->Init("下面", Floating::UIFloatTFType::Center);
    above->Init("上面", Floating::UIFloatTFType::Center);
    // Both panels lie on the same spot: a tap there reaches the cursor layer's close button.
    host->Step();
    ASSERT_TRUE(Tap("LayerCursor/UITip/Main/Panel/ButtonClose"));
    EXPECT_FALSE(above->gameObject()->ActiveSelf());
    EXPECT_TRUE(below->gameObject()->ActiveSelf());
}

TEST_F(UILayerTest, RecycleDropsEveryListenerAndTheCanvasAndTheNextInitedBuildsNewOnes) {
    int before = 0;
    int after = 0;
    UISystem::AddEvent(Kestrel::GameEventType::Refresh, [&] { ++before; });
    UISystem::Refresh();
    EXPECT_EQ(before, 1);
    Platform::Ref<GameObject> oldCanvas(UISystem::CS()->gameObject());
    Platform::Ref<Floating::UIFloatingSystem> oldFloating(UISystem::FloatingSystem());

    UISystem::Instance()->Recycle();
    EXPECT_EQ(UISystem::CS(), nullptr);
    UISystem::AddEvent(Kestrel::GameEventType::Refresh, [&] { ++after; });
    UISystem::Refresh();
    EXPECT_EQ(before, 1) << "listeners from before the recycle are never called again";
    EXPECT_EQ(after, 1);
    host->Step();
    EXPECT_FALSE(oldCanvas);

    UISystem::Instance()->Inited();
    host->Step();
    ASSERT_NE(UISystem::CS(), nullptr);
    EXPECT_FALSE(UISystem::CS()->LayerPlayer->ActiveSelf());
    EXPECT_FALSE(oldFloating);
    EXPECT_NE(UISystem::FloatingSystem(), nullptr);
}

} // namespace
