#include "ServicesFixture.h"
#include "testkit/FixturePath.h"

#include "core/PoolSystem.h"
#include "services/AudioControl.h"

#include <string>
#include <vector>

namespace ServicesTest {
namespace {

using Platform::AudioEvent;
using Platform::AudioEventKind;

// One-shots as clip and volume, in the order heard.
using Sounds = std::vector<std::pair<std::string, float>>;

class AudioSystemTest : public ServicesFixture {
protected:
    // The one-shots heard since the last call.
    Sounds Heard() {
        Sounds heard;
        for (const AudioEvent& e : audio->Events())
            if (e.kind == AudioEventKind::OneShot)
                heard.emplace_back(e.clip, e.volume);
        audio->ClearEvents();
        return heard;
    }
};

TEST_F(AudioSystemTest, UISoundsPlayAtTheUIFactorAndOnePerFixedStep) {
    Start();
    Ticks(1);
    AudioSystem::Play();
    AudioSystem::Play();
    EXPECT_EQ(Heard(), (Sounds{{"Audio/UI/按键", 0.5f}})) << "the second click of the step is dropped";
    Ticks(1);
    AudioSystem::Play(AudioUIType::Victory);
    Ticks(1);
    AudioSystem::Play(AudioUIType::Defeated);
    EXPECT_EQ(Heard(), (Sounds{{"Audio/UI/升级", 0.5f}, {"Audio/UI/失败", 0.5f}}));

    Ticks(1);
    AudioSystem::Play();
    AudioSystem::Instance()->PlayAuido("心跳");
    const std::vector<AudioEvent>& events = audio->Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].source, events[1].source) << "every one-shot plays on the one shared source";
    EXPECT_TRUE(events[0].found && events[1].found);
}

TEST_F(AudioSystemTest, AUISoundBeforeTheFirstFixedStepIsDropped) {
    Start();
    AudioSystem::Play();
    EXPECT_TRUE(Heard().empty());
    Ticks(1);
    AudioSystem::Play();
    EXPECT_EQ(Heard().size(), 1u);
}

TEST_F(AudioSystemTest, LimitsWaitTheirNumberOfFixedSteps) {
    Start();
    Ticks(2);
    AudioSystem::PlayUI("按键", 2, 3);
    EXPECT_TRUE(Heard().empty()) << "two steps are fewer than three";
    Ticks(1);
    AudioSystem::PlayUI("按键", 2, 3);
    EXPECT_EQ(Heard(), (Sounds{{"Audio/UI/按键", 1.0f}}));

    AudioSystem& sound = *AudioSystem::Instance();
    Ticks(5);
    sound.PlayShoot({}, "Pew");
    sound.PlayShoot({}, "Pew");
    sound.PlayDie({10, 20, 0}, "Boom", 5, 0);
    EXPECT_EQ(Heard(), (Sounds{{"Audio/Shoot/Pew", 0.3f}, {"Audio/Die/Boom", 0.5f}}))
        << "a death sound of no volume plays at half";
    Ticks(4);
    sound.PlayDie({}, "Boom");
    EXPECT_TRUE(Heard().empty());
}

TEST_F(AudioSystemTest, SoundsByPathAndClipsAreNeverLimited) {
    Start();
    Ticks(1);
    AudioSystem& sound = *AudioSystem::Instance();
    for (int i = 0; i < 3; ++i)
        sound.PlayAuido("心跳", 0.8f);
    EXPECT_EQ(Heard(), (Sounds(3, {"Audio/心跳", 0.8f}))) << "no UI factor, no limit";

    const auto clip = PoolSystem::GetAudioClip("Audio/UI/按键");
    ASSERT_TRUE(clip);
    AudioSystem::PlayClip(clip, 0.7f, false);
    AudioSystem::PlayClip(clip, 0.7f);
    sound.PlayAuido(clip, 0.7f, false);
    AudioSystem::PlayClip(nullptr);
    const Sounds heard = Heard();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_FLOAT_EQ(heard[0].second, 0.7f);
    EXPECT_FLOAT_EQ(heard[1].second, 0.35f);
    EXPECT_FLOAT_EQ(heard[2].second, 0.7f);
}

TEST_F(AudioSystemTest, AMissingSoundIsLoggedAndNothingPlays) {
    Start();
    Ticks(1);
    AudioSystem::Instance()->PlayAuido("无此声音");
    AudioSystem::Play(AudioUIType::Button);
    Platform::Resources::SetRoot(Testkit::FixturePath("")); // a folder without the UI sounds
    Ticks(1);
    AudioSystem::Play(AudioUIType::Victory);
    EXPECT_TRUE(log.Contains("声音缺失Path=Audio/无此声音", Platform::LogLevel::Info));
    EXPECT_TRUE(log.Contains("声音缺失Path=Audio/UI/升级", Platform::LogLevel::Info));
    EXPECT_EQ(Heard(), (Sounds{{"Audio/UI/按键", 0.5f}}));
}

TEST_F(AudioSystemTest, WithoutTheSharedSourceClipsPlayNothing) {
    const auto clip = PoolSystem::GetAudioClip("Audio/UI/按键");
    AudioSystem::PlayClip(clip);
    EXPECT_TRUE(Heard().empty());
    EXPECT_FALSE(log.Contains("声音缺失"));
}

TEST_F(AudioSystemTest, ANewAudioSystemReplacesTheListenerAndTheSharedSource) {
    Start();
    Platform::GameObject* root = GameSystem::Instance()->gameObject();
    EXPECT_EQ(AudioSystem::audioListener.Get()->gameObject(), root);
    EXPECT_EQ(AudioSystem::audioSource.Get()->gameObject(), root);
    Platform::AudioListener* oldListener = AudioSystem::audioListener.Get();

    auto* newer = Platform::GameObject::Create("Elsewhere")->AddComponent<AudioSystem>();
    EXPECT_EQ(AudioSystem::Instance(), newer);
    EXPECT_TRUE(oldListener->IsDestroyRequested());
    EXPECT_EQ(AudioSystem::audioSource.Get()->gameObject(), newer->gameObject());
    Ticks(1);
    EXPECT_EQ(root->GetComponents<Platform::AudioListener>().size(), 0u);
    AudioSystem::Play();
    ASSERT_EQ(audio->Events().size(), 1u);
}

TEST_F(AudioSystemTest, AudioControlsStartAndStopTogether) {
    Start();
    std::vector<Platform::AudioSource*> sources;
    for (const char* name : {"Rain", "Wind"}) {
        Platform::GameObject* object = Platform::GameObject::Create(name);
        Platform::AudioSource* source = object->AddComponent<Platform::AudioSource>();
        source->clip = PoolSystem::GetAudioClip("Audio/雨声");
        source->loop = true;
        source->SetEnabled(false);
        object->AddComponent<AudioControl>();
        sources.push_back(source);
    }
    Ticks(1);
    EXPECT_TRUE(sources[0]->Enabled()) << "a control enables its source before its first frame";

    AudioSystem::SetAudio(true);
    host.Advance(3);
    EXPECT_TRUE(sources[0]->isPlaying() && sources[1]->isPlaying());
    AudioSystem::SetAudio(false);
    EXPECT_FALSE(sources[0]->isPlaying() || sources[1]->isPlaying());
    int stopNotes = 0;
    for (const Platform::LogEntry& entry : log.Entries())
        stopNotes += entry.message.find("关闭背景音乐") != std::string::npos;
    EXPECT_EQ(stopNotes, 2);

    auto* lone = Platform::GameObject::Create("NoSource")->AddComponent<AudioControl>();
    Ticks(1);
    EXPECT_TRUE(log.Contains("AudioControl: no AudioSource on NoSource", Platform::LogLevel::Warning));
    lone->Play(PoolSystem::GetAudioClip("Audio/雨声"));
}

} // namespace
} // namespace ServicesTest
