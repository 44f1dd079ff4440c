#pragma once

#include "platform/tween/Tween.h"

namespace Platform {

namespace Detail {
struct SequenceNode;
}

// A tween that plays other tweens on one timeline. Build it before its first frame; a tween put
// in a sequence follows the sequence's clock (its own time setting no longer counts), keeps its
// own delay, ease, callbacks and owner link, and is killed or completed with the sequence.
// Items are played in the order they were added, so a tween appended after another reads its
// start value when the one before has ended.
class TweenSequence : public Tween {
public:
    TweenSequence() = default;

    // Puts `tween` at the end of the timeline. An ended tween is ignored.
    TweenSequence Append(const Tween& tween) const;
    // Puts `tween` where the last appended item starts, so both run together.
    TweenSequence Join(const Tween& tween) const;
    TweenSequence AppendInterval(double seconds) const;
    TweenSequence AppendCallback(std::function<void()> callback) const;

    // The settings of Tween, returning the sequence so that building goes on. A sequence's
    // ease shapes its whole timeline and is Linear unless set.
    TweenSequence SetEase(Ease ease) const;
    TweenSequence SetDelay(double seconds) const;
    TweenSequence SetUnscaled(bool unscaled = true) const;
    TweenSequence SetHoldWhile(std::function<bool()> hold) const;
    TweenSequence OnUpdate(std::function<void()> callback) const;
    TweenSequence OnComplete(std::function<void()> callback) const;
    TweenSequence SetLink(Ref<Object> owner) const;

private:
    friend class Tweens;
    explicit TweenSequence(std::weak_ptr<Detail::TweenNode> node) : Tween(std::move(node)) {}

    enum class Placement { AtEnd, WithLastAppended };
    TweenSequence Place(const Tween& tween, Placement placement) const;
    std::shared_ptr<Detail::SequenceNode> Node() const;
};

} // namespace Platform
