#pragma once

#include "core/GameSystem.h"
#include "game/ComposeGame.h"
#include "platform/content/Resources.h"
#include "platform/host/HeadlessHost.h"
#include "platform/runtime/Log.h"
#include "platform/ui/ObjectQuery.h"
#include "platform/ui/Screen.h"
#include "testkit/FixturePath.h"
#include "ui/UIControlSystem.h"
#include "ui/UIServices.h"
#include "ui/UISystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The game started from a resource folder (the game's own unless a test names another), one
// frame in, on a 1080 × 1920 screen. Timed closes wait on the game clock, as on the time
// system: they run on the first game tick after their time has passed. UI clicks are counted.
class UIGame : public ::testing::Test {
protected:
    void Start(const std::string& folder = Testkit::ContentPath()) {
        Kestrel::GameSystem::IscGameStart = false;
        Platform::Screen::SetSize(1080, 1920);
        Platform::Screen::ResetSafeArea();
        host.emplace();
        Platform::Resources::SetRoot(folder);
        Kestrel::ComposeGame(Kestrel::GameOpening::Room);
        Kestrel::UI::UIServices::playButtonSound = [this] { ++clicks; };
        Kestrel::UI::UIServices::addGameTimeWait = [this](std::function<void()> action, float seconds) {
            waits.push_back(Wait{Kestrel::GameSystem::GameVSIndex() + seconds * 50, std::move(action)});
            return true;
        };
        ASSERT_TRUE(Kestrel::LoadFirstScene());
        host->Step();
        Kestrel::GameSystem::AddEvent(Kestrel::GameEventType::VSMove, [this] { RunDueWaits(); });
    }

    void TearDown() override {
        Kestrel::GameSystem::IscGameStart = false;
        Kestrel::UI::UIServices::playButtonSound = nullptr;
        Kestrel::UI::UIServices::addGameTimeWait = nullptr;
    }

    // Runs the game clock for `seconds` of game time.
    void AdvanceGameTime(double seconds) {
        Kestrel::GameSystem::StartGame();
        host->Advance(seconds, 0.02);
    }

    static Platform::GameObject* Layer(Kestrel::UI::UICSLayer layer) {
        return Kestrel::UI::UISystem::CS()->LayerRoot(layer);
    }

    static bool Shows(std::string_view text) { return !Platform::ObjectQuery::FindTexts(text).empty(); }

    // Draw commands of the last frame that sample the sprite.
    int DrawnWith(std::string_view spritePath) {
        int count = 0;
        for (const Platform::DrawCommand& command : host->UI().LastDrawList().commands)
            count += command.texture.spritePath == spritePath ? 1 : 0;
        return count;
    }

    bool Tap(std::string_view path) {
        std::string error;
        const bool tapped = host->Tap(path, &error);
        EXPECT_TRUE(tapped) << error;
        return tapped;
    }

    Platform::LogCapture log;
    std::optional<Platform::HeadlessHost> host;
    int clicks = 0;

private:
    struct Wait {
        float due;
        std::function<void()> action;
    };

    void RunDueWaits() {
        for (std::size_t i = waits.size(); i-- > 0;)
            if (Kestrel::GameSystem::GameVSIndex() > waits[i].due) {
                std::function<void()> action = std::move(waits[i].action);
                waits.erase(waits.begin() + static_cast<std::ptrdiff_t>(i));
                action();
            }
    }

    std::vector<Wait> waits;
};
