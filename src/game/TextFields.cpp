#include "game/TextFields.h"

#include "platform/content/AssetRegistry.h"
#include "platform/content/ComponentCheckSite.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldKind.h"
#include "platform/runtime/GameObject.h"

namespace Kestrel {

void TextFields::OfObject(const Platform::GameObject& object, const Platform::ComponentCheckSite& site,
                          const FoundAt& found) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Platform::Component* component = object.GetComponentAt(i);
        const Platform::ComponentType* kind = Platform::ComponentRegistry::Find(typeid(*component));
        if (!kind || !kind->fields)
            continue;
        TextFields fields([&](std::string_view field, const std::string& below, const std::string& text) {
            found(site.file, site.PointerTo(*component, field) + below, text);
        });
        kind->fields(*component, fields);
    }
}

void TextFields::OfAsset(const Platform::Asset& asset, const std::string& file, const FoundAt& found) {
    const Platform::AssetKind* kind = Platform::AssetRegistry::Find(typeid(asset));
    if (!kind || !kind->fields)
        return;
    TextFields fields([&](std::string_view field, const std::string& below, const std::string& text) {
        found(file, std::string("/").append(field).append(below), text);
    });
    // The visitor only reads.
    kind->fields(const_cast<Platform::Asset&>(asset), fields);
}

void TextFields::Visit(std::string_view name, const Platform::FieldType& type, void* value) {
    Walk(name, "", type, value);
}

void TextFields::Walk(std::string_view field, const std::string& below, const Platform::FieldType& type,
                      void* value) {
    if (&type == &Platform::FieldTypeOf<std::string>()) {
        found_(field, below, *static_cast<const std::string*>(value));
        return;
    }
    type.kind->ForEachPart(type, value,
                           [&](std::string_view place, const Platform::FieldType& part, void* inner) {
                               Walk(field, below + "/" + std::string(place), part, inner);
                           });
}

} // namespace Kestrel
