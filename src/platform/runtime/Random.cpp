#include "platform/runtime/Random.h"

#include <mutex>
#include <random>

namespace Platform {

namespace {
struct Source {
    std::mutex mutex;
    std::uint64_t seed = std::random_device{}();
    // The standard fixes this engine's output exactly; its distributions it does not, so the
    // draws below are made here.
    std::mt19937_64 engine{seed};
};

Source& TheSource() {
    static Source source;
    return source;
}

std::uint64_t Next() {
    Source& source = TheSource();
    const std::lock_guard lock(source.mutex);
    return source.engine();
}
} // namespace

void Random::SetSeed(std::uint64_t seed) {
    Source& source = TheSource();
    const std::lock_guard lock(source.mutex);
    source.seed = seed;
    source.engine.seed(seed);
}

std::uint64_t Random::Seed() {
    Source& source = TheSource();
    const std::lock_guard lock(source.mutex);
    return source.seed;
}

int Random::Range(int low, int high) {
    if (high <= low)
        return low;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
    // Draws above the last whole multiple of the span are redrawn, so that no value is favoured.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = Next();
    while (draw >= limit)
        draw = Next();
    return static_cast<int>(low + static_cast<std::int64_t>(draw % span));
}

double Random::Value() {
    // The top 53 bits: every double of the grid 2^-53 apart, evenly.
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

} // namespace Platform
