#include "platform/tween/TweenSequence.h"

#include "platform/tween/TweenNode.h"

#include <algorithm>
#include <cassert>

namespace Platform {

std::shared_ptr<Detail::SequenceNode> TweenSequence::Node() const {
    auto node = std::static_pointer_cast<Detail::SequenceNode>(node_.lock());
    if (!node || !node->IsActive())
        return nullptr;
    assert(!node->started && "a sequence cannot grow once it has started");
    return node->started ? nullptr : node;
}

TweenSequence TweenSequence::Place(const Tween& tween, Placement placement) const {
    const auto sequence = Node();
    auto item = tween.node_.lock();
    if (!sequence || !item || !item->IsActive())
        return *this;
    bool containsSequence = false;
    for (std::shared_ptr<Detail::TweenNode> outer = sequence; outer && !containsSequence;
         outer = outer->parent.lock())
        containsSequence = outer == item;
    const bool fresh = !item->started && !item->nested && !containsSequence;
    assert(fresh && "only a tween that has not started and sits in no sequence can be added");
    if (!fresh)
        return *this;
    const double position = placement == Placement::AtEnd ? sequence->Duration() : sequence->lastAppended;
    if (placement == Placement::AtEnd)
        sequence->lastAppended = position;
    item->nested = true;
    item->parent = sequence;
    sequence->entries.push_back({position, std::move(item)});
    return *this;
}

TweenSequence TweenSequence::Append(const Tween& tween) const {
    return Place(tween, Placement::AtEnd);
}

TweenSequence TweenSequence::Join(const Tween& tween) const {
    return Place(tween, Placement::WithLastAppended);
}

TweenSequence TweenSequence::AppendInterval(double seconds) const {
    if (const auto sequence = Node())
        sequence->intervalEnd = sequence->Duration() + std::max(0.0, seconds);
    return *this;
}

TweenSequence TweenSequence::AppendCallback(std::function<void()> callback) const {
    auto step = std::make_shared<Detail::TweenNode>();
    step->onComplete = std::move(callback);
    return Place(Tween(step), Placement::AtEnd);
}

TweenSequence TweenSequence::SetEase(Ease ease) const {
    Tween::SetEase(ease);
    return *this;
}

TweenSequence TweenSequence::SetDelay(double seconds) const {
    Tween::SetDelay(seconds);
    return *this;
}

TweenSequence TweenSequence::SetUnscaled(bool unscaled) const {
    Tween::SetUnscaled(unscaled);
    return *this;
}

TweenSequence TweenSequence::SetHoldWhile(std::function<bool()> hold) const {
    Tween::SetHoldWhile(std::move(hold));
    return *this;
}

TweenSequence TweenSequence::OnUpdate(std::function<void()> callback) const {
    Tween::OnUpdate(std::move(callback));
    return *this;
}

TweenSequence TweenSequence::OnComplete(std::function<void()> callback) const {
    Tween::OnComplete(std::move(callback));
    return *this;
}

TweenSequence TweenSequence::SetLink(Ref<Object> owner) const {
    Tween::SetLink(std::move(owner));
    return *this;
}

} // namespace Platform
