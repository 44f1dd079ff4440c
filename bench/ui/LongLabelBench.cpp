#include "platform/host/HeadlessHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Platform;

// A tip's label (780 × 240, centred) holding `characters` Chinese characters.
Text* BuildLabel(int characters) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    GameObject* object = GameObject::Create("Label", canvas);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetSizeDelta({780, 240});
    auto* label = object->AddComponent<Text>();
    label->alignment = TextAnchor::MiddleCenter;
    const std::string sentence = "一把生锈的铜钥匙，齿纹已经磨得发亮。";
    for (int i = 0; i < characters; i += 18)
        label->text += sentence;
    return label;
}

// The frame of a still label: its layout is kept, and only what its rectangle shows is drawn.
void LongLabelFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    HeadlessHost host;
    host.GetRuntime().CreateScene("Bench");
    BuildLabel(static_cast<int>(state.range(0)));
    host.Step();
    UIHost& ui = host.UI();
    for (auto _ : state) {
        ui.BuildDrawList();
        benchmark::DoNotOptimize(ui.LastDrawList().vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(ui.LastDrawList().vertices.size());
}
BENCHMARK(LongLabelFrame)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The frame in which the end of the label's text changes: only a short text is laid out again, as a
// long one is laid out up to its first TextLayout::maxCharacters.
void LongLabelNewText(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    HeadlessHost host;
    host.GetRuntime().CreateScene("Bench");
    Text* label = BuildLabel(static_cast<int>(state.range(0)));
    host.Step();
    UIHost& ui = host.UI();
    for (auto _ : state) {
        // The last mark turns from 。 to 〃 and back (their UTF-8 forms differ in the last byte).
        label->text.back() = label->text.back() == '\x82' ? '\x83' : '\x82';
        ui.BuildDrawList();
        benchmark::DoNotOptimize(ui.LastDrawList().vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(ui.LastDrawList().vertices.size());
}
BENCHMARK(LongLabelNewText)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
