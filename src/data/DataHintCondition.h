#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/runtime/EnumTraits.h"

#include <string>

namespace Kestrel::Data {

// What part of the game state a hint's condition reads.
enum class DataHintConditionKind {
    // The item (its bag id) is in the bag.
    Bag,
    // The global flag is set.
    Flag,
    // The item was picked up in the current level.
    Picked,
    // The item-use target (its use-state id) was used in the current level.
    Used,
    // The room object of the current level is shown; one without a stored state reads as shown.
    Object,
    // The puzzle (its puzzle id) was solved in this game.
    Solved,
};

// One fact about the game state that must hold for a hint's stage: `kind` of `id` is `is`.
struct DataHintCondition {
    DataHintConditionKind kind = DataHintConditionKind::Picked;
    std::string id;
    bool is = true;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("kind", kind);
        v.Field("id", id);
        v.Field("is", is);
    }
};

} // namespace Kestrel::Data

template <> struct Platform::EnumTraits<Kestrel::Data::DataHintConditionKind> {
    static constexpr std::array names{
        std::string_view("Bag"),  std::string_view("Flag"),   std::string_view("Picked"),
        std::string_view("Used"), std::string_view("Object"), std::string_view("Solved"),
    };
};
