#include "content/ContentFixture.h"

#include "platform/content/ContentIssues.h"
#include "platform/content/Template.h"
#include "platform/runtime/Log.h"

#include <gtest/gtest.h>

using namespace ContentFixture;
using Platform::GameObject;
using Platform::Resources;

namespace {

class ContentFormatTest : public ::testing::Test {
protected:
    ContentFormatTest() { UseFixtures("content_good"); }

    const GameObject& Template() {
        auto asset = Resources::Load<Platform::Template>("UI/Form/Probe");
        EXPECT_TRUE(asset);
        return *asset->Root();
    }

    Platform::ContentIssueCollector issues;
    Stage stage;
};

TEST_F(ContentFormatTest, ATemplateSetsEveryKindOfField) {
    const GameObject& root = Template();
    EXPECT_TRUE(issues.Issues().empty());
    const Probe* probe = root.GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->count, 7);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->title, "探针");
    EXPECT_EQ(probe->offset, (Platform::Vector2{3, -4}));
    EXPECT_EQ(probe->tint, Platform::Color(1, 0.5f, 0, 0.25f));
    EXPECT_EQ(probe->mode, Mode::Fast);
    EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(probe->binding, (Binding{"开", 12}));
    EXPECT_EQ(probe->bindings, (std::vector<Binding>{{"一", 1}, {"二", 2}}));

    const GameObject* door = root.Find("Room/Door");
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->ActiveSelf());
    EXPECT_EQ(probe->door.Get(), door);
    EXPECT_EQ(probe->doorProbe.Get(), door->GetComponent<Probe>());
    EXPECT_FALSE(door->GetComponent<Probe>()->Enabled());
    EXPECT_EQ(probe->self.Get(), &root);

    ASSERT_TRUE(probe->item);
    EXPECT_EQ(probe->item->Name, "旧钥匙");
    EXPECT_EQ(probe->item->AssetName(), "钥匙");
    ASSERT_TRUE(probe->item->Plot);
    EXPECT_EQ(probe->item->Plot->Items.size(), 2u);
    ASSERT_TRUE(probe->icon);
    EXPECT_EQ(probe->icon, Resources::Load<Platform::Sprite>("UI/Sprite/门"));

    ASSERT_EQ(probe->onOpen.calls.size(), 2u);
    EXPECT_EQ(probe->onOpen.calls[0].target.Get(), door);
    EXPECT_EQ(probe->onOpen.calls[1].target.Get(), &root);
    EXPECT_EQ(probe->awakeCalls, 0) << "a template stays dormant";
}

TEST_F(ContentFormatTest, AssetsMayReferToEachOtherInACycle) {
    auto loop = Resources::Load<Platform::Template>("UI/Form/Loop");
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop->Root()->GetComponent<Probe>()->next, loop);
    EXPECT_TRUE(issues.Issues().empty());
}

TEST_F(ContentFormatTest, CurvesAreCubicHermiteSegments) {
    const Probe* probe = Template().GetComponent<Probe>();
    struct Case {
        float time, fade, bounce;
    };
    // easeInOut: 3t² − 2t³; the bounce key leaves 0 with slope 2: 2(t³ − 2t² + t) + 3t² − 2t³.
    for (const Case& c :
         {Case{-1, 0, 0}, Case{0.25f, 0.15625f, 0.4375f}, Case{0.5f, 0.5f, 0.75f}, Case{2, 1, 1}}) {
        EXPECT_NEAR(probe->fade.Evaluate(c.time), c.fade, 1e-5) << c.time;
        EXPECT_NEAR(probe->bounce.Evaluate(c.time), c.bounce, 1e-5) << c.time;
    }
    EXPECT_NEAR(Platform::AnimationCurve::Linear(0, 2, 4, 10).Evaluate(1), 4, 1e-5);
    EXPECT_FLOAT_EQ(Platform::AnimationCurve().Evaluate(3), 0);
}

TEST_F(ContentFormatTest, ACopyIsDeepAndItsReferencesPointIntoTheCopy) {
    const GameObject& original = Template();
    GameObject* copy = Resources::Instantiate("UI/Form/Probe");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &original);
    EXPECT_EQ(copy->GetScene(), stage.scene);

    Probe* probe = copy->GetComponent<Probe>();
    GameObject* door = copy->Find("Room/Door");
    EXPECT_EQ(probe->door.Get(), door);
    EXPECT_EQ(probe->doorProbe.Get(), door->GetComponent<Probe>());
    EXPECT_EQ(probe->self.Get(), copy);
    EXPECT_EQ(probe->onOpen.calls[0].target.Get(), door);
    EXPECT_EQ(probe->item, original.GetComponent<Probe>()->item) << "assets are shared, not copied";
    EXPECT_EQ(probe->bindings, original.GetComponent<Probe>()->bindings);
    EXPECT_EQ(probe->awakeCalls, 1);
    EXPECT_EQ(door->GetComponent<Probe>()->awakeCalls, 0) << "the door is inactive";

    probe->title = "改过";
    EXPECT_EQ(original.GetComponent<Probe>()->title, "探针");
    EXPECT_NE(Resources::Instantiate("UI/Form/Probe"), copy) << "every fetch is a new copy";
}

TEST_F(ContentFormatTest, ACopyOfALiveObjectKeepsReferencesOutsideItself) {
    GameObject* copy = Resources::Instantiate("UI/Form/Probe");
    GameObject* room = copy->Find("Room");
    Probe* outer = room->AddComponent<Probe>();
    outer->self = room;
    outer->door = copy;
    GameObject* second = Resources::Instantiate(*room, copy);
    Probe* copied = second->GetComponent<Probe>();
    EXPECT_EQ(second->Parent(), copy);
    EXPECT_EQ(copied->self.Get(), second);
    EXPECT_EQ(copied->door.Get(), copy) << "a reference out of the copied tree is kept";
}

TEST_F(ContentFormatTest, DesignerEventsCallRegisteredOperations) {
    GameObject* copy = Resources::Instantiate("UI/Form/Probe");
    GameObject* door = copy->Find("Room/Door");
    door->SetActive(true);
    Probe* probe = copy->GetComponent<Probe>();
    probe->onOpen.Invoke();
    EXPECT_FALSE(door->ActiveSelf());
    EXPECT_EQ(probe->count, 8);

    Platform::LogCapture log;
    Platform::Object::Destroy(door);
    stage.host.Step();
    probe->onOpen.Invoke();
    EXPECT_TRUE(log.Contains("no longer exists", Platform::LogLevel::Warning));
    EXPECT_EQ(probe->count, 9);
}

TEST_F(ContentFormatTest, ATemplatesRectGoesToTheRegisteredRectKind) {
    Platform::ComponentRegistry::Register<RectProbe>("RectProbe");
    Platform::ComponentRegistry::SetRectType("RectProbe");
    const GameObject& root = Template();
    Platform::ComponentRegistry::SetRectType("");
    const RectProbe* rect = root.GetComponent<RectProbe>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin, (Platform::Vector2{0.5f, 1}));
    EXPECT_TRUE(issues.Issues().empty());
}

} // namespace
