#include "ui/screens/UIFormEyeVignette.h"

#include "core/PathData.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "services/AudioSystem.h"
#include "ui/UISystem.h"
#include "ui/screens/ScreenClock.h"
#include "util/UnicodeText.h"

#include <algorithm>
#include <numbers>

namespace Kestrel::UI {
namespace {

void Stretch(Platform::RectTransform* rect) {
    if (!rect)
        return;
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    rect->SetLocalScale({1, 1, 1});
    rect->SetLocalPosition({0, 0, 0});
}

Platform::Image* ChildImage(Platform::RectTransform* parent, std::string_view name) {
    Platform::GameObject* child = parent ? parent->gameObject()->Find(name) : nullptr;
    return child ? child->GetComponent<Platform::Image>() : nullptr;
}

Platform::RectTransform* RectOf(const Platform::Ref<Platform::Image>& image) {
    return image ? Platform::RectTransform::Of(image->gameObject()) : nullptr;
}

} // namespace

std::string UIFormEyeVignette::ResourcesPath() {
    return PathData::_UI::GetPath(FormAssetName);
}

UIFormEyeVignette* UIFormEyeVignette::CreateFromUISystem(UICSLayer layer) {
    return UISystem::GetUIForm<UIFormEyeVignette>(layer);
}

UIFormEyeVignette* UIFormEyeVignette::PlayRedFlashFromUISystem(float duration,
                                                               std::function<void()> onComplete,
                                                               UICSLayer layer) {
    return PlayRedFlashFromUISystem(duration, -1, std::move(onComplete), layer);
}

UIFormEyeVignette* UIFormEyeVignette::PlayRedFlashFromUISystem(float duration, float alpha,
                                                               std::function<void()> onComplete,
                                                               UICSLayer layer) {
    UIFormEyeVignette* form = CreateFromUISystem(layer);
    if (form)
        form->PlayRedFlash(duration, alpha, std::move(onComplete));
    return form;
}

UIFormEyeVignette* UIFormEyeVignette::ShowFromUISystem(float targetIntensity, float duration, UICSLayer layer,
                                                       std::function<void()> onComplete) {
    UIFormEyeVignette* form = CreateFromUISystem(layer);
    if (!form)
        return nullptr;
    form->gameObject()->SetActive(true);
    if (duration > 0) {
        form->intensity = 0;
        form->ApplyVisualState();
        form->FadeTo(targetIntensity, duration, std::move(onComplete));
        return form;
    }
    form->intensity = std::clamp(targetIntensity, 0.0f, 1.0f);
    form->ApplyVisualState();
    if (onComplete)
        onComplete();
    return form;
}

void UIFormEyeVignette::PlayRedFlash(float duration, std::function<void()> onComplete) {
    PlayRedFlash(duration, -1, std::move(onComplete));
}

void UIFormEyeVignette::PlayRedFlash(float duration, float alpha, std::function<void()> onComplete) {
    BindReferences();
    StopPlay();
    ++plays_;
    completeAction = std::move(onComplete);
    gameObject()->SetActive(true);
    SetRaycastBlock(false);
    if (!(duration >= 0))
        duration = defaultFlashDuration;
    const float peak = alpha >= 0 ? std::clamp(alpha, 0.0f, 1.0f) : std::clamp(maxAlpha, 0.0f, 1.0f);
    const AfterPlay after = recycleAfterFlash ? AfterPlay::Close : AfterPlay::StayUp;
    if (duration == 0) {
        intensity = std::clamp(peak / std::max(peak, 0.0001f), 0.0f, 1.0f);
        ApplyFlashAlpha(peak);
        FinishPlay(after);
        return;
    }
    if (!UnicodeText::IsBlank(flashAudio))
        if (AudioSystem* audio = AudioSystem::Instance())
            audio->PlayAuido(flashAudio, 1.0f);
    playRoutine = StartRoutine(FlashRoutine(duration, peak));
}

Platform::Routine UIFormEyeVignette::FlashRoutine(float duration, float peak) {
    const AfterPlay after = recycleAfterFlash ? AfterPlay::Close : AfterPlay::StayUp;
    double elapsed = 0;
    while (!ScreenClock::ReachedEnd(elapsed, duration)) {
        const float c = EvaluateFlashCurve(static_cast<float>(elapsed / duration));
        intensity = std::clamp(c * peak / std::max(peak, 0.0001f), 0.0f, 1.0f);
        ApplyFlashAlpha(c * peak);
        co_await Platform::NextFrame{};
        elapsed += ScreenClock::FrameDelta(useUnscaledTime);
    }
    intensity = 0;
    ApplyFlashAlpha(0);
    FinishPlay(after);
}

void UIFormEyeVignette::SetIntensity(float value) {
    intensity = std::clamp(value, 0.0f, 1.0f);
    ApplyVisualState();
}

void UIFormEyeVignette::FadeTo(float targetIntensity, float duration, std::function<void()> onComplete) {
    StopPlay();
    ++plays_;
    completeAction = std::move(onComplete);
    const float to = std::clamp(targetIntensity, 0.0f, 1.0f);
    if (duration <= 0) {
        intensity = to;
        ApplyVisualState();
        FinishPlay(AfterPlay::StayUp);
        return;
    }
    playRoutine = StartRoutine(FadeRoutine(intensity, to, duration));
}

Platform::Routine UIFormEyeVignette::FadeRoutine(float from, float to, float duration) {
    // The starting frame keeps `from`; each later frame adds the time it took.
    double elapsed = 0;
    for (;;) {
        co_await Platform::NextFrame{};
        elapsed += ScreenClock::FrameDelta(useUnscaledTime);
        if (ScreenClock::ReachedEnd(elapsed, duration)) {
            intensity = to;
            ApplyVisualState();
            FinishPlay(AfterPlay::StayUp);
            co_return;
        }
        const float t = std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f);
        intensity = std::clamp(from + (to - from) * t, 0.0f, 1.0f);
        ApplyVisualState();
    }
}

void UIFormEyeVignette::SetMaskColor(const Platform::Color& color) {
    flashColor = color;
    ApplyVisualState();
}

void UIFormEyeVignette::SetSilhouette(std::shared_ptr<Platform::Sprite> sprite) {
    BindReferences();
    if (Platform::Image* silhouette = legacySilhouetteImage.Get()) {
        silhouette->sprite = std::move(sprite);
        silhouette->SetEnabled(false);
        silhouette->raycastTarget = false;
    }
}

void UIFormEyeVignette::OnShow() {
    UIFormFloat::OnShow();
    SetRaycastBlock(false);
    ApplyVisualState();
}

void UIFormEyeVignette::OnClose() {
    StopPlay();
    intensity = 0;
    ApplyVisualState();
    if (UISystem::IsInitialized())
        UISystem::PushUIForm(this, true);
    else
        Platform::Object::Destroy(gameObject());
}

void UIFormEyeVignette::Awake() {
    UIFormFloat::Awake();
    BindReferences();
    SetRaycastBlock(false);
    ApplyVisualState();
}

void UIFormEyeVignette::OnEnable() {
    ApplyVisualState();
}

void UIFormEyeVignette::OnDisable() {
    StopPlay();
}

void UIFormEyeVignette::OnDestroy() {
    StopPlay();
    UIFormFloat::OnDestroy();
}

void UIFormEyeVignette::BindReferences() {
    if (!MainTF) {
        Platform::GameObject* main = gameObject()->Find("TFMain");
        MainTF = Platform::RectTransform::Of(main ? main : gameObject());
    }
    if (!canvasGroup)
        canvasGroup = GetComponent<Platform::CanvasGroup>();
    if (!flashImage)
        flashImage = ChildImage(MainTF.Get(), FlashChildName);
    if (!legacySilhouetteImage)
        legacySilhouetteImage = ChildImage(MainTF.Get(), LegacySilhouetteChildName);
    if (!flashImage)
        CreateFlashImage();
}

void UIFormEyeVignette::CreateFlashImage() {
    Platform::RectTransform* main = MainTF.Get();
    if (!main)
        return;
    Platform::GameObject* mask = Platform::GameObject::Create(FlashChildName, main->gameObject());
    mask->SetSiblingIndex(0);
    Stretch(mask->AddComponent<Platform::RectTransform>());
    auto* image = mask->AddComponent<Platform::Image>();
    image->raycastTarget = false;
    flashImage = image;
}

void UIFormEyeVignette::ApplyFullScreenLayout() {
    if (!stretchToParent)
        return;
    Stretch(MainTF.Get());
    Stretch(RectOf(flashImage));
    Stretch(RectOf(legacySilhouetteImage));
}

void UIFormEyeVignette::SetRaycastBlock(bool block) {
    if (Platform::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 1;
        group->interactable = block;
        group->blocksRaycasts = block;
    }
    for (Platform::Image* image : {flashImage.Get(), legacySilhouetteImage.Get()})
        if (image)
            image->raycastTarget = block;
}

void UIFormEyeVignette::ApplyVisualState() {
    BindReferences();
    SetRaycastBlock(false);
    ApplyFullScreenLayout();
    ApplyFlashAlpha(std::clamp(intensity, 0.0f, 1.0f) * std::clamp(maxAlpha, 0.0f, 1.0f));
}

void UIFormEyeVignette::ApplyFlashAlpha(float alpha) {
    BindReferences();
    ApplyFullScreenLayout();
    if (Platform::Image* silhouette = legacySilhouetteImage.Get()) {
        silhouette->SetEnabled(false);
        silhouette->raycastTarget = false;
    }
    Platform::Image* image = flashImage.Get();
    if (!image)
        return;
    image->material = nullptr;
    const float a = std::clamp(alpha, 0.0f, 1.0f) * std::clamp(flashColor.a, 0.0f, 1.0f);
    image->color = flashColor.WithAlpha(a);
    image->SetEnabled(a > 0.001f);
    image->raycastTarget = false;
    image->SetVerticesDirty();
}

float UIFormEyeVignette::EvaluateFlashCurve(float n) const {
    const float t = std::clamp(n, 0.0f, 1.0f);
    if (flashCurve.Keys().empty())
        return std::sin(std::numbers::pi_v<float> * t);
    return std::clamp(flashCurve.Evaluate(t), 0.0f, 1.0f);
}

void UIFormEyeVignette::StopPlay() {
    if (playRoutine)
        StopRoutine(playRoutine);
    playRoutine = {};
    completeAction = nullptr;
}

void UIFormEyeVignette::FinishPlay(AfterPlay after) {
    playRoutine = {};
    const unsigned play = plays_;
    if (std::function<void()> complete = std::exchange(completeAction, nullptr))
        complete();
    // A callback that started another flash or fade on this vignette keeps it.
    if (plays_ == play && after == AfterPlay::Close)
        OnClose();
}

void UIFormEyeVignette::Fields(Platform::FieldVisitor& v) {
    UIFormFloat::Fields(v);
    v.Field("canvasGroup", canvasGroup);
    v.Field("flashImage", flashImage);
    v.Field("legacySilhouetteImage", legacySilhouetteImage);
    v.Field("stretchToParent", stretchToParent);
    v.Field("flashColor", flashColor);
    v.Field("maxAlpha", maxAlpha);
    v.Field("defaultFlashDuration", defaultFlashDuration);
    v.Field("flashCurve", flashCurve);
    v.Field("useUnscaledTime", useUnscaledTime);
    v.Field("recycleAfterFlash", recycleAfterFlash);
    v.Field("flashAudio", flashAudio);
}

} // namespace Kestrel::UI
