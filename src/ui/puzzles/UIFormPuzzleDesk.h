#pragma once

#include "platform/runtime/GameObject.h"
#include "ui/UICSLayer.h"
#include "ui/UIFloatTFType.h"
#include "ui/interaction/UIInteractionItemUseTarget.h"
#include "ui/puzzles/UIFormPuzzleCloseUp.h"

#include <functional>
#include <string>
#include <vector>

namespace Kestrel::UI {

// The desk close-up: tapping a drawer shows its content panel, one at a time, and a close
// button hides them. One drawer is locked until the key item has been used on it; the use is
// a saved item-use state of the level, so the drawer stays open in later openings and games.
class UIFormPuzzleDesk : public UIFormPuzzleCloseUp {
public:
    std::vector<Platform::Ref<Platform::Button>> drawerButtons;
    std::vector<Platform::Ref<Platform::Button>> drawerContentCloseButtons;
    // Drawer i's content panel, paired with drawerButtons by index.
    std::vector<Platform::Ref<Platform::GameObject>> drawerContents;
    // Zero-based; out of range, every drawer opens freely.
    int lockedDrawerIndex = 1;
    std::string lockedDrawerRequiredItemId = "钥匙";
    // Blank: PuzzleId + "_抽屉" + (index + 1) + "_" + the required item id.
    std::string lockedDrawerUseStateId = "卧室_书桌_抽屉2_钥匙";
    std::string lockedDrawerTipText = "抽屉锁住了。";
    UICSLayer lockedDrawerTipLayer = UICSLayer::LayerFloating;
    Floating::UIFloatTFType lockedDrawerTipPosition = Floating::UIFloatTFType::Center;
    // The lock: found on the locked drawer's button, or added there, at creation.
    Platform::Ref<UIInteractionItemUseTarget> lockedDrawerUseTarget;

    static UIFormPuzzleDesk* CreateFromUISystem(UICSLayer layer);

    // Shows drawer i's content, or the locked tip while i is the locked drawer.
    void TryOpenDrawer(int index);
    // Read afresh from the level's saved item-use states.
    bool IsLockedDrawerOpen();
    std::string ResolveLockId() const;
    void HideAllContents();
    // The locked drawer while it is not opened.
    bool HoldsSomethingLeft() const override;

    void Fields(Platform::FieldVisitor& v);

protected:
    void Awake() override;
    void OnDestroy() override;
    void ResetContent() override { HideAllContents(); }

private:
    Platform::Button* LockedDrawerButton() const;
    void ConfigureLock();
    void ShowContent(int index);
    void ShowLockedTip() const;
    void BindDrawerButtons();
    void UnbindDrawerButtons();
    void BindCloseButtons();
    void UnbindCloseButtons();

    // One per drawer button, kept so that each can be removed from its button again.
    std::vector<std::function<void()>> drawerOpenActions;
};

} // namespace Kestrel::UI
