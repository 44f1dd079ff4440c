#pragma once

#include "platform/host/HeadlessHost.h"
#include "platform/render/RgbaImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

// Golden pictures live in tests/fixtures/golden/. After an intended change of drawing, refresh them with
//   KESTREL_UPDATE_GOLDENS=1 ctest --preset debug -R Golden
// and review the new files before committing.

namespace Testkit {

// Where failed comparisons leave the actual picture and the difference: golden-failures in the build folder.
std::filesystem::path GoldenFailureFolder();

// Compares `actual` with the golden picture NAME.png ("render/sprites"); rewrites it instead
// while KESTREL_UPDATE_GOLDENS is set.
[[nodiscard]] testing::AssertionResult MatchesGolden(const Platform::RgbaImage& actual,
                                                     std::string_view name);

// The host's last frame drawn at width × height with the game's sprites, compared with the golden NAME.
[[nodiscard]] testing::AssertionResult FrameMatchesGolden(Platform::HeadlessHost& host, int width, int height,
                                                          std::string_view name);

} // namespace Testkit
