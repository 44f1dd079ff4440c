#include "platform/tools/GoldenImage.h"

#include "testkit/Golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace Platform {
namespace {

RgbaImage Filled(int width, int height, std::uint8_t grey) {
    RgbaImage image(width, height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = i % 4 == 3 ? 255 : grey;
    return image;
}

class GoldenImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These cases exercise comparing; a refresh run must not turn them into writes.
        if (const char* value = std::getenv(GoldenImage::updateVariable))
            savedUpdate = value;
        unsetenv(GoldenImage::updateVariable);
        // A folder per case: CTest runs the cases as parallel processes.
        folder = Testkit::GoldenFailureFolder() / "self-test" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        golden = (folder / "stored.png").string();
        std::string error;
        ASSERT_TRUE(Filled(100, 100, 100).SavePng(golden, error)) << error;
    }
    void TearDown() override {
        if (!savedUpdate.empty())
            setenv(GoldenImage::updateVariable, savedUpdate.c_str(), 1);
    }
    std::filesystem::path folder;
    std::string golden;
    std::string savedUpdate;
};

TEST_F(GoldenImageTest, PassesWithinTheTolerance) {
    RgbaImage actual = Filled(100, 100, 110); // every channel 10 off, under the threshold
    for (int x = 0; x < 20; ++x)
        actual.At(x, 0)[0] = 255; // 0.2% of the pixels far off
    EXPECT_TRUE(GoldenImage::Compare(actual, golden, folder.string()).passed);
    EXPECT_FALSE(std::filesystem::exists(folder / "stored.actual.png"));
}

TEST_F(GoldenImageTest, FailureWritesTheActualPictureAndTheDifference) {
    RgbaImage actual = Filled(100, 100, 100);
    for (int x = 0; x < 100; ++x)
        actual.At(x, 50)[1] = 0;
    const GoldenResult result = GoldenImage::Compare(actual, golden, folder.string());
    EXPECT_FALSE(result.passed);
    EXPECT_DOUBLE_EQ(result.differingFraction, 0.01);
    EXPECT_NE(result.message.find("KESTREL_UPDATE_GOLDENS=1"), std::string::npos);
    RgbaImage diff;
    std::string error;
    ASSERT_TRUE(RgbaImage::LoadPng((folder / "stored.diff.png").string(), diff, error)) << error;
    EXPECT_EQ(diff.At(3, 50)[0], 255);
    EXPECT_EQ(diff.At(3, 50)[1], 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "stored.actual.png"));
}

TEST_F(GoldenImageTest, SizeMismatchAndMissingGoldenFail) {
    EXPECT_FALSE(GoldenImage::Compare(Filled(50, 100, 100), golden, folder.string()).passed);
    const GoldenResult missing =
        GoldenImage::Compare(Filled(10, 10, 0), (folder / "absent.png").string(), folder.string());
    EXPECT_FALSE(missing.passed);
    EXPECT_NE(missing.message.find("no golden picture"), std::string::npos);
}

TEST_F(GoldenImageTest, RefreshWritesTheGolden) {
    setenv(GoldenImage::updateVariable, "1", 1);
    const GoldenResult result =
        GoldenImage::Compare(Filled(10, 10, 7), (folder / "fresh.png").string(), folder.string());
    unsetenv(GoldenImage::updateVariable);
    EXPECT_TRUE(result.passed);
    RgbaImage stored;
    std::string error;
    ASSERT_TRUE(RgbaImage::LoadPng((folder / "fresh.png").string(), stored, error)) << error;
    EXPECT_EQ(stored.At(5, 5)[0], 7);
}

} // namespace
} // namespace Platform
