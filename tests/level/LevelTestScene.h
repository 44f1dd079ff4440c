#pragma once

#include "data/GlobalBoolSystem.h"
#include "data/GlobalCache.h"
#include "level/LevelContent.h"
#include "level/LevelObjectControl.h"
#include "level/LevelSystem.h"
#include "platform/content/Material.h"
#include "platform/content/Resources.h"
#include "platform/host/HeadlessHost.h"
#include "platform/runtime/EnumTraits.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ToolkitContent.h"
#include "testkit/FixturePath.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A headless room: a scene named "卧室" with a level system, a fresh state record and the game's
// resource folder, on a 1080 × 1920 screen. The bus's events and the global flags' changes are
// written into `events` as "Kind:argument" (interactions as "Type:targetId", kept whole in
// `interactions`).
class LevelTestScene : public ::testing::Test {
protected:
    LevelTestScene() {
        Kestrel::GlobalCache::EnablePersistentSave = false;
        Kestrel::GlobalCache::ResetForNewGame();
        Platform::RegisterToolkitContent();
        Kestrel::RegisterLevelContent();
        Platform::Resources::SetRoot(Testkit::ContentPath());
        Platform::Screen::SetSize(1080, 1920);
        Platform::Screen::ResetSafeArea();
        host.GetRuntime().CreateScene("卧室");
        system = Platform::GameObject::Create("Level")->AddComponent<Kestrel::LevelSystem>();
        // As the game's Init event does: the save is loaded (here: a new game) and the
        // selection is tracked.
        system->InitializeLevel();
        Kestrel::LevelEventBus& bus = system->Events();
        bus.InteractionRaised.Add(this, &tag, [this](const Kestrel::UIInteraction& interaction) {
            events.push_back(std::string(Platform::EnumName(interaction.Type())) + ":" +
                             interaction.TargetId());
            interactions.push_back(interaction);
        });
        bus.ItemAdded.Add(this, &tag, [this](const std::string& id) { events.push_back("Added:" + id); });
        bus.ItemRemoved.Add(this, &tag, [this](const std::string& id) { events.push_back("Removed:" + id); });
        bus.SelectedItemChanged.Add(this, &tag,
                                    [this](const std::string& id) { events.push_back("Selected:" + id); });
        bus.FlagChanged.Add(this, &tag, [this](const std::string& id, bool value) {
            events.push_back("Flag:" + id + "=" + (value ? "true" : "false"));
        });
        Kestrel::GlobalBoolSystem::BoolChanged.Add(this, &tag, [this](const std::string& id, bool value) {
            events.push_back("Bool:" + id + "=" + (value ? "true" : "false"));
        });
    }
    ~LevelTestScene() override { Kestrel::GlobalBoolSystem::BoolChanged.Remove(this, &tag); }

    // A room object registered under `id` (its name when `id` is empty).
    Kestrel::LevelObjectControl* MakeObject(const std::string& name, const std::string& id = {}) {
        Platform::GameObject* object = Platform::GameObject::Create(name);
        object->SetActive(false);
        auto* control = object->AddComponent<Kestrel::LevelObjectControl>();
        control->SetObjectId(id);
        object->SetActive(true);
        return control;
    }

    // The room's canvas, covering the screen at scale 1.
    Platform::GameObject* MakeRoom(const std::string& name = "Room") {
        Platform::GameObject* room = Platform::GameObject::Create(name);
        room->AddComponent<Platform::RectTransform>();
        room->AddComponent<Platform::Canvas>();
        return room;
    }

    // A room object's picture, its lower-left corner at (x, y) of the screen, drawn with the
    // room objects' shared material. It is built inactive, so that the caller adds the room
    // components before they wake: call SetActive(true) on its object.
    Platform::Image* MakePicture(const std::string& name, Platform::GameObject* parent, float x, float y,
                                 float width = 200, float height = 200) {
        Platform::GameObject* object = Platform::GameObject::Create(name, parent);
        object->SetActive(false);
        auto* rect = object->AddComponent<Platform::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({x, y});
        rect->SetSizeDelta({width, height});
        auto* image = object->AddComponent<Platform::Image>();
        image->material = RoomMaterial();
        return image;
    }

    static std::shared_ptr<Platform::Material> RoomMaterial() {
        return Platform::Resources::Load<Platform::Material>("UI/Material/交互物");
    }

    // The last frame's draw command of `graphic`, found by its rectangle; nullptr when it was not drawn.
    const Platform::DrawCommand* DrawnCommand(const Platform::Graphic* graphic) {
        const Platform::Rect rect = graphic->rectTransform()->WorldRect();
        for (const Platform::DrawCommand& command : host.UI().LastDrawList().commands)
            if (command.rect.x == rect.x && command.rect.y == rect.y && command.rect.width == rect.width &&
                command.rect.height == rect.height)
                return &command;
        return nullptr;
    }

    // How the last frame drew `graphic`: "none" when it was not drawn, else "plain", "outline",
    // "highlight" or "outline+highlight" by its material's switches.
    std::string Look(const Platform::Graphic* graphic) {
        const Platform::DrawCommand* command = DrawnCommand(graphic);
        if (!command)
            return "none";
        const bool outline = command->material && command->material->GetFloat("_OutlineEnabled") > 0.5f;
        const bool highlight = command->material && command->material->GetFloat("_HighlightEnabled") > 0.5f;
        return outline && highlight ? "outline+highlight"
               : outline            ? "outline"
               : highlight          ? "highlight"
                                    : "plain";
    }

    // The journals outlive the host, whose objects may still publish while they are torn down.
    Platform::LogCapture log;
    std::vector<std::string> events;
    std::vector<Kestrel::UIInteraction> interactions;
    int tag = 0;
    Platform::HeadlessHost host;
    Kestrel::LevelSystem* system = nullptr;
};
