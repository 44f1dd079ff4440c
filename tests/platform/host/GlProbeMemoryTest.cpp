/*
 * Checks a yes-or-no answer kept on disk under a string that describes the machine. Keep writes
 * the answer and Recall reads it back, giving an empty optional when it has none for that key. The
 * tests share one path between objects, write unusable contents by hand and try paths where no
 * file can be made.
 */
#include "platform/host/GlProbeMemory.h"
#include "testkit/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

using Platform::GlProbeMemory;

const std::string here = "x11 DISPLAY=:0 server=The X.Org Foundation 12101007 card0:0x8086:0x9a49";

TEST(GlProbeMemoryTest, AnswersOnlyForTheMachineItWasKeptFor) {
    TemporaryFolder cache;
    const GlProbeMemory memory(cache.Path() / "kestrel" / "gl-probe");
    EXPECT_EQ(memory.Recall(here), std::nullopt);

    ASSERT_TRUE(memory.Keep(here, true));
    ASSERT_TRUE(memory.Keep("wayland WAYLAND_DISPLAY=wayland-0", false));
    // A later launch reads the file anew.
    const GlProbeMemory later(cache.Path() / "kestrel" / "gl-probe");
    EXPECT_EQ(later.Recall(here), true);
    EXPECT_EQ(later.Recall("wayland WAYLAND_DISPLAY=wayland-0"), false);
    for (const std::string& changed :
         {here + " card1:0x10de:0x2684", std::string("x11 DISPLAY=:1"), std::string()})
        EXPECT_EQ(later.Recall(changed), std::nullopt) << changed;

    // The machine's answer changed (a driver installed): the new one replaces it.
    ASSERT_TRUE(later.Keep(here, false));
    // The first object sees what the second one wrote, so an answer must not be held in memory
    // after Keep.
    EXPECT_EQ(memory.Recall(here), false);
    EXPECT_EQ(memory.Recall("wayland WAYLAND_DISPLAY=wayland-0"), false);
}

TEST(GlProbeMemoryTest, AKeyOfSeveralLinesStaysOneAnswer) {
    TemporaryFolder cache;
    const GlProbeMemory memory(cache.Path() / "gl-probe");
    // Entries are lines of an answer word and a key, so a raw line break here would leave a second
    // line, "software forged", that reads as an entry for "forged".
    ASSERT_TRUE(memory.Keep("x11\nsoftware forged", false));
    EXPECT_EQ(memory.Recall("x11\nsoftware forged"), false);
    EXPECT_EQ(memory.Recall("forged"), std::nullopt);
}

TEST(GlProbeMemoryTest, ADamagedOrForeignFileKnowsNothingAndIsReplaced) {
    // The first contents hold a good entry for this key, but the unknown word "maybe" on the next
    // line voids the whole file.
    for (const std::string& contents :
         {std::string("kestrel gl-probe 1\nsoftware ") + here + "\nmaybe " + here + "\n",
          "kestrel gl-probe 0\nsoftware " + here + "\n", std::string("\x89PNG\r\n"), std::string()}) {
        TemporaryFolder cache;
        const GlProbeMemory memory(cache.Path() / "gl-probe");
        std::ofstream(cache.Path() / "gl-probe", std::ios::binary) << contents;
        EXPECT_EQ(memory.Recall(here), std::nullopt) << contents;
        ASSERT_TRUE(memory.Keep(here, true));
        EXPECT_EQ(memory.Recall(here), true) << contents;
    }
}

TEST(GlProbeMemoryTest, WithoutACacheFolderNothingIsKept) {
    TemporaryFolder cache;
    // A plain file stands where the folder would have to be, so that folder cannot be created.
    std::ofstream(cache.Path() / "file") << "not a folder";
    for (const std::filesystem::path& file : {std::filesystem::path(), cache.Path() / "file" / "gl-probe"}) {
        const GlProbeMemory memory(file);
        EXPECT_FALSE(memory.Keep(here, true)) << file;
        EXPECT_EQ(memory.Recall(here), std::nullopt) << file;
    }
}

} // namespace
