#include "testkit/FixturePath.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// About 7 mm on a phone, in reference pixels.
constexpr double minTapSize = 120;

bool IsTapped(const nlohmann::json& object) {
    for (const auto& component : object.value("components", nlohmann::json::array()))
        for (const char* kind : {"Button", "UIInteractionControl", "UIInteractionTipControl"})
            if (component.value("type", "") == kind)
                return true;
    return false;
}

// The objects that take taps at a fixed size below a finger's, as "file: path W × H".
void FindSmall(const nlohmann::json& object, const std::string& where, std::vector<std::string>& small) {
    const std::string path = where + "/" + object.value("name", "");
    const nlohmann::json rect = object.value("rect", nlohmann::json::object());
    const auto anchorMin = rect.value("anchorMin", std::vector<double>{0.5, 0.5});
    const auto anchorMax = rect.value("anchorMax", std::vector<double>{0.5, 0.5});
    const auto size = rect.value("sizeDelta", std::vector<double>{100, 100});
    // A stretched rectangle takes its size from its parent, which is checked on its own.
    if (IsTapped(object) && anchorMin == anchorMax && (size[0] < minTapSize || size[1] < minTapSize))
        small.push_back(path + " " + std::to_string(static_cast<int>(size[0])) + " × " +
                        std::to_string(static_cast<int>(size[1])));
    for (const auto& child : object.value("children", nlohmann::json::array()))
        FindSmall(child, path, small);
}

// Every button and room object of the game's screens and scenes is large enough for a finger.
TEST(TapTargetTest, EveryTapTargetOfTheGameIsAtLeast120By120) {
    std::vector<std::string> small;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Testkit::ContentPath())) {
        if (entry.path().extension() != ".json")
            continue;
        const nlohmann::json file = nlohmann::json::parse(std::ifstream(entry.path()));
        const std::string name = std::filesystem::relative(entry.path(), Testkit::ContentPath()).string();
        if (file.contains("roots"))
            for (const auto& root : file["roots"])
                FindSmall(root, name + ":", small);
        else if (file.contains("name"))
            FindSmall(file, name + ":", small);
    }
    EXPECT_THAT(small, ::testing::IsEmpty());
}

} // namespace
