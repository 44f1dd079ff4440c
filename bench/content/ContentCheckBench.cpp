#include "data/DataSystem.h"
#include "game/GameContent.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentIssues.h"
#include "platform/content/ContentReader.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Log.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

// A record file whose list holds `entries` empty objects ("[{}, {}, …]"), 3 bytes an entry:
// a million fit in the file size limit. The parse is linear in the list's length.
std::filesystem::path WriteLongList(const std::filesystem::path& folder, long entries) {
    const std::filesystem::path file = folder / "Data" / "Info" / "长列表.json";
    std::filesystem::create_directories(file.parent_path());
    std::string text = R"({"type": "DataInfo", "ID": "长列表", "list": [)";
    for (long i = 0; i < entries; ++i)
        text += i == 0 ? "{}" : ",{}";
    text += "]}\n";
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

struct BenchFolder {
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrel-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~BenchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::filesystem::path path;
};

void BM_ParseLongList(benchmark::State& state) {
    BenchFolder folder;
    const std::filesystem::path file = WriteLongList(folder.path, state.range(0));
    for (auto _ : state) {
        const Platform::Content::ParsedFile parsed = Platform::Content::Parse(file, "Data/Info/长列表.json");
        if (!parsed.ok)
            state.SkipWithError("the long list does not parse");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseLongList)->Arg(100'000)->Arg(400'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// `kestrel-tool check` of the game's folder with such a record beside its own (it reports the
// list as an unknown field of the record).
void BM_CheckGameContentWithALongList(benchmark::State& state) {
    Platform::Log::SetConsoleEnabled(false);
    Kestrel::RegisterGameContent();
    BenchFolder folder;
    std::filesystem::copy(KESTREL_CONTENT, folder.path, std::filesystem::copy_options::recursive);
    WriteLongList(folder.path, state.range(0));
    for (auto _ : state) {
        Platform::Resources::SetRoot(folder.path);
        Platform::ContentIssueCollector collector;
        benchmark::DoNotOptimize(Platform::ContentCheck::CheckFolder());
        Kestrel::DataSystem::CheckRecords();
        if (collector.Issues().size() != 1)
            state.SkipWithError("expected one finding, the list as an unknown field");
    }
}
BENCHMARK(BM_CheckGameContentWithALongList)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
