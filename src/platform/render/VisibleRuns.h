#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Platform {

// The runs of pixels with some opacity in each row of an ARGB8888 picture, found once when the
// picture is made, so that copying it blends only where it shows (a vignette is mostly empty).
class VisibleRuns {
public:
    // Columns [begin, end) of one row whose pixels all have some opacity.
    struct Run {
        int begin = 0, end = 0;
    };

    VisibleRuns() = default;
    VisibleRuns(const std::uint8_t* pixels, int width, int height, int pitch);

    std::span<const Run> Row(int y) const {
        return {runs_.data() + firsts_[static_cast<std::size_t>(y)],
                runs_.data() + firsts_[static_cast<std::size_t>(y) + 1]};
    }

private:
    std::vector<Run> runs_;
    // Where each row's runs start in runs_, and one past the last row's.
    std::vector<std::size_t> firsts_;
};

} // namespace Platform
