#include "platform/audio/MixerAudioBackend.h"

#include "platform/audio/RecordingAudioBackend.h"
#include "platform/runtime/Log.h"
#include "testkit/FixturePath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace Platform {
namespace {

// SDL's dummy driver mixes into nothing, so the mixer backend runs on machines without sound.
class MixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        audio = MixerAudioBackend::Open(error);
        ASSERT_TRUE(audio) << error;
        audio->SetResourceRoot(Testkit::FixturePath("audio"));
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    std::unique_ptr<MixerAudioBackend> audio;
};

TEST_F(MixerAudioBackendTest, SourcesStartLoopAndStop) {
    EXPECT_TRUE(audio->LoadClip("Audio/雨声"));
    const AudioSourceId rain = audio->CreateSource();
    audio->Play(rain, "Audio/雨声", 0.5f, AudioLoop::Loop);
    EXPECT_TRUE(audio->IsPlaying(rain));
    audio->PlayOneShot("Audio/UI/按键", 1);
    EXPECT_TRUE(audio->IsPlaying(rain)) << "a one-shot never takes a playing source's channel";
    audio->SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(audio->MasterVolume(), 0.5f);
    audio->Stop(rain);
    EXPECT_FALSE(audio->IsPlaying(rain));
    audio->Play(rain, "Audio/雨声", 0.5f, AudioLoop::Loop);
    audio->DestroySource(rain);
    EXPECT_FALSE(audio->IsPlaying(rain));
}

TEST_F(MixerAudioBackendTest, OneShotsOnASourceLeaveItsOwnClipAndEndWithStop) {
    const AudioSourceId rain = audio->CreateSource();
    audio->Play(rain, "Audio/雨声", 0.5f, AudioLoop::Loop);
    audio->PlayOneShot("Audio/UI/按键", 1, rain);
    audio->PlayOneShot("Audio/UI/按键", 1, 999);
    EXPECT_TRUE(audio->IsPlaying(rain));
    audio->Play(rain, "Audio/雨声", 0.5f, AudioLoop::Loop);
    EXPECT_TRUE(audio->IsPlaying(rain))
        << "restarting the clip keeps its source's channel apart from one-shots";
    audio->Stop(rain);
    EXPECT_FALSE(audio->IsPlaying(rain));
}

TEST_F(MixerAudioBackendTest, BadClipsAreLoggedAndPlayAsSilence) {
    LogCapture log;
    const AudioSourceId source = audio->CreateSource();
    audio->Play(source, "Audio/Broken", 1, AudioLoop::Loop);
    EXPECT_FALSE(audio->IsPlaying(source));
    EXPECT_TRUE(log.Contains("Broken.wav cannot be read", LogLevel::Warning));
    audio->PlayOneShot("Audio/无声", 1);
    EXPECT_TRUE(log.Contains("sound not found: Audio/无声", LogLevel::Warning));
}

TEST(MixerAudioBackendDeviceTest, WithoutADeviceTheGameGoesOnSilently) {
    LogCapture log;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(MixerAudioBackend::InstallOrStaySilent());
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(log.Contains("sound is off", LogLevel::Info));
    AudioBackend& current = AudioBackend::Current();
    EXPECT_NE(dynamic_cast<RecordingAudioBackend*>(&current), nullptr);
    current.PlayOneShot("Audio/UI/按键", 1);
}

// ALSA's library has much to say about a card it cannot find (some eighty notes without any);
// the log, at every level, holds the one line that says sound is off.
TEST(MixerAudioBackendDeviceTest, AMissingAlsaCardIsOneLineOfTheLog) {
    LogCapture log;
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "hw:99", 1);
    EXPECT_FALSE(MixerAudioBackend::InstallOrStaySilent());
    unsetenv("AUDIODEV");
    unsetenv("SDL_AUDIODRIVER");
    const std::vector<LogEntry> entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.front().level, LogLevel::Info);
    EXPECT_TRUE(entries.front().message.starts_with("sound is off: ")) << entries.front().message;
}

} // namespace
} // namespace Platform
