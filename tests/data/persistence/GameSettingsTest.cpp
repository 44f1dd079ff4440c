#include "data/GameSettings.h"
#include "data/ESaveSystem.h"
#include "platform/runtime/Log.h"
#include "testkit/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace Kestrel;

namespace {

class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedFolder = ESaveSystem::SaveFolder;
        ESaveSystem::SaveFolder = folder.Path() / "data";
        GameSettings::Reset();
    }
    void TearDown() override {
        GameSettings::Reset();
        ESaveSystem::SaveFolder = savedFolder;
    }
    void WriteFile(const std::string& text) {
        std::filesystem::create_directories(ESaveSystem::SaveFolder);
        std::ofstream(GameSettings::FilePath(), std::ios::binary) << text;
    }

    TemporaryFolder folder;
    std::filesystem::path savedFolder;
    Platform::LogCapture log;
};

// What the player set is written at once (its folder made) and read back by the next start.
TEST_F(GameSettingsTest, ChangesAreWrittenAtOnceAndReadByTheNextStart) {
    GameSettingsData chosen;
    chosen.volume = 0.34f;
    chosen.muted = true;
    chosen.textSpeed = TextSpeed::Instant;
    chosen.textSize = TextSize::Large;
    chosen.highContrast = true;
    int changes = 0;
    GameSettings::Changed.Add(this, nullptr, [&] { ++changes; });
    GameSettings::Set(chosen);
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(GameSettings::Current().volume, 0.3f);
    EXPECT_EQ(GameSettings::MasterVolume(), 0.0f);
    EXPECT_EQ(GameSettings::TypeIntervalFactor(), 0.0f);
    ASSERT_TRUE(std::filesystem::is_regular_file(GameSettings::FilePath()));

    GameSettings::Reset();
    GameSettings::Load();
    GameSettings::Changed.RemoveAll(this);
    chosen.volume = 0.3f;
    EXPECT_EQ(GameSettings::Current(), chosen);
    EXPECT_EQ(changes, 2);
}

// No file is a first start, quietly; a file that cannot be read gives the defaults with a warning
// that names it; a volume out of range is brought back into it.
TEST_F(GameSettingsTest, AMissingOrDamagedFileGivesTheDefaults) {
    const struct Case {
        const char* name;
        const char* text; // nullptr: no file
        bool warns;
        float volume;
    } cases[] = {
        {"no file", nullptr, false, 1},
        {"not JSON", "{\"volume\": 0.5,", true, 1},
        {"a value of the wrong kind", R"({"volume": "loud"})", true, 1},
        {"an unknown text speed", R"({"textSpeed": "Warp"})", true, 1},
        {"a volume above the top", R"({"volume": 7})", false, 1},
        {"a volume below nothing", R"({"volume": -2, "muted": false})", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(ESaveSystem::SaveFolder);
        if (c.text)
            WriteFile(c.text);
        GameSettings::Reset();
        log.Clear();
        GameSettings::Load();
        EXPECT_FLOAT_EQ(GameSettings::Current().volume, c.volume);
        EXPECT_EQ(log.Contains("设置文件读不出来，改用默认设置"), c.warns);
        if (c.warns) {
            EXPECT_TRUE(log.Contains(GameSettings::FilePath().string()));
        }
    }
}

} // namespace
