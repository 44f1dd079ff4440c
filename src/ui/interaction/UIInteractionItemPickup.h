#pragma once

#include "data/DataItem.h"
#include "level/LevelInteractionListening.h"
#include "level/LevelObjectControl.h"
#include "level/UIInteractionControl.h"
#include "platform/content/AudioClip.h"
#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/UIEvent.h"
#include "ui/UICSLayer.h"
#include "ui/UIFloatTFType.h"
#include "ui/floating/UITipImage.h"

#include <memory>
#include <string>

namespace Kestrel {

// A room object that can be taken: a click on it (a Click on the level event bus) puts its item
// into the bag, remembers the pick for the level, shows the item in a tip, plays a sound and
// hides the object for good.
class UIInteractionItemPickup : public Platform::Component {
public:
    // Used as given, not trimmed.
    std::string targetId;
    std::shared_ptr<Data::DataItem> itemPrefab;
    bool hideObjectWhenPicked = true;
    std::shared_ptr<Platform::AudioClip> pickupAudioClip;
    float pickupAudioVolume = 1.0f;
    bool useUIVolume = true;
    bool showPickupTip = true;
    UI::UICSLayer tipLayer = UI::UICSLayer::LayerFloating;
    UI::Floating::UIFloatTFType tipPosition = UI::Floating::UIFloatTFType::Center;
    // Game seconds until the tip closes itself; 0 or less keeps it open.
    float autoCloseSeconds = 0;
    // After a successful pick; code listens at run time (the plot control).
    Platform::UIEvent onPicked;
    // The ones on the same object when empty.
    Platform::Ref<LevelObjectControl> levelObject;
    Platform::Ref<UIInteractionControl> interactionControl;

    Platform::UIEvent& OnPicked() { return onPicked; }
    // The tip of the last pick; nullptr when it showed none.
    UI::Floating::UITipImage* LastPickupTip() const { return lastPickupTip.Get(); }
    bool IsListening() const { return listening.IsListening(); }
    // The item record's Name, else its ID, else its asset's name, trimmed; the id under which
    // the bag keeps it. Empty without a record.
    std::string ResolveItemName() const;
    const std::string& ResolveTargetId() const;

    // Takes the item; false when it has no name or the bag refuses it (full), and then nothing
    // else happens.
    bool Pick();

    void Fields(Platform::FieldVisitor& v) {
        v.Field("targetId", targetId);
        v.Field("itemPrefab", itemPrefab);
        v.Field("hideObjectWhenPicked", hideObjectWhenPicked);
        v.Field("pickupAudioClip", pickupAudioClip);
        v.Field("pickupAudioVolume", pickupAudioVolume);
        v.Field("useUIVolume", useUIVolume);
        v.Field("showPickupTip", showPickupTip);
        v.Field("tipLayer", tipLayer);
        v.Field("tipPosition", tipPosition);
        v.Field("autoCloseSeconds", autoCloseSeconds);
        v.Field("onPicked", onPicked.calls);
        v.Field("levelObject", levelObject);
        v.Field("interactionControl", interactionControl);
    }

protected:
    void Awake() override { FindReferences(); }
    void OnEnable() override;
    void OnDisable() override { listening.Stop(*this); }

private:
    void FindReferences();
    void WarnConflicts() const;
    // Once the level's records are at hand: hidden when the item was taken, else listening.
    void HideOrListen();
    // Hides the object when its item is in the bag or the level records it as picked.
    bool HideIfAlreadyPicked();
    bool HasMatchingItemInBag(const std::string& itemName) const;
    void OnInteraction(const UIInteraction& interaction);
    UI::Floating::UITipImage* ShowPickupTip(const std::string& itemName) const;
    void PlayPickupSound() const;
    void HideObject();

    Platform::Ref<UI::Floating::UITipImage> lastPickupTip;
    LevelInteractionListening listening;
};

} // namespace Kestrel
