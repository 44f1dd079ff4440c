#include "platform/runtime/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using Platform::Random;

std::vector<double> Draws() {
    std::vector<double> draws;
    for (int i = 0; i < 50; ++i)
        draws.push_back(i % 2 ? Random::Value() : Random::Range(-5, 5));
    return draws;
}

TEST(RandomTest, ASeedReplaysTheSameDrawsOnEveryBuild) {
    Random::SetSeed(42);
    EXPECT_EQ(Random::Seed(), 42u);
    // Pinned: a seeded run must play the same on every platform and standard library.
    EXPECT_EQ(Random::Range(0, 100), 6);
    EXPECT_EQ(Random::Range(0, 100), 24);
    EXPECT_EQ(Random::Range(0, 100), 50);
    EXPECT_DOUBLE_EQ(Random::Value(), 0.13627268363243705);

    Random::SetSeed(7);
    const std::vector<double> first = Draws();
    Random::SetSeed(7);
    EXPECT_EQ(Draws(), first);
}

TEST(RandomTest, DrawsStayInTheirRanges) {
    Random::SetSeed(1);
    for (int i = 0; i < 1000; ++i) {
        const int die = Random::Range(1, 7);
        EXPECT_GE(die, 1);
        EXPECT_LE(die, 6);
        const double value = Random::Value();
        EXPECT_GE(value, 0.0);
        EXPECT_LT(value, 1.0);
    }
    // The widest range does not overflow; an empty or reversed one gives its low end.
    const int any = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(any, INT_MAX);
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(3, -3), 3);
}

} // namespace
