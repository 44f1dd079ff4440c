#pragma once

#include "platform/behavior/ControlNode.h"

#include <cstddef>

namespace Platform::BehaviorTree {

// Ticks its children in order, going on to the next child in the same tick while they answer
// the result that continues (success for the sequences, failure for the fallbacks); the first
// other answer ends the node with it, and all children continuing ends it with the continuing
// result. Sequence, SequenceWithMemory, ReactiveSequence, Fallback and ReactiveFallback.
class SequenceNode final : public ControlNode {
public:
    enum class Continue { OnSuccess, OnFailure };
    // Where the next tick begins: at the running child (a stop starts over at the first), at the
    // running or stopping child (with memory), or at the first child every tick (reactive).
    enum class Resume { AtRunningChild, AtLastChild, FromFirstChild };

    SequenceNode(Continue goOn, Resume resume) : continue_(goOn), resume_(resume) {}

protected:
    void OnStart() override;
    Status OnUpdate() override;
    void OnEnd(Ending ending) override;

private:
    Status UpdateReactive();

    Continue continue_;
    Resume resume_;
    std::size_t current_ = 0;
};

} // namespace Platform::BehaviorTree
