#include "util/EventTable.h"

#include <algorithm>
#include <limits>

EventTable::EventTable(std::vector<std::string> names) : names_(std::move(names)), lists_(names_.size()) {}

std::size_t EventTable::IndexOf(std::string_view name) const {
    std::size_t i = 0;
    while (i < names_.size() && names_[i] != name)
        ++i;
    return i;
}

void EventTable::Add(std::string_view name, Listener listener) {
    Add(name, std::move(listener), nullptr);
}

void EventTable::Add(std::string_view name, Listener listener, Due due) {
    const std::size_t i = IndexOf(name);
    if (i < lists_.size())
        lists_[i].push_back(Entry{std::move(listener), std::move(due)});
}

void EventTable::Run(std::string_view name) const {
    const std::size_t i = IndexOf(name);
    if (i == lists_.size())
        return;
    const std::vector<Entry>& list = lists_[i];
    const std::size_t count = list.size();
    for (std::size_t k = 0; k < count; ++k) {
        // A copy, since a listener may append to this list and move its storage.
        Listener listener = list[k].listener;
        listener();
    }
}

bool EventTable::Has(std::string_view name) const {
    return IndexOf(name) < names_.size();
}

std::size_t EventTable::Count(std::string_view name) const {
    const std::size_t i = IndexOf(name);
    return i < lists_.size() ? lists_[i].size() : 0;
}

double EventTable::SecondsUntilDue(std::string_view name) const {
    const std::size_t i = IndexOf(name);
    double due = std::numeric_limits<double>::infinity();
    if (i == lists_.size())
        return due;
    for (const Entry& entry : lists_[i])
        due = std::min(due, entry.due ? entry.due() : 0.0);
    return due;
}
