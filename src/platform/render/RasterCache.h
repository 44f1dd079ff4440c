#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

struct SDL_Surface;

namespace Platform {

// SVG pictures as rasterised before, kept in files between launches: one file per picture, named
// after a hash of the SVG's bytes and the size. An entry holds the SVG's bytes, the size and the
// format's and the rasteriser's versions beside the pixels and their checksum, and it is used only
// when all of them match; anything else (another picture, a damaged or cut file) is a miss, and the
// picture made instead replaces it. Files are written whole under another name, then renamed.
// Safe to use from several threads at once.
class RasterCache {
public:
    explicit RasterCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // KESTREL_CACHE_DIR when set, else $XDG_CACHE_HOME/kestrel, else ~/.cache/kestrel; a folder
    // "pictures" inside. Empty when there is no home.
    static std::filesystem::path DefaultFolder();
    // The folder "pictures" beside the game's program, where its build leaves the pictures the
    // first screens draw (read only; see SpriteCache::UsePicturesMadeAhead). Empty when the program's
    // folder is not known.
    static std::filesystem::path MadeAheadFolder();

    // The picture (ARGB8888, owned by the caller) made from exactly these bytes at this size;
    // nullptr when there is no sound entry.
    SDL_Surface* Load(std::string_view svg, int width, int height) const;
    // The picture made from exactly these bytes at the kept size nearest width × height among
    // those of the same shape (sides in proportion within 1 %); nullptr when none is kept.
    SDL_Surface* LoadNearest(std::string_view svg, int width, int height) const;
    // Keeps the ARGB8888 picture; false when it cannot be written (nothing half-written remains).
    bool Store(std::string_view svg, const SDL_Surface& picture) const;
    // Removes all but the `kept` most recently used entries.
    void Prune(std::size_t kept) const;

    // The file that holds, or would hold, the picture of these bytes at this size.
    std::filesystem::path FileOf(std::string_view svg, int width, int height) const;

private:
    std::filesystem::path folder_;
};

} // namespace Platform
