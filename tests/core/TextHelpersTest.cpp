#include "core/LC.h"
#include "core/LocalString.h"
#include "platform/runtime/Log.h"
#include "util/Mathc.h"
#include "util/Maths.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Kestrel;

namespace Kestrel::UI {
struct UIFormBag {};
enum class UICSLayer {
    LayerNone,
    LayerFloatingBefore,
    LayerPlayerBefore,
    LayerPlayer,
    LayerFloating,
    LayerPlayerEnd,
    LayerCursor
};
} // namespace Kestrel::UI

template <> struct Platform::EnumTraits<Kestrel::UI::UICSLayer> {
    static constexpr std::array names{
        std::string_view("LayerNone"),         std::string_view("LayerFloatingBefore"),
        std::string_view("LayerPlayerBefore"), std::string_view("LayerPlayer"),
        std::string_view("LayerFloating"),     std::string_view("LayerPlayerEnd"),
        std::string_view("LayerCursor")};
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

TEST(LogShapes, PlainAndErrorMessagesAreOneInfoEntry) {
    Platform::LogCapture log;
    LC::P("a", 1);
    LC::Error("x");
    LC::Error();
    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].message, "a\n1\n");
    EXPECT_EQ(entries[1].message, "<color=red>  x</color>");
    EXPECT_EQ(entries[2].message, "<color=red></color>");
    for (const auto& entry : entries)
        EXPECT_EQ(entry.level, Platform::LogLevel::Info);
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
    EXPECT_EQ(Mathc::GetTypeString<UI::UIFormBag>(), "UIFormBag");
    EXPECT_EQ(Mathc::GetTypeString<int>(), "int");
    EXPECT_EQ(Mathc::SimpleName("Kestrel.UI.UIFormBag"), "UIFormBag");
    EXPECT_EQ(Mathc::GetEnumNames<UI::UICSLayer>(),
              (std::vector<std::string>{"LayerNone", "LayerFloatingBefore", "LayerPlayerBefore",
                                        "LayerPlayer", "LayerFloating", "LayerPlayerEnd", "LayerCursor"}));
    EventTable table = Mathc::NewEvents<UI::UICSLayer>();
    std::string order;
    table.Add("LayerCursor", [&] { order += "a"; });
    table.Add("LayerCursor", [&] { order += "b"; });
    table.Run("LayerCursor");
    table.Run("LayerNone");
    EXPECT_EQ(order, "ab");
    EXPECT_EQ(table.Names().front(), "LayerNone");
}

} // namespace
