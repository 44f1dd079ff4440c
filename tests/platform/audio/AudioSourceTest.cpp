#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioContent.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/content/Resources.h"
#include "platform/host/HeadlessHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "testkit/FixturePath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Platform {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        Resources::SetRoot(Testkit::FixturePath("audio"));
        audio = Install();
        host.GetRuntime().SetActiveScene(host.GetRuntime().CreateScene("Main"));
        object = GameObject::Create("Radio");
        rain = Resources::Load<AudioClip>("Audio/雨声");
        click = Resources::Load<AudioClip>("Audio/UI/按键");
    }
    ~AudioSourceTest() override { Resources::SetRoot("content"); }

    static RecordingAudioBackend* Install() {
        auto backend = std::make_unique<RecordingAudioBackend>();
        RecordingAudioBackend* raw = backend.get();
        AudioBackend::Install(std::move(backend));
        return raw;
    }

    HeadlessHost host;
    RecordingAudioBackend* audio = nullptr;
    GameObject* object = nullptr;
    std::shared_ptr<AudioClip> rain, click;
};

TEST_F(AudioSourceTest, OneShotsOverlapTheSourcesOwnClip) {
    auto* source = object->AddComponent<AudioSource>();
    source->clip = rain;
    source->loop = true;
    source->volume = 0.8f;
    source->Play();
    source->PlayOneShot(click, 0.5f);
    source->PlayOneShot(click);
    host.Advance(1);
    EXPECT_TRUE(source->isPlaying()) << "one-shots leave the source's own clip playing";

    const auto& events = audio->Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, AudioEventKind::Start);
    EXPECT_EQ(events[0].clip, "Audio/雨声");
    EXPECT_EQ(events[0].loop, AudioLoop::Loop);
    EXPECT_FLOAT_EQ(events[0].volume, 0.8f);
    EXPECT_EQ(events[1].kind, AudioEventKind::OneShot);
    EXPECT_EQ(events[1].source, events[0].source);
    EXPECT_NE(events[1].source, AudioBackend::sharedSource);
    EXPECT_FLOAT_EQ(events[1].volume, 0.4f) << "the source's volume times the one-shot's scale";
    EXPECT_FLOAT_EQ(events[2].volume, 0.8f);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(events.back().kind, AudioEventKind::Stop);
}

TEST_F(AudioSourceTest, PlaysOnEnableAndStopsWhenDisabled) {
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = click;
    source->playOnEnable = true;
    EXPECT_TRUE(audio->Events().empty());
    object->SetActive(true);
    ASSERT_EQ(audio->Events().size(), 1u);
    EXPECT_TRUE(source->isPlaying());
    host.Advance(0.3);
    EXPECT_FALSE(source->isPlaying()) << "a clip played once ends with its length";

    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->Events().back().kind, AudioEventKind::Stop);

    auto* silent = GameObject::Create("Silent")->AddComponent<AudioSource>();
    silent->Play();
    silent->PlayOneShot(nullptr);
    EXPECT_EQ(audio->Events().size(), 3u) << "without a clip nothing plays";
}

TEST_F(AudioSourceTest, TheListenerEnabledLastSetsTheMasterVolume) {
    auto* near = object->AddComponent<AudioListener>();
    near->SetVolume(0.5f);
    auto* source = object->AddComponent<AudioSource>();
    source->PlayOneShot(click);
    EXPECT_FLOAT_EQ(audio->Events().back().masterVolume, 0.5f);

    auto* far = GameObject::Create("Far")->AddComponent<AudioListener>();
    EXPECT_FLOAT_EQ(audio->MasterVolume(), 1);
    far->SetEnabled(false);
    EXPECT_FLOAT_EQ(audio->MasterVolume(), 0.5f);
    near->SetEnabled(false);
    EXPECT_FLOAT_EQ(audio->MasterVolume(), 1) << "with no listener sound plays at full volume";
}

TEST_F(AudioSourceTest, ASourceGoesOnWithANewBackend) {
    auto* source = object->AddComponent<AudioSource>();
    source->clip = rain;
    source->loop = true;
    source->Play();
    RecordingAudioBackend* next = Install();
    EXPECT_FALSE(source->isPlaying()) << "the new backend plays nothing yet";
    source->Stop();
    source->Play();
    ASSERT_EQ(next->Events().size(), 1u);
    EXPECT_EQ(next->Events()[0].kind, AudioEventKind::Start);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, DesignerFieldsComeFromTemplates) {
    std::string folder = (std::filesystem::temp_directory_path() / "kestrel-audio-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(folder.data()));
    const std::filesystem::path root = folder;
    std::filesystem::create_directories(root / "Audio");
    std::filesystem::create_directories(root / "UI");
    std::filesystem::copy_file(std::filesystem::path(Testkit::FixturePath("audio")) / "Audio/雨声.wav",
                               root / std::filesystem::u8path("Audio/雨声.wav"));
    std::ofstream(root / "UI/Music.json") << R"({
      "name": "Music",
      "components": [
        {"type": "AudioSource", "clip": {"asset": "Audio/雨声"}, "volume": 0.3, "loop": true,
         "playOnEnable": true},
        {"type": "AudioListener", "volume": 0.6}
      ]
    })";
    RegisterAudioContent();
    Resources::SetRoot(root);

    GameObject* music = Resources::Instantiate("UI/Music");
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(audio->Events().size(), 1u);
    const AudioEvent& start = audio->Events()[0];
    EXPECT_EQ(start.clip, "Audio/雨声");
    EXPECT_TRUE(start.found);
    EXPECT_FLOAT_EQ(start.volume, 0.3f);
    EXPECT_EQ(start.loop, AudioLoop::Loop);
    EXPECT_FLOAT_EQ(music->GetComponent<AudioListener>()->Volume(), 0.6f);
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace Platform
