#pragma once

#include "platform/content/FieldVisitor.h"

#include <functional>
#include <string>
#include <string_view>

namespace Platform {
class Asset;
class GameObject;
struct ComponentCheckSite;
} // namespace Platform

namespace Kestrel {

// Each text field of a component or record, with the JSON pointer below the field's own name
// ("/Items/2/Text" for a plot's third line), for the checks that read the player's texts. Reading
// only: the visitor's pointers are never written through.
class TextFields final : public Platform::FieldVisitor {
public:
    using Found =
        std::function<void(std::string_view field, const std::string& below, const std::string& text)>;

    explicit TextFields(Found found) : found_(std::move(found)) {}

    // Each text of the object's components, with its file and full JSON pointer.
    using FoundAt =
        std::function<void(const std::string& file, const std::string& pointer, const std::string& text)>;
    static void OfObject(const Platform::GameObject& object, const Platform::ComponentCheckSite& site,
                         const FoundAt& found);
    static void OfAsset(const Platform::Asset& asset, const std::string& file, const FoundAt& found);

    void Visit(std::string_view name, const Platform::FieldType& type, void* value) override;

private:
    void Walk(std::string_view field, const std::string& below, const Platform::FieldType& type, void* value);

    Found found_;
};

} // namespace Kestrel
