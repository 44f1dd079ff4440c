#pragma once

#include "platform/audio/RecordingAudioBackend.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Screen.h"
#include "testkit/game/GameTest.h"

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

    // The room's sprites drawn with their outline on: a tap that reached a room object outlines it.
    std::vector<std::string> Outlined() {
        std::vector<std::string> sprites;
        for (const Platform::DrawCommand& command : host->UI().LastDrawList().commands)
            if (command.material && command.material->GetFloat("_OutlineEnabled") > 0.5f)
                sprites.push_back(command.texture.spritePath);
        return sprites;
    }
};
