#include "platform/content/FieldWriter.h"

#include "platform/content/FieldKind.h"
#include "platform/content/WriteScope.h"

#include <cmath>

namespace Platform::Content {
namespace {

using FieldCall = std::function<void(std::string_view name, const FieldType& type, void* value)>;

class CallingVisitor final : public FieldVisitor {
public:
    explicit CallingVisitor(const FieldCall& call) : call_(call) {}
    void Visit(std::string_view name, const FieldType& type, void* value) override {
        call_(name, type, value);
    }

private:
    const FieldCall& call_;
};

} // namespace

void FieldWriter::Differences(const VisitFields& actual, const VisitFields& fresh, CanonicalJson& into) {
    // `fresh` is visited anew for each field, after the earlier ones were set as a reader would,
    // because a type may list fields by what earlier ones hold (a material lists the properties of
    // its shader).
    std::size_t index = 0;
    const FieldCall outer = [&](std::string_view name, const FieldType& type, void* value) {
        std::size_t seen = 0;
        bool matched = false;
        const FieldCall inner = [&](std::string_view freshName, const FieldType& freshType,
                                    void* freshValue) {
            if (seen++ != index)
                return;
            if (freshName != name || &freshType != &type)
                Fail("a fresh value lists \"" + std::string(freshName) + "\" where this one lists \"" +
                     std::string(name) + "\"");
            matched = true;
            path_.emplace_back(name);
            if (std::optional<CanonicalJson> written = type.kind->Difference(*this, type, value, freshValue))
                into.Set(name, *std::move(written));
            path_.pop_back();
        };
        CallingVisitor visitor(inner);
        fresh(visitor);
        if (!matched)
            Fail("a fresh value has no field \"" + std::string(name) + "\"");
        ++index;
    };
    CallingVisitor visitor(outer);
    actual(visitor);
}

CanonicalJson FieldWriter::At(std::string_view place, const std::function<CanonicalJson()>& write) {
    path_.emplace_back(place);
    CanonicalJson written = write();
    path_.pop_back();
    return written;
}

CanonicalJson FieldWriter::Full(const FieldType& type, void* value, std::string_view place) {
    return At(place, [&] { return type.kind->Write(*this, type, value); });
}

CanonicalJson FieldWriter::Over(const FieldType& type, void* actual, void* fresh, std::string_view place) {
    return At(place, [&] { return type.kind->WriteOver(*this, type, actual, fresh); });
}

void FieldWriter::Fail(const std::string& message) const {
    const std::string field = Place();
    throw Unwritable{site_ + (field.empty() ? "" : ", field \"" + field + "\"") + ": " + message};
}

std::string FieldWriter::Place() const {
    std::string field;
    for (const std::string& part : path_)
        field += (field.empty() ? "" : "/") + part;
    return field;
}

CanonicalJson FieldWriter::Number(float value) const {
    if (!std::isfinite(value))
        Fail("the number is not finite");
    return CanonicalJson::Number(value);
}

CanonicalJson FieldWriter::Text(const std::string& text) const {
    if (!CanonicalJson::IsUtf8(text))
        Fail("the text is not valid UTF-8");
    return CanonicalJson::String(text);
}

const std::string& FieldWriter::Key(const std::string& key) const {
    if (!CanonicalJson::IsUtf8(key))
        Fail("the key is not valid UTF-8");
    return key;
}

std::string FieldWriter::PathTo(const GameObject& object) const {
    if (!scope_)
        Fail("a record cannot refer to objects");
    try {
        return scope_->PathTo(object);
    } catch (const Unwritable& unwritable) {
        Fail(unwritable.message);
    }
}

} // namespace Platform::Content
