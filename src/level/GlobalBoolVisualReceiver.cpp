#include "level/GlobalBoolVisualReceiver.h"

#include "data/GlobalBoolSystem.h"
#include "platform/runtime/GameObject.h"
#include "util/UnicodeText.h"

namespace Kestrel {

void GlobalBoolVisualReceiver::Refresh() {
    if (UnicodeText::IsBlank(flagId))
        return;
    Apply(GlobalBoolSystem::Get(flagId, defaultValue) != invert);
}

std::vector<const Platform::GameObject*> GlobalBoolVisualReceiver::ObjectsThatSwitchItselfOff() const {
    std::vector<const Platform::GameObject*> found;
    if (!controlObjectActive)
        return found;
    for (const auto* list : {&targetObjects, &targetObjects2})
        for (const Platform::Ref<Platform::GameObject>& target : *list)
            if (const Platform::GameObject* object = target.Get();
                object && (object == gameObject() || gameObject()->IsDescendantOf(object)))
                found.push_back(object);
    return found;
}

void GlobalBoolVisualReceiver::FindReferences() {
    if (!targetImage)
        targetImage = GetComponent<Platform::Image>();
    if (!targetGraphic)
        targetGraphic = targetImage ? static_cast<Platform::Graphic*>(targetImage.Get())
                                    : GetComponent<Platform::Graphic>();
}

void GlobalBoolVisualReceiver::CacheDefaults() {
    if (falseSpriteCached)
        return;
    if (!autoCacheFalseSprite) {
        falseSpriteCached = true;
        return;
    }
    // Without an image yet the next apply tries again.
    if (Platform::Image* image = targetImage.Get()) {
        cachedFalseSprite = image->sprite;
        falseSpriteCached = true;
    }
}

void GlobalBoolVisualReceiver::Apply(bool state) {
    CacheDefaults();
    if (Platform::Image* image = targetImage.Get()) {
        if (!state)
            image->sprite = falseSprite ? falseSprite : cachedFalseSprite;
        else if (trueSprite)
            image->sprite = trueSprite;
    }
    if (applyGraphicColor) {
        Platform::Graphic* graphic = targetGraphic ? targetGraphic.Get() : targetImage.Get();
        if (graphic)
            graphic->color = state ? trueColor : falseColor;
    }
    if (controlObjectActive) {
        for (const Platform::Ref<Platform::GameObject>& object : targetObjects)
            if (object)
                object->SetActive(state);
        for (const Platform::Ref<Platform::GameObject>& object : targetObjects2)
            if (object)
                object->SetActive(!state);
    }
}

void GlobalBoolVisualReceiver::OnBoolChanged(const std::string& changedId, bool value) {
    if (!UnicodeText::IsBlank(flagId) && UnicodeText::Trim(flagId) == UnicodeText::Trim(changedId))
        Apply(value != invert);
}

void GlobalBoolVisualReceiver::Awake() {
    FindReferences();
    CacheDefaults();
    Refresh();
}

void GlobalBoolVisualReceiver::OnEnable() {
    GlobalBoolSystem::BoolChanged.Remove(this, &GlobalBoolVisualReceiver::OnBoolChanged);
    GlobalBoolSystem::BoolChanged.Add(this, &GlobalBoolVisualReceiver::OnBoolChanged);
    GlobalBoolSystem::FlagsReplaced.Remove(this, &GlobalBoolVisualReceiver::Refresh);
    GlobalBoolSystem::FlagsReplaced.Add(this, &GlobalBoolVisualReceiver::Refresh);
    Refresh();
}

void GlobalBoolVisualReceiver::OnDisable() {
    GlobalBoolSystem::BoolChanged.Remove(this, &GlobalBoolVisualReceiver::OnBoolChanged);
    GlobalBoolSystem::FlagsReplaced.Remove(this, &GlobalBoolVisualReceiver::Refresh);
}

} // namespace Kestrel
