#pragma once

#include "platform/content/DesignerEvent.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Object;

enum class ArgumentKind { None, Bool, Int, Float, String };

enum class OperationTarget { Instance, Static };

// An operation designers may call from a designer event.
struct Operation {
    std::string component; // a registered component kind, or "GameObject"
    std::string method;
    ArgumentKind argument = ArgumentKind::None;
    OperationTarget target = OperationTarget::Instance;
    // `self` is the target game object or its component of the kind; nullptr for a static operation.
    std::function<void(Object* self, const CallArgument& arg)> invoke;
};

// The callable operations by component kind and method name. `GameObject.SetActive` is built in.
class OperationRegistry {
public:
    // Adds an operation or replaces the one of the same kind and name.
    static void Register(Operation operation);
    static const Operation* Find(std::string_view component, std::string_view method);
    // Method names of a kind, for messages.
    static std::vector<std::string> MethodsOf(std::string_view component);
};

const char* ArgumentKindName(ArgumentKind kind);

} // namespace Platform
