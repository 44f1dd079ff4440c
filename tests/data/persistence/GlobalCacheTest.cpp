#include "data/GlobalCache.h"
#include "data/ADSystem.h"
#include "platform/host/HeadlessHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kestrel;
using Kestrel::Data::BagCacheData;
using Kestrel::Data::GlobalCacheData;
using Kestrel::Data::LevelCacheData;

namespace {

TEST(BagCacheDataTest, InitKeepsTheFirstFourNamedItemsAndAValidSelection) {
    BagCacheData bag;
    bag.Items = {"a", " ", "b", "c", "d", "e"};
    bag.SelectedItemId = "e";
    bag.Init();
    EXPECT_EQ(bag.Items, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(bag.SelectedItemId, "");

    bag.SelectedItemId = "\u3000 ";
    bag.Init();
    EXPECT_EQ(bag.SelectedItemId, "\u3000 ") << "a blank selection is not looked up";

    bag.Items = {"钥匙", "钥匙"};
    bag.SelectedItemId = "钥匙";
    bag.Init();
    EXPECT_EQ(bag.Items.size(), 2u) << "duplicates stay";
    EXPECT_EQ(bag.SelectedItemId, "钥匙");
}

TEST(LevelCacheDataTest, ObjectStatesKeepTheLevelIdWhileItemsTrimIt) {
    LevelCacheData level;
    level.SetObjectActive(" 卧室 ", "门", false);
    level.MarkItemPicked(" 卧室 ", "钥匙");
    EXPECT_TRUE(level.ObjectStates.contains(" 卧室 "));
    EXPECT_TRUE(level.PickedItemNames.contains("卧室"));

    level.SetObjectActive("\u3000", "窗", true);
    bool active = false;
    EXPECT_TRUE(level.TryGetObjectActive("", "窗", active));
    EXPECT_TRUE(active);
    EXPECT_TRUE(level.ObjectStates.contains("Default"));
    EXPECT_FALSE(level.TryGetObjectActive("", " ", active));
    level.SetObjectActive("", "  ", true);
    EXPECT_EQ(level.GetObjectStates("").size(), 1u);
}

TEST(LevelCacheDataTest, PickedItemsAreStoredOnceAndTrimmed) {
    LevelCacheData level;
    level.MarkItemPicked("", "钥匙");
    level.MarkItemPicked("Default", " 钥匙\u3000");
    level.MarkItemPicked("", " ");
    EXPECT_EQ(level.GetPickedItemNames(""), std::vector<std::string>{"钥匙"});
    EXPECT_TRUE(level.IsItemPicked("Default", "\t钥匙"));
    EXPECT_FALSE(level.IsItemPicked("Default", ""));

    level.PickedItemNames["Default"].push_back(" ");
    EXPECT_EQ(level.GetPickedItemNames("Default").size(), 1u) << "blank entries are dropped on the way out";
}

TEST(LevelCacheDataTest, ItemUseStates) {
    LevelCacheData level;
    bool used = true;
    EXPECT_FALSE(level.TryGetItemUseState("L1", "门锁", used));
    EXPECT_FALSE(used);
    EXPECT_FALSE(level.IsItemUseState("L1", "门锁"));

    level.SetItemUseState(" L1 ", " 门锁 ", false);
    EXPECT_TRUE(level.TryGetItemUseState("L1", "门锁", used));
    EXPECT_FALSE(level.IsItemUseState("L1", "门锁"));
    level.SetItemUseState("L1", "门锁", true);
    EXPECT_TRUE(level.IsItemUseState("L1", "门锁"));
    level.SetItemUseState("L1", " ", true);
    EXPECT_EQ(level.GetItemUseStates("L1").size(), 1u);
}

// A record with every field set; the use state goes to `useStateLevel`.
GlobalCacheData FilledRecord(const std::string& useStateLevel) {
    GlobalCacheData record;
    record.IsAd = true;
    record.Set_FPS = 3;
    record.Bag.Items = {"钥匙", "纸条"};
    record.Bag.SelectedItemId = "纸条";
    record.Level.SetObjectActive("卧室", "门", false);
    record.Level.MarkItemPicked("卧室", "钥匙");
    record.Level.SetItemUseState(useStateLevel, "门锁", true);
    record.BoolStates["灯"] = true;
    return record;
}

TEST(GlobalCacheDataTest, StoresItsFieldsUnderTheirNamesAndReadsThemBack) {
    const GlobalCacheData record = FilledRecord("卧室");

    const std::string json = record.ToJson();
    for (const char* name :
         {"\"IsAd\"", "\"IsInit\"", "\"Set_FPS\"", "\"Bag\"", "\"Items\"", "\"SelectedItemId\"", "\"Level\"",
          "\"ObjectStates\"", "\"PickedItemNames\"", "\"ItemUseStates\"", "\"BoolStates\""})
        EXPECT_NE(json.find(name), std::string::npos) << name;

    GlobalCacheData read;
    std::string error;
    ASSERT_TRUE(GlobalCacheData::FromJson(json, read, error)) << error;
    EXPECT_EQ(read, record);
}

// Text as earlier versions stored it: it must read back and be written the same way.
TEST(GlobalCacheDataTest, ARecordStoredByEarlierVersionsReadsBackAndIsWrittenAlike) {
    const std::string stored =
        R"({"Bag":{"Items":["钥匙","纸条"],"SelectedItemId":"纸条"},"BoolStates":{"灯":true},"IsAd":true,)"
        R"("IsInit":false,"Level":{"ItemUseStates":{"Default":{"门锁":true}},"ObjectStates":{"卧室":{"门":false}},)"
        R"("PickedItemNames":{"卧室":["钥匙"]}},"Set_FPS":3})";
    const GlobalCacheData expected = FilledRecord("");

    GlobalCacheData read;
    std::string error;
    ASSERT_TRUE(GlobalCacheData::FromJson(stored, read, error)) << error;
    EXPECT_EQ(read, expected);
    EXPECT_EQ(expected.ToJson(), stored);
}

TEST(GlobalCacheDataTest, PartsMissingFromAStoredRecordStayEmptyAndWrongKindsFail) {
    GlobalCacheData read;
    read.Set_FPS = 2;
    std::string error;
    ASSERT_TRUE(GlobalCacheData::FromJson(R"({"Bag":{"Items":["a"]},"Level":null})", read, error)) << error;
    EXPECT_EQ(read.Bag.Items, std::vector<std::string>{"a"});
    EXPECT_EQ(read.Set_FPS, 0);
    EXPECT_TRUE(read.Level.ObjectStates.empty());

    for (const char* wrong : {R"([1])", R"({"Bag":5})", R"({"BoolStates":{"x":"yes"}})",
                              R"({"Level":{"PickedItemNames":{"L":"钥匙"}}})", "not json"}) {
        EXPECT_FALSE(GlobalCacheData::FromJson(wrong, read, error)) << wrong;
        EXPECT_EQ(read.Bag.Items, std::vector<std::string>{"a"}) << "a failed read leaves the record alone";
    }
}

class GlobalCacheTest : public ::testing::Test {
protected:
    void TearDown() override {
        GlobalCache::EnablePersistentSave = false;
        GlobalCache::IsLoadSave = false;
        GlobalCache::ResetForNewGame();
    }
    Platform::LogCapture log;
};

TEST_F(GlobalCacheTest, LoadSaveWithPersistenceOffStartsANewGame) {
    GlobalCache::Data.Bag.Items = {"钥匙"};
    GlobalCache::Data.BoolStates["灯"] = true;
    GlobalCache::Data.Level.MarkItemPicked("", "纸条");
    GlobalCache::LoadSave();
    EXPECT_TRUE(GlobalCache::IsLoadSave);
    EXPECT_EQ(GlobalCache::Data, GlobalCacheData());
    EXPECT_TRUE(log.Contains("GlobalCache.ResetForNewGame(): the game starts anew, without the save file\n",
                             Platform::LogLevel::Debug));
    GlobalCache::LoadSaveEnd();
    EXPECT_FALSE(GlobalCache::IsLoadSave);
}

TEST_F(GlobalCacheTest, TheAdvertStubMarksTheRecordAndTheFirstInstanceStays) {
    Platform::HeadlessHost host;
    host.GetRuntime().SetActiveScene(host.GetRuntime().CreateScene("Main"));
    auto* first = Platform::GameObject::Create("AD")->AddComponent<ADSystem>();
    Platform::GameObject* second = Platform::GameObject::Create("AD2");
    second->AddComponent<ADSystem>();
    host.Step();
    EXPECT_EQ(ADSystem::Instance(), first);
    EXPECT_EQ(first->gameObject()->GetScene(), host.GetRuntime().DontDestroyOnLoadScene());

    bool called = false;
    first->LoadAD([&] { called = true; }, [&] { called = true; }, "广告");
    EXPECT_TRUE(GlobalCache::Data.IsAd);
    EXPECT_FALSE(called);
}

} // namespace
