#include "data/DataItem.h"
#include "data/GlobalCache.h"
#include "level/InteractionEffect.h"
#include "level/LevelObjectControl.h"
#include "level/LevelSystem.h"
#include "level/UIInteractionControl.h"
#include "level/UIInteractionHighlight.h"
#include "level/UIInteractionSelectGroup.h"
#include "platform/content/Material.h"
#include "platform/host/HeadlessHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "ui/interaction/UIInteractionItemPickup.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace Platform;

constexpr int roomObjects = 200;

// A room of 200 objects in a 10 × 20 grid, each with its level id, interaction control
// (selecting on a click), highlight on its own copy of the interaction material, in one
// selection group; every other one is an item pickup listening on the level bus.
GameObject* BuildRoom() {
    GameObject* room = GameObject::Create("Room");
    room->AddComponent<RectTransform>();
    room->AddComponent<Canvas>();
    room->AddComponent<Kestrel::UIInteractionSelectGroup>();
    const auto material = std::make_shared<Material>(Kestrel::InteractionEffect::shader);
    for (int i = 0; i < roomObjects; ++i) {
        GameObject* object = GameObject::Create("Object" + std::to_string(i), room);
        object->SetActive(false);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({static_cast<float>(i % 10) * 108, static_cast<float>(i / 10) * 96});
        rect->SetSizeDelta({100, 90});
        object->AddComponent<Image>()->material = material;
        object->AddComponent<Kestrel::LevelObjectControl>();
        object->AddComponent<Kestrel::UIInteractionControl>()->selectOnClick = true;
        object->AddComponent<Kestrel::UIInteractionHighlight>();
        if (i % 2 == 1) {
            auto item = std::make_shared<Kestrel::Data::DataItem>();
            item->Name = "Item" + std::to_string(i);
            object->AddComponent<Kestrel::UIInteractionItemPickup>()->itemPrefab = item;
        }
        object->SetActive(true);
    }
    return room;
}

// One tap on a room object, from the pointer event that makes it a click (the release, in its own
// frame's input phase: the UI collected, the raycast, the click dispatched) to the last listener
// of the level bus: the group deselects the object tapped before and selects this one (its
// outline switched on its own material), the control publishes Click to the level system and to
// 100 pickups that do not match. With press_timed:1 the press's frame is counted too.
void TapOnARoomObject(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Screen::SetSize(1080, 1920);
    Kestrel::GlobalCache::ResetForNewGame();
    Kestrel::InteractionEffect::Register();
    HeadlessHost host;
    host.GetRuntime().CreateScene("Bench");
    GameObject::Create("Level")->AddComponent<Kestrel::LevelSystem>()->InitializeLevel();
    BuildRoom();
    int clicks = 0;
    const int tag = 0;
    Kestrel::LevelSystem::Instance()->Events().InteractionRaised.Add(
        &clicks, &tag, [&](const Kestrel::UIInteraction& i) {
            clicks += i.Type() == Kestrel::InteractionType::Click ? 1 : 0;
        });
    host.Frames(2);
    UIHost& ui = host.UI();
    // Objects 0 and 2, neither a pickup, tapped in turn.
    const Vector2 points[] = {{50, 45}, {266, 45}};
    int tap = 0;
    const bool timePress = state.range(0) != 0;
    for (auto _ : state) {
        const Vector2 at = points[tap++ % 2];
        if (!timePress)
            state.PauseTiming();
        ui.Events().QueuePointerDown(at);
        ui.ProcessInput();
        if (!timePress)
            state.ResumeTiming();
        ui.Events().QueuePointerUp(at);
        ui.ProcessInput();
    }
    if (clicks != tap)
        state.SkipWithError("a tap did not reach the last bus listener");
    state.counters["listeners"] =
        static_cast<double>(Kestrel::LevelSystem::Instance()->Events().InteractionRaised.Count());
}
BENCHMARK(TapOnARoomObject)->ArgName("press_timed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
