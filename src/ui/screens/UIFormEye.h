#pragma once

#include "core/KeptStatic.h"
#include "platform/content/Material.h"
#include "platform/math/Color.h"
#include "platform/runtime/Routine.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UICSLayer.h"
#include "ui/UIFormFloat.h"

#include <functional>
#include <memory>
#include <string>

namespace Kestrel::UI {

// The eyes opening or closing over the whole screen (0 closed, 1 open). The open amount is
// drawn by the eye material on a full-screen image, or, without one, by two lid images that
// slide off the screen. While it is up, the overlay takes every tap.
class UIFormEye : public UIFormFloat {
public:
    static constexpr const char* FormAssetName = "Form/UIFormEye";
    static std::string ResourcesPath();

    inline static const std::string OpenAmountId = "_OpenAmount";
    inline static const std::string ColorId = "_Color";
    inline static const std::string MaxOpeningId = "_MaxOpening";
    inline static const std::string FlatOpeningId = "_FlatOpening";
    inline static const std::string CurveStartId = "_CurveStart";
    inline static const std::string CurvePowerId = "_CurvePower";
    inline static const std::string EdgePowerId = "_EdgePower";
    inline static const std::string SoftnessId = "_Softness";
    inline static const std::string NoiseStrengthId = "_NoiseStrength";
    inline static const std::string NoiseScaleId = "_NoiseScale";
    inline static const std::string FinalFadeStartId = "_FinalFadeStart";

    Platform::Ref<Platform::CanvasGroup> canvasGroup;
    Platform::Ref<Platform::Image> blockerImage;
    // The children "TopLid" and "BottomLid" of MainTF when empty.
    Platform::Ref<Platform::RectTransform> topLid;
    Platform::Ref<Platform::RectTransform> bottomLid;
    Platform::Ref<Platform::Image> topImage;
    Platform::Ref<Platform::Image> bottomImage;
    // Carries the eye material; the blocker image when empty.
    Platform::Ref<Platform::Image> effectImage;
    // The eye material to copy; the effect image's own when empty.
    std::shared_ptr<Platform::Material> effectMaterial;
    float defaultDuration = 0.8f;
    // Height added to each lid, so that closed lids overlap by this much.
    float closedOverlap = 120;
    // How far beyond its own height an open lid moves.
    float openExtraDistance = 40;
    Platform::AnimationCurve openCurve = Platform::AnimationCurve::EaseInOut(0, 0, 1, 1);
    Platform::AnimationCurve closeCurve = Platform::AnimationCurve::EaseInOut(0, 0, 1, 1);
    bool useUnscaledTime = true;
    bool recycleAfterOpen = true;
    Platform::Color lidColor = Platform::Color::Black();
    bool useShaderEffect = true;
    float maxOpening = 0.48f;
    float flatOpening = 0.035f;
    float curveStart = 0.15f;
    float curvePower = 0.75f;
    float edgePower = 1.6f;
    float edgeSoftness = 0.08f;
    float edgeNoise = 0.018f;
    float noiseScale = 26;
    float finalFadeStart = 0.86f;
    // A sound under "Audio/" played when an opening starts; empty plays nothing.
    std::string openAudio;

    Platform::RoutineHandle playRoutine;
    std::function<void()> completeAction;
    std::shared_ptr<Platform::Material> runtimeMaterial;
    float currentOpenAmount = 0;

    // The eye screen on show (one that a close left up, or one still playing), else a new one
    // from the UI system: a second eye never stacks over the first. nullptr without a screen.
    static UIFormEye* CreateFromUISystem(UICSLayer layer = UICSLayer::LayerCursor);
    // Opens the eyes on that screen; it closes when the opening ends (with recycleAfterOpen).
    static UIFormEye* PlayOpenFromUISystem(float duration = -1, std::function<void()> onComplete = nullptr,
                                           UICSLayer layer = UICSLayer::LayerCursor);
    // Closes the eyes on that screen; it stays up, black and taking every tap.
    static UIFormEye* PlayCloseFromUISystem(float duration = -1, std::function<void()> onComplete = nullptr,
                                            UICSLayer layer = UICSLayer::LayerCursor);

    // A duration below 0 is defaultDuration, 0 jumps to the end. `onComplete` runs once at
    // the end, before the screen closes itself; a later play drops it unrun.
    void PlayOpen(float duration = -1, std::function<void()> onComplete = nullptr);
    void PlayClose(float duration = -1, std::function<void()> onComplete = nullptr);
    // Shows `amount` shaped by openCurve.
    void SetOpenAmount(float amount);
    // Shows `amount`, clamped to 0..1.
    void SetOpenAmountRaw(float amount);
    // Stops the animation, drops its callback and returns the screen to the UI system.
    void OnClose() override;

    void Fields(Platform::FieldVisitor& v);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class AfterPlay { StayUp, Close };

    void BindReferences();
    void SetRaycastBlock(bool block);
    // Whether the eye material draws the opening: the screen's own copy is on the effect image.
    bool EnsureRuntimeMaterial();
    void ApplyColors();
    void ApplyShaderSettings(float openAmount);
    void SetLidImagesShown(bool shown);
    void MoveLid(Platform::RectTransform* lid, float a, float direction) const;
    static float EvaluateCurve(float value, const Platform::AnimationCurve& curve);
    void Play(float from, float to, float duration, std::function<void()> onComplete, AfterPlay after,
              const Platform::AnimationCurve& curve);
    Platform::Routine PlayRoutine(float from, float to, float duration, AfterPlay after,
                                  Platform::AnimationCurve curve);
    void StopPlay();
    void Finish(AfterPlay after);
    // Counts plays, so that a finish can tell whether its callback started another.
    unsigned plays_ = 0;
    // The eye that the static operations handed out last, while it is still up.
    inline static RunState<Platform::Ref<UIFormEye>> onScreen;
};

} // namespace Kestrel::UI
