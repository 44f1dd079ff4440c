#include "testkit/RunUntil.h"

#include <thread>

namespace Testkit {

testing::AssertionResult RunUntil(Platform::HeadlessHost& host, const std::function<bool()>& done,
                                  std::chrono::milliseconds timeout) {
    constexpr std::chrono::microseconds pause{200};
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int frames = 0;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return testing::AssertionFailure() << "the condition did not hold within " << timeout.count()
                                               << " ms (" << frames << " frames)";
        host.Step();
        ++frames;
        std::this_thread::sleep_for(pause);
    }
    return testing::AssertionSuccess();
}

} // namespace Testkit
