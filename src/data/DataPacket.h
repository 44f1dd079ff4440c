#pragma once

#include "data/DataText.h"
#include "data/DictCutsom.h"
#include "platform/content/FieldVisitor.h"
#include "platform/runtime/EnumTraits.h"
#include "platform/runtime/Log.h"

#include <string>
#include <vector>

namespace Kestrel::Data {

// A small list of named text values keyed by the member names of an enumeration, with typed readers.
class DataPacket {
public:
    std::vector<DictCutsom> dataDcit;

    // One empty entry per member of E in value order; a member named "End" gets none.
    template <Platform::NamedEnum E> void Init() {
        dataDcit.clear();
        for (std::string_view name : Platform::EnumTraits<E>::names)
            if (name != "End")
                dataDcit.emplace_back(std::string(name), std::string());
    }

    template <Platform::NamedEnum E> bool Any(E t) const { return Find(Platform::EnumName(t)) != nullptr; }

    // The value of the first entry for `t`; empty when there is none.
    template <Platform::NamedEnum E> std::string GetData(E t) const {
        const DictCutsom* entry = Find(Platform::EnumName(t));
        return entry ? entry->value : std::string();
    }
    // That value as a float; 0 without an entry, 0 and an error entry when it is not a number.
    template <Platform::NamedEnum E> float GetDataF(E t) const {
        return ReadNumber(Platform::EnumName(t), &DataText::ReadFloat);
    }
    template <Platform::NamedEnum E> int GetDataInt(E t) const {
        return ReadNumber(Platform::EnumName(t), &DataText::ReadInt);
    }

    // Writes the text of `data` into the first entry for `t`, or appends an entry.
    template <Platform::NamedEnum E, class V> void SetData(E t, const V& data) {
        const std::string_view key = Platform::EnumName(t);
        std::string text = DataText::Of(data);
        for (DictCutsom& entry : dataDcit)
            if (entry.key == key) {
                entry.value = std::move(text);
                return;
            }
        dataDcit.emplace_back(std::string(key), std::move(text));
    }

    void Fields(Platform::FieldVisitor& v) { v.Field("dataDcit", dataDcit); }

private:
    const DictCutsom* Find(std::string_view key) const {
        for (const DictCutsom& entry : dataDcit)
            if (entry.key == key)
                return &entry;
        return nullptr;
    }

    template <class N> N ReadNumber(std::string_view key, std::optional<N> (*read)(std::string_view)) const {
        const DictCutsom* entry = Find(key);
        if (!entry)
            return 0;
        if (std::optional<N> value = read(entry->value))
            return *value;
        Platform::Log::Error("获取数值出错！联系开发者\n" + std::string(key) + " = \"" + entry->value +
                             "\" is not a number");
        return 0;
    }
};

} // namespace Kestrel::Data
