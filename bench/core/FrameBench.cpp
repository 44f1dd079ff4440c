#include "game/ComposeGame.h"
#include "platform/content/Resources.h"
#include "platform/host/HeadlessHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

#include <benchmark/benchmark.h>

namespace {

// A component with nothing to do each frame, as most room objects are.
class Idle : public Platform::Component {};

// One runtime frame of the root system with every system subscribed and 1,000 idle components.
void RootSystemFrame(benchmark::State& state) {
    Platform::Log::SetConsoleEnabled(false);
    Kestrel::ComposeGame(Kestrel::GameOpening::Room);
    Platform::HeadlessHost host;
    Platform::Resources::SetRoot(KESTREL_CONTENT_DIR);
    Kestrel::LoadFirstScene();
    Platform::GameObject* room = Platform::GameObject::Create("Room");
    for (int i = 0; i < 1000; ++i)
        Platform::GameObject::Create("Object", room)->AddComponent<Idle>();
    Kestrel::GameSystem::StartGame();
    host.Step(0);
    for (auto _ : state)
        host.Step(1.0 / 60.0);
    Kestrel::GameSystem::StopGame();
    state.counters["components"] = static_cast<double>(host.GetRuntime().UpdatingCount());
}
BENCHMARK(RootSystemFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
