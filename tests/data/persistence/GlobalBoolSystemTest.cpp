#include "data/GlobalBoolSystem.h"
#include "data/GlobalCache.h"
#include "platform/runtime/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Kestrel;

namespace {

class GlobalBoolSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalCache::ResetForNewGame();
        GlobalBoolSystem::BoolChanged.Add(this, &GlobalBoolSystemTest::OnChanged);
    }
    void TearDown() override {
        GlobalBoolSystem::BoolChanged.RemoveAll(this);
        GlobalCache::ResetForNewGame();
    }
    void OnChanged(const std::string& id, bool value) { raised.emplace_back(id, value); }

    std::vector<std::pair<std::string, bool>> raised;
    Platform::LogCapture log;
};

TEST_F(GlobalBoolSystemTest, SettingAnAbsentFlagCountsAsAChange) {
    EXPECT_FALSE(GlobalBoolSystem::Has("灯"));
    EXPECT_TRUE(GlobalBoolSystem::Set(" 灯\u3000", false));
    EXPECT_TRUE(GlobalBoolSystem::Has("灯"));
    EXPECT_FALSE(GlobalBoolSystem::Get("灯", true));
    EXPECT_EQ(raised, (std::vector<std::pair<std::string, bool>>{{"灯", false}}));
    EXPECT_EQ(GlobalCache::Data.BoolStates.count("灯"), 1u);
}

TEST_F(GlobalBoolSystemTest, OnlyRealChangesAreAnnouncedAndNotifyFalseIsSilent) {
    GlobalBoolSystem::Set("门", true);
    GlobalBoolSystem::Set("门", true);
    GlobalBoolSystem::Set("门", false, true, false);
    GlobalBoolSystem::Set("门", true);
    EXPECT_EQ(raised, (std::vector<std::pair<std::string, bool>>{{"门", true}, {"门", true}}));
}

TEST_F(GlobalBoolSystemTest, PaddedIdsFindTheTrimmedFlag) {
    GlobalBoolSystem::Set("抽屉", true);
    EXPECT_TRUE(GlobalBoolSystem::Get("\t抽屉 "));
    EXPECT_TRUE(GlobalBoolSystem::Has(" 抽屉"));
    EXPECT_EQ(GlobalBoolSystem::GetAll().size(), 1u);
}

TEST_F(GlobalBoolSystemTest, ToggleOfAnAbsentFlagWithDefaultTrueStoresFalse) {
    EXPECT_FALSE(GlobalBoolSystem::Toggle("窗", true));
    EXPECT_TRUE(GlobalBoolSystem::Has("窗"));
    EXPECT_FALSE(GlobalBoolSystem::Get("窗", true));
    EXPECT_TRUE(GlobalBoolSystem::Toggle("窗"));
}

TEST_F(GlobalBoolSystemTest, BlankIdsAnswerTheDefaultAndAreNeverStored) {
    EXPECT_TRUE(GlobalBoolSystem::Get(" ", true));
    EXPECT_FALSE(GlobalBoolSystem::Has("\u3000"));
    EXPECT_FALSE(log.Contains("GlobalBoolSystem.Set missing flagId."));
    EXPECT_FALSE(GlobalBoolSystem::Set("", true));
    EXPECT_TRUE(log.Contains("GlobalBoolSystem.Set missing flagId.", Platform::LogLevel::Warning));
    log.Clear();
    EXPECT_FALSE(GlobalBoolSystem::Toggle("  ", true));
    EXPECT_TRUE(log.Contains("GlobalBoolSystem.Set missing flagId.", Platform::LogLevel::Warning));
    EXPECT_TRUE(GlobalBoolSystem::GetAll().empty());
    EXPECT_TRUE(raised.empty());
}

TEST_F(GlobalBoolSystemTest, AFlagAccessNormalisesTheRecord) {
    GlobalCache::Data.Bag.Items = {" ", "钥匙"};
    GlobalBoolSystem::Get("灯");
    EXPECT_EQ(GlobalCache::Data.Bag.Items, std::vector<std::string>{"钥匙"});
}

} // namespace
