#pragma once

#include "platform/runtime/Ref.h"

#include <string>
#include <variant>
#include <vector>

namespace Platform {

class GameObject;

// The optional argument of a designer call.
using CallArgument = std::variant<std::monostate, bool, int, float, std::string>;

// One call a designer configured: an operation of a component kind (or of the game
// object itself, `component` "GameObject") on a target object of the same tree.
struct PersistentCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    CallArgument arg;

    friend bool operator==(const PersistentCall&, const PersistentCall&) = default;
};

// A designer-configured event: calls on the operation registry, run in order.
class DesignerEvent {
public:
    std::vector<PersistentCall> calls;

    // Runs every call; a call whose target or component is gone is skipped with a warning.
    void Invoke() const;

    friend bool operator==(const DesignerEvent&, const DesignerEvent&) = default;
};

} // namespace Platform
