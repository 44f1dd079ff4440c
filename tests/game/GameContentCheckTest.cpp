#include "data/DataSystem.h"
#include "game/FontCoverageCheck.h"
#include "game/GameContent.h"
#include "game/GameStartCheck.h"
#include "game/TextStyleCheck.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentIssues.h"
#include "testkit/FixturePath.h"
#include "testkit/ResourceRoot.h"
#include "testkit/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Whether the folder is checked as the game that starts from it, or for the rules of its files alone.
enum class AsGame { No, Yes };

std::vector<std::string> FindingsOf(const std::filesystem::path& folder, AsGame asGame = AsGame::No) {
    Testkit::ResourceRoot root{folder};
    Platform::ContentIssueCollector collector;
    Platform::ContentCheck::CheckFolder();
    if (asGame == AsGame::Yes)
        Kestrel::GameStartCheck::Run();
    Kestrel::DataSystem::CheckRecords();
    std::vector<std::string> findings;
    for (const Platform::ContentIssue& issue : collector.Issues())
        findings.push_back(issue.Text());
    return findings;
}

// Each fixture folder holds one fault of the game as a whole, or none where the story gives
// and names records as the game finds them.
TEST(GameContentCheckTest, EachFaultAcrossFilesIsReportedWithItsFileAndPlace) {
    Kestrel::RegisterGameContent();
    const std::string neverHeld = "is needed here, but no item pickup of a scene or template and no "
                                  "GiveDataItemAndShowTip of a story gives it: the player can never hold it";
    const struct Case {
        const char* folder;
        std::vector<std::string> findings;
    } cases[] = {
        {"unknown_required_item",
         {R"(Scenes/Main.json: /roots/0/children/1/components/4/requiredItemId: no DataItem of Data/Item goes into )"
          R"(the bag as "铜钥匙" (its display name, else its id, else its file name))"}},
        {"required_item_by_id",
         {R"(UI/房间.json: /children/1/components/4/requiredItemId: "key" is the id of Data/Item/钥匙, but it goes )"
          R"(into the bag as "钥匙", its display name, and a dropped item is matched by that)"}},
        {"required_item_never_given",
         {R"(UI/房间.json: /children/0/components/4/requiredItemId: the item "钥匙" (Data/Item/钥匙) )" +
          neverHeld}},
        {"desk_lock_never_given",
         {R"(UI/Puzzle/UIFormPuzzleDesk.json: /components/0/lockedDrawerRequiredItemId: the item "钥匙" )"
          R"((Data/Item/钥匙) )" +
          neverHeld}},
        {"door_item_never_given",
         {R"(UI/Puzzle/UIFormPuzzlePasswordDoor.json: /components/0/requiredItems/0: the item "照片" )"
          R"((Data/Item/照片) )" +
          neverHeld}},
        {"story_gives_and_names_by_id", {}},
        {"story_unknown_item",
         {R"(Story/Main.xml: line 5: input "itemId" of GiveDataItemAndShowTip: no DataItem of Data/Item answers )"
          R"(to "铜钥匙" (by its id or display name))"}},
        {"pickup_without_item",
         {"UI/房间.json: /children/0/components/4/itemPrefab: no item: a tap on the object picks nothing"}},
        {"plot_control_unknown_plot",
         {R"(UI/房间.json: /children/0/components/5/plotId: no DataPlot of Data/Plot answers to "梦醒" (by its id )"
          R"(or display name))"}},
        {"plot_control_without_plot",
         {"UI/房间.json: /children/0/components/5/plotId: no plot: plotData is empty and plotId is blank, so "
          "nothing plays"}},
        {"opener_none",
         {"UI/房间.json: /children/0/components/4/puzzleType: puzzleType is None: a tap on the object opens "
          "nothing"}},
        {"opener_missing_screen",
         {"UI/房间.json: /children/0/components/4/puzzleType: the puzzle screen UI/Puzzle/UIFormPuzzleDesk "
          "is "
          "missing: a tap on the object opens nothing"}},
        {"opener_screen_without_puzzle",
         {"UI/房间.json: /children/0/components/4/puzzleType: the root of UI/Puzzle/UIFormPuzzleBed holds no "
          "puzzle screen (UIFormPuzzleBed): a tap on the object opens nothing"}},
        // Once there are hints, each stage of the solution has one and each hint a stage.
        {"hint_missing_stage",
         {R"(UI/房间.json: /children/1/components/4/requiredItemId: this stage of the solution has no hint: no )"
          R"(DataHint of Data/Hint has the condition {"kind": "Used", "id": "开门", "is": false}, so a player )"
          R"(stuck here asks for a hint in vain)",
          "Data/Hint/多余.json: /Steps: a hint has one to three steps, from a nudge to the exact move; this "
          "one has 4",
          R"(Data/Hint/多余.json: /Conditions/0/id: no stage of the solution is Picked "照片" (no item pickup, )"
          R"(item-use target or code door of a scene or template): the condition never changes)"}},
        {"pointer_after_skipped_component",
         {R"(UI/房间.json: /children/1/components/1/type: unknown component type "Lock")",
          R"(UI/房间.json: /children/1/components/5/requiredItemId: no DataItem of Data/Item goes into the bag as )"
          R"("铜钥匙" (its display name, else its id, else its file name))"}},
        {"text_style",
         {"Data/Plot/字条.json: /Items/1/Text: Chinese quotes are written “…” (‘…’ inside them), not 「",
          "UI/房间.json: /children/0/components/0/text: a half-width ! next to Chinese: write ！"}},
        {"font_coverage",
         {"UI/房间.json: /children/0/components/0/text: the game's font has no 「🙂」 (U+1F642): "
          "neither "
          "the window "
          "nor the web page can show it"}},
        {"long_text",
         {"Data/Item/日记.json: /Info: warning: a text of 4001 characters: no screen shows more than 4000 of "
          "them, and the player would never read it"}},
        {"label_cut_off",
         {"UI/提示框.json: /children/0/components/0/text: warning: the text takes 142 px of height at its "
          "font "
          "size 36 and the rectangle has 60: the label clips to it, so its last lines are never seen",
          "UI/提示框.json: /children/1/components/0/text: warning: the text takes 216 px of width at its "
          "font "
          "size 36 and the rectangle has 120: the label clips to it, so its end is never seen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_THAT(FindingsOf(std::filesystem::path(Testkit::FixturePath("game_check")) / c.folder),
                    ::testing::ElementsAreArray(c.findings));
    }
}

// Each case is the smallest playable folder (playable_check/base) with one file replaced, added or
// removed: content the game cannot play as its files say, which the check must name.
TEST(GameContentCheckTest, EachFaultThatKeepsTheGameFromPlayingIsReported) {
    Kestrel::RegisterGameContent();
    const auto missing = [](const std::string& file, const std::string& purpose) {
        return file + ": /: missing: the game opens this template by its path for " + purpose +
               ", and without it that is never shown";
    };
    const struct Case {
        const char* name;
        // The folder whose files replace or join the base's; none for a removal alone.
        const char* overlay;
        const char* removed;
        std::vector<std::string> findings;
    } cases[] = {
        {"base", nullptr, nullptr, {}},
        {"layer canvas missing",
         nullptr,
         "UI/UIControlSystem.json",
         {missing("UI/UIControlSystem.json",
                  "the layer canvas, which every screen of the game is shown in")}},
        {"start menu missing",
         nullptr,
         "UI/Form/UIFormStartMenu.json",
         {missing("UI/Form/UIFormStartMenu.json", "the start menu")}},
        {"plot screen missing",
         nullptr,
         "UI/Form/UIFormPlot.json",
         {missing("UI/Form/UIFormPlot.json", "the plot screen, which shows every plot of the story")}},
        {"text tip missing",
         nullptr,
         "UI/Tip/UITip.json",
         {missing("UI/Tip/UITip.json", "the text tip of a tap on a room object")}},
        {"bag missing", nullptr, "UI/Form/UIFormBag.json", {missing("UI/Form/UIFormBag.json", "the bag")}},
        {"result screen missing",
         nullptr,
         "UI/Form/UIFormEndGame.json",
         {missing("UI/Form/UIFormEndGame.json", "the result screen at the game's end")}},
        {"root without its component",
         "root_without_component",
         nullptr,
         {"UI/Form/UIFormBag.json: /: the root holds no UIFormBag: the game opens this template for the bag "
          "and "
          "refuses it without one"}},
        {"duplicate object id",
         "duplicate_object_id",
         nullptr,
         {R"(Scenes/Main.json: /roots/1/children/1/components/0/objectId: the object id "窗户" is also that of )"
          R"(房间/窗户 (Scenes/Main.json): a level keeps one object and one state per id, so a tap on one acts )"
          R"(on both)"}},
        {"two game systems",
         "two_game_systems",
         nullptr,
         {"Scenes/Main.json: /roots/1: a second object with a GameSystem (the first is GameSystem): the game "
          "runs one, and two run the game twice over"}},
        {"two story roots",
         "two_story_roots",
         nullptr,
         {"Scenes/Main.json: /roots/3: a second object with a BehaviorTreeOwner (the first is Story): the "
          "game "
          "runs one, and two run the game twice over"}},
        {"empty roots",
         "empty_roots",
         nullptr,
         {"Scenes/Main.json: /roots: the scene holds no object: loading it shows nothing"}},
        {"PNG that does not decode",
         "png_does_not_decode",
         nullptr,
         {"UI/Sprite/坏.png: /: does not decode: "}},
        {"truncated SVG", "truncated_svg", nullptr, {"UI/Sprite/坏.svg: /: is not a whole SVG document ("}},
        {"truncated WAV", "truncated_wav", nullptr, {"Audio/坏.wav: /: does not decode: "}},
    };
    const std::filesystem::path fixtures = Testkit::FixturePath("playable_check");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        std::filesystem::copy(fixtures / "base", folder.Path(), std::filesystem::copy_options::recursive);
        if (c.overlay)
            std::filesystem::copy(fixtures / c.overlay, folder.Path(),
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        if (c.removed)
            std::filesystem::remove(folder.Path() / c.removed);
        const std::vector<std::string> findings = FindingsOf(folder.Path(), AsGame::Yes);
        ASSERT_EQ(findings.size(), c.findings.size()) << ::testing::PrintToString(findings);
        // A decoder's own words follow the check's.
        for (std::size_t i = 0; i < findings.size(); ++i)
            EXPECT_THAT(findings[i], ::testing::StartsWith(c.findings[i]));
    }
}

TEST(GameContentCheckTest, ChineseTextKeepsItsQuotesAndFullWidthMarks) {
    const struct Case {
        const char* text;
        const char* problem;
    } cases[] = {
        {"她说：“‘子夜’之前走。”", ""},
        {"1990 年冬，你出生的那天夜里。", ""},
        {"Hello, world!", ""},
        {"UI/Sprite/门", ""},
        {"「钥匙」", "Chinese quotes are written “…” (‘…’ inside them), not 「"},
        {"『旧』的", "Chinese quotes are written “…” (‘…’ inside them), not 『"},
        {"快跑!", "a half-width ! next to Chinese: write ！"},
        {"谁?", "a half-width ? next to Chinese: write ？"},
        {"门,窗", "a half-width , next to Chinese: write ，"},
        {"笔迹:外婆", "a half-width : next to Chinese: write ："},
        {"一;二", "a half-width ; next to Chinese: write ；"},
        {"他说\"走\"", "a half-width \" next to Chinese: write “ or ”"},
        {"'走'", "a half-width ' next to Chinese: write ‘ or ’"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kestrel::TextStyleCheck::Problem(c.text), c.problem) << c.text;
}

// The characters a font lacks are named once each, in the order they come; line breaks are not drawn.
TEST(GameContentCheckTest, TextsNameTheCharactersTheFontLacks) {
    const auto has = [](char32_t c) { return c < 0x80 || c == U'门' || c == U'，'; };
    const struct Case {
        const char* text;
        const char* missing;
    } cases[] = {
        {"门，door", ""},
        {"门\n门\t", ""},
        {"窗", "「窗」 (U+7A97)"},
        {"窗门窗🙂", "「窗」 (U+7A97)、「🙂」 (U+1F642)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kestrel::FontCoverageCheck::Missing(c.text, has), c.missing) << c.text;
}

} // namespace
