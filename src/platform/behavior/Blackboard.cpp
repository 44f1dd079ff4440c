#include "platform/behavior/Blackboard.h"

namespace Platform::BehaviorTree {

BlackboardEntry* Blackboard::Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.get();
}

BlackboardEntry& Blackboard::Entry(std::string_view name) {
    return *Share(name);
}

std::shared_ptr<BlackboardEntry> Blackboard::Share(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end())
        it = entries_.emplace(std::string(name), std::make_shared<BlackboardEntry>(std::string(name))).first;
    return it->second;
}

void Blackboard::Link(std::string name, std::shared_ptr<BlackboardEntry> entry) {
    entries_[std::move(name)] = std::move(entry);
}

} // namespace Platform::BehaviorTree
