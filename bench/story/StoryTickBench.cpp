#include "platform/behavior/ActionNode.h"
#include "platform/behavior/BehaviorTreeAsset.h"
#include "platform/behavior/NodeRegistry.h"
#include "platform/behavior/Shared.h"
#include "platform/runtime/Log.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

namespace BT = Platform::BehaviorTree;

// A task that waits on a blackboard entry it reads at every tick, as the game's tasks read theirs.
class Await final : public BT::ActionNode {
public:
    BT::Shared<float> pace{1.0f};
    void Fields(Platform::FieldVisitor& v) override { v.Field("pace", pace); }

protected:
    BT::Status OnUpdate() override { return pace.Get() < 0 ? BT::Status::Success : BT::Status::Running; }
};

// 201 nodes: a parallel of 20 branches, each a `composite` of three inverted and one forced
// failure (eight nodes) and a running task, so that 20 tasks run.
std::string StoryOf(const std::string& composite) {
    std::string branch = "<" + composite + ">";
    for (int i = 0; i < 3; ++i)
        branch += "<Inverter><AlwaysFailure/></Inverter>";
    branch += "<ForceSuccess><AlwaysFailure/></ForceSuccess><Await pace=\"{pace}\"/></" + composite + ">";
    std::string text = "<root BTCPP_format=\"4\"><BehaviorTree ID=\"Main\"><Parallel>";
    for (int i = 0; i < 20; ++i)
        text += branch;
    text += "</Parallel></BehaviorTree><TreeNodesModel><SubTree ID=\"Main\">"
            "<input_port name=\"pace\" type=\"float\" default=\"1\"/></SubTree></TreeNodesModel></root>";
    return text;
}

void TickStory(benchmark::State& state, const std::string& composite) {
    Platform::Log::SetConsoleEnabled(false);
    BT::NodeRegistry::Register<Await>("Await");
    auto asset = BT::BehaviorTreeAsset::Read(StoryOf(composite), "Story/Bench.xml");
    if (!asset) {
        state.SkipWithError("the bench story does not read");
        return;
    }
    auto tree = asset->Instantiate();
    double now = 0;
    for (auto _ : state) {
        now += 1.0 / 60;
        benchmark::DoNotOptimize(tree->Tick(now));
    }
}

// Every node is ticked at every tick: the reactive branches start over from their first child.
void BM_Tick200NodesReactive(benchmark::State& state) {
    TickStory(state, "ReactiveSequence");
}
BENCHMARK(BM_Tick200NodesReactive);

// Only the running paths are ticked: the branches resume at their running task.
void BM_Tick200NodesResuming(benchmark::State& state) {
    TickStory(state, "Sequence");
}
BENCHMARK(BM_Tick200NodesResuming);

} // namespace

BENCHMARK_MAIN();
