/*
 * Draws small scenes into pixel arrays in memory and checks that the canvas's quicker ways of
 * drawing give the same pixels as the plain ones. Apart from the test of shrunken coverage, which
 * looks for a known mean, the tests draw a scene twice from the same starting pixels, once in a
 * way that allows the shortcut and once in a way that does not, and ask for exact equality. The
 * canvas works on the caller's array, and Finish has to be called before that array is read, since
 * operations may wait until then.
 */
#include "platform/render/PixelCanvas.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Platform {
namespace {

// Text drawn at half its glyphs' size: a pixel over a checkerboard of full and empty coverage is
// half covered, not whichever texel lies nearest its centre.
TEST(PixelCanvasTest, CoverageDrawnSmallerTakesTheMeanOfTheTexelsUnderEachPixel) {
    // A 2 × 2 block of the board holds two texels of 255 and two of 0, a mean of 127.5; the
    // nearest texel alone would give 0 or 255.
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
        // White at half coverage over black gives 127 or 128 depending on rounding, hence the
        // tolerance of one.
        EXPECT_NEAR(static_cast<int>((pixel >> 16) & 255), 128, 1);
        EXPECT_EQ(pixel >> 24, 255u);
    }
}

// A tinted copy at the sprite's own size multiplies whole rows by the tint; it must draw what the
// texel-by-texel copy of a mirrored sprite (the same texels read backwards) draws.
TEST(PixelCanvasTest, ATintedCopyDrawsWhatTheTexelByTexelCopyDraws) {
    constexpr int width = 16, height = 4;
    std::vector<std::uint32_t> texels(width * height), mirrored(width * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A quarter of the columns is empty, a quarter full and the rest in between. Only the
            // low eight bits survive the shift below: x = 7, y = 0 gives 259, which becomes alpha
            // 3.
            const std::uint32_t alpha = x % 4 == 0   ? 0
                                        : x % 4 == 1 ? 255
                                                     : static_cast<std::uint32_t>(x * 37 + y);
            texels[y * width + x] =
                (alpha << 24) | ((static_cast<std::uint32_t>(x * y) * 2654435761u) & 0xFFFFFFu);
        }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mirrored[y * width + x] = texels[y * width + width - 1 - x];
    const auto bytes = [](const std::vector<std::uint32_t>& pixels) {
        return reinterpret_cast<const std::uint8_t*>(pixels.data());
    };
    for (const Rgba8 tint : {Rgba8{255, 10, 5, 200}, Rgba8{200, 100, 50, 255}, Rgba8{0, 255, 128, 1}}) {
        // A patterned opaque background shows a wrong blend that a plain one could hide, and both
        // canvases start from the same one.
        std::vector<std::uint32_t> straight(width * height), backwards;
        for (std::size_t i = 0; i < straight.size(); ++i)
            straight[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 40503u & 0xFFFFFFu);
        backwards = straight;
        PixelCanvas tabled(straight.data(), width, height, width * 4);
        PixelCanvas texelByTexel(backwards.data(), width, height, width * 4);
        ASSERT_TRUE(tabled.Copy(Texels{bytes(texels), width, height, width * 4, false}, {0, 0, width, height},
                                0, 0, 1, 1, tint, false));
        // Reversing the rows above and drawing with u running from 1 to 0 cancel out, so both
        // copies should show the same picture.
        ASSERT_TRUE(texelByTexel.Copy(Texels{bytes(mirrored), width, height, width * 4, false},
                                      {0, 0, width, height}, 1, 0, 0, 1, tint, false));
        tabled.Finish();
        texelByTexel.Finish();
        EXPECT_EQ(straight, backwards)
            << int{tint.r} << " " << int{tint.g} << " " << int{tint.b} << " " << int{tint.a};
    }
}

// A copy of a sprite that knows where its texels show blends only there; it must draw what blending
// every texel draws, wherever the sprite's runs meet the box's edges, the clip or the canvas's.
TEST(PixelCanvasTest, ACopyBlendingOnlyTheVisibleRunsDrawsWhatBlendingEveryTexelDraws) {
    constexpr int spriteWidth = 24, spriteHeight = 6, width = 32, height = 12;
    // Rows: runs at both edges, none, all, single texels, faint texels between empty ones.
    const char* const shapes[spriteHeight] = {"##....#####.........####", "........................",
                                              "########################", "#.#.#.#.#.#.#.#.#.#.#.#.",
                                              "...++++....++++....+++..", ".+.+.+#######+.+.+.+.+.#"};
    std::vector<std::uint32_t> sprite(spriteWidth * spriteHeight);
    for (int y = 0; y < spriteHeight; ++y)
        for (int x = 0; x < spriteWidth; ++x) {
            const char shape = shapes[y][x];
            // A faint texel gets 1 + x * 9: with '+' in columns 1 to 21 this runs from 10 to 190,
            // so it is never empty nor full.
            const std::uint32_t alpha = shape == '#'   ? 255
                                        : shape == '+' ? static_cast<std::uint32_t>(1 + x * 9)
                                                       : 0;
            // Empty texels keep a colour other than zero, so drawing one without regard to its
            // alpha would show.
            sprite[y * spriteWidth + x] =
                (alpha << 24) | ((static_cast<std::uint32_t>(x * 31 + y * 7) * 2654435761u) & 0xFFFFFFu);
        }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(sprite.data());
    // Texels takes only the address of these runs, so they must outlive the copies that use them.
    const VisibleRuns visible(bytes, spriteWidth, spriteHeight, spriteWidth * 4);
    struct Case {
        const char* name;
        PixelBox box;
        float u0, v0, u1, v1;
        PixelBox clip;
    };
    const PixelBox whole{0, 0, width, height};
    // Boxes are given by their edges, the right and bottom ones excluded. The clipped case starts
    // at (1, 1) and is clipped to {6, 3, 15, 6}, which leaves sprite columns 5 to 13 and rows 2 to
    // 4; in row 4 that cuts the first run (3 to 6) and the second (11 to 14) part way. The last
    // case maps texels 6 to 17 of 24 to 12 pixels, so it too is drawn at the sprite's own size.
    const Case cases[] = {
        {"inside the canvas", {2, 3, 26, 9}, 0, 0, 1, 1, whole},
        {"off the left and top", {-7, -2, 17, 4}, 0, 0, 1, 1, whole},
        {"off the right and bottom", {15, 8, 39, 14}, 0, 0, 1, 1, whole},
        {"clipped inside the runs", {1, 1, 25, 7}, 0, 0, 1, 1, PixelBox{6, 3, 15, 6}},
        {"mirrored", {3, 3, 27, 9}, 1, 0, 0, 1, whole},
        {"upside down", {3, 3, 27, 9}, 0, 1, 1, 0, whole},
        {"the middle of the texels", {4, 2, 16, 8}, 0.25f, 0, 0.75f, 1, whole},
    };
    for (const Case& c : cases)
        for (const Rgba8 tint :
             {Rgba8{255, 255, 255, 255}, Rgba8{255, 255, 255, 128}, Rgba8{255, 30, 20, 200}}) {
            std::vector<std::uint32_t> runs(width * height), every;
            for (std::size_t i = 0; i < runs.size(); ++i)
                runs[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 40503u & 0xFFFFFFu);
            every = runs;
            PixelCanvas runsCanvas(runs.data(), width, height, width * 4);
            PixelCanvas everyCanvas(every.data(), width, height, width * 4);
            runsCanvas.SetClip(&c.clip);
            everyCanvas.SetClip(&c.clip);
            ASSERT_TRUE(
                runsCanvas.Copy(Texels{bytes, spriteWidth, spriteHeight, spriteWidth * 4, false, &visible},
                                c.box, c.u0, c.v0, c.u1, c.v1, tint, false))
                << c.name;
            ASSERT_TRUE(everyCanvas.Copy(Texels{bytes, spriteWidth, spriteHeight, spriteWidth * 4, false},
                                         c.box, c.u0, c.v0, c.u1, c.v1, tint, false))
                << c.name;
            runsCanvas.Finish();
            everyCanvas.Finish();
            EXPECT_EQ(runs, every) << c.name << ", tint alpha " << int{tint.a} << ", green " << int{tint.g};
        }
}

// Drawing hidden by a later opaque fill of a band's rows is skipped when the canvas finishes all at
// once; each scene must come out as when every operation is carried out on its own (nothing to skip).
TEST(PixelCanvasTest, SkippingWhatALaterOpaqueFillHidesDrawsWhatDrawingEverythingDraws) {
    constexpr int width = 40, height = 200;
    std::vector<std::uint32_t> saved(width * height);
    for (std::size_t i = 0; i < saved.size(); ++i)
        saved[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u & 0xFFFFFFu);
    const std::array<std::uint8_t, 4> coverage{0, 128, 255, 64};
    const Rgba8 lid{10, 20, 30, 255}, red{255, 0, 0, 255}, halfBlue{0, 0, 255, 128};
    const CanvasPoint triangle[] = {{0, 0, red}, {40, 10, halfBlue}, {5, 190, red}};
    const PixelBox clip{0, 20, 25, 180};
    // Each scene draws into the canvas, calling `step` between operations.
    using Scene = std::function<void(PixelCanvas & canvas, const std::function<void()>& step)>;
    const std::pair<const char*, Scene> scenes[] = {
        {"lids over the whole width, their edges inside bands",
         [&](PixelCanvas& c, const std::function<void()>& step) {
             c.Restore(saved);
             step();
             c.Fill({0, 0, width, height}, halfBlue);
             step();
             c.FillTriangles(triangle, 1);
             step();
             // The two lids leave rows 90 to 149 open, where the saved picture, the blue and the
             // triangle must still show.
             c.Fill({0, 0, width, 90}, lid);
             step();
             c.Fill({0, 150, width, height}, lid);
         }},
        {"a fill narrower than what it covers, then a wider one",
         [&](PixelCanvas& c, const std::function<void()>& step) {
             c.Restore(saved);
             step();
             c.Fill({5, 0, 35, height}, red);
             step();
             // Red stays visible in columns 5 to 9 and 30 to 34, so this opaque fill must not
             // cause it to be skipped.
             c.Fill({10, 0, 30, height}, lid);
             step();
             c.Fill({0, 0, width, 64}, halfBlue);
         }},
        {"a clipped fill hides only what lies inside its clip",
         [&](PixelCanvas& c, const std::function<void()>& step) {
             c.Restore(saved);
             step();
             EXPECT_TRUE(c.Copy(Texels{coverage.data(), 2, 2, 2, true}, {0, 0, width, height}, 0, 0, 1, 1,
                                red, true));
             step();
             c.SetClip(&clip);
             // The box covers the canvas, but the clip limits the fill to columns 0 to 24 and rows
             // 20 to 179; what was drawn outside that must remain.
             c.Fill({0, 0, width, height}, lid);
             c.SetClip(nullptr);
             step();
             c.Fill({0, 100, width, 110}, halfBlue);
         }},
    };
    for (const auto& [name, scene] : scenes) {
        std::vector<std::uint32_t> once(width * height, 0xFF000000u), each = once;
        PixelCanvas onceCanvas(once.data(), width, height, width * 4);
        PixelCanvas eachCanvas(each.data(), width, height, width * 4);
        // With an empty step the operations wait for one Finish, which is when hidden ones can be
        // skipped.
        scene(onceCanvas, [] {});
        onceCanvas.Finish();
        // Here Finish runs at each step; the scenes do not call step after their last operation,
        // so the Finish below carries that one out.
        scene(eachCanvas, [&] { eachCanvas.Finish(); });
        eachCanvas.Finish();
        EXPECT_EQ(once, each) << name;
    }
}

} // namespace
} // namespace Platform
