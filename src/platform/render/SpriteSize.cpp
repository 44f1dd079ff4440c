#include "platform/render/SpriteSize.h"

#include "platform/content/MediaLimits.h"

#include <map>
#include <string>
#include <utility>

namespace Platform {

bool SpriteSize::Natural(const FileResolver& resolver, std::string_view resourcePath, int& width,
                         int& height) {
    static std::map<std::string, std::pair<int, int>> sizes;
    width = height = 0;
    const std::string file = resolver ? resolver(resourcePath) : std::string();
    if (file.empty())
        return false;
    auto it = sizes.find(file);
    if (it == sizes.end()) {
        // The header tells; decoding a whole picture only to measure it would cost its memory.
        std::pair<int, int> size{0, 0};
        if (const Result<ImageSize> declared = MediaLimits::CheckImage(file))
            size = {declared->width, declared->height};
        it = sizes.emplace(file, size).first;
    }
    width = it->second.first;
    height = it->second.second;
    return width > 0 && height > 0;
}

} // namespace Platform
