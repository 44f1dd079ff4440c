#include "platform/tools/ScreenDump.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFrame.h"

#include <nlohmann/json.hpp>

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <typeindex>
#include <typeinfo>

namespace Platform {

namespace {
Rect ScreenToReference(const Rect& r) {
    const float sx = ScreenDump::referenceWidth / Screen::Width();
    const float sy = ScreenDump::referenceHeight / Screen::Height();
    return Rect{r.x * sx, ScreenDump::referenceHeight - (r.y + r.height) * sy, r.width * sx, r.height * sy};
}

// The class name without its namespaces ("Image" for Platform::Image), demangled once a class.
const std::string& TypeName(const Graphic& graphic) {
    static std::map<std::type_index, std::string> names;
    const std::type_info& type = typeid(graphic);
    auto [found, added] = names.try_emplace(type);
    if (!added)
        return found->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    const auto colon = name.rfind("::");
    found->second = colon == std::string::npos ? name : name.substr(colon + 2);
    return found->second;
}
} // namespace

void ScreenDump::Collect(std::vector<UIElement>& elements) {
    LayoutRebuilder::RebuildAll();
    UIFrame::Collect(elements);
}

DumpedObject ScreenDump::Describe(const UIElement& element) {
    DumpedObject object{element.rect->gameObject()->Path(), TypeName(*element.graphic),
                        ScreenToReference(element.worldRect), std::nullopt};
    if (auto* label = dynamic_cast<Text*>(element.graphic))
        object.text = label->VisibleText();
    return object;
}

nlohmann::json ScreenDump::Objects() {
    std::vector<UIElement> elements;
    Collect(elements);
    nlohmann::json objects = nlohmann::json::array();
    for (const UIElement& e : elements) {
        DumpedObject d = Describe(e);
        nlohmann::json object{
            {"path", std::move(d.path)},
            {"type", std::move(d.type)},
            {"rect", {{"x", d.rect.x}, {"y", d.rect.y}, {"width", d.rect.width}, {"height", d.rect.height}}}};
        if (d.text)
            object["text"] = std::move(*d.text);
        objects.push_back(std::move(object));
    }
    return objects;
}

Result<nlohmann::json> ScreenDump::State(const ScriptGameState& state) {
    if (!state.json)
        return nlohmann::json();
    nlohmann::json parsed = nlohmann::json::parse(state.json(), nullptr, false);
    if (parsed.is_discarded())
        return Failure{"the game's state is not JSON"};
    return parsed;
}

} // namespace Platform
