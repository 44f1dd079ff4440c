#include "PuzzleGame.h"

#include "core/PoolSystem.h"
#include "ui/puzzles/UIFormPuzzlePasswordDoor.h"
#include "ui/puzzles/UIFormPuzzlePasswordDoorItem.h"

using Kestrel::UI::UICSLayer;
using Kestrel::UI::UIFormPuzzlePasswordDoor;
using Kestrel::UI::UIFormPuzzlePasswordDoorItem;

namespace {

class PasswordDoorTest : public PuzzleGame {
protected:
    void SetUp() override {
        PuzzleGame::SetUp();
        door = UIFormPuzzlePasswordDoor::CreateFromUISystem(UICSLayer::LayerFloating);
        ASSERT_NE(door, nullptr);
        door->ResetPuzzle();
        door->OnShow();
        // Played plots are the plot screen's own subject; these tests follow the door's counts.
        door->passwordCorrectPlot = nullptr;
        door->onWrongInput.AddListener([this] { ++wrongInputs; });
        door->onDoorOpened.AddListener([this] { ++openings; });
        door->onPrerequisiteFailedLimitReached.AddListener([this] { ++failures; });
        host->Step();
        TakeSounds();
    }

    // Digits, '*' and '#' by their keys.
    void Type(std::string_view keys) {
        for (char key : keys)
            Tap(key == '*' ? "按键星号" : key == '#' ? "按键井号" : "按键" + std::string(1, key));
    }
    std::string Display() const { return door->passwordText->text; }
    bool DoorShown() const { return door->gameObject()->ActiveInHierarchy(); }

    UIFormPuzzlePasswordDoor* door = nullptr;
    int wrongInputs = 0;
    int openings = 0;
    int failures = 0;
};

TEST_F(PasswordDoorTest, TheCodeOpensTheDoorOnItsFourthDigit) {
    Type("759");
    EXPECT_EQ(Display(), "7 5 9");
    EXPECT_EQ(openings, 0);
    Type("0");
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(completed, (std::vector<std::string>{"门"}));
    EXPECT_EQ(wrongInputs, 0);
    const std::vector<std::string> sounds = TakeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Audio/按键音"), 4);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Audio/开门"), sounds.end());
    // Without a success plot the victory follows at once: the door is closed, reset and pooled.
    EXPECT_FALSE(DoorShown());
    EXPECT_TRUE(Kestrel::PoolSystem::Instance()->IsIdle(door->gameObject()));
    EXPECT_EQ(Display(), "");
    EXPECT_FALSE(door->DoorOpened());
}

TEST_F(PasswordDoorTest, AFifthDigitNeverJoinsFourTypedOnes) {
    Type("1234");
    EXPECT_EQ(Display(), "");
    EXPECT_EQ(wrongInputs, 1);
    Type("5");
    EXPECT_EQ(Display(), "5");
}

TEST_F(PasswordDoorTest, ACodeLengthBelowOneComparesEveryDigitAlone) {
    door->maxPasswordLength = 0;
    door->correctPassword = "7";
    door->prerequisiteFailedPlots.clear();
    door->onPrerequisiteFailedLimitReached.AddListener([this] { door->ResetPuzzle(); });
    Type("3");
    EXPECT_EQ(failures, 1) << "one wrong digit is a full-length wrong code";
    Type("7");
    EXPECT_EQ(openings, 1);
}

TEST_F(PasswordDoorTest, WrongCodesUseUpTheFailedPlotsAndThenEndTheGame) {
    Type("1111");
    Type("2222");
    EXPECT_EQ(wrongInputs, 2);
    EXPECT_EQ(failures, 0);
    Type("3333");
    EXPECT_EQ(wrongInputs, 3);
    EXPECT_EQ(failures, 1);
}

TEST_F(PasswordDoorTest, AnEmptyFailedPlotEntryEndsTheGameAtOnce) {
    door->prerequisiteFailedPlots = {nullptr, door->prerequisiteFailedPlots[1]};
    Type("1111");
    EXPECT_EQ(failures, 1);
}

TEST_F(PasswordDoorTest, ATapOnTheDoorWithAShortWrongInputClearsItAndCountsNothing) {
    Type("12");
    Tap("门把手");
    EXPECT_EQ(Display(), "");
    EXPECT_EQ(wrongInputs, 1);
    Type("1111");
    Type("2222");
    EXPECT_EQ(failures, 0) << "the two failed plots are still there for full-length codes";
    Type("3333");
    EXPECT_EQ(failures, 1);
}

TEST_F(PasswordDoorTest, AShortRightCodeOpensOnTheDoorTapButNotWithAFurtherDigit) {
    door->correctPassword = "759";
    Type("759");
    EXPECT_EQ(openings, 0);
    Type("1");
    EXPECT_EQ(wrongInputs, 1);
    Type("759");
    Tap("门把手");
    EXPECT_EQ(openings, 1);
}

TEST_F(PasswordDoorTest, TheStarAndHashKeysClearTheInput) {
    for (const char* key : {"*", "#"}) {
        SCOPED_TRACE(key);
        Type("75");
        Type(key);
        EXPECT_EQ(Display(), "");
    }
    EXPECT_EQ(wrongInputs, 0);
}

} // namespace
