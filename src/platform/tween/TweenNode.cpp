#include "platform/tween/TweenNode.h"

#include "platform/runtime/Log.h"
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

namespace Platform::Detail {

namespace {
constexpr double forever = std::numeric_limits<double>::infinity();
}

bool TweenNode::OwnerGone() const {
    if (!linked)
        return false;
    const Object* object = owner.Get();
    return !object || object->IsDestroyRequested();
}

bool TweenNode::IsActive() const {
    if (ended || OwnerGone())
        return false;
    if (!nested)
        return true;
    const auto sequence = parent.lock();
    return sequence && sequence->IsActive();
}

// Callbacks may kill this node or others, create tweens or replace their own callback, so
// every step re-checks `ended` and runs a copy of the callback.
void TweenNode::AdvanceTo(double localTime) {
    if (ended)
        return;
    if (OwnerGone()) {
        ended = true;
        return;
    }
    if (localTime < delay)
        return;
    if (!started) {
        started = true;
        Begin();
    }
    const double elapsed = localTime - delay;
    const bool reachedEnd = elapsed >= Duration();
    Apply(reachedEnd ? forever : elapsed);
    if (ended)
        return;
    if (onUpdate) {
        const auto callback = onUpdate;
        callback();
    }
    if (ended || !reachedEnd)
        return;
    ended = true;
    if (onComplete) {
        const auto callback = std::move(onComplete);
        callback();
    }
}

void TweenNode::Play(double localTime) {
    try {
        AdvanceTo(localTime);
    } catch (const std::exception& e) {
        Log::Error(std::string("tween failed: ") + e.what(), owner.Get());
        ended = true;
    } catch (...) {
        Log::Error("tween failed", owner.Get());
        ended = true;
    }
}

// While completing, further kills of the same node (from its own callbacks) change nothing.
void TweenNode::Kill(KillMode mode) {
    if (ended || completing)
        return;
    if (mode == KillMode::Complete) {
        completing = true;
        Play(forever);
        completing = false;
    }
    ended = true;
}

float TweenNode::Eased(double elapsed) const {
    const double duration = Duration();
    return Evaluate(ease, duration > 0 ? static_cast<float>(std::min(elapsed / duration, 1.0)) : 1.0f);
}

double SequenceNode::Duration() const {
    double end = intervalEnd;
    for (const Entry& entry : entries)
        end = std::max(end, entry.position + entry.node->Span());
    return end;
}

// A linear timeline uses the elapsed time as it is, so items start and end on the exact frame.
void SequenceNode::Apply(double elapsed) {
    const double position =
        std::isinf(elapsed) || ease == Ease::Linear ? elapsed : Eased(elapsed) * Duration();
    for (const Entry& entry : entries) {
        entry.node->AdvanceTo(position - entry.position);
        if (ended)
            return;
    }
}

} // namespace Platform::Detail
