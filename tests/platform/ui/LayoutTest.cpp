#include "testkit/UITestScene.h"

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

using Platform::Rect;
using Platform::RectTransform;

class LayoutTest : public Testkit::UITestScene {
protected:
    LayoutTest() { canvas = MakeCanvas("Canvas"); }
    RectTransform* Child(RectTransform* parent, const std::string& name, float width, float height) {
        RectTransform* rect = MakeRect(name, parent->gameObject(), 0, 0, width, height);
        return rect;
    }
    Platform::GameObject* canvas = nullptr;
};

TEST_F(LayoutTest, AVerticalGroupStacksPreferredSizesAndTheFitterWrapsThem) {
    RectTransform* list = MakeRect("List", canvas, 100, 1000, 400, 10);
    auto* group = list->gameObject()->AddComponent<Platform::VerticalLayoutGroup>();
    group->padding = {10, 10, 20, 30};
    group->spacing = 5;
    group->childForceExpandHeight = false;
    list->gameObject()->AddComponent<Platform::ContentSizeFitter>()->verticalFit =
        Platform::FitMode::PreferredSize;
    for (float height : {50.0f, 70.0f}) {
        RectTransform* item = Child(list, "Item", 0, 0);
        item->gameObject()->AddComponent<Platform::LayoutElement>()->preferredHeight = height;
    }
    RectTransform* hidden = Child(list, "Hidden", 0, 0);
    hidden->gameObject()->SetActive(false);

    Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    // 20 + 50 + 5 + 70 + 30
    EXPECT_NEAR(list->Size().y, 175, 1e-3);
    const Rect listRect = list->WorldRect();
    const Rect first = list->gameObject()->Child(0)->GetComponent<RectTransform>()->WorldRect();
    const Rect second = list->gameObject()->Child(1)->GetComponent<RectTransform>()->WorldRect();
    EXPECT_EQ(first, (Rect{listRect.x + 10, listRect.Max().y - 20 - 50, 380, 50}));
    EXPECT_EQ(second, (Rect{listRect.x + 10, first.y - 5 - 70, 380, 70}));
}

TEST_F(LayoutTest, AHorizontalGroupWithoutChildControlMovesChildrenAndKeepsTheirSizes) {
    RectTransform* row = MakeRect("Row", canvas, 0, 0, 600, 200);
    auto* group = row->gameObject()->AddComponent<Platform::HorizontalLayoutGroup>();
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    group->childAlignment = Platform::TextAnchor::MiddleCenter;
    group->spacing = 20;
    Child(row, "A", 100, 50);
    Child(row, "B", 160, 80);

    Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    const Rect a = row->gameObject()->Child(0)->GetComponent<RectTransform>()->WorldRect();
    const Rect b = row->gameObject()->Child(1)->GetComponent<RectTransform>()->WorldRect();
    // 280 units of content centred in 600.
    EXPECT_EQ(a, (Rect{160, 75, 100, 50}));
    EXPECT_EQ(b, (Rect{280, 60, 160, 80}));
}

TEST_F(LayoutTest, FlexibleChildrenShareTheSpaceLeft) {
    RectTransform* row = MakeRect("Row", canvas, 0, 0, 500, 100);
    row->gameObject()->AddComponent<Platform::HorizontalLayoutGroup>();
    Child(row, "A", 0, 0)->gameObject()->AddComponent<Platform::LayoutElement>()->preferredWidth = 100;
    Child(row, "B", 0, 0)->gameObject()->AddComponent<Platform::LayoutElement>()->preferredWidth = 200;
    Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // Force-expand gives each a flexible size of 1: the 200 units left are split evenly.
    EXPECT_NEAR(row->gameObject()->Child(0)->GetComponent<RectTransform>()->Size().x, 200, 1e-3);
    EXPECT_NEAR(row->gameObject()->Child(1)->GetComponent<RectTransform>()->Size().x, 300, 1e-3);
}

TEST_F(LayoutTest, WrappedTextGrowsItsLineTallerWhenTheColumnNarrows) {
    RectTransform* column = MakeRect("Column", canvas, 0, 0, 800, 100);
    auto* group = column->gameObject()->AddComponent<Platform::VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    column->gameObject()->AddComponent<Platform::ContentSizeFitter>()->verticalFit =
        Platform::FitMode::PreferredSize;
    auto* text = Child(column, "Line", 0, 0)->gameObject()->AddComponent<Platform::Text>();
    text->text = "夜深了，门外的走廊一片寂静，只有远处的钟声一下一下地敲着。";
    text->fontSize = 40;

    Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    const float wide = column->Size().y;
    EXPECT_GT(wide, 0);
    column->SetSizeDelta({300, 100});
    Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_GT(column->Size().y, wide * 2);
    EXPECT_NEAR(text->rectTransform()->Size().y, column->Size().y, 1e-3);
}

} // namespace
