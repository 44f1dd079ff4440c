#include "game/ComposeGame.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Resources.h"
#include "platform/host/HeadlessHost.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Screen.h"
#include "ui/UIFormFloat.h"
#include "ui/UISystem.h"
#include "ui/UITip.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

// The UI system of the started game: fetching a tip (a first copy of its template against a
// pooled one), and the UI system's share of a frame with pooled screens registered on its events.

namespace {

using namespace Kestrel::UI;

class UIFormProbe : public UIFormFloat {
public:
    void OnClose() override { UISystem::PushUIForm(this, true); }
};

std::unique_ptr<Platform::HeadlessHost> StartGame(const std::string& folder) {
    Platform::Log::SetConsoleEnabled(false);
    Platform::Screen::SetSize(1080, 1920);
    auto host = std::make_unique<Platform::HeadlessHost>();
    Platform::Resources::SetRoot(folder);
    Kestrel::ComposeGame(Kestrel::GameOpening::Room);
    Platform::ComponentRegistry::Register<UIFormProbe>("UIFormProbe");
    if (!Kestrel::LoadFirstScene())
        return nullptr;
    host->Step();
    return host;
}

// The first copy of the tip reads its template from the resource folder; later copies (argument
// 1) copy the loaded template. Both are what the pool saves.
void TipCopy(benchmark::State& state) {
    auto host = StartGame(KESTREL_CONTENT);
    if (!host || !UISystem::CS()) {
        state.SkipWithError("the game did not start");
        return;
    }
    const bool loaded = state.range(0) != 0;
    for (auto _ : state) {
        if (!loaded) {
            state.PauseTiming();
            Platform::Resources::Unload();
            state.ResumeTiming();
        }
        Floating::UITip* tip = UISystem::GetUITip<Floating::UITip>(UICSLayer::LayerFloating);
        state.PauseTiming();
        Platform::Object::Destroy(tip->gameObject());
        host->GetRuntime().FlushDestroys();
        state.ResumeTiming();
    }
}
BENCHMARK(TipCopy)->ArgName("loaded")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A fetch from the pool and the push back: an upper bound for the fetch alone.
void TipFromPoolAndBack(benchmark::State& state) {
    auto host = StartGame(KESTREL_CONTENT);
    if (!host || !UISystem::CS()) {
        state.SkipWithError("the game did not start");
        return;
    }
    UISystem::GetUITip<Floating::UITip>(UICSLayer::LayerFloating)->Push();
    for (auto _ : state) {
        Floating::UITip* tip = UISystem::GetUITip<Floating::UITip>(UICSLayer::LayerFloating);
        tip->Push();
    }
}
BENCHMARK(TipFromPoolAndBack)->Unit(benchmark::kMicrosecond);

void UIFrameWith20PooledForms(benchmark::State& state) {
    auto host = StartGame(KESTREL_FIXTURES "/ui_forms");
    if (!host || !UISystem::CS()) {
        state.SkipWithError("the game did not start");
        return;
    }
    std::vector<UIFormProbe*> forms;
    for (int i = 0; i < 20; ++i)
        forms.push_back(UISystem::GetUIForm<UIFormProbe>(UICSLayer::LayerFloating));
    // The UI event Init registers every form on the per-frame event.
    UISystem::Instance()->InitComplete();
    for (UIFormProbe* form : forms)
        form->OnClose();
    host->Step();
    UISystem* ui = UISystem::Instance();
    for (auto _ : state)
        ui->VSUpdate();
    state.counters["listeners"] = static_cast<double>(ui->ListenerCount(Kestrel::GameEventType::VSUpdate));
}
BENCHMARK(UIFrameWith20PooledForms)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
