#include "core/GameSystem.h"
#include "core/PathData.h"
#include "core/SceneSystem.h"
#include "data/ESaveSystem.h"
#include "data/GlobalBoolSystem.h"
#include "data/GlobalCache.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Screen.h"
#include "testkit/game/GameStatics.h"
#include "testkit/game/GameTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using namespace Kestrel;

namespace {

class GameStartTest : public Testkit::GameTest {};

TEST_F(GameStartTest, WhatATestChangesIsBackAtTheStartValuesForTheNext) {
    ASSERT_TRUE(StartGame());
    GameSystem::StartGame();
    GameSystem::GameVSFramesPerSecond = 10;
    SceneSystem::Type = SceneType::Combat;
    GlobalCache::EnablePersistentSave = true;
    GlobalCache::Data.Bag.Items = {"钥匙"};
    ESaveSystem::SaveFolder = "elsewhere";
    ESaveSystem::SavePassword = "another password";
    PathData::PersistentFolder = "elsewhere";
    GlobalBoolSystem::BoolChanged.Add(this, nullptr, [](const std::string&, bool) {});
    Platform::Screen::SetSize(10, 20);

    host.reset();
    Testkit::ResetGameStatics();
    EXPECT_FALSE(GameSystem::IscGameStart);
    EXPECT_EQ(GameSystem::GameVSFramesPerSecond, 50);
    EXPECT_EQ(SceneSystem::Type, SceneType::UI);
    EXPECT_FALSE(GlobalCache::EnablePersistentSave);
    EXPECT_EQ(GlobalCache::Data, Data::GlobalCacheData());
    EXPECT_EQ(ESaveSystem::SaveFolder, Platform::SaveFileSettings::DefaultFolder());
    EXPECT_EQ(ESaveSystem::SavePassword, "ZuvUvod.Pfile");
    EXPECT_EQ(PathData::PersistentFolder, "persistent");
    EXPECT_EQ(GlobalBoolSystem::BoolChanged.Count(), 0u);
    EXPECT_EQ(Platform::Screen::Width(), 1080);
    EXPECT_TRUE(GameSystem::Composition().systems.empty());
    EXPECT_FALSE(GameSystem::IsInitialized()) << "the systems went with their host";
    EXPECT_FALSE(SceneSystem::IsControl());
}

TEST_F(GameStartTest, ASecondStartIsANewGameOnANewHost) {
    ASSERT_TRUE(StartGame());
    GameSystem::StartGame();
    host->Frames(5, 0.02);
    EXPECT_GT(GameSystem::GameVSIndex(), 0);

    ASSERT_TRUE(StartGame());
    EXPECT_FALSE(GameSystem::IscGameStart);
    EXPECT_FLOAT_EQ(GameSystem::GameVSIndex(), 0);
    EXPECT_EQ(Platform::Time::FrameCount(), 1);
    EXPECT_EQ(host->GetRuntime().FindObjectsOfType<GameSystem>().size(), 1u);
    EXPECT_TRUE(issues.Issues().empty());
}

TEST_F(GameStartTest, WaitingEndsWhenTheConditionHoldsOrAtTheTimeout) {
    ASSERT_TRUE(StartGame());
    const auto before = Platform::Time::FrameCount();
    EXPECT_TRUE(RunUntil([] { return true; }));
    EXPECT_EQ(Platform::Time::FrameCount(), before) << "no frame once the condition holds";

    EXPECT_TRUE(RunUntil([&] { return Platform::Time::FrameCount() == before + 3; }));
    const testing::AssertionResult late = RunUntil([] { return false; }, std::chrono::milliseconds(30));
    EXPECT_FALSE(late);
    EXPECT_NE(std::string(late.message()).find("within 30 ms"), std::string::npos) << late.message();
}

class StartWithoutTheFirstSceneTest : public Testkit::GameTest {
protected:
    StartWithoutTheFirstSceneTest() : GameTest(Testkit::FixturePath("sprites")) {}
};

TEST_F(StartWithoutTheFirstSceneTest, FailsNamingTheSceneAndTheFolder) {
    const testing::AssertionResult started = StartGame();
    EXPECT_FALSE(started);
    const std::string message = started.message();
    EXPECT_NE(message.find(FirstSceneName), std::string::npos) << message;
    EXPECT_NE(message.find("fixtures/sprites"), std::string::npos) << message;
}

} // namespace
