#include "util/Mathc.h"

std::string_view Mathc::SimpleName(std::string_view fullName) {
    const std::size_t colons = fullName.rfind("::");
    const std::size_t dot = fullName.rfind('.');
    std::size_t cut = std::string_view::npos;
    if (colons != std::string_view::npos)
        cut = colons + 2;
    if (dot != std::string_view::npos && (cut == std::string_view::npos || dot + 1 > cut))
        cut = dot + 1;
    return cut == std::string_view::npos ? fullName : fullName.substr(cut);
}
