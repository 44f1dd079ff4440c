#pragma once

#include "level/LevelSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/runtime/EnumTraits.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/ObjectQuery.h"
#include "testkit/FixturePath.h"
#include "testkit/TemporaryFolder.h"
#include "testkit/game/GameTest.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The game on the headless host in a test room: the game's resource folder with the files of
// tests/fixtures/rooms laid over it, so that the first scene is the room 房间 (no level system of
// its own: its objects wake before the root system installs one) with a key pickup with its
// plot (钥匙), a desk that opens the desk puzzle (书桌, its screen a stand-in template), a door
// that takes the key (门), a window with a click tip (窗户), a lamp that shows the flag 台灯亮
// and a countdown that it starts (台灯, 倒计时); the bed has no close-up. Sounds
// are recorded; after Start, the level bus's interactions and bag events are written into
// `events` as "Kind:argument" (interactions as "Type:targetId").
class RoomGame : public Testkit::GameTest {
protected:
    RoomGame() : GameTest(RoomContent()) {
        auto backend = std::make_unique<Platform::RecordingAudioBackend>();
        audio = backend.get();
        Platform::AudioBackend::Install(std::move(backend));
    }
    // The journals go before the host's objects, which may still publish while they are torn down.
    ~RoomGame() override {
        host.reset();
        Platform::AudioBackend::Install(std::make_unique<Platform::RecordingAudioBackend>());
    }

    // A new start of the game, one more frame run, the bus journal attached.
    [[nodiscard]] testing::AssertionResult Start() {
        if (testing::AssertionResult started = StartGame(); !started)
            return started;
        host->Step();
        Kestrel::LevelSystem* level = Kestrel::LevelSystem::Instance();
        if (!level)
            return testing::AssertionFailure() << "no level system after the first frames";
        Kestrel::LevelEventBus& bus = level->Events();
        bus.InteractionRaised.Add(this, &tag, [this](const Kestrel::UIInteraction& interaction) {
            events.push_back(std::string(Platform::EnumName(interaction.Type())) + ":" +
                             interaction.TargetId());
            interactions.push_back(interaction);
        });
        bus.ItemAdded.Add(this, &tag, [this](const std::string& id) { events.push_back("Added:" + id); });
        bus.ItemRemoved.Add(this, &tag, [this](const std::string& id) { events.push_back("Removed:" + id); });
        bus.FlagChanged.Add(this, &tag, [this](const std::string& id, bool value) {
            events.push_back("Flag:" + id + "=" + (value ? "true" : "false"));
        });
        bus.PuzzleCompleted.Add(this, &tag,
                                [this](const std::string& id) { events.push_back("Completed:" + id); });
        return testing::AssertionSuccess();
    }

    // The room's level id: the first scene's name, as the room has no level record.
    static std::string LevelId() { return Kestrel::LevelSystem::Instance()->LevelId(); }

    void Tap(std::string_view path) {
        std::string error;
        EXPECT_TRUE(host->Tap(path, &error)) << error;
    }

    static bool Shows(std::string_view text) { return !Platform::ObjectQuery::FindTexts(text).empty(); }

    static Platform::GameObject* Find(std::string_view path) {
        std::string reason;
        return Platform::ObjectQuery::FindOne(path, Platform::IncludeInactive::Yes, reason);
    }
    template <class T> static T* FindComponent(std::string_view path) {
        Platform::GameObject* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // The sprites drawn with their outline on in the last frame, in drawing order.
    std::vector<std::string> Outlined() {
        std::vector<std::string> sprites;
        for (const Platform::DrawCommand& command : host->UI().LastDrawList().commands)
            if (command.material && command.material->GetFloat("_OutlineEnabled") > 0.5f)
                sprites.push_back(command.texture.spritePath);
        return sprites;
    }

    // The clips played since the test began, in order.
    std::vector<std::string> Played() const {
        std::vector<std::string> clips;
        for (const Platform::AudioEvent& event : audio->Events())
            if (!event.clip.empty())
                clips.push_back(event.clip);
        return clips;
    }

    std::vector<std::string> events;
    std::vector<Kestrel::UIInteraction> interactions;
    Platform::RecordingAudioBackend* audio = nullptr;

private:
    static std::filesystem::path RoomContent() {
        static const TemporaryFolder folder;
        static const bool built = [] {
            namespace fs = std::filesystem;
            fs::copy(Testkit::ContentPath(), folder.Path(), fs::copy_options::recursive);
            fs::copy(Testkit::FixturePath("rooms"), folder.Path(),
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            // A screen without its template, for the puzzle opener's warning.
            fs::remove(folder.Path() / "UI/Puzzle/UIFormPuzzleBed.json");
            return true;
        }();
        (void)built;
        return folder.Path();
    }

    int tag = 0;
};
