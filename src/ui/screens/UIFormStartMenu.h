#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/UIFormFloat.h"

namespace Kestrel::UI {

// The first screen of the game: its start button fades the menu out, starts the game and
// removes the menu for good.
class UIFormStartMenu : public UIFormFloat {
public:
    Platform::Ref<Platform::Button> ButtonStart;
    Platform::Ref<Platform::CanvasGroup> GroupCanvas;
    // At least 0.01 s is used.
    float FadeTime = 1.2f;
    Platform::Ease FadeEase = Platform::Ease::OutQuad;
    bool UseUnscaledTime = true;
    bool StartGameOnClick = true;

    Platform::Tween fadeTween;
    bool isStarting = false;

    // Destroys the menu: no start menu remains.
    void OnClose() override;

    void Fields(Platform::FieldVisitor& v) {
        UIFormFloat::Fields(v);
        v.Field("ButtonStart", ButtonStart);
        v.Field("GroupCanvas", GroupCanvas);
        v.Field("FadeTime", FadeTime);
        v.Field("FadeEase", FadeEase);
        v.Field("UseUnscaledTime", UseUnscaledTime);
        v.Field("StartGameOnClick", StartGameOnClick);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { fadeTween.Kill(); }
    void OnDestroy() override;

private:
    void OnClickStart();
    void Finish();
};

} // namespace Kestrel::UI
