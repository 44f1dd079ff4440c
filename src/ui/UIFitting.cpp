#include "ui/UIFitting.h"

#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Screen.h"
#include "ui/UIControlSystem.h"
#include "ui/UIFormFloat.h"
#include "ui/UITip.h"

#include <algorithm>

namespace Kestrel::UI {
namespace {

Platform::Vector2 ScreenSize() {
    return Platform::Vector2{static_cast<float>(Platform::Screen::Width()),
                             static_cast<float>(Platform::Screen::Height())};
}

// Size delta 0, so that a root built for stretched anchors covers its layer.
void CoverLayer(Platform::RectTransform& root) {
    root.SetSizeDelta({0, 0});
    root.SetLocalPosition({0, 0, 0});
    root.SetLocalScale({1, 1, 1});
}

} // namespace

void UIFitting::FitContent(const UIControlSystem* canvas, Platform::RectTransform* mainTF, bool isPosition) {
    const Platform::Vector2 area = AreaSize(canvas);
    ApplyScale(mainTF, std::min(area.x / ReferenceWidth, area.y / ReferenceHeight), isPosition);
}

Platform::Vector2 UIFitting::AreaSize(const UIControlSystem* canvas) {
    if (canvas && canvas->CanvasTF) {
        const Platform::RectTransform& rect = *canvas->CanvasTF;
        if (const Platform::Vector2 size = rect.Size(); size.x > 0 && size.y > 0)
            return size;
        const Platform::CanvasScaler* scaler = rect.GetComponent<Platform::CanvasScaler>();
        if (scaler && scaler->uiScaleMode == Platform::ScaleMode::ScaleWithScreenSize)
            return CanvasScalerAreaSize(*scaler);
    }
    const Platform::Vector2 screen = ScreenSize();
    return Platform::Vector2{std::max(screen.x, 1.0f), std::max(screen.y, 1.0f)};
}

Platform::Vector2 UIFitting::CanvasScalerAreaSize(const Platform::CanvasScaler& scaler) {
    const Platform::Vector2 screen = ScreenSize();
    return screen * (1 / scaler.ScaleFactorFor(screen));
}

void UIFitting::ApplyScale(Platform::RectTransform* mainTF, float scale, bool isPosition) {
    if (!mainTF)
        return;
    const float s = std::max(scale, 0.0001f);
    mainTF->SetLocalScale({s, s, s});
    if (isPosition) {
        mainTF->SetAnchoredPosition({0, 0});
        mainTF->SetLocalPosition({0, 0, 0});
    }
}

void UIFitting::FitForm(const UIControlSystem* canvas, UIFormFloat& form) {
    if (Platform::RectTransform* root = Platform::RectTransform::Of(form.gameObject()))
        CoverLayer(*root);
    FitContent(canvas, form.MainTF.Get(), true);
}

void UIFitting::FitTip(Floating::UITip& tip) {
    if (!tip.rect)
        tip.rect = Platform::RectTransform::Of(tip.gameObject());
    if (Platform::RectTransform* root = tip.rect.Get()) {
        CoverLayer(*root);
        tip.InitMainTFScale(false);
    }
}

} // namespace Kestrel::UI
