#include "testkit/PlatformStatics.h"

#include "platform/audio/AudioBackend.h"
#include "platform/host/Display.h"
#include "platform/ui/Screen.h"

namespace Testkit {
namespace {

// Read while the program starts; the settings behind these are constant-initialised.
struct StartSettings {
    int screenWidth = Platform::Screen::Width();
    int screenHeight = Platform::Screen::Height();
    int sleepTimeout = Platform::Display::SleepTimeout();
    int vsyncCount = Platform::Display::VSyncCount();
    int targetFrameRate = Platform::Display::TargetFrameRate();
};
const StartSettings start;

} // namespace

void ResetPlatformStatics() {
    Platform::Screen::SetSize(start.screenWidth, start.screenHeight);
    Platform::Screen::ResetSafeArea();
    Platform::Display::SetSleepTimeout(start.sleepTimeout);
    Platform::Display::SetVSyncCount(start.vsyncCount);
    Platform::Display::SetTargetFrameRate(start.targetFrameRate);
    Platform::AudioBackend::Install(nullptr);
}

} // namespace Testkit
