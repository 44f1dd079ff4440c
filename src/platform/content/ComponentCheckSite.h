#pragma once

#include <string>
#include <string_view>

namespace Platform {

class Component;
class ComponentPointers;

// Where a component check looks: the file of the tree, the object's path in it and, when the tree
// was read from that file, where its components are written.
struct ComponentCheckSite {
    std::string file;
    std::string objectPath;
    const ComponentPointers* pointers = nullptr;

    // Reports a problem of the object to ContentIssues.
    void Report(std::string message) const;
    // Reports a problem of `field` of `component`, a component of the object, at its JSON
    // pointer (whether or not the file writes the field: an unwritten one has its default).
    void Report(const Component& component, std::string_view field, std::string message) const;
    // The JSON pointer of `field` of `component` ("/children/0/components/2/itemPrefab"); the
    // object's path for a component that was not read from the file.
    std::string PointerTo(const Component& component, std::string_view field) const;
};

} // namespace Platform
