#pragma once

#include <string>
#include <string_view>

namespace Kestrel {

// The one hook every text shown to the player passes through; texts are shown as designers wrote them.
class LocalString {
public:
    static std::string Get(std::string_view args) { return std::string(args); }

    // The texts joined in order, built in the shared builder. Game thread only.
    template <class... Texts>
    static std::string Get(std::string_view first, std::string_view second, const Texts&... more) {
        sb.clear();
        sb.append(first);
        sb.append(second);
        (sb.append(std::string_view(more)), ...);
        return sb;
    }

    // A label, a separator and a value.
    static std::string GetDescribe(std::string_view A, std::string_view B, std::string_view FH) {
        return Get(A, FH, B);
    }

private:
    // A plain static: cleared at every use, it holds nothing between them.
    inline static std::string sb;
};

} // namespace Kestrel
