#pragma once

#include "core/EntityPoolControl.h"
#include "platform/content/FieldVisitor.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/RectTransform.h"
#include "ui/UICSLayer.h"
#include "ui/UIFloatTFType.h"
#include "ui/UIFormFloat.h"
#include "ui/screens/UIFormBagItem.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrel::UI {

// The bag screen: a row of slots, copies of one slot template, that mirrors the bag. A tap on a
// filled slot selects the item and shows its image tip; closing the tip plays the item's plot.
// Dragging a filled slot onto a room object uses the item there.
class UIFormBag : public UIFormFloat {
public:
    Platform::Ref<Platform::GameObject> PrefObject;
    Platform::Ref<UIFormBagItem> Pref;
    // The slots' container: the template's parent once the pool exists.
    Platform::Ref<Platform::RectTransform> Content;
    // Slots shown; below 1 counts as 1.
    int MaxCount = 4;
    // The bag saves after the changes this screen makes.
    bool SaveOnChange = true;
    bool AutoListenLevelEvents = true;
    UICSLayer TipLayer = UICSLayer::LayerFloating;
    Floating::UIFloatTFType TipPosition = Floating::UIFloatTFType::Center;
    UICSLayer PlotLayer = UICSLayer::LayerFloating;

    std::unique_ptr<EntityPoolControl> EPC;
    std::vector<Platform::Ref<UIFormBagItem>> activeItems;
    bool isListening = false;

    // The bag screen from the UI system, in `layer`. Its default, the game layer drawn above the
    // puzzles, hides it with the game during story beats and keeps it reachable over a puzzle.
    static UIFormBag* CreateFromUISystem(UICSLayer layer = UICSLayer::LayerPlayerEnd);
    // Deactivates every bag screen shown in a loaded scene; templates and hidden ones stay.
    static void HideAllRuntimeBags();

    bool AddItem(std::string_view itemId);
    bool RemoveItem(std::string_view itemId);
    void SelectItem(std::string_view itemId);
    // What a slot tap does: selects its item and shows its tip, or clears the selection.
    void SelectSlot(UIFormBagItem* slot);
    void RefreshItems();
    void ShowItemTip(std::string_view itemId);

    void OnClose() override { UIFormBase::OnHide(); }
    // The bar stays up while the game runs; the back key is for what lies over it.
    UIBackKey BackKey() const override { return UIBackKey::PassBelow; }
    void Recycle() override;

    void Fields(Platform::FieldVisitor& v) {
        UIFormFloat::Fields(v);
        v.Field("PrefObject", PrefObject);
        v.Field("Pref", Pref);
        v.Field("Content", Content);
        v.Field("MaxCount", MaxCount);
        v.Field("SaveOnChange", SaveOnChange);
        v.Field("AutoListenLevelEvents", AutoListenLevelEvents);
        v.Field("TipLayer", TipLayer);
        v.Field("TipPosition", TipPosition);
        v.Field("PlotLayer", PlotLayer);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { Listen(false); }
    void OnDestroy() override;

private:
    void BindReferences();
    void EnsurePool();
    void EnsureSlots();
    UIFormBagItem* CreateSlot();
    void ClearRuntime();
    void Listen(bool state);
    void OnBagChanged(const std::string& itemId);
};

} // namespace Kestrel::UI
