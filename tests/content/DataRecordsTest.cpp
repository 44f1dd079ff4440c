#include "content/ContentFixture.h"

#include "core/PathData.h"
#include "data/DataCache.h"
#include "data/DataPacket.h"
#include "data/DataSystem.h"
#include "data/LevelData.h"
#include "platform/runtime/Log.h"

#include <gtest/gtest.h>

using namespace ContentFixture;
using namespace Kestrel;

namespace {
enum class Stat { Hp, Mp, Speed, Luck, Charm, Wit, End };
}

template <> struct Platform::EnumTraits<Stat> {
    static constexpr std::array names{std::string_view("Hp"),    std::string_view("Mp"),
                                      std::string_view("Speed"), std::string_view("Luck"),
                                      std::string_view("Charm"), std::string_view("Wit"),
                                      std::string_view("End")};
};

namespace {

// The data system of the record fixture, its maps built by Init.
class DataRecordsTest : public ::testing::Test {
protected:
    DataRecordsTest() {
        UseFixtures("data_records");
        data = Platform::GameObject::Create("Systems")->AddComponent<DataSystem>();
        data->Init();
    }

    Stage stage;
    Platform::LogCapture log;
    DataSystem* data = nullptr;
};

TEST_F(DataRecordsTest, RecordsAnswerToTheirTrimmedIdAndTheirDisplayName) {
    auto scissors = DataSystem::GetItem("剪刀");
    ASSERT_TRUE(scissors);
    EXPECT_EQ(scissors->AssetPath(), "Data/Item/a剪刀");
    EXPECT_EQ(DataSystem::GetItem(" 剪刀 "), nullptr) << "lookups are not trimmed";
    EXPECT_TRUE(log.Contains("未找到道具数据： 剪刀 ", Platform::LogLevel::Warning));

    auto rope = DataSystem::GetItem("b绳子卷");
    ASSERT_TRUE(rope) << "a blank id falls back to the asset's name";
    EXPECT_EQ(DataSystem::GetItem("绳子"), rope);

    EXPECT_EQ(DataSystem::GetItem("同名")->ID, "同名一") << "the first record keeps a shared display name";
    EXPECT_EQ(DataSystem::GetItem("同名二")->ID, "同名二");
    EXPECT_EQ(DataSystem::GetItem("另一根绳子"), nullptr) << "a refused record answers to nothing";

    EXPECT_TRUE(DataSystem::GetPlot("开场"));
    EXPECT_TRUE(DataSystem::GetInfo("木门"));
}

TEST_F(DataRecordsTest, AnIdTakenByAnEarlierAliasIsRefusedAsADuplicate) {
    log.Clear();
    data->Init();
    std::vector<std::string> errors;
    for (const auto& entry : log.Entries())
        errors.push_back(entry.message);
    EXPECT_EQ(errors, std::vector<std::string>{"<color=red>  有重复精灵文件=绳子</color>"})
        << "two records with the same display name are no fault";
}

TEST_F(DataRecordsTest, BlankOrMissingLookupsAnswerNothingQuietly) {
    log.Clear();
    EXPECT_EQ(DataSystem::GetPlot(""), nullptr);
    EXPECT_EQ(DataSystem::GetPlot("　"), nullptr);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(DataSystem::GetPlot("结局"), nullptr);
    EXPECT_TRUE(log.Contains("未找到剧情数据：结局", Platform::LogLevel::Warning));
    EXPECT_EQ(DataSystem::GetInfo("窗"), nullptr);
    EXPECT_TRUE(log.Contains("未找到描述数据：窗", Platform::LogLevel::Warning));

    Platform::Object::Destroy(data);
    stage.host.Step();
    log.Clear();
    EXPECT_EQ(DataSystem::GetItem("剪刀"), nullptr);
    EXPECT_TRUE(log.Entries().empty()) << "without a data system there is nothing to warn about";
}

TEST_F(DataRecordsTest, ALevelsIdFallsBackFromLevelIdToIdToItsName) {
    auto levels = Platform::Resources::LoadAll<Data::LevelData>(PathData::_Data::Path(DataType::Level));
    ASSERT_EQ(levels.size(), 3u);
    std::map<std::string, std::string> ids;
    for (const auto& level : levels)
        ids[level->AssetName()] = level->LevelId();
    EXPECT_EQ(ids["第一关"], "L1");
    EXPECT_EQ(ids["第二关"], "第二关");
    EXPECT_EQ(ids["第三关"], " 房间 ") << "never trimmed";
    EXPECT_EQ(data->ResolveDataId(levels[0].get()), "L1");
    EXPECT_EQ(data->ResolveDataId(nullptr), "");
}

TEST(DataPacketTest, NamedValuesWithTypedReaders) {
    Platform::LogCapture log;
    Data::DataPacket packet;
    packet.Init<Stat>();
    EXPECT_EQ(packet.dataDcit.size(), 6u) << "the member End gets no entry";
    packet.SetData(Stat::Hp, "12");
    packet.SetData(Stat::Mp, "很多");
    packet.SetData(Stat::Speed, 1.5f);
    EXPECT_EQ(packet.GetDataInt(Stat::Hp), 12);
    EXPECT_FLOAT_EQ(packet.GetDataF(Stat::Speed), 1.5f);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(packet.GetDataInt(Stat::Mp), 0);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, Platform::LogLevel::Error);
    EXPECT_TRUE(log.Entries()[0].message.starts_with("获取数值出错！联系开发者\n"));

    packet.dataDcit.clear();
    log.Clear();
    EXPECT_FALSE(packet.Any(Stat::Luck));
    EXPECT_EQ(packet.GetDataInt(Stat::Luck), 0);
    EXPECT_EQ(packet.GetData(Stat::Luck), "");
    EXPECT_TRUE(log.Entries().empty()) << "a missing key is no fault";
    packet.SetData(Stat::Hp, 3);
    packet.SetData(Stat::Luck, "7");
    EXPECT_EQ(packet.dataDcit.back().key, "Luck");
    EXPECT_EQ(packet.GetData(Stat::Luck), "7");
}

class StatCache : public Data::DataCache<Stat> {
public:
    using DataCache::Refresh;
};

TEST(DataCacheTest, APacketFillsTheSlotsItsKeysName) {
    Data::DataPacket packet;
    packet.dataDcit = {{"Hp", " 40 "}, {"Mp", "2.5"}, {"Charm", "9"}, {"Nope", "1"}, {"", "1"}, {"Hp", "41"}};
    StatCache cache;
    cache.Refresh(&packet, 3);
    EXPECT_EQ(cache.dataStrings.size(), 3u);
    EXPECT_EQ(cache.GetDataInt(Stat::Hp), 41) << "a later entry wins";
    EXPECT_FLOAT_EQ(cache.GetDataF(Stat::Mp), 2.5f);
    EXPECT_EQ(cache.GetDataInt(Stat::Mp), 0);
    EXPECT_EQ(cache.GetData(Stat::Charm), "") << "member 4 lies beyond a cache of 3";
    EXPECT_EQ(cache.GetEnum<Stat>(Stat::Hp), Stat::Hp) << "a text that names no member gives the first";
    packet.dataDcit = {{"Speed", "Luck"}};
    cache.Refresh(&packet, 3);
    EXPECT_EQ(cache.GetEnum<Stat>(Stat::Speed), Stat::Luck);
    EXPECT_EQ(cache.GetData(Stat::Hp), "") << "every slot is cleared first";
    cache.Refresh(nullptr, 3);
    EXPECT_EQ(cache.GetData(Stat::Speed), "");
}

} // namespace
