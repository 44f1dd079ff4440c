#include "PuzzleGame.h"

#include "core/PoolSystem.h"
#include "data/DataSystem.h"
#include "data/GlobalBoolSystem.h"
#include "level/BagSystem.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentIssues.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/puzzles/PuzzleContent.h"
#include "ui/puzzles/UIFormPuzzlePasswordDoor.h"
#include "ui/screens/UIEndGameCountdownState.h"

using Kestrel::UI::UIFormPuzzlePasswordDoor;

namespace {

// The door as the room opens it, with counters on its designer events.
class PasswordDoorTest : public PuzzleGame {
protected:
    void SetUp() override {
        PuzzleGame::SetUp();
        Open();
        ASSERT_NE(door, nullptr);
        countdown = Find<Kestrel::UI::UIEndGameCountdownState>("卧室/UIEndGameCountdown");
        ASSERT_NE(countdown, nullptr);
        TakeSounds();
    }

    void Open() {
        door = OpenFromRoom<UIFormPuzzlePasswordDoor>("门");
        if (!door)
            return;
        door->onWrongInput.RemoveAllListeners();
        door->onWrongInput.AddListener([this] { ++wrongInputs; });
        door->onDoorOpened.RemoveAllListeners();
        door->onDoorOpened.AddListener([this] { ++openings; });
        door->onPrerequisiteFailedLimitReached.RemoveAllListeners();
        door->onPrerequisiteFailedLimitReached.AddListener([this] { ++failures; });
    }

    // Digits, '*' and '#' tapped on the keypad.
    void Type(std::string_view keys) {
        for (char key : keys)
            Tap(key == '*' ? "按键星号" : key == '#' ? "按键井号" : "按键" + std::string(1, key));
    }
    // Digits typed through the door itself, for codes typed while a plot covers the keypad.
    void Append(std::string_view digits) {
        for (char digit : digits)
            door->AppendDigit(std::string(1, digit));
    }
    // What the display shows, without its colours.
    std::string Display() const { return door->passwordText->VisibleText(); }

    UIFormPuzzlePasswordDoor* door = nullptr;
    Kestrel::UI::UIEndGameCountdownState* countdown = nullptr;
    int wrongInputs = 0;
    int openings = 0;
    int failures = 0;
};

TEST_F(PasswordDoorTest, TheCodeOpensTheDoorOnItsFourthDigitAndItsPlotLeadsToTheVictory) {
    countdown->EnterState();
    EXPECT_EQ(Display(), "_ _ _ _") << "a place for every digit of the code";
    Type("759");
    EXPECT_EQ(Display(), "7 5 9 _");
    EXPECT_FALSE(door->DoorOpened());
    Type("0");
    EXPECT_EQ(Display(), "_ _ _ _");
    EXPECT_TRUE(door->DoorOpened());
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(completed, (std::vector<std::string>{"门"}));
    EXPECT_FALSE(countdown->IsRunning()) << "the unlock ends the countdown";
    EXPECT_TRUE(IsActive("门特写/门打开"));
    const std::vector<std::string> sounds = TakeSounds();
    EXPECT_EQ(Count(sounds, "Audio/按键音"), 4);
    EXPECT_EQ(Count(sounds, "Audio/开门"), 1);

    ASSERT_TRUE(RunUntil([] { return Shows("咔哒一声"); })) << "the success plot plays first";
    Append("1");
    EXPECT_EQ(Display(), "_ _ _ _") << "digits after the opening are ignored";
    EXPECT_FALSE(IsActive("VictoryRoot"));

    ASSERT_TRUE(ReadThePlotToItsEnd());
    ASSERT_TRUE(RunUntil([] { return IsActive("VictoryRoot"); }));
    EXPECT_FALSE(IsActive("FailureRoot"));
    EXPECT_TRUE(Kestrel::PoolSystem::Instance()->IsIdle(door->gameObject())) << "closed into its pool";
    EXPECT_FALSE(door->DoorOpened()) << "and reset there";
    EXPECT_EQ(wrongInputs, 0);
}

TEST_F(PasswordDoorTest, TwoWrongCodesPlayTheFailedPlotsAndTheThirdEndsTheGame) {
    countdown->EnterState();
    Type("1111");
    EXPECT_EQ(Display(), "1 1 1 1") << "the rejected code stays a moment";
    EXPECT_TRUE(IsActive("门特写/红光"));
    EXPECT_EQ(Count(TakeSounds(), "Audio/密码错误"), 1);
    ASSERT_TRUE(RunUntil([] { return Shows("键盘闪了一下红光"); }));
    ASSERT_TRUE(ReadThePlotToItsEnd());
    Type("2222");
    ASSERT_TRUE(RunUntil([] { return Shows("门锁发出一声刺耳的长鸣"); }));
    ASSERT_TRUE(ReadThePlotToItsEnd());
    EXPECT_EQ(failures, 0);
    Type("3333");
    EXPECT_EQ(wrongInputs, 3);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(countdown->IsRunning()) << "the failure ends the countdown";
    ASSERT_TRUE(RunUntil([] { return IsActive("FailureRoot"); }));
    EXPECT_FALSE(IsActive("VictoryRoot"));
    Append("4444");
    EXPECT_EQ(failures, 2) << "every further wrong code shows the failure again";
}

TEST_F(PasswordDoorTest, AFifthDigitNeverJoinsFourTypedOnes) {
    Append("12345");
    EXPECT_EQ(wrongInputs, 1);
    EXPECT_EQ(Display(), "5 _ _ _") << "a digit typed at once replaces the rejected code";
    EXPECT_FALSE(IsActive("门特写/红光"));
}

TEST_F(PasswordDoorTest, ACodeLengthBelowOneComparesEveryDigitAlone) {
    door->maxPasswordLength = 0;
    door->correctPassword = "7";
    Append("3");
    EXPECT_EQ(wrongInputs, 1);
    EXPECT_EQ(Display(), "3");
    Append("7");
    EXPECT_EQ(openings, 1);
}

TEST_F(PasswordDoorTest, AShortWrongInputAndADoorTapClearsTheInputAndUsesNoFailedPlot) {
    Type("12");
    Tap("门把手");
    EXPECT_EQ(Display(), "1 2");
    EXPECT_EQ(wrongInputs, 1);
    EXPECT_FALSE(IsActive("LayerFloating/UIFormPlot"));
    Append("1111");
    Append("2222");
    EXPECT_EQ(failures, 0) << "both failed plots are still there";
    Append("3333");
    EXPECT_EQ(failures, 1);
}

TEST_F(PasswordDoorTest, HashEntersWhatIsTypedAndARejectedInputFlashesShakesAndLeaves) {
    Type("#");
    EXPECT_EQ(wrongInputs, 0) << "nothing typed, nothing entered";
    Type("12*");
    EXPECT_EQ(Display(), "_ _ _ _");
    EXPECT_EQ(wrongInputs, 0);
    const Platform::RectTransform* shown = door->passwordText->rectTransform();
    const Platform::Vector2 rest = shown->AnchoredPosition();
    Type("12#");
    EXPECT_EQ(wrongInputs, 1);
    EXPECT_EQ(Display(), "1 2");
    EXPECT_FALSE(IsActive("LayerFloating/UIFormPlot")) << "a short code uses no failed plot";
    host->Advance(0.1);
    const auto* light = Find<Platform::CanvasGroup>("门特写/红光");
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(light->gameObject()->ActiveInHierarchy());
    EXPECT_GT(light->alpha, 0.5f);
    EXPECT_NE(shown->AnchoredPosition().x, rest.x) << "the display shakes";
    host->Advance(1);
    EXPECT_FALSE(light->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(shown->AnchoredPosition().x, rest.x);
    EXPECT_EQ(shown->AnchoredPosition().y, rest.y);
    EXPECT_EQ(Display(), "_ _ _ _");
}

TEST_F(PasswordDoorTest, AShortRightCodeOpensOnADoorTapButNotWithAFurtherDigit) {
    door->correctPassword = "759";
    Append("7591");
    EXPECT_EQ(wrongInputs, 1);
    EXPECT_EQ(openings, 0);
    ASSERT_TRUE(ReadThePlotToItsEnd());
    Type("759");
    EXPECT_EQ(openings, 0);
    Tap("门把手");
    EXPECT_EQ(openings, 1);
}

TEST_F(PasswordDoorTest, AnEmptyFailedPlotEntryEndsTheGameAtOnce) {
    door->prerequisiteFailedPlots[0] = nullptr;
    Append("1111");
    EXPECT_EQ(failures, 1);
}

TEST_F(PasswordDoorTest, TheBackButtonResetsTheDoorForItsNextOpening) {
    Append("1111");
    ASSERT_TRUE(ReadThePlotToItsEnd());
    Type("75");
    Tap("UIFormPuzzlePasswordDoor/Main/返回");
    EXPECT_TRUE(Kestrel::PoolSystem::Instance()->IsIdle(door->gameObject()));
    UIFormPuzzlePasswordDoor* first = door;
    Open();
    ASSERT_EQ(door, first) << "the pool hands the same screen out again";
    EXPECT_EQ(Display(), "_ _ _ _");
    Append("1111");
    Append("2222");
    EXPECT_EQ(failures, 0) << "the wrong code before the close no longer counts";
}

TEST_F(PasswordDoorTest, ThePrerequisitesAskForEveryListedItemAndFlag) {
    // The shipped door lists the clues of its code.
    door->requiredItems.clear();
    EXPECT_TRUE(door->PrerequisitesMet()) << "none listed";
    door->requiredItems = {Kestrel::DataSystem::GetItem("钥匙"), nullptr};
    door->requiredGlobalBoolFlagIds = {"拿到钥匙", " "};
    EXPECT_FALSE(door->PrerequisitesMet());
    Kestrel::BagSystem::AddItem("钥匙");
    EXPECT_TRUE(door->PrerequisitesMet()) << "the key sets its flag as it enters the bag";
    Kestrel::GlobalBoolSystem::Set("拿到钥匙", false);
    EXPECT_FALSE(door->PrerequisitesMet());
}

} // namespace

namespace {

// What `kestrel-tool check` says of doors that cannot work as the designer meant.
TEST(PasswordDoorContentCheckTest, NamesAnEmptyFailedPlotAndACodeTheKeypadCannotReach) {
    Kestrel::UI::RegisterPuzzleContent();
    struct Case {
        std::string code;
        int length;
        bool emptyPlot;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases{
        {"7590", 4, false, {}},
        {"7590",
         4,
         true,
         {"prerequisiteFailedPlots[1] is empty: the wrong code that reaches it ends the game at once"}},
        {"", 4, false, {"correctPassword is empty: a tap on the door opens it without any code"}},
        {"75a0", 4, false, {"correctPassword \"75a0\" holds more than digits: the keypad cannot type it"}},
        {"75900",
         4,
         false,
         {"correctPassword \"75900\" is longer than maxPasswordLength: it is never reached"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Platform::ContentIssueCollector collector;
        Platform::GameObject root("Door");
        auto* door = root.AddComponent<UIFormPuzzlePasswordDoor>();
        door->correctPassword = c.code;
        door->maxPasswordLength = c.length;
        door->prerequisiteFailedPlots = {std::make_shared<Kestrel::Data::DataPlot>(), nullptr};
        if (!c.emptyPlot)
            door->prerequisiteFailedPlots.pop_back();
        Platform::ContentCheck::CheckTree(root, "UI/Puzzle/UIFormPuzzlePasswordDoor.json");
        std::vector<std::string> messages;
        for (const Platform::ContentIssue& issue : collector.Issues())
            messages.push_back(issue.message);
        EXPECT_EQ(messages, c.messages);
    }
}

} // namespace
