#include "data/persistence/FileWrites.h"
#include "testkit/TemporaryFolder.h"

#include "data/ESaveSystem.h"
#include "data/GlobalCache.h"
#include "platform/host/HeadlessHost.h"
#include "platform/runtime/Log.h"
#include "platform/save/SaveFile.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

using namespace Kestrel;

namespace {

// A record as a play-through leaves it: a full bag, three rooms of ten objects, a few
// picked items and used targets, a dozen flags.
Data::GlobalCacheData TypicalRecord() {
    Data::GlobalCacheData record;
    record.Bag.Items = {"钥匙", "纸条", "手电筒", "螺丝刀"};
    record.Bag.SelectedItemId = "纸条";
    for (int room = 0; room < 3; ++room) {
        const std::string level = "房间" + std::to_string(room);
        for (int object = 0; object < 10; ++object)
            record.Level.SetObjectActive(level, "物体_" + std::to_string(object), object % 3 != 0);
        record.Level.MarkItemPicked(level, "钥匙");
        record.Level.MarkItemPicked(level, "纸条");
        record.Level.SetItemUseState(level, "门锁", true);
    }
    for (int flag = 0; flag < 12; ++flag)
        record.BoolStates["剧情标记_" + std::to_string(flag)] = flag % 2 == 0;
    return record;
}

// Persistent saving on, the save file in a fresh folder, a frame loop running.
struct SavingGame {
    SavingGame() {
        Platform::Log::SetConsoleEnabled(false);
        ESaveSystem::SaveFolder = folder.Path();
        GlobalCache::EnablePersistentSave = true;
        GlobalCache::Data = TypicalRecord();
        host.GetRuntime().SetActiveScene(host.GetRuntime().CreateScene("Main"));
    }
    ~SavingGame() {
        ESaveSystem::WaitSaveTaskEnd();
        GlobalCache::EnablePersistentSave = false;
    }
    void RunUntilIdle() {
        const auto task = ESaveSystem::SaveAsync();
        while (!task.IsDone())
            host.Step();
    }

    TemporaryFolder folder;
    Platform::HeadlessHost host;
    FileWrites writes{folder.Path(), ESaveSystem::SaveFilePath};
};

// What the game thread pays for one GlobalCache.Save() request.
void SaveRequest(benchmark::State& state) {
    SavingGame game;
    game.RunUntilIdle();
    for (auto _ : state)
        GlobalCache::Save();
    game.RunUntilIdle();
}
BENCHMARK(SaveRequest)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kNanosecond);

// Frames that each make one change (`change(step)`) and one request, the hand-over of the record
// included: what the game thread pays, the write itself left to the worker.
template <class Change> void FramesWithOneChange(benchmark::State& state, SavingGame& game, Change change) {
    game.RunUntilIdle();
    int step = 0;
    for (auto _ : state) {
        change(++step);
        GlobalCache::Save();
        game.host.Step();
    }
    game.RunUntilIdle();
}

void FrameWithAChangeAndARequest(benchmark::State& state) {
    SavingGame game;
    FramesWithOneChange(state, game,
                        [](int step) { GlobalCache::Data.BoolStates["剧情标记_0"] = step % 2 == 0; });
}
BENCHMARK(FrameWithAChangeAndARequest)->Unit(benchmark::kMicrosecond);

// One room object shown or hidden among `objects` of them, `perRoom` to a room.
void FrameWithAChangeAmongManyObjects(benchmark::State& state) {
    SavingGame game;
    const long perRoom = state.range(1);
    for (long object = 0; object < state.range(0); ++object)
        GlobalCache::Data.Level.SetObjectActive("房间_" + std::to_string(object / perRoom),
                                                "物体_" + std::to_string(object % perRoom), object % 2 == 0);
    FramesWithOneChange(state, game, [](int step) {
        GlobalCache::Data.Level.SetObjectActive("房间_0", "物体_0", step % 2 == 0);
    });
}
BENCHMARK(FrameWithAChangeAmongManyObjects)
    ->ArgNames({"objects", "perRoom"})
    ->Args({1'000, 1'000})
    ->Args({10'000, 10'000})
    ->Args({100'000, 100'000})
    ->Args({100'000, 100})
    ->Unit(benchmark::kMicrosecond);

// One story flag set among `flags` of them.
void FrameWithAChangeAmongManyFlags(benchmark::State& state) {
    SavingGame game;
    for (long flag = 0; flag < state.range(0); ++flag)
        GlobalCache::Data.BoolStates["标记_" + std::to_string(flag)] = flag % 2 == 0;
    FramesWithOneChange(state, game,
                        [](int step) { GlobalCache::Data.BoolStates["标记_0"] = step % 2 == 0; });
}
BENCHMARK(FrameWithAChangeAmongManyFlags)
    ->ArgName("flags")
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond);

// Writes caused by 10,000 requests, each after a change: all in one frame, or spread over
// 100 frames (100 requests per frame). Timed from the first request until the file is written.
void BurstOfTenThousandRequests(benchmark::State& state) {
    const int requestsPerFrame = static_cast<int>(state.range(0));
    double writes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<SavingGame> game(std::in_place);
        game->RunUntilIdle();
        const int before = game->writes.Count();
        state.ResumeTiming();
        Platform::Task<bool> burst;
        for (int request = 1; request <= 10'000; ++request) {
            GlobalCache::Data.BoolStates["剧情标记_0"] = request % 2 == 0;
            burst = ESaveSystem::SaveAsync();
            if (request % requestsPerFrame == 0)
                game->host.Step();
        }
        while (!burst.IsDone())
            game->host.Step();
        state.PauseTiming();
        writes += game->writes.Count() - before;
        game.reset();
        state.ResumeTiming();
    }
    state.counters["writes"] = benchmark::Counter(writes, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BurstOfTenThousandRequests)->Arg(10'000)->Arg(100)->Iterations(5)->Unit(benchmark::kMillisecond);

// Writes of `record` as the worker does them: serialise, encrypt (the file's key already known),
// write, flush and replace.
void WritesOf(benchmark::State& state, const Data::GlobalCacheData& record) {
    TemporaryFolder folder;
    Platform::SaveFileSettings settings;
    settings.folder = folder.Path();
    settings.password = ESaveSystem::SavePassword;
    Platform::SaveFile::Save(ESaveSystem::SaveFilePath, ESaveSystem::key, record.ToJson(), settings);
    for (auto _ : state) {
        const auto status =
            Platform::SaveFile::Save(ESaveSystem::SaveFilePath, ESaveSystem::key, record.ToJson(), settings);
        benchmark::DoNotOptimize(status.Ok());
    }
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(folder.Path() / ESaveSystem::SaveFilePath.Value()));
}

void OneWriteOfATypicalRecord(benchmark::State& state) {
    WritesOf(state, TypicalRecord());
}
BENCHMARK(OneWriteOfATypicalRecord)->Unit(benchmark::kMicrosecond);

// The worker's part of a record with `objects` room objects in one room.
void OneWriteAmongManyObjects(benchmark::State& state) {
    Data::GlobalCacheData record = TypicalRecord();
    for (long object = 0; object < state.range(0); ++object)
        record.Level.SetObjectActive("大厅", "物体_" + std::to_string(object), object % 2 == 0);
    WritesOf(state, record);
}
BENCHMARK(OneWriteAmongManyObjects)->ArgName("objects")->Arg(100'000)->Unit(benchmark::kMillisecond);

// The first write to a new file: the key derivation at the default count, paid once per file.
void FirstWriteOfANewFile(benchmark::State& state) {
    const Data::GlobalCacheData record = TypicalRecord();
    for (auto _ : state) {
        TemporaryFolder folder;
        Platform::SaveFileSettings settings;
        settings.folder = folder.Path();
        settings.password = ESaveSystem::SavePassword;
        const auto status =
            Platform::SaveFile::Save(ESaveSystem::SaveFilePath, ESaveSystem::key, record.ToJson(), settings);
        benchmark::DoNotOptimize(status.Ok());
    }
}
BENCHMARK(FirstWriteOfANewFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
