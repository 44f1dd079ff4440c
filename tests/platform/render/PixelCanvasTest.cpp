#include "platform/render/PixelCanvas.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace Platform {
namespace {

// Text drawn at half its glyphs' size: a pixel over a checkerboard of full and empty coverage is
// half covered, not whichever texel lies nearest its centre.
TEST(PixelCanvasTest, CoverageDrawnSmallerTakesTheMeanOfTheTexelsUnderEachPixel) {
    std::array<std::uint8_t, 16> checkerboard{};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            checkerboard[y * 4 + x] = (x + y) % 2 ? 255 : 0;
    std::vector<std::uint32_t> pixels(4, 0xFF000000u);
    PixelCanvas canvas(pixels.data(), 2, 2, 2 * 4);
    ASSERT_TRUE(canvas.Copy(Texels{checkerboard.data(), 4, 4, 4, true}, {0, 0, 2, 2}, 0, 0, 1, 1,
                            Rgba8{255, 255, 255, 255}, true));
    canvas.Finish();
    for (const std::uint32_t pixel : pixels) {
        EXPECT_NEAR(static_cast<int>((pixel >> 16) & 255), 128, 1);
        EXPECT_EQ(pixel >> 24, 255u);
    }
}

} // namespace
} // namespace Platform
