#include "ui/screens/UIFormBag.h"

#include "data/DataSystem.h"
#include "level/BagSystem.h"
#include "level/LevelSystem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "ui/UISystem.h"
#include "ui/floating/UITipImage.h"
#include "ui/screens/PlotScreen.h"
#include "util/UnicodeText.h"

#include <algorithm>

namespace Kestrel::UI {
namespace {

// Depth first in child order, a child before its own children.
Platform::GameObject* FindSlotByName(const Platform::GameObject& root) {
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        Platform::GameObject* child = root.Child(i);
        const std::string& name = child->Name();
        for (const char* part : {"Item", "物品", "pref"})
            if (name.find(part) != std::string::npos)
                return child;
        if (Platform::GameObject* deeper = FindSlotByName(*child))
            return deeper;
    }
    return nullptr;
}

} // namespace

UIFormBag* UIFormBag::CreateFromUISystem(UICSLayer layer) {
    return UISystem::GetUIForm<UIFormBag>(layer);
}

void UIFormBag::HideAllRuntimeBags() {
    if (!Platform::Runtime::Exists())
        return;
    for (UIFormBag* bag :
         Platform::Runtime::Current().FindObjectsOfType<UIFormBag>(Platform::IncludeInactive::Yes))
        if (Platform::GameObject* object = bag->gameObject();
            object->GetScene() && object->ActiveInHierarchy())
            object->SetActive(false);
}

void UIFormBag::Awake() {
    UIFormFloat::Awake();
    BindReferences();
    EnsurePool();
    RefreshItems();
}

void UIFormBag::OnEnable() {
    Listen(true);
    RefreshItems();
}

void UIFormBag::OnDestroy() {
    Listen(false);
    ClearRuntime();
    UIFormFloat::OnDestroy();
}

void UIFormBag::Recycle() {
    Listen(false);
    ClearRuntime();
}

void UIFormBag::BindReferences() {
    Platform::GameObject* self = gameObject();
    if (!MainTF) {
        Platform::GameObject* main = self->Find("TFMain");
        MainTF = Platform::RectTransform::Of(main ? main : self);
    }
    if (!Content)
        if (const Platform::LayoutGroup* layout =
                self->GetComponentInChildren<Platform::LayoutGroup>(Platform::IncludeInactive::Yes))
            Content = Platform::RectTransform::Of(layout->gameObject());
    if (!Pref)
        Pref = self->GetComponentInChildren<UIFormBagItem>(Platform::IncludeInactive::Yes);
    if (PrefObject)
        return;
    if (const UIFormBagItem* pref = Pref.Get())
        PrefObject = pref->gameObject();
    else if (const Platform::RectTransform* content = Content.Get();
             content && content->gameObject()->ChildCount() > 0)
        PrefObject = content->gameObject()->Child(0);
    else
        PrefObject = FindSlotByName(*self);
}

void UIFormBag::EnsurePool() {
    if (EPC)
        return;
    BindReferences();
    Platform::GameObject* pref = PrefObject.Get();
    if (!pref)
        return;
    UIFormBagItem* slot = pref->GetComponent<UIFormBagItem>();
    if (!slot)
        slot = pref->GetComponentInChildren<UIFormBagItem>(Platform::IncludeInactive::Yes);
    if (!slot)
        slot = pref->AddComponent<UIFormBagItem>();
    Pref = slot;
    Content = pref->Parent() ? Platform::RectTransform::Of(pref->Parent()) : nullptr;
    EPC = std::make_unique<EntityPoolControl>(pref);
}

UIFormBagItem* UIFormBag::CreateSlot() {
    EnsurePool();
    if (!EPC) {
        Platform::Log::Warning("UIFormBag missing PrefObject.", this);
        return nullptr;
    }
    Platform::GameObject* copy = EPC->Get();
    if (!copy)
        return nullptr;
    UIFormBagItem* slot = copy->GetComponent<UIFormBagItem>();
    if (!slot)
        slot = copy->AddComponent<UIFormBagItem>();
    activeItems.emplace_back(slot);
    slot->Init(this, static_cast<int>(activeItems.size()) - 1);
    return slot;
}

void UIFormBag::EnsureSlots() {
    const std::size_t count = static_cast<std::size_t>(std::max(1, MaxCount));
    while (activeItems.size() < count)
        if (!CreateSlot())
            return;
}

void UIFormBag::ClearRuntime() {
    if (EPC)
        EPC->Recycle();
    activeItems.clear();
    EPC.reset();
}

void UIFormBag::RefreshItems() {
    EnsureSlots();
    const std::size_t shown = static_cast<std::size_t>(std::max(1, MaxCount));
    const std::vector<std::string>& items = BagSystem::Items();
    for (std::size_t i = 0; i < activeItems.size(); ++i) {
        UIFormBagItem* slot = activeItems[i].Get();
        if (!slot)
            continue;
        slot->gameObject()->SetActive(i < shown);
        if (i >= shown)
            continue;
        const std::string id = i < items.size() ? items[i] : std::string();
        slot->Refresh(id, UnicodeText::IsBlank(id) ? nullptr : DataSystem::GetItem(id));
    }
    if (Platform::RectTransform* content = Content.Get())
        Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
}

bool UIFormBag::AddItem(std::string_view itemId) {
    const bool added = BagSystem::AddItem(itemId, SaveOnChange);
    RefreshItems();
    return added;
}

bool UIFormBag::RemoveItem(std::string_view itemId) {
    const bool removed = BagSystem::RemoveItem(itemId, SaveOnChange);
    RefreshItems();
    return removed;
}

void UIFormBag::SelectItem(std::string_view itemId) {
    BagSystem::SelectItem(itemId, SaveOnChange);
    RefreshItems();
}

void UIFormBag::SelectSlot(UIFormBagItem* slot) {
    if (!slot || !slot->HasItem()) {
        SelectItem("");
        return;
    }
    const std::string itemId = slot->ItemId();
    SelectItem(itemId);
    ShowItemTip(itemId);
}

void UIFormBag::ShowItemTip(std::string_view itemId) {
    if (!UISystem::IsInitialized())
        return;
    const std::shared_ptr<Data::DataItem> data = DataSystem::GetItem(itemId);
    if (!data)
        return;
    auto* tip = UISystem::GetUITip<Floating::UITipImage>(TipLayer);
    if (!tip)
        return;
    const std::string title = UnicodeText::IsBlank(data->Name) ? std::string(itemId) : data->Name;
    tip->Init(data->Icon, UnicodeText::IsBlank(data->Info) ? title : title + "\n" + data->Info, TipPosition);
    tip->InitCall(nullptr);
    if (std::shared_ptr<Data::DataPlot> plot = data->Plot)
        tip->AddCall([plot, layer = PlotLayer] {
            if (UISystem::IsInitialized())
                PlotScreen::Play(plot, layer);
        });
}

void UIFormBag::Listen(bool state) {
    LevelSystem* level = LevelSystem::Instance();
    if (!state || !AutoListenLevelEvents || !level) {
        if (isListening && level) {
            LevelEventBus& bus = level->Events();
            bus.ItemAdded.Remove(this, &UIFormBag::OnBagChanged);
            bus.ItemRemoved.Remove(this, &UIFormBag::OnBagChanged);
            bus.SelectedItemChanged.Remove(this, &UIFormBag::OnBagChanged);
        }
        isListening = false;
        return;
    }
    if (isListening)
        return;
    LevelEventBus& bus = level->Events();
    bus.ItemAdded.Add(this, &UIFormBag::OnBagChanged);
    bus.ItemRemoved.Add(this, &UIFormBag::OnBagChanged);
    bus.SelectedItemChanged.Add(this, &UIFormBag::OnBagChanged);
    isListening = true;
}

void UIFormBag::OnBagChanged(const std::string&) {
    RefreshItems();
}

} // namespace Kestrel::UI
