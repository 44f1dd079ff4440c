#include "platform/tools/GoldenImage.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace Platform {

bool GoldenImage::UpdateRequested() {
    const char* value = std::getenv(updateVariable);
    return value && std::string_view(value) != "" && std::string_view(value) != "0";
}

double GoldenImage::DifferingFraction(const RgbaImage& actual, const RgbaImage& expected,
                                      int channelThreshold, RgbaImage& diff) {
    if (actual.width != expected.width || actual.height != expected.height) {
        diff = actual;
        return 1;
    }
    diff = RgbaImage(actual.width, actual.height);
    std::size_t differing = 0;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            const std::uint8_t* a = actual.At(x, y);
            const std::uint8_t* e = expected.At(x, y);
            bool differs = false;
            for (int c = 0; c < 4; ++c)
                differs = differs || std::abs(int(a[c]) - int(e[c])) > channelThreshold;
            std::uint8_t* d = diff.At(x, y);
            if (differs) {
                ++differing;
                d[0] = 255, d[1] = 0, d[2] = 0, d[3] = 255;
            } else {
                const auto faded = static_cast<std::uint8_t>((e[0] + e[1] + e[2]) / 12 + 170);
                d[0] = d[1] = d[2] = faded, d[3] = 255;
            }
        }
    const double total = static_cast<double>(actual.width) * actual.height;
    return total > 0 ? static_cast<double>(differing) / total : 0;
}

GoldenResult GoldenImage::Compare(const RgbaImage& actual, const std::string& goldenFile,
                                  const std::string& failureFolder, const GoldenTolerance& tolerance) {
    GoldenResult result;
    std::string error;
    if (UpdateRequested()) {
        std::filesystem::create_directories(std::filesystem::path(goldenFile).parent_path());
        result.passed = actual.SavePng(goldenFile, error);
        result.message = result.passed ? "golden refreshed: " + goldenFile : error;
        return result;
    }
    RgbaImage expected;
    const bool haveGolden = RgbaImage::LoadPng(goldenFile, expected, error);
    RgbaImage diff;
    if (haveGolden) {
        result.differingFraction = DifferingFraction(actual, expected, tolerance.channelThreshold, diff);
        result.passed = result.differingFraction <= tolerance.maxDifferingFraction;
        if (result.passed)
            return result;
    }

    const std::string name = std::filesystem::path(goldenFile).stem().string();
    std::filesystem::create_directories(failureFolder);
    const std::string actualFile = (std::filesystem::path(failureFolder) / (name + ".actual.png")).string();
    actual.SavePng(actualFile, error);
    if (!haveGolden) {
        result.message = "no golden picture " + goldenFile + " (" + error + "); the actual picture is " +
                         actualFile + "; run with " + updateVariable + "=1 to store it";
        return result;
    }
    const std::string diffFile = (std::filesystem::path(failureFolder) / (name + ".diff.png")).string();
    diff.SavePng(diffFile, error);
    if (actual.width != expected.width || actual.height != expected.height)
        result.message = "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) +
                         " differs from the golden's " + std::to_string(expected.width) + "x" +
                         std::to_string(expected.height);
    else
        result.message = std::to_string(result.differingFraction * 100) + "% of the pixels differ (at most " +
                         std::to_string(tolerance.maxDifferingFraction * 100) + "% allowed)";
    result.message += "; actual: " + actualFile + ", difference: " + diffFile + ", golden: " + goldenFile +
                      "; if the change is intended, run with " + updateVariable + "=1";
    return result;
}

} // namespace Platform
