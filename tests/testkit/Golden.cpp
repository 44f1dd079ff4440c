#include "testkit/Golden.h"

#include "platform/render/Renderer.h"
#include "platform/tools/GoldenImage.h"
#include "testkit/FixturePath.h"

#include <string>

namespace Testkit {

std::filesystem::path GoldenFailureFolder() {
    return std::filesystem::path(KESTREL_BINARY_DIR) / "golden-failures";
}

testing::AssertionResult MatchesGolden(const Platform::RgbaImage& actual, std::string_view name) {
    const std::filesystem::path golden = FixturePath("golden/" + std::string(name) + ".png");
    const std::filesystem::path failures = (GoldenFailureFolder() / name).parent_path();
    const Platform::GoldenResult result =
        Platform::GoldenImage::Compare(actual, golden.string(), failures.string());
    if (result.passed)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << result.message;
}

testing::AssertionResult FrameMatchesGolden(Platform::HeadlessHost& host, int width, int height,
                                            std::string_view name) {
    std::string error;
    auto renderer = Platform::Renderer::CreateOffscreen(error, width, height);
    if (!renderer)
        return testing::AssertionFailure() << error;
    renderer->SetResourceRoot(ContentPath());
    renderer->Draw(host.UI().LastDrawList());
    return MatchesGolden(renderer->ReadPixels(), name);
}

} // namespace Testkit
