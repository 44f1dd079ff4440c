#include "game/GameContent.h"
#include "platform/content/Resources.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Screen.h"

#include <benchmark/benchmark.h>

// The toolkit's golden fixture (tests/fixtures/toolkit_golden) on a full 1080 × 1920 screen:
// one frame's draw list built from the loaded template and drawn by the software renderer.

namespace {

using namespace Platform;

const std::string fixtureFolder = std::string(KESTREL_FIXTURES) + "/toolkit_golden";

void FixtureSoftwareFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Kestrel::RegisterGameContent();
    Resources::SetRoot(fixtureFolder);
    Screen::SetSize(Renderer::defaultWidth, Renderer::defaultHeight);
    HeadlessHost host;
    host.GetRuntime().CreateScene("Bench");
    GameObject* fixture = Resources::Instantiate("UI/GoldenFixture");
    std::string error;
    auto renderer = Renderer::CreateOffscreen(error);
    if (!fixture || !renderer) {
        state.SkipWithError(fixture ? error.c_str() : "the fixture template did not load");
        return;
    }
    fixture->Find("EyeOverlay")->SetActive(state.range(0) != 0);
    renderer->SetResourceRoot(fixtureFolder);
    host.Step();
    UIHost& ui = host.UI();
    // Loads sprites and glyphs once, as the first frame of a screen does.
    renderer->Draw(ui.LastDrawList());
    for (auto _ : state) {
        ui.BuildDrawList();
        renderer->Draw(ui.LastDrawList());
    }
    state.counters["commands"] = static_cast<double>(ui.LastDrawList().commands.size());
    state.counters["triangles"] = static_cast<double>(ui.LastDrawList().indices.size() / 3);
}
BENCHMARK(FixtureSoftwareFrame)->ArgName("eye")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
