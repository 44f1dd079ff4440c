#include "ui/floating/FloatingContent.h"

#include "platform/content/ComponentRegistry.h"
#include "ui/UIFloatingSystem.h"
#include "ui/UISystem.h"
#include "ui/floating/UIFloatingDialogue.h"
#include "ui/floating/UIFloatingHint.h"
#include "ui/floating/UIFloatingOperation.h"
#include "ui/floating/UIFloatingText.h"
#include "ui/floating/UITipHint.h"
#include "ui/floating/UITipImage.h"

#include <string>

namespace Kestrel::UI::Floating {
namespace {

// Tips show what their templates hold.
void RegisterTipScreens() {
    UISystem::RegisterScreen(UISystem::TipName<UITip>(), [] {
        if (auto* tip = dynamic_cast<UITipHint*>(UISystem::GetUITip<UITip>(UICSLayer::LayerFloating)))
            tip->Init(tip->TextHint ? tip->TextHint->text : std::string(), UIFloatTFType::Center);
    });
    UISystem::RegisterScreen(UISystem::TipName<UITipImage>(), [] {
        if (auto* tip = UISystem::GetUITip<UITipImage>(UICSLayer::LayerFloating))
            tip->Init(tip->Image ? tip->Image->sprite : nullptr, tip->Text ? tip->Text->text : std::string(),
                      UIFloatTFType::Center);
    });
}

template <class T> void RegisterFloating() {
    const std::string& name = UISystem::UIName<T>();
    Platform::ComponentRegistry::Register<T>(name);
    UISystem::RegisterScreen(name, [name] {
        if (UIFloatingSystem* system = UISystem::FloatingSystem())
            if (UIFloatingBase* element = system->GetFloating(name, name, UICSLayer::LayerFloating))
                element->Init(UIFloatTFType::Center);
    });
}

} // namespace

void RegisterFloatingContent() {
    Platform::ComponentRegistry::Register<UITipHint>("UITipHint");
    Platform::ComponentRegistry::Register<UITipImage>("UITipImage");
    RegisterTipScreens();
    RegisterFloating<UIFloatingHint>();
    RegisterFloating<UIFloatingText>();
    RegisterFloating<UIFloatingDialogue>();
    RegisterFloating<UIFloatingOperation>();
}

} // namespace Kestrel::UI::Floating
