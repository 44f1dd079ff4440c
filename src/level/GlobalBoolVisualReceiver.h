#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/content/Sprite.h"
#include "platform/math/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

#include <memory>
#include <string>
#include <vector>

namespace Kestrel {

// Shows a global flag on a room object: swaps its image's sprite, tints a graphic and shows
// or hides two lists of objects, when it wakes, when it is enabled, whenever the flag changes and
// when a loaded save replaces the flags.
class GlobalBoolVisualReceiver : public Platform::Component {
public:
    std::string flagId;
    // The flag's value when it was never set.
    bool defaultValue = false;
    // Shows the opposite state.
    bool invert = false;
    // The image on the same object when empty.
    Platform::Ref<Platform::Image> targetImage;
    std::shared_ptr<Platform::Sprite> trueSprite;
    // Empty: the image's starting sprite, when it was cached.
    std::shared_ptr<Platform::Sprite> falseSprite;
    // Takes the image's starting sprite as the false state's, so an image drawn in its false
    // look needs only a true sprite.
    bool autoCacheFalseSprite = true;
    // `targetImage` when set, else a graphic on the same object, when empty.
    Platform::Ref<Platform::Graphic> targetGraphic;
    bool applyGraphicColor = true;
    Platform::Color trueColor{1, 1, 1, 1};
    Platform::Color falseColor{0.5f, 0.5f, 0.5f, 1};
    // This runtime draws nothing outside the UI, so there is no renderer to tint: the target
    // stays empty and applyRendererColor does nothing. The colours are kept as designer data.
    Platform::Ref<Platform::Component> targetRenderer;
    bool applyRendererColor = false;
    Platform::Color trueRendererColor{1, 1, 1, 1};
    Platform::Color falseRendererColor{0.5f, 0.5f, 0.5f, 1};
    bool controlObjectActive = false;
    // Active exactly in the true state.
    std::vector<Platform::Ref<Platform::GameObject>> targetObjects;
    // Active exactly in the false state.
    std::vector<Platform::Ref<Platform::GameObject>> targetObjects2;

    // Shows the flag's current state; nothing for a blank id.
    void Refresh();
    // Listed objects that are this receiver's own object or one of its parents: switching one off
    // would stop the receiver listening, so it would never update again.
    std::vector<const Platform::GameObject*> ObjectsThatSwitchItselfOff() const;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("flagId", flagId);
        v.Field("defaultValue", defaultValue);
        v.Field("invert", invert);
        v.Field("targetImage", targetImage);
        v.Field("trueSprite", trueSprite);
        v.Field("falseSprite", falseSprite);
        v.Field("autoCacheFalseSprite", autoCacheFalseSprite);
        v.Field("targetGraphic", targetGraphic);
        v.Field("applyGraphicColor", applyGraphicColor);
        v.Field("trueColor", trueColor);
        v.Field("falseColor", falseColor);
        v.Field("applyRendererColor", applyRendererColor);
        v.Field("trueRendererColor", trueRendererColor);
        v.Field("falseRendererColor", falseRendererColor);
        v.Field("controlObjectActive", controlObjectActive);
        v.Field("targetObjects", targetObjects);
        v.Field("targetObjects2", targetObjects2);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindReferences();
    void CacheDefaults();
    void Apply(bool state);
    void OnBoolChanged(const std::string& changedId, bool value);

    std::shared_ptr<Platform::Sprite> cachedFalseSprite;
    bool falseSpriteCached = false;
};

} // namespace Kestrel
