#include "RoomGame.h"

#include "data/ESaveSystem.h"
#include "data/GlobalBoolSystem.h"
#include "data/GlobalCache.h"
#include "level/BagSystem.h"
#include "level/GlobalBoolVisualReceiver.h"
#include "testkit/TemporaryFolder.h"
#include "ui/interaction/UIInteractionItemPickup.h"
#include "ui/interaction/UIInteractionItemUseTarget.h"
#include "ui/screens/UIEndGameCountdownState.h"

#include <filesystem>

using Kestrel::BagSystem;
using Kestrel::GlobalCache;

namespace {

// The game as designers and testers run it with --persistent-save: the state lives in the save
// file of a folder of the test's own.
class RoomSaveTest : public RoomGame {
protected:
    void SetUp() override {
        GlobalCache::EnablePersistentSave = true;
        Kestrel::ESaveSystem::SaveFolder = saves.Path();
    }

    // The game ended (as the program ends: what it asked to save is written) and started again:
    // only the save file remembers.
    testing::AssertionResult Restart() {
        Kestrel::ESaveSystem::Flush();
        host.reset();
        GlobalCache::ResetForNewGame();
        events.clear();
        audio->ClearEvents();
        return Start();
    }

    TemporaryFolder saves;
};

TEST_F(RoomSaveTest, ATakenKeyAndAnOpenedDoorAreStillSoWhenTheGameStartsAgain) {
    ASSERT_TRUE(Start());
    Tap("钥匙");
    Tap("UITipImage/Main/Panel/ButtonClose");
    auto* door = FindComponent<Kestrel::UIInteractionItemUseTarget>("门");
    ASSERT_TRUE(BagSystem::AddItem("日记"));
    EXPECT_TRUE(door->TryUseItem("钥匙", Kestrel::UIInteraction("门", Kestrel::InteractionType::Drop)));
    ASSERT_TRUE(BagSystem::AddItem("钥匙"));

    ASSERT_TRUE(Restart());
    EXPECT_TRUE(std::filesystem::exists(saves.Path() / Kestrel::ESaveSystem::SaveFilePath.Value()));
    EXPECT_EQ(BagSystem::Items(), (std::vector<std::string>{"日记", "钥匙"}));
    auto* key = FindComponent<Kestrel::UIInteractionItemPickup>("钥匙");
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(key->gameObject()->ActiveSelf()) << "the taken key stays out of the room";
    EXPECT_FALSE(key->IsListening());
    EXPECT_TRUE(Kestrel::LevelSystem::Instance()->IsItemPicked("钥匙"));
    EXPECT_TRUE(Kestrel::GlobalBoolSystem::Get("拿到钥匙"));
    EXPECT_TRUE(FindComponent<Kestrel::UIInteractionItemUseTarget>("门")->IsUseStateSaved());
    host->Frames(2);
    EXPECT_FALSE(Shows("钥匙\n一把生锈的铜钥匙，齿纹已经磨得发亮。"));
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(issues.Issues().empty());
}

// The lamp and the countdown wake with the room, before the level loads the save: they show the
// flag as the loaded save has it, although the load raises no change of it.
TEST_F(RoomSaveTest, WhatWokeBeforeTheSaveWasLoadedShowsTheFlagsOfTheSave) {
    ASSERT_TRUE(Start());
    const Platform::Color lit = FindComponent<Kestrel::GlobalBoolVisualReceiver>("台灯")->trueColor;
    const Platform::Color dark = FindComponent<Kestrel::GlobalBoolVisualReceiver>("台灯")->falseColor;
    EXPECT_EQ(Find("台灯")->GetComponent<Platform::Image>()->color, dark);
    ASSERT_TRUE(Kestrel::GlobalBoolSystem::Set("台灯亮", true));

    ASSERT_TRUE(Restart());
    EXPECT_EQ(Find("台灯")->GetComponent<Platform::Image>()->color, lit);
    EXPECT_TRUE(FindComponent<Kestrel::UI::UIEndGameCountdownState>("倒计时")->IsRunning());

    ASSERT_TRUE(Kestrel::GlobalBoolSystem::Set("台灯亮", false));
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Find("台灯")->GetComponent<Platform::Image>()->color, dark);
    EXPECT_FALSE(FindComponent<Kestrel::UI::UIEndGameCountdownState>("倒计时")->IsRunning());
    EXPECT_TRUE(issues.Issues().empty());
}

} // namespace
