#include "testkit/TemporaryFolder.h"

#include "platform/runtime/WholeFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Platform::WholeFile;

TEST(WholeFileTest, ReadsARegularFileWithinTheLimit) {
    TemporaryFolder folder;
    const auto file = folder.Path() / "script.txt";
    WriteBytes(file, {'t', 'a', 'p', '\n'});
    const auto read = WholeFile::Read(file, 4);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, "tap\n");
    EXPECT_EQ(WholeFile::Read(file, 3).error(), "it has 4 bytes; at most 3 are read");
}

TEST(WholeFileTest, RefusesWhatIsNotARegularFileWithoutReading) {
    TemporaryFolder folder;
    EXPECT_EQ(WholeFile::Read(folder.Path() / "none", 100).error(), "it does not exist");
    EXPECT_EQ(WholeFile::Read(folder.Path(), 100).error(), "it is a folder");
    EXPECT_EQ(WholeFile::Read("/dev/zero", 100).error(),
              "it is not a regular file (a FIFO, device or socket)");

    // A FIFO without a writer would block a plain open; if it does, the writer's end is opened
    // after a while so that the test fails instead of hanging.
    const auto fifo = folder.Path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto read = std::async(std::launch::async, [&] { return WholeFile::Read(fifo, 100); });
    if (read.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        ::close(::open(fifo.c_str(), O_WRONLY));
        FAIL() << "the read waited for a writer";
    }
    EXPECT_EQ(read.get().error(), "it is not a regular file (a FIFO, device or socket)");
}

TEST(WholeFileTest, WriteFailuresAreReported) {
    TemporaryFolder folder;
    const auto file = folder.Path() / "shot.png";
    ASSERT_TRUE(WholeFile::Write(file, "picture"));
    EXPECT_EQ(ReadBytes(file), (std::vector<unsigned char>{'p', 'i', 'c', 't', 'u', 'r', 'e'}));

    EXPECT_EQ(WholeFile::Write("/dev/full", "picture").error(), "No space left on device");
    EXPECT_EQ(WholeFile::Write(folder.Path() / "no/such/shot.png", "picture").error(),
              "its folder does not exist");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "no"));
    const auto fifo = folder.Path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(WholeFile::Write(fifo, "picture").error(), "it is a FIFO that nothing reads");
}

} // namespace
