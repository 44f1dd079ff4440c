#pragma once

#include "platform/behavior/Blackboard.h"
#include "platform/behavior/Node.h"
#include "platform/behavior/Status.h"

#include <memory>
#include <vector>

namespace Platform::BehaviorTree {

// A live behaviour tree built from a story file: its nodes, the blackboard of its main tree and
// those of its subtrees. Made by BehaviorTreeAsset::Instantiate.
class Tree {
public:
    // How often loops may restart a child that finished within one tick.
    static constexpr int loopCyclesPerTick = 1000;

    // Ticks the root once at `now` (unscaled seconds); a root that is not running starts over.
    Status Tick(double now);
    // Aborts every running node (each one's on-end runs); the next tick starts over.
    void Abort();
    // The root's answer at the last tick; Idle before the first tick and after Abort.
    Status LastStatus() const { return status_; }
    // The unscaled time from which the next tick may change anything (see Node::WakeTime); a root
    // that is not running starts over at the next tick.
    double WakeTime() const;

    // The main tree's blackboard.
    Blackboard& GetBlackboard() { return *blackboards_.front(); }
    const Node& Root() const { return *root_; }

    double Now() const { return now_; }
    bool TakeLoopCycle();

private:
    friend class TreeBuilder;
    Tree();

    // The main tree's blackboard first, then one per subtree use.
    std::vector<std::unique_ptr<Blackboard>> blackboards_;
    std::unique_ptr<Node> root_;
    Status status_ = Status::Idle;
    double now_ = 0;
    int loopCyclesLeft_ = loopCyclesPerTick;
};

} // namespace Platform::BehaviorTree
