#include "platform/tween/Tween.h"

#include "platform/tween/TweenNode.h"

#include <algorithm>
#include <cassert>

namespace Platform {

Tween Tween::SetEase(Ease ease) const {
    if (const auto node = node_.lock())
        node->ease = ease;
    return *this;
}

Tween Tween::SetDelay(double seconds) const {
    if (const auto node = node_.lock())
        node->delay = std::max(0.0, seconds);
    return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const {
    if (const auto node = node_.lock())
        node->unscaled = unscaled;
    return *this;
}

Tween Tween::SetHoldWhile(std::function<bool()> hold) const {
    if (const auto node = node_.lock())
        node->holdWhile = std::move(hold);
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (const auto node = node_.lock())
        node->onUpdate = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (const auto node = node_.lock())
        node->onComplete = std::move(callback);
    return *this;
}

Tween Tween::SetLink(Ref<Object> owner) const {
    if (const auto node = node_.lock()) {
        node->owner = owner;
        node->linked = owner.GetHandle() != Handle{};
    }
    return *this;
}

void Tween::Kill(KillMode mode) const {
    const auto node = node_.lock();
    if (!node)
        return;
    assert(!node->nested && "a tween inside a sequence is killed through its sequence");
    if (!node->nested)
        node->Kill(mode);
}

bool Tween::IsActive() const {
    const auto node = node_.lock();
    return node && node->IsActive();
}

bool Tween::IsPlaying() const {
    const auto node = node_.lock();
    return node && node->IsActive() && node->started;
}

} // namespace Platform
