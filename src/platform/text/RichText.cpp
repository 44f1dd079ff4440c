#include "platform/text/RichText.h"

#include "platform/text/Utf8.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

namespace Platform {
namespace {

struct NamedColor {
    std::string_view name;
    std::uint32_t rgba;
};

// The colour names designers are used to in rich-text markup.
constexpr std::array<NamedColor, 23> namedColors{{
    {"aqua", 0x00FFFFFF},    {"black", 0x000000FF},    {"blue", 0x0000FFFF},      {"brown", 0xA52A2AFF},
    {"cyan", 0x00FFFFFF},    {"darkblue", 0x0000A0FF}, {"fuchsia", 0xFF00FFFF},   {"green", 0x008000FF},
    {"grey", 0x808080FF},    {"gray", 0x808080FF},     {"lightblue", 0xADD8E6FF}, {"lime", 0x00FF00FF},
    {"magenta", 0xFF00FFFF}, {"maroon", 0x800000FF},   {"navy", 0x000080FF},      {"olive", 0x808000FF},
    {"orange", 0xFFA500FF},  {"purple", 0x800080FF},   {"red", 0xFF0000FF},       {"silver", 0xC0C0C0FF},
    {"teal", 0x008080FF},    {"white", 0xFFFFFFFF},    {"yellow", 0xFFFF00FF},
}};

Color FromRgba(std::uint32_t rgba) {
    return Color(((rgba >> 24) & 0xFF) / 255.f, ((rgba >> 16) & 0xFF) / 255.f, ((rgba >> 8) & 0xFF) / 255.f,
                 (rgba & 0xFF) / 255.f);
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == prefix;
}

// The value of an opening colour tag at the start of `text` and the tag's length; false when
// the text does not start with one.
bool MatchOpeningTag(std::string_view text, Color& color, std::size_t& length) {
    constexpr std::string_view prefix = "<color=";
    if (!StartsWithNoCase(text, prefix))
        return false;
    const std::size_t close = text.find('>', prefix.size());
    if (close == std::string_view::npos)
        return false;
    std::string_view value = text.substr(prefix.size(), close - prefix.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (!RichText::ParseColor(value, color))
        return false;
    length = close + 1;
    return true;
}

} // namespace

bool RichText::ParseColor(std::string_view value, Color& color) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view digits = value.substr(1);
        if (digits.size() != 6 && digits.size() != 8)
            return false;
        if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isxdigit(c); }))
            return false;
        std::uint32_t rgba = std::stoul(std::string(digits), nullptr, 16);
        if (digits.size() == 6)
            rgba = (rgba << 8) | 0xFF;
        color = FromRgba(rgba);
        return true;
    }
    const std::string name = Lower(value);
    for (const NamedColor& named : namedColors) {
        if (named.name == name) {
            color = FromRgba(named.rgba);
            return true;
        }
    }
    return false;
}

std::string RichText::Colored(std::string_view text, const Color& color) {
    if (text.empty())
        return {};
    const auto byte = [](float channel) {
        return static_cast<unsigned>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
    };
    char tag[32];
    std::snprintf(tag, sizeof tag, "<color=#%02X%02X%02X%02X>", byte(color.r), byte(color.g), byte(color.b),
                  byte(color.a));
    return tag + std::string(text) + "</color>";
}

std::vector<StyledCharacter> RichText::Parse(std::string_view text, const Color& baseColor, bool markup) {
    std::vector<StyledCharacter> characters;
    characters.reserve(text.size());
    std::vector<Color> open;
    std::size_t position = 0;
    while (position < text.size()) {
        if (markup && text[position] == '<') {
            const std::string_view rest = text.substr(position);
            Color color;
            std::size_t length = 0;
            if (MatchOpeningTag(rest, color, length)) {
                // The label's own alpha still applies, so that fading a label fades its coloured words.
                open.push_back(color.WithAlpha(color.a * baseColor.a));
                position += length;
                continue;
            }
            constexpr std::string_view closing = "</color>";
            if (!open.empty() && StartsWithNoCase(rest, closing)) {
                open.pop_back();
                position += closing.size();
                continue;
            }
        }
        const char32_t codepoint = Utf8::Next(text, position);
        characters.push_back({codepoint, open.empty() ? baseColor : open.back()});
    }
    return characters;
}

} // namespace Platform
