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
    // Seconds until a listener next has work, on the clock that drives its event (game time for
    // the game ticks); 0: at the next run, infinity: not until something else changes.
    using Due = std::function<double()>;

    explicit EventTable(std::vector<std::string> names);

    // Appends to the named list; an unknown name is ignored (every member has a list from the start).
    void Add(std::string_view name, Listener listener);
    // A listener that can say when it next has work.
    void Add(std::string_view name, Listener listener, Due due);
    void Run(std::string_view name) const;
    bool Has(std::string_view name) const;
    std::size_t Count(std::string_view name) const;
    // The soonest a listener of the named list has work: 0 when one cannot say, infinity without any.
    double SecondsUntilDue(std::string_view name) const;
    const std::vector<std::string>& Names() const { return names_; }

private:
    // Index of the named list, or the number of lists when there is none.
    std::size_t IndexOf(std::string_view name) const;

    std::vector<std::string> names_;
    struct Entry {
        Listener listener;
        Due due;
    };
    std::vector<std::vector<Entry>> lists_;
};
