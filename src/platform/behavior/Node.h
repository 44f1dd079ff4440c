#pragma once

#include "platform/behavior/Status.h"
#include "platform/content/FieldVisitor.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::BehaviorTree {

class Tree;

// A node of a live behaviour tree. A node that is not running is entered (OnStart) when it is
// ticked, then updated (OnUpdate) at that tick and each later one until it answers success or
// failure; OnEnd follows once, whether the node finished or was aborted. Children still running
// when their parent stops are aborted first, deepest first.
class Node {
public:
    Node() = default;
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Enters the node when it is not running, then updates it once.
    Status Tick();
    // Ends a running node and its running children with Ending::Aborted; nothing when it is not running.
    void Abort();
    bool IsRunning() const { return running_; }
    // For a running node: the unscaled time from which a tick may change anything. By default the
    // earliest of its running children's, and the next tick for a node without any; a node that
    // waits for what only frames change (a screen closing, a flag) answers infinity.
    virtual double WakeTime() const;

    // The node's inputs as designer fields, each by its name in story files: `v.Field("msec", msec);`.
    virtual void Fields(FieldVisitor&) {}
    // Why the node's constant inputs can never work (such as more successes asked for than there
    // are children); empty when they can. Asked when a tree is built.
    virtual std::string SetupProblem() const { return {}; }

    // The registered name of the node's kind, as story files write it.
    std::string_view TypeName() const { return typeName_; }
    // The kind and the line of the story file, for messages: "Sequence (line 4)".
    std::string Describe() const;
    int Line() const { return line_; }
    std::size_t ChildCount() const { return children_.size(); }
    Node& ChildAt(std::size_t index) const { return *children_[index]; }

protected:
    virtual void OnStart() {}
    // Running, Success or Failure.
    virtual Status OnUpdate() = 0;
    virtual void OnEnd(Ending) {}

    // Unscaled seconds at the current tick.
    double Now() const;
    // Takes one restart of a loop's child within the current tick from the tree's allowance; false
    // when it is used up and the loop should go on at the next tick, so that a child that finishes
    // at once cannot hold the frame forever.
    bool TakeLoopCycle();

private:
    friend class TreeBuilder;

    std::vector<std::unique_ptr<Node>> children_;
    Tree* tree_ = nullptr;
    std::string_view typeName_;
    int line_ = 0;
    bool running_ = false;
};

} // namespace Platform::BehaviorTree
