#include "platform/content/OperationRegistry.h"

#include "platform/runtime/GameObject.h"

#include <algorithm>

namespace Platform {
namespace {

std::vector<Operation> BuiltIn() {
    std::vector<Operation> operations;
    operations.push_back(Operation{"GameObject", "SetActive", ArgumentKind::Bool, OperationTarget::Instance,
                                   [](Object* self, const CallArgument& arg) {
                                       if (auto* object = dynamic_cast<GameObject*>(self))
                                           object->SetActive(std::get<bool>(arg));
                                   }});
    return operations;
}

std::vector<Operation>& Operations() {
    static std::vector<Operation> operations = BuiltIn();
    return operations;
}

} // namespace

void OperationRegistry::Register(Operation operation) {
    auto& operations = Operations();
    auto it = std::find_if(operations.begin(), operations.end(), [&](const Operation& o) {
        return o.component == operation.component && o.method == operation.method;
    });
    if (it != operations.end())
        *it = std::move(operation);
    else
        operations.push_back(std::move(operation));
}

const Operation* OperationRegistry::Find(std::string_view component, std::string_view method) {
    for (const Operation& o : Operations())
        if (o.component == component && o.method == method)
            return &o;
    return nullptr;
}

std::vector<std::string> OperationRegistry::MethodsOf(std::string_view component) {
    std::vector<std::string> methods;
    for (const Operation& o : Operations())
        if (o.component == component)
            methods.push_back(o.method);
    return methods;
}

const char* ArgumentKindName(ArgumentKind kind) {
    switch (kind) {
    case ArgumentKind::None:
        return "no argument";
    case ArgumentKind::Bool:
        return "a bool";
    case ArgumentKind::Int:
        return "a whole number";
    case ArgumentKind::Float:
        return "a number";
    case ArgumentKind::String:
        return "a string";
    }
    return "no argument";
}

} // namespace Platform
