#include "core/PoolSystem.h"
#include "game/GameContent.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Resources.h"
#include "platform/host/HeadlessHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scene.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A component with a handful of designer fields, as room objects and screen rows carry.
class Row : public Platform::Component {
public:
    std::string label;
    float weight = 0;
    bool highlighted = false;
    Platform::Ref<Platform::GameObject> partner;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("label", label);
        v.Field("weight", weight);
        v.Field("highlighted", highlighted);
        v.Field("partner", partner);
    }
};

const std::string screenPath = "UI/Form/BenchScreen";

// A screen of 200 objects: a root, 19 panels of 10 rows each, every object with a Row.
std::filesystem::path WriteScreen() {
    const auto root = std::filesystem::temp_directory_path() / "kestrel_template_bench";
    std::filesystem::create_directories(root / "UI/Form");
    std::ofstream out(root / (screenPath + ".json"));
    auto row = [](const std::string& name, const std::string& partner) {
        return "{\"name\": \"" + name + "\", \"components\": [{\"type\": \"Row\", \"label\": \"第" + name +
               "行\", \"weight\": 1.5, \"highlighted\": true, \"partner\": {\"ref\": \"" + partner + "\"}}]";
    };
    out << row("BenchScreen", "Panel0") << ", \"children\": [";
    for (int p = 0; p < 19; ++p) {
        const std::string panel = "Panel" + std::to_string(p);
        out << (p ? ", " : "") << row(panel, panel + "/Row0") << ", \"children\": [";
        for (int r = 0; r < 10; ++r)
            out << (r ? ", " : "") << row("Row" + std::to_string(r), panel) << "}";
        out << "]}";
    }
    out << "]}";
    return root;
}

struct Stage {
    Platform::HeadlessHost host;
    Kestrel::PoolSystem* pool = nullptr;

    Stage() {
        Platform::Log::SetConsoleEnabled(false);
        Kestrel::RegisterGameContent();
        Platform::ComponentRegistry::Register<Row>("Row");
        Platform::Resources::SetRoot(WriteScreen());
        Platform::Scene* scene = host.GetRuntime().CreateScene("Bench");
        host.GetRuntime().SetActiveScene(scene);
        pool = Platform::GameObject::Create("Systems")->AddComponent<Kestrel::PoolSystem>();
    }
};

enum class Cache { Cold, Warm };

// A fetch without a pool: with a cold cache the file is read, parsed, built and copied into the
// scene (the first fetch of a screen); with a warm one only the copy is made.
void FetchWithoutPool(benchmark::State& state, Cache cache) {
    Stage stage;
    Platform::Resources::LoadAsset(screenPath);
    for (auto _ : state) {
        if (cache == Cache::Cold)
            Platform::Resources::Unload();
        Platform::GameObject* screen = stage.pool->GetObj(screenPath);
        benchmark::DoNotOptimize(screen);
        state.PauseTiming();
        Platform::Object::Destroy(screen);
        stage.host.GetRuntime().FlushDestroys();
        state.ResumeTiming();
    }
}
void FirstFetch(benchmark::State& state) {
    FetchWithoutPool(state, Cache::Cold);
}
void CopyOfLoadedTemplate(benchmark::State& state) {
    FetchWithoutPool(state, Cache::Warm);
}
BENCHMARK(FirstFetch)->Unit(benchmark::kMicrosecond);
BENCHMARK(CopyOfLoadedTemplate)->Unit(benchmark::kMicrosecond);

// A pooled get and the push that returns it, as a screen that opens and closes again.
void PooledGetAndPush(benchmark::State& state) {
    Stage stage;
    stage.pool->PushObj(screenPath, stage.pool->GetObj(screenPath));
    for (auto _ : state) {
        Platform::GameObject* screen = stage.pool->GetObj(screenPath);
        benchmark::DoNotOptimize(screen);
        stage.pool->PushObj(screenPath, screen);
    }
}
BENCHMARK(PooledGetAndPush)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
