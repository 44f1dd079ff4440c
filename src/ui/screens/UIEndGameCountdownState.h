#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/content/AudioClip.h"
#include "platform/content/DesignerEvent.h"
#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/UICSLayer.h"

#include <memory>
#include <string>

namespace Kestrel::UI {

// The end-game countdown on a room's panel: once started (by a global flag, on enable or by a
// call) it counts down `duration` seconds while the panel fades in and a heartbeat sounds ever
// faster and louder; when the time is up it shows the failure screen and pauses the game.
class UIEndGameCountdownState : public Platform::Component {
public:
    float duration = 90;
    bool playOnEnable = false;
    bool useUnscaledTime = true;
    // Stands still while the game is stopped (the story's opening and its beats) or a plot is on
    // the screen: the time is the player's to act in, not to read.
    bool pauseDuringStory = false;
    std::string flagId;
    // The flag's value when it was never set.
    bool defaultValue = false;
    // Start on the flag becoming false instead of true.
    bool invert = false;
    bool refreshFlagOnEnable = true;
    bool triggerOnce = true;
    Platform::Ref<Platform::CanvasGroup> groupCanvas;
    // Panel alpha over the progress 0..1.
    Platform::AnimationCurve alphaCurve = Platform::AnimationCurve::Linear(0, 0, 1, 1);
    bool resetAlphaOnEnter = true;
    bool blockRaycastsDuringState = false;
    Platform::Ref<Platform::AudioSource> heartbeatSource;
    std::shared_ptr<Platform::AudioClip> heartbeatClip;
    // Played through the audio system when there is no clip ("心跳" is "Audio/心跳").
    std::string heartbeatAudioPath;
    bool createAudioSourceIfMissing = true;
    float startBeatInterval = 1.6f;
    float endBeatInterval = 0.35f;
    Platform::AnimationCurve heartbeatSpeedCurve = Platform::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float startBeatVolume = 0.4f;
    float endBeatVolume = 1.0f;
    Platform::AnimationCurve heartbeatVolumeCurve = Platform::AnimationCurve::Linear(0, 0, 1, 1);
    bool showEndGameOnComplete = true;
    UICSLayer endGameLayer = UICSLayer::LayerCursor;
    // What the failure screen says when the time is up; blank keeps the screen's own words.
    std::string endGameReason;
    bool pauseGameOnComplete = true;
    // Shows the whole seconds left while the countdown runs; optional.
    Platform::Ref<Platform::Text> remainingSecondsText;
    Platform::DesignerEvent onStateEntered;
    Platform::DesignerEvent onStateCompleted;
    // Raised when a running countdown is left before its end.
    Platform::DesignerEvent onStateExited;

    Platform::RoutineHandle stateRoutine;
    double elapsed = 0;
    // Time left until the next beat.
    double nextHeartbeatTime = 0;
    bool completed = false;
    bool hasTriggeredByFlag = false;

    bool IsRunning() const { return static_cast<bool>(stateRoutine); }
    // 0 at the start, 1 at the end (and for a countdown of no length).
    float NormalizedProgress() const;
    float RemainingSeconds() const;

    // Starts the countdown, or starts it again from the full time.
    void EnterState();
    void ExitState();
    // Ends it at once as if the time were up.
    void CompleteStateNow() { CompleteState(); }
    void SetDuration(float seconds);
    // Forgets an earlier start by the old flag and reads the new one.
    void SetFlagId(std::string id);
    void RefreshFlagTrigger();
    void SetHeartbeatClip(std::shared_ptr<Platform::AudioClip> clip) { heartbeatClip = std::move(clip); }
    void SetGroupCanvas(Platform::CanvasGroup* canvasGroup);

    void Fields(Platform::FieldVisitor& v);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BindReferences();
    Platform::Routine Countdown();
    void CompleteState();
    void ApplyProgress(float p);
    void RefreshRemainingText();
    void UpdateHeartbeat(float p);
    void PlayHeartbeat(float p);
    Platform::AudioSource* GetHeartbeatSource();
    void ApplyFlagValue(bool value);
    void OnBoolChanged(const std::string& changedId, bool value);
    double FrameDelta() const;
    bool IsHeldByStory() const;
};

} // namespace Kestrel::UI
