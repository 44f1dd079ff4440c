#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteSize.h"

#include "platform/runtime/Log.h"
#include "testkit/FixturePath.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Platform {
namespace {

class SpriteCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::unique_ptr<SpriteCache> Cache(BitmapSizing sizing, SpritePixels pixels = SpritePixels::Kept) {
        auto cache = std::make_unique<SpriteCache>(renderer, sizing, pixels);
        cache->SetResolver(ResourceFileFinder::Sprites(Testkit::FixturePath("sprites")));
        return cache;
    }
    // What the texture shows drawn over the whole target.
    std::vector<std::uint32_t> Shown(SDL_Texture* texture) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderFlush(renderer);
        const auto* pixels = static_cast<const std::uint32_t*>(surface->pixels);
        return {pixels, pixels + surface->w * surface->h};
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(SpriteCacheTest, SvgIsRasterisedAtTheSizeDrawnAndReadOnce) {
    auto cache = Cache(BitmapSizing::Resample);
    const SpriteTexture large = cache->Picture("UI/Sprite/钥匙", 128, 256);
    const SpriteTexture small = cache->Picture("UI/Sprite/钥匙", 32, 64);
    EXPECT_EQ(large.width, 128);
    EXPECT_EQ(large.height, 256);
    EXPECT_EQ(small.width, 32);
    EXPECT_EQ(cache->Picture("UI/Sprite/钥匙", 128, 256).texture, large.texture) << "cached per size";
    EXPECT_EQ(cache->FilesRead(), 1);
    EXPECT_EQ(cache->EntryCount(), 2u);
}

TEST_F(SpriteCacheTest, AnAnimatedSizeKeepsOnlyTheRecentSizes) {
    auto cache = Cache(BitmapSizing::Resample);
    for (int frame = 0; frame < 50; ++frame) {
        EXPECT_NE(cache->Picture("UI/Sprite/钥匙", 40 + frame, 80 + 2 * frame).texture, nullptr);
        cache->EndFrame();
    }
    EXPECT_LE(cache->EntryCount(), 6u);
    EXPECT_EQ(cache->FilesRead(), 1);
}

TEST_F(SpriteCacheTest, BitmapsKeepTheirSizeUnlessResampled) {
    EXPECT_EQ(Cache(BitmapSizing::Native)->Picture("UI/Sprite/门", 128, 192).width, 64);
    EXPECT_EQ(Cache(BitmapSizing::Resample)->Picture("UI/Sprite/门", 128, 192).width, 128);
    EXPECT_EQ(Cache(BitmapSizing::Resample)->Picture("UI/Sprite/门", 65, 96).width, 64)
        << "a pixel off is native";
}

TEST_F(SpriteCacheTest, OutlineIsPaddedByItsRadius) {
    auto cache = Cache(BitmapSizing::Native);
    const SpriteTexture outline = cache->Outline("UI/Sprite/门", 64, 96, 6);
    EXPECT_EQ(outline.padding, 7);
    EXPECT_EQ(outline.width, 64 + 14);
    EXPECT_EQ(outline.height, 96 + 14);
    EXPECT_EQ(cache->Outline("UI/Sprite/门", 64, 96, 6).texture, outline.texture);
    EXPECT_NE(cache->Silhouette("UI/Sprite/门", 64, 96).texture, nullptr);
}

TEST_F(SpriteCacheTest, DroppedPixelsLeaveTheTexturesAndMasksAsTheyWere) {
    for (const char* path : {"UI/Sprite/钥匙", "UI/Sprite/门"}) {
        SCOPED_TRACE(path);
        auto kept = Cache(BitmapSizing::Native);
        auto dropped = Cache(BitmapSizing::Native, SpritePixels::Dropped);
        const SpriteTexture picture = dropped->Picture(path, 32, 48);
        ASSERT_NE(picture.texture, nullptr);
        EXPECT_EQ(picture.surface, nullptr);
        EXPECT_NE(kept->Picture(path, 32, 48).surface, nullptr);
        EXPECT_EQ(Shown(dropped->Silhouette(path, 32, 48).texture),
                  Shown(kept->Silhouette(path, 32, 48).texture));
        const SpriteTexture outline = dropped->Outline(path, 32, 48, 3);
        EXPECT_EQ(outline.padding, kept->Outline(path, 32, 48, 3).padding);
        EXPECT_EQ(Shown(outline.texture), Shown(kept->Outline(path, 32, 48, 3).texture));
        EXPECT_EQ(Shown(dropped->Picture(path, 32, 48).texture), Shown(kept->Picture(path, 32, 48).texture));
    }
}

TEST_F(SpriteCacheTest, BadSpritesAreLoggedAndGiveNoTexture) {
    LogCapture log;
    auto cache = Cache(BitmapSizing::Native);
    EXPECT_EQ(cache->Picture("UI/Sprite/Broken", 10, 10).texture, nullptr);
    EXPECT_TRUE(log.Contains("Broken", LogLevel::Warning));
    EXPECT_EQ(cache->Picture("UI/Sprite/Nothing", 10, 10).texture, nullptr);
    EXPECT_TRUE(log.Contains("sprite not found: UI/Sprite/Nothing", LogLevel::Warning));
    EXPECT_EQ(cache->Picture("../sprites/UI/Sprite/门", 10, 10).texture, nullptr);
    EXPECT_TRUE(log.Contains("could leave the resource folder", LogLevel::Warning));
}

TEST(SpriteSizeTest, NaturalSizeOfPngAndSvg) {
    const FileResolver sprites = ResourceFileFinder::Sprites(Testkit::FixturePath("sprites"));
    int width = 0, height = 0;
    ASSERT_TRUE(SpriteSize::Natural(sprites, "UI/Sprite/门", width, height));
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 96);
    ASSERT_TRUE(SpriteSize::Natural(sprites, "UI/Sprite/钥匙", width, height));
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 128);
    EXPECT_FALSE(SpriteSize::Natural(sprites, "UI/Sprite/Broken", width, height));
    EXPECT_FALSE(SpriteSize::Natural(sprites, "UI/Sprite/Nothing", width, height));
    EXPECT_EQ(width, 0);
}

// The game's window icon, as the window host asks for it: rounded corners see through, the
// keyhole is dark in the lit brass ring.
TEST(SpriteRasteriseTest, TheIconIsRasterisedAtTheSizeAskedWithoutARenderer) {
    const Result<RgbaImage> icon =
        SpriteCache::Rasterise("UI/Sprite/图标", 64, 64, ResourceFileFinder::Sprites(Testkit::ContentPath()));
    ASSERT_TRUE(icon) << icon.error();
    ASSERT_EQ(icon->width, 64);
    ASSERT_EQ(icon->height, 64);
    EXPECT_EQ(icon->At(0, 0)[3], 0) << "corner";
    const std::uint8_t* keyhole = icon->At(32, 36);
    EXPECT_EQ(keyhole[3], 255);
    EXPECT_LT(keyhole[0] + keyhole[1] + keyhole[2], 150);
    const std::uint8_t* brass = icon->At(14, 36);
    EXPECT_GT(brass[0], 180);
    EXPECT_GT(brass[0], brass[2] + 80);

    LogCapture log;
    const Result<RgbaImage> missing = SpriteCache::Rasterise(
        "UI/Sprite/Nothing", 64, 64, ResourceFileFinder::Sprites(Testkit::FixturePath("sprites")));
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("UI/Sprite/Nothing"), std::string::npos) << missing.error();
    const Result<RgbaImage> broken = SpriteCache::Rasterise(
        "UI/Sprite/Broken", 64, 64, ResourceFileFinder::Sprites(Testkit::FixturePath("sprites")));
    EXPECT_FALSE(broken);
}

TEST(ResourceFileFinderTest, RefusesPathsThatLeaveTheFolder) {
    for (const char* path : {"UI/Sprite/门", "a", "UI/a.b"})
        EXPECT_TRUE(ResourceFileFinder::IsSafeResourcePath(path)) << path;
    for (const char* path :
         {"", "/etc/passwd", "../x", "UI/../../x", "UI//x", "UI/./x", "C:/x", "UI\\x", "UI/"})
        EXPECT_FALSE(ResourceFileFinder::IsSafeResourcePath(path)) << path;
}

} // namespace
} // namespace Platform
