#include "game/PlayerMachine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(SavedGameTest, AKeyTakenInOneRunIsInTheBagOfTheNextAndOutOfTheWindow) {
    PlayerMachine machine;
    ASSERT_TRUE(machine.Play("take_the_key.kscript", persistentSave));
    EXPECT_TRUE(machine.Play("key_kept.kscript", persistentSave));
}

TEST(SavedGameTest, TheStartMenuGoesOnWithTheSavedGameAndTheRestartSavesANewOne) {
    PlayerMachine machine;
    ASSERT_TRUE(machine.Play("take_the_key.kscript", persistentSave));
    // From the key kept to the victory, whose restart starts a new game.
    ASSERT_TRUE(machine.Play("play_on.kscript", persistentSave));
    const std::optional<Kestrel::Data::GlobalCacheData> resumed =
        PlayerMachine::DumpedRecord(machine.WorkFolder() / "resumed.json");
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->Bag.Items, Names{"钥匙"});
    EXPECT_TRUE(machine.Play("new_game.kscript", persistentSave));
}

TEST(SavedGameTest, AHalfWrittenSaveIsSetAsideWithAWarningAndTheGameStartsAfresh) {
    PlayerMachine machine;
    ASSERT_TRUE(machine.Play("take_the_key.kscript", persistentSave));
    const std::filesystem::path save = machine.DataFolder() / "ZuvUvod.Pfile";
    std::vector<unsigned char> half = ReadBytes(save);
    half.resize(half.size() / 2);
    WriteBytes(save, half);

    ASSERT_TRUE(machine.Play("play_on.kscript", persistentSave));
    const std::optional<Kestrel::Data::GlobalCacheData> resumed =
        PlayerMachine::DumpedRecord(machine.WorkFolder() / "resumed.json");
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->Bag.Items, Names{});
    const std::optional<Names> log = PlayerMachine::DumpedLog(machine.WorkFolder() / "resumed.json");
    ASSERT_TRUE(log);
    EXPECT_THAT(*log, testing::Contains(testing::HasSubstr(
                          "warning: the save file cannot be read and was moved to ZuvUvod.Pfile.damaged")));
    EXPECT_EQ(PlayerMachine::Names(machine.DataFolder()), (Names{"ZuvUvod.Pfile", "ZuvUvod.Pfile.damaged"}));
    EXPECT_EQ(ReadBytes(machine.DataFolder() / "ZuvUvod.Pfile.damaged"), half);
}

TEST(SavedGameTest, WithoutPersistentSaveNothingIsWrittenAndEveryLaunchIsANewGame) {
    PlayerMachine machine;
    std::filesystem::remove(machine.DataFolder());
    ASSERT_TRUE(machine.Play("play_on.kscript", {}));
    ASSERT_TRUE(machine.Play("take_the_key.kscript", {}));
    EXPECT_TRUE(machine.Play("new_game.kscript", {}));

    EXPECT_FALSE(std::filesystem::exists(machine.DataFolder()));
    // Nor in the default place of the save file.
    EXPECT_EQ(PlayerMachine::Names(machine.Home()), Names{});
    // The working folder holds the dumps of the script, nothing else.
    EXPECT_EQ(PlayerMachine::Names(machine.WorkFolder()), (Names{"played_on.json", "resumed.json"}));
}

} // namespace
