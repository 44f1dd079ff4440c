#include "platform/content/TreePatch.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentReader.h"
#include "platform/content/FieldKind.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Scene.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace Platform {
namespace {

using Content::Json;

// A component's designer fields by name.
class FieldsByName final : public FieldVisitor {
public:
    struct Field {
        const FieldType* type;
        void* value;
    };

    void Visit(std::string_view name, const FieldType& type, void* value) override {
        fields.emplace_back(std::string(name), Field{&type, value});
    }

    std::optional<Field> Find(std::string_view name) const {
        for (const auto& [fieldName, field] : fields)
            if (fieldName == name)
                return field;
        return std::nullopt;
    }

    std::vector<std::pair<std::string, Field>> fields;
};

bool NamesAsset(const Json& value, const std::set<std::string>& assets) {
    if (value.is_object()) {
        if (const auto asset = value.find("asset");
            asset != value.end() && asset->is_string() && assets.contains(asset->get<std::string>()))
            return true;
        for (const auto& [key, entry] : value.items())
            if (NamesAsset(entry, assets))
                return true;
    } else if (value.is_array()) {
        for (const Json& entry : value)
            if (NamesAsset(entry, assets))
                return true;
    }
    return false;
}

std::string TextOf(const Json& node, const char* key, const std::string& otherwise) {
    const auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : otherwise;
}

bool FlagOf(const Json& node, const char* key) {
    const auto it = node.find(key);
    return it == node.end() || !it->is_boolean() || it->get<bool>();
}

const Json& MemberOf(const Json& node, const char* key) {
    static const Json empty = Json::object();
    const auto it = node.find(key);
    return it != node.end() && it->is_object() ? *it : empty;
}

const Json& ListOf(const Json& node, const char* key) {
    static const Json empty = Json::array();
    const auto it = node.find(key);
    return it != node.end() && it->is_array() ? *it : empty;
}

// An entry of a list of objects or components, known by its name or kind and how many of the same
// came before it: the key that matches the versions of a file and the live objects.
struct ListEntry {
    std::string key;
    int occurrence = 0;
    const Json* node = nullptr;
    std::size_t index = 0;
};

std::vector<ListEntry> Entries(const Json& list, const char* keyName) {
    std::vector<ListEntry> entries;
    std::map<std::string, int> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string key = TextOf(list[i], keyName, "");
        entries.push_back({key, seen[key]++, &list[i], i});
    }
    return entries;
}

const ListEntry* Matching(const std::vector<ListEntry>& entries, const ListEntry& entry) {
    for (const ListEntry& other : entries)
        if (other.key == entry.key && other.occurrence == entry.occurrence)
            return &other;
    return nullptr;
}

GameObject* LiveChild(const GameObject& parent, const ListEntry& entry) {
    int seen = 0;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
        if (GameObject* child = parent.Child(i); child->Name() == entry.key && seen++ == entry.occurrence)
            return child;
    return nullptr;
}

Component* LiveComponent(const GameObject& object, const ListEntry& entry) {
    int seen = 0;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (Component* component = object.GetComponentAt(i);
            ComponentRegistry::NameOf(typeid(*component)) == entry.key && seen++ == entry.occurrence)
            return component;
    return nullptr;
}

// One patch of one live tree: the reader keeps the references it reads until the tree is whole.
class Patcher {
public:
    Patcher(const std::string& file, const std::set<std::string>& changedAssets)
        : sink_(file), reader_(sink_), changedAssets_(changedAssets) {}

    Content::ContentReader& Reader() { return reader_; }

    void Patch(GameObject& live, const Json& before, const Json& after, const std::string& pointer) {
        if (const std::string name = TextOf(after, "name", live.Name()); name != TextOf(before, "name", ""))
            live.SetName(name);
        if (FlagOf(before, "active") != FlagOf(after, "active"))
            live.SetActive(FlagOf(after, "active"));
        Rect(live, before, after, pointer);
        Components(live, ListOf(before, "components"), ListOf(after, "components"),
                   Content::PointerTo(pointer, "components"));
        Children(live, ListOf(before, "children"), ListOf(after, "children"),
                 Content::PointerTo(pointer, "children"));
    }

    // A new object from the file, kept inactive until its references are resolved.
    GameObject* Build(const Json& node, const std::string& pointer,
                      const std::function<GameObject*(std::unique_ptr<GameObject>)>& place) {
        std::unique_ptr<GameObject> built = reader_.ReadObject(node, pointer);
        if (!built)
            return nullptr;
        const bool active = built->ActiveSelf();
        built->SetActive(false);
        GameObject* placed = place(std::move(built));
        if (placed)
            added_.emplace_back(placed, active);
        return placed;
    }

    // Wakes what was added, now that its references lead somewhere.
    void Finish() {
        for (const auto& [object, active] : added_)
            if (GameObject* live = object.Get())
                live->SetActive(active);
    }

private:
    bool Differs(const Json& before, const Json& after) const {
        return before != after || NamesAsset(after, changedAssets_);
    }

    void Rect(GameObject& live, const Json& before, const Json& after, const std::string& pointer) {
        const ComponentType* rectType = ComponentRegistry::RectType();
        const Json& beforeRect = MemberOf(before, "rect");
        const Json& afterRect = MemberOf(after, "rect");
        if (!rectType || !Differs(beforeRect, afterRect))
            return;
        for (std::size_t i = 0; i < live.ComponentCount(); ++i)
            if (Component* rect = live.GetComponentAt(i); rectType->is(*rect)) {
                Fields(*rect, *rectType, beforeRect, afterRect, Content::PointerTo(pointer, "rect"), live);
                return;
            }
    }

    void Components(GameObject& live, const Json& before, const Json& after, const std::string& pointer) {
        const std::vector<ListEntry> old = Entries(before, "type");
        const std::vector<ListEntry> now = Entries(after, "type");
        // Every live counterpart is found before any is added or removed, which would shift the count.
        std::vector<std::pair<Ref<Component>, const ListEntry*>> kept;
        std::vector<Ref<Component>> removed;
        for (const ListEntry& entry : old) {
            Component* component = LiveComponent(live, entry);
            if (!component)
                continue;
            if (const ListEntry* next = Matching(now, entry))
                kept.emplace_back(component, next);
            else
                removed.emplace_back(component);
        }
        for (const auto& [component, entry] : kept) {
            const Json& was = *Matching(old, *entry)->node;
            if (!Differs(was, *entry->node) || !component)
                continue;
            const std::string here = Content::PointerTo(pointer, entry->index);
            if (const ComponentType* type = ComponentRegistry::Find(entry->key))
                Fields(*component, *type, was, *entry->node, here, live);
            if (FlagOf(was, "enabled") != FlagOf(*entry->node, "enabled"))
                component->SetEnabled(FlagOf(*entry->node, "enabled"));
        }
        for (const Ref<Component>& component : removed)
            if (component)
                Object::Destroy(component.Get());
        for (const ListEntry& entry : now)
            if (!Matching(old, entry))
                Add(live, entry, Content::PointerTo(pointer, entry.index));
    }

    void Add(GameObject& live, const ListEntry& entry, const std::string& pointer) {
        const ComponentType* type = ComponentRegistry::Find(entry.key);
        if (!type)
            return;
        std::unique_ptr<Component> created = type->create();
        created->SetEnabled(FlagOf(*entry.node, "enabled"));
        Component& fields = *created;
        reader_.ReadFields(
            *entry.node, pointer, [&](FieldVisitor& v) { type->fields(fields, v); }, {"type", "enabled"},
            &live);
        live.AddComponent(std::move(created));
    }

    // The fields that changed from `before` to `after`; one that `after` leaves out goes back to
    // a fresh component's value.
    void Fields(Component& live, const ComponentType& type, const Json& before, const Json& after,
                const std::string& pointer, GameObject& owner) {
        FieldsByName fields;
        type.fields(live, fields);
        std::unique_ptr<Component> fresh;
        FieldsByName defaults;
        Json changed = Json::object();
        for (const auto& [name, field] : fields.fields) {
            const auto was = before.find(name);
            const auto now = after.find(name);
            if (now != after.end()) {
                if (was == before.end() || Differs(*was, *now))
                    changed[name] = *now;
                continue;
            }
            if (was == before.end())
                continue;
            if (!fresh) {
                fresh = type.create();
                type.fields(*fresh, defaults);
            }
            if (const auto value = defaults.Find(name))
                field.type->kind->Copy(*field.type, field.value, value->value,
                                       [](Object* same) { return same; });
        }
        if (!changed.empty())
            reader_.ReadFields(
                changed, pointer, [&](FieldVisitor& v) { type.fields(live, v); }, {}, &owner);
    }

    void Children(GameObject& live, const Json& before, const Json& after, const std::string& pointer) {
        const std::vector<ListEntry> old = Entries(before, "name");
        const std::vector<ListEntry> now = Entries(after, "name");
        std::vector<std::pair<Ref<GameObject>, const ListEntry*>> kept;
        std::vector<Ref<GameObject>> removed;
        for (const ListEntry& entry : old) {
            GameObject* child = LiveChild(live, entry);
            if (!child)
                continue;
            if (const ListEntry* next = Matching(now, entry))
                kept.emplace_back(child, next);
            else
                removed.emplace_back(child);
        }
        for (const auto& [child, entry] : kept)
            if (child)
                Patch(*child, *Matching(old, *entry)->node, *entry->node,
                      Content::PointerTo(pointer, entry->index));
        for (const Ref<GameObject>& child : removed)
            if (child)
                Object::Destroy(child.Get());
        // A new child goes after the live counterpart of the one before it in the file.
        GameObject* previous = nullptr;
        for (const ListEntry& entry : now) {
            if (Matching(old, entry)) {
                if (GameObject* counterpart = LiveChild(live, entry))
                    previous = counterpart;
                continue;
            }
            const int index = previous ? previous->SiblingIndex() + 1 : 0;
            previous = Build(*entry.node, Content::PointerTo(pointer, entry.index),
                             [&](std::unique_ptr<GameObject> tree) {
                                 GameObject* placed = live.AddChild(std::move(tree));
                                 placed->SetSiblingIndex(index);
                                 return placed;
                             });
        }
    }

    Content::IssueSink sink_;
    Content::ContentReader reader_;
    const std::set<std::string>& changedAssets_;
    std::vector<std::pair<Ref<GameObject>, bool>> added_;
};

std::optional<Json> Parsed(std::string_view text) {
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return std::nullopt;
    return parsed;
}

} // namespace

void TreePatch::ApplyToCopies(const std::vector<GameObject*>& copies, const std::string& file,
                              std::string_view before, std::string_view after,
                              const std::set<std::string>& changedAssets) {
    const std::optional<Json> was = Parsed(before);
    const std::optional<Json> now = Parsed(after);
    if (!was || !now)
        return;
    for (GameObject* copy : copies) {
        Patcher patcher(file, changedAssets);
        patcher.Patch(*copy, *was, *now, "");
        patcher.Reader().ResolveInTemplate(*copy);
        patcher.Finish();
    }
}

void TreePatch::ApplyToScene(Scene& scene, const std::string& file, std::string_view before,
                             std::string_view after, const std::set<std::string>& changedAssets) {
    const std::optional<Json> was = Parsed(before);
    const std::optional<Json> now = Parsed(after);
    if (!was || !now)
        return;
    const std::vector<ListEntry> old = Entries(ListOf(*was, "roots"), "name");
    const std::vector<ListEntry> next = Entries(ListOf(*now, "roots"), "name");
    const auto liveRoot = [&scene](const ListEntry& entry) -> GameObject* {
        int seen = 0;
        for (std::size_t i = 0; i < scene.RootCount(); ++i)
            if (GameObject* root = scene.Root(i); root->Name() == entry.key && seen++ == entry.occurrence)
                return root;
        return nullptr;
    };
    Patcher patcher(file, changedAssets);
    std::vector<std::pair<Ref<GameObject>, const ListEntry*>> kept;
    std::vector<Ref<GameObject>> removed;
    for (const ListEntry& entry : old) {
        GameObject* root = liveRoot(entry);
        if (!root)
            continue;
        if (const ListEntry* matched = Matching(next, entry))
            kept.emplace_back(root, matched);
        else
            removed.emplace_back(root);
    }
    for (const auto& [root, entry] : kept)
        if (root)
            patcher.Patch(*root, *Matching(old, *entry)->node, *entry->node,
                          Content::PointerTo("/roots", entry->index));
    for (const Ref<GameObject>& root : removed)
        if (root)
            Object::Destroy(root.Get());
    for (const ListEntry& entry : next)
        if (!Matching(old, entry))
            patcher.Build(
                *entry.node, Content::PointerTo("/roots", entry.index),
                [&scene](std::unique_ptr<GameObject> tree) { return scene.AddRoot(std::move(tree)); });
    std::vector<GameObject*> roots;
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        roots.push_back(scene.Root(i));
    patcher.Reader().ResolveInScene(roots);
    patcher.Finish();
}

} // namespace Platform
