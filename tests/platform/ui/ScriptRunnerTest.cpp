#include "testkit/UITestScene.h"

#include "platform/audio/AudioBackend.h"
#include "platform/tools/ScriptRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

using Platform::ScriptResult;

class ScriptRunnerTest : public Testkit::UITestScene {
protected:
    ScriptRunnerTest() : runner(host) {
        folder = std::filesystem::temp_directory_path() /
                 ("kestrel_script_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(folder);
    }
    ~ScriptRunnerTest() override { std::filesystem::remove_all(folder); }

    Platform::Text* Label(const std::string& name, const std::string& value) {
        Platform::GameObject* canvas = MakeCanvas(name + "Canvas");
        auto* text = MakeRect(name, canvas, 0, 0, 400, 100)->gameObject()->AddComponent<Platform::Text>();
        text->text = value;
        return text;
    }

    Platform::ScriptRunner runner;
    std::filesystem::path folder;
};

TEST_F(ScriptRunnerTest, AFailingCommandStopsTheRunWithItsLineAndReason) {
    Label("Status", "等待");
    const ScriptResult result = runner.Run("# a comment\n\nexpect-text 等待\nexpect-text 完成\nframes 100\n");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.line, 4);
    EXPECT_EQ(result.message, "expect-text: no active label shows \"完成\"");
    // The run stopped: the frames of line 5 never ran.
    EXPECT_LT(host.GetRuntime().Clock().frameCount, 100);
}

struct BadLine {
    const char* script;
    const char* message;
};

TEST_F(ScriptRunnerTest, BadCommandsAndArgumentsAreClearErrors) {
    const BadLine cases[] = {
        {"jump 3", "jump: unknown command"},
        {"wait soon", "wait: expects a number of seconds of 0 or more, not \"soon\""},
        {"wait -1", "wait: expects a number of seconds of 0 or more, not \"-1\""},
        {"frames 2.5", "frames: expects a whole number of frames of 0 or more, not \"2.5\""},
        {"frames nan", "frames: expects a whole number of frames of 0 or more, not \"nan\""},
        {"wait nan", "wait: expects a number of seconds of 0 or more, not \"nan\""},
        {"frames 1e300", "frames: \"1e300\" is more than a script can run: at most 2147483647 frames"},
        {"frames inf", "frames: \"inf\" is more than a script can run: at most 2147483647 frames"},
        {"wait 1e12", "wait: \"1e12\" is more than a script can run: at most 35791394 seconds"},
        {"tap", "tap: needs an argument"},
        {"tap-at 10", "tap-at: expects X Y in reference pixels"},
        {"tap-at 2000 10", "tap-at: (2000, 10) lies outside the 1080 × 1920 screen"},
        {"tap-at nan 10", "tap-at: (nan, 10) lies outside the 1080 × 1920 screen"},
        {"drag \"A B", "drag: a quoted argument is not closed"},
        {"drag A", "drag: expects FROM TO"},
        {"key Hyper", "key: unknown key \"Hyper\""},
        {"expect-active Nowhere", "expect-active: no object named \"Nowhere\""},
        {"open UI/Elsewhere", "open: no screen or template named \"UI/Elsewhere\""},
        {"tap-text 无此文字", "tap-text: no active label shows \"无此文字\""},
    };
    for (const BadLine& c : cases) {
        const ScriptResult result = runner.Run(c.script);
        EXPECT_FALSE(result.ok) << c.script;
        EXPECT_EQ(result.line, 1) << c.script;
        EXPECT_EQ(result.message, c.message);
    }
}

TEST_F(ScriptRunnerTest, ExpectationsReadTheVisibleTextAndTheActiveFlags) {
    Platform::Text* typing = Label("Line", "<color=#ff0000>门</color>开了");
    typing->visibleCharacters = 1;
    Label("Other", "开了");
    Platform::GameObject* hidden = Platform::GameObject::Create("Hidden");
    hidden->SetActive(false);

    EXPECT_TRUE(
        runner.Run("expect-text 门\nexpect-no-text 门开\nexpect-inactive Hidden\nexpect-active Line").ok);
    const ScriptResult shown = runner.Run("expect-no-text 开了");
    EXPECT_EQ(shown.message, "expect-no-text: \"开了\" is shown by OtherCanvas/Other");
    EXPECT_EQ(runner.Run("expect-active Hidden").message, "expect-active: \"Hidden\" is inactive");
    // Two labels show the text: a tap would be a guess.
    typing->visibleCharacters = -1;
    EXPECT_EQ(runner.Run("tap-text \"开了\"").message,
              "tap-text: \"开了\" is shown by several labels: LineCanvas/Line, OtherCanvas/Other");
}

TEST_F(ScriptRunnerTest, TheDumpHoldsClockSceneObjectsSoundsAndLog) {
    Label("Status", "你好");
    Platform::Log::Warning("门锁住了");
    Platform::AudioBackend::Current().PlayOneShot("Audio/UI/按键", 0.5f);
    const std::filesystem::path dumpFile = folder / "out" / "state.json";
    ASSERT_TRUE(runner.Run("wait 0.5\ndump \"" + dumpFile.string() + "\"").ok);

    std::ifstream in(dumpFile);
    const nlohmann::json dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["frame"], 30);
    EXPECT_NEAR(dump["unscaledTime"].get<double>(), 0.5, 1e-9);
    EXPECT_EQ(dump["timeScale"], 1.0);
    EXPECT_EQ(dump["activeScene"], "UITest");
    ASSERT_EQ(dump["objects"].size(), 1u);
    const nlohmann::json& label = dump["objects"][0];
    EXPECT_EQ(label["path"], "StatusCanvas/Status");
    EXPECT_EQ(label["type"], "Text");
    EXPECT_EQ(label["text"], "你好");
    // Reference pixels with the origin at the top left.
    EXPECT_EQ(label["rect"]["y"], 1820.0);
    EXPECT_EQ(label["rect"]["height"], 100.0);
    bool sound = false;
    for (const auto& s : dump["sounds"])
        sound = sound || (s["clip"] == "Audio/UI/按键" && s["volume"] == 0.5);
    EXPECT_TRUE(sound);
    bool logged = false;
    for (const auto& entry : dump["log"])
        logged = logged || (entry["message"] == "门锁住了" && entry["level"] == "warning");
    EXPECT_TRUE(logged);
}

TEST_F(ScriptRunnerTest, TapAtUsesReferencePixelsFromTheTopLeft) {
    Platform::GameObject* canvas = MakeCanvas("Canvas");
    Platform::Image* corner = MakeImage("TopLeft", canvas, 0, 1820, 100, 100);
    auto* button = corner->gameObject()->AddComponent<Platform::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    ASSERT_TRUE(runner.Run("tap-at 50 50\ntap-at 50 1870").ok);
    EXPECT_EQ(clicks, 1);
}

// Screens and templates go into the active scene; before there is one, open is refused.
TEST(ScriptRunnerWithoutSceneTest, OpenIsAClearErrorWithoutAnActiveScene) {
    Platform::HeadlessHost host;
    Platform::ScriptRunner runner(host);
    for (const std::string name : {"ToolkitSample", "UI/ToolkitTemplate"}) {
        const ScriptResult result = runner.Run("open " + name);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, "open: there is no active scene to open \"" + name + "\" in");
    }
}

} // namespace
