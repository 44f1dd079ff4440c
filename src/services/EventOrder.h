#pragma once

#include <functional>
#include <utility>

namespace Kestrel {

// A listener with a rank: higher orders run first.
class EventOrder {
public:
    int Order = 0;
    std::function<void()> Action;

    EventOrder(int order, std::function<void()> action) : Order(order), Action(std::move(action)) {}
};

} // namespace Kestrel
