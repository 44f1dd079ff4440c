#include "platform/HeadlessHost.h"

#include <cmath>

namespace Platform {

void HeadlessHost::Step(double seconds) {
    runtime_.Frame(seconds);
}

void HeadlessHost::Frames(int count, double frameSeconds) {
    for (int i = 0; i < count; ++i)
        runtime_.Frame(frameSeconds);
}

void HeadlessHost::Advance(double seconds, double frameSeconds) {
    const auto frames = static_cast<long long>(std::ceil(seconds / frameSeconds - 1e-9));
    for (long long i = 0; i < frames; ++i)
        runtime_.Frame(frameSeconds);
}

} // namespace Platform
