#include "platform/tween/TweenManager.h"

#include "platform/runtime/Runtime.h"
#include "platform/tween/TweenNode.h"

#include <algorithm>
#include <limits>

namespace Platform {

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

void TweenManager::Add(std::shared_ptr<Detail::TweenNode> node) {
    node->createdFrame = Runtime::Current().Clock().frameCount;
    nodes_.push_back(std::move(node));
}

std::size_t TweenManager::Count() const {
    return static_cast<std::size_t>(std::count_if(
        nodes_.begin(), nodes_.end(), [](const auto& node) { return !node->nested && node->IsActive(); }));
}

// Tweens created during the walk (by callbacks) are not reached before the next frame.
void TweenManager::Tick() {
    const TimeState& clock = Runtime::Current().Clock();
    const std::size_t count = nodes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Detail::TweenNode> node = nodes_[i];
        if (node->ended || node->nested)
            continue;
        // A held tween waits, unless its owner went and it is to die.
        if (node->holdWhile && node->holdWhile() && !node->OwnerGone())
            continue;
        // A tween made earlier in this frame has seen none of its time yet.
        if (node->createdFrame != clock.frameCount)
            node->time += node->unscaled ? clock.unscaledDeltaTime : clock.deltaTime;
        node->Play(node->time);
    }
    Sweep();
}

double TweenManager::SecondsUntilDue() const {
    return Count() > 0 ? 0 : std::numeric_limits<double>::infinity();
}

// Ended tweens go only here, after the walk, so callbacks never pull a node from under it.
// Their callbacks are destroyed after the list is consistent again, as they may own anything.
void TweenManager::Sweep() {
    const auto firstGone = std::stable_partition(
        nodes_.begin(), nodes_.end(), [](const auto& node) { return !node->ended && !node->nested; });
    std::vector<std::shared_ptr<Detail::TweenNode>> gone(std::make_move_iterator(firstGone),
                                                         std::make_move_iterator(nodes_.end()));
    nodes_.erase(firstGone, nodes_.end());
}

} // namespace Platform
