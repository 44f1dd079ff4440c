#include "PuzzleGame.h"

#include "platform/runtime/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/puzzles/UIFormPuzzlePasswordDoor.h"
#include "ui/puzzles/UIFormPuzzlePasswordDoorItem.h"

using Kestrel::UI::UIFormPuzzlePasswordDoor;
using Kestrel::UI::UIFormPuzzlePasswordDoorItem;
using Platform::GameObject;

namespace {

// Doors built in code on the floating layer: objects are made inactive and woken together, as
// a template's copy is, so that the door finds what its children hold.
class PasswordDoorKeyTest : public PuzzleGame {
protected:
    void SetUp() override {
        PuzzleGame::SetUp();
        root = Make("TestDoor", Layer(), 0, 0, 1080, 1920);
        root->SetActive(false);
        display = Make("Code", root, 100, 1700, 600, 120)->AddComponent<Platform::Text>();
    }

    // A rectangle at (x, y) from its parent's lower-left corner.
    static GameObject* Make(const std::string& name, GameObject* parent, float x, float y, float width,
                            float height) {
        GameObject* object = GameObject::Create(name, parent);
        auto* rect = object->AddComponent<Platform::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({x, y});
        rect->SetSizeDelta({width, height});
        return object;
    }
    static Platform::Text* Label(GameObject* parent, const std::string& text) {
        GameObject* object = GameObject::Create("Label", parent);
        auto* rect = object->AddComponent<Platform::RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        auto* label = object->AddComponent<Platform::Text>();
        label->text = text;
        label->raycastTarget = false;
        return label;
    }
    // A button with an image; a key when `value` is given (an empty value asks the key to find one).
    GameObject* Key(const std::string& name, float x, const std::string& label, const std::string* value) {
        GameObject* key = Make(name, root, x, 1000, 160, 140);
        key->AddComponent<Platform::Image>();
        key->AddComponent<Platform::Button>();
        if (!label.empty())
            Label(key, label);
        if (value)
            key->AddComponent<UIFormPuzzlePasswordDoorItem>()->value = *value;
        return key;
    }
    GameObject* Key(const std::string& name, float x, const std::string& label,
                    const std::string& value = "") {
        return Key(name, x, label, &value);
    }

    UIFormPuzzlePasswordDoor* Wake() {
        door = root->AddComponent<UIFormPuzzlePasswordDoor>();
        door->prerequisiteFailedPlots.clear();
        door->onPrerequisiteFailedLimitReached.AddListener([this] { ++failures; });
        root->SetActive(true);
        host->Step();
        return door;
    }

    GameObject* root = nullptr;
    Platform::Text* display = nullptr;
    UIFormPuzzlePasswordDoor* door = nullptr;
    int failures = 0;
};

TEST_F(PasswordDoorKeyTest, AKeyTypesItsValueElseItsLabelsDigitElseItsNamesLastDigit) {
    Key("A", 0, "3");
    Key("Key8", 200, "");
    Key("B", 400, "9", " 7 ");
    Key("C", 600, "", "*#");
    Key("D", 800, "*");
    Wake();
    Tap("TestDoor/A");
    Tap("TestDoor/Key8");
    Tap("TestDoor/B");
    EXPECT_EQ(display->text, "3 8 7");
    Tap("TestDoor/D");
    EXPECT_EQ(display->text, "") << "'*' clears";
    Tap("TestDoor/A");
    Tap("TestDoor/C");
    EXPECT_EQ(display->VisibleText(), "3") << "a value with '*' and '#' enters: the short code is rejected";
    EXPECT_EQ(failures, 0) << "and not counted";
    host->Advance(1);
    EXPECT_EQ(display->text, "");
}

TEST_F(PasswordDoorKeyTest, ValuesNormaliseToADigitAStarOrAHash) {
    struct Case {
        const char* raw;
        const char* value;
    };
    for (const Case& c : {Case{"", ""}, Case{"\u3000 ", ""}, Case{" 7 ", "7"}, Case{"*#", "#"},
                          Case{"a*", "*"}, Case{"第9号", "9"}, Case{"12", "2"}, Case{"门", "门"}}) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(UIFormPuzzlePasswordDoorItem::NormalizeValue(c.raw), c.value);
    }
}

TEST_F(PasswordDoorKeyTest, ASecondTapRestartsTheFlashFromNothing) {
    GameObject* key = Key("Key5", 0, "5");
    Wake();
    Platform::CanvasGroup* flash = key->GetComponent<UIFormPuzzlePasswordDoorItem>()->GroupCanvas();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->gameObject()->Name(), "GroupoCanvas") << "made for a key without one";
    EXPECT_EQ(flash->gameObject()->SiblingIndex(), 1);
    EXPECT_EQ(flash->alpha, 0);
    ASSERT_TRUE(host->Tap("TestDoor/Key5"));
    host->Step(0.03);
    const float rising = flash->alpha;
    EXPECT_GT(rising, 0);
    ASSERT_TRUE(host->Tap("TestDoor/Key5"));
    EXPECT_EQ(flash->alpha, 0) << "the second tap starts again from nothing";
    host->Step(0.03);
    EXPECT_NEAR(flash->alpha, rising, 1e-4) << "as the first flash did";
    host->Step(0.03);
    EXPECT_NEAR(flash->alpha, 1, 1e-4) << "up for 0.06 s";
    host->Step(0.16);
    host->Step();
    EXPECT_EQ(flash->alpha, 0) << "and down for 0.16 s";
    EXPECT_EQ(display->text, "5 5");
}

TEST_F(PasswordDoorKeyTest, AnOverlayChildLetsTapsThroughAndAnOverlayOnTheKeyTakesThem) {
    GameObject* child = Key("Key1", 0, "1");
    GameObject* flash = Make("Flash", child, 0, 0, 160, 140);
    flash->AddComponent<Platform::Image>();
    flash->AddComponent<Platform::CanvasGroup>();
    GameObject* own = Key("Key2", 200, "2");
    own->AddComponent<Platform::CanvasGroup>();
    Wake();
    const Platform::CanvasGroup* childGroup =
        child->GetComponent<UIFormPuzzlePasswordDoorItem>()->GroupCanvas();
    ASSERT_EQ(childGroup, flash->GetComponent<Platform::CanvasGroup>());
    EXPECT_FALSE(childGroup->blocksRaycasts);
    EXPECT_FALSE(flash->GetComponent<Platform::Image>()->raycastTarget);
    const Platform::CanvasGroup* ownGroup = own->GetComponent<UIFormPuzzlePasswordDoorItem>()->GroupCanvas();
    ASSERT_EQ(ownGroup, own->GetComponent<Platform::CanvasGroup>());
    EXPECT_TRUE(ownGroup->blocksRaycasts);
    EXPECT_TRUE(ownGroup->interactable);
    Tap("TestDoor/Key1");
    host->Step(0.05);
    Tap("TestDoor/Key2");
    EXPECT_EQ(display->text, "1 2");
}

TEST_F(PasswordDoorKeyTest, ABoundButtonWithoutAKeyIsNamedInAWarning) {
    GameObject* plain = Key("Plain", 0, "4", nullptr);
    GameObject* bound = Key("Bound", 200, "", "");
    door = root->AddComponent<UIFormPuzzlePasswordDoor>();
    door->digitButtons = {{plain->GetComponent<Platform::Button>(), "4"},
                          {bound->GetComponent<Platform::Button>(), "6"},
                          {nullptr, "9"}};
    root->SetActive(true);
    host->Step();
    EXPECT_TRUE(log.Contains("Digit button missing UIFormPuzzlePasswordDoorItem: Plain",
                             Platform::LogLevel::Warning));
    Tap("TestDoor/Plain");
    Tap("TestDoor/Bound");
    EXPECT_EQ(display->text, "6") << "the binding's value is the key's";
}

TEST_F(PasswordDoorKeyTest, TheDisplayAndTheButtonsAreFoundByTheirNamesAndLabels) {
    Label(Make("标题", root, 100, 1500, 600, 100), "请输入密码");
    GameObject* backspaceKey = Key("BackspaceKey", 0, "");
    GameObject* byLabel = Key("X", 200, "退格");
    GameObject* clear = Key("CLEAR", 400, "");
    GameObject* handle = Key("门把手", 600, "");
    for (GameObject* key : {backspaceKey, byLabel, clear, handle})
        key->GetComponent<UIFormPuzzlePasswordDoorItem>()->SetValue("x");
    Wake();
    EXPECT_EQ(door->passwordText.Get(), display)
        << "a name that holds \"Code\" before a text that holds 密码";
    EXPECT_EQ(door->deleteButton.Get(), byLabel->GetComponent<Platform::Button>())
        << "a label equal to 退格 before a name that holds Backspace";
    EXPECT_EQ(door->clearButton.Get(), clear->GetComponent<Platform::Button>()) << "case is ignored";
    EXPECT_EQ(door->doorButton.Get(), handle->GetComponent<Platform::Button>());
    door->AppendDigit("1");
    Tap("TestDoor/X");
    EXPECT_EQ(display->text, "");
}

} // namespace
