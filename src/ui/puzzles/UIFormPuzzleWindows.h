#pragma once

#include "platform/runtime/Routine.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/UICSLayer.h"
#include "ui/interaction/UIInteractionItemPickup.h"
#include "ui/puzzles/UIFormPuzzleCloseUp.h"

namespace Kestrel::UI {

// The window close-up, in which the key lies as an ordinary item pickup. Picking it flashes an
// overlay up and out along an alpha curve; the overlay never takes the taps meant for the window.
class UIFormPuzzleWindows : public UIFormPuzzleCloseUp {
public:
    Platform::Ref<UIInteractionItemPickup> keyPickup;
    Platform::Ref<Platform::CanvasGroup> keyPickedGroupCanvas;
    bool resetKeyPickedEffectWhenOpen = true;
    // Overlay alpha over the flash's normalised time.
    Platform::AnimationCurve keyPickedAlphaCurve{{{0, 0, 0, 0}, {0.35f, 1, 0, 0}, {1, 0, 0, 0}}};
    // Seconds; kept at 0 or above.
    float keyPickedAlphaDuration = 1;
    // Multiplies the curve; kept within 0..1.
    float keyPickedAlphaScale = 1;
    bool useUnscaledTime = true;

    static UIFormPuzzleWindows* CreateFromUISystem(UICSLayer layer);

    // Restarts the flash from its beginning; the key pickup calls it when the key is taken.
    void PlayKeyPickedEffect();

    void Fields(Platform::FieldVisitor& v);

protected:
    void Awake() override;
    void OnDisable() override { StopKeyPickedEffect(); }
    void OnDestroy() override;
    void ResetContent() override;

private:
    void ClampSettings();
    Platform::Routine KeyPickedEffect();
    void ApplyKeyPickedProgress(float progress);
    // The overlay keeps the alpha it has.
    void StopKeyPickedEffect();

    Platform::RoutineHandle keyPickedEffectRoutine;
};

} // namespace Kestrel::UI
