#include "LevelTestScene.h"

#include "level/BagSystem.h"

#include <sstream>

using Kestrel::BagSystem;

namespace {

class BagSystemTest : public LevelTestScene {};

// Runs "add X", "remove X", "select X", "clear" steps; the answers are written as "+"/"-".
std::string Play(const std::string& steps) {
    std::istringstream in(steps);
    std::string answers, command, argument;
    while (in >> command) {
        if (command == "clear") {
            BagSystem::Clear(false);
            continue;
        }
        in >> argument;
        if (argument == "_")
            argument = " ";
        bool ok = false;
        if (command == "add")
            ok = BagSystem::AddItem(argument, false);
        else if (command == "remove")
            ok = BagSystem::RemoveItem(argument, false);
        else if (command == "select")
            ok = BagSystem::SelectItem(argument, false);
        answers += ok ? '+' : '-';
    }
    return answers;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ",") + item;
    return text;
}

TEST_F(BagSystemTest, OperationSequencesGiveTheirEventsAndBag) {
    struct Case {
        const char* steps;
        const char* answers;
        std::vector<std::string> events;
        const char* bag;
        const char* selected;
    };
    const std::vector<Case> cases{
        {"add 钥匙", "+", {"Added:钥匙", "Selected:钥匙"}, "钥匙", "钥匙"},
        {"add 钥匙 add 纸条", "++", {"Added:钥匙", "Selected:钥匙", "Added:纸条"}, "钥匙,纸条", "钥匙"},
        {"add 钥匙 add 纸条 add 纸条",
         "+++",
         {"Added:钥匙", "Selected:钥匙", "Added:纸条", "Selected:纸条"},
         "钥匙,纸条",
         "纸条"},
        {"add a add b add c add d add e",
         "++++-",
         {"Added:a", "Selected:a", "Added:b", "Added:c", "Added:d"},
         "a,b,c,d",
         "a"},
        {"add a add b remove a",
         "+++",
         {"Added:a", "Selected:a", "Added:b", "Removed:a", "Selected:"},
         "b",
         ""},
        {"add a add b remove b", "+++", {"Added:a", "Selected:a", "Added:b", "Removed:b"}, "a", "a"},
        {"add a select a", "++", {"Added:a", "Selected:a"}, "a", "a"},
        {"add a select b", "+-", {"Added:a", "Selected:a"}, "a", "a"},
        {"add a select _", "++", {"Added:a", "Selected:a", "Selected:"}, "a", ""},
        {"add _ remove _ remove a", "---", {}, "", ""},
        {"add a add b clear", "++", {"Added:a", "Selected:a", "Added:b", "Selected:"}, "", ""},
    };
    for (const Case& c : cases) {
        Kestrel::GlobalCache::ResetForNewGame();
        events.clear();
        EXPECT_EQ(Play(c.steps), c.answers) << c.steps;
        EXPECT_EQ(events, c.events) << c.steps;
        EXPECT_EQ(Joined(BagSystem::Items()), c.bag) << c.steps;
        EXPECT_EQ(BagSystem::SelectedItemId(), c.selected) << c.steps;
    }
}

TEST_F(BagSystemTest, AFullBagIsAWarningAndContainsIgnoresSurroundingSpace) {
    Play("add a add b add c add d");
    EXPECT_FALSE(BagSystem::AddItem("e", false));
    EXPECT_TRUE(log.Contains("背包已满，无法添加道具：e", Platform::LogLevel::Warning));
    EXPECT_TRUE(BagSystem::Contains(" b\u3000"));
    EXPECT_FALSE(BagSystem::Contains(" "));
}

TEST_F(BagSystemTest, AnItemRecordEntersByItsNameAndSetsItsFlag) {
    auto key = std::make_shared<Kestrel::Data::DataItem>();
    key->Name = " 钥匙 ";
    key->ID = "key";
    key->SetGlobalBoolWhenPicked = true;
    key->GlobalBoolFlagId = "拿到钥匙";
    EXPECT_TRUE(BagSystem::AddItem(key, false));
    EXPECT_EQ(Joined(BagSystem::Items()), "钥匙");
    EXPECT_TRUE(Kestrel::GlobalCache::Data.BoolStates.at("拿到钥匙"));
    key->Name.clear();
    EXPECT_EQ(BagSystem::ItemIdOf(key.get()), "key");
}

} // namespace
