#pragma once

#include "platform/behavior/BlackboardEntry.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::BehaviorTree {

// The named, typed values of one tree or subtree, which the nodes' inputs read each time they are
// used. Entries live as long as the blackboard; a pointer to one stays valid.
class Blackboard {
public:
    BlackboardEntry* Find(std::string_view name) const;
    // The entry of `name`, added empty when there is none.
    BlackboardEntry& Entry(std::string_view name);
    // The entry of `name` (added when missing) for another blackboard to share.
    std::shared_ptr<BlackboardEntry> Share(std::string_view name);
    // Makes `name` refer to an entry of another blackboard (a subtree's remapped port).
    void Link(std::string name, std::shared_ptr<BlackboardEntry> entry);

    // Writes a value under `name`; false (entry unchanged) when it does not fit the entry's kind.
    bool Set(std::string_view name, std::string text) { return Entry(name).Assign(std::move(text)); }
    bool Set(std::string_view name, const char* text) { return Set(name, std::string(text)); }
    bool Set(std::string_view name, bool value) { return Entry(name).Assign(value); }
    bool Set(std::string_view name, float value) { return Entry(name).Assign(value); }

    // The value under `name` as T (std::string, bool, float or int); nothing when it is missing
    // or does not convert.
    template <class T> std::optional<T> Get(std::string_view name) const {
        const BlackboardEntry* entry = Find(name);
        return entry ? entry->Read<T>() : std::nullopt;
    }

private:
    std::map<std::string, std::shared_ptr<BlackboardEntry>, std::less<>> entries_;
};

} // namespace Platform::BehaviorTree
