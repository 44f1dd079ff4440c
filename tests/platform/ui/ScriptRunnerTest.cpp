#include "testkit/FixturePath.h"
#include "testkit/TemporaryFolder.h"
#include "testkit/UITestScene.h"

#include "platform/audio/AudioBackend.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/runtime/Printable.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/tools/ScriptRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using Platform::ScriptResult;

class ScriptRunnerTest : public Testkit::UITestScene {
protected:
    ScriptRunnerTest() : runner(host) {}

    Platform::Text* Label(const std::string& name, const std::string& value) {
        Platform::GameObject* canvas = MakeCanvas(name + "Canvas");
        auto* text = MakeRect(name, canvas, 0, 0, 400, 100)->gameObject()->AddComponent<Platform::Text>();
        text->text = value;
        return text;
    }

    Platform::ScriptRunner runner;
    TemporaryFolder temporary;
    const std::filesystem::path& folder = temporary.Path();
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
        {"frames 1e300",
         "frames: \"1e300\" is more than a script can run: 216000 frames in all (an hour at 60 "
         "per second), 216000 left"},
        {"frames inf",
         "frames: \"inf\" is more than a script can run: 216000 frames in all (an hour at 60 per "
         "second), 216000 left"},
        {"frames 2147483647",
         "frames: \"2147483647\" is more than a script can run: 216000 frames in all (an "
         "hour at 60 per second), 216000 left"},
        {"wait 1e12", "wait: \"1e12\" is more than a script can run: 216000 frames in all (an hour at 60 per "
                      "second), 216000 left"},
        {"tap", "tap: needs an argument"},
        {"tap-at 10", "tap-at: expects X Y in reference pixels"},
        {"tap-at 2000 10", "tap-at: (2000, 10) lies outside the 1080 × 1920 screen"},
        {"tap-at nan 10", "tap-at: (nan, 10) lies outside the 1080 × 1920 screen"},
        {"drag \"A B", "drag: a quoted argument is not closed"},
        {"tap \"Door", "tap: a quoted argument is not closed"},
        {"expect-text \"门 开了", "expect-text: a quoted argument is not closed"},
        {"wait-until 5 expect-text \"门", "wait-until: a quoted argument is not closed"},
        {"drag A", "drag: expects FROM TO"},
        {"key Hyper", "key: unknown key \"Hyper\""},
        {"expect-active Nowhere", "expect-active: no object named \"Nowhere\""},
        {"open UI/Elsewhere", "open: no screen or template named \"UI/Elsewhere\""},
        {"tap-text 无此文字", "tap-text: no active label shows \"无此文字\""},
        {"tap Slot#0", "tap: \"Slot#0\" is not NAME#N: N counts the active objects of a name from 1"},
        {"drag Slot#二 Door",
         "drag: \"Slot#二\" is not NAME#N: N counts the active objects of a name from 1"},
        {"tap Slot#99999999999",
         "tap: \"Slot#99999999999\" is not NAME#N: N counts the active objects of a name from 1"},
        {"tap Nowhere#2", "tap: \"Nowhere#2\": no active object is named \"Nowhere\""},
        {"tap-if", "tap-if: needs an argument"},
        {"tap-if Slot#-1", "tap-if: \"Slot#-1\" is not NAME#N: N counts the active objects of a name from 1"},
        {"expect-log", "expect-log: needs an argument"},
        {"expect-log 从未写过", "expect-log: no log line since the start contains \"从未写过\""},
        {"expect-sound Audio/UI/按键",
         "expect-sound: \"Audio/UI/按键\" was not played since the last expect-sound (nothing was)"},
        {"expect-state started true",
         "expect-state: the game's state is not available here (play the script in the game)"},
        {"expect-state started", "expect-state: expects KEY VALUE (\"\" for an empty value)"},
        {"expect-nothing 1", "expect-nothing: unknown command"},
        {"edit UI/门.json 门", "edit: expects FILE OLD NEW"},
        {"edit ../secret.json a b", "edit: \"../secret.json\" is not a content file of the resource folder"},
        {"edit /etc/passwd.json a b",
         "edit: \"/etc/passwd.json\" is not a content file of the resource folder"},
        {"edit notes.txt a b", "edit: \"notes.txt\" is not a content file of the resource folder"},
        {"wait-until", "wait-until: expects a number of seconds of 0 or more, not \"\""},
        {"wait-until 5", "wait-until: expects SECONDS and an expect-… command"},
        {"wait-until 5 tap ButtonOk", "wait-until: waits for an expect-… command, not \"tap\""},
        {"wait-until nan expect-log 门", "wait-until: expects a number of seconds of 0 or more, not \"nan\""},
        {"wait-until -1 expect-log 门", "wait-until: expects a number of seconds of 0 or more, not \"-1\""},
        {"wait-until 3601 expect-log 门",
         "wait-until: \"3601\" is more than a script can run: 216000 frames in "
         "all (an hour at 60 per second), 216000 left"},
        {"wait-until 5 expect-nothing", "wait-until: expect-nothing: unknown command"},
        {"wait-until 0 expect-log 从未写过",
         "wait-until: \"expect-log 从未写过\" did not hold within 0 seconds (0 "
         "frames): expect-log: no log line since the start contains \"从未写过\""},
        // Garbage is quoted with its control characters escaped, and long garbage shortened.
        {"\x1b[2Jjump 3", "\\x1b[2Jjump: unknown command"},
        {"expect-text \x1b]0;钥匙\x07", "expect-text: no active label shows \"\\x1b]0;钥匙\\x07\""},
        {"tap-at 2000\x1b[m 10", "tap-at: expects X Y in reference pixels"},
    };
    for (const BadLine& c : cases) {
        const ScriptResult result = runner.Run(c.script);
        EXPECT_FALSE(result.ok) << c.script;
        EXPECT_EQ(result.line, 1) << c.script;
        EXPECT_EQ(result.message, c.message);
    }
}

TEST_F(ScriptRunnerTest, AByteOrderMarkAtTheStartOfTheScriptIsSkipped) {
    Label("Status", "等待");
    const ScriptResult result = runner.Run("\xEF\xBB\xBF"
                                           "expect-text 等待\njump 3\n");
    EXPECT_EQ(result.line, 2) << "the first line ran: " << result.message;
    EXPECT_EQ(result.message, "jump: unknown command");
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
    EXPECT_TRUE(runner.Run("expect-none Hidden\nexpect-none NeverMade").ok);
    EXPECT_EQ(runner.Run("expect-none Line").message, "expect-none: \"Line\" is active");
    // Two labels show the text: a tap would be a guess.
    typing->visibleCharacters = -1;
    EXPECT_EQ(runner.Run("tap-text \"开了\"").message,
              "tap-text: \"开了\" is shown by several labels: LineCanvas/Line, OtherCanvas/Other");
}

TEST_F(ScriptRunnerTest, TheDumpHoldsClockSceneObjectsSoundsAndLog) {
    Label("Status", "你好");
    Platform::Log::Warning("门锁住了");
    Platform::AudioBackend::Current().PlayOneShot("Audio/UI/按键", 0.5f);
    const std::filesystem::path dumpFile = folder / "state.json";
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

TEST_F(ScriptRunnerTest, NameAndNumberPickOneOfSeveralInDrawingOrder) {
    // The canvas made first is drawn last: its sort order is higher.
    Platform::GameObject* top = MakeCanvas("Top", 5);
    Platform::GameObject* bottom = MakeCanvas("Bottom", 0);
    std::vector<std::string> clicked;
    const auto slot = [&](Platform::GameObject* canvas, const std::string& tag, float x) {
        Platform::Image* image = MakeImage("Slot", canvas, x, 100, 100, 100);
        image->gameObject()->AddComponent<Platform::Button>()->onClick.AddListener(
            [&clicked, tag] { clicked.push_back(tag); });
        return image->gameObject();
    };
    slot(top, "top", 0);
    slot(bottom, "first", 200);
    slot(bottom, "hidden", 400)->SetActive(false);
    slot(bottom, "second", 600);

    ASSERT_TRUE(runner.Run("tap Slot#3\ntap Slot#1\ntap Bottom/Slot#2").ok);
    EXPECT_EQ(clicked, (std::vector<std::string>{"top", "first", "second"}));
    EXPECT_EQ(runner.Run("tap Slot").message,
              "tap: \"Slot\" is ambiguous: 3 matches (Bottom/Slot, Bottom/Slot, "
              "…); address one as Slot#1 … Slot#3");
    // The inactive slot is not counted.
    EXPECT_EQ(runner.Run("tap Slot#4").message, "tap: \"Slot#4\": only 3 active objects are named \"Slot\"");
}

TEST_F(ScriptRunnerTest, TapIfTapsOnlyWhatIsThere) {
    Platform::GameObject* canvas = MakeCanvas("Canvas");
    int skips = 0;
    Platform::Image* skip = MakeImage("Skip", canvas, 0, 0, 100, 100);
    skip->gameObject()->AddComponent<Platform::Button>()->onClick.AddListener([&] { ++skips; });
    MakeImage("Twin", canvas, 200, 0, 100, 100);
    MakeImage("Twin", canvas, 400, 0, 100, 100);

    ASSERT_TRUE(runner.Run("tap-if Skip\ntap-if Intro\ntap-if Skip#2\ntap-if Twin#2").ok);
    EXPECT_EQ(skips, 1);
    skip->gameObject()->SetActive(false);
    ASSERT_TRUE(runner.Run("tap-if Skip").ok);
    EXPECT_EQ(skips, 1);
    // Present but not one: tapping either would be a guess.
    EXPECT_NE(runner.Run("tap-if Twin").message.find("ambiguous"), std::string::npos);
}

TEST_F(ScriptRunnerTest, ExpectLogReadsEveryLineSinceTheStart) {
    Platform::Log::Info("门开了");
    EXPECT_TRUE(runner.Run("expect-no-warning").ok) << "info is no warning";
    Platform::Log::Warning("钥匙不见了");
    EXPECT_TRUE(runner.Run("expect-log 门开\nexpect-log 不见").ok);
    EXPECT_EQ(runner.Run("expect-no-warning").message,
              "expect-no-warning: a warning was written: \"钥匙不见了\"");
    EXPECT_EQ(runner.Run("expect-no-warning 钥匙").message, "expect-no-warning: takes no argument");
}

TEST_F(ScriptRunnerTest, EachExpectSoundFindsALaterPlay) {
    auto backend = std::make_unique<Platform::RecordingAudioBackend>();
    backend->SetResourceRoot(Testkit::FixturePath("audio"));
    Platform::RecordingAudioBackend& sound = *backend;
    Platform::AudioBackend::Install(std::move(backend));
    sound.PlayOneShot("Audio/雨声", 1);
    // Played before the runner started: not counted.
    Platform::ScriptRunner listener(host);
    sound.PlayOneShot("Audio/UI/按键", 1);
    const Platform::AudioSourceId source = sound.CreateSource();
    sound.Play(source, "Audio/雨声", 1, Platform::AudioLoop::Loop);
    sound.Stop(source);
    sound.PlayOneShot("Audio/无此声音", 1);

    EXPECT_TRUE(listener.Run("expect-sound Audio/UI/按键\nexpect-sound Audio/雨声").ok);
    EXPECT_EQ(
        listener.Run("expect-sound Audio/雨声").message,
        "expect-sound: \"Audio/雨声\" was not played since the last expect-sound (Audio/无此声音 were)");
    EXPECT_EQ(listener.Run("expect-sound Audio/无此声音").message,
              "expect-sound: \"Audio/无此声音\" was played, but it has no sound file");
    sound.PlayOneShot("Audio/雨声", 1);
    EXPECT_TRUE(listener.Run("expect-sound Audio/雨声").ok);
    Platform::AudioBackend::Install(nullptr);
}

// A stand-in for the game's state: started after 90 frames.
Platform::ScriptGameState StartsAfter90Frames(std::string json = R"({"started": false})") {
    return {[](std::string_view key) -> Platform::Result<std::string> {
                if (key == "started")
                    return std::string(Platform::Time::FrameCount() >= 90 ? "true" : "false");
                if (key == "bag")
                    return std::string();
                return Platform::Failure{"unknown state key \"" + std::string(key) + "\""};
            },
            [json] { return json; }};
}

TEST_F(ScriptRunnerTest, ExpectStateComparesTheGameStateText) {
    runner.SetGameState(StartsAfter90Frames());
    EXPECT_TRUE(runner.Run("expect-state started false\nexpect-state bag \"\"").ok);
    const ScriptResult wrong = runner.Run("expect-state bag 钥匙");
    EXPECT_EQ(wrong.message, "expect-state: bag is \"\", not \"钥匙\"");
    EXPECT_EQ(runner.Run("expect-state door open").message, "expect-state: unknown state key \"door\"");
}

TEST_F(ScriptRunnerTest, WaitUntilStepsFramesTillTheExpectationHolds) {
    runner.SetGameState(StartsAfter90Frames());
    // Frames, not the game's time: a stopped clock does not stretch the wait.
    Platform::Time::SetTimeScale(0);
    ASSERT_TRUE(runner.Run("wait-until 2 expect-state started true").ok);
    EXPECT_EQ(host.GetRuntime().Clock().frameCount, 90);
    // Holds already: no frame is stepped.
    ASSERT_TRUE(runner.Run("wait-until 2 expect-state started true").ok);
    EXPECT_EQ(host.GetRuntime().Clock().frameCount, 90);

    const ScriptResult late = runner.Run("wait-until 0.5 expect-text 出现");
    EXPECT_EQ(late.message, "wait-until: \"expect-text 出现\" did not hold within 0.5 seconds (30 frames): "
                            "expect-text: no active label shows \"出现\"");
    EXPECT_EQ(host.GetRuntime().Clock().frameCount, 120);
    // A command that can never hold stops at once.
    EXPECT_EQ(runner.Run("wait-until 60 expect-state door open").message,
              "wait-until: expect-state: unknown state key \"door\"");
    EXPECT_EQ(host.GetRuntime().Clock().frameCount, 120);
}

TEST_F(ScriptRunnerTest, TheDumpHoldsTheGameStateAndTheSeed) {
    Platform::Random::SetSeed(1234);
    runner.SetGameState(StartsAfter90Frames());
    const std::filesystem::path dumpFile = folder / "state.json";
    ASSERT_TRUE(runner.Run("dump \"" + dumpFile.string() + "\"").ok);
    std::ifstream in(dumpFile);
    const nlohmann::json dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["seed"], 1234);
    EXPECT_EQ(dump["state"]["started"], false);

    runner.SetGameState(StartsAfter90Frames("{\"started\": "));
    EXPECT_EQ(runner.Run("dump \"" + dumpFile.string() + "\"").message, "dump: the game's state is not JSON");
}

TEST_F(ScriptRunnerTest, LongLinesAndLongArgumentsAreQuotedShort) {
    const std::string word(3000, 'x');
    const std::string quoted = Platform::InQuotes(std::string(80, 'x') + "…");
    const struct {
        std::string script;
        std::string message;
    } cases[] = {
        {std::string(50'000'000, 'y'),
         "the line has 50000000 bytes; a line may have at most 4096: \"" + std::string(80, 'y') + "…\""},
        {word + " 1", std::string(80, 'x') + "…: unknown command"},
        {"expect-log " + word, "expect-log: no log line since the start contains " + quoted},
        {"frames " + word, "frames: expects a whole number of frames of 0 or more, not " + quoted},
    };
    for (const auto& c : cases) {
        const ScriptResult result = runner.Run(c.script);
        EXPECT_EQ(result.line, 1);
        EXPECT_EQ(result.message, c.message);
    }
    // Other messages that name what the script asked for are cut as a whole.
    const std::string named = "tap: no active object named \"";
    EXPECT_EQ(runner.Run("tap " + word).message, named + std::string(400 - named.size(), 'x') + "…");
}

TEST_F(ScriptRunnerTest, TheWaitsOfARunTogetherRunAnHourOfFramesAtMost) {
    runner.SetGameState(StartsAfter90Frames());
    // The wait-until counts the 30 frames it stepped, not the 120 it might have.
    const ScriptResult result =
        runner.Run("frames 60\nwait-until 2 expect-state started true\nwait 2997\nframes 36091");
    EXPECT_EQ(result.line, 4);
    EXPECT_EQ(result.message,
              "frames: \"36091\" is more than a script can run: 216000 frames in all (an hour at "
              "60 per second), 36090 left");
    // A wait-until that could pass the limit is refused before it steps a frame.
    const long long frames = host.GetRuntime().Clock().frameCount;
    EXPECT_EQ(
        runner.Run("frames 215000\nwait-until 20 expect-text 出现").message,
        "wait-until: \"20\" is more than a script can run: 216000 frames in all (an hour at 60 per second), "
        "1000 left");
    EXPECT_EQ(host.GetRuntime().Clock().frameCount, frames + 215000);
    // Each run starts afresh.
    EXPECT_TRUE(runner.Run("frames 1000").ok);
}

// FIFOs are refused too: the game's tests play one, with a timeout.
TEST_F(ScriptRunnerTest, OnlyRegularScriptFilesWithinTheLimitAreRead) {
    const std::filesystem::path large = folder / "large.kscript";
    std::ofstream(large) << std::string(Platform::ScriptRunner::maxScriptBytes + 1, '#');
    const std::filesystem::path escaped = folder / "\x1b[31m.kscript";
    const struct {
        std::filesystem::path file;
        std::string reason;
    } cases[] = {
        {folder, "it is a folder"},
        {"/dev/zero", "it is not a regular file (a FIFO, device or socket)"},
        {large, "it has 1048577 bytes; at most 1048576 are read"},
        {escaped, "it does not exist"},
    };
    for (const auto& c : cases) {
        const ScriptResult result = runner.RunFile(c.file.string());
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.line, 0);
        EXPECT_EQ(result.message,
                  "cannot read the script \"" + Platform::EscapeControl(c.file.string()) + "\": " + c.reason);
    }
}

TEST_F(ScriptRunnerTest, ScreenshotsAndDumpsWriteOnlyIntoFoldersThatExistAndReportFailures) {
    Label("Status", "你好");
    const std::string missing = (folder / "no" / "such").string();
    const struct {
        std::string command;
        std::string message;
    } cases[] = {
        {"dump " + missing + "/x.json",
         "dump: cannot write \"" + missing + "/x.json\": its folder does not exist"},
        {"dump /dev/full", "dump: cannot write \"/dev/full\": No space left on device"},
        {"screenshot " + missing + "/x.png",
         "screenshot: cannot write " + missing + "/x.png: its folder does not exist"},
        {"screenshot /dev/full", "screenshot: cannot write /dev/full: No space left on device"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runner.Run(c.command).message, c.message);
    EXPECT_FALSE(std::filesystem::exists(folder / "no"));
    ASSERT_TRUE(runner.Run("screenshot " + (folder / "shot.png").string()).ok);
    EXPECT_GT(std::filesystem::file_size(folder / "shot.png"), 100u);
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

// The README's table of commands is the runner's own, so neither can gain or lose a command alone.
TEST(ScriptRunnerCommandTableTest, IsTheReadmeTable) {
    std::ifstream file(Testkit::ContentPath() + "/../README.md");
    std::stringstream text;
    text << file.rdbuf();
    const std::string readme = text.str();
    const auto start = readme.find("| command | what it does |");
    ASSERT_NE(start, std::string::npos);
    const auto end = readme.find("\n\n", start);
    EXPECT_EQ(readme.substr(start, end + 1 - start), Platform::ScriptRunner::CommandTable());
}

} // namespace
