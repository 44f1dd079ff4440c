#pragma once

#include "platform/host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace Testkit {

// Long enough for a worker thread on a loaded machine; a wait returns as soon as its condition holds.
inline constexpr std::chrono::milliseconds defaultWait{20'000};

// Runs frames of the default length until `done` holds (asked before each frame), pausing briefly
// in real time between frames for the work on worker threads: file parsing, save writes. Fails
// when `timeout` of real time passes first.
[[nodiscard]] testing::AssertionResult RunUntil(Platform::HeadlessHost& host,
                                                const std::function<bool()>& done,
                                                std::chrono::milliseconds timeout = defaultWait);

} // namespace Testkit
