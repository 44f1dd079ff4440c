#pragma once

#include "platform/content/Sprite.h"
#include "platform/math/Color.h"
#include "platform/runtime/Routine.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/UICSLayer.h"
#include "ui/UIFormFloat.h"

#include <functional>
#include <memory>
#include <string>

namespace Kestrel::UI {

// A full-screen tint that never takes a tap: the red flash when the player is hurt or
// frightened (a quick rise, then a fade), or a steady tint that can fade between strengths.
class UIFormEyeVignette : public UIFormFloat {
public:
    static constexpr const char* FormAssetName = "Form/UIFormEyeVignette";
    static constexpr const char* FlashChildName = "MaskImage";
    static constexpr const char* LegacySilhouetteChildName = "EyeImage";
    static std::string ResourcesPath();

    Platform::Ref<Platform::CanvasGroup> canvasGroup;
    // The image on MainTF's child "MaskImage"; made when missing.
    Platform::Ref<Platform::Image> flashImage;
    // An old silhouette image ("EyeImage"), always hidden.
    Platform::Ref<Platform::Image> legacySilhouetteImage;
    bool stretchToParent = true;
    // Its alpha scales every alpha shown.
    Platform::Color flashColor{1, 0.04f, 0.02f, 1};
    // The steady tint at intensity 1, and the flash's peak when none is given.
    float maxAlpha = 0.65f;
    float defaultFlashDuration = 0.35f;
    Platform::AnimationCurve flashCurve{{{0, 0, 0, 0}, {0.12f, 1, 0, 0}, {1, 0, 0, 0}}};
    bool useUnscaledTime = true;
    bool recycleAfterFlash = true;
    // A sound under "Audio/" played when a flash starts; empty plays nothing.
    std::string flashAudio;

    Platform::RoutineHandle playRoutine;
    std::function<void()> completeAction;

    // Current strength, 0..1.
    float Intensity() const { return intensity; }

    // A vignette from the UI system (a pooled one or a new copy); nullptr without one.
    static UIFormEyeVignette* CreateFromUISystem(UICSLayer layer = UICSLayer::LayerCursor);
    // A red flash on a vignette from the UI system, peaking at its maxAlpha.
    static UIFormEyeVignette* PlayRedFlashFromUISystem(float duration = -1,
                                                       std::function<void()> onComplete = nullptr,
                                                       UICSLayer layer = UICSLayer::LayerCursor);
    // The same peaking at `alpha` (below 0: maxAlpha).
    static UIFormEyeVignette* PlayRedFlashFromUISystem(float duration, float alpha,
                                                       std::function<void()> onComplete = nullptr,
                                                       UICSLayer layer = UICSLayer::LayerCursor);
    // A steady tint at `targetIntensity`, faded in from nothing over `duration` when it is above 0.
    static UIFormEyeVignette* ShowFromUISystem(float targetIntensity = 1, float duration = 0,
                                               UICSLayer layer = UICSLayer::LayerCursor,
                                               std::function<void()> onComplete = nullptr);

    // A duration below 0 is defaultFlashDuration, 0 shows the end at once. `onComplete` runs
    // once when the flash ends, before the vignette closes itself (recycleAfterFlash).
    void PlayRedFlash(float duration = -1, std::function<void()> onComplete = nullptr);
    void PlayRedFlash(float duration, float alpha, std::function<void()> onComplete = nullptr);
    // The steady tint at clamp(value, 0, 1), at once.
    void SetIntensity(float value);
    // Fades the steady tint linearly; neither shows nor closes the vignette.
    void FadeTo(float targetIntensity, float duration, std::function<void()> onComplete = nullptr);
    void SetMaskColor(const Platform::Color& color);
    void SetSilhouette(std::shared_ptr<Platform::Sprite> sprite);
    // Shows the vignette with the UI click; it still takes no taps.
    void OnShow() override;
    // Stops the effect, drops its callback, clears the tint and returns the vignette to the UI system.
    void OnClose() override;
    // A tint over the game that never takes a tap.
    UIBackKey BackKey() const override { return UIBackKey::PassBelow; }

    void Fields(Platform::FieldVisitor& v);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class AfterPlay { StayUp, Close };

    void BindReferences();
    void CreateFlashImage();
    void ApplyFullScreenLayout();
    void SetRaycastBlock(bool block);
    void ApplyVisualState();
    void ApplyFlashAlpha(float alpha);
    float EvaluateFlashCurve(float n) const;
    void StopPlay();
    void FinishPlay(AfterPlay after);
    Platform::Routine FlashRoutine(float duration, float peak);
    Platform::Routine FadeRoutine(float from, float to, float duration);

    float intensity = 0;
    // Counts plays, so that a finish can tell whether its callback started another.
    unsigned plays_ = 0;
};

} // namespace Kestrel::UI
