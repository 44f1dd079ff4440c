#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// A picture in memory: 8-bit RGBA, rows from the top, no padding.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

    std::uint8_t* At(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* At(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }

    // Reads a PNG file; false with the reason in `error` when it cannot.
    static bool LoadPng(const std::string& file, RgbaImage& image, std::string& error);
    bool SavePng(const std::string& file, std::string& error) const;
};

} // namespace Platform
