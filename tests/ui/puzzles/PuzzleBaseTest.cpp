#include "PuzzleGame.h"

#include "core/PoolSystem.h"
#include "data/GlobalBoolSystem.h"
#include "level/BagSystem.h"
#include "platform/runtime/Log.h"
#include "ui/puzzles/UIFormPuzzleBed.h"
#include "ui/puzzles/UIFormPuzzleFloor.h"

using Kestrel::UI::UICSLayer;
using Kestrel::UI::UIFormPuzzleBed;
using Kestrel::UI::UIFormPuzzleFloor;

namespace {

// The bed and floor close-ups, the plainest puzzles, as the room opens them.
class PuzzleBaseTest : public PuzzleGame {
protected:
    UIFormPuzzleBed* OpenBed() {
        UIFormPuzzleBed* bed = OpenFromRoom<UIFormPuzzleBed>("床");
        if (bed) {
            bed->onPuzzleCompleted.RemoveAllListeners();
            bed->onPuzzleCompleted.AddListener([this] { ++completions; });
            bed->onPuzzleClosed.RemoveListener(this, &closes);
            bed->onPuzzleClosed.AddListener(this, &closes, [this] { ++closes; });
        }
        return bed;
    }
    static bool Pooled(const Kestrel::UI::UIFormPuzzleBase* puzzle) {
        return Kestrel::PoolSystem::Instance()->IsIdle(puzzle->gameObject());
    }

    int completions = 0;
    int closes = 0;
};

TEST_F(PuzzleBaseTest, ACloseUpCompletesOnceUntilItIsOpenedAgain) {
    UIFormPuzzleBed* bed = OpenBed();
    ASSERT_NE(bed, nullptr);
    bed->Complete();
    bed->Complete();
    EXPECT_EQ(completed, (std::vector<std::string>{"床"}));
    EXPECT_EQ(completions, 1);
    Tap("UIFormPuzzleBed/Main/返回");
    EXPECT_TRUE(Pooled(bed)) << "the back button closes through the designer operation Close";
    ASSERT_EQ(OpenBed(), bed);
    EXPECT_FALSE(bed->IsCompleted());
    bed->Complete();
    EXPECT_EQ(completed, (std::vector<std::string>{"床", "床"}));
}

TEST_F(PuzzleBaseTest, TheRaisedIdIsTheObjectsNameWhenBlankAndIsNeverTrimmed) {
    UIFormPuzzleBed* bed = OpenBed();
    ASSERT_NE(bed, nullptr);
    bed->puzzleId = "\u3000";
    bed->Complete();
    bed->ResetPuzzle();
    bed->puzzleId = " 床 ";
    bed->Complete();
    EXPECT_EQ(completed, (std::vector<std::string>{"UIFormPuzzleBed", " 床 "}));
}

TEST_F(PuzzleBaseTest, WithoutTheLevelEventOnlyTheDesignerEventIsInvoked) {
    UIFormPuzzleBed* bed = OpenBed();
    ASSERT_NE(bed, nullptr);
    bed->raiseLevelEvent = false;
    bed->Complete();
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(completions, 1);
}

TEST_F(PuzzleBaseTest, CompletingAndClosingClosesOnceOrTwiceButPoolsTheScreenOnce) {
    for (bool closeOnComplete : {false, true}) {
        SCOPED_TRACE(closeOnComplete ? "closing on completion" : "closing after completion");
        closes = 0;
        UIFormPuzzleBed* bed = OpenBed();
        ASSERT_NE(bed, nullptr);
        bed->closeOnComplete = closeOnComplete;
        bed->CompleteAndClose();
        EXPECT_EQ(closes, closeOnComplete ? 2 : 1) << "onPuzzleClosed on every close";
        EXPECT_TRUE(Pooled(bed));
        host->Step();
        bed->closeOnComplete = false;
    }
    EXPECT_FALSE(log.Contains("不再重复", Platform::LogLevel::Warning));
    UIFormPuzzleBed* first = UIFormPuzzleBed::CreateFromUISystem(UICSLayer::LayerFloating);
    UIFormPuzzleBed* second = UIFormPuzzleBed::CreateFromUISystem(UICSLayer::LayerFloating);
    EXPECT_NE(first, second) << "the pool held the screen once, so two requests get two screens";
}

TEST_F(PuzzleBaseTest, WithoutResetWhenOpenAPooledScreenKeepsItsCompletionUntilTheOpenerResetsIt) {
    UIFormPuzzleFloor* floor = OpenFromRoom<UIFormPuzzleFloor>("地板");
    ASSERT_NE(floor, nullptr);
    floor->resetWhenOpen = false;
    floor->Complete();
    floor->Close();
    UIFormPuzzleFloor* again = UIFormPuzzleFloor::CreateFromUISystem(UICSLayer::LayerFloating);
    ASSERT_EQ(again, floor);
    again->OnShow();
    EXPECT_TRUE(again->IsCompleted());
    again->Close();
    EXPECT_FALSE(OpenFromRoom<UIFormPuzzleFloor>("地板")->IsCompleted()) << "the opener resets on opening";
}

TEST_F(PuzzleBaseTest, WithoutAUISystemAClosedScreenIsDestroyed) {
    const Platform::Ref<UIFormPuzzleBed> bed = OpenBed();
    ASSERT_TRUE(bed);
    Platform::Object::Destroy(Kestrel::UI::UISystem::Instance());
    bed->Close();
    host->Step();
    EXPECT_FALSE(bed);
    EXPECT_EQ(closes, 1);
}

TEST_F(PuzzleBaseTest, TheBedsPhotoAndTheFloorsDiaryPageAreCluesTakenIntoTheBag) {
    struct Case {
        const char* object;
        const char* item;
        const char* clue;
    };
    // The page under the floor's loose board is seen only by the lamp's light.
    Kestrel::GlobalBoolSystem::Set("台灯亮", true);
    for (const Case& c : {Case{"床", "照片", "1975"}, Case{"地板", "日记", "1990"}}) {
        SCOPED_TRACE(c.object);
        OpenFromRoom<Kestrel::UI::UIFormPuzzleBase>(c.object);
        Tap(c.item);
        EXPECT_TRUE(Kestrel::BagSystem::Contains(c.item));
        EXPECT_TRUE(Shows(c.clue)) << "the item tip tells the clue";
        EXPECT_EQ(completed.back(), c.object) << "the pick completes the close-up";
        Tap("UITipImage/Main/Panel/ButtonClose");
        Tap("返回");
    }
}

} // namespace
