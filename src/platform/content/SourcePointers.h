#pragma once

#include <string>
#include <unordered_map>

namespace Platform {

class Object;

// Where each object and component of a tree read from a content file is written in that file, as
// a JSON pointer ("/children/0", "/children/0/components/2"; "/children/0/rect" for a rectangle),
// so that checks name the exact place of a finding even when parts of the file were left out for
// faults.
class SourcePointers {
public:
    void Set(const Object& written, std::string pointer) { pointers_[&written] = std::move(pointer); }
    // Nullptr for what was not read from a file (made by code).
    const std::string* Find(const Object& written) const {
        const auto it = pointers_.find(&written);
        return it == pointers_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<const Object*, std::string> pointers_;
};

} // namespace Platform
