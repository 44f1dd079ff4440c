#pragma once

#include <string>
#include <string_view>

namespace Platform {

class Object;
class SourcePointers;

// Where a component check looks: the file of the tree, the object there and its path in the tree
// and, when the tree was read from that file, where its objects and components are written.
struct ComponentCheckSite {
    std::string file;
    const Object* object = nullptr;
    std::string objectPath;
    const SourcePointers* pointers = nullptr;

    // Reports a problem of the object to ContentIssues, at its JSON pointer.
    void Report(std::string message) const;
    // Reports a problem of `field` of `component`, a component of the object, at its JSON
    // pointer (whether or not the file writes the field: an unwritten one has its default).
    void Report(const Object& component, std::string_view field, std::string message) const;
    // The JSON pointer of `field` of `component` ("/children/0/components/2/itemPrefab").
    std::string PointerTo(const Object& component, std::string_view field) const;

private:
    // The JSON pointer of what the file writes; the object's path for what it does not (a tree
    // made by code).
    std::string Where(const Object* written) const;
};

} // namespace Platform
