#include "testkit/UITestScene.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <vector>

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

TEST_F(ButtonTest, HeldItIsDrawnSmallerAboutItsCentreWithWhatLiesUnderItButTakesPointsAsLaidOut) {
    Platform::Text* label =
        MakeRect("Label", image->gameObject(), 0, 0, 200, 100)->gameObject()->AddComponent<Platform::Text>();
    label->text = "1";
    label->raycastTarget = false;
    host.Step();
    // The drawn rectangles of the button's image and its label, in drawing order.
    const auto drawn = [&] {
        std::vector<Platform::ScreenRect> rects;
        for (const Platform::DrawCommand& command : host.UI().LastDrawList().commands)
            rects.push_back(command.rect);
        return rects;
    };
    const std::vector<Platform::ScreenRect> laidOut{{100, 100, 200, 100}, {100, 100, 200, 100}};
    EXPECT_EQ(drawn(), laidOut);

    struct Case {
        Platform::ButtonTransition transition;
        float scale;
    };
    for (const Case c :
         {Case{Platform::ButtonTransition::ColorTint, 0.94f}, Case{Platform::ButtonTransition::None, 0.9f}}) {
        button->transition = c.transition;
        button->pressedScale = c.scale;
        host.UI().Events().QueuePointerDown({110, 105});
        host.Step();
        const Platform::ScreenRect held{200 - 100 * c.scale, 150 - 50 * c.scale, 200 * c.scale,
                                        100 * c.scale};
        for (const Platform::ScreenRect& rect : drawn()) {
            EXPECT_FLOAT_EQ(rect.x, held.x);
            EXPECT_FLOAT_EQ(rect.y, held.y);
            EXPECT_FLOAT_EQ(rect.width, held.width);
            EXPECT_FLOAT_EQ(rect.height, held.height);
        }
        EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Pressed);
        // Let go near the corner, outside the drawn rectangle but inside the laid-out one: a click.
        int clicks = 0;
        button->onClick.AddListener([&] { ++clicks; });
        host.UI().Events().QueuePointerUp({110, 105});
        host.Step();
        EXPECT_EQ(clicks, 1);
        button->onClick.RemoveAllListeners();
        host.Step();
        EXPECT_EQ(drawn(), laidOut);
    }

    // A pointer that slides off while held lets the button look released.
    host.UI().Events().QueuePointerDown({150, 150});
    host.UI().Events().QueuePointerMove({150, 400});
    host.Step();
    host.Step();
    EXPECT_EQ(drawn(), laidOut);
    host.UI().Events().QueuePointerUp({150, 400});
    host.Step();
}

TEST_F(ButtonTest, EveryClickThatReachesAButtonIsAnnounced) {
    std::vector<const Button*> announced;
    Button::clicked = [&](const Button& clicked) { announced.push_back(&clicked); };
    Tap();
    button->SetInteractable(false);
    Tap();
    Button::clicked = nullptr;
    EXPECT_EQ(announced, (std::vector<const Button*>{button}));
}

} // namespace
