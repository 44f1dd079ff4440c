#include "level/LevelTestScene.h"

#include "level/UIInteractionAudioControl.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "services/AudioSystem.h"

namespace {

class InteractionAudioTest : public LevelTestScene {
protected:
    InteractionAudioTest() {
        auto backend = std::make_unique<Platform::RecordingAudioBackend>();
        audio = backend.get();
        Platform::AudioBackend::Install(std::move(backend));
        Platform::GameObject::Create("Audio")->AddComponent<Kestrel::AudioSystem>();
        Platform::Image* door = MakePicture("门", MakeRoom(), 100, 100);
        control = door->gameObject()->AddComponent<Kestrel::UIInteractionAudioControl>();
        door->gameObject()->SetActive(true);
        host.Step();
    }
    ~InteractionAudioTest() override {
        Platform::AudioBackend::Install(std::make_unique<Platform::RecordingAudioBackend>());
    }

    std::vector<std::string> Played() const {
        std::vector<std::string> clips;
        for (const Platform::AudioEvent& event : audio->Events())
            if (!event.clip.empty())
                clips.push_back(event.clip);
        return clips;
    }

    Platform::RecordingAudioBackend* audio = nullptr;
    Kestrel::UIInteractionAudioControl* control = nullptr;
};

TEST_F(InteractionAudioTest, TheFirstTapPlaysAndASecondWithinTheCooldownDoesNot) {
    ASSERT_TRUE(host.Tap("门"));
    EXPECT_EQ(Played(), (std::vector<std::string>{"Audio/UI/按键"}));
    host.Advance(0.06);
    control->Play();
    host.Advance(0.03);
    control->Play();
    EXPECT_EQ(Played().size(), 2u) << "the third play came 0.03 s after the second";
    host.Advance(0.03);
    control->Play();
    EXPECT_EQ(Played().size(), 3u);
}

TEST_F(InteractionAudioTest, AnOwnClipPlaysWhenTheDefaultSoundIsOff) {
    control->SetAudioClip(Platform::Resources::Load<Platform::AudioClip>("Audio/开门"), -1);
    EXPECT_EQ(control->volume, 0.0f);
    control->SetAudioClip(Platform::Resources::Load<Platform::AudioClip>("Audio/开门"), 0.8f);
    ASSERT_TRUE(host.Tap("门"));
    EXPECT_EQ(Played(), (std::vector<std::string>{"Audio/开门"}));
}

} // namespace
