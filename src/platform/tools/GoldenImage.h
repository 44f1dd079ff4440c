#pragma once

#include "platform/render/RgbaImage.h"

#include <string>

namespace Platform {

struct GoldenTolerance {
    // A pixel differs when any channel is further off than this (0..255).
    int channelThreshold = 16;
    // The comparison fails when more than this share of the pixels differ.
    double maxDifferingFraction = 0.002;
};

struct GoldenResult {
    bool passed = false;
    double differingFraction = 0;
    // Why it failed, and where the actual picture and the difference were written.
    std::string message;
};

// Compares rendered pictures with stored ones. To refresh the stored pictures after an intended
// change of drawing, run the tests with KESTREL_UPDATE_GOLDENS=1: each compared picture is then
// written over its golden file (and the comparison passes); review the new files before committing.
class GoldenImage {
public:
    static constexpr const char* updateVariable = "KESTREL_UPDATE_GOLDENS";

    // Compares `actual` with the PNG `goldenFile`. On failure writes NAME.actual.png and
    // NAME.diff.png (differing pixels red over a faded copy of the golden) into `failureFolder`.
    static GoldenResult Compare(const RgbaImage& actual, const std::string& goldenFile,
                                const std::string& failureFolder, const GoldenTolerance& tolerance = {});
    // Pixels whose channels differ by more than the threshold, as a share of all pixels;
    // 1 when the sizes differ. Fills `diff` with the picture of the difference.
    static double DifferingFraction(const RgbaImage& actual, const RgbaImage& expected, int channelThreshold,
                                    RgbaImage& diff);
    static bool UpdateRequested();
};

} // namespace Platform
