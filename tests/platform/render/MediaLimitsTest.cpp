#include "platform/content/MediaLimits.h"
#include "platform/content/ContentIssues.h"
#include "platform/content/Resources.h"
#include "platform/content/Sprite.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteSize.h"
#include "platform/runtime/Log.h"
#include "testkit/ResourceRoot.h"
#include "testkit/TemporaryFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace Platform {
namespace {

// Headers only: a file that claims a huge picture or sound is a few bytes, never the real thing.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((value >> shift) & 0xFF);
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

std::string Svg(const std::string& attributes) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + attributes +
           "><rect width=\"4\" height=\"4\" fill=\"#fff\"/></svg>";
}

std::string LittleEndian(std::uint32_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i)
        text += static_cast<char>((value >> (8 * i)) & 0xFF);
    return text;
}

std::string WavHeader(std::uint32_t rate, std::uint32_t dataBytes) {
    const auto le = LittleEndian;
    return "RIFF" + le(36 + dataBytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(rate, 4) +
           le(rate * 2, 4) + le(2, 2) + le(16, 2) + "data" + le(dataBytes, 4) + std::string(64, '\0');
}

// Mono IMA ADPCM (4 bits a sample) in one block of `blockBytes`, all of it in the file.
std::string ImaAdpcmWav(std::uint32_t rate, std::uint32_t blockBytes) {
    const auto le = LittleEndian;
    const std::uint32_t samplesPerBlock = (blockBytes - 4) * 2 + 1;
    return "RIFF" + le(40 + blockBytes, 4) + "WAVEfmt " + le(20, 4) + le(0x11, 2) + le(1, 2) + le(rate, 4) +
           le(rate * blockBytes / samplesPerBlock, 4) + le(blockBytes, 2) + le(4, 2) + le(2, 2) +
           le(samplesPerBlock, 2) + "data" + le(blockBytes, 4) + std::string(blockBytes, '\x11');
}

class MediaLimitsTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path file = folder.Path() / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    TemporaryFolder folder;
    LogCapture log;
};

TEST_F(MediaLimitsTest, DeclaredSizesAreReadFromHeadersAndCheckedAgainstTheLimits) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* outcome; // "W×H", or a part of the refusal
    };
    const Case cases[] = {
        {"a.png", PngHeader(64, 96), "64x96"},
        {"b.png", PngHeader(30000, 30000), "declares 30000 × 30000 pixels"},
        {"c.png", PngHeader(4096, 4097), "at most 4096 on a side"},
        {"d.png", PngHeader(4096, 4096), "4096x4096"},
        {"e.png", "GIF89a not a png at all", "is not a PNG file"},
        {"f.svg", Svg("width=\"128\" height=\"64px\""), "128x64"},
        {"g.svg", Svg("viewBox=\"0 0 300 200\""), "300x200"},
        {"h.svg", Svg("width=\"40000\" height=\"40000\""), "declares 40000 × 40000 pixels"},
        {"i.svg", Svg("stroke-width=\"9\" viewBox=\"0,0,10,20\""), "10x20"},
        {"j.svg", Svg("width=\"0\" height=\"10\""), "empty or negative"},
        {"k.svg", "<html></html>", "is not an SVG file"},
    };
    for (const Case& c : cases) {
        const Result<ImageSize> size = MediaLimits::CheckImage(Write(c.file, c.bytes));
        const std::string seen =
            size ? std::to_string(size->width) + "x" + std::to_string(size->height) : size.error();
        EXPECT_NE(seen.find(c.outcome), std::string::npos) << c.file << ": " << seen;
    }
}

TEST_F(MediaLimitsTest, SoundsBeyondTheLimitsAreRefusedByTheirHeaders) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* outcome;
    };
    const Case cases[] = {
        {"a.wav", WavHeader(22050, 64), "22050"},
        {"b.wav", WavHeader(10'000'000, 64), "declares 10000000 samples a second"},
        {"c.wav", "RIFF....WAVE", "no readable WAV format chunk"},
        {"d.wav", "ID3 mp3 in disguise", "is not a WAV file"},
        // The decoder reserves what the data chunk claims, before it reads.
        {"e.wav", WavHeader(22050, 0xFFFFFFF0u), "declares 4294967280 bytes of samples"},
        // 4 KB of ADPCM holds up to 8192 samples (8185 here): at one a second, over two hours to resample.
        {"f.wav", ImaAdpcmWav(1, 4096), "lasts 8192 s"},
        {"g.wav", ImaAdpcmWav(22050, 4096), "22050"},
    };
    for (const Case& c : cases) {
        const Result<SoundFormat> format = MediaLimits::CheckSound(Write(c.file, c.bytes));
        const std::string seen = format ? std::to_string(format->sampleRate) : format.error();
        EXPECT_NE(seen.find(c.outcome), std::string::npos) << c.file << ": " << seen;
    }
    // The header claims an hour, in fewer bytes than a sound may have; the file holds a few, and
    // they decide.
    EXPECT_TRUE(MediaLimits::CheckSound(Write("h.wav", WavHeader(1000, 7'200'000))));
}

// A picture that claims 30000 × 30000 pixels is a content error, is never decoded, and draws nothing.
TEST_F(MediaLimitsTest, AnOversizedSpriteIsAContentErrorAndDrawsNothing) {
    Write("UI/Sprite/巨大.png", PngHeader(30000, 30000));
    Write("UI/Sprite/巨大矢量.svg", Svg("width=\"40000\" height=\"40000\""));
    Testkit::ResourceRoot root(folder.Path());
    ContentIssueCollector issues;
    EXPECT_EQ(Resources::Load<Sprite>("UI/Sprite/巨大"), nullptr);
    EXPECT_EQ(Resources::Load<Sprite>("UI/Sprite/巨大矢量"), nullptr);
    ASSERT_EQ(issues.Issues().size(), 2u);
    EXPECT_EQ(issues.Issues()[0].file, "UI/Sprite/巨大.png");
    EXPECT_NE(issues.Issues()[1].message.find("40000 × 40000"), std::string::npos);

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    {
        SpriteCache cache(renderer, BitmapSizing::Resample);
        cache.SetResolver(ResourceFileFinder::Sprites(folder.Path().string()));
        EXPECT_EQ(cache.Picture("UI/Sprite/巨大", 100, 100).texture, nullptr);
        EXPECT_EQ(cache.Picture("UI/Sprite/巨大矢量", 100, 100).texture, nullptr);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    EXPECT_TRUE(log.Contains("declares 30000 × 30000 pixels", LogLevel::Warning));
    int width = 0, height = 0;
    EXPECT_FALSE(SpriteSize::Natural(ResourceFileFinder::Sprites(folder.Path().string()), "UI/Sprite/巨大",
                                     width, height));
}

} // namespace
} // namespace Platform
