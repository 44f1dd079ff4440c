#include "testkit/FixturePath.h"
#include "testkit/Golden.h"
#include "testkit/ResourceRoot.h"
#include "testkit/UITestScene.h"

#include "game/GameContent.h"
#include "platform/content/ContentIssues.h"
#include "platform/content/Resources.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"

// Golden pictures of the toolkit fixture (tests/fixtures/toolkit_golden/UI/GoldenFixture.json)
// loaded as a template, played and drawn by the software renderer, in tests/fixtures/golden/toolkit/
// (refreshed as testkit/Golden.h says).

namespace {

using Platform::Button;
using Platform::SelectionState;

constexpr int width = 360;
constexpr int height = 640;
const std::string fixtureFolder = Testkit::FixturePath("toolkit_golden");

class ToolkitGoldenTest : public Testkit::UITestScene {
protected:
    ToolkitGoldenTest() {
        Kestrel::RegisterGameContent();
        // A third of the reference screen: the canvas scaler draws the fixture at 1/3.
        Platform::Screen::SetSize(width, height);
    }

    void Open() {
        Platform::ContentIssueCollector issues;
        fixture = Platform::Resources::Instantiate("UI/GoldenFixture");
        ASSERT_NE(fixture, nullptr);
        for (const Platform::ContentIssue& issue : issues.Issues())
            ADD_FAILURE() << issue.Text();
        host.Step();
    }

    Button* ButtonNamed(const std::string& name) {
        return fixture->Find("Buttons/" + name)->GetComponent<Button>();
    }

    // One pointer cannot hover one button while pressing another: the highlighted button's
    // minute-long fade (set in the fixture) keeps the hover's tint after the pointer moves on.
    void HoverThenPress() {
        Platform::Vector2 hovered, pressed;
        ASSERT_TRUE(host.CenterOf("Buttons/Highlighted", hovered));
        ASSERT_TRUE(host.CenterOf("Buttons/Pressed", pressed));
        host.UI().Events().QueuePointerMove(hovered);
        host.Step();
        host.Step(ButtonNamed("Highlighted")->colors.fadeDuration);
        EXPECT_EQ(ButtonNamed("Highlighted")->CurrentSelectionState(), SelectionState::Highlighted);
        host.UI().Events().QueuePointerDown(pressed);
        host.Step();
    }

    void ExpectGolden(const std::string& name) {
        std::string error;
        auto renderer = Platform::Renderer::CreateOffscreen(error, width, height);
        ASSERT_TRUE(renderer) << error;
        renderer->SetResourceRoot(fixtureFolder);
        renderer->Draw(host.UI().LastDrawList());
        EXPECT_TRUE(Testkit::MatchesGolden(renderer->ReadPixels(), "toolkit/" + name));
    }

    Testkit::ResourceRoot root{fixtureFolder};
    Platform::GameObject* fixture = nullptr;
};

// The wrapped paragraph, the four button states, the half-alpha group, shadow and glow, and
// the outline from a material file, with the eye overlay off.
TEST_F(ToolkitGoldenTest, TheFixtureWithButtonsInEveryState) {
    Open();
    HoverThenPress();
    EXPECT_EQ(ButtonNamed("Normal")->CurrentSelectionState(), SelectionState::Normal);
    EXPECT_EQ(ButtonNamed("Pressed")->CurrentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(ButtonNamed("Disabled")->CurrentSelectionState(), SelectionState::Disabled);
    ExpectGolden("fixture");
}

TEST_F(ToolkitGoldenTest, TheEyeOverlayAtThreeTenthsOpen) {
    Open();
    fixture->Find("EyeOverlay")->SetActive(true);
    host.Step();
    ExpectGolden("eye_open_0_3");
}

} // namespace
