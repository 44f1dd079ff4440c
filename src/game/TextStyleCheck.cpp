#include "game/TextStyleCheck.h"

#include "platform/content/AssetRegistry.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentIssues.h"
#include "platform/content/FieldVisitor.h"
#include "platform/runtime/GameObject.h"
#include "platform/text/LineBreakRules.h"
#include "platform/text/Utf8.h"

#include <functional>
#include <memory>
#include <vector>

namespace Kestrel {
namespace {

// Each text field, with the JSON pointer below the field's own name ("/Items/2/Text" for a
// plot's third line). Reading only: the visitor's pointers are never written through.
class TextFields final : public Platform::FieldVisitor {
public:
    using Found =
        std::function<void(std::string_view field, const std::string& below, const std::string& text)>;

    TextFields(Found found, std::string field = {}, std::string prefix = {})
        : found_(std::move(found)), field_(std::move(field)), prefix_(std::move(prefix)) {}

    void Visit(std::string_view name, const Platform::FieldType& type, void* value) override {
        // Inside a record the pointer goes on below the outer field; at the top it starts here.
        if (field_.empty())
            Walk(name, "", type, value);
        else
            Walk(field_, prefix_ + "/" + std::string(name), type, value);
    }

private:
    void Walk(std::string_view field, const std::string& below, const Platform::FieldType& type,
              void* value) {
        switch (type.kind) {
        case Platform::FieldKind::String:
            found_(field, below, *static_cast<const std::string*>(value));
            break;
        case Platform::FieldKind::List:
            for (std::size_t i = 0; i < type.size(value); ++i)
                Walk(field, below + "/" + std::to_string(i), *type.element(), type.at(value, i));
            break;
        case Platform::FieldKind::Map:
            for (const std::string& key : type.keys(value))
                Walk(field, below + "/" + key, *type.element(), type.entry(value, key));
            break;
        case Platform::FieldKind::Record: {
            TextFields inner(found_, std::string(field), below);
            type.visitRecord(value, inner);
            break;
        }
        default:
            break;
        }
    }

    Found found_;
    std::string field_;
    std::string prefix_;
};

// The full-width mark to write for a half-width one next to Chinese, or nothing.
std::string_view FullWidthOf(char32_t c) {
    switch (c) {
    case U'!':
        return "！";
    case U'?':
        return "？";
    case U',':
        return "，";
    case U';':
        return "；";
    case U':':
        return "：";
    case U'"':
        return "“ or ”";
    case U'\'':
        return "‘ or ’";
    default:
        return {};
    }
}

bool IsChinese(char32_t c) {
    return Platform::LineBreakRules::IsCjk(c);
}

} // namespace

void TextStyleCheck::Register() {
    Platform::ContentCheck::RegisterFolderCheck("text style",
                                                [] { return std::make_unique<TextStyleCheck>(); });
}

std::string TextStyleCheck::Problem(std::string_view text) {
    std::vector<char32_t> characters;
    for (std::size_t at = 0; at < text.size();)
        characters.push_back(Platform::Utf8::Next(text, at));
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        if (c == U'「' || c == U'」' || c == U'『' || c == U'』') {
            std::string mark;
            Platform::Utf8::Append(mark, c);
            return "Chinese quotes are written “…” (‘…’ inside them), not " + mark;
        }
        const std::string_view fullWidth = FullWidthOf(c);
        const bool nextToChinese = (i > 0 && IsChinese(characters[i - 1])) ||
                                   (i + 1 < characters.size() && IsChinese(characters[i + 1]));
        if (!fullWidth.empty() && nextToChinese) {
            std::string mark;
            Platform::Utf8::Append(mark, c);
            return "a half-width " + mark + " next to Chinese: write " + std::string(fullWidth);
        }
    }
    return {};
}

void TextStyleCheck::Object(const Platform::GameObject& object, const Platform::ComponentCheckSite& site) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Platform::Component* component = object.GetComponentAt(i);
        const Platform::ComponentType* kind = Platform::ComponentRegistry::Find(typeid(*component));
        if (!kind || !kind->fields)
            continue;
        TextFields fields([&](std::string_view field, const std::string& below, const std::string& text) {
            if (std::string problem = Problem(text); !problem.empty())
                Platform::ContentIssues::Report(
                    {site.file, site.PointerTo(*component, field) + below, std::move(problem)});
        });
        kind->fields(*component, fields);
    }
}

void TextStyleCheck::Asset(const Platform::Asset& asset, const std::string& file) {
    const Platform::AssetKind* kind = Platform::AssetRegistry::Find(typeid(asset));
    if (!kind || !kind->fields)
        return;
    TextFields fields([&](std::string_view field, const std::string& below, const std::string& text) {
        if (std::string problem = Problem(text); !problem.empty())
            Platform::ContentIssues::Report({file, "/" + std::string(field) + below, std::move(problem)});
    });
    // The visitor only reads.
    kind->fields(const_cast<Platform::Asset&>(asset), fields);
}

} // namespace Kestrel
