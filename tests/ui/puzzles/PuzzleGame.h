#pragma once

#include "level/LevelSystem.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/ObjectQuery.h"
#include "platform/ui/Text.h"
#include "testkit/game/GameTest.h"

#include "ui/UIControlSystem.h"
#include "ui/UISystem.h"
#include <algorithm>

#include <string>
#include <string_view>
#include <vector>

// The game started from its own content, on the bedroom, with the puzzle-completed notices of the
// level event bus written into `completed`.
class PuzzleGame : public Testkit::GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartGame());
        host->Frames(2);
        Kestrel::LevelSystem* level = Kestrel::LevelSystem::Instance();
        ASSERT_NE(level, nullptr);
        level->Events().PuzzleCompleted.Add(this, &completed,
                                            [this](const std::string& id) { completed.push_back(id); });
    }

    void TearDown() override {
        for (const Platform::ContentIssue& issue : issues.Issues())
            ADD_FAILURE() << issue.Text();
        GameTest::TearDown();
    }

    bool Tap(std::string_view path) {
        std::string error;
        const bool tapped = host->Tap(path, &error);
        EXPECT_TRUE(tapped) << error;
        host->Step();
        return tapped;
    }
    void TapAll(std::initializer_list<std::string_view> paths) {
        for (std::string_view path : paths)
            Tap(path);
    }

    static bool Shows(std::string_view text) { return !Platform::ObjectQuery::FindTexts(text).empty(); }
    static bool IsActive(std::string_view path) {
        std::string error;
        const Platform::GameObject* found =
            Platform::ObjectQuery::FindOne(path, Platform::IncludeInactive::Yes, error);
        return found && found->ActiveInHierarchy();
    }

    // The clips played since the start or the last call, in order.
    std::vector<std::string> TakeSounds() {
        auto& backend = dynamic_cast<Platform::RecordingAudioBackend&>(Platform::AudioBackend::Current());
        std::vector<std::string> clips;
        for (const Platform::AudioEvent& event : backend.Events())
            if (event.kind != Platform::AudioEventKind::Stop)
                clips.push_back(event.clip);
        backend.ClearEvents();
        return clips;
    }

    Platform::GameObject* Layer(Kestrel::UI::UICSLayer layer = Kestrel::UI::UICSLayer::LayerFloating) {
        return Kestrel::UI::UISystem::CS()->LayerRoot(layer);
    }

    std::vector<std::string> completed;
};
