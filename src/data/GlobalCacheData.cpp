#include "data/GlobalCacheData.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Kestrel::Data {
namespace {

using nlohmann::json;

// Reads the member `name` into `target` when it is present and not null.
template <class T> void Read(const json& object, const char* name, T& target) {
    const auto member = object.find(name);
    if (member != object.end() && !member->is_null())
        member->get_to(target);
}

// The nested record `name`, or an empty one when it is absent or null.
const json& Part(const json& object, const char* name) {
    static const json empty = json::object();
    const auto member = object.find(name);
    if (member == object.end() || member->is_null())
        return empty;
    if (!member->is_object())
        throw std::invalid_argument(std::string(name) + " is not an object");
    return *member;
}

} // namespace

void GlobalCacheData::Init() {
    Bag.Init();
}

std::string GlobalCacheData::ToJson() const {
    const json record = {
        {"IsAd", IsAd},
        {"IsInit", IsInit},
        {"Set_FPS", Set_FPS},
        {"Bag", {{"Items", Bag.Items}, {"SelectedItemId", Bag.SelectedItemId}}},
        {"Level",
         {{"ObjectStates", Level.ObjectStates},
          {"PickedItemNames", Level.PickedItemNames},
          {"ItemUseStates", Level.ItemUseStates}}},
        {"BoolStates", BoolStates},
    };
    return record.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool GlobalCacheData::FromJson(std::string_view text, GlobalCacheData& record, std::string& error) {
    const json stored = json::parse(text, nullptr, false);
    if (stored.is_discarded() || !stored.is_object()) {
        error = "the stored record is not a JSON object";
        return false;
    }
    GlobalCacheData read;
    try {
        Read(stored, "IsAd", read.IsAd);
        Read(stored, "IsInit", read.IsInit);
        Read(stored, "Set_FPS", read.Set_FPS);
        const json& bag = Part(stored, "Bag");
        Read(bag, "Items", read.Bag.Items);
        Read(bag, "SelectedItemId", read.Bag.SelectedItemId);
        const json& level = Part(stored, "Level");
        Read(level, "ObjectStates", read.Level.ObjectStates);
        Read(level, "PickedItemNames", read.Level.PickedItemNames);
        Read(level, "ItemUseStates", read.Level.ItemUseStates);
        Read(stored, "BoolStates", read.BoolStates);
    } catch (const std::exception& fault) {
        error = std::string("the stored record has a part of the wrong kind: ") + fault.what();
        return false;
    }
    record = std::move(read);
    return true;
}

} // namespace Kestrel::Data
