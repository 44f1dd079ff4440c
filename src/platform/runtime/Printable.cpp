#include "platform/runtime/Printable.h"

namespace Platform {
namespace {

bool Continues(std::string_view text, std::size_t at, unsigned char low = 0x80, unsigned char high = 0xBF) {
    if (at >= text.size())
        return false;
    const auto byte = static_cast<unsigned char>(text[at]);
    return byte >= low && byte <= high;
}

// The bytes of the well-formed UTF-8 character at `at`, or 0 when the byte there starts none
// (overlong forms and surrogates included).
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return Continues(text, at + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return Continues(text, at + 1, low, high) && Continues(text, at + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return Continues(text, at + 1, low, high) && Continues(text, at + 2) && Continues(text, at + 3) ? 4
                                                                                                        : 0;
    }
    return 0;
}

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    static constexpr char hex[] = "0123456789abcdef";
    out += prefix;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += hex[(value >> shift) & 0xF];
}

} // namespace

std::string EscapeControl(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text, at);
        const auto byte = static_cast<unsigned char>(text[at]);
        if (length == 0) {
            AppendHex(out, "\\x", byte, 2);
            ++at;
            continue;
        }
        if (byte == '\t')
            out += "\\t";
        else if (byte == '\n')
            out += "\\n";
        else if (byte == '\r')
            out += "\\r";
        else if (byte < 0x20 || byte == 0x7F)
            AppendHex(out, "\\x", byte, 2);
        else if (byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0)
            // U+0080 … U+009F: terminals may take them for escape sequences as well.
            AppendHex(out, "\\u", static_cast<unsigned char>(text[at + 1]), 4);
        else
            out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

std::string InQuotes(std::string_view text) {
    // Appended in turn: GCC 12 warns of a false overlap (-Wrestrict) in `"\"" + std::string(text)`.
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '"').append(text).append(1, '"');
    return quoted;
}

std::string Abbreviate(std::string_view text, std::size_t characters) {
    std::size_t at = 0;
    for (std::size_t counted = 0; at < text.size(); ++counted) {
        if (counted == characters)
            return std::string(text.substr(0, at)) + "…";
        const std::size_t length = CharacterLength(text, at);
        at += length == 0 ? 1 : length;
    }
    return std::string(text);
}

} // namespace Platform
