#include "platform/render/VisibleRuns.h"

namespace Platform {

VisibleRuns::VisibleRuns(const std::uint8_t* pixels, int width, int height, int pitch) {
    firsts_.reserve(static_cast<std::size_t>(height) + 1);
    for (int y = 0; y < height; ++y) {
        firsts_.push_back(runs_.size());
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < width;) {
            if ((row[x] >> 24) == 0) {
                ++x;
                continue;
            }
            const int begin = x;
            while (x < width && (row[x] >> 24) != 0)
                ++x;
            runs_.push_back(Run{begin, x});
        }
    }
    firsts_.push_back(runs_.size());
}

} // namespace Platform
