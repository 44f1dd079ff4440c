#include "game/GameStateView.h"
#include "core/GameSystem.h"
#include "data/GlobalBoolSystem.h"
#include "data/GlobalCache.h"
#include "game/ComposeGame.h"
#include "platform/content/Resources.h"
#include "platform/host/HeadlessHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/tools/ScriptRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "testkit/FixturePath.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

using namespace Kestrel;

namespace {

// The game from its first scene, with a script runner that reads the game's state.
class GameStateViewTest : public ::testing::Test {
protected:
    GameStateViewTest() {
        Platform::Screen::SetSize(1080, 1920);
        GameSystem::IscGameStart = false;
        Platform::Resources::SetRoot(Testkit::ContentPath());
        ComposeGame(GameOpening::Room);
        EXPECT_TRUE(LoadFirstScene());
        host.Step(0);
        runner.emplace(host);
        runner->SetGameState({&GameStateView::Value, &GameStateView::Json});
        canvas = Platform::GameObject::Create("Room");
        canvas->AddComponent<Platform::RectTransform>();
        canvas->AddComponent<Platform::Canvas>();
    }
    ~GameStateViewTest() override { GameSystem::IscGameStart = false; }

    // A button in the room that does `action` when tapped.
    void Button(const std::string& name, float x, std::function<void()> action) {
        Platform::GameObject* object = Platform::GameObject::Create(name, canvas);
        auto* rect = object->AddComponent<Platform::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetAnchoredPosition({x, 500});
        rect->SetSizeDelta({200, 200});
        object->AddComponent<Platform::Image>();
        object->AddComponent<Platform::Button>()->onClick.AddListener(std::move(action));
    }

    Platform::HeadlessHost host;
    std::optional<Platform::ScriptRunner> runner;
    Platform::GameObject* canvas = nullptr;
};

TEST_F(GameStateViewTest, AScriptFollowsThePlayThroughTheStateRecord) {
    // What the key's pickup will do once the rooms are built: bag, flag and level record.
    Button("钥匙", 100, [] {
        GlobalCache::Data.Bag.Items.push_back("钥匙");
        GlobalCache::Data.Bag.SelectedItemId = "钥匙";
        GlobalBoolSystem::Set("拿到钥匙", true);
        GlobalCache::Data.Level.SetObjectActive("卧室", "钥匙", false);
        GlobalCache::Data.Level.MarkItemPicked("卧室", "钥匙");
    });
    Button("开始", 400, &GameSystem::StartGame);
    const Platform::ScriptResult result = runner->Run(R"(
expect-state started false
expect-state bag ""
expect-state flag.拿到钥匙 false
expect-state level.卧室.object.钥匙 unset
tap 钥匙
expect-state bag 钥匙
expect-state selected 钥匙
expect-state flag.拿到钥匙 true
expect-state level.卧室.object.钥匙 false
expect-state level.卧室.picked.钥匙 true
expect-state level.卧室.use.木门 false
tap 开始
expect-state started true
wait-until 2 expect-state tick 50
expect-state timescale 1
)");
    ASSERT_TRUE(result.ok) << result.line << ": " << result.message;
    EXPECT_EQ(runner->Run("expect-state bag 灯").message, "expect-state: bag is \"钥匙\", not \"灯\"");

    const nlohmann::json state = nlohmann::json::parse(GameStateView::Json());
    EXPECT_EQ(state["record"]["Bag"]["Items"], nlohmann::json::array({"钥匙"}));
    EXPECT_EQ(state["record"]["BoolStates"]["拿到钥匙"], true);
    EXPECT_EQ(state["record"]["Level"]["PickedItemNames"]["卧室"], nlohmann::json::array({"钥匙"}));
    EXPECT_EQ(state["IscGameStart"], true);
    EXPECT_EQ(state["tick"], 50);
    EXPECT_EQ(state["timeScale"], 1);
}

TEST_F(GameStateViewTest, KeysReadWithoutChangingTheRecordAndUnknownOnesNameTheKnown) {
    GlobalCache::Data.Bag.Items = {"钥匙", "灯"};
    GlobalCache::Data.Bag.SelectedItemId = "灯";
    GlobalCache::Data.Level.SetItemUseState("卧室", "木门", true);
    GlobalCache::Data.BoolStates["拿到钥匙"] = true;
    const Data::GlobalCacheData before = GlobalCache::Data;
    struct Case {
        const char* key;
        const char* value;
    };
    for (const Case& c : {Case{"bag", "钥匙,灯"}, Case{"selected", "灯"}, Case{"flag.  拿到钥匙 ", "true"},
                          Case{"flag.开灯", "false"}, Case{"level.卧室.use.木门", "true"},
                          Case{"level.书房.use.木门", "false"}, Case{"level.书房.picked.钥匙", "false"},
                          Case{"level.书房.object.台灯", "unset"}, Case{"level.卧室.object.a.b", "unset"}}) {
        const Platform::Result<std::string> value = GameStateView::Value(c.key);
        ASSERT_TRUE(value.ok()) << c.key << ": " << value.error();
        EXPECT_EQ(*value, c.value) << c.key;
    }
    // Looking a level up made no entries for it.
    EXPECT_EQ(GlobalCache::Data, before);

    const std::string known = "; the keys are started, tick, timescale, bag, selected, flag.ID, "
                              "level.LEVEL.object.ID, level.LEVEL.picked.ITEM, level.LEVEL.use.ID, paused, "
                              "hint.stage, hint.shown, settings.volume, settings.muted, settings.textSpeed, "
                              "settings.textSize, settings.highContrast";
    const std::string levels =
        " is none of level.LEVEL.object.ID, level.LEVEL.picked.ITEM, level.LEVEL.use.ID";
    for (const Case& c : {Case{"door", ""}, Case{"flag.", ""}, Case{"Started", ""}, Case{"level.", ""},
                          Case{"level.卧室", "levels"}, Case{"level.卧室.object.", "levels"},
                          Case{"level.卧室.color.门", "levels"}}) {
        const Platform::Result<std::string> value = GameStateView::Value(c.key);
        ASSERT_FALSE(value.ok()) << c.key;
        const std::string expected = std::string(c.value).empty()
                                         ? "unknown state key \"" + std::string(c.key) + "\"" + known
                                         : "\"" + std::string(c.key) + "\"" + levels;
        EXPECT_EQ(value.error(), expected);
    }
}

} // namespace
