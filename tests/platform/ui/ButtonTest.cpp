#include "testkit/UITestScene.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace {

using Platform::Button;
using Platform::Color;
using Platform::SelectionState;

class ButtonTest : public Testkit::UITestScene {
protected:
    ButtonTest() {
        canvas = MakeCanvas("Canvas");
        image = MakeImage("Button", canvas, 100, 100, 200, 100);
        button = image->gameObject()->AddComponent<Button>();
        host.Step();
    }
    void Tap() { host.TapAt({150, 150}); }

    Platform::GameObject* canvas = nullptr;
    Platform::Image* image = nullptr;
    Button* button = nullptr;
};

struct Counter {
    int count = 0;
    void Hit() { ++count; }
};

TEST_F(ButtonTest, RemovingRunTimeListenersKeepsTheTemplateOnes) {
    std::vector<std::string> calls;
    button->onClick.AddPersistentListener([&] { calls.push_back("template"); });
    button->onClick.AddListener([&] { calls.push_back("first"); });
    button->onClick.AddListener([&] { calls.push_back("second"); });
    Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"template", "first", "second"}));

    button->onClick.RemoveAllListeners();
    calls.clear();
    Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"template"}));
    EXPECT_EQ(button->onClick.PersistentListenerCount(), 1u);
}

TEST_F(ButtonTest, RemoveThenAddNeverDoublesAListener) {
    Counter counter;
    for (int i = 0; i < 3; ++i) {
        button->onClick.RemoveListener(&counter, &Counter::Hit);
        button->onClick.AddListener(&counter, &Counter::Hit);
    }
    Tap();
    EXPECT_EQ(counter.count, 1);
}

TEST_F(ButtonTest, ANonInteractableButtonOrGroupTakesNoClicks) {
    Counter counter;
    button->onClick.AddListener(&counter, &Counter::Hit);
    button->SetInteractable(false);
    Tap();
    EXPECT_EQ(counter.count, 0);

    button->SetInteractable(true);
    canvas->AddComponent<Platform::CanvasGroup>()->interactable = false;
    Tap();
    EXPECT_EQ(counter.count, 0);
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Disabled);
}

TEST_F(ButtonTest, TheTargetGraphicIsTintedForEachState) {
    const auto tint = [&] { return image->CurrentTint(); };
    EXPECT_EQ(tint(), button->colors.normalColor);

    host.UI().Events().QueuePointerMove({150, 150});
    host.Advance(0.2);
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Highlighted);
    EXPECT_EQ(tint(), button->colors.highlightedColor);

    host.UI().Events().QueuePointerDown({150, 150});
    host.Advance(0.2);
    EXPECT_EQ(tint(), button->colors.pressedColor);

    host.UI().Events().QueuePointerUp({150, 150});
    button->SetInteractable(false);
    host.Advance(0.2);
    EXPECT_EQ(tint(), button->colors.disabledColor);

    // Half-way through a fade the tint lies between the two states.
    button->SetInteractable(true);
    host.Advance(0.05);
    const Color mid = tint();
    EXPECT_GT(mid.a, button->colors.disabledColor.a);
    EXPECT_LT(mid.a, button->colors.highlightedColor.a);
}

} // namespace
