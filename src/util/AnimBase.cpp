#include "util/AnimBase.h"

#include "platform/runtime/Time.h"

#include <algorithm>

namespace Kestrel {

void AnimBase::SetVisibleStartDelay(float seconds) {
    visibleStartDelay = std::max(0.0f, seconds);
}

void AnimBase::SetCurveAnimationTime(float seconds) {
    curveAnimationTime = std::max(0.0f, seconds);
}

void AnimBase::SetLoopInterval(float seconds) {
    loopInterval = std::max(0.0f, seconds);
}

float AnimBase::EvaluateCurve(float progress) const {
    const auto& keys = curve.Keys();
    if (keys.empty())
        return 1;
    const float t0 = keys.front().time;
    const float t1 = keys.back().time;
    return curve.Evaluate(t0 + std::clamp(progress, 0.0f, 1.0f) * (t1 - t0));
}

void AnimBase::Fields(Platform::FieldVisitor& v) {
    v.Field("playOnEnable", playOnEnable);
    v.Field("resetToCurveStartOnEnable", resetToCurveStartOnEnable);
    v.Field("useUnscaledTime", useUnscaledTime);
    v.Field("visibleStartDelay", visibleStartDelay);
    v.Field("curveAnimationTime", curveAnimationTime);
    v.Field("loop", loop);
    v.Field("loopInterval", loopInterval);
    v.Field("curve", curve);
}

void AnimBase::Play() {
    Stop();
    if (!IsActiveAndEnabled())
        return;
    playRoutine = StartRoutine(PlayRoutine());
    // A playback that ended within its first step leaves no routine behind.
    if (!isPlaying_)
        playRoutine = {};
}

void AnimBase::Stop() {
    if (playRoutine)
        StopRoutine(playRoutine);
    playRoutine = {};
    isPlaying_ = false;
}

void AnimBase::OnEnable() {
    ResolveReferences();
    if (resetToCurveStartOnEnable)
        ApplyCurveStart();
    if (playOnEnable)
        Play();
}

Platform::Routine AnimBase::Wait(float seconds) const {
    if (useUnscaledTime)
        co_await Platform::RealSeconds{seconds};
    else
        co_await Platform::Seconds{seconds};
}

Platform::Routine AnimBase::PlayOnceRoutine() {
    if (curveAnimationTime <= 0) {
        ApplyCurveEnd();
        co_return;
    }
    double elapsed = 0;
    ApplyCurveStart();
    co_await Platform::NextFrame{};
    for (;;) {
        elapsed += useUnscaledTime ? Platform::Time::UnscaledDeltaTime() : Platform::Time::DeltaTime();
        if (elapsed >= curveAnimationTime) {
            ApplyCurveEnd();
            co_return;
        }
        ApplyValue(EvaluateCurve(static_cast<float>(elapsed / curveAnimationTime)));
        co_await Platform::NextFrame{};
    }
}

Platform::Routine AnimBase::PlayRoutine() {
    isPlaying_ = true;
    if (visibleStartDelay > 0)
        co_await Wait(visibleStartDelay);
    for (;;) {
        co_await PlayOnceRoutine();
        if (loop && loopInterval > 0)
            co_await Wait(loopInterval);
        else if (loop && curveAnimationTime <= 0)
            // Runs of no length with no pause would repeat without end inside one frame.
            co_await Platform::NextFrame{};
        if (!loop) {
            playRoutine = {};
            isPlaying_ = false;
            OnPlayFinished();
            co_return;
        }
    }
}

} // namespace Kestrel
