#include "ui/UIFloatingSystem.h"

#include "platform/runtime/Log.h"
#include "ui/UISystem.h"

#include <vector>

namespace Kestrel::UI::Floating {

void UIFloatingSystem::Init() {
    UISystemBase::Init();
    Floatings.clear();
}

UIFloatingBase* UIFloatingSystem::GetFloating(const std::string& id, std::string_view type, UICSLayer layer) {
    if (const auto known = Floatings.find(id); known != Floatings.end())
        if (UIFloatingBase* element = known->second.Get())
            return element;
    Platform::GameObject* obj = UISystem::Get(type, layer);
    if (!obj)
        return nullptr;
    UIFloatingBase* element = obj->GetComponent<UIFloatingBase>();
    if (!element) {
        // Left in its layer, the copy would show with nothing to close it.
        Platform::Log::Warning("the root of the floating element template UI/" + std::string(type) +
                                   " has no UIFloatingBase",
                               obj);
        Platform::Object::Destroy(obj);
        return nullptr;
    }
    Floatings.insert_or_assign(id, element);
    element->ID = id;
    return element;
}

void UIFloatingSystem::PushFloating(std::string_view id) {
    if (const auto known = Floatings.find(id); known != Floatings.end())
        Floatings.erase(known);
}

void UIFloatingSystem::VSUpdate() {
    // A refresh may close its element, and with it change the registry.
    std::vector<Platform::Ref<UIFloatingBase>> elements;
    elements.reserve(Floatings.size());
    for (const auto& [id, element] : Floatings)
        elements.push_back(element);
    for (const Platform::Ref<UIFloatingBase>& element : elements)
        if (UIFloatingBase* live = element.Get())
            live->Refresh();
}

void UIFloatingSystem::Clear() {
    for (const auto& [id, element] : Floatings)
        if (UIFloatingBase* live = element.Get())
            Platform::Object::Destroy(live->gameObject());
    Floatings.clear();
}

} // namespace Kestrel::UI::Floating
