#include "data/DataSystem.h"
#include "game/GameContent.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentIssues.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Log.h"

#include <benchmark/benchmark.h>

namespace {

// What `kestrel-tool check content` does after start-up: every file of the game's resource folder
// read afresh and checked, and the rules of the game as a whole over all of them.
void BM_CheckGameContent(benchmark::State& state) {
    Platform::Log::SetConsoleEnabled(false);
    Kestrel::RegisterGameContent();
    for (auto _ : state) {
        Platform::Resources::SetRoot(KESTREL_CONTENT);
        Platform::ContentIssueCollector collector;
        benchmark::DoNotOptimize(Platform::ContentCheck::CheckFolder());
        Kestrel::DataSystem::CheckRecords();
        if (!collector.Issues().empty())
            state.SkipWithError("the game's content has findings");
    }
}
BENCHMARK(BM_CheckGameContent)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
