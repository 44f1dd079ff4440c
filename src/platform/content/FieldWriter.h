#pragma once

// Internal to the runtime's content writing: included by its .cpp files only.

#include "platform/content/CanonicalJson.h"
#include "platform/content/FieldVisitor.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class Asset;
class GameObject;
} // namespace Platform

namespace Platform::Content {

class WriteScope;

// Writes the fields of one component or record as a content file lists them, each kind through
// its FieldKind; messages name the site and the field.
class FieldWriter {
public:
    using VisitFields = std::function<void(FieldVisitor&)>;

    // `scope` and `owner` are absent for records, which refer to no objects.
    FieldWriter(const WriteScope* scope, const GameObject* owner, std::string site)
        : scope_(scope), owner_(owner), site_(std::move(site)) {}

    // Sets into `into` the fields of `actual` that differ from those of `fresh`, in listing order;
    // `fresh` ends as a reader that read them leaves it.
    void Differences(const VisitFields& actual, const VisitFields& fresh, CanonicalJson& into);

    // What `write` writes of a part of the value at `place` (an index, a key, a name), which
    // messages name.
    CanonicalJson At(std::string_view place, const std::function<CanonicalJson()>& write);
    // Every part of a value inside the one being written, at `place`.
    CanonicalJson Full(const FieldType& type, void* value, std::string_view place);
    // What a reader needs to fill `fresh` with `actual`, for a value inside the one being written.
    CanonicalJson Over(const FieldType& type, void* actual, void* fresh, std::string_view place);

    [[noreturn]] void Fail(const std::string& message) const;
    // A finite number; valid UTF-8 text and keys.
    CanonicalJson Number(float value) const;
    CanonicalJson Text(const std::string& text) const;
    const std::string& Key(const std::string& key) const;

    // The object whose fields are written; nullptr for records.
    const GameObject* Owner() const { return owner_; }
    // The path that a reader resolves to `object` in the tree being written.
    std::string PathTo(const GameObject& object) const;

private:
    std::string Place() const;

    const WriteScope* scope_;
    const GameObject* owner_;
    std::string site_;
    std::vector<std::string> path_;
};

} // namespace Platform::Content
