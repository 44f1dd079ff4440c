#include "util/UnicodeText.h"

#include <cstdint>

namespace {

bool IsWhiteSpace(std::uint32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The code point at `at` and its length in bytes; a malformed byte counts as itself.
std::uint32_t Decode(std::string_view text, std::size_t at, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (at + length > text.size())
        length = 1;
    if (length == 1)
        return lead;
    std::uint32_t c = lead & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return c;
}

// Byte length of the white space that ends at `end`, or 0.
std::size_t TrailingSpace(std::string_view text, std::size_t end) {
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    std::size_t length = 0;
    const std::uint32_t c = Decode(text, start, length);
    return start + length == end && IsWhiteSpace(c) ? length : 0;
}

} // namespace

bool UnicodeText::IsBlank(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 0;
        if (!IsWhiteSpace(Decode(text, at, length)))
            return false;
        at += length;
    }
    return true;
}

std::string UnicodeText::Trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t length = 0;
        if (!IsWhiteSpace(Decode(text, begin, length)))
            break;
        begin += length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        const std::size_t length = TrailingSpace(text, end);
        if (length == 0)
            break;
        end -= length;
    }
    return std::string(text.substr(begin, end - begin));
}
