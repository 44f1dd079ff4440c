#include "ui/screens/UIInteractionPickupPlotControl.h"

#include "data/DataSystem.h"
#include "platform/runtime/Log.h"
#include "ui/UISystem.h"
#include "ui/screens/UIFormPlot.h"
#include "util/UnicodeText.h"

namespace Kestrel {

void UIInteractionPickupPlotControl::FindPickup() {
    if (!pickup)
        pickup = GetComponent<UIInteractionItemPickup>();
}

void UIInteractionPickupPlotControl::OnEnable() {
    FindPickup();
    if (UIInteractionItemPickup* found = pickup.Get()) {
        found->OnPicked().RemoveListener(this, &UIInteractionPickupPlotControl::OnPicked);
        found->OnPicked().AddListener(this, &UIInteractionPickupPlotControl::OnPicked);
    }
}

void UIInteractionPickupPlotControl::OnDisable() {
    if (UIInteractionItemPickup* found = pickup.Get())
        found->OnPicked().RemoveListener(this, &UIInteractionPickupPlotControl::OnPicked);
}

void UIInteractionPickupPlotControl::OnPicked() {
    if (playOnlyOnce && hasPlayed)
        return;
    const UIInteractionItemPickup* found = pickup.Get();
    if (UI::Floating::UITipImage* tip = found ? found->LastPickupTip() : nullptr; waitPickupTipClose && tip) {
        // The pickup hides its object right after this; the plot control waits all the same.
        tip->AddCall([self = Platform::Ref<UIInteractionPickupPlotControl>(this)] {
            if (UIInteractionPickupPlotControl* control = self.Get())
                control->PlayPlot();
        });
        return;
    }
    if (playWhenNoTip)
        PlayPlot();
}

void UIInteractionPickupPlotControl::PlayPlot() {
    if (playOnlyOnce && hasPlayed)
        return;
    std::shared_ptr<Data::DataPlot> plot = plotData;
    if (!plot && !UnicodeText::IsBlank(plotId))
        plot = DataSystem::GetPlot(UnicodeText::Trim(plotId));
    if (!plot) {
        Platform::Log::Warning("UIInteractionPickupPlotControl 缺少可播放的 DataPlot。", this);
        return;
    }
    if (!UI::UISystem::IsInitialized()) {
        Platform::Log::Warning("UIInteractionPickupPlotControl 未找到 UISystem，无法播放剧情。", this);
        return;
    }
    UI::UIFormPlot* screen = UI::UISystem::GetUIForm<UI::UIFormPlot>(layer);
    if (!screen) {
        Platform::Log::Warning("UIInteractionPickupPlotControl 无法创建 UIFormPlot。", this);
        return;
    }
    hasPlayed = true;
    screen->Play(plot);
}

} // namespace Kestrel
