#include "platform/render/RasterCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace Platform {
namespace {

constexpr char magic[8] = {'K', 'S', 'V', 'G', 'P', 'I', 'C', 'T'};
// Raised whenever the entries' layout or the way pictures are made changes.
constexpr std::uint32_t formatVersion = 2;
constexpr const char* suffix = ".picture";

std::uint32_t RasteriserVersion() {
    const SDL_version* image = IMG_Linked_Version();
    return SDL_VERSIONNUM(image->major, image->minor, image->patch);
}

// FNV-1a over bytes; eight at a time where it can, which is what makes checking megabytes cheap.
std::uint64_t Hash(const void* data, std::size_t size, std::uint64_t hash = 14695981039346656037ull) {
    constexpr std::uint64_t prime = 1099511628211ull;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        hash = (hash ^ word) * prime;
    }
    for (; i < size; ++i)
        hash = (hash ^ bytes[i]) * prime;
    return hash;
}

struct Header {
    char magic[8];
    std::uint32_t format, rasteriser;
    std::uint32_t width, height;
    std::uint64_t svgSize;
};

std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

// The start of the names of the picture's files at every size: its bytes' hash.
std::string NamePrefix(std::string_view svg) {
    char name[32];
    SDL_snprintf(name, sizeof name, "%016llx-",
                 static_cast<unsigned long long>(Hash(svg.data(), svg.size())));
    return name;
}

std::size_t PixelBytes(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

} // namespace

std::filesystem::path RasterCache::DefaultFolder() {
    if (auto folder = FromEnvironment("KESTREL_CACHE_DIR"); !folder.empty())
        return folder / "pictures";
    if (auto cacheHome = FromEnvironment("XDG_CACHE_HOME"); !cacheHome.empty())
        return cacheHome / "kestrel" / "pictures";
    if (auto home = FromEnvironment("HOME"); !home.empty())
        return home / ".cache" / "kestrel" / "pictures";
    return {};
}

std::filesystem::path RasterCache::MadeAheadFolder() {
    char* base = SDL_GetBasePath();
    if (!base)
        return {};
    std::filesystem::path folder = std::filesystem::path(base) / "pictures";
    SDL_free(base);
    return folder;
}

std::filesystem::path RasterCache::FileOf(std::string_view svg, int width, int height) const {
    return folder_ / (NamePrefix(svg) + std::to_string(width) + "x" + std::to_string(height) + suffix);
}

SDL_Surface* RasterCache::LoadNearest(std::string_view svg, int width, int height) const {
    if (folder_.empty() || width <= 0 || height <= 0)
        return nullptr;
    const std::string prefix = NamePrefix(svg);
    int bestWidth = 0, bestHeight = 0;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder_, error)) {
        const std::string name = item.path().filename().string();
        int keptWidth = 0, keptHeight = 0;
        if (!name.starts_with(prefix) ||
            std::sscanf(name.c_str() + prefix.size(), "%dx%d", &keptWidth, &keptHeight) != 2 ||
            keptWidth <= 0 || keptHeight <= 0)
            continue;
        const double shape =
            static_cast<double>(keptWidth) * height / (static_cast<double>(keptHeight) * width);
        if (std::abs(shape - 1) > 0.01)
            continue;
        if (bestWidth == 0 || std::abs(keptWidth - width) < std::abs(bestWidth - width))
            bestWidth = keptWidth, bestHeight = keptHeight;
    }
    return bestWidth > 0 ? Load(svg, bestWidth, bestHeight) : nullptr;
}

SDL_Surface* RasterCache::Load(std::string_view svg, int width, int height) const {
    if (folder_.empty() || width <= 0 || height <= 0)
        return nullptr;
    const std::filesystem::path file = FileOf(svg, width, height);
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return nullptr;
    const std::size_t pixelBytes = PixelBytes(width, height);
    const std::size_t expected = sizeof(Header) + svg.size() + pixelBytes + sizeof(std::uint64_t);
    std::error_code error;
    if (std::filesystem::file_size(file, error) != expected || error)
        return nullptr;
    // The header and the SVG first, so that another picture costs no more; the pixels then go
    // straight into the picture.
    std::vector<char> head(sizeof(Header) + svg.size());
    if (!in.read(head.data(), static_cast<std::streamsize>(head.size())))
        return nullptr;
    Header header;
    std::memcpy(&header, head.data(), sizeof header);
    if (std::memcmp(header.magic, magic, sizeof magic) != 0 || header.format != formatVersion ||
        header.rasteriser != RasteriserVersion() || header.width != std::uint32_t(width) ||
        header.height != std::uint32_t(height) || header.svgSize != svg.size() ||
        std::memcmp(head.data() + sizeof header, svg.data(), svg.size()) != 0)
        return nullptr;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!picture)
        return nullptr;
    // Rows of 32-bit pictures have no padding in SDL, so the pixels are one block.
    bool read = picture->pitch == width * 4;
    if (read)
        read = static_cast<bool>(
            in.read(static_cast<char*>(picture->pixels), static_cast<std::streamsize>(pixelBytes)));
    std::uint64_t checksum = 0;
    if (read)
        read = static_cast<bool>(in.read(reinterpret_cast<char*>(&checksum), sizeof checksum));
    if (!read || checksum != Hash(picture->pixels, pixelBytes, Hash(head.data(), head.size()))) {
        SDL_FreeSurface(picture);
        return nullptr;
    }
    // The write time tells which entries were used last.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), error);
    return picture;
}

bool RasterCache::Store(std::string_view svg, const SDL_Surface& picture) const {
    if (folder_.empty() || picture.format->format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    const int width = picture.w, height = picture.h;
    Header header{};
    std::memcpy(header.magic, magic, sizeof magic);
    header.format = formatVersion;
    header.rasteriser = RasteriserVersion();
    header.width = static_cast<std::uint32_t>(width);
    header.height = static_cast<std::uint32_t>(height);
    header.svgSize = svg.size();
    std::vector<char> bytes(sizeof header + svg.size() + PixelBytes(width, height));
    std::memcpy(bytes.data(), &header, sizeof header);
    std::memcpy(bytes.data() + sizeof header, svg.data(), svg.size());
    char* pixels = bytes.data() + sizeof header + svg.size();
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels + static_cast<std::size_t>(y) * width * 4,
                    static_cast<const std::uint8_t*>(picture.pixels) + y * picture.pitch,
                    static_cast<std::size_t>(width) * 4);
    const std::size_t headBytes = sizeof header + svg.size();
    const std::uint64_t checksum = Hash(pixels, bytes.size() - headBytes, Hash(bytes.data(), headBytes));

    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    const std::filesystem::path file = FileOf(svg, width, height);
    std::filesystem::path temporary = file;
    temporary += ".part" + std::to_string(std::random_device{}());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.write(reinterpret_cast<const char*>(&checksum), sizeof checksum);
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

void RasterCache::Prune(std::size_t kept) const {
    struct Found {
        std::filesystem::path file;
        std::filesystem::file_time_type written;
    };
    std::vector<Found> entries;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder_, error)) {
        std::error_code timeError;
        const auto written = item.last_write_time(timeError);
        if (!timeError && item.path().extension() == suffix)
            entries.push_back({item.path(), written});
    }
    if (entries.size() <= kept)
        return;
    std::sort(entries.begin(), entries.end(),
              [](const Found& a, const Found& b) { return a.written > b.written; });
    for (std::size_t i = kept; i < entries.size(); ++i)
        std::filesystem::remove(entries[i].file, error);
}

} // namespace Platform
