#include "ui/interaction/InteractionContent.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentCheck.h"
#include "ui/interaction/UIInteractionInstaller.h"

#include <algorithm>
#include <array>

namespace Kestrel {
namespace {

template <class T> bool IsPresent(const Platform::GameObject& object) {
    return object.GetComponent<T>() != nullptr;
}

// The kinds that make an object an interaction object. The first one on an object reports the
// object's findings, so that each object is reported once.
constexpr std::array<bool (*)(const Platform::GameObject&), 5> interactionKinds{
    &IsPresent<UIInteractionTipControl>, &IsPresent<UIInteractionPuzzleOpenControl>,
    &IsPresent<UIInteractionItemPickup>, &IsPresent<UIInteractionGlobalBoolControl>,
    &IsPresent<UIInteractionItemUseTarget>};

template <class T> bool ReportsFor(const T& component) {
    const Platform::GameObject& object = *component.gameObject();
    const auto first = std::find_if(interactionKinds.begin(), interactionKinds.end(),
                                    [&](auto isPresent) { return isPresent(object); });
    return *first == &IsPresent<T> && object.GetComponent<T>() == &component;
}

// Errors are problems of the content; the warning and the all-clear are for the designer at work.
template <class T> void RegisterObjectCheck() {
    Platform::ContentCheck::RegisterComponentCheck<T>(
        [](const T& component, const Platform::ComponentCheckSite& site) {
            if (!ReportsFor(component))
                return;
            for (const Tool::InteractionFinding& finding :
                 Tool::UIInteractionInstaller::CheckObject(*component.gameObject()))
                if (finding.level == Platform::LogLevel::Error)
                    site.Report(finding.message);
        });
}

} // namespace

void RegisterInteractionContent() {
    using Platform::ComponentRegistry;
    ComponentRegistry::Register<UIInteractionTipControl>("UIInteractionTipControl");
    ComponentRegistry::Register<UIInteractionItemPickup>("UIInteractionItemPickup");
    ComponentRegistry::Register<UIInteractionItemUseTarget>("UIInteractionItemUseTarget");
    ComponentRegistry::Register<UIInteractionPuzzleOpenControl>("UIInteractionPuzzleOpenControl");
    ComponentRegistry::Register<Tool::UIInteractionInstaller>("UIInteractionInstaller");
    RegisterObjectCheck<UIInteractionTipControl>();
    RegisterObjectCheck<UIInteractionPuzzleOpenControl>();
    RegisterObjectCheck<UIInteractionItemPickup>();
    RegisterObjectCheck<UIInteractionGlobalBoolControl>();
    RegisterObjectCheck<UIInteractionItemUseTarget>();
}

} // namespace Kestrel
