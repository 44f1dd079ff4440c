#include "platform/render/SpriteCache.h"

#include "platform/content/MediaLimits.h"
#include "platform/render/RasterCache.h"
#include "platform/runtime/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace Platform {
namespace {

constexpr int largestSide = MediaLimits::maxImageSide;
// Entries unused for this many frames are dropped (checked every `sweepInterval` frames).
constexpr std::int64_t unusedFrames = 300;
constexpr std::int64_t sweepInterval = 60;
// Prepared textures kept per sprite (sizes and variants): a sprite whose size is animated would
// otherwise leave one picture per frame behind.
constexpr std::size_t sizesPerSprite = 6;
// Pictures kept on disk for launches: those of a few screens and window sizes.
constexpr std::size_t picturesOnDisk = 64;

std::uint32_t* Row(SDL_Surface* surface, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
}

SDL_Surface* ToArgb(SDL_Surface* surface) {
    if (!surface)
        return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

// The SVG rasterised at width × height; 0 × 0 is its natural size.
SDL_Surface* RasteriseSvg(const std::string& text, int width, int height) {
    SDL_RWops* stream = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!stream)
        return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(stream, width, height);
    SDL_RWclose(stream);
    return ToArgb(surface);
}

// The SVG at width × height from the disk's cache when it has it, else rasterised and kept there.
SDL_Surface* RasteriseSvg(const std::string& text, int width, int height, const RasterCache& disk) {
    if (SDL_Surface* kept = disk.Load(text, width, height))
        return kept;
    SDL_Surface* made = RasteriseSvg(text, width, height);
    // A cache that cannot be written only costs the next launch the rasterising.
    if (made)
        disk.Store(text, *made);
    return made;
}

bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The sprite's alpha grown by `radius` pixels with a one-pixel soft rim, in a picture padded on
// every side. Only pixels at the shape's border stamp the disk: inside, the shape covers itself.
SDL_Surface* GrowAlpha(SDL_Surface* picture, float radius, int padding) {
    const int width = picture->w + 2 * padding;
    const int height = picture->h + 2 * padding;
    struct Offset {
        int dx, dy;
        float weight;
    };
    std::vector<Offset> disk;
    for (int dy = -padding; dy <= padding; ++dy)
        for (int dx = -padding; dx <= padding; ++dx) {
            const float weight = std::clamp(radius + 0.5f - std::hypot(float(dx), float(dy)), 0.f, 1.f);
            if (weight > 0)
                disk.push_back({dx, dy, weight});
        }
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(width) * height, 0);
    auto alpha = [picture](int x, int y) -> int {
        if (x < 0 || y < 0 || x >= picture->w || y >= picture->h)
            return 0;
        return static_cast<int>(Row(picture, y)[x] >> 24);
    };
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x) {
            const int a = alpha(x, y);
            if (a == 0)
                continue;
            const std::size_t at = static_cast<std::size_t>(y + padding) * width + x + padding;
            grown[at] = std::max<std::uint8_t>(grown[at], static_cast<std::uint8_t>(a));
            const bool border =
                alpha(x - 1, y) < a || alpha(x + 1, y) < a || alpha(x, y - 1) < a || alpha(x, y + 1) < a;
            if (!border)
                continue;
            for (const Offset& offset : disk) {
                std::uint8_t& target = grown[static_cast<std::size_t>(y + padding + offset.dy) * width + x +
                                             padding + offset.dx];
                target = std::max(target, static_cast<std::uint8_t>(static_cast<float>(a) * offset.weight));
            }
        }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = Row(surface, y);
        for (int x = 0; x < width; ++x)
            row[x] = (static_cast<std::uint32_t>(grown[static_cast<std::size_t>(y) * width + x]) << 24) |
                     0xFFFFFFu;
    }
    return surface;
}

} // namespace

struct SpriteCache::Source {
    std::string file;
    bool missing = false;
    bool svg = false;
    std::string svgText;
    SDL_Surface* bitmap = nullptr;
    ~Source() {
        if (bitmap)
            SDL_FreeSurface(bitmap);
    }
};

struct SpriteCache::Entry {
    SDL_Surface* surface = nullptr;
    VisibleRuns visible;
    SpriteTexture sprite;
    std::int64_t lastUsed = 0;
    // A picture made ahead at another size, and what RefinePicture makes in its place.
    bool standIn = false;
    Source* source = nullptr;
    int width = 0, height = 0;
    ~Entry() {
        if (sprite.texture)
            SDL_DestroyTexture(sprite.texture);
        if (surface)
            SDL_FreeSurface(surface);
    }
};

SpriteCache::SpriteCache(SDL_Renderer* renderer, BitmapSizing sizing, SpritePixels pixels)
    : renderer_(renderer), sizing_(sizing), pixels_(pixels), resolver_(ResourceFileFinder::Sprites()) {}

SpriteCache::~SpriteCache() = default;

Result<RgbaImage> SpriteCache::Rasterise(std::string_view path, int width, int height,
                                         FileResolver resolver) {
    SpriteCache cache(nullptr, BitmapSizing::Resample);
    cache.resolver_ = std::move(resolver);
    Source* source = cache.FindSource(path);
    if (!source)
        return Failure{"sprite " + std::string(path) + " is missing or cannot be read"};
    SDL_Surface* surface =
        cache.MakePicture(*source, std::clamp(width, 1, largestSide), std::clamp(height, 1, largestSide));
    if (!surface)
        return Failure{"sprite " + std::string(path) + " cannot be drawn: " + SDL_GetError()};
    RgbaImage image(surface->w, surface->h);
    const int converted =
        SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, image.pixels.data(), surface->w * 4);
    SDL_FreeSurface(surface);
    if (converted != 0)
        return Failure{"sprite " + std::string(path) + " cannot be converted: " + SDL_GetError()};
    return image;
}

void SpriteCache::KeepFirstPicturesIn(const std::filesystem::path& folder) {
    firstPictures_ = folder.empty() ? nullptr : std::make_unique<RasterCache>(folder);
}

void SpriteCache::UsePicturesMadeAhead(const std::filesystem::path& folder) {
    madeAhead_ = folder.empty() ? nullptr : std::make_unique<RasterCache>(folder);
}

void SpriteCache::SetResolver(FileResolver resolver) {
    resolver_ = std::move(resolver);
    entries_.clear();
    sources_.clear();
}

SpriteCache::Source* SpriteCache::FindSource(std::string_view path) {
    if (auto it = sources_.find(path); it != sources_.end())
        return it->second->missing ? nullptr : it->second.get();
    auto source = std::make_unique<Source>();
    const std::string file = resolver_ ? resolver_(path) : std::string();
    source->file = file;
    const Result<ImageSize> declared =
        file.empty() ? Result<ImageSize>(Failure{}) : MediaLimits::CheckImage(file);
    if (file.empty()) {
        Log::Warning("sprite not found: " + std::string(path));
        source->missing = true;
    } else if (!declared) {
        Log::Warning("sprite " + file + " cannot be read: " + declared.error());
        source->missing = true;
    } else if (EndsWith(file, ".svg")) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        source->svg = true;
        source->svgText = text.str();
        ++filesRead_;
    } else {
        source->bitmap = ToArgb(IMG_Load(file.c_str()));
        ++filesRead_;
        if (!source->bitmap) {
            Log::Warning("sprite " + file + " cannot be read: " + IMG_GetError());
            source->missing = true;
        }
    }
    Source* found = source->missing ? nullptr : source.get();
    sources_.emplace(std::string(path), std::move(source));
    return found;
}

SDL_Surface* SpriteCache::MakePicture(Source& source, int width, int height, bool* standIn) {
    if (source.svg) {
        picturesMadeThisFrame_ = true;
        if (madeAhead_) {
            SDL_Surface* ahead = standIn && !picturesDrawn_
                                     ? madeAhead_->LoadNearest(source.svgText, width, height)
                                     : madeAhead_->Load(source.svgText, width, height);
            if (ahead) {
                // The rasteriser itself rounds a side to keep the SVG's proportions: a pixel off is
                // the size asked for.
                if (standIn)
                    *standIn = std::abs(ahead->w - width) > 1 || std::abs(ahead->h - height) > 1;
                return ahead;
            }
        }
        if (!firstPictures_)
            return RasteriseSvg(source.svgText, width, height);
        firstPicturesMade_ = true;
        return RasteriseSvg(source.svgText, width, height, *firstPictures_);
    }
    if (width == source.bitmap->w && height == source.bitmap->h)
        return SDL_DuplicateSurface(source.bitmap);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scaled && SDL_SoftStretchLinear(source.bitmap, nullptr, scaled, nullptr) != 0) {
        SDL_FreeSurface(scaled);
        return nullptr;
    }
    return scaled;
}

SpriteCache::Entry* SpriteCache::FindEntry(std::string_view path, Variant variant, int width, int height,
                                           int radiusHalves) {
    Source* source = FindSource(path);
    if (!source)
        return nullptr;
    width = std::clamp(width, 1, largestSide);
    height = std::clamp(height, 1, largestSide);
    if (!source->svg) {
        const bool nearNative =
            std::abs(width - source->bitmap->w) <= 1 && std::abs(height - source->bitmap->h) <= 1;
        if (sizing_ == BitmapSizing::Native || nearNative) {
            width = source->bitmap->w;
            height = source->bitmap->h;
        }
    }
    std::string key = std::string(path) + '|' + std::to_string(static_cast<int>(variant)) + '|' +
                      std::to_string(width) + 'x' + std::to_string(height) + '|' +
                      std::to_string(radiusHalves);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second->lastUsed = frame_;
        return it->second->sprite.texture ? it->second.get() : nullptr;
    }
    DropOldestSize(path);
    auto entry = std::make_unique<Entry>();
    entry->lastUsed = frame_;
    SDL_Surface* made = nullptr;
    if (variant == Variant::Picture) {
        made = MakePicture(*source, width, height, &entry->standIn);
        entry->source = source;
        entry->width = width;
        entry->height = height;
        if (!made && source->svg) {
            // A broken SVG shows at its first rasterising (the first frame must not parse every
            // picture twice); from then on it is missing.
            Log::Warning("sprite " + source->file + " cannot be read: " + IMG_GetError());
            source->missing = true;
            return nullptr;
        }
    } else if (Entry* picture = FindEntry(path, Variant::Picture, width, height, 0)) {
        // Dropped pixels are made again: masks are made seldom, for the few things highlighted.
        SDL_Surface* pixels = picture->surface ? picture->surface : MakePicture(*source, width, height);
        const bool madeAgain = pixels != picture->surface;
        if (pixels && variant == Variant::Outline) {
            const float radius = static_cast<float>(radiusHalves) / 2;
            entry->sprite.padding = static_cast<int>(std::ceil(radius)) + 1;
            made = GrowAlpha(pixels, radius, entry->sprite.padding);
            if (madeAgain)
                SDL_FreeSurface(pixels);
        } else if (pixels) {
            made = madeAgain ? pixels : SDL_DuplicateSurface(pixels);
            if (made)
                for (int y = 0; y < made->h; ++y)
                    for (int x = 0; x < made->w; ++x)
                        Row(made, y)[x] |= 0xFFFFFFu;
        }
    }
    if (!made || !Prepare(*entry, made))
        Log::Warning("sprite " + std::string(path) + " cannot be prepared for drawing: " + SDL_GetError());
    Entry* prepared = entry->sprite.texture ? entry.get() : nullptr;
    entries_.emplace(std::move(key), std::move(entry));
    return prepared;
}

bool SpriteCache::Prepare(Entry& entry, SDL_Surface* picture) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, picture);
    if (!texture) {
        SDL_FreeSurface(picture);
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (entry.sprite.texture)
        SDL_DestroyTexture(entry.sprite.texture);
    if (entry.surface)
        SDL_FreeSurface(entry.surface);
    entry.sprite.texture = texture;
    entry.sprite.width = picture->w;
    entry.sprite.height = picture->h;
    if (pixels_ == SpritePixels::Dropped) {
        SDL_FreeSurface(picture);
        picture = nullptr;
    }
    entry.surface = picture;
    entry.sprite.surface = picture;
    entry.visible = picture ? VisibleRuns(static_cast<const std::uint8_t*>(picture->pixels), picture->w,
                                          picture->h, picture->pitch)
                            : VisibleRuns();
    entry.sprite.visible = picture ? &entry.visible : nullptr;
    return true;
}

bool SpriteCache::RefinePicture() {
    for (auto& [key, entry] : entries_) {
        if (!entry->standIn)
            continue;
        entry->standIn = false;
        // Should the exact size fail, the stand-in stays.
        if (SDL_Surface* exact = RasteriseSvg(entry->source->svgText, entry->width, entry->height))
            Prepare(*entry, exact);
        return true;
    }
    return false;
}

void SpriteCache::DropOldestSize(std::string_view path) {
    const std::string prefix = std::string(path) + '|';
    auto oldest = entries_.end();
    std::size_t count = 0;
    for (auto it = entries_.lower_bound(prefix); it != entries_.end() && it->first.starts_with(prefix);
         ++it) {
        ++count;
        if (oldest == entries_.end() || it->second->lastUsed < oldest->second->lastUsed)
            oldest = it;
    }
    // Only entries of earlier frames go: this frame may still draw the ones it asked for.
    if (count >= sizesPerSprite && oldest->second->lastUsed < frame_)
        entries_.erase(oldest);
}

SpriteTexture SpriteCache::Picture(std::string_view path, int width, int height) {
    Entry* entry = FindEntry(path, Variant::Picture, width, height, 0);
    return entry ? entry->sprite : SpriteTexture{};
}

SpriteTexture SpriteCache::Silhouette(std::string_view path, int width, int height) {
    Entry* entry = FindEntry(path, Variant::Silhouette, width, height, 0);
    return entry ? entry->sprite : SpriteTexture{};
}

SpriteTexture SpriteCache::Outline(std::string_view path, int width, int height, float radius) {
    const int radiusHalves = std::clamp(static_cast<int>(std::lround(radius * 2)), 1, 256);
    Entry* entry = FindEntry(path, Variant::Outline, width, height, radiusHalves);
    return entry ? entry->sprite : SpriteTexture{};
}

void SpriteCache::EndFrame() {
    picturesDrawn_ = picturesDrawn_ || picturesMadeThisFrame_;
    picturesMadeThisFrame_ = false;
    if (firstPicturesMade_) {
        firstPictures_->Prune(picturesOnDisk);
        firstPictures_.reset();
        firstPicturesMade_ = false;
    }
    ++frame_;
    if (frame_ % sweepInterval != 0)
        return;
    std::erase_if(entries_,
                  [this](const auto& item) { return item.second->lastUsed < frame_ - unusedFrames; });
}

} // namespace Platform
