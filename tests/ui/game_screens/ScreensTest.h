#pragma once

#include "data/DataItem.h"
#include "data/DataSystem.h"
#include "level/LevelSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/content/Resources.h"
#include "platform/content/Sprite.h"
#include "platform/runtime/EnumTraits.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/ObjectQuery.h"
#include "testkit/game/GameTest.h"
#include "ui/UIControlSystem.h"
#include "ui/UISystem.h"
#include "ui/interaction/UIInteractionPuzzleOpenControl.h"
#include "ui/screens/PlotScreen.h"
#include "ui/screens/UIFormBag.h"

#include <memory>
#include <string>
#include <vector>

// The game, one frame in, without its start menu (a test opens it when it needs it), its sounds
// recorded. The level bus's interactions are written into `interactions` as
// "Type:target:source:payload"; plots sent to the plot screen into `plots`.
class ScreensTest : public Testkit::GameTest {
protected:
    void SetUp() override {
        auto backend = std::make_unique<Platform::RecordingAudioBackend>();
        audio = backend.get();
        Platform::AudioBackend::Install(std::move(backend));
        ASSERT_TRUE(StartGame());
        // After the content is registered, which gives the hook the plot screen.
        Kestrel::UI::PlotScreen::play = [this](const std::shared_ptr<Kestrel::Data::DataPlot>& plot,
                                               Kestrel::UI::UICSLayer) {
            plots.push_back(plot->ID);
            return true;
        };
        host->Step();
        Kestrel::LevelSystem::Instance()->Events().InteractionRaised.Add(
            this, &tag, [this](Kestrel::UIInteraction i) {
                interactions.push_back(std::string(Platform::EnumName(i.Type())) + ":" + i.TargetId() + ":" +
                                       i.SourceId() + ":" + i.PayloadId());
            });
    }

    void TearDown() override {
        Kestrel::UI::PlotScreen::play = nullptr;
        // The room's objects still publish while the host tears them down, after this fixture's members.
        if (Kestrel::LevelSystem* level = Kestrel::LevelSystem::Instance())
            level->Events().InteractionRaised.Remove(this, &tag);
        GameTest::TearDown();
    }

    // For tests that tap the room's objects again and again: the close-ups they open would cover
    // the room.
    void SwitchOffPuzzleOpeners() {
        for (Kestrel::UIInteractionPuzzleOpenControl* opener :
             host->GetRuntime().FindObjectsOfType<Kestrel::UIInteractionPuzzleOpenControl>())
            opener->SetEnabled(false);
    }

    // The bag screen in its layer, with the game layers shown as when a game runs.
    Kestrel::UI::UIFormBag* OpenBag() {
        Kestrel::UI::UIFormBag* bag = Kestrel::UI::UIFormBag::CreateFromUISystem();
        Kestrel::UI::UISystem::InitPlayer();
        host->Step();
        return bag;
    }

    // A second item record, as the rooms will have: the folded note.
    static std::shared_ptr<Kestrel::Data::DataItem>
    AddNoteRecord(const std::string& name = "纸条", const std::string& info = "纸条上写着几个数字。") {
        auto note = std::make_shared<Kestrel::Data::DataItem>();
        note->ID = "纸条";
        note->Name = name;
        note->Info = info;
        note->Icon = Platform::Resources::Load<Platform::Sprite>("UI/Sprite/纸条");
        Kestrel::DataSystem::Instance()->ItemDict->insert_or_assign("纸条", note);
        return note;
    }

    bool Tap(std::string_view path) {
        std::string error;
        const bool tapped = host->Tap(path, &error);
        EXPECT_TRUE(tapped) << error;
        return tapped;
    }

    bool Drag(std::string_view from, std::string_view to) {
        std::string error;
        const bool dragged = host->Drag(from, to, &error);
        EXPECT_TRUE(dragged) << error;
        return dragged;
    }

    static bool Shows(std::string_view text) { return !Platform::ObjectQuery::FindTexts(text).empty(); }

    static Platform::GameObject* Layer(Kestrel::UI::UICSLayer layer) {
        return Kestrel::UI::UISystem::CS()->LayerRoot(layer);
    }

    // The clips played, in order.
    std::vector<std::string> Played() const {
        std::vector<std::string> clips;
        for (const Platform::AudioEvent& event : audio->Events())
            if (event.kind == Platform::AudioEventKind::OneShot ||
                event.kind == Platform::AudioEventKind::Start)
                clips.push_back(event.clip);
        return clips;
    }

    Platform::RecordingAudioBackend* audio = nullptr;
    std::vector<std::string> interactions;
    std::vector<std::string> plots;
    int tag = 0;
};
