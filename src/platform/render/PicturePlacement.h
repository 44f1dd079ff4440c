#pragma once

#include <algorithm>
#include <cmath>

namespace Platform {

// Where a picture of the list's size lies in a target of another size: scaled to fit and centred,
// the bars on whole pixels. Target point = picture point × scale + offset (both y down).
struct PicturePlacement {
    float scale = 1, offsetX = 0, offsetY = 0;

    static PicturePlacement Fit(int targetWidth, int targetHeight, int pictureWidth, int pictureHeight) {
        if (targetWidth <= 0 || targetHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
            return {};
        const float width = static_cast<float>(targetWidth), height = static_cast<float>(targetHeight);
        const float scale =
            std::min(width / static_cast<float>(pictureWidth), height / static_cast<float>(pictureHeight));
        return {scale, std::floor((width - static_cast<float>(pictureWidth) * scale) / 2),
                std::floor((height - static_cast<float>(pictureHeight) * scale) / 2)};
    }
};

} // namespace Platform
