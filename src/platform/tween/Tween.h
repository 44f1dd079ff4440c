#pragma once

#include "platform/runtime/Ref.h"
#include "platform/tween/Ease.h"

#include <functional>
#include <memory>

namespace Platform {

namespace Detail {
struct TweenNode;
}

enum class KillMode {
    Stop,     // the value stays where it is and OnComplete does not run
    Complete, // the value jumps to its end and OnComplete runs
};

// A handle to a running tween or sequence (see Tweens). Handles are weak: once the tween has
// ended or was killed, the handle reads as inactive and every call on it does nothing.
// The setters return the handle so that calls chain; settings are meant to be made at
// creation, before the first frame moves the tween.
class Tween {
public:
    Tween() = default;

    Tween SetEase(Ease ease) const;
    // Seconds to wait before starting; the start value is read when the delay is over.
    Tween SetDelay(double seconds) const;
    // Unscaled tweens run on real time and ignore the time scale; the default is scaled time.
    Tween SetUnscaled(bool unscaled = true) const;
    // While `hold` answers true the tween's time stands still, scaled or not (a game's pause).
    Tween SetHoldWhile(std::function<bool()> hold) const;
    // Runs after every step of the value, the last one included. Replaces an earlier callback.
    Tween OnUpdate(std::function<void()> callback) const;
    // Runs once, after the end value is set; not after a Kill without completion.
    Tween OnComplete(std::function<void()> callback) const;
    // The tween dies silently (no completion) once `owner` is destroyed or about to be.
    Tween SetLink(Ref<Object> owner) const;

    // Ends the tween. A tween inside a sequence is controlled through its sequence.
    void Kill(KillMode mode = KillMode::Stop) const;
    // True until the tween ends, is killed or loses its owner; also while it waits out its delay.
    bool IsActive() const;
    // Active and past its delay.
    bool IsPlaying() const;

protected:
    friend class TweenSequence;
    friend class Tweens;
    explicit Tween(std::weak_ptr<Detail::TweenNode> node) : node_(std::move(node)) {}

    std::weak_ptr<Detail::TweenNode> node_;
};

} // namespace Platform
