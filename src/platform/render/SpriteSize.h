#pragma once

#include "platform/content/ResourceFileFinder.h"

#include <string_view>

namespace Platform {

// A sprite's own size in pixels (a PNG's pixels, an SVG's declared size), for layout that keeps a
// sprite's aspect or sets a graphic to its native size. Read once per file. Main thread only.
class SpriteSize {
public:
    // False (width and height 0) when the sprite has no readable file.
    static bool Natural(const FileResolver& resolver, std::string_view resourcePath, int& width, int& height);
};

} // namespace Platform
