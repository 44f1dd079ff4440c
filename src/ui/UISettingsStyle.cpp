#include "ui/UISettingsStyle.h"

#include "data/GameSettings.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Kestrel::UI {

void UISettingsStyle::Awake() {
    Platform::Graphic* graphic = GetComponent<Platform::Graphic>();
    if (auto* text = dynamic_cast<Platform::Text*>(graphic); text && baseFontSize <= 0)
        baseFontSize = text->fontSize;
    if (graphic && baseColor.a <= 0)
        baseColor = graphic->color;
    GameSettings::Changed.Remove(this, &UISettingsStyle::Apply);
    GameSettings::Changed.Add(this, &UISettingsStyle::Apply);
}

void UISettingsStyle::OnEnable() {
    Apply();
}

void UISettingsStyle::OnDestroy() {
    GameSettings::Changed.Remove(this, &UISettingsStyle::Apply);
}

void UISettingsStyle::LateUpdate() {
    if (const auto* text = GetComponent<Platform::Text>(); text && text->text != fittedText_)
        Apply();
}

void UISettingsStyle::Apply() {
    Platform::Graphic* graphic = GetComponent<Platform::Graphic>();
    if (!graphic)
        return;
    const bool contrast = GameSettings::Current().highContrast && contrastColor.a > 0;
    graphic->color = contrast ? contrastColor : baseColor;
    graphic->SetVerticesDirty();
    auto* text = dynamic_cast<Platform::Text*>(graphic);
    if (!text || !scaleText || baseFontSize <= 0)
        return;
    fittedText_ = text->text;
    text->fontSize = baseFontSize * GameSettings::TextScale();
    const Platform::RectTransform* rect = Platform::RectTransform::Of(gameObject());
    if (!fitRect || !rect)
        return;
    // A step of 2 points a time: a few layouts at most, once per change.
    while (text->fontSize > baseFontSize && text->PreferredHeight() > rect->Size().y)
        text->fontSize = std::max(baseFontSize, text->fontSize - 2);
}

} // namespace Kestrel::UI
