#pragma once

// Internal to the runtime's content loading: included by its .cpp files only, so that
// the JSON library stays out of the headers the game includes.

#include "platform/content/ContentIssues.h"
#include "platform/content/DesignerEvent.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/SourcePointers.h"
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

// How a read answers a problem: note it and go on, so that one run names every problem of a
// file (the content check and the game, which uses what it could read), or stop at the first, so
// that nothing half-read is used (stored state).
enum class ReadPolicy { CollectAll, StopAtFirst };

// What a read reads. Content files are the designer's: every key names a field, and null is a
// value (of a reference or an asset). Stored state is a plain record that the program wrote:
// a missing or null field keeps its fresh value, keys of other versions are ignored, and only
// kinds that need no tree and no resource folder can be stored.
enum class ReadSource { Content, StoredState };

// Takes the problems of one read and keeps them; under StopAtFirst it takes the first only.
class IssueSink {
public:
    // Problems of the content file `file`: each also goes to ContentIssues as it is found.
    explicit IssueSink(std::string file, ReadPolicy policy = ReadPolicy::CollectAll)
        : file_(std::move(file)), policy_(policy), published_(true) {}
    // Problems of stored state, which are not the designer's: kept for the caller to answer.
    explicit IssueSink(ReadPolicy policy) : policy_(policy), published_(false) {}

    void Report(const std::string& pointer, std::string message);
    int Count() const { return static_cast<int>(issues_.size()); }
    const std::vector<ContentIssue>& Issues() const { return issues_; }
    // Whether reading ends here: the policy stops at the first problem and there is one.
    bool Stopped() const { return policy_ == ReadPolicy::StopAtFirst && !issues_.empty(); }
    const std::string& File() const { return file_; }

private:
    std::string file_;
    ReadPolicy policy_;
    bool published_;
    std::vector<ContentIssue> issues_;
};

std::string PointerTo(const std::string& parent, std::string_view key);
std::string PointerTo(const std::string& parent, std::size_t index);
// "a string", "a number", … for messages.
std::string Describe(const Json& value);
// `"text"`, and `"a", "b"` (or "none") for a list of names, for messages.
std::string Quote(std::string_view text);
std::string JoinQuoted(const std::vector<std::string>& names);
// What a float holds, for messages: "a number from … to …".
const std::string& FloatRange();
// A JSON number as a float; false when it is outside the float range.
bool ReadFloat(const Json& number, float& out);

class ContentReader;

// One value of a content file or of stored state, as a field kind reads it.
struct ValueRead {
    ContentReader& reader;
    const Json& value;
    const std::string& pointer;
    // The object whose tree references resolve in; nullptr for data records and stored state.
    GameObject* owner;

    // "expected …, found …" at the value.
    void Wrong(std::string_view expected) const;
    void Report(std::string message) const;
    // A problem of a part of the value, at `key` below it.
    void ReportAt(std::string_view key, std::string message) const;
    // Reports and answers true when the value is stored state, which cannot hold the kinds that
    // need a tree or the resource folder.
    bool NotStorable() const;
};

// The one reader of designer values: builds object trees and reads the fields of components,
// data records and stored plain records from JSON, each value through its FieldKind. References
// between objects wait until the whole tree exists, then resolve against a template or a scene.
// Problems go to the sink, whose policy decides whether reading goes on.
class ContentReader {
public:
    explicit ContentReader(IssueSink& sink, ReadSource source = ReadSource::Content)
        : sink_(sink), source_(source) {}

    // Notes in `pointers` where each object and component that is read from now on is written.
    void RecordPointers(SourcePointers& pointers) { pointers_ = &pointers; }

    // One object with its components and children; nullptr when the node is not an object or
    // when the sink stopped reading.
    std::unique_ptr<GameObject> ReadObject(const Json& node, const std::string& pointer);
    // The object tree of a template file with its references resolved; nullptr when the sink
    // stopped reading.
    std::unique_ptr<GameObject> ReadTemplate(const Json& root);

    // Reads `object`'s keys into the fields that `visit` lists; in content files, other keys than
    // `reserved` are reported.
    // `owner` is the object whose tree references resolve in (nullptr for data records).
    void ReadFields(const Json& object, const std::string& pointer,
                    const std::function<void(FieldVisitor&)>& visit,
                    std::initializer_list<std::string_view> reserved, GameObject* owner);

    // Paths below the template root ("" is the root itself).
    void ResolveInTemplate(GameObject& root);
    // Paths start with the name of a scene root.
    void ResolveInScene(const std::vector<GameObject*>& roots);

    // One value of the kind `type` describes into `field`.
    void ReadValue(const FieldType& type, void* field, const Json& value, const std::string& pointer,
                   GameObject* owner);

    IssueSink& Sink() { return sink_; }
    ReadSource Source() const { return source_; }

    // A reference, set once the tree it names into is read.
    struct PendingRef {
        const FieldType* type;
        void* field;
        std::string path;
        std::string component;
        std::string pointer;
    };
    // A designer call whose target is set once the tree is read.
    struct PendingCall {
        PersistentCall* call;
        std::string path;
        bool hasPath;
        std::string pointer;
        GameObject* owner;
    };
    void Defer(PendingRef ref) { refs_.push_back(std::move(ref)); }
    void Defer(PendingCall call) { calls_.push_back(std::move(call)); }

private:
    // One entry of an object's "components".
    void ReadComponent(GameObject& object, const Json& entry, const std::string& pointer);
    void Resolve(const std::function<GameObject*(const std::string&)>& find, std::string_view scope);

    IssueSink& sink_;
    ReadSource source_;
    SourcePointers* pointers_ = nullptr;
    std::vector<PendingRef> refs_;
    std::vector<PendingCall> calls_;
};

} // namespace Platform::Content
