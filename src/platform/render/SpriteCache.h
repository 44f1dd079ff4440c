#pragma once

#include "platform/content/ResourceFileFinder.h"
#include "platform/render/RgbaImage.h"
#include "platform/render/VisibleRuns.h"
#include "platform/runtime/Result.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Platform {

class RasterCache;

// Bitmap (PNG) sprites are drawn at their own size and filtered by the renderer, or, on renderers
// that sample without filtering (the software one), resampled once to the size they are drawn at.
enum class BitmapSizing { Native, Resample };

// Whether a sprite's pixels stay beside its texture: drawing without SDL reads them, a renderer
// that draws through SDL alone needs only the texture.
enum class SpritePixels { Kept, Dropped };

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    // The texture's pixels (ARGB8888), for drawing without SDL; nullptr when they are dropped.
    const SDL_Surface* surface = nullptr;
    // Where those pixels have some opacity; nullptr with them.
    const VisibleRuns* visible = nullptr;
    int width = 0, height = 0;
    // Pixels added around the sprite on each side (outline textures).
    int padding = 0;
};

// Sprite textures of one renderer, loaded by resource path (".svg", else ".png") and cached:
// SVG rasterised at the size drawn, cached per size; outline and silhouette masks made from the
// sprite's alpha. Entries not used for a while are dropped, and a sprite keeps only its few most
// recently drawn sizes. A missing or broken sprite is logged once and yields no texture.
class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, BitmapSizing sizing, SpritePixels pixels = SpritePixels::Kept);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    void SetResolver(FileResolver resolver);
    // The SVG pictures of the first frame that makes any, the one a launch waits for, are taken
    // from this folder when an earlier launch left them there, and are left there for the next.
    void KeepFirstPicturesIn(const std::filesystem::path& folder);
    // SVG pictures made when the game was built (kept as KeepFirstPicturesIn keeps them, in a
    // folder that is only read): a picture there is not rasterised. Until the first frame with
    // pictures is drawn, one kept at another size of the same shape stands in for a missing size,
    // scaled as it is drawn; RefinePicture then makes the size asked for.
    void UsePicturesMadeAhead(const std::filesystem::path& folder);
    // Rasterises one stand-in picture at the size it was asked for; false when none is left.
    bool RefinePicture();

    // The sprite's picture at width × height as drawing makes it (an SVG rasterised at that size,
    // a PNG resampled), without a renderer: for pictures handed to the system, such as the
    // window's icon. A missing or broken sprite is a failure naming it.
    static Result<RgbaImage> Rasterise(std::string_view path, int width, int height,
                                       FileResolver resolver = ResourceFileFinder::Sprites());

    // The sprite for drawing at about width × height output pixels.
    SpriteTexture Picture(std::string_view path, int width, int height);
    // White where the sprite is, with its alpha (the highlight's brightening).
    SpriteTexture Silhouette(std::string_view path, int width, int height);
    // The sprite's shape grown by `radius` pixels of the sized picture, soft at the rim, white.
    SpriteTexture Outline(std::string_view path, int width, int height, float radius);

    // Drops entries unused for many frames; call once per frame.
    void EndFrame();
    std::size_t EntryCount() const { return entries_.size(); }
    // Source files read so far (a sprite is read once however often and at whatever size it is drawn).
    int FilesRead() const { return filesRead_; }

private:
    struct Source;
    struct Entry;
    enum class Variant { Picture, Silhouette, Outline };

    Source* FindSource(std::string_view path);
    Entry* FindEntry(std::string_view path, Variant variant, int width, int height, int radiusHalves);
    // standIn (optional) learns whether the picture is one of another size.
    SDL_Surface* MakePicture(Source& source, int width, int height, bool* standIn = nullptr);
    // Makes the entry's texture from its picture (the entry takes it); false when it cannot.
    bool Prepare(Entry& entry, SDL_Surface* picture);
    void DropOldestSize(std::string_view path);

    SDL_Renderer* renderer_;
    BitmapSizing sizing_;
    SpritePixels pixels_;
    FileResolver resolver_;
    std::unique_ptr<RasterCache> firstPictures_;
    std::unique_ptr<RasterCache> madeAhead_;
    bool firstPicturesMade_ = false;
    // Whether a frame with pictures ended: stand-ins are for the first one only.
    bool picturesDrawn_ = false;
    bool picturesMadeThisFrame_ = false;
    std::map<std::string, std::unique_ptr<Source>, std::less<>> sources_;
    std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries_;
    std::int64_t frame_ = 0;
    int filesRead_ = 0;
};

} // namespace Platform
