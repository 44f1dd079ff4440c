#include "platform/content/ContentWriter.h"

#include "platform/content/Asset.h"
#include "platform/content/AssetRegistry.h"
#include "platform/content/CanonicalJson.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/DesignerEvent.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/OperationRegistry.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <type_traits>
#include <variant>
#include <vector>

namespace Platform {
namespace {

using Content::CanonicalJson;

// Why a value cannot be written so that it reads back the same; caught where a write starts.
struct Unwritable {
    std::string message;
};

using VisitFields = std::function<void(FieldVisitor&)>;
using FieldCall = std::function<void(std::string_view name, const FieldType& type, void* value)>;
using FieldPairCall =
    std::function<void(std::string_view name, const FieldType& type, void* actual, void* fresh)>;

class CallingVisitor final : public FieldVisitor {
public:
    explicit CallingVisitor(const FieldCall& call) : call_(call) {}
    void Visit(std::string_view name, const FieldType& type, void* value) override {
        call_(name, type, value);
    }

private:
    const FieldCall& call_;
};

// The component kind whose object is a template's "rect": the registered rectangle kind itself.
bool IsRect(const Component& component) {
    const ComponentType* rect = ComponentRegistry::RectType();
    return rect && *rect->type == typeid(component);
}

// The components of an object in the order a reader builds them: the rect first, then the others.
std::vector<Component*> WrittenComponents(const GameObject& object) {
    std::vector<Component*> written;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (Component* c = object.GetComponentAt(i); !c->IsDestroyRequested())
            written.push_back(c);
    auto rect = std::find_if(written.begin(), written.end(), [](Component* c) { return IsRect(*c); });
    if (rect != written.end())
        std::rotate(written.begin(), rect, rect + 1);
    return written;
}

// The first child of the name that a written file keeps, as a reader finds it.
const GameObject* WrittenChild(const GameObject& parent, std::string_view name) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
        if (const GameObject* child = parent.Child(i); !child->IsDestroyRequested() && child->Name() == name)
            return child;
    return nullptr;
}

// The object at a path below `from`, found as GameObject::Find finds it in the written tree.
const GameObject* FindBelow(const GameObject& from, std::string_view path) {
    const GameObject* at = &from;
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (!part.empty())
            at = WrittenChild(*at, part);
    }
    return at;
}

// The objects that references may name: a template's tree, or a scene's roots and their trees.
class Scope {
public:
    explicit Scope(const GameObject& root) : roots_{&root}, scene_(false) {}
    explicit Scope(std::vector<const GameObject*> roots) : roots_(std::move(roots)), scene_(true) {}

    // The path that a reader resolves to `object`.
    std::string PathTo(const GameObject& object) const {
        std::vector<std::string_view> names;
        const GameObject* at = &object;
        for (; at && !IsTop(*at); at = at->Parent())
            names.push_back(at->Name());
        if (!at)
            throw Unwritable{"refers to \"" + object.Path() + "\", which is outside " + What()};
        if (scene_)
            names.push_back(at->Name());
        std::string path;
        for (auto name = names.rbegin(); name != names.rend(); ++name) {
            if (!path.empty())
                path += '/';
            path += *name;
        }
        if (Resolve(path) != &object)
            throw Unwritable{"refers to \"" + path + "\", a path that leads to another object or none in " +
                             What() +
                             " (an earlier sibling has the same name, or a name is empty or holds '/')"};
        return path;
    }

private:
    bool IsTop(const GameObject& object) const {
        if (!scene_)
            return &object == roots_.front();
        return !object.Parent() && std::find(roots_.begin(), roots_.end(), &object) != roots_.end();
    }
    std::string What() const { return scene_ ? "this scene" : "this template"; }

    // As the reader resolves paths of a template or a scene.
    const GameObject* Resolve(std::string_view path) const {
        if (!scene_)
            return FindBelow(*roots_.front(), path);
        const std::size_t slash = path.find('/');
        for (const GameObject* root : roots_)
            if (root->Name() == path.substr(0, slash))
                return slash == std::string_view::npos ? root : FindBelow(*root, path.substr(slash + 1));
        return nullptr;
    }

    std::vector<const GameObject*> roots_;
    bool scene_;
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

// Writes the fields of one component or record; messages name `site` and the field.
class FieldWriter {
public:
    // `scope` and `owner` are absent for records, which refer to no objects.
    FieldWriter(const Scope* scope, const GameObject* owner, std::string site)
        : scope_(scope), owner_(owner), site_(std::move(site)) {}

    // Sets into `into` the fields of `actual` that differ from those of `fresh`, in listing order;
    // `fresh` ends as a reader that read them leaves it.
    void Differences(const VisitFields& actual, const VisitFields& fresh, CanonicalJson& into) {
        Lockstep(actual, fresh, [&](std::string_view name, const FieldType& type, void* a, void* f) {
            path_.emplace_back(name);
            if (type.kind == FieldKind::Record) {
                CanonicalJson record = Against(type, a, f);
                if (!record.Empty())
                    into.Set(name, std::move(record));
            } else if (Full(type, a).Compact() != Full(type, f).Compact()) {
                into.Set(name, Against(type, a, f));
            }
            path_.pop_back();
        });
    }

    [[noreturn]] void Fail(const std::string& message) const {
        std::string field;
        for (const std::string& part : path_)
            field += (field.empty() ? "" : "/") + part;
        throw Unwritable{site_ + (field.empty() ? "" : ", field \"" + field + "\"") + ": " + message};
    }

private:
    // Calls `each` with every field of `actual` and the same field of `fresh`, in listing order. `fresh`
    // is visited anew for each field, after `each` set the earlier ones as a reader would, because a type
    // may list fields by what earlier ones hold (a material lists the properties of its shader).
    void Lockstep(const VisitFields& actual, const VisitFields& fresh, const FieldPairCall& each) const {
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
                each(name, type, value, freshValue);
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

    // `actual` as a reader needs it to fill `fresh`, which then holds the same: a record lists only the
    // fields that differ, a list and a map every element.
    CanonicalJson Against(const FieldType& type, void* actual, void* fresh) {
        switch (type.kind) {
        case FieldKind::Record: {
            CanonicalJson record = CanonicalJson::Object();
            Differences([&](FieldVisitor& v) { type.visitRecord(actual, v); },
                        [&](FieldVisitor& v) { type.visitRecord(fresh, v); }, record);
            return record;
        }
        case FieldKind::List: {
            // A reader resizes the list it fills, keeping the elements it had.
            const std::size_t count = type.size(actual);
            type.resize(fresh, count);
            CanonicalJson list = CanonicalJson::Array();
            for (std::size_t i = 0; i < count; ++i) {
                path_.push_back(std::to_string(i));
                list.Append(Against(*type.element(), type.at(actual, i), type.at(fresh, i)));
                path_.pop_back();
            }
            return list;
        }
        case FieldKind::Map: {
            type.clear(fresh);
            CanonicalJson map = CanonicalJson::Object();
            for (const std::string& key : type.keys(actual)) {
                path_.push_back(key);
                map.Set(Key(key), Against(*type.element(), type.entry(actual, key), type.entry(fresh, key)));
                path_.pop_back();
            }
            return map;
        }
        default: {
            CanonicalJson value = Full(type, actual);
            Mirror(type, actual, fresh);
            return value;
        }
        }
    }

    // Sets `fresh` to `actual`, for the kinds Against writes whole.
    static void Mirror(const FieldType& type, void* actual, void* fresh) {
        if (type.kind == FieldKind::ObjectRef)
            type.setRef(fresh, type.getRef(actual));
        else if (type.kind == FieldKind::Event)
            *static_cast<DesignerEvent*>(fresh) = *static_cast<const DesignerEvent*>(actual);
        else
            type.copy(fresh, actual);
    }

    // Every part of the value.
    CanonicalJson Full(const FieldType& type, void* value) {
        switch (type.kind) {
        case FieldKind::Bool:
            return CanonicalJson::Bool(*static_cast<bool*>(value));
        case FieldKind::Int:
            return CanonicalJson::Number(*static_cast<int*>(value));
        case FieldKind::Float:
            return Number(*static_cast<float*>(value));
        case FieldKind::String:
            return Text(*static_cast<std::string*>(value));
        case FieldKind::Vector2: {
            const auto& v = *static_cast<Vector2*>(value);
            CanonicalJson vector = CanonicalJson::Array();
            vector.Append(Number(v.x));
            vector.Append(Number(v.y));
            return vector;
        }
        case FieldKind::Color: {
            const auto& c = *static_cast<Color*>(value);
            CanonicalJson colour = CanonicalJson::Array();
            for (float channel : {c.r, c.g, c.b, c.a}) {
                if (!(channel >= 0 && channel <= 1))
                    Fail("colour channels go from 0 to 1, this one is " + std::to_string(channel));
                colour.Append(CanonicalJson::Number(channel));
            }
            return colour;
        }
        case FieldKind::Enum: {
            const int member = type.getEnum(value);
            if (member < 0 || static_cast<std::size_t>(member) >= type.enumNames.size())
                Fail("the value " + std::to_string(member) + " has no member name");
            return CanonicalJson::String(type.enumNames[static_cast<std::size_t>(member)]);
        }
        case FieldKind::List: {
            CanonicalJson list = CanonicalJson::Array();
            for (std::size_t i = 0; i < type.size(value); ++i) {
                path_.push_back(std::to_string(i));
                list.Append(Full(*type.element(), type.at(value, i)));
                path_.pop_back();
            }
            return list;
        }
        case FieldKind::Map: {
            CanonicalJson map = CanonicalJson::Object();
            for (const std::string& key : type.keys(value)) {
                path_.push_back(key);
                map.Set(Key(key), Full(*type.element(), type.entry(value, key)));
                path_.pop_back();
            }
            return map;
        }
        case FieldKind::Record: {
            CanonicalJson record = CanonicalJson::Object();
            const FieldCall each = [&](std::string_view name, const FieldType& fieldType, void* field) {
                path_.emplace_back(name);
                record.Set(name, Full(fieldType, field));
                path_.pop_back();
            };
            CallingVisitor visitor(each);
            type.visitRecord(value, visitor);
            return record;
        }
        case FieldKind::ObjectRef:
            return Reference(type.getRef(value));
        case FieldKind::AssetRef:
            return AssetPath(type.getAsset(value).get());
        case FieldKind::Curve:
            return Curve(*static_cast<AnimationCurve*>(value));
        case FieldKind::Event:
            return Event(*static_cast<DesignerEvent*>(value));
        }
        Fail("a field of an unknown kind");
    }

    CanonicalJson Number(float value) const {
        if (!std::isfinite(value))
            Fail("the number is not finite");
        return CanonicalJson::Number(value);
    }

    CanonicalJson Text(const std::string& text) const {
        if (!CanonicalJson::IsUtf8(text))
            Fail("the text is not valid UTF-8");
        return CanonicalJson::String(text);
    }

    const std::string& Key(const std::string& key) const {
        if (!CanonicalJson::IsUtf8(key))
            Fail("the key is not valid UTF-8");
        return key;
    }

    const Scope& TreeScope() const {
        if (!scope_)
            Fail("a record cannot refer to objects");
        return *scope_;
    }

    CanonicalJson Reference(Object* target) const {
        if (!target)
            return CanonicalJson::Null();
        CanonicalJson ref = CanonicalJson::Object();
        if (const auto* object = dynamic_cast<const GameObject*>(target)) {
            ref.Set("ref", Text(PathTo(*object)));
            return ref;
        }
        const auto& component = static_cast<const Component&>(*target);
        const GameObject* holder = component.gameObject();
        if (!holder)
            Fail("refers to a component that is on no object");
        const ComponentType* kind = ComponentRegistry::Find(typeid(component));
        if (!kind)
            Fail("refers to a " + ComponentRegistry::NameOf(typeid(component)) +
                 ", a kind that content files cannot name");
        const std::string path = PathTo(*holder);
        // A reader takes the first component of the kind on the object.
        const std::vector<Component*> components = WrittenComponents(*holder);
        auto first =
            std::find_if(components.begin(), components.end(), [&](Component* c) { return kind->is(*c); });
        if (first == components.end() || *first != &component)
            Fail("refers to a " + kind->name + " of \"" + path + "\" that another " + kind->name +
                 " before it would stand for");
        ref.Set("ref", Text(path));
        ref.Set("component", CanonicalJson::String(kind->name));
        return ref;
    }

    std::string PathTo(const GameObject& object) const {
        try {
            return TreeScope().PathTo(object);
        } catch (const Unwritable& unwritable) {
            Fail(unwritable.message);
        }
    }

    CanonicalJson AssetPath(const Asset* asset) const {
        if (!asset)
            return CanonicalJson::Null();
        if (asset->AssetPath().empty())
            Fail("refers to an asset that no file holds (one made or copied at run time)");
        CanonicalJson ref = CanonicalJson::Object();
        ref.Set("asset", Text(asset->AssetPath()));
        return ref;
    }

    CanonicalJson Curve(const AnimationCurve& curve) {
        if (curve == AnimationCurve::Linear(0, 0, 1, 1))
            return CanonicalJson::String("linear");
        if (curve == AnimationCurve::EaseInOut(0, 0, 1, 1))
            return CanonicalJson::String("easeInOut");
        CanonicalJson keys = CanonicalJson::Array();
        const std::vector<CurveKey>& all = curve.Keys();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const CurveKey& key = all[i];
            path_.push_back(std::to_string(i));
            if (i > 0 && !(key.time > all[i - 1].time))
                Fail("the key is not later than the one before");
            CanonicalJson written = CanonicalJson::Object();
            written.Set("time", Number(key.time));
            written.Set("value", Number(key.value));
            if (key.inTangent != 0)
                written.Set("inTangent", Number(key.inTangent));
            if (key.outTangent != 0)
                written.Set("outTangent", Number(key.outTangent));
            keys.Append(std::move(written));
            path_.pop_back();
        }
        return keys;
    }

    CanonicalJson Event(const DesignerEvent& event) {
        CanonicalJson calls = CanonicalJson::Array();
        if (!event.calls.empty() && !owner_)
            Fail("a record cannot hold designer calls");
        for (std::size_t i = 0; i < event.calls.size(); ++i) {
            const PersistentCall& call = event.calls[i];
            path_.push_back(std::to_string(i));
            const std::string name = call.component + "." + call.method;
            const Operation* operation = OperationRegistry::Find(call.component, call.method);
            if (!operation)
                Fail("calls " + name + ", which is no operation for designers");
            CanonicalJson written = CanonicalJson::Object();
            if (operation->target == OperationTarget::Instance) {
                const GameObject* target = call.target.Get();
                if (!target)
                    Fail("calls " + name + " on an object that is gone");
                if (target != owner_)
                    written.Set("target", Text(PathTo(*target)));
                const ComponentType* kind = ComponentRegistry::Find(call.component);
                const std::vector<Component*> components = WrittenComponents(*target);
                if (call.component != "GameObject" &&
                    (!kind || std::none_of(components.begin(), components.end(),
                                           [&](Component* c) { return kind->is(*c); })))
                    Fail("calls " + name + " on \"" + target->Path() + "\", which has no " + call.component);
            }
            written.Set("component", Text(call.component));
            written.Set("method", Text(call.method));
            const ArgumentKind kind = KindOf(call.arg);
            if (kind != operation->argument)
                Fail(name + " takes " + ArgumentKindName(operation->argument) + ", the call passes " +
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
                written.Set("arg", Number(std::get<float>(call.arg)));
                break;
            case ArgumentKind::String:
                written.Set("arg", Text(std::get<std::string>(call.arg)));
                break;
            }
            calls.Append(std::move(written));
            path_.pop_back();
        }
        return calls;
    }

    const Scope* scope_;
    const GameObject* owner_;
    std::string site_;
    std::vector<std::string> path_;
};

// Writes the objects of one template or scene.
class TreeWriter {
public:
    explicit TreeWriter(const Scope& scope) : scope_(scope) {}

    CanonicalJson Write(const GameObject& object) {
        const std::string site = "object \"" + object.Path() + "\"";
        CanonicalJson node = CanonicalJson::Object(true);
        if (!CanonicalJson::IsUtf8(object.Name()))
            throw Unwritable{site + ": the name is not valid UTF-8"};
        node.Set("name", CanonicalJson::String(object.Name()));
        if (!object.ActiveSelf())
            node.Set("active", CanonicalJson::Bool(false));
        CanonicalJson components = CanonicalJson::Array();
        const std::vector<Component*> all = WrittenComponents(object);
        for (std::size_t i = 0; i < all.size(); ++i) {
            Component& component = *all[i];
            const ComponentType* kind = ComponentRegistry::Find(typeid(component));
            if (!kind)
                throw Unwritable{site + ": a " + ComponentRegistry::NameOf(typeid(component)) +
                                 " is not a registered component kind"};
            const bool rect = i == 0 && IsRect(component);
            CanonicalJson written = CanonicalJson::Object();
            if (rect && !component.Enabled())
                throw Unwritable{site + ": its " + kind->name + " is disabled, which a \"rect\" cannot say"};
            if (!rect) {
                written.Set("type", CanonicalJson::String(kind->name));
                if (!component.Enabled())
                    written.Set("enabled", CanonicalJson::Bool(false));
            }
            std::unique_ptr<Component> fresh = kind->create();
            FieldWriter fields(&scope_, &object, site + ", " + kind->name);
            fields.Differences([&](FieldVisitor& v) { kind->fields(component, v); },
                               [&](FieldVisitor& v) { kind->fields(*fresh, v); }, written);
            if (rect)
                node.Set("rect", std::move(written));
            else
                components.Append(std::move(written));
        }
        if (!components.Empty())
            node.Set("components", std::move(components));
        CanonicalJson children = CanonicalJson::Array();
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            if (const GameObject* child = object.Child(i); !child->IsDestroyRequested())
                children.Append(Write(*child));
        if (!children.Empty())
            node.Set("children", std::move(children));
        return node;
    }

private:
    const Scope& scope_;
};

template <class Build> Result<std::string> Written(const Build& build) {
    try {
        return build().Document();
    } catch (const Unwritable& unwritable) {
        return Failure{unwritable.message};
    }
}

} // namespace

Result<std::string> ContentWriter::WriteTemplate(const GameObject& root) {
    return Written([&] {
        const Scope scope(root);
        return TreeWriter(scope).Write(root);
    });
}

Result<std::string> ContentWriter::WriteScene(std::span<const GameObject* const> roots) {
    return Written([&] {
        std::vector<const GameObject*> kept;
        for (const GameObject* root : roots)
            if (!root->IsDestroyRequested())
                kept.push_back(root);
        const Scope scope(kept);
        TreeWriter writer(scope);
        CanonicalJson written = CanonicalJson::Array();
        for (const GameObject* root : kept)
            written.Append(writer.Write(*root));
        CanonicalJson scene = CanonicalJson::Object(true);
        scene.Set("roots", std::move(written));
        return scene;
    });
}

Result<std::string> ContentWriter::WriteRecord(const Asset& record) {
    const AssetKind* kind = AssetRegistry::Find(typeid(record));
    if (!kind)
        return Failure{"a " + AssetRegistry::NameOf(typeid(record)) + " is not a record kind"};
    return Written([&] {
        CanonicalJson written = CanonicalJson::Object(true);
        written.Set("type", CanonicalJson::String(kind->name));
        std::shared_ptr<Asset> fresh = kind->create();
        // Writing only reads the record; its field list is one for reading and writing.
        Asset& actual = const_cast<Asset&>(record);
        FieldWriter(nullptr, nullptr, kind->name)
            .Differences([&](FieldVisitor& v) { kind->fields(actual, v); },
                         [&](FieldVisitor& v) { kind->fields(*fresh, v); }, written);
        return written;
    });
}

} // namespace Platform
