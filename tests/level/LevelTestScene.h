#pragma once

#include "data/GlobalCache.h"
#include "level/LevelObjectControl.h"
#include "level/LevelSystem.h"
#include "platform/host/HeadlessHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A headless room: a scene named "卧室" with a level system and a fresh state record; the bus's
// events are written into `events` as "Kind:argument".
class LevelTestScene : public ::testing::Test {
protected:
    LevelTestScene() {
        Kestrel::GlobalCache::EnablePersistentSave = false;
        Kestrel::GlobalCache::ResetForNewGame();
        host.GetRuntime().CreateScene("卧室");
        system = Platform::GameObject::Create("Level")->AddComponent<Kestrel::LevelSystem>();
        // As the game's Init event does: the save is loaded (here: a new game) and the
        // selection is tracked.
        system->InitializeLevel();
        Kestrel::LevelEventBus& bus = system->Events();
        bus.ItemAdded.Add(this, &tag, [this](const std::string& id) { events.push_back("Added:" + id); });
        bus.ItemRemoved.Add(this, &tag, [this](const std::string& id) { events.push_back("Removed:" + id); });
        bus.SelectedItemChanged.Add(this, &tag,
                                    [this](const std::string& id) { events.push_back("Selected:" + id); });
        bus.FlagChanged.Add(this, &tag, [this](const std::string& id, bool value) {
            events.push_back("Flag:" + id + "=" + (value ? "true" : "false"));
        });
    }

    // A room object registered under `id` (its name when `id` is empty).
    Kestrel::LevelObjectControl* MakeObject(const std::string& name, const std::string& id = {}) {
        Platform::GameObject* object = Platform::GameObject::Create(name);
        object->SetActive(false);
        auto* control = object->AddComponent<Kestrel::LevelObjectControl>();
        control->SetObjectId(id);
        object->SetActive(true);
        return control;
    }

    Platform::LogCapture log;
    Platform::HeadlessHost host;
    Kestrel::LevelSystem* system = nullptr;
    std::vector<std::string> events;
    int tag = 0;
};
