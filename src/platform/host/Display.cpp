#include "platform/host/Display.h"

#include <atomic>

namespace Platform {
namespace {
std::atomic<int> sleepTimeout{-2};
std::atomic<int> vsyncCount{1};
std::atomic<int> targetFrameRate{-1};
} // namespace

int Display::SleepTimeout() {
    return sleepTimeout;
}
void Display::SetSleepTimeout(int seconds) {
    sleepTimeout = seconds;
}
int Display::VSyncCount() {
    return vsyncCount;
}
void Display::SetVSyncCount(int count) {
    vsyncCount = count < 0 ? 0 : count;
}
int Display::TargetFrameRate() {
    return targetFrameRate;
}
void Display::SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate = framesPerSecond;
}

} // namespace Platform
