#include "platform/content/ContentWriter.h"

#include "platform/content/Asset.h"
#include "platform/content/AssetRegistry.h"
#include "platform/content/CanonicalJson.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldWriter.h"
#include "platform/content/WriteScope.h"
#include "platform/runtime/GameObject.h"

#include <vector>

namespace Platform {
namespace {

using Content::CanonicalJson;
using Content::FieldWriter;
using Content::Unwritable;
using Content::WriteScope;

// Writes the objects of one template or scene.
class TreeWriter {
public:
    explicit TreeWriter(const WriteScope& scope) : scope_(scope) {}

    CanonicalJson Write(const GameObject& object) {
        const std::string site = "object \"" + object.Path() + "\"";
        CanonicalJson node = CanonicalJson::Object(true);
        if (!CanonicalJson::IsUtf8(object.Name()))
            throw Unwritable{site + ": the name is not valid UTF-8"};
        node.Set("name", CanonicalJson::String(object.Name()));
        if (!object.ActiveSelf())
            node.Set("active", CanonicalJson::Bool(false));
        CanonicalJson components = CanonicalJson::Array();
        const std::vector<Component*> all = Content::WrittenComponents(object);
        for (std::size_t i = 0; i < all.size(); ++i) {
            Component& component = *all[i];
            const ComponentType* kind = ComponentRegistry::Find(typeid(component));
            if (!kind)
                throw Unwritable{site + ": a " + ComponentRegistry::NameOf(typeid(component)) +
                                 " is not a registered component kind"};
            const bool rect = i == 0 && Content::IsRect(component);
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
    const WriteScope& scope_;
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
        const WriteScope scope(root);
        return TreeWriter(scope).Write(root);
    });
}

Result<std::string> ContentWriter::WriteScene(std::span<const GameObject* const> roots) {
    return Written([&] {
        std::vector<const GameObject*> kept;
        for (const GameObject* root : roots)
            if (!root->IsDestroyRequested())
                kept.push_back(root);
        const WriteScope scope(kept);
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
