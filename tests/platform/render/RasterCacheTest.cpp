#include "platform/render/RasterCache.h"
#include "platform/render/SpriteCache.h"

#include "testkit/FixturePath.h"
#include "testkit/TemporaryFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace Platform {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface FilledSurface(int width, int height, std::uint32_t argb) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888),
                    SDL_FreeSurface);
    SDL_FillRect(surface.get(), nullptr, argb);
    return surface;
}

std::uint32_t PixelAt(const SDL_Surface* surface, int x, int y) {
    return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
}

const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)";

TEST(RasterCacheTest, APictureStoredIsLoadedForTheSameBytesAndSizeOnly) {
    TemporaryFolder folder;
    const RasterCache cache(folder.Path());
    EXPECT_EQ(cache.Load(svg, 5, 3), nullptr) << "nothing stored yet";
    Surface picture = FilledSurface(5, 3, 0x80112233u);
    static_cast<std::uint32_t*>(picture->pixels)[picture->pitch / 4 * 2 + 4] = 0xFFABCDEFu;
    ASSERT_TRUE(cache.Store(svg, *picture));

    const Surface loaded(cache.Load(svg, 5, 3), SDL_FreeSurface);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 5);
    EXPECT_EQ(loaded->h, 3);
    EXPECT_EQ(PixelAt(loaded.get(), 0, 0), 0x80112233u);
    EXPECT_EQ(PixelAt(loaded.get(), 4, 2), 0xFFABCDEFu);

    EXPECT_EQ(cache.Load(svg + " ", 5, 3), nullptr) << "a changed file";
    EXPECT_EQ(cache.Load(svg, 3, 5), nullptr) << "another size";
    EXPECT_EQ(RasterCache(folder.Path() / "elsewhere").Load(svg, 5, 3), nullptr);
}

TEST(RasterCacheTest, TheNearestSizeOfTheSameShapeIsFoundForAMissingOne) {
    TemporaryFolder folder;
    const RasterCache cache(folder.Path());
    for (const auto& [width, height] : {std::pair{10, 20}, {30, 60}, {16, 16}})
        ASSERT_TRUE(cache.Store(svg, *FilledSurface(width, height, 0xFF000000u | std::uint32_t(width))));
    ASSERT_TRUE(cache.Store(svg + " ", *FilledSurface(12, 24, 0xFFFFFFFFu)));

    struct Case {
        const char* what;
        std::string bytes;
        int width, height;
        int expectedWidth; // 0: none
    } cases[] = {
        {"the size itself", svg, 30, 60, 30},
        {"nearer the smaller", svg, 14, 28, 10},
        {"nearer the larger", svg, 24, 48, 30},
        {"larger than all", svg, 100, 200, 30},
        {"a square", svg, 40, 40, 16},
        {"a shape none has (3 % off)", svg, 15, 31, 0},
        {"another SVG's only size", svg + " ", 30, 60, 12},
        {"an SVG never kept", svg + "  ", 10, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Surface found(cache.LoadNearest(c.bytes, c.width, c.height), SDL_FreeSurface);
        if (c.expectedWidth == 0) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->w, c.expectedWidth);
    }
}

TEST(RasterCacheTest, DamagedOrForeignEntriesAreIgnoredAndRewritten) {
    TemporaryFolder folder;
    const RasterCache cache(folder.Path());
    const Surface picture = FilledSurface(6, 4, 0xFF00FF00u);
    const std::filesystem::path file = cache.FileOf(svg, 6, 4);
    ASSERT_TRUE(cache.Store(svg, *picture));
    const std::vector<unsigned char> sound = ReadBytes(file);

    struct Damage {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    std::vector<Damage> damages = {{"a flipped pixel", sound},
                                   {"cut short", {sound.begin(), sound.end() - 9}},
                                   {"empty", {}},
                                   {"another SVG under its name", sound},
                                   {"another format", sound},
                                   {"longer", sound}};
    damages[0].bytes[sound.size() - 20] ^= 0x01;
    damages[3].bytes[sound.size() - 6 * 4 * 4 - 8 - 3] ^= 0x20; // a byte of the stored SVG
    damages[4].bytes[8] += 1;                                   // the format's version
    damages[5].bytes.push_back(0);
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        WriteBytes(file, damage.bytes);
        EXPECT_EQ(cache.Load(svg, 6, 4), nullptr);
        ASSERT_TRUE(cache.Store(svg, *picture));
        EXPECT_EQ(ReadBytes(file), sound) << "rewritten whole";
    }
    for (const auto& item : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(item.path(), file) << "no half-written files left";
}

TEST(RasterCacheTest, PruningKeepsTheEntriesUsedLast) {
    TemporaryFolder folder;
    const RasterCache cache(folder.Path());
    const Surface picture = FilledSurface(2, 2, 0xFFFFFFFFu);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(cache.Store(svg + std::to_string(i), *picture));
        std::filesystem::last_write_time(cache.FileOf(svg + std::to_string(i), 2, 2),
                                         std::filesystem::file_time_type::clock::now() -
                                             std::chrono::hours(4 - i));
    }
    SDL_FreeSurface(cache.Load(svg + "0", 2, 2)); // used now: the most recent
    cache.Prune(2);
    EXPECT_TRUE(std::filesystem::exists(cache.FileOf(svg + "0", 2, 2)));
    EXPECT_TRUE(std::filesystem::exists(cache.FileOf(svg + "3", 2, 2)));
    EXPECT_FALSE(std::filesystem::exists(cache.FileOf(svg + "1", 2, 2)));
    EXPECT_FALSE(std::filesystem::exists(cache.FileOf(svg + "2", 2, 2)));
}

TEST(RasterCacheTest, TheFirstFramesPicturesComeFromTheDiskAndAreLeftThere) {
    TemporaryFolder folder;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const auto launch = [&] {
        auto cache = std::make_unique<SpriteCache>(renderer, BitmapSizing::Resample);
        cache->SetResolver(ResourceFileFinder::Sprites(Testkit::FixturePath("sprites")));
        cache->KeepFirstPicturesIn(folder.Path());
        return cache;
    };
    const std::string key = [] {
        const std::vector<unsigned char> bytes =
            ReadBytes(Testkit::FixturePath("sprites") + "/UI/Sprite/钥匙.svg");
        return std::string(bytes.begin(), bytes.end());
    }();
    const RasterCache disk(folder.Path());

    const auto drawOneFrame = [](SpriteCache& cache, int width, int height) {
        const SpriteTexture picture = cache.Picture("UI/Sprite/钥匙", width, height);
        cache.EndFrame();
        return picture;
    };
    drawOneFrame(*launch(), 20, 40);
    const Surface made(disk.Load(key, 20, 40), SDL_FreeSurface);
    ASSERT_NE(made, nullptr) << "the first launch leaves its pictures";

    // What the disk holds is what the next launch shows: here a picture told apart from the SVG's.
    ASSERT_TRUE(disk.Store(key, *FilledSurface(20, 40, 0xFF0000FFu)));
    auto next = launch();
    EXPECT_EQ(PixelAt(drawOneFrame(*next, 20, 40).surface, 10, 20), 0xFF0000FFu);
    drawOneFrame(*next, 30, 60);
    EXPECT_EQ(disk.Load(key, 30, 60), nullptr) << "later frames are not the launch's";
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

TEST(RasterCacheTest, PicturesMadeAheadAreShownAndAnotherSizeStandsInOnlyForTheFirstFrame) {
    TemporaryFolder folder;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const std::vector<unsigned char> bytes =
        ReadBytes(Testkit::FixturePath("sprites") + "/UI/Sprite/钥匙.svg");
    const RasterCache ahead(folder.Path());
    // A colour the SVG has nowhere tells the picture made ahead apart from one rasterised.
    constexpr std::uint32_t madeAhead = 0xFF0000FFu;
    for (const int width : {20, 200})
        ASSERT_TRUE(ahead.Store(std::string(bytes.begin(), bytes.end()),
                                *FilledSurface(width, width * 2, madeAhead)));
    SpriteCache cache(renderer, BitmapSizing::Resample);
    cache.SetResolver(ResourceFileFinder::Sprites(Testkit::FixturePath("sprites")));
    cache.UsePicturesMadeAhead(folder.Path());
    EXPECT_FALSE(cache.RefinePicture()) << "nothing stands in yet";

    const SpriteTexture first = cache.Picture("UI/Sprite/钥匙", 30, 60);
    ASSERT_NE(first.surface, nullptr);
    EXPECT_EQ(first.width, 20) << "the size made ahead stands in";
    EXPECT_EQ(PixelAt(first.surface, 10, 20), madeAhead);
    EXPECT_EQ(cache.Picture("UI/Sprite/钥匙", 199, 400).width, 200)
        << "a pixel off, as the rasteriser rounds, is the size itself: nothing to refine";
    cache.EndFrame();

    ASSERT_TRUE(cache.RefinePicture());
    EXPECT_FALSE(cache.RefinePicture()) << "one stand-in, made once";
    const SpriteTexture refined = cache.Picture("UI/Sprite/钥匙", 30, 60);
    EXPECT_EQ(refined.width, 30);
    EXPECT_EQ(refined.height, 60);
    EXPECT_NE(PixelAt(refined.surface, 15, 30), madeAhead);

    EXPECT_EQ(cache.Picture("UI/Sprite/钥匙", 40, 80).width, 40) << "later frames rasterise a missing size";
    EXPECT_EQ(PixelAt(cache.Picture("UI/Sprite/钥匙", 20, 40).surface, 10, 20), madeAhead)
        << "and take a size made ahead";
    EXPECT_FALSE(cache.RefinePicture());
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

} // namespace
} // namespace Platform
