// The kinds that lead elsewhere: references to objects of the same tree, shared assets by
// resource path, and designer calls on objects.

#include "platform/content/Asset.h"
#include "platform/content/AssetRegistry.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentReader.h"
#include "platform/content/DesignerEvent.h"
#include "platform/content/FieldKind.h"
#include "platform/content/FieldWriter.h"
#include "platform/content/OperationRegistry.h"
#include "platform/content/Resources.h"
#include "platform/content/WriteScope.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <variant>

namespace Platform {
namespace {

using Content::CanonicalJson;
using Content::ContentReader;
using Content::Describe;
using Content::FieldWriter;
using Content::Json;
using Content::PointerTo;
using Content::Quote;
using Content::ValueRead;

class ObjectRefKind final : public FieldKind {
public:
    void Read(const ValueRead& in, const FieldType& type, void* field) const override {
        if (in.NotStorable())
            return;
        const Json& value = in.value;
        if (value.is_null()) {
            type.setRef(field, nullptr);
            return;
        }
        auto ref = value.is_object() ? value.find("ref") : value.end();
        if (ref == value.end() || !ref->is_string())
            return in.Wrong("a reference {\"ref\": \"Child/Grandchild\"} or null");
        ContentReader::PendingRef pending{&type, field, ref->get<std::string>(), {}, in.pointer};
        for (const auto& [key, item] : value.items()) {
            if (key == "ref")
                continue;
            if (key == "component" && item.is_string()) {
                pending.component = item.get<std::string>();
                continue;
            }
            in.ReportAt(key, key == "component" ? "expected a component kind name, found " + Describe(item)
                                                : "unknown key " + Quote(key) +
                                                      " of a reference; expected \"ref\" and \"component\"");
        }
        if (!pending.component.empty() && !ComponentRegistry::Find(pending.component))
            return in.ReportAt("component", "unknown component type " + Quote(pending.component));
        if (!in.owner)
            return in.Report("a data record cannot refer to objects; use {\"asset\": …}");
        in.reader.Defer(std::move(pending));
    }

    CanonicalJson Write(FieldWriter& out, const FieldType& type, void* field) const override {
        Object* target = type.getRef(field);
        if (!target)
            return CanonicalJson::Null();
        CanonicalJson ref = CanonicalJson::Object();
        if (const auto* object = dynamic_cast<const GameObject*>(target)) {
            ref.Set("ref", out.Text(out.PathTo(*object)));
            return ref;
        }
        const auto& component = static_cast<const Component&>(*target);
        const GameObject* holder = component.gameObject();
        if (!holder)
            out.Fail("refers to a component that is on no object");
        const ComponentType* kind = ComponentRegistry::Find(typeid(component));
        if (!kind)
            out.Fail("refers to a " + ComponentRegistry::NameOf(typeid(component)) +
                     ", a kind that content files cannot name");
        const std::string path = out.PathTo(*holder);
        // A reader takes the first component of the kind on the object.
        const std::vector<Component*> components = Content::WrittenComponents(*holder);
        auto first =
            std::find_if(components.begin(), components.end(), [&](Component* c) { return kind->is(*c); });
        if (first == components.end() || *first != &component)
            out.Fail("refers to a " + kind->name + " of \"" + path + "\" that another " + kind->name +
                     " before it would stand for");
        ref.Set("ref", out.Text(path));
        ref.Set("component", CanonicalJson::String(kind->name));
        return ref;
    }

    void Copy(const FieldType& type, void* to, const void* from, const ReferenceMap& map) const override {
        type.setRef(to, map(type.getRef(from)));
    }
};

// Why an asset could not be set.
enum class AssetFault { None, NotFound, Broken, OtherKind };

// Sets the asset at `path` into the field; `message` says what went wrong when it was not found
// or is of another kind. A broken file reports its own problems.
AssetFault SetAssetAt(const FieldType& type, void* field, const std::string& path, std::string& message) {
    if (!Resources::Locate(path, message))
        return AssetFault::NotFound;
    std::shared_ptr<Asset> asset = Resources::LoadAsset(path);
    if (!asset)
        return AssetFault::Broken;
    const Asset& loaded = *asset;
    if (type.setAsset(field, asset))
        return AssetFault::None;
    message = Quote(path) + " is a " + AssetRegistry::NameOf(typeid(loaded)) + ", expected a " +
              AssetRegistry::NameOf(*type.assetType);
    return AssetFault::OtherKind;
}

class AssetRefKind final : public FieldKind {
public:
    void Read(const ValueRead& in, const FieldType& type, void* field) const override {
        if (in.NotStorable())
            return;
        const Json& value = in.value;
        if (value.is_null()) {
            type.setAsset(field, nullptr);
            return;
        }
        auto it = value.is_object() ? value.find("asset") : value.end();
        if (it == value.end() || !it->is_string() || value.size() != 1)
            return in.Report("expected an asset {\"asset\": \"Resource/Path\"} or null, found " +
                             Describe(value));
        std::string message;
        switch (SetAssetAt(type, field, it->get<std::string>(), message)) {
        case AssetFault::NotFound:
            return in.ReportAt("asset", message);
        case AssetFault::OtherKind:
            return in.ReportAt("asset", "asset " + message);
        case AssetFault::None:
        case AssetFault::Broken:
            return;
        }
    }

    CanonicalJson Write(FieldWriter& out, const FieldType& type, void* field) const override {
        const std::shared_ptr<Asset> asset = type.getAsset(field);
        if (!asset)
            return CanonicalJson::Null();
        if (asset->AssetPath().empty())
            out.Fail("refers to an asset that no file holds (one made or copied at run time)");
        CanonicalJson ref = CanonicalJson::Object();
        ref.Set("asset", out.Text(asset->AssetPath()));
        return ref;
    }

    // Story files name the record by its resource path; empty text is none.
    std::string ReadText(const FieldType& type, void* field, std::string_view text,
                         std::string_view what) const override {
        if (text.empty()) {
            type.setAsset(field, nullptr);
            return {};
        }
        const std::string path(text);
        const std::string unknown = "unknown record for " + std::string(what) + ": ";
        std::string message;
        switch (SetAssetAt(type, field, path, message)) {
        case AssetFault::None:
            return {};
        case AssetFault::Broken:
            return unknown + Quote(path) + " is broken (its own problems are reported)";
        case AssetFault::NotFound:
        case AssetFault::OtherKind:
            return unknown + message;
        }
        return {};
    }

    std::optional<TextPort> Port(const FieldType& type, const void* field) const override {
        std::shared_ptr<Asset> asset = type.getAsset(field);
        return TextPort{"std::string", asset ? asset->AssetPath() : std::string(),
                        "the resource path of a " + AssetRegistry::NameOf(*type.assetType)};
    }
};

ArgumentKind KindOf(const CallArgument& arg) {
    return std::visit(
        [](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>)
                return ArgumentKind::Bool;
            else if constexpr (std::is_same_v<T, int>)
                return ArgumentKind::Int;
            else if constexpr (std::is_same_v<T, float>)
                return ArgumentKind::Float;
            else if constexpr (std::is_same_v<T, std::string>)
                return ArgumentKind::String;
            else
                return ArgumentKind::None;
        },
        arg);
}

class EventKind final : public FieldKind {
public:
    void Read(const ValueRead& in, const FieldType&, void* field) const override {
        if (in.NotStorable())
            return;
        auto& event = *static_cast<DesignerEvent*>(field);
        if (!in.value.is_array())
            return in.Report("expected a list of calls, found " + Describe(in.value));
        if (!in.owner && !in.value.empty())
            return in.Report("a data record cannot hold designer calls");
        event.calls.clear();
        event.calls.reserve(in.value.size());
        for (std::size_t i = 0; i < in.value.size(); ++i) {
            const std::string at = PointerTo(in.pointer, i);
            const Operation* operation = nullptr;
            std::string target;
            bool hasTarget = false;
            std::optional<PersistentCall> call =
                ReadCall(in.reader.Sink(), in.value[i], at, operation, target, hasTarget);
            if (!call)
                continue;
            event.calls.push_back(*std::move(call));
            // A static operation needs no target.
            if (operation->target == OperationTarget::Instance)
                in.reader.Defer(
                    ContentReader::PendingCall{&event.calls.back(), target, hasTarget, at, in.owner});
        }
    }

    CanonicalJson Write(FieldWriter& out, const FieldType&, void* field) const override {
        const auto& event = *static_cast<const DesignerEvent*>(field);
        CanonicalJson calls = CanonicalJson::Array();
        if (!event.calls.empty() && !out.Owner())
            out.Fail("a record cannot hold designer calls");
        for (std::size_t i = 0; i < event.calls.size(); ++i)
            calls.Append(out.At(std::to_string(i), [&] { return WriteCall(out, event.calls[i]); }));
        return calls;
    }

    void Copy(const FieldType&, void* to, const void* from, const ReferenceMap& map) const override {
        auto& event = *static_cast<DesignerEvent*>(to);
        event = *static_cast<const DesignerEvent*>(from);
        for (PersistentCall& call : event.calls)
            call.target = static_cast<GameObject*>(map(call.target.Get()));
    }

private:
    // One call of the list, without its target; nothing when it has a problem.
    static std::optional<PersistentCall> ReadCall(Content::IssueSink& sink, const Json& entry,
                                                  const std::string& at, const Operation*& operation,
                                                  std::string& target, bool& hasTarget) {
        if (!entry.is_object()) {
            sink.Report(at, "expected a call {\"target\", \"component\", \"method\", \"arg\"}, found " +
                                Describe(entry));
            return std::nullopt;
        }
        PersistentCall call;
        bool ok = true;
        for (const auto& [key, item] : entry.items()) {
            if (key == "arg")
                continue;
            std::string* text = key == "target"      ? &target
                                : key == "component" ? &call.component
                                : key == "method"    ? &call.method
                                                     : nullptr;
            if (!text) {
                sink.Report(PointerTo(at, key),
                            "unknown key " + Quote(key) +
                                " of a call; expected \"target\", \"component\", \"method\", \"arg\"");
                ok = false;
            } else if (!item.is_string()) {
                sink.Report(PointerTo(at, key), "expected a string, found " + Describe(item));
                ok = false;
            } else {
                *text = item.get<std::string>();
                hasTarget = hasTarget || key == "target";
            }
        }
        if (!ok)
            return std::nullopt;
        if (call.component.empty() || call.method.empty()) {
            sink.Report(at, "a call names its \"component\" and \"method\"");
            return std::nullopt;
        }
        operation = OperationRegistry::Find(call.component, call.method);
        if (!operation) {
            sink.Report(PointerTo(at, "method"),
                        "no operation " + Quote(call.component + "." + call.method) + " for designers; " +
                            call.component + " offers " +
                            Content::JoinQuoted(OperationRegistry::MethodsOf(call.component)));
            return std::nullopt;
        }
        if (!ReadArgument(sink, entry, at, *operation, call))
            return std::nullopt;
        return call;
    }

    // The call's "arg" as its operation takes it; false when it does not fit.
    static bool ReadArgument(Content::IssueSink& sink, const Json& entry, const std::string& at,
                             const Operation& operation, PersistentCall& call) {
        auto arg = entry.find("arg");
        const bool given = arg != entry.end();
        const std::string argAt = PointerTo(at, "arg");
        auto wrongArg = [&] {
            sink.Report(argAt, call.component + "." + call.method + " takes " +
                                   ArgumentKindName(operation.argument) +
                                   (given ? ", found " + Describe(*arg) : ", and the call has none"));
            return false;
        };
        switch (operation.argument) {
        case ArgumentKind::None:
            return !given || wrongArg();
        case ArgumentKind::Bool:
            if (!given || !arg->is_boolean())
                return wrongArg();
            call.arg = arg->get<bool>();
            return true;
        case ArgumentKind::Int:
            if (!given || !arg->is_number_integer())
                return wrongArg();
            call.arg = arg->get<int>();
            return true;
        case ArgumentKind::Float:
            if (!given || !arg->is_number())
                return wrongArg();
            if (std::fabs(arg->get<double>()) > std::numeric_limits<float>::max()) {
                sink.Report(argAt, Describe(*arg) + " is out of range: " + Content::FloatRange());
                return false;
            }
            call.arg = arg->get<float>();
            return true;
        case ArgumentKind::String:
            if (!given || !arg->is_string())
                return wrongArg();
            call.arg = arg->get<std::string>();
            return true;
        }
        return false;
    }

    static CanonicalJson WriteCall(FieldWriter& out, const PersistentCall& call) {
        const std::string name = call.component + "." + call.method;
        const Operation* operation = OperationRegistry::Find(call.component, call.method);
        if (!operation)
            out.Fail("calls " + name + ", which is no operation for designers");
        CanonicalJson written = CanonicalJson::Object();
        if (operation->target == OperationTarget::Instance) {
            const GameObject* target = call.target.Get();
            if (!target)
                out.Fail("calls " + name + " on an object that is gone");
            if (target != out.Owner())
                written.Set("target", out.Text(out.PathTo(*target)));
            const ComponentType* kind = ComponentRegistry::Find(call.component);
            const std::vector<Component*> components = Content::WrittenComponents(*target);
            if (call.component != "GameObject" &&
                (!kind || std::none_of(components.begin(), components.end(),
                                       [&](Component* c) { return kind->is(*c); })))
                out.Fail("calls " + name + " on \"" + target->Path() + "\", which has no " + call.component);
        }
        written.Set("component", out.Text(call.component));
        written.Set("method", out.Text(call.method));
        const ArgumentKind kind = KindOf(call.arg);
        if (kind != operation->argument)
            out.Fail(name + " takes " + ArgumentKindName(operation->argument) + ", the call passes " +
                     ArgumentKindName(kind));
        switch (kind) {
        case ArgumentKind::None:
            break;
        case ArgumentKind::Bool:
            written.Set("arg", CanonicalJson::Bool(std::get<bool>(call.arg)));
            break;
        case ArgumentKind::Int:
            written.Set("arg", CanonicalJson::Number(std::get<int>(call.arg)));
            break;
        case ArgumentKind::Float:
            written.Set("arg", out.Number(std::get<float>(call.arg)));
            break;
        case ArgumentKind::String:
            written.Set("arg", out.Text(std::get<std::string>(call.arg)));
            break;
        }
        return written;
    }
};

} // namespace

const FieldKind& FieldKinds::ObjectRef() {
    static const ObjectRefKind kind;
    return kind;
}
const FieldKind& FieldKinds::AssetRef() {
    static const AssetRefKind kind;
    return kind;
}
const FieldKind& FieldKindOf<DesignerEvent>::Kind() {
    static const EventKind kind;
    return kind;
}

} // namespace Platform
