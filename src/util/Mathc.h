#pragma once

#include "platform/runtime/EnumTraits.h"
#include "util/EventTable.h"

#include <string>
#include <string_view>
#include <vector>

// Shared routines on types, enumerations and event tables.
class Mathc {
public:
    // The simple name of T: its full name after the last namespace separator
    // (Kestrel::UI::UIFormBag → "UIFormBag"). Resource paths and save keys use it.
    template <class T> static std::string GetTypeString() {
        return std::string(SimpleName(FullTypeName<T>()));
    }

    // The member names of E in ascending order of their values.
    template <Platform::NamedEnum E> static std::vector<std::string> GetEnumNames() {
        const auto& names = Platform::EnumTraits<E>::names;
        return std::vector<std::string>(names.begin(), names.end());
    }

    // A new table with one empty listener list per member of E.
    template <Platform::NamedEnum E> static EventTable NewEvents() { return EventTable(GetEnumNames<E>()); }

    // The text after the last "::" or '.', or the whole text without one.
    static std::string_view SimpleName(std::string_view fullName);

private:
    template <class T> static constexpr std::string_view FullTypeName() {
        // "... FullTypeName() [with T = Kestrel::UI::UIFormBag; ...]"
        std::string_view pretty = __PRETTY_FUNCTION__;
        const std::size_t start = pretty.find("T = ") + 4;
        const std::size_t end = pretty.find_first_of(";]", start);
        return pretty.substr(start, end - start);
    }
};
