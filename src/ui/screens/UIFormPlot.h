#pragma once

#include "core/EntityPoolControl.h"
#include "core/KeptStatic.h"
#include "data/DataPlot.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/UIFormFloat.h"
#include "ui/screens/UIFormPlotItem.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Kestrel::UI {

// The plot screen: plays one plot as a growing column of lines in a scroll view. Each line
// fades in and types out; it moves on by itself or on a tap of the click area. After the last
// line the screen fades out, goes back to the UI system and runs the caller's callback.
// A new line scrolls the list to its end, where the top line shows whole; a drag anywhere on the
// screen (never a tap) or the wheel scrolls back to reread the plot's earlier lines.
class UIFormPlot : public UIFormFloat,
                   public Platform::IBeginDragHandler,
                   public Platform::IDragHandler,
                   public Platform::IEndDragHandler,
                   public Platform::IScrollHandler,
                   public Platform::IPointerDownHandler,
                   public Platform::IPointerUpHandler {
public:
    // The first line among the children, inactive ones included, when empty.
    Platform::Ref<UIFormPlotItem> Pref;
    Platform::Ref<Platform::ScrollRect> ScrollView;
    Platform::Ref<Platform::Button> ButtonClickArea;
    // The screen's own group when empty.
    Platform::Ref<Platform::CanvasGroup> GroupCanvas;
    float LineFadeTime = 0.2f;
    float EndFadeTime = 0.5f;
    bool UseUnscaledTime = true;
    bool UseLocalString = true;
    // Holding the plot this long fast-forwards it: each line completes at once and the next
    // follows after FastForwardSeconds, while the finger stays down.
    float FastForwardHoldSeconds = 0.4f;
    float FastForwardSeconds = 0.15f;

    std::optional<EntityPoolControl> EPC;
    Platform::Ref<Platform::RectTransform> itemRoot;
    std::vector<Platform::Ref<UIFormPlotItem>> activeItems;
    std::shared_ptr<const Data::DataPlot> data;
    Platform::Ref<UIFormPlotItem> currentItem;
    Platform::Tween closeTween;
    int index = 0;
    bool canClickNext = false;
    bool isClosing = false;
    std::function<void()> playCompleteAction;

    // The plot of that id from the data system; a missing one closes at once.
    void Play(std::string_view plotId, std::function<void()> onComplete = nullptr);
    // Drops any earlier run (its callback never runs) and plays `plotData` from its first line.
    // `onComplete` runs once, after the screen has closed, also for a missing or empty plot.
    void Play(std::shared_ptr<const Data::DataPlot> plotData, std::function<void()> onComplete = nullptr);
    // The tap on the click area: completes a line read before at once, a typing line that allows
    // it, else moves on when the line is ready.
    void OnClickPlot();
    // Fades the screen out and closes it; also aborts a running plot.
    void OnClose() override;
    // Unregisters, drops the run and hides the screen.
    void Recycle() override;
    // Whether a plot screen shows a plot now, its closing fade included.
    static bool AnyOnScreen();

    void Fields(Platform::FieldVisitor& v);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnBeginDrag(Platform::PointerEventData& eventData) override;
    void OnDrag(Platform::PointerEventData& eventData) override;
    void OnEndDrag(Platform::PointerEventData& eventData) override;
    void OnScroll(Platform::PointerEventData& eventData) override;
    void OnPointerDown(Platform::PointerEventData& eventData) override;
    void OnPointerUp(Platform::PointerEventData& eventData) override;
    void Update() override;
    // Frames only while the finger is down, for the fast-forward.
    Platform::FrameNeed FramesNeeded() const override {
        return holdSince_ >= 0 ? Platform::FrameNeed::EveryFrame : Platform::FrameNeed::None;
    }

private:
    enum class ListScroll { KeepPlace, ToNewestLine };

    void BindReferences();
    void EnsurePool();
    void ClearRuntime();
    void Register();
    void Unregister();
    void SetVisible(bool state);
    void ShowNextItem();
    UIFormPlotItem* CreateItem();
    void RefreshLayout(ListScroll scroll);
    // How far below the viewport's top edge the row of text reaches that the edge cuts through,
    // in screen pixels; 0 when the edge falls between rows.
    float RowCutAtViewportTop() const;
    // Room left below the last line, on top of the designer's padding, in the list's units.
    void SetEndGap(float gap);
    void OnItemReady(UIFormPlotItem* line);
    void PushClose();

    Platform::Ref<Platform::LayoutGroup> itemLayout_;
    // Real time of the press on the plot, -1 while none holds it; the last fast-forward step.
    double holdSince_ = -1;
    double lastStep_ = 0;
    float itemLayoutBottom_ = 0; // the designer's bottom padding of the list

    // Every plot screen made: a few, so that AnyOnScreen can ask each frame.
    inline static RunState<std::vector<Platform::Ref<UIFormPlot>>> screens;
};

} // namespace Kestrel::UI
