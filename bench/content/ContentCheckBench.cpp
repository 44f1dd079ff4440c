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
#include <iterator>
#include <string>
#include <vector>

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

// The game's folder with every file beside `copies - 1` copies of itself, each copy's records under
// ids of their own: what a game `copies` times the size would ask of the check.
void WriteCopiedContent(const std::filesystem::path& folder, long copies) {
    namespace fs = std::filesystem;
    fs::copy(KESTREL_CONTENT, folder, fs::copy_options::recursive);
    std::vector<fs::path> originals;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            originals.push_back(entry.path());
    for (const fs::path& original : originals) {
        std::ifstream in(original, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (long copy = 1; copy < copies; ++copy) {
            const std::string mark = "·" + std::to_string(copy);
            std::string copied = text;
            if (original.extension() == ".json")
                for (std::size_t at = copied.find("\"ID\": \""); at != std::string::npos;
                     at = copied.find("\"ID\": \"", at + 1))
                    copied.insert(at + 7, mark);
            fs::path file = original;
            file.replace_filename(original.stem().string() + mark + original.extension().string());
            std::ofstream(file, std::ios::binary) << copied;
        }
    }
}

// `kestrel-tool check` of the game's content copied `range(0)` times: the time per file stays the
// same as the folder grows.
void BM_CheckCopiedContent(benchmark::State& state) {
    Platform::Log::SetConsoleEnabled(false);
    Kestrel::RegisterGameContent();
    BenchFolder folder;
    WriteCopiedContent(folder.path / "content", state.range(0));
    int files = 0;
    for (auto _ : state) {
        Platform::Resources::SetRoot(folder.path / "content");
        Platform::ContentIssueCollector collector;
        files = Platform::ContentCheck::CheckFolder();
        Kestrel::DataSystem::CheckRecords();
    }
    state.SetItemsProcessed(state.iterations() * files);
    state.counters["files"] = files;
}
BENCHMARK(BM_CheckCopiedContent)->Arg(1)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
