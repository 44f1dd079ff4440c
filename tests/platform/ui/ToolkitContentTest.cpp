#include "testkit/FixturePath.h"
#include "testkit/ResourceRoot.h"
#include "testkit/UITestScene.h"

#include "game/GameContent.h"
#include "level/UIShadowGlowEffect.h"
#include "platform/content/ContentIssues.h"
#include "platform/content/Resources.h"
#include "platform/tools/ScriptRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "util/AnimImageAlpha.h"

namespace {

using Platform::GameObject;

// A toolkit screen written as a template file: every kind of toolkit field read, then
// played through the event system.
class ToolkitContentTest : public Testkit::UITestScene {
protected:
    ToolkitContentTest() { Kestrel::RegisterGameContent(); }
    Testkit::ResourceRoot root{Testkit::FixturePath("toolkit_content")};
};

TEST_F(ToolkitContentTest, ATemplateSetsEveryToolkitFieldAndItsButtonCallsWork) {
    Platform::ContentIssueCollector issues;
    GameObject* screen = Platform::Resources::Instantiate("UI/ToolkitTemplate");
    ASSERT_NE(screen, nullptr);
    for (const Platform::ContentIssue& issue : issues.Issues())
        ADD_FAILURE() << issue.Text();
    host.Step();

    EXPECT_EQ(screen->GetComponent<Platform::Canvas>()->sortOrder, 3);
    EXPECT_EQ(screen->GetComponent<Platform::CanvasScaler>()->screenMatchMode,
              Platform::ScreenMatchMode::Expand);
    GameObject* panel = screen->Find("Panel");
    const auto* rect = panel->GetComponent<Platform::RectTransform>();
    EXPECT_EQ(rect->WorldRect(), (Platform::Rect{100, 200, 480, 320}));
    const auto* image = panel->GetComponent<Platform::Image>();
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->AssetPath(), "UI/Sprite/面板");
    EXPECT_EQ(image->imageType, Platform::ImageType::Sliced);
    EXPECT_EQ(image->spriteBorder, (Platform::SpriteBorder{8, 8, 8, 8}));
    EXPECT_EQ(image->color.a, 0.5f);
    EXPECT_EQ(panel->GetComponent<Platform::CanvasGroup>()->alpha, 0.5f);
    const auto* effect = panel->GetComponent<Kestrel::UIShadowGlowEffect>();
    EXPECT_EQ(effect->EffectDistance(), (Platform::Vector2{6, -6}));
    EXPECT_TRUE(effect->glowEnabled());
    EXPECT_EQ(effect->glowRings(), 2);
    const auto* group = panel->GetComponent<Platform::VerticalLayoutGroup>();
    EXPECT_EQ(group->padding.left, 20);
    EXPECT_EQ(group->childAlignment, Platform::TextAnchor::MiddleCenter);

    auto* title = screen->Find("Panel/Title")->GetComponent<Platform::Text>();
    EXPECT_EQ(title->VisibleText(), "提示");
    EXPECT_EQ(title->alignment, Platform::TextAnchor::MiddleCenter);
    // The layout centred the 150 units of title, spacing and button in the panel's 280 inside its padding.
    const Platform::Rect titleRect = title->rectTransform()->WorldRect();
    EXPECT_EQ(titleRect.Max().y, 200 + 320 - 20 - 65);
    EXPECT_EQ(titleRect.height, 60);
    const auto* anim = screen->Find("Panel/Close")->GetComponent<Kestrel::AnimImageAlpha>();
    EXPECT_EQ(anim->AlphaScale(), 0.8f);
    EXPECT_FALSE(anim->loop);

    EXPECT_TRUE(host.Tap("Panel/Close"));
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(ToolkitContentTest, ACopyKeepsTheTemplatesClickCallsPointedIntoTheCopy) {
    GameObject* first = Platform::Resources::Instantiate("UI/ToolkitTemplate");
    GameObject* second = Platform::Resources::Instantiate("UI/ToolkitTemplate");
    second->GetComponent<Platform::Canvas>()->sortOrder = 4;
    host.Step();
    auto* button = second->Find("Panel/Close")->GetComponent<Platform::Button>();
    button->onClick.RemoveAllListeners();
    EXPECT_EQ(button->onClick.PersistentListenerCount(), 1u);
    std::string error;
    EXPECT_FALSE(host.Tap("Panel/Close", &error));
    EXPECT_NE(error.find("ambiguous"), std::string::npos);
    host.TapAt(button->GetComponent<Platform::RectTransform>()->WorldRect().Center());
    EXPECT_FALSE(second->Find("Panel")->ActiveSelf());
    EXPECT_TRUE(first->Find("Panel")->ActiveSelf());
}

TEST_F(ToolkitContentTest, AScriptOpensATemplateByItsPathAndPlaysIt) {
    Platform::ScriptRunner runner(host);
    const Platform::ScriptResult result = runner.Run("open UI/ToolkitTemplate\n"
                                                     "expect-text 提示\n"
                                                     "expect-active Panel\n"
                                                     "tap Panel/Close\n"
                                                     "expect-inactive Panel\n"
                                                     "expect-no-text 提示\n");
    EXPECT_TRUE(result.ok) << result.line << ": " << result.message;
}

} // namespace
