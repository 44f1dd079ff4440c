#include "platform/content/RecordJson.h"
#include "platform/content/FieldVisitor.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/runtime/EnumTraits.h"
#include "platform/tween/AnimationCurve.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using Platform::RecordJson;

namespace {
enum class Speed { Slow, Fast };
}

template <> struct Platform::EnumTraits<Speed> {
    static constexpr std::array names{std::string_view("Slow"), std::string_view("Fast")};
};

namespace {

struct Entry {
    std::string Name;
    int Count = 0;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("Name", Name);
        v.Field("Count", Count);
    }
    bool operator==(const Entry&) const = default;
};

// A field of every kind the writer stores.
struct Everything {
    bool Flag = false;
    int Count = 7;
    float Scale = 1;
    std::string Title;
    Platform::Vector2 Offset;
    Platform::Color Tint;
    Speed Pace = Speed::Slow;
    std::vector<std::string> Names;
    Entry Main;
    std::vector<Entry> Entries;
    std::map<std::string, bool> Flags;
    std::map<std::string, Entry> EntriesById;
    std::map<std::string, std::vector<std::string>> NamesById;
    std::map<std::string, std::map<std::string, bool>> FlagsById;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("Flag", Flag);
        v.Field("Count", Count);
        v.Field("Scale", Scale);
        v.Field("Title", Title);
        v.Field("Offset", Offset);
        v.Field("Tint", Tint);
        v.Field("Pace", Pace);
        v.Field("Names", Names);
        v.Field("Main", Main);
        v.Field("Entries", Entries);
        v.Field("Flags", Flags);
        v.Field("EntriesById", EntriesById);
        v.Field("NamesById", NamesById);
        v.Field("FlagsById", FlagsById);
    }
    bool operator==(const Everything&) const = default;
};

TEST(RecordJsonTest, EveryKindRoundTripsUnderItsFieldName) {
    Everything record;
    record.Flag = true;
    record.Count = -2147483647 - 1;
    record.Scale = 0.1f;
    record.Title = "钥匙 \"旧\"";
    record.Offset = {-1.5f, 1e30f};
    record.Tint = {0.2f, 0, 1, 0.5f};
    record.Pace = Speed::Fast;
    record.Names = {"a", ""};
    record.Main = {"门", 3};
    record.Entries = {{"一", 1}, {"二", 2}};
    record.Flags = {{"灯", true}, {"", false}, {"a/b~c", true}};
    record.EntriesById = {{"x", {"窗", 4}}};
    record.NamesById = {{"卧室", {"钥匙", "纸条"}}, {"空", {}}};
    record.FlagsById = {{"Default", {{"门", false}}}, {"empty", {}}};

    const std::string json = RecordJson::Write(record);
    const Platform::Result<Everything> read = RecordJson::Read<Everything>(json);
    ASSERT_TRUE(read) << read.error() << "\n" << json;
    EXPECT_EQ(*read, record) << json;

    Entry small{"门", 3};
    EXPECT_EQ(RecordJson::Write(small), R"({"Count":3,"Name":"门"})");
}

TEST(RecordJsonTest, AValueOfTheWrongKindIsRefusedAtItsPointer) {
    struct Case {
        const char* text;
        const char* where;
    };
    for (const Case& c : {
             Case{R"({"Flag":1})", "/Flag: expected true or false"},
             Case{R"({"Count":"3"})", "/Count: expected a whole number"},
             Case{R"({"Count":1.5})", "/Count: expected a whole number"},
             Case{R"({"Count":2147483648})", "/Count: expected a whole number"},
             Case{R"({"Scale":"big"})", "/Scale: expected a number"},
             Case{R"({"Title":["x"]})", "/Title: expected a string"},
             Case{R"({"Pace":"Medium"})", "/Pace: unknown member \"Medium\""},
             Case{R"({"Pace":1})", "/Pace: expected a member name"},
             Case{R"({"Names":["a",1]})", "/Names/1: expected a string"},
             Case{R"({"Names":{"a":"b"}})", "/Names: expected a list"},
             Case{R"({"Main":{"Count":true}})", "/Main/Count: expected a whole number"},
             Case{R"({"Main":[]})", "/Main: expected an object"},
             Case{R"({"Entries":[{"Name":"a"},null]})", "/Entries/1: expected an object"},
             Case{R"({"Flags":{"a/b~c":"yes"}})", "/Flags/a~1b~0c: expected true or false"},
             Case{R"({"Flags":["灯"]})", "/Flags: expected an object of named values"},
             Case{R"({"EntriesById":{"x":{"Name":2}}})", "/EntriesById/x/Name: expected a string"},
             Case{R"({"NamesById":{"卧室":"钥匙"}})", "/NamesById/卧室: expected a list"},
             Case{R"({"FlagsById":{"L":{"门":null}}})", "/FlagsById/L/门: expected true or false"},
             Case{R"([1])", "expected an object, found the list [1]"},
             Case{R"({"Flag":tru})", "not JSON"},
         }) {
        const Platform::Result<Everything> read = RecordJson::Read<Everything>(c.text);
        EXPECT_FALSE(read) << c.text;
        EXPECT_NE(read.error().find(c.where), std::string::npos) << c.text << " gave: " << read.error();
    }
}

// Naming what was found must not write out the whole value: a list nested this deep would
// recurse once per level and overflow the stack.
TEST(RecordJsonTest, ADeeplyNestedValueOfTheWrongKindIsAnErrorNotACrash) {
    constexpr std::size_t depth = 200'000;
    const std::string text = R"({"Flag":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    const Platform::Result<Everything> read = RecordJson::Read<Everything>(text);
    EXPECT_FALSE(read);
    EXPECT_EQ(read.error(), "/Flag: expected true or false, found a list");
}

// Files written by an older version lack newer fields; files of a newer one may carry fields
// this version has dropped. Both stay readable.
TEST(RecordJsonTest, MissingAndNullFieldsTakeFreshDefaultsAndUnknownKeysAreIgnored) {
    const Platform::Result<Everything> read =
        RecordJson::Read<Everything>(R"({"Title":null,"Flag":true,"Retired":{"x":[1]},"Main":{"Extra":1}})");
    ASSERT_TRUE(read) << read.error();
    EXPECT_TRUE(read->Flag);
    EXPECT_EQ(read->Count, 7);
    EXPECT_EQ(read->Title, "");
    EXPECT_EQ(read->Main, Entry{});
}

// Writing such a field is the program's mistake; reading one is a failure of the stored text,
// never an exception.
TEST(RecordJsonTest, AFieldOfAKindWithoutAPlainFormCannotBeWrittenNorRead) {
    struct WithCurve {
        Platform::AnimationCurve Fade;
        void Fields(Platform::FieldVisitor& v) { v.Field("Fade", Fade); }
    };
    EXPECT_THROW(RecordJson::Write(WithCurve{}), std::logic_error);
    const Platform::Result<WithCurve> read = RecordJson::Read<WithCurve>(R"({"Fade":"linear"})");
    EXPECT_FALSE(read);
    EXPECT_EQ(read.error(),
              "/Fade: a plain record cannot store a reference, an asset, a curve or designer calls");
}

} // namespace
