#include "ui/screens/UIFormEye.h"

#include "core/PathData.h"
#include "platform/runtime/GameObject.h"
#include "services/AudioSystem.h"
#include "ui/UISystem.h"
#include "ui/screens/ScreenClock.h"
#include "util/UnicodeText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kestrel::UI {
namespace {

bool ApproximatelyEqual(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::min());
    return std::abs(a - b) < tolerance;
}

Platform::RectTransform* ChildRect(Platform::RectTransform* parent, std::string_view name) {
    Platform::GameObject* child = parent ? parent->gameObject()->Find(name) : nullptr;
    return child ? Platform::RectTransform::Of(child) : nullptr;
}

} // namespace

std::string UIFormEye::ResourcesPath() {
    return PathData::_UI::GetPath(FormAssetName);
}

UIFormEye* UIFormEye::CreateFromUISystem(UICSLayer layer) {
    UIFormEye* shown = onScreen.Get();
    if (shown && shown->gameObject()->ActiveInHierarchy())
        return shown;
    UIFormEye* form = UISystem::GetUIForm<UIFormEye>(layer);
    onScreen = form;
    return form;
}

UIFormEye* UIFormEye::PlayOpenFromUISystem(float duration, std::function<void()> onComplete,
                                           UICSLayer layer) {
    UIFormEye* form = CreateFromUISystem(layer);
    if (form)
        form->PlayOpen(duration, std::move(onComplete));
    return form;
}

UIFormEye* UIFormEye::PlayCloseFromUISystem(float duration, std::function<void()> onComplete,
                                            UICSLayer layer) {
    UIFormEye* form = CreateFromUISystem(layer);
    if (form)
        form->PlayClose(duration, std::move(onComplete));
    return form;
}

void UIFormEye::PlayOpen(float duration, std::function<void()> onComplete) {
    if (duration != 0 && !UnicodeText::IsBlank(openAudio))
        if (AudioSystem* audio = AudioSystem::Instance())
            audio->PlayAuido(openAudio, 1.0f);
    Play(0, 1, duration, std::move(onComplete), recycleAfterOpen ? AfterPlay::Close : AfterPlay::StayUp,
         openCurve);
}

void UIFormEye::PlayClose(float duration, std::function<void()> onComplete) {
    Play(1, 0, duration, std::move(onComplete), AfterPlay::StayUp, closeCurve);
}

void UIFormEye::SetOpenAmount(float amount) {
    SetOpenAmountRaw(EvaluateCurve(amount, openCurve));
}

void UIFormEye::SetOpenAmountRaw(float amount) {
    BindReferences();
    const float a = std::clamp(amount, 0.0f, 1.0f);
    currentOpenAmount = a;
    if (EnsureRuntimeMaterial()) {
        SetLidImagesShown(false);
        ApplyShaderSettings(a);
        return;
    }
    SetLidImagesShown(true);
    MoveLid(topLid.Get(), a, 1);
    MoveLid(bottomLid.Get(), a, -1);
}

void UIFormEye::OnClose() {
    StopPlay();
    if (onScreen == this)
        onScreen.Reset();
    if (UISystem::IsInitialized())
        UISystem::PushUIForm(this, true);
    else
        Platform::Object::Destroy(gameObject());
}

void UIFormEye::Awake() {
    // The form base's creation step is left out: the eye takes no part in the UI event table.
    BindReferences();
    ApplyColors();
    SetOpenAmount(0);
    SetRaycastBlock(true);
}

void UIFormEye::OnDisable() {
    StopPlay();
}

void UIFormEye::OnDestroy() {
    StopPlay();
    runtimeMaterial.reset();
}

void UIFormEye::BindReferences() {
    if (!MainTF) {
        Platform::GameObject* main = gameObject()->Find("TFMain");
        MainTF = Platform::RectTransform::Of(main ? main : gameObject());
    }
    if (!canvasGroup)
        canvasGroup = GetComponent<Platform::CanvasGroup>();
    if (!blockerImage)
        blockerImage = GetComponent<Platform::Image>();
    if (!effectImage)
        effectImage = blockerImage ? blockerImage.Get() : GetComponent<Platform::Image>();
    if (!topLid)
        topLid = ChildRect(MainTF.Get(), "TopLid");
    if (!bottomLid)
        bottomLid = ChildRect(MainTF.Get(), "BottomLid");
    if (!topImage && topLid)
        topImage = topLid->GetComponent<Platform::Image>();
    if (!bottomImage && bottomLid)
        bottomImage = bottomLid->GetComponent<Platform::Image>();
}

void UIFormEye::SetRaycastBlock(bool block) {
    if (Platform::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 1;
        group->interactable = block;
        group->blocksRaycasts = block;
    }
    if (Platform::Image* blocker = blockerImage.Get())
        blocker->raycastTarget = block;
}

bool UIFormEye::EnsureRuntimeMaterial() {
    if (!useShaderEffect)
        return false;
    if (!effectImage)
        effectImage = blockerImage ? blockerImage.Get() : GetComponent<Platform::Image>();
    Platform::Image* image = effectImage.Get();
    if (!image)
        return false;
    if (runtimeMaterial) {
        // Someone may have put another material on the image since.
        if (image->material != runtimeMaterial)
            image->material = runtimeMaterial;
        return true;
    }
    const std::shared_ptr<Platform::Material>& source = effectMaterial ? effectMaterial : image->material;
    if (!source || !source->HasProperty(OpenAmountId))
        return false;
    runtimeMaterial = source->Copy();
    image->material = runtimeMaterial;
    return true;
}

void UIFormEye::ApplyColors() {
    if (EnsureRuntimeMaterial()) {
        SetLidImagesShown(false);
        ApplyShaderSettings(currentOpenAmount);
        return;
    }
    SetLidImagesShown(true);
    for (Platform::Image* lid : {topImage.Get(), bottomImage.Get()})
        if (lid)
            lid->color = lidColor;
}

void UIFormEye::ApplyShaderSettings(float openAmount) {
    Platform::Material* material = runtimeMaterial.get();
    if (!material)
        return;
    if (Platform::Image* image = effectImage.Get())
        image->color = Platform::Color::White();
    // The material ignores the properties its shader lacks.
    material->SetColor(ColorId, lidColor);
    material->SetFloat(OpenAmountId, openAmount);
    material->SetFloat(MaxOpeningId, maxOpening);
    material->SetFloat(FlatOpeningId, flatOpening);
    material->SetFloat(CurveStartId, curveStart);
    material->SetFloat(CurvePowerId, curvePower);
    material->SetFloat(EdgePowerId, edgePower);
    material->SetFloat(SoftnessId, edgeSoftness);
    material->SetFloat(NoiseStrengthId, edgeNoise);
    material->SetFloat(NoiseScaleId, noiseScale);
    material->SetFloat(FinalFadeStartId, finalFadeStart);
}

void UIFormEye::SetLidImagesShown(bool shown) {
    for (Platform::Image* lid : {topImage.Get(), bottomImage.Get()})
        if (lid)
            lid->SetEnabled(shown);
}

void UIFormEye::MoveLid(Platform::RectTransform* lid, float a, float direction) const {
    if (!lid)
        return;
    Platform::Vector2 size = lid->SizeDelta();
    if (!ApproximatelyEqual(size.y, closedOverlap)) {
        size.y = closedOverlap;
        lid->SetSizeDelta(size);
    }
    const float h = std::max(lid->GetRect().height, 1.0f);
    lid->SetAnchoredPosition({lid->AnchoredPosition().x, (h + openExtraDistance) * direction * a});
}

float UIFormEye::EvaluateCurve(float value, const Platform::AnimationCurve& curve) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    if (curve.Keys().empty())
        return v;
    return std::clamp(curve.Evaluate(v), 0.0f, 1.0f);
}

void UIFormEye::Play(float from, float to, float duration, std::function<void()> onComplete, AfterPlay after,
                     const Platform::AnimationCurve& curve) {
    BindReferences();
    ApplyColors();
    StopPlay();
    ++plays_;
    completeAction = std::move(onComplete);
    gameObject()->SetActive(true);
    SetRaycastBlock(true);
    SetOpenAmountRaw(from);
    if (!(duration >= 0))
        duration = defaultDuration;
    if (duration <= 0) {
        SetOpenAmountRaw(to);
        Finish(after);
        return;
    }
    playRoutine = StartRoutine(PlayRoutine(from, to, duration, after, curve));
}

Platform::Routine UIFormEye::PlayRoutine(float from, float to, float duration, AfterPlay after,
                                         Platform::AnimationCurve curve) {
    // The starting frame shows `from`; each later frame adds the time it took.
    double elapsed = 0;
    for (;;) {
        co_await Platform::NextFrame{};
        elapsed += ScreenClock::FrameDelta(useUnscaledTime);
        if (ScreenClock::ReachedEnd(elapsed, duration)) {
            SetOpenAmountRaw(to);
            Finish(after);
            co_return;
        }
        const float p = std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f);
        const float c = std::clamp(EvaluateCurve(p, curve), 0.0f, 1.0f);
        SetOpenAmountRaw(from + (to - from) * c);
    }
}

void UIFormEye::StopPlay() {
    if (playRoutine)
        StopRoutine(playRoutine);
    playRoutine = {};
    completeAction = nullptr;
}

void UIFormEye::Finish(AfterPlay after) {
    playRoutine = {};
    const unsigned play = plays_;
    if (std::function<void()> complete = std::exchange(completeAction, nullptr))
        complete();
    // A callback that started another play on this screen keeps it.
    if (plays_ != play)
        return;
    if (after == AfterPlay::Close)
        OnClose();
    else
        SetRaycastBlock(true);
}

void UIFormEye::Fields(Platform::FieldVisitor& v) {
    UIFormFloat::Fields(v);
    v.Field("canvasGroup", canvasGroup);
    v.Field("blockerImage", blockerImage);
    v.Field("topLid", topLid);
    v.Field("bottomLid", bottomLid);
    v.Field("topImage", topImage);
    v.Field("bottomImage", bottomImage);
    v.Field("effectImage", effectImage);
    v.Field("effectMaterial", effectMaterial);
    v.Field("defaultDuration", defaultDuration);
    v.Field("closedOverlap", closedOverlap);
    v.Field("openExtraDistance", openExtraDistance);
    v.Field("openCurve", openCurve);
    v.Field("closeCurve", closeCurve);
    v.Field("useUnscaledTime", useUnscaledTime);
    v.Field("recycleAfterOpen", recycleAfterOpen);
    v.Field("lidColor", lidColor);
    v.Field("useShaderEffect", useShaderEffect);
    v.Field("maxOpening", maxOpening);
    v.Field("flatOpening", flatOpening);
    v.Field("curveStart", curveStart);
    v.Field("curvePower", curvePower);
    v.Field("edgePower", edgePower);
    v.Field("edgeSoftness", edgeSoftness);
    v.Field("edgeNoise", edgeNoise);
    v.Field("noiseScale", noiseScale);
    v.Field("finalFadeStart", finalFadeStart);
    v.Field("openAudio", openAudio);
}

} // namespace Kestrel::UI
