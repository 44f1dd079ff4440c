// TextLayout::Build (and through it RichText::Parse) on arbitrary bytes, invalid UTF-8 included.
// The first bytes choose the settings: font size, box width and height, alignment, wrapping,
// markup and the visible-character count.

#include "platform/runtime/Log.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {
constexpr std::size_t settingBytes = 6;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < settingBytes)
        return 0;
    Platform::TextSettings settings;
    // A few sizes only, so that the glyph atlas does not fill with fonts of every size.
    settings.fontSize = static_cast<float>(data[0] % 8) * 12;
    settings.width = static_cast<float>(data[1]) * 8;
    settings.height = static_cast<float>(data[2]) * 8;
    settings.alignment = static_cast<Platform::TextAnchor>(data[3] % 9);
    settings.wrap = data[4] & 1;
    settings.richText = data[4] & 2;
    settings.lineSpacing = data[4] & 4 ? 1.5f : 1.f;
    settings.visibleCharacters = static_cast<int>(data[5]) - 2;
    const std::string_view text(reinterpret_cast<const char*>(data + settingBytes), size - settingBytes);

    const Platform::TextLayoutResult layout = Platform::TextLayout::Build(text, settings);
    if (layout.characterCount < 0 || layout.glyphs.size() > text.size())
        std::abort();
    Platform::TextLayout::StripRichText(text);
    Platform::Color color;
    Platform::RichText::ParseColor(text, color);
    return 0;
}
