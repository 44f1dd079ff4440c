#include "util/Maths.h"

#include <algorithm>

namespace {

// Length in bytes of the UTF-8 sequence that starts with `lead`.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    if ((lead >> 3) == 0x1E)
        return 4;
    return 1;
}

std::string sb;

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The code point of the well-formed sequence at `text`, or U+FFFD for a broken one.
char32_t Decode(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = SequenceLength(lead);
    if (length == 1 || length > text.size())
        return lead < 0x80 ? lead : 0xFFFD;
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return c;
}

} // namespace

std::string Maths::GetStringOfAutoLine(std::string_view val, int maxNum) {
    sb.clear();
    int counter = 0;
    for (std::size_t i = 0; i < val.size();) {
        const std::size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(val[i])), val.size() - i);
        sb.append(val.substr(i, length));
        // A character outside the basic plane counts as two, as its UTF-16 form does.
        const int units = length == 4 ? 2 : 1;
        bool lineFull = false;
        for (int u = 0; u < units; ++u) {
            counter = val[i] == '\n' ? 0 : counter + 1;
            lineFull = lineFull || (maxNum > 0 && counter % maxNum == maxNum - 1);
        }
        i += length;
        if (lineFull)
            sb.push_back('\n');
    }
    return sb;
}

std::string Maths::Trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size() && IsWhiteSpace(Decode(text.substr(begin))))
        begin += std::min(SequenceLength(static_cast<unsigned char>(text[begin])), text.size() - begin);
    std::size_t end = text.size();
    while (end > begin) {
        std::size_t start = end - 1;
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        if (!IsWhiteSpace(Decode(text.substr(start, end - start))))
            break;
        end = start;
    }
    return std::string(text.substr(begin, end - begin));
}

bool Maths::IsBlank(std::string_view text) {
    return Trim(text).empty();
}
