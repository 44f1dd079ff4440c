#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"
#include "platform/tween/AnimationCurve.h"

namespace Kestrel {

// Plays a value along a curve over time, once or in a loop with a pause between runs,
// after an optional start delay, on scaled or unscaled time. Derived components decide
// what the value drives.
class AnimBase : public Platform::Component {
public:
    bool playOnEnable = true;
    bool resetToCurveStartOnEnable = true;
    bool useUnscaledTime = true;
    float visibleStartDelay = 0;
    float curveAnimationTime = 1;
    bool loop = true;
    float loopInterval = 3;
    Platform::AnimationCurve curve = Platform::AnimationCurve::Linear(0, 0, 1, 1);
    Platform::RoutineHandle playRoutine;

    // Durations below 0 are stored as 0.
    float VisibleStartDelay() const { return visibleStartDelay; }
    void SetVisibleStartDelay(float seconds);
    float CurveAnimationTime() const { return curveAnimationTime; }
    void SetCurveAnimationTime(float seconds);
    float LoopInterval() const { return loopInterval; }
    void SetLoopInterval(float seconds);
    const Platform::AnimationCurve& Curve() const { return curve; }
    void SetCurve(Platform::AnimationCurve value) { curve = std::move(value); }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    bool IsPlaying() const { return isPlaying_; }

    // Restarts the playback from its start delay (only while active and enabled).
    void Play();
    // Stops the playback; the value stays where it is.
    void Stop();
    void ApplyCurveStart() { ApplyValue(EvaluateCurve(0)); }
    void ApplyCurveEnd() { ApplyValue(EvaluateCurve(1)); }

    // The curve at a progress of 0..1 over its whole key range; 1 for a curve without keys.
    float EvaluateCurve(float progress) const;

    void Fields(Platform::FieldVisitor& v);

protected:
    void Awake() override { ResolveReferences(); }
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    virtual void ResolveReferences() {}
    virtual void ApplyValue(float value) = 0;
    virtual void OnPlayFinished() {}

private:
    Platform::Routine PlayRoutine();
    Platform::Routine PlayOnceRoutine();
    Platform::Routine Wait(float seconds) const;

    bool isPlaying_ = false;
};

} // namespace Kestrel
