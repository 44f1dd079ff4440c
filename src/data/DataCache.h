#pragma once

#include "data/DataPacket.h"
#include "data/DataText.h"
#include "platform/runtime/EnumTraits.h"

#include <string>
#include <vector>

namespace Kestrel::Data {

// The values of a data packet as arrays indexed by the members of T, read without parsing.
template <Platform::NamedEnum T> class DataCache {
public:
    std::vector<std::string> dataStrings;
    std::vector<float> dataFloats;
    std::vector<int> dataInts;

    std::string GetData(T type) const {
        const auto i = static_cast<std::size_t>(type);
        return i < dataStrings.size() ? dataStrings[i] : std::string();
    }
    float GetDataF(T type) const {
        const auto i = static_cast<std::size_t>(type);
        return i < dataFloats.size() ? dataFloats[i] : 0.0f;
    }
    int GetDataInt(T type) const {
        const auto i = static_cast<std::size_t>(type);
        return i < dataInts.size() ? dataInts[i] : 0;
    }
    // The text as a member name of E; E's first member when it names none.
    template <Platform::NamedEnum E> E GetEnum(T type) const {
        return Platform::ParseEnum<E>(GetData(type)).value_or(static_cast<E>(0));
    }

protected:
    // Fills the arrays (`count` slots) from the packet; a later entry for a member wins.
    void Refresh(const DataPacket* packet, int count) {
        const auto size = static_cast<std::size_t>(count < 0 ? 0 : count);
        if (size != dataStrings.size()) {
            dataStrings.assign(size, std::string());
            dataFloats.assign(size, 0.0f);
            dataInts.assign(size, 0);
        }
        for (std::size_t i = 0; i < size; ++i) {
            dataStrings[i].clear();
            dataFloats[i] = 0;
            dataInts[i] = 0;
        }
        if (!packet)
            return;
        for (const DictCutsom& entry : packet->dataDcit) {
            if (entry.key.empty())
                continue;
            const std::optional<T> member = Platform::ParseEnum<T>(entry.key);
            if (!member)
                continue;
            const auto i = static_cast<std::size_t>(*member);
            if (i >= size)
                continue;
            dataStrings[i] = entry.value;
            if (auto whole = DataText::ReadInt(entry.value))
                dataInts[i] = *whole;
            if (auto number = DataText::ReadFloat(entry.value))
                dataFloats[i] = *number;
        }
    }
};

} // namespace Kestrel::Data
