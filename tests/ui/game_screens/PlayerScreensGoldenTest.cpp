#include "ui/game_screens/ScreensTest.h"

#include "data/ESaveSystem.h"

#include "data/GameSettings.h"
#include "level/BagSystem.h"
#include "level/HintBook.h"
#include "level/LevelRecords.h"
#include "platform/ui/Screen.h"
#include "testkit/Golden.h"
#include "testkit/TemporaryFolder.h"
#include "ui/screens/RoomReveal.h"
#include "ui/screens/UIFormHint.h"
#include "ui/screens/UIFormPause.h"
#include "ui/screens/UIFormSettings.h"

#include <string>
#include <utility>

// Golden pictures of the screens a player opens for help and comfort: the hint card, the reveal of what is
// left and a dragged item's target (also in high contrast), the settings (as they are, then with large
// text and high contrast) and the pause, drawn at a third of the reference screen in
// tests/fixtures/golden/game_screens/.

namespace {

constexpr int cardWidth = 360;
constexpr int cardHeight = 640;

class PlayerScreensGoldenTest : public ScreensTest {
protected:
    void SetUp() override {
        Kestrel::ESaveSystem::SaveFolder = folder.Path();
        Platform::Screen::SetSize(cardWidth, cardHeight);
        ScreensTest::SetUp();
    }

    void ExpectGolden(const std::string& name) {
        host->Step();
        EXPECT_TRUE(Testkit::FrameMatchesGolden(*host, cardWidth, cardHeight, "game_screens/" + name));
    }

    TemporaryFolder folder;
};

TEST_F(PlayerScreensGoldenTest, TheHintCardWithTwoStepsShown) {
    Kestrel::UI::UIFormHint* card = Kestrel::UI::UIFormHint::Open();
    ASSERT_NE(card, nullptr);
    card->RevealNext();
    ExpectGolden("hint_card");
}

// As it is, then in high contrast: the outlines of what is left twice as wide, in a full yellow.
TEST_F(PlayerScreensGoldenTest, TheRevealWithTheKeyTaken) {
    ASSERT_TRUE(Kestrel::BagSystem::AddItem("钥匙"));
    Kestrel::LevelRecords::MarkItemPicked("钥匙");
    for (const auto& [highContrast, golden] :
         {std::pair{false, "reveal"}, std::pair{true, "reveal_contrast"}}) {
        SCOPED_TRACE(golden);
        Kestrel::GameSettingsData settings = Kestrel::GameSettings::Current();
        settings.highContrast = highContrast;
        Kestrel::GameSettings::Set(settings);
        Kestrel::UI::RoomReveal::SetHeld(this, true);
        ExpectGolden(golden);
        Kestrel::UI::RoomReveal::SetHeld(this, false);
    }
}

// The key held over the locked drawer, which shows the frame of a target without a highlight; its
// rings twice as wide in high contrast.
TEST_F(PlayerScreensGoldenTest, TheKeyDraggedOverTheLockedDrawer) {
    ASSERT_TRUE(Kestrel::BagSystem::AddItem("钥匙"));
    OpenBag();
    std::string error;
    ASSERT_TRUE(host->Tap("书桌", &error)) << error;
    host->Frames(2);
    for (const auto& [highContrast, golden] :
         {std::pair{false, "drag_target"}, std::pair{true, "drag_target_contrast"}}) {
        SCOPED_TRACE(golden);
        Kestrel::GameSettingsData settings = Kestrel::GameSettings::Current();
        settings.highContrast = highContrast;
        Kestrel::GameSettings::Set(settings);
        ASSERT_TRUE(host->Press("BagSlot_0", &error)) << error;
        ASSERT_TRUE(host->MoveTo("抽屉2", &error)) << error;
        ExpectGolden(golden);
        // Let go over the bag: the key springs back, the drawer stays locked for the next case.
        ASSERT_TRUE(host->MoveTo("BagSlot_0", &error)) << error;
        host->Release();
        host->Frames(2);
    }
}

TEST_F(PlayerScreensGoldenTest, TheSettingsAsTheyAreThenLargeAndInHighContrast) {
    ASSERT_NE(Kestrel::UI::UIFormSettings::Open(), nullptr);
    ExpectGolden("settings");
    Kestrel::GameSettingsData large = Kestrel::GameSettings::Current();
    large.textSize = Kestrel::TextSize::Large;
    Kestrel::GameSettings::Set(large);
    ExpectGolden("settings_large");
    large.highContrast = true;
    Kestrel::GameSettings::Set(large);
    ExpectGolden("settings_large_contrast");
}

TEST_F(PlayerScreensGoldenTest, ThePauseScreen) {
    ASSERT_NE(Kestrel::UI::UIFormPause::PauseGame(), nullptr);
    ExpectGolden("pause");
}

} // namespace
