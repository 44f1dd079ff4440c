#pragma once

#include "platform/behavior/BehaviorTreeAsset.h"
#include "platform/behavior/Tree.h"
#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"

#include <memory>

namespace Platform::BehaviorTree {

// Runs a story tree. It makes its own live tree at Start and ticks it once per frame in Update
// on unscaled time, so the story goes on at time scale 0. Disabling or destroying the owner
// aborts the tree (each running node's on-end runs); enabled again, the tree starts over with its
// blackboard as it was. A tree that finished is not ticked again until then.
class BehaviorTreeOwner : public Component {
public:
    std::shared_ptr<BehaviorTreeAsset> tree;
    // Off: the tree stays where it is, running nodes included, until ticking is on again.
    bool tickEnabled = true;

    void Fields(FieldVisitor& v) {
        v.Field("tree", tree);
        v.Field("tickEnabled", tickEnabled);
    }

    // The live tree; nullptr before Start and without a tree asset.
    Tree* LiveTree() const { return live_.get(); }
    // The root's answer at the last tick; Idle before the first and after an abort.
    Status TreeStatus() const { return live_ ? live_->LastStatus() : Status::Idle; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    // Frames while a tick may change anything; else none until the running nodes' wake time.
    FrameNeed FramesNeeded() const override;
    double SecondsUntilDue() const override;

private:
    std::unique_ptr<Tree> live_;
    // A node may disable its own owner during a tick; the abort then waits until the tick is over.
    bool ticking_ = false;
    bool abortAfterTick_ = false;
};

} // namespace Platform::BehaviorTree
