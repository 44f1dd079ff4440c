#include "data/ESaveSystem.h"
#include "game/ComposeGame.h"
#include "game/GameStateView.h"
#include "platform/tools/ScriptRunner.h"
#include "testkit/TemporaryFolder.h"
#include "testkit/game/GameStatics.h"
#include "testkit/game/GameTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace Kestrel;

namespace {

// A play that changes what it can: the settings, the opening's plots read, the hint steps shown,
// the key taken and its plots, the reveal held, the pause. It writes what the player sees and the
// game's state at each step into OUT.
constexpr std::string_view playThatChangesEverything = R"(
wait-until 2 expect-text 开始游戏
dump OUT/menu.json
screenshot OUT/menu.png
tap 设置
wait 0.3
tap 字号大
tap 对比开
tap 速度快
tap 音量减
tap 返回
wait 0.3
tap-text 开始游戏
wait-until 6 expect-active LayerFloating/UIFormPlot
wait 2
tap-if LayerFloating/UIFormPlot
wait 1
tap-if LayerFloating/UIFormPlot
wait 1
tap-if LayerFloating/UIFormPlot
wait 1
tap-if LayerFloating/UIFormPlot
wait 1
tap-if LayerFloating/UIFormPlot
wait 1
tap-if LayerFloating/UIFormPlot
wait 1
tap-if LayerFloating/UIFormPlot
wait 1
tap-if LayerFloating/UIFormPlot
wait 1
tap-if LayerFloating/UIFormPlot
wait 1
tap-if LayerFloating/UIFormPlot
wait 1
tap-if LayerFloating/UIFormPlot
wait 1
tap-if LayerFloating/UIFormPlot
wait-until 5 expect-state started true
wait 0.5
dump OUT/room.json
screenshot OUT/room.png
tap 提示
wait 0.3
tap ButtonNext
wait 0.3
screenshot OUT/hint.png
tap UIFormHint/Main/Panel/ButtonClose
wait 0.3
tap 窗户
wait 0.5
tap 钥匙
wait 0.5
tap UITipImage/Main/Panel/ButtonClose
wait-until 10 expect-text 要紧的东西都锁在里面
wait 2
tap LayerFloating/UIFormPlot
wait-until 5 expect-text 钥匙刚握进手心
wait 2
tap LayerFloating/UIFormPlot
wait 3
tap LayerFloating/UIFormPlot
wait 2
tap LayerFloating/UIFormPlot
wait-until 5 expect-state started true
tap 返回
wait 0.5
tap 书桌
wait 0.5
drag BagSlot_0 抽屉2
wait 0.3
expect-state level.卧室.use.卧室_书桌_抽屉2_钥匙 true
tap UITip/Main/Panel/ButtonClose
wait 0.3
dump OUT/desk.json
screenshot OUT/desk.png
tap 返回
wait 0.5
key-down Space
wait 0.3
screenshot OUT/reveal.png
key-up Space
wait 0.3
tap 暂停
wait 0.3
dump OUT/paused.json
screenshot OUT/paused.png
)";

// What the game keeps of one game, as a new one must start it: the state record with the started
// flag, the clock and the time scale, and the hint of the player's stage with its steps shown.
std::string OneGamesState() {
    std::string state = GameStateView::Json();
    for (const char* key : {"hint.stage", "hint.shown"}) {
        const Platform::Result<std::string> value = GameStateView::Value(key);
        state += std::string(" ") + key + " " + (value ? *value : value.error());
    }
    return state;
}

class FreshStartTest : public Testkit::GameTest {
protected:
    // Starts the game as the program does, from the start menu, with its save and settings in a
    // folder of their own, and plays `script`; the files it wrote, by name.
    std::map<std::string, std::vector<unsigned char>> Play(std::string_view script) {
        const TemporaryFolder out;
        data.emplace();
        ESaveSystem::SaveFolder = data->Path();
        ComposeGame(GameOpening::StartMenu);
        EXPECT_TRUE(StartGame(GameSystem::Composition()));
        startState = OneGamesState();
        Platform::ScriptRunner runner(*host);
        runner.SetGameState({&GameStateView::Value, &GameStateView::Json});
        std::string text(script);
        for (std::size_t at = text.find("OUT"); at != std::string::npos; at = text.find("OUT", at))
            text.replace(at, 3, out.Path().string());
        const Platform::ScriptResult result = runner.Run(text);
        EXPECT_TRUE(result.ok) << "line " << result.line << ": " << result.message;
        std::map<std::string, std::vector<unsigned char>> written;
        for (const auto& entry : std::filesystem::directory_iterator(out.Path()))
            written[entry.path().filename().string()] = ReadBytes(entry.path());
        return written;
    }

    std::optional<TemporaryFolder> data;
    std::string startState;
};

// A new static that a reset leaves as the last test left it shows here: the same play after a
// played game and a reset sees, at every step, what it saw on the program's first start.
TEST_F(FreshStartTest, APlayAfterAPlayedGameAndAResetSeesWhatItSawFirst) {
    const auto first = Play(playThatChangesEverything);
    ASSERT_FALSE(first.empty());
    host.reset();
    Testkit::ResetGameStatics();
    const auto again = Play(playThatChangesEverything);
    ASSERT_EQ(first.size(), again.size());
    for (const auto& [name, bytes] : first)
        EXPECT_TRUE(again.at(name) == bytes) << name << " differs after the reset";
}

// The game's own restart (重新开始 on the pause screen) starts the game's state as the program
// starts it; what is the player's (the settings) or the run's stays.
TEST_F(FreshStartTest, ARestartAfterAPlayedGameStartsTheGameAsTheProgramDoes) {
    ASSERT_FALSE(Play(playThatChangesEverything).empty());
    const std::string fresh = startState;
    Platform::ScriptRunner runner(*host);
    runner.SetGameState({&GameStateView::Value, &GameStateView::Json});
    const Platform::ScriptResult restart = runner.Run(R"(
tap UIFormPause/Main/Panel/重新开始
wait-until 60 expect-text 开始游戏
expect-state settings.highContrast true
)");
    ASSERT_TRUE(restart.ok) << "line " << restart.line << ": " << restart.message;
    EXPECT_EQ(OneGamesState(), fresh);
}

} // namespace
