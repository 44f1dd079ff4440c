#include "ui/screens/UIFormPlot.h"

#include "core/GamePause.h"
#include "data/DataSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"
#include "ui/UISystem.h"

#include <algorithm>
#include <string>

namespace Kestrel::UI {
namespace {

// A drag or wheel turn on the screen outside the lines moves the lines as one on them does.
template <class Handler>
void PassToList(Platform::ScrollRect* list, Platform::PointerEventData& eventData,
                Platform::ExecuteEvents::Call<Handler> call) {
    if (list)
        Platform::ExecuteEvents::Execute<Handler>(list->gameObject(), eventData, call);
}

} // namespace

void UIFormPlot::Awake() {
    UIFormFloat::Awake();
    screens.emplace_back(this);
    BindReferences();
    EnsurePool();
    if (Platform::Button* button = ButtonClickArea.Get()) {
        button->onClick.RemoveListener(this, &UIFormPlot::OnClickPlot);
        button->onClick.AddListener(this, &UIFormPlot::OnClickPlot);
    }
}

void UIFormPlot::OnDisable() {
    holdSince_ = -1;
    Unregister();
    ClearRuntime();
}

void UIFormPlot::OnDestroy() {
    if (Platform::Button* button = ButtonClickArea.Get())
        button->onClick.RemoveListener(this, &UIFormPlot::OnClickPlot);
    UIFormFloat::OnDestroy();
}

void UIFormPlot::BindReferences() {
    if (!GroupCanvas)
        GroupCanvas = GetComponent<Platform::CanvasGroup>();
    if (!ScrollView)
        ScrollView =
            gameObject()->GetComponentInChildren<Platform::ScrollRect>(Platform::IncludeInactive::Yes);
    if (!Pref)
        Pref = gameObject()->GetComponentInChildren<UIFormPlotItem>(Platform::IncludeInactive::Yes);
}

void UIFormPlot::EnsurePool() {
    UIFormPlotItem* pref = Pref.Get();
    if (EPC || !pref)
        return;
    Platform::GameObject* template_ = pref->gameObject();
    itemRoot = Platform::RectTransform::Of(template_->Parent());
    if (Platform::LayoutGroup* layout = template_->Parent()->GetComponent<Platform::LayoutGroup>()) {
        itemLayout_ = layout;
        itemLayoutBottom_ = layout->padding.bottom;
    }
    EPC.emplace(template_);
}

void UIFormPlot::Play(std::string_view plotId, std::function<void()> onComplete) {
    Play(DataSystem::GetPlot(plotId), std::move(onComplete));
}

void UIFormPlot::Play(std::shared_ptr<const Data::DataPlot> plotData, std::function<void()> onComplete) {
    ClearRuntime();
    BindReferences();
    EnsurePool();
    data = std::move(plotData);
    playCompleteAction = std::move(onComplete);
    index = 0;
    isClosing = false;
    if (!data || data->Items.empty()) {
        OnClose();
        return;
    }
    Register();
    SetVisible(true);
    ShowNextItem();
}

void UIFormPlot::ClearRuntime() {
    closeTween.Kill();
    closeTween = {};
    const bool shown = gameObject()->ActiveInHierarchy();
    for (const Platform::Ref<UIFormPlotItem>& line : activeItems)
        if (UIFormPlotItem* live = line.Get()) {
            live->Clear();
            // Hidden at once, so that a plot started in the same frame lays out without them:
            // the copies themselves go only at the end of the frame.
            if (shown)
                live->gameObject()->SetActive(false);
        }
    if (EPC)
        EPC->Recycle();
    activeItems.clear();
    data.reset();
    playCompleteAction = nullptr;
    currentItem.Reset();
    index = 0;
    canClickNext = false;
    isClosing = false;
    SetEndGap(0);
}

void UIFormPlot::Register() {
    UISystem::RegisterOpenForm(*this);
}

void UIFormPlot::Unregister() {
    UISystem::ForgetOpenForm(*this);
}

void UIFormPlot::SetVisible(bool state) {
    Platform::CanvasGroup* group = GroupCanvas.Get();
    if (!group)
        return;
    group->alpha = state ? 1.0f : 0.0f;
    group->interactable = state;
    group->blocksRaycasts = state;
}

void UIFormPlot::ShowNextItem() {
    canClickNext = false;
    // A value list holds no empty entries: every line left is a line to show.
    if (!data || index >= static_cast<int>(data->Items.size())) {
        OnClose();
        return;
    }
    const Data::DataPlotItem record = data->Items[static_cast<std::size_t>(index++)];
    UIFormPlotItem* line = CreateItem();
    if (!line) {
        Platform::Log::Warning("UIFormPlot missing Pref.", this);
        OnClose();
        return;
    }
    currentItem = line;
    line->Play(
        record, UseLocalString, LineFadeTime, UseUnscaledTime,
        [self = Platform::Ref<UIFormPlot>(this)](UIFormPlotItem* ready) {
            if (UIFormPlot* live = self.Get())
                live->OnItemReady(ready);
        },
        [self = Platform::Ref<UIFormPlot>(this)](UIFormPlotItem*) {
            if (UIFormPlot* live = self.Get())
                live->RefreshLayout(ListScroll::KeepPlace);
        });
    RefreshLayout(ListScroll::ToNewestLine);
}

UIFormPlotItem* UIFormPlot::CreateItem() {
    if (!EPC || !Pref)
        return nullptr;
    UIFormPlotItem* line = EPC->Get<UIFormPlotItem>();
    if (line)
        activeItems.emplace_back(line);
    return line;
}

// A line keeps its height while it types, so only a new line moves the list: a player who
// scrolled back keeps the place while the newest line types and waits.
void UIFormPlot::RefreshLayout(ListScroll scroll) {
    Platform::RectTransform* root = itemRoot.Get();
    if (scroll == ListScroll::ToNewestLine)
        SetEndGap(0);
    if (root)
        Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    Platform::ScrollRect* list = ScrollView.Get();
    if (scroll == ListScroll::KeepPlace || !list)
        return;
    list->SetVerticalNormalizedPosition(0);
    // At the end the viewport's top may cut a row of an older line in half: a gap below the
    // newest line lets the list move up until that row is out of sight.
    const float cut = RowCutAtViewportTop();
    const float scale = root ? root->LossyScale().y : 0;
    if (cut <= 0 || scale <= 0)
        return;
    SetEndGap(cut / scale);
    Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    list->SetVerticalNormalizedPosition(0);
}

float UIFormPlot::RowCutAtViewportTop() const {
    const Platform::ScrollRect* list = ScrollView.Get();
    const Platform::RectTransform* viewport = list ? list->ViewportRect() : nullptr;
    if (!viewport)
        return 0;
    // Half a pixel either way is no cut that a reader sees.
    constexpr float tolerance = 0.5f;
    const float edge = viewport->WorldRect().Max().y;
    for (const Platform::Ref<UIFormPlotItem>& item : activeItems) {
        const UIFormPlotItem* line = item.Get();
        Platform::Text* label = line ? line->Text.Get() : nullptr;
        if (!label || !label->gameObject()->ActiveInHierarchy())
            continue;
        const Platform::TextLayoutResult& layout = label->Layout();
        const Platform::RectTransform* box = Platform::RectTransform::Of(label->gameObject());
        if (layout.lines.empty() || !box)
            continue;
        // The list sizes each line to its text, so the rows fill the box from its top.
        const float rowHeight =
            layout.preferredHeight / static_cast<float>(layout.lines.size()) * box->LossyScale().y;
        const float top = box->WorldRect().Max().y;
        for (std::size_t row = 0; row < layout.lines.size(); ++row) {
            const float rowBottom = top - rowHeight * static_cast<float>(row + 1);
            if (rowBottom + rowHeight > edge + tolerance && rowBottom < edge - tolerance)
                return edge - rowBottom;
        }
    }
    return 0;
}

void UIFormPlot::SetEndGap(float gap) {
    if (Platform::LayoutGroup* layout = itemLayout_.Get())
        layout->padding.bottom = itemLayoutBottom_ + gap;
}

void UIFormPlot::OnPointerDown(Platform::PointerEventData&) {
    holdSince_ = Platform::Time::UnscaledTime();
}

void UIFormPlot::OnPointerUp(Platform::PointerEventData&) {
    holdSince_ = -1;
}

void UIFormPlot::Update() {
    const double now = Platform::Time::UnscaledTime();
    if (holdSince_ < 0 || isClosing || GamePause::IsPaused() || now - holdSince_ < FastForwardHoldSeconds ||
        now - lastStep_ < FastForwardSeconds)
        return;
    // A press that became a fast-forward is no tap when it ends.
    if (Platform::EventSystem* events = Platform::EventSystem::Current())
        events->CancelClick();
    lastStep_ = now;
    UIFormPlotItem* line = currentItem.Get();
    if (line && !line->IsReady())
        line->CompleteAtOnce();
    else if (canClickNext)
        ShowNextItem();
}

void UIFormPlot::OnBeginDrag(Platform::PointerEventData& eventData) {
    // A drag scrolls back: no fast-forward.
    holdSince_ = -1;
    PassToList<Platform::IBeginDragHandler>(ScrollView.Get(), eventData, &Platform::ExecuteEvents::BeginDrag);
}

void UIFormPlot::OnDrag(Platform::PointerEventData& eventData) {
    PassToList<Platform::IDragHandler>(ScrollView.Get(), eventData, &Platform::ExecuteEvents::Drag);
}

void UIFormPlot::OnEndDrag(Platform::PointerEventData& eventData) {
    PassToList<Platform::IEndDragHandler>(ScrollView.Get(), eventData, &Platform::ExecuteEvents::EndDrag);
}

void UIFormPlot::OnScroll(Platform::PointerEventData& eventData) {
    PassToList<Platform::IScrollHandler>(ScrollView.Get(), eventData, &Platform::ExecuteEvents::Scroll);
}

void UIFormPlot::OnItemReady(UIFormPlotItem* line) {
    if (line != currentItem.Get())
        return;
    if (line->AutoPlay()) {
        ShowNextItem();
        return;
    }
    canClickNext = true;
    RefreshLayout(ListScroll::KeepPlace);
}

void UIFormPlot::OnClickPlot() {
    if (isClosing)
        return;
    UIFormPlotItem* line = currentItem.Get();
    if (line && !line->IsReady() && line->WasRead()) {
        line->CompleteAtOnce();
        return;
    }
    if (line && line->CanFastShow()) {
        line->FastShow();
        return;
    }
    if (canClickNext)
        ShowNextItem();
}

void UIFormPlot::OnClose() {
    if (isClosing)
        return;
    canClickNext = false;
    isClosing = true;
    Unregister();
    Platform::CanvasGroup* group = GroupCanvas.Get();
    if (!group || EndFadeTime <= 0) {
        PushClose();
        return;
    }
    // Still catching taps while it fades: a second tap on the last line never reaches what lies
    // under the plot (the keypad of the door).
    group->interactable = false;
    const Platform::Ref<Platform::CanvasGroup> fading(group);
    closeTween = Platform::Tweens::To([fading] { return fading ? fading->alpha : 0.0f; },
                                      [fading](float alpha) {
                                          if (fading)
                                              fading->alpha = alpha;
                                      },
                                      0.0f, EndFadeTime)
                     .SetUnscaled(UseUnscaledTime)
                     .SetHoldWhile(&GamePause::IsPaused)
                     .SetLink(this)
                     .OnComplete([this] { PushClose(); });
}

void UIFormPlot::PushClose() {
    closeTween = {};
    std::function<void()> complete = std::exchange(playCompleteAction, nullptr);
    UISystem::PushUIForm(this, true);
    // The screen is back in the pool by now, so the callback may start the next plot on it.
    if (complete)
        complete();
}

bool UIFormPlot::AnyOnScreen() {
    std::erase_if(screens, [](const Platform::Ref<UIFormPlot>& screen) { return !screen; });
    return std::any_of(screens.begin(), screens.end(), [](const Platform::Ref<UIFormPlot>& screen) {
        return screen->data && screen->gameObject()->ActiveInHierarchy();
    });
}

void UIFormPlot::Recycle() {
    Unregister();
    ClearRuntime();
    SetVisible(false);
}

void UIFormPlot::Fields(Platform::FieldVisitor& v) {
    UIFormFloat::Fields(v);
    v.Field("Pref", Pref);
    v.Field("ScrollView", ScrollView);
    v.Field("ButtonClickArea", ButtonClickArea);
    v.Field("GroupCanvas", GroupCanvas);
    v.Field("LineFadeTime", LineFadeTime);
    v.Field("EndFadeTime", EndFadeTime);
    v.Field("UseUnscaledTime", UseUnscaledTime);
    v.Field("UseLocalString", UseLocalString);
}

} // namespace Kestrel::UI
