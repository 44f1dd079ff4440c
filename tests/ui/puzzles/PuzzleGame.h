#pragma once

#include "level/LevelSystem.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/ObjectQuery.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "testkit/game/GameTest.h"
#include "ui/UIControlSystem.h"
#include "ui/UISystem.h"
#include "ui/interaction/UIInteractionPuzzleOpenControl.h"
#include "ui/screens/UIFormBag.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// The game started from its own content on the bedroom, on a 1080 × 1920 screen, the room's
// puzzle-completed notices written into `completed`. Taps are followed by one frame. No content
// issue may come up.
class PuzzleGame : public Testkit::GameTest {
protected:
    void SetUp() override {
        Platform::Screen::SetSize(1080, 1920);
        ASSERT_TRUE(StartGame());
        host->Frames(2);
        Kestrel::LevelSystem* level = Kestrel::LevelSystem::Instance();
        ASSERT_NE(level, nullptr);
        level->Events().PuzzleCompleted.Add(this, &completed,
                                            [this](const std::string& id) { completed.push_back(id); });
        // The bag on its layer, as when a game runs: its slots are what the player drags.
        Kestrel::UI::UIFormBag::CreateFromUISystem();
        Kestrel::UI::UISystem::InitPlayer();
        host->Step();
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

    // The close-up that the room object `object` opens when tapped.
    template <class T> T* OpenFromRoom(std::string_view object) {
        Tap("卧室/" + std::string(object));
        const auto* opener = Find<Kestrel::UIInteractionPuzzleOpenControl>("卧室/" + std::string(object));
        return opener ? dynamic_cast<T*>(opener->ActivePuzzle()) : nullptr;
    }

    static Platform::GameObject* Find(std::string_view path) {
        std::string error;
        return Platform::ObjectQuery::FindOne(path, Platform::IncludeInactive::Yes, error);
    }
    template <class T> static T* Find(std::string_view path) {
        Platform::GameObject* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    static bool IsActive(std::string_view path) {
        const Platform::GameObject* object = Find(path);
        return object && object->ActiveInHierarchy();
    }
    static bool Shows(std::string_view text) { return !Platform::ObjectQuery::FindTexts(text).empty(); }

    // Reads the plot on screen to its end as a player does, tapping on: every line waits for a tap.
    [[nodiscard]] testing::AssertionResult ReadThePlotToItsEnd() {
        return RunUntil([this] {
            if (!IsActive("LayerFloating/UIFormPlot"))
                return true;
            host->Tap("LayerFloating/UIFormPlot");
            return false;
        });
    }

    // The clips played since the start or the last call, in order.
    static std::vector<std::string> TakeSounds() {
        auto& backend = dynamic_cast<Platform::RecordingAudioBackend&>(Platform::AudioBackend::Current());
        std::vector<std::string> clips;
        for (const Platform::AudioEvent& event : backend.Events())
            if (event.kind != Platform::AudioEventKind::Stop)
                clips.push_back(event.clip);
        backend.ClearEvents();
        return clips;
    }
    static long Count(const std::vector<std::string>& clips, std::string_view clip) {
        return std::count(clips.begin(), clips.end(), clip);
    }

    static Platform::GameObject* Layer(Kestrel::UI::UICSLayer layer = Kestrel::UI::UICSLayer::LayerFloating) {
        return Kestrel::UI::UISystem::CS()->LayerRoot(layer);
    }

    std::vector<std::string> completed;
};
