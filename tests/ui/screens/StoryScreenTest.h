#pragma once

#include "level/LevelSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/ui/ObjectQuery.h"
#include "platform/ui/Screen.h"
#include "testkit/game/GameTest.h"
#include "ui/interaction/UIInteractionPuzzleOpenControl.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The game started on a 1080 × 1920 screen, one frame in; the story screens are opened from
// its UI system. Frames last 1/60 s unless a test says otherwise.
class StoryScreenTest : public Testkit::GameTest {
protected:
    explicit StoryScreenTest(const std::filesystem::path& folder = Testkit::ContentPath())
        : GameTest(folder) {}

    void SetUp() override {
        Platform::Screen::SetSize(1080, 1920);
        ASSERT_TRUE(StartGame());
        host->Step();
    }

    bool Tap(std::string_view path) {
        std::string error;
        const bool tapped = host->Tap(path, &error);
        EXPECT_TRUE(tapped) << error;
        return tapped;
    }

    static std::function<void()> Count(int& runs) {
        return [&runs] { ++runs; };
    }

    // The clips played since the start, in order.
    static std::vector<std::string> Played() {
        std::vector<std::string> clips;
        if (const auto* audio =
                dynamic_cast<const Platform::RecordingAudioBackend*>(&Platform::AudioBackend::Current()))
            for (const Platform::AudioEvent& event : audio->Events())
                if (!event.clip.empty())
                    clips.push_back(event.clip);
        return clips;
    }

    // Whether a tap on the door reaches the room: its click is published on the level bus. The
    // close-up the door opens is closed again, so that the next question starts afresh.
    bool DoorTakesTaps() {
        Kestrel::LevelEventBus& bus = Kestrel::LevelSystem::Instance()->Events();
        int clicks = 0;
        bus.InteractionRaised.Add(this, &clicks, [&clicks](Kestrel::UIInteraction interaction) {
            clicks += interaction.Type() == Kestrel::InteractionType::Click && interaction.TargetId() == "门";
        });
        Tap("门");
        host->Step();
        bus.InteractionRaised.Remove(this, &clicks);
        std::string error;
        const Platform::GameObject* door =
            Platform::ObjectQuery::FindOne("门", Platform::IncludeInactive::No, error);
        if (const auto* opener =
                door ? door->GetComponent<Kestrel::UIInteractionPuzzleOpenControl>() : nullptr)
            if (Kestrel::UI::UIFormPuzzleBase* puzzle = opener->ActivePuzzle())
                puzzle->OnClose();
        host->Step();
        return clicks > 0;
    }
};
