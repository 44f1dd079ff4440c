#include "core/LC.h"
#include "core/LocalString.h"
#include "platform/runtime/Log.h"
#include "util/Mathc.h"
#include "util/Maths.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Kestrel;

// Test-local kinds, nested so that the type name carries several qualifiers to strip.
namespace {
namespace Sample::UI {
struct SampleForm {};
enum class SampleLayer { Back, BehindFloating, BehindPlayer, Player, Floating, AbovePlayer, Cursor };
} // namespace Sample::UI
} // namespace

template <> struct Platform::EnumTraits<Sample::UI::SampleLayer> {
    static constexpr std::array names{std::string_view("Back"),         std::string_view("BehindFloating"),
                                      std::string_view("BehindPlayer"), std::string_view("Player"),
                                      std::string_view("Floating"),     std::string_view("AbovePlayer"),
                                      std::string_view("Cursor")};
};

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::size_t> LineLengths(const std::string& text) {
    std::vector<std::size_t> lengths;
    for (const std::string& line : Lines(text))
        lengths.push_back(line.size());
    return lengths;
}

TEST(LogShapes, ANoteIsOneDebugEntryAndAnErrorOneInfoEntry) {
    Platform::LogCapture log;
    LC::P("a", 1);
    const int errorLine = __LINE__ + 1;
    LC::Error("x");
    LC::Error();
    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 3u);
    // The entry names the call, not the shaping code.
    EXPECT_EQ(entries[1].file, "tests/core/TextHelpersTest.cpp");
    EXPECT_EQ(entries[1].line, errorLine);
    EXPECT_EQ(entries[0].message, "a\n1\n");
    EXPECT_EQ(entries[1].message, "<color=red>  x</color>");
    EXPECT_EQ(entries[2].message, "<color=red></color>");
    EXPECT_EQ(entries[0].level, Platform::LogLevel::Debug);
    EXPECT_EQ(entries[1].level, Platform::LogLevel::Info);
    EXPECT_EQ(entries[2].level, Platform::LogLevel::Info);
}

TEST(LocalStringTest, JoinsTextsInAFreshBuilderEachTime) {
    EXPECT_EQ(LocalString::Get("门"), "门");
    EXPECT_EQ(LocalString::Get("a", "b"), "ab");
    EXPECT_EQ(LocalString::Get("a", "b"), "ab");
    EXPECT_EQ(LocalString::GetDescribe("名称", "钥匙", "："), "名称：钥匙");
}

TEST(MathsTest, WrapsLinesAndRestartsTheCountAtALineBreak) {
    EXPECT_EQ(LineLengths(Maths::GetStringOfAutoLine(std::string(45, 'x'), 20)),
              (std::vector<std::size_t>{19, 20, 6}));
    EXPECT_EQ(LineLengths(Maths::GetStringOfAutoLine(std::string(10, 'x') + "\n" + std::string(25, 'y'), 20)),
              (std::vector<std::size_t>{10, 19, 6}));
    for (int never : {0, -1})
        EXPECT_EQ(Maths::GetStringOfAutoLine(std::string(45, 'x'), never), std::string(45, 'x'));

    std::string chinese;
    for (int i = 0; i < 5; ++i)
        chinese += "门";
    EXPECT_EQ(Lines(Maths::GetStringOfAutoLine(chinese, 3)), (std::vector<std::string>{"门门", "门门门"}));
}

TEST(MathcTest, TypeAndEnumNames) {
    EXPECT_EQ(Mathc::GetTypeString<Sample::UI::SampleForm>(), "SampleForm");
    EXPECT_EQ(Mathc::GetTypeString<int>(), "int");
    EXPECT_EQ(Mathc::SimpleName("Kestrel.UI.UIFormBag"), "UIFormBag");
    EXPECT_EQ(Mathc::GetEnumNames<Sample::UI::SampleLayer>(),
              (std::vector<std::string>{"Back", "BehindFloating", "BehindPlayer", "Player", "Floating",
                                        "AbovePlayer", "Cursor"}));
    EventTable table = Mathc::NewEvents<Sample::UI::SampleLayer>();
    std::string order;
    table.Add("Cursor", [&] { order += "a"; });
    table.Add("Cursor", [&] { order += "b"; });
    table.Run("Cursor");
    table.Run("Back");
    EXPECT_EQ(order, "ab");
    EXPECT_EQ(table.Names().front(), "Back");
}

} // namespace
