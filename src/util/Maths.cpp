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

// A plain static: cleared at every use, it holds nothing between them.
std::string sb;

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
