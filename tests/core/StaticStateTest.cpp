#include "core/KeptStatic.h"

#include <gtest/gtest.h>

#include <string>

using namespace Kestrel;

namespace {

// A new game puts back only a game's statics; a new run puts back every one, of a class type and
// of a number alike, to the value it was made with.
TEST(StaticStateTest, ANewGamePutsBackTheGamesStaticsAndANewRunEveryOne) {
    static GameState<int> score = 3;
    static GameState<std::string> clue{"窗台"};
    static RunState<float> volume = 0.5f;
    static RunState<std::string> folder{"persistent"};
    score = 7;
    clue = "抽屉";
    volume = 0.1f;
    folder = "elsewhere";

    StaticState::Reset(StateLifetime::Game);
    EXPECT_EQ(score, 3);
    EXPECT_EQ(clue, "窗台");
    EXPECT_FLOAT_EQ(volume, 0.1f);
    EXPECT_EQ(folder, "elsewhere");

    score = 7;
    StaticState::Reset(StateLifetime::Run);
    EXPECT_EQ(score, 3);
    EXPECT_FLOAT_EQ(volume, 0.5f);
    EXPECT_EQ(folder, "persistent");
}

} // namespace
