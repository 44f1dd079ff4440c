#include "platform/content/TreeCloner.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldKind.h"
#include "platform/runtime/Log.h"

namespace Platform::Content {
namespace {

// The fields of one value in visiting order; the same type lists them in the same order.
class FieldCollector final : public FieldVisitor {
public:
    struct Entry {
        const FieldType* type;
        void* value;
    };
    std::vector<Entry> entries;

    void Visit(std::string_view, const FieldType& type, void* value) override {
        entries.push_back({&type, value});
    }
};

} // namespace

std::unique_ptr<GameObject> TreeCloner::Clone(const GameObject& original) {
    copies_.clear();
    components_.clear();
    std::unique_ptr<GameObject> copy = CopyObject(original);
    for (auto [from, to] : components_) {
        const ComponentType* type = ComponentRegistry::Find(typeid(*from));
        FieldCollector source, target;
        type->fields(*from, source);
        type->fields(*to, target);
        for (std::size_t i = 0; i < source.entries.size(); ++i) {
            const FieldType& field = *source.entries[i].type;
            field.kind->Copy(field, target.entries[i].value, source.entries[i].value,
                             [this](Object* original) { return Map(original); });
        }
    }
    return copy;
}

std::unique_ptr<GameObject> TreeCloner::CopyObject(const GameObject& original) {
    auto copy = std::make_unique<GameObject>(original.Name());
    copy->SetActive(original.ActiveSelf());
    copies_[&original] = copy.get();
    for (std::size_t i = 0; i < original.ComponentCount(); ++i) {
        Component* from = original.GetComponentAt(i);
        if (from->IsDestroyRequested())
            continue;
        const ComponentType* type = ComponentRegistry::Find(typeid(*from));
        if (!type) {
            Log::Error("A component of " + original.Path() +
                       " is not a registered kind and is left out of the copy");
            continue;
        }
        std::unique_ptr<Component> created = type->create();
        created->SetEnabled(from->Enabled());
        Component* to = copy->AddComponent(std::move(created));
        copies_[from] = to;
        components_.emplace_back(from, to);
    }
    for (std::size_t i = 0; i < original.ChildCount(); ++i)
        if (!original.Child(i)->IsDestroyRequested())
            copy->AddChild(CopyObject(*original.Child(i)));
    return copy;
}

Object* TreeCloner::Map(Object* original) const {
    auto it = copies_.find(original);
    return it == copies_.end() ? original : it->second;
}

} // namespace Platform::Content
