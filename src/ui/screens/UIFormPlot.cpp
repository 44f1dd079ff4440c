#include "ui/screens/UIFormPlot.h"

#include "data/DataSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/LayoutRebuilder.h"
#include "ui/UISystem.h"

#include <string>

namespace Kestrel::UI {

void UIFormPlot::Awake() {
    UIFormFloat::Awake();
    BindReferences();
    EnsurePool();
    if (Platform::Button* button = ButtonClickArea.Get()) {
        button->onClick.RemoveListener(this, &UIFormPlot::OnClickPlot);
        button->onClick.AddListener(this, &UIFormPlot::OnClickPlot);
    }
}

void UIFormPlot::OnDisable() {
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
}

void UIFormPlot::Register() {
    if (UISystem* ui = UISystem::Instance())
        ui->Forms[std::to_string(ID())] = this;
}

void UIFormPlot::Unregister() {
    if (UISystem* ui = UISystem::Instance())
        ui->Forms.erase(std::to_string(ID()));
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
                live->RefreshLayout();
        });
    RefreshLayout();
}

UIFormPlotItem* UIFormPlot::CreateItem() {
    if (!EPC || !Pref)
        return nullptr;
    UIFormPlotItem* line = EPC->Get<UIFormPlotItem>();
    if (line)
        activeItems.emplace_back(line);
    return line;
}

void UIFormPlot::RefreshLayout() {
    if (Platform::RectTransform* root = itemRoot.Get())
        Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    if (Platform::ScrollRect* scroll = ScrollView.Get())
        scroll->SetVerticalNormalizedPosition(0);
}

void UIFormPlot::OnItemReady(UIFormPlotItem* line) {
    if (line != currentItem.Get())
        return;
    if (line->AutoPlay()) {
        ShowNextItem();
        return;
    }
    canClickNext = true;
    RefreshLayout();
}

void UIFormPlot::OnClickPlot() {
    if (isClosing)
        return;
    UIFormPlotItem* line = currentItem.Get();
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
    group->interactable = false;
    group->blocksRaycasts = false;
    const Platform::Ref<Platform::CanvasGroup> fading(group);
    closeTween = Platform::Tweens::To([fading] { return fading ? fading->alpha : 0.0f; },
                                      [fading](float alpha) {
                                          if (fading)
                                              fading->alpha = alpha;
                                      },
                                      0.0f, EndFadeTime)
                     .SetUnscaled(UseUnscaledTime)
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
