#pragma once

// Internal to the runtime's content loading: included by its .cpp files only, so that
// the JSON library stays out of the headers the game includes.

#include "platform/content/ContentIssues.h"
#include "platform/content/DesignerEvent.h"
#include "platform/content/FieldVisitor.h"
#include "platform/runtime/GameObject.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Content {

using Json = nlohmann::json;

// Files beyond these limits are refused with a message instead of exhausting memory or the stack.
constexpr std::uintmax_t maxFileBytes = 8u * 1024u * 1024u;
constexpr int maxNesting = 64;

// A content file read and parsed; `ok` is false when a problem was reported.
struct ParsedFile {
    std::string file; // relative to the resource folder, for messages
    Json root;
    bool ok = false;
};

// Reads and parses a file; safe off the main thread.
ParsedFile Parse(const std::filesystem::path& path, std::string file);

// Reports the problems of one file and counts them.
class IssueSink {
public:
    explicit IssueSink(std::string file) : file_(std::move(file)) {}
    void Report(const std::string& pointer, std::string message);
    int Count() const { return count_; }
    const std::string& File() const { return file_; }

private:
    std::string file_;
    int count_ = 0;
};

std::string PointerTo(const std::string& parent, std::string_view key);
std::string PointerTo(const std::string& parent, std::size_t index);
// "a string", "a number", … for messages.
std::string Describe(const Json& value);

// Builds object trees and reads designer fields from JSON. References between objects
// wait until the whole tree exists, then resolve against a template or a scene.
class TreeReader {
public:
    explicit TreeReader(IssueSink& sink) : sink_(sink) {}

    // One object with its components and children; nullptr when the node is not an object.
    std::unique_ptr<GameObject> ReadObject(const Json& node, const std::string& pointer);

    // Reads `object`'s keys into the fields that `visit` lists; other keys than `reserved` are reported.
    // `owner` is the object whose tree references resolve in (nullptr for data records).
    void ReadFields(const Json& object, const std::string& pointer,
                    const std::function<void(FieldVisitor&)>& visit,
                    std::initializer_list<std::string_view> reserved, GameObject* owner);

    // Paths below the template root ("" is the root itself).
    void ResolveInTemplate(GameObject& root);
    // Paths start with the name of a scene root.
    void ResolveInScene(const std::vector<GameObject*>& roots);
    // Data records have no tree: any object reference is a problem.
    void ResolveWithoutTree();

    void ReadValue(const FieldType& type, void* field, const Json& value, const std::string& pointer,
                   GameObject* owner);

private:
    struct PendingRef {
        const FieldType* type;
        void* field;
        std::string path;
        std::string component;
        std::string pointer;
    };
    struct PendingCall {
        PersistentCall* call;
        std::string path;
        bool hasPath;
        std::string pointer;
        GameObject* owner;
    };

    void ReadCurve(void* field, const Json& value, const std::string& pointer);
    void ReadEvent(void* field, const Json& value, const std::string& pointer, GameObject* owner);
    void ReadAsset(const FieldType& type, void* field, const Json& value, const std::string& pointer);
    void Resolve(const std::function<GameObject*(const std::string&)>& find, std::string_view scope);

    IssueSink& sink_;
    std::vector<PendingRef> refs_;
    std::vector<PendingCall> calls_;
};

} // namespace Platform::Content
