#include "ui/interaction/UIInteractionItemPickup.h"

#include "data/DataSystem.h"
#include "level/BagSystem.h"
#include "level/LevelRecords.h"
#include "level/LevelSystem.h"
#include "level/RoomTargetId.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "services/AudioSystem.h"
#include "services/TimeSystem.h"
#include "ui/UISystem.h"
#include "ui/interaction/UIInteractionPuzzleOpenControl.h"
#include "ui/interaction/UIInteractionTipControl.h"
#include "util/UnicodeText.h"

#include <algorithm>

namespace Kestrel {
namespace {

// The record's name (else `itemName`), then its description on a line of its own.
std::string BuildItemTipText(const Data::DataItem* record, const std::string& itemName) {
    if (!record)
        return itemName;
    std::string text = UnicodeText::IsBlank(record->Name) ? itemName : record->Name;
    if (!UnicodeText::IsBlank(record->Info))
        text += "\n" + record->Info;
    return text;
}

} // namespace

void UIInteractionItemPickup::FindReferences() {
    if (!levelObject)
        levelObject = GetComponent<LevelObjectControl>();
    if (!interactionControl)
        interactionControl = GetComponent<UIInteractionControl>();
}

void UIInteractionItemPickup::WarnConflicts() const {
    if (GetComponent<UIInteractionTipControl>())
        Platform::Log::Warning("Click tip and item pickup cannot be used on the same interaction object.",
                               this);
    if (GetComponent<UIInteractionPuzzleOpenControl>())
        Platform::Log::Warning("Puzzle open and item pickup cannot be used on the same interaction object.",
                               this);
}

std::string UIInteractionItemPickup::ResolveItemName() const {
    return BagSystem::ItemIdOf(itemPrefab.get());
}

const std::string& UIInteractionItemPickup::ResolveTargetId() const {
    return RoomTargetId::Resolve(targetId, levelObject.Get(), interactionControl.Get(), *gameObject());
}

void UIInteractionItemPickup::OnEnable() {
    FindReferences();
    WarnConflicts();
    if (LevelSystem::IsInitialized()) {
        HideOrListen();
        return;
    }
    // Without a level system the records of level "Default" tell; the level's own, once it
    // exists, may tell otherwise (the save is loaded with it).
    if (HideIfAlreadyPicked())
        return;
    listening.WhenLevelExists(*this, [this] { HideOrListen(); });
}

void UIInteractionItemPickup::HideOrListen() {
    if (!HideIfAlreadyPicked())
        listening.Listen(*this, [this](const UIInteraction& interaction) { OnInteraction(interaction); });
}

bool UIInteractionItemPickup::HideIfAlreadyPicked() {
    const std::string itemName = ResolveItemName();
    if (itemName.empty())
        return false;
    if (HasMatchingItemInBag(itemName))
        LevelRecords::MarkItemPicked(itemName);
    else if (!LevelRecords::IsItemPicked(itemName))
        return false;
    gameObject()->SetActive(false);
    return true;
}

bool UIInteractionItemPickup::HasMatchingItemInBag(const std::string& itemName) const {
    if (BagSystem::Contains(itemName))
        return true;
    // The bag may hold it under another of the record's names, put there by a story task.
    return itemPrefab &&
           (BagSystem::Contains(itemPrefab->ID) || BagSystem::Contains(itemPrefab->AssetName()));
}

void UIInteractionItemPickup::OnInteraction(const UIInteraction& interaction) {
    if (interaction.Type() != InteractionType::Click)
        return;
    const std::string& target = ResolveTargetId();
    if (UnicodeText::IsBlank(target) || target == interaction.TargetId())
        Pick();
}

bool UIInteractionItemPickup::Pick() {
    lastPickupTip.Reset();
    const std::string itemName = ResolveItemName();
    if (itemName.empty()) {
        Platform::Log::Warning("UIInteractionItemPickup missing itemPrefab.Name.", this);
        return false;
    }
    if (!BagSystem::AddItem(itemPrefab, true))
        return false;
    LevelRecords::MarkItemPicked(itemName);
    lastPickupTip = ShowPickupTip(itemName);
    PlayPickupSound();
    onPicked.Invoke();
    if (hideObjectWhenPicked)
        HideObject();
    return true;
}

UI::Floating::UITipImage* UIInteractionItemPickup::ShowPickupTip(const std::string& itemName) const {
    if (!showPickupTip || !UI::UISystem::IsInitialized())
        return nullptr;
    std::shared_ptr<Data::DataItem> record = DataSystem::GetItem(itemName);
    if (!record)
        record = itemPrefab;
    UI::Floating::UITipImage* tip = UI::UISystem::GetUITip<UI::Floating::UITipImage>(tipLayer);
    if (!tip)
        return nullptr;
    tip->Init(record ? record->Icon : nullptr, BuildItemTipText(record.get(), itemName), tipPosition);
    tip->InitCall(nullptr);
    if (autoCloseSeconds > 0 && TimeSystem::IsInitialized())
        tip->Push(autoCloseSeconds);
    return tip;
}

void UIInteractionItemPickup::PlayPickupSound() const {
    if (pickupAudioClip && AudioSystem::IsInitialized())
        AudioSystem::PlayClip(pickupAudioClip, std::max(0.0f, pickupAudioVolume), useUIVolume);
}

void UIInteractionItemPickup::HideObject() {
    if (LevelSystem::IsInitialized() && levelObject && !UnicodeText::IsBlank(levelObject->ObjectId()))
        LevelSystem::Instance()->SetObjectActive(levelObject->ObjectId(), false);
    // The registry may hold another object under that id (a duplicate id, or one registered
    // since); left active, this one would give its item, tip and sound again on the next tap.
    if (gameObject()->ActiveInHierarchy())
        gameObject()->SetActive(false);
}

} // namespace Kestrel
