#pragma once

#include <string>
#include <unordered_map>

namespace Platform {

class Component;

// Where each component of a tree read from a content file is written in that file, as a JSON
// pointer ("/children/0/components/2"; "/children/0/rect" for a rectangle), so that checks can
// name the exact field of a finding even when parts of the file were left out for faults.
class ComponentPointers {
public:
    void Set(const Component& component, std::string pointer) { pointers_[&component] = std::move(pointer); }
    // Nullptr for a component that was not read from a file (made by code).
    const std::string* Find(const Component& component) const {
        const auto it = pointers_.find(&component);
        return it == pointers_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<const Component*, std::string> pointers_;
};

} // namespace Platform
