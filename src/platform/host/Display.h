#pragma once

namespace Platform {

// Display settings the game asks for; the window host applies them each frame.
class Display {
public:
    // Seconds before the screen may sleep; -1 keeps it awake.
    static int SleepTimeout();
    static void SetSleepTimeout(int seconds);
    // 0: no vertical sync; 1 or more: present every that many refreshes.
    static int VSyncCount();
    static void SetVSyncCount(int count);
    // Frames per second to aim for when vertical sync is off; -1: the platform's default.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

} // namespace Platform
