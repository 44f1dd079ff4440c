#include "platform/host/HeadlessHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDrawListBuilder.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Platform;

// 100 rows laid out in a column, each row an image holding a label and 18 icons in a
// horizontal layout: 2,000 graphics, 101 layout groups.
void BuildCanvas() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    GameObject* column = GameObject::Create("Column", canvas);
    auto* columnRect = column->AddComponent<RectTransform>();
    columnRect->SetAnchors({0, 0}, {1, 1});
    columnRect->SetSizeDelta({0, 0});
    column->AddComponent<VerticalLayoutGroup>()->spacing = 2;
    for (int r = 0; r < 100; ++r) {
        GameObject* row = GameObject::Create("Row" + std::to_string(r), column);
        row->AddComponent<RectTransform>();
        row->AddComponent<Image>()->color = Color(0.2f, 0.2f, 0.25f);
        row->AddComponent<HorizontalLayoutGroup>()->spacing = 4;
        GameObject* label = GameObject::Create("Label", row);
        label->AddComponent<RectTransform>();
        label->AddComponent<Text>()->text = "第" + std::to_string(r) + "行";
        for (int i = 0; i < 18; ++i) {
            GameObject* icon = GameObject::Create("Icon" + std::to_string(i), row);
            icon->AddComponent<RectTransform>();
            icon->AddComponent<Image>()->color = Color(0.9f, 0.7f, 0.2f);
        }
    }
}

// The UI's share of one frame: layout, a raycast under the moving pointer, and the draw list.
void CanvasOf2000Elements(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    HeadlessHost host;
    host.GetRuntime().CreateScene("Bench");
    BuildCanvas();
    host.Step();
    UIHost& ui = host.UI();
    float x = 0;
    for (auto _ : state) {
        x = x > 1000 ? 0 : x + 7;
        ui.Events().QueuePointerMove({x, 960});
        ui.ProcessInput();
        ui.BuildDrawList();
        benchmark::DoNotOptimize(ui.LastDrawList().vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(ui.LastDrawList().vertices.size());
    state.counters["commands"] = static_cast<double>(ui.LastDrawList().commands.size());
}
BENCHMARK(CanvasOf2000Elements)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
