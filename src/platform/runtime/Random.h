#pragma once

#include <cstdint>

namespace Platform {

// The one source of chance for the game and the runtime: whatever picks at random draws from
// here, so that a run started with a seed (kestrel --seed N) plays the same way every time. The
// sequence of a seed is the same on every platform and build. Unseeded, it starts from a seed of
// the system's entropy, which Seed() tells so that such a run can be replayed. Not for secrets:
// keys, salts and nonces come from the system's secure source.
class Random {
public:
    static void SetSeed(std::uint64_t seed);
    static std::uint64_t Seed();

    // A whole number from `low` up to `high` - 1; `low` when the range is empty.
    static int Range(int low, int high);
    // A number from 0 up to, not including, 1.
    static double Value();
};

} // namespace Platform
