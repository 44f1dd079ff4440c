#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A table of listener lists, one per member name of an enumeration, in the
// enumeration's value order. Listeners take no arguments and run in the order
// they were added; a listener added while its list runs waits for the next run.
class EventTable {
public:
    using Listener = std::function<void()>;

    explicit EventTable(std::vector<std::string> names);

    // Appends to the named list; an unknown name is ignored (every member has a list from the start).
    void Add(std::string_view name, Listener listener);
    void Run(std::string_view name) const;
    bool Has(std::string_view name) const;
    std::size_t Count(std::string_view name) const;
    const std::vector<std::string>& Names() const { return names_; }

private:
    // Index of the named list, or the number of lists when there is none.
    std::size_t IndexOf(std::string_view name) const;

    std::vector<std::string> names_;
    std::vector<std::vector<Listener>> lists_;
};
