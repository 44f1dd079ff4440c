#include "UIGame.h"

#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIFloatingSystem.h"
#include "ui/floating/UIFloatingDialogue.h"
#include "ui/floating/UIFloatingHint.h"
#include "ui/floating/UIFloatingOperation.h"
#include "ui/floating/UIFloatingText.h"

using namespace Kestrel::UI;
using namespace Kestrel::UI::Floating;
using Platform::Vector2;
using Platform::Vector3;

namespace {

class UIFloatingTest : public UIGame {
protected:
    void SetUp() override { Start(); }

    template <class T> T* Fetch(const std::string& id) {
        auto* element = dynamic_cast<T*>(
            UISystem::FloatingSystem()->GetFloating(id, UISystem::UIName<T>(), UICSLayer::LayerFloating));
        EXPECT_NE(element, nullptr);
        return element;
    }

    // A hint reshaped to a plain rectangle of `size` with `pivot`.
    UIFloatingHint* Box(const std::string& id, Vector2 size, Vector2 pivot) {
        UIFloatingHint* hint = Fetch<UIFloatingHint>(id);
        hint->Init("提示", UIFloatTFType::Fixed, 0);
        hint->rect->SetSizeDelta(size);
        hint->rect->SetPivot(pivot);
        return hint;
    }
};

TEST_F(UIFloatingTest, PlacementIsShiftedAsLittleAsNeededToStayInsideTheSafeArea) {
    struct Case {
        const char* name;
        Vector2 pivot;
        Vector3 point;
        Platform::ScreenRect safe;
        Vector2 placed;
    };
    const Platform::ScreenRect screen{0, 0, 1080, 1920};
    for (const Case& c : {
             Case{"past the left edge", {0.5f, 0.5f}, {50, 500}, screen, {100, 500}},
             Case{"past the right edge", {0.5f, 0.5f}, {1060, 500}, screen, {980, 500}},
             Case{"below the bottom", {0.5f, 0.5f}, {500, 20}, screen, {500, 50}},
             Case{"above the top", {0.5f, 0.5f}, {500, 1900}, screen, {500, 1870}},
             Case{"corner pivot past two edges", {0, 1}, {-10, 1950}, screen, {0, 1920}},
             Case{"under a notch", {0.5f, 0.5f}, {500, 100}, {0, 80, 1080, 1760}, {500, 130}},
             Case{"already inside", {0.5f, 0.5f}, {540, 960}, screen, {540, 960}},
         }) {
        SCOPED_TRACE(c.name);
        Platform::Screen::SetSafeArea(c.safe);
        UIFloatingHint* box = Box(c.name, {200, 100}, c.pivot);
        box->SetPositionCorrect(c.point);
        EXPECT_EQ(box->rect->Position().XY(), c.placed);
    }
}

TEST_F(UIFloatingTest, PointerPlacementAddsTheOffsetAndKeepsTheBottomOffTheScreenEdge) {
    struct Case {
        float pointY;
        float scale;
        float placedY;
    };
    // Pointer at y 118: 118 - 8 leaves the 100-high element's bottom 10 above the edge, 22 short
    // of the guard, so it rises by 22 times its world scale.
    for (const Case& c : {Case{118, 1, 132}, Case{118, 2, 154}, Case{600, 1, 592}}) {
        SCOPED_TRACE(c.scale);
        UIFloatingHint* box =
            Box("box" + std::to_string(c.pointY) + std::to_string(c.scale), {200, 100}, {0, 0});
        box->rect->SetLocalScale({c.scale, c.scale, 1});
        box->SetPosition({300, c.pointY, 0});
        EXPECT_EQ(box->rect->Position().XY(), (Vector2{308, c.placedY}));
    }
}

TEST_F(UIFloatingTest, APointerHintFollowsThePointerOnEveryUIUpdateWithItsTextWrapped) {
    auto* hint = Fetch<UIFloatingHint>("pointer");
    hint->Init("轻点房间里的东西", UIFloatTFType::Mouse, 4);
    EXPECT_EQ(hint->TextHint->text, "轻点房\n间里的东\n西");
    host->UI().Events().QueuePointerMove({400, 1000});
    host->Step();
    EXPECT_EQ(hint->rect->Position().XY(), (Vector2{408, 992}));
    host->UI().Events().QueuePointerMove({300, 700});
    host->Step();
    EXPECT_EQ(hint->rect->Position().XY(), (Vector2{308, 692}));
    EXPECT_TRUE(Shows("间里的东"));
}

TEST_F(UIFloatingTest, ATargetedElementWaitsOffScreenThenSitsBesideItsTargetOnTheFarSide) {
    Platform::Screen::SetSafeArea({-4000, -4000, 9000, 9000});
    Platform::GameObject* door = Platform::GameObject::Create("Door", Layer(UICSLayer::LayerFloating));
    auto* doorRect = door->AddComponent<Platform::RectTransform>();
    UIFloatingHint* box = Box("beside", {200, 100}, {0.5f, 0.5f});
    box->Init(UIFloatTFType::Target);
    box->SetPositionTarget(door);
    EXPECT_EQ(box->rect->Position(), (Vector3{-999, -999, -999}));
    for (const auto& [x, placedX] : {std::pair{-1.0f, -201.0f}, {0.0f, 200.0f}}) {
        doorRect->SetPosition({x, 500, 0});
        host->Step();
        EXPECT_EQ(box->rect->Position().XY(), (Vector2{placedX, 530})) << x;
    }
}

TEST_F(UIFloatingTest, AnElementFetchedForAParentSitsAtItsOriginAtTheSizeItHadInTheLayer) {
    Platform::GameObject* bubbleSpot = Platform::GameObject::Create("Spot", Layer(UICSLayer::LayerCursor));
    auto* spot = bubbleSpot->AddComponent<Platform::RectTransform>();
    spot->SetPosition({300, 400, 0});
    spot->SetLocalScale({2, 2, 1});
    UIFloatingHint* hint = UISystem::GetUI<UIFloatingHint>(bubbleSpot, UICSLayer::LayerFloating);
    ASSERT_NE(hint, nullptr);
    auto* rect = Platform::RectTransform::Of(hint->gameObject());
    EXPECT_EQ(hint->gameObject()->Parent(), bubbleSpot);
    EXPECT_EQ(rect->Position().XY(), (Vector2{300, 400}));
    EXPECT_EQ(rect->LossyScale(), (Vector3{1, 1, 1}));
}

TEST_F(UIFloatingTest, TheRegistryHandsOutOneElementPerIdAndTheUIRecycleDestroysWhatIsLeft) {
    auto* first = Fetch<UIFloatingText>("得分");
    EXPECT_EQ(Fetch<UIFloatingText>("得分"), first);
    EXPECT_EQ(first->ID, "得分");
    first->Init({540, 960, 0}, "获得：旧钥匙");
    host->Step();
    EXPECT_TRUE(Shows("获得：旧钥匙"));
    EXPECT_EQ(first->Y(), 960);

    UISystem::FloatingSystem()->PushFloating("得分");
    first->Push();
    auto* second = Fetch<UIFloatingText>("另一个");
    EXPECT_EQ(second, first) << "the pooled element is reused under the new id";
    EXPECT_EQ(UISystem::FloatingSystem()->Floatings.size(), 1u);

    Platform::Ref<Platform::GameObject> kept(second->gameObject());
    UISystem::Instance()->Recycle();
    host->Step();
    EXPECT_FALSE(kept);
    EXPECT_EQ(UISystem::FloatingSystem()->Floatings.size(), 0u);
}

TEST_F(UIFloatingTest, ADialogueTypesItsTextAndLeavesAfterASecondOfGameTime) {
    auto* dialogue = Fetch<UIFloatingDialogue>("对白");
    dialogue->Init({540, 960, 0}, "门后面好像有人。", 99);
    host->Step();
    EXPECT_EQ(dialogue->TextHint->VisibleText(), "");
    host->Advance(4);
    const std::string typed = dialogue->TextHint->VisibleText();
    EXPECT_FALSE(typed.empty());
    EXPECT_NE(typed, "门后面好像有人。");
    EXPECT_EQ(std::string("门后面好像有人。").rfind(typed, 0), 0u);

    AdvanceGameTime(1.1);
    EXPECT_FALSE(dialogue->gameObject()->ActiveSelf());
    EXPECT_EQ(UISystem::FloatingSystem()->Floatings.count("对白"), 0u)
        << "it leaves the registry with the pool";
    const int stopped = dialogue->TextHint->visibleCharacters;
    host->Advance(2);
    EXPECT_EQ(dialogue->TextHint->visibleCharacters, stopped) << "its typing was killed";
}

TEST_F(UIFloatingTest, ADialogueShownAgainKeepsItsNewTypingAndTimer) {
    auto* dialogue = Fetch<UIFloatingDialogue>("甲");
    dialogue->Init({540, 960, 0}, "第一句话说得很长很长很长。", 0);
    host->Advance(1);
    // Shown again before it closed: the first typing must not keep counting past the new text.
    dialogue->Init({540, 960, 0}, "第二句。", 0);
    EXPECT_EQ(dialogue->TextHint->visibleCharacters, 0);
    host->Advance(6);
    EXPECT_EQ(dialogue->TextHint->visibleCharacters, 4);

    AdvanceGameTime(0.5);
    dialogue->Push();
    auto* again = Fetch<UIFloatingDialogue>("乙");
    ASSERT_EQ(again, dialogue);
    again->Init({540, 960, 0}, "第三句。", 0);
    AdvanceGameTime(0.7);
    EXPECT_TRUE(again->gameObject()->ActiveSelf()) << "the timers of the earlier shows lapsed";
    EXPECT_EQ(std::string("第三句。").rfind(again->TextHint->VisibleText(), 0), 0u);
    AdvanceGameTime(0.5);
    EXPECT_FALSE(again->gameObject()->ActiveSelf());
}

TEST_F(UIFloatingTest, TheFirstTwoOperationButtonsCloseThePanelAndTheOthersDoNothing) {
    auto* panel = Fetch<UIFloatingOperation>("操作");
    ASSERT_EQ(panel->Buttons.size(), 7u);
    panel->Init({540, 960, 0});
    host->Step();
    ASSERT_TRUE(Tap("UIFloatingOperation/Button3"));
    EXPECT_TRUE(panel->gameObject()->ActiveSelf());
    ASSERT_TRUE(Tap("UIFloatingOperation/Button1"));
    EXPECT_FALSE(panel->gameObject()->ActiveSelf());
    EXPECT_EQ(UISystem::FloatingSystem()->Floatings.count("操作"), 0u);
}

} // namespace
