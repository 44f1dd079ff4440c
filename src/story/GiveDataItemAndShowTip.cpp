#include "story/GiveDataItemAndShowTip.h"

#include "data/DataSystem.h"
#include "level/BagSystem.h"
#include "platform/runtime/Log.h"
#include "services/TimeSystem.h"
#include "ui/UISystem.h"
#include "ui/floating/UITipImage.h"
#include "util/UnicodeText.h"

namespace Kestrel::BehaviorTree {

using Platform::BehaviorTree::Status;

void GiveDataItemAndShowTip::Fields(Platform::FieldVisitor& v) {
    v.Field("itemData", itemData);
    v.Field("itemId", itemId);
    v.Field("failWhenItemMissing", failWhenItemMissing);
    v.Field("failWhenAddFailed", failWhenAddFailed);
    v.Field("showTip", showTip);
    v.Field("failWhenTipUnavailable", failWhenTipUnavailable);
    v.Field("autoCloseSeconds", autoCloseSeconds);
    v.Field("tipLayer", tipLayer);
    v.Field("tipPosition", tipPosition);
}

std::string GiveDataItemAndShowTip::TipText(const Data::DataItem& item) {
    std::string text = UnicodeText::IsBlank(item.Name) ? std::string() : item.Name;
    if (!UnicodeText::IsBlank(item.Info))
        text += "\n" + item.Info;
    return text;
}

Status GiveDataItemAndShowTip::OnUpdate() {
    const std::shared_ptr<Data::DataItem> item = itemData ? itemData : DataSystem::GetItem(itemId.Get());
    if (!item) {
        if (!failWhenItemMissing.Get())
            return Status::Success;
        Platform::Log::Warning("GiveDataItemAndShowTip failed: item data is missing.");
        return Status::Failure;
    }
    if (!BagSystem::AddItem(item, true))
        return failWhenAddFailed.Get() ? Status::Failure : Status::Success;
    if (!showTip.Get() || ShowTip(*item) || !failWhenTipUnavailable.Get())
        return Status::Success;
    Platform::Log::Warning("GiveDataItemAndShowTip failed: the item tip could not be shown.");
    return Status::Failure;
}

bool GiveDataItemAndShowTip::ShowTip(const Data::DataItem& item) const {
    if (!UI::UISystem::IsInitialized())
        return false;
    UI::Floating::UITipImage* tip = UI::UISystem::GetUITip<UI::Floating::UITipImage>(tipLayer);
    if (!tip)
        return false;
    tip->Init(item.Icon, TipText(item), tipPosition);
    tip->InitCall(nullptr);
    if (const float seconds = autoCloseSeconds.Get(); seconds > 0 && TimeSystem::IsInitialized())
        tip->Push(seconds);
    return true;
}

} // namespace Kestrel::BehaviorTree
