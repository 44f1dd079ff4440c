#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Platform {

// Member names of an enumeration whose values run 0, 1, 2, … in declaration order.
// Specialise with `static constexpr std::array names{std::string_view("A"), …};` next to the enum;
// designer data and event tables refer to members by these names.
template <class E> struct EnumTraits;

template <class E>
concept NamedEnum = requires {
    EnumTraits<E>::names;
};

template <NamedEnum E> constexpr std::string_view EnumName(E value) {
    const auto index = static_cast<std::size_t>(value);
    return index < EnumTraits<E>::names.size() ? EnumTraits<E>::names[index] : std::string_view();
}

template <NamedEnum E> constexpr std::optional<E> ParseEnum(std::string_view name) {
    for (std::size_t i = 0; i < EnumTraits<E>::names.size(); ++i)
        if (EnumTraits<E>::names[i] == name)
            return static_cast<E>(i);
    return std::nullopt;
}

} // namespace Platform
