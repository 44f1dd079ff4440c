#include "ui/screens/UIEndGameCountdownState.h"

#include "core/GamePause.h"
#include "core/GameSystem.h"
#include "data/GlobalBoolSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "services/AudioSystem.h"
#include "ui/UISystem.h"
#include "ui/screens/UIFormEndGame.h"
#include "ui/screens/UIFormPlot.h"
#include "util/UnicodeText.h"

#include <algorithm>
#include <cmath>

namespace Kestrel::UI {
namespace {

// The curve at p (clamped to 0..1); a curve without keys is the identity.
float CurveValue(const Platform::AnimationCurve& curve, float p) {
    const float t = std::clamp(p, 0.0f, 1.0f);
    return curve.Keys().empty() ? t : curve.Evaluate(t);
}

float Lerp(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

} // namespace

float UIEndGameCountdownState::NormalizedProgress() const {
    if (duration <= 0)
        return 1;
    return std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f);
}

float UIEndGameCountdownState::RemainingSeconds() const {
    return std::max(static_cast<float>(duration - elapsed), 0.0f);
}

void UIEndGameCountdownState::Awake() {
    BindReferences();
    if (resetAlphaOnEnter)
        ApplyProgress(0);
}

void UIEndGameCountdownState::BindReferences() {
    if (!groupCanvas)
        groupCanvas = GetComponent<Platform::CanvasGroup>();
    if (!heartbeatSource)
        heartbeatSource = GetComponent<Platform::AudioSource>();
}

void UIEndGameCountdownState::OnEnable() {
    GlobalBoolSystem::BoolChanged.Remove(this, &UIEndGameCountdownState::OnBoolChanged);
    GlobalBoolSystem::BoolChanged.Add(this, &UIEndGameCountdownState::OnBoolChanged);
    GlobalBoolSystem::FlagsReplaced.Remove(this, &UIEndGameCountdownState::RefreshFlagTrigger);
    GlobalBoolSystem::FlagsReplaced.Add(this, &UIEndGameCountdownState::RefreshFlagTrigger);
    if (refreshFlagOnEnable)
        RefreshFlagTrigger();
    if (playOnEnable)
        EnterState();
}

void UIEndGameCountdownState::OnDisable() {
    GlobalBoolSystem::BoolChanged.Remove(this, &UIEndGameCountdownState::OnBoolChanged);
    GlobalBoolSystem::FlagsReplaced.Remove(this, &UIEndGameCountdownState::RefreshFlagTrigger);
    ExitState();
}

void UIEndGameCountdownState::EnterState() {
    BindReferences();
    StopRoutine(stateRoutine);
    completed = false;
    elapsed = 0;
    nextHeartbeatTime = 0;
    if (Platform::CanvasGroup* group = groupCanvas.Get())
        group->gameObject()->SetActive(true);
    if (resetAlphaOnEnter)
        ApplyProgress(0);
    RefreshRemainingText();
    onStateEntered.Invoke();
    if (IsActiveAndEnabled())
        stateRoutine = StartRoutine(Countdown());
}

Platform::Routine UIEndGameCountdownState::Countdown() {
    if (duration <= 0) {
        CompleteState();
        co_return;
    }
    while (elapsed < duration) {
        const float p = NormalizedProgress();
        ApplyProgress(p);
        RefreshRemainingText();
        const bool held = IsHeldByStory();
        if (!held)
            UpdateHeartbeat(p);
        co_await Platform::NextFrame{};
        if (!held && !IsHeldByStory())
            elapsed += FrameDelta();
    }
    CompleteState();
}

void UIEndGameCountdownState::CompleteState() {
    completed = true;
    elapsed = duration;
    ApplyProgress(1);
    RefreshRemainingText();
    StopRoutine(stateRoutine);
    onStateCompleted.Invoke();
    if (showEndGameOnComplete) {
        if (!UISystem::IsInitialized())
            Platform::Log::Warning("UIEndGameCountdownState failed: UISystem is not initialized.", this);
        else
            UIFormEndGame::ShowFromUISystem(UIFormEndGameResult::Failure, endGameLayer, endGameReason,
                                            UIFormEndGameLoss::TimeOut);
    }
    if (pauseGameOnComplete)
        Platform::Time::SetTimeScale(0);
}

void UIEndGameCountdownState::ExitState() {
    const bool wasRunning = IsRunning();
    StopRoutine(stateRoutine);
    if (Platform::AudioSource* source = heartbeatSource.Get())
        source->Stop();
    if (wasRunning && !completed)
        onStateExited.Invoke();
}

void UIEndGameCountdownState::SetDuration(float seconds) {
    duration = std::max(seconds, 0.0f);
}

void UIEndGameCountdownState::SetFlagId(std::string id) {
    flagId = std::move(id);
    hasTriggeredByFlag = false;
    RefreshFlagTrigger();
}

void UIEndGameCountdownState::RefreshFlagTrigger() {
    if (!UnicodeText::IsBlank(flagId))
        ApplyFlagValue(GlobalBoolSystem::Get(flagId, defaultValue));
}

void UIEndGameCountdownState::SetGroupCanvas(Platform::CanvasGroup* canvasGroup) {
    groupCanvas = canvasGroup;
    ApplyProgress(NormalizedProgress());
}

void UIEndGameCountdownState::ApplyProgress(float p) {
    Platform::CanvasGroup* group = groupCanvas.Get();
    if (!group)
        return;
    group->alpha = std::clamp(CurveValue(alphaCurve, p), 0.0f, 1.0f);
    group->interactable = false;
    group->blocksRaycasts = blockRaycastsDuringState;
}

void UIEndGameCountdownState::RefreshRemainingText() {
    if (Platform::Text* text = remainingSecondsText.Get())
        text->text = std::to_string(static_cast<int>(std::ceil(RemainingSeconds())));
}

void UIEndGameCountdownState::UpdateHeartbeat(float p) {
    nextHeartbeatTime -= FrameDelta();
    if (nextHeartbeatTime > 0)
        return;
    PlayHeartbeat(p);
    nextHeartbeatTime = Lerp(std::max(startBeatInterval, 0.01f), std::max(endBeatInterval, 0.01f),
                             CurveValue(heartbeatSpeedCurve, p));
}

void UIEndGameCountdownState::PlayHeartbeat(float p) {
    const float volume = Lerp(std::max(startBeatVolume, 0.0f), std::max(endBeatVolume, 0.0f),
                              CurveValue(heartbeatVolumeCurve, p));
    if (heartbeatClip) {
        if (Platform::AudioSource* source = GetHeartbeatSource())
            source->PlayOneShot(heartbeatClip, volume);
        return;
    }
    const std::string path = UnicodeText::Trim(heartbeatAudioPath);
    if (!path.empty() && AudioSystem::IsInitialized())
        AudioSystem::Instance()->PlayAuido(path, volume);
}

Platform::AudioSource* UIEndGameCountdownState::GetHeartbeatSource() {
    BindReferences();
    if (!heartbeatSource && createAudioSourceIfMissing)
        heartbeatSource = gameObject()->AddComponent<Platform::AudioSource>();
    Platform::AudioSource* source = heartbeatSource.Get();
    if (source) {
        source->playOnEnable = false;
        source->loop = false;
    }
    return source;
}

void UIEndGameCountdownState::ApplyFlagValue(bool value) {
    if (value == invert) {
        if (!triggerOnce)
            hasTriggeredByFlag = false;
        return;
    }
    if (triggerOnce && hasTriggeredByFlag)
        return;
    hasTriggeredByFlag = true;
    EnterState();
}

void UIEndGameCountdownState::OnBoolChanged(const std::string& changedId, bool value) {
    if (!UnicodeText::IsBlank(flagId) && UnicodeText::Trim(flagId) == UnicodeText::Trim(changedId))
        ApplyFlagValue(value);
}

bool UIEndGameCountdownState::IsHeldByStory() const {
    return pauseDuringStory && (!GameSystem::IscGameStart || UIFormPlot::AnyOnScreen());
}

double UIEndGameCountdownState::FrameDelta() const {
    // Real time goes on under the pause screen; the countdown waits for the player.
    if (GamePause::IsPaused())
        return 0;
    return useUnscaledTime ? Platform::Time::UnscaledDeltaTime() : Platform::Time::DeltaTime();
}

void UIEndGameCountdownState::Fields(Platform::FieldVisitor& v) {
    v.Field("duration", duration);
    v.Field("playOnEnable", playOnEnable);
    v.Field("useUnscaledTime", useUnscaledTime);
    v.Field("pauseDuringStory", pauseDuringStory);
    v.Field("flagId", flagId);
    v.Field("defaultValue", defaultValue);
    v.Field("invert", invert);
    v.Field("refreshFlagOnEnable", refreshFlagOnEnable);
    v.Field("triggerOnce", triggerOnce);
    v.Field("groupCanvas", groupCanvas);
    v.Field("alphaCurve", alphaCurve);
    v.Field("resetAlphaOnEnter", resetAlphaOnEnter);
    v.Field("blockRaycastsDuringState", blockRaycastsDuringState);
    v.Field("heartbeatSource", heartbeatSource);
    v.Field("heartbeatClip", heartbeatClip);
    v.Field("heartbeatAudioPath", heartbeatAudioPath);
    v.Field("createAudioSourceIfMissing", createAudioSourceIfMissing);
    v.Field("startBeatInterval", startBeatInterval);
    v.Field("endBeatInterval", endBeatInterval);
    v.Field("heartbeatSpeedCurve", heartbeatSpeedCurve);
    v.Field("startBeatVolume", startBeatVolume);
    v.Field("endBeatVolume", endBeatVolume);
    v.Field("heartbeatVolumeCurve", heartbeatVolumeCurve);
    v.Field("showEndGameOnComplete", showEndGameOnComplete);
    v.Field("endGameLayer", endGameLayer);
    v.Field("endGameReason", endGameReason);
    v.Field("pauseGameOnComplete", pauseGameOnComplete);
    v.Field("remainingSecondsText", remainingSecondsText);
    v.Field("onStateEntered", onStateEntered);
    v.Field("onStateCompleted", onStateCompleted);
    v.Field("onStateExited", onStateExited);
}

} // namespace Kestrel::UI
