#include "game/GameStateView.h"

#include "core/GamePause.h"
#include "core/GameSystem.h"
#include "data/GameSettings.h"
#include "data/GlobalCache.h"
#include "level/HintBook.h"
#include "platform/content/RecordJson.h"
#include "platform/runtime/Time.h"
#include "util/UnicodeText.h"

#include <array>
#include <charconv>

namespace Kestrel {
namespace {

using Platform::Failure;
using Platform::Result;

std::string Bool(bool value) {
    return value ? "true" : "false";
}

// The shortest text that reads back as the same number: "50", "0.5".
template <class T> std::string Number(T value) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return std::string(text.data(), end);
}

std::string Joined(const std::vector<std::string>& ids) {
    std::string joined;
    for (const std::string& id : ids)
        joined += (joined.empty() ? "" : ",") + id;
    return joined;
}

const std::string levelKeys = "level.LEVEL.object.ID, level.LEVEL.picked.ITEM, level.LEVEL.use.ID";

// level.LEVEL.KIND.ID, read from a copy: the record's getters make the entries they look up.
Result<std::string> LevelValue(std::string_view rest) {
    const auto levelEnd = rest.find('.');
    const auto kindEnd = levelEnd == std::string_view::npos ? levelEnd : rest.find('.', levelEnd + 1);
    if (kindEnd == std::string_view::npos || kindEnd + 1 == rest.size())
        return Failure{"\"level." + std::string(rest) + "\" is none of " + levelKeys};
    const std::string_view level = rest.substr(0, levelEnd);
    const std::string_view kind = rest.substr(levelEnd + 1, kindEnd - levelEnd - 1);
    const std::string_view id = rest.substr(kindEnd + 1);
    Data::LevelCacheData record = GlobalCache::Data.Level;
    bool value = false;
    if (kind == "object")
        // A room object without a stored state shows as its scene has it.
        return record.TryGetObjectActive(level, id, value) ? Bool(value) : "unset";
    if (kind == "picked")
        return Bool(record.IsItemPicked(level, id));
    if (kind == "use")
        return Bool(record.IsItemUseState(level, id));
    return Failure{"\"level." + std::string(rest) + "\" is none of " + levelKeys};
}

const std::string settingsKeys = "settings.volume, settings.muted, settings.textSpeed, settings.textSize, "
                                 "settings.highContrast";

Result<std::string> SettingsValue(std::string_view name) {
    const GameSettingsData& settings = GameSettings::Current();
    if (name == "volume")
        return Number(settings.volume);
    if (name == "muted")
        return Bool(settings.muted);
    if (name == "textSpeed")
        return std::string(Platform::EnumName(settings.textSpeed));
    if (name == "textSize")
        return std::string(Platform::EnumName(settings.textSize));
    if (name == "highContrast")
        return Bool(settings.highContrast);
    return Failure{"\"settings." + std::string(name) + "\" is none of " + settingsKeys};
}

// One key, or a family of keys: a prefix ending in '.' followed by an id.
struct StateKey {
    std::string_view name;
    Result<std::string> (*read)(std::string_view rest);
};

const StateKey stateKeys[] = {
    {"started", [](std::string_view) -> Result<std::string> { return Bool(GameSystem::IscGameStart); }},
    {"tick", [](std::string_view) -> Result<std::string> { return Number(GameSystem::GameVSIndex()); }},
    {"timescale",
     [](std::string_view) -> Result<std::string> { return Number(Platform::Time::TimeScale()); }},
    {"bag", [](std::string_view) -> Result<std::string> { return Joined(GlobalCache::Data.Bag.Items); }},
    {"selected",
     [](std::string_view) -> Result<std::string> { return GlobalCache::Data.Bag.SelectedItemId; }},
    // A flag never set reads false, as the game reads it.
    {"flag.",
     [](std::string_view id) -> Result<std::string> {
         const auto& flags = GlobalCache::Data.BoolStates;
         const auto found = flags.find(UnicodeText::Trim(id));
         return Bool(found != flags.end() && found->second);
     }},
    {"level.", &LevelValue},
    {"paused", [](std::string_view) -> Result<std::string> { return Bool(GamePause::IsPaused()); }},
    // The player's stage of the solution now (its hint's id, "" when none holds) and its steps shown.
    {"hint.stage",
     [](std::string_view) -> Result<std::string> {
         const auto stage = HintBook::CurrentStage();
         return stage ? stage->ID : std::string();
     }},
    {"hint.shown",
     [](std::string_view) -> Result<std::string> {
         const auto stage = HintBook::CurrentStage();
         return Number(stage ? HintBook::Revealed(*stage) : 0);
     }},
    {"settings.", &SettingsValue},
};

std::string KnownKeys() {
    std::string known;
    for (const StateKey& key : stateKeys) {
        const std::string name(key.name);
        known += (known.empty() ? "" : ", ") + (name == "level."      ? levelKeys
                                                : name == "settings." ? settingsKeys
                                                : name.ends_with('.') ? name + "ID"
                                                                      : name);
    }
    return known;
}

// What the dump shows, under these names.
struct StateDump {
    Data::GlobalCacheData record;
    bool IscGameStart = false;
    float tick = 0;
    float timeScale = 1;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("record", record);
        v.Field("IscGameStart", IscGameStart);
        v.Field("tick", tick);
        v.Field("timeScale", timeScale);
    }
};

} // namespace

Result<std::string> GameStateView::Value(std::string_view key) {
    for (const StateKey& known : stateKeys) {
        if (!known.name.ends_with('.') && key == known.name)
            return known.read({});
        if (known.name.ends_with('.') && key.starts_with(known.name) && key.size() > known.name.size())
            return known.read(key.substr(known.name.size()));
    }
    return Failure{"unknown state key \"" + std::string(key) + "\"; the keys are " + KnownKeys()};
}

std::string GameStateView::Json() {
    return Platform::RecordJson::Write(StateDump{GlobalCache::Data, GameSystem::IscGameStart,
                                                 GameSystem::GameVSIndex(),
                                                 static_cast<float>(Platform::Time::TimeScale())});
}

} // namespace Kestrel
