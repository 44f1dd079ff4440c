#include "ui/game_screens/ScreensTest.h"

#include "level/BagSystem.h"
#include "platform/content/Template.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/floating/UITipImage.h"
#include "ui/screens/UIFormBagItem.h"

#include <gmock/gmock.h>

using Kestrel::BagSystem;
using Kestrel::UI::UICSLayer;
using Kestrel::UI::UIFormBag;
using Kestrel::UI::UIFormBagItem;
using Kestrel::UI::Floating::UITipImage;
using testing::ElementsAre;

namespace {

class BagScreenTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        AddNoteRecord();
        bag = OpenBag();
        ASSERT_NE(bag, nullptr);
    }

    UIFormBagItem* Slot(int index) const {
        return bag->activeItems.at(static_cast<std::size_t>(index)).Get();
    }

    // What each slot shows: its item id, "-" when empty, with its control's payload after "/".
    std::vector<std::string> Slots() const {
        std::vector<std::string> shown;
        for (const auto& slot : bag->activeItems) {
            if (!slot->gameObject()->ActiveInHierarchy())
                continue;
            const bool iconShown = slot->Icon->Enabled() && slot->Icon->sprite;
            EXPECT_EQ(iconShown, slot->HasItem()) << slot->SlotId();
            EXPECT_FLOAT_EQ(slot->GroupCanvas->alpha, slot->HasItem() ? 1.0f : 0.45f) << slot->SlotId();
            EXPECT_EQ(slot->interactionControl->TargetId(), slot->SlotId());
            shown.push_back((slot->HasItem() ? slot->ItemId() : "-") + "/" +
                            slot->interactionControl->payloadId);
        }
        return shown;
    }

    static std::vector<UITipImage*> OpenImageTips() {
        std::vector<UITipImage*> open;
        for (UITipImage* tip : Platform::Runtime::Current().FindObjectsOfType<UITipImage>())
            open.push_back(tip);
        return open;
    }

    UIFormBag* bag = nullptr;
};

TEST_F(BagScreenTest, FourSlotsNamedAfterTheirIdsFollowEveryChangeOfTheBag) {
    EXPECT_EQ(bag->gameObject()->Parent(), Layer(UICSLayer::LayerPlayerEnd));
    for (const char* name : {"BagSlot_0", "BagSlot_1", "BagSlot_2", "BagSlot_3"}) {
        std::string error;
        EXPECT_NE(Platform::ObjectQuery::FindOne(name, Platform::IncludeInactive::No, error), nullptr)
            << error;
    }
    EXPECT_TRUE(Platform::ObjectQuery::FindActiveInDrawingOrder("pref").empty())
        << "only the hidden template";
    EXPECT_THAT(Slots(), ElementsAre("-/", "-/", "-/", "-/"));

    // As a pickup and a use target would change it: through the bag system, not the screen.
    ASSERT_TRUE(BagSystem::AddItem("钥匙"));
    ASSERT_TRUE(BagSystem::AddItem("纸条"));
    EXPECT_THAT(Slots(), ElementsAre("钥匙/钥匙", "纸条/纸条", "-/", "-/"));
    EXPECT_EQ(Slot(0)->Icon->sprite->AssetPath(), "UI/Sprite/钥匙");
    EXPECT_EQ(Slot(0)->Background->sprite->AssetPath(), "UI/Sprite/背包格选中") << "the selected item's slot";
    EXPECT_EQ(Slot(1)->Background->sprite->AssetPath(), "UI/Sprite/背包格");

    ASSERT_TRUE(BagSystem::SelectItem("纸条"));
    EXPECT_EQ(Slot(0)->Background->sprite->AssetPath(), "UI/Sprite/背包格");
    EXPECT_EQ(Slot(1)->Background->sprite->AssetPath(), "UI/Sprite/背包格选中");

    ASSERT_TRUE(BagSystem::RemoveItem("钥匙"));
    EXPECT_THAT(Slots(), ElementsAre("纸条/纸条", "-/", "-/", "-/"));
    BagSystem::Clear();
    EXPECT_THAT(Slots(), ElementsAre("-/", "-/", "-/", "-/"));
}

TEST_F(BagScreenTest, ACountBelowOneShowsOneSlot) {
    for (int count : {0, -3, 2}) {
        SCOPED_TRACE(count);
        bag->MaxCount = count;
        bag->RefreshItems();
        EXPECT_EQ(Slots().size(), static_cast<std::size_t>(std::max(count, 1)));
    }
}

TEST_F(BagScreenTest, ATapSelectsTheItemAndShowsItsTipAndItsPlotFollowsWhenTheTipCloses) {
    ASSERT_TRUE(BagSystem::AddItem("纸条"));
    ASSERT_TRUE(BagSystem::AddItem("钥匙"));
    ASSERT_TRUE(Tap("BagSlot_1"));
    EXPECT_EQ(BagSystem::SelectedItemId(), "钥匙");
    EXPECT_TRUE(Shows("钥匙\n一把生锈的铜钥匙，齿纹已经磨得发亮。"));
    EXPECT_TRUE(plots.empty()) << "not before the tip closes";

    ASSERT_TRUE(Tap("UITipImage/Main/Panel/ButtonClose"));
    EXPECT_THAT(plots, ElementsAre("钥匙的来历"));

    // The same pooled tip for an item without a plot closes without one.
    host->Advance(0.3);
    ASSERT_TRUE(Tap("BagSlot_0"));
    EXPECT_EQ(BagSystem::SelectedItemId(), "纸条");
    ASSERT_TRUE(Tap("UITipImage/Main/Panel/ButtonClose"));
    EXPECT_THAT(plots, ElementsAre("钥匙的来历"));
}

TEST_F(BagScreenTest, WithoutThePlotScreenTheItemsPlotIsSkippedWithAWarning) {
    Kestrel::UI::PlotScreen::play = nullptr;
    ASSERT_TRUE(BagSystem::AddItem("钥匙"));
    ASSERT_TRUE(Tap("BagSlot_0"));
    ASSERT_TRUE(Tap("UITipImage/Main/Panel/ButtonClose"));
    EXPECT_TRUE(log.Contains("no plot screen UI/Form/UIFormPlot, so the plot is not played: 钥匙的来历"));
}

TEST_F(BagScreenTest, TheTipTitleFallsBackToTheIdAndABlankInfoAddsNoLine) {
    struct Case {
        std::string name, info, shown;
    };
    for (const Case& c : {Case{"", "纸条上写着几个数字。", "纸条\n纸条上写着几个数字。"},
                          Case{"折好的纸条", "　", "折好的纸条"}}) {
        SCOPED_TRACE(c.shown);
        AddNoteRecord(c.name, c.info);
        bag->ShowItemTip("纸条");
        host->Step();
        const std::vector<UITipImage*> tips = OpenImageTips();
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_EQ(tips[0]->Text->text, c.shown);
        tips[0]->OnClose();
        host->Step();
    }
}

TEST_F(BagScreenTest, RepeatedClicksWithinAFrameOrTheCooldownSelectOnce) {
    ASSERT_TRUE(BagSystem::AddItem("钥匙"));
    Slot(0)->Click();
    Slot(0)->Click();
    EXPECT_EQ(OpenImageTips().size(), 1u) << "two clicks in one frame";
    ASSERT_TRUE(Tap("BagSlot_0"));
    EXPECT_EQ(OpenImageTips().size(), 1u) << "a tap within 0.25 s of unscaled time";
    host->Advance(0.3);
    ASSERT_TRUE(Tap("BagSlot_0"));
    EXPECT_EQ(OpenImageTips().size(), 2u) << "after the cooldown";

    Slot(0)->PreventRepeatClick = false;
    Slot(0)->Click();
    Slot(0)->Click();
    EXPECT_EQ(OpenImageTips().size(), 4u) << "without the guard every click counts";
}

TEST_F(BagScreenTest, TappingAnEmptySlotClearsTheSelectionAndShowsNoTip) {
    ASSERT_TRUE(BagSystem::AddItem("钥匙"));
    ASSERT_EQ(BagSystem::SelectedItemId(), "钥匙");
    ASSERT_TRUE(Tap("BagSlot_2"));
    EXPECT_EQ(BagSystem::SelectedItemId(), "");
    EXPECT_TRUE(OpenImageTips().empty());
}

TEST_F(BagScreenTest, TheBagStaysReachableOverAScreenInTheFloatingLayer) {
    // A stand-in for an open puzzle: a picture over the whole floating layer that takes taps.
    Platform::GameObject* puzzle = Platform::GameObject::Create("Puzzle", Layer(UICSLayer::LayerFloating));
    auto* rect = puzzle->AddComponent<Platform::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    puzzle->AddComponent<Platform::Image>();
    ASSERT_TRUE(BagSystem::AddItem("钥匙"));
    host->Step();
    ASSERT_TRUE(Tap("BagSlot_0"));
    EXPECT_EQ(OpenImageTips().size(), 1u);

    // A story beat hides the game layers, and the bag with them.
    Kestrel::UI::UISystem::CS()->SetLayerGame(false);
    host->Step();
    std::string error;
    EXPECT_FALSE(host->Tap("BagSlot_0", &error));
}

TEST_F(BagScreenTest, DraggingAFilledSlotShowsItsTranslucentIconUnderTheFinger) {
    ASSERT_TRUE(BagSystem::AddItem("钥匙"));
    host->Step();
    Platform::Vector2 slot;
    ASSERT_TRUE(host->CenterOf("BagSlot_0", slot));
    auto& events = host->UI().Events();
    events.QueuePointerDown(slot);
    host->Step();
    events.QueuePointerMove(slot + Platform::Vector2{0, 60});
    host->Step();
    events.QueuePointerMove(slot + Platform::Vector2{0, 400});
    host->Step();
    const Platform::Image* icon = Slot(0)->dragIcon.Get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->gameObject()->Name(), "BagDragIcon");
    EXPECT_EQ(icon->gameObject()->Parent(), Layer(UICSLayer::LayerCursor));
    EXPECT_EQ(icon->sprite->AssetPath(), "UI/Sprite/钥匙");
    EXPECT_FLOAT_EQ(icon->color.a, 0.85f);
    EXPECT_FALSE(icon->raycastTarget);
    EXPECT_EQ(Slot(0)->dragIconRect->Size(), (Platform::Vector2{128, 128})) << "the slot icon's size";
    const Platform::Vector3 at = Slot(0)->dragIconRect->Position();
    EXPECT_EQ((Platform::Vector2{at.x, at.y}), (slot + Platform::Vector2{0, 400}));

    // Hiding the bag in the middle of the drag takes the icon away.
    bag->gameObject()->SetActive(false);
    host->Step();
    EXPECT_TRUE(Platform::ObjectQuery::Find("BagDragIcon", Platform::IncludeInactive::Yes).empty());
    events.QueuePointerUp(slot + Platform::Vector2{0, 400});
    host->Step();
}

TEST_F(BagScreenTest, NoDragIconForAnEmptySlotOrAnIconWithoutSpriteAndADefaultSizeForAFlatIcon) {
    ASSERT_TRUE(BagSystem::AddItem("未登记的东西"))
        << "an id without a record enters the bag without an icon";
    ASSERT_TRUE(BagSystem::AddItem("钥匙"));
    host->Step();
    for (const char* empty : {"BagSlot_0", "BagSlot_2"}) {
        SCOPED_TRACE(empty);
        Platform::Vector2 from;
        ASSERT_TRUE(host->CenterOf(empty, from));
        host->UI().Events().QueuePointerDown(from);
        host->Step();
        host->UI().Events().QueuePointerMove(from + Platform::Vector2{0, 300});
        host->Step();
        EXPECT_TRUE(Platform::ObjectQuery::Find("BagDragIcon", Platform::IncludeInactive::Yes).empty());
        host->UI().Events().QueuePointerUp(from + Platform::Vector2{0, 300});
        host->Step();
    }

    Platform::RectTransform::Of(Slot(1)->Icon->gameObject())->SetSizeDelta({0, 128});
    Platform::Vector2 from;
    ASSERT_TRUE(host->CenterOf("BagSlot_1", from));
    host->UI().Events().QueuePointerDown(from);
    host->Step();
    host->UI().Events().QueuePointerMove(from + Platform::Vector2{0, 300});
    host->Step();
    ASSERT_NE(Slot(1)->dragIconRect.Get(), nullptr);
    EXPECT_EQ(Slot(1)->dragIconRect->Size(), (Platform::Vector2{96, 96}));
    host->UI().Events().QueuePointerUp(from + Platform::Vector2{0, 300});
    host->Step();
    EXPECT_NE(Slot(1)->dragIcon.Get(), nullptr) << "let go over nothing, it flies back to the slot";
    host->Advance(Slot(1)->SpringBackSeconds + 0.05);
    EXPECT_EQ(Slot(1)->dragIcon.Get(), nullptr) << "gone once back";
}

TEST_F(BagScreenTest, HidingEveryBagLeavesHiddenBagsAlone) {
    UIFormBag* hidden = UIFormBag::CreateFromUISystem();
    hidden->gameObject()->SetActive(false);
    UIFormBag::HideAllRuntimeBags();
    EXPECT_FALSE(bag->gameObject()->ActiveSelf());
    EXPECT_FALSE(hidden->gameObject()->ActiveSelf());
    const auto bagTemplate = Platform::Resources::Load<Platform::Template>("UI/Form/UIFormBag");
    ASSERT_NE(bagTemplate, nullptr);
    EXPECT_TRUE(bagTemplate->Root()->ActiveSelf()) << "the template in the resource folder";
}

} // namespace
