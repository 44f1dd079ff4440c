#include "platform/audio/RecordingAudioBackend.h"

#include "platform/host/HeadlessHost.h"
#include "platform/runtime/Log.h"
#include "testkit/FixturePath.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

class RecordingAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override { audio.SetResourceRoot(Testkit::FixturePath("audio")); }

    HeadlessHost host;
    RecordingAudioBackend audio;
};

TEST_F(RecordingAudioBackendTest, KeepsWhatWasPlayedWhenAndHowLoud) {
    host.Advance(0.5);
    Time::SetTimeScale(0); // the record uses unscaled time, as the game's pause does not stop sound
    audio.SetMasterVolume(0.8f);
    audio.PlayOneShot("Audio/UI/按键", 0.6f);
    const AudioSourceId rain = audio.CreateSource();
    host.Step();
    audio.Play(rain, "Audio/雨声", 0.3f, AudioLoop::Loop);
    Time::SetTimeScale(1);

    ASSERT_EQ(audio.Events().size(), 2u);
    const AudioEvent& click = audio.Events()[0];
    EXPECT_EQ(click.kind, AudioEventKind::OneShot);
    EXPECT_EQ(click.clip, "Audio/UI/按键");
    EXPECT_EQ(click.source, AudioBackend::sharedSource);
    EXPECT_FLOAT_EQ(click.volume, 0.6f);
    EXPECT_FLOAT_EQ(click.masterVolume, 0.8f);
    EXPECT_NEAR(click.time, 0.5, 1e-9);
    EXPECT_EQ(click.frame, 30);
    EXPECT_TRUE(click.found);
    const AudioEvent& loop = audio.Events()[1];
    EXPECT_EQ(loop.kind, AudioEventKind::Start);
    EXPECT_EQ(loop.source, rain);
    EXPECT_EQ(loop.loop, AudioLoop::Loop);
    EXPECT_GT(loop.time, click.time);
}

TEST_F(RecordingAudioBackendTest, SourcesPlayForTheClipsLengthOrUntilStopped) {
    const AudioSourceId once = audio.CreateSource();
    const AudioSourceId looped = audio.CreateSource();
    audio.Play(once, "Audio/UI/按键", 1, AudioLoop::Once); // a quarter of a second
    audio.Play(looped, "Audio/雨声", 1, AudioLoop::Loop);
    host.Advance(0.2);
    EXPECT_TRUE(audio.IsPlaying(once));
    host.Advance(0.1);
    EXPECT_FALSE(audio.IsPlaying(once));
    host.Advance(5);
    EXPECT_TRUE(audio.IsPlaying(looped));
    audio.Stop(looped);
    EXPECT_FALSE(audio.IsPlaying(looped));
    EXPECT_EQ(audio.Events().back().kind, AudioEventKind::Stop);

    audio.Play(looped, "Audio/雨声", 1, AudioLoop::Loop);
    audio.DestroySource(looped);
    EXPECT_EQ(audio.Events().back().kind, AudioEventKind::Stop) << "destroying a playing source stops it";
    EXPECT_FALSE(audio.IsPlaying(looped));
}

TEST_F(RecordingAudioBackendTest, MissingClipsAreRecordedAsNotFoundAndLoggedOnce) {
    LogCapture log;
    const AudioSourceId source = audio.CreateSource();
    audio.PlayOneShot("Audio/无声", 1);
    audio.Play(source, "Audio/无声", 1, AudioLoop::Loop);
    EXPECT_FALSE(audio.Events()[0].found);
    EXPECT_FALSE(audio.IsPlaying(source));
    EXPECT_FALSE(audio.LoadClip("Audio/无声"));
    EXPECT_FALSE(audio.LoadClip("../audio/Audio/雨声"));
    int warnings = 0;
    for (const LogEntry& entry : log.Entries())
        warnings += entry.message == "sound not found: Audio/无声";
    EXPECT_EQ(warnings, 1);
}

TEST_F(RecordingAudioBackendTest, VolumesAreClampedAndUnknownSourcesIgnored) {
    audio.PlayOneShot("Audio/UI/按键", 3);
    audio.PlayOneShot("Audio/UI/按键", -1);
    EXPECT_FLOAT_EQ(audio.Events()[0].volume, 1);
    EXPECT_FLOAT_EQ(audio.Events()[1].volume, 0);
    audio.Play(999, "Audio/UI/按键", 1, AudioLoop::Once);
    audio.PlayOneShot("Audio/UI/按键", 1, 999);
    audio.Stop(999);
    EXPECT_EQ(audio.Events().size(), 2u);
}

TEST(AudioBackendTest, TheGameHearsASilentRecorderUntilAHostInstallsABackend) {
    EXPECT_NE(dynamic_cast<RecordingAudioBackend*>(&AudioBackend::Current()), nullptr);
}

} // namespace
} // namespace Platform
