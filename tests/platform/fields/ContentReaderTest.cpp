#include "platform/content/ContentReader.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/RecordJson.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/runtime/EnumTraits.h"
#include "platform/runtime/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using Platform::Content::ContentReader;
using Platform::Content::IssueSink;
using Platform::Content::ReadPolicy;
using Platform::Content::ReadSource;

namespace {
enum class Mode { Slow, Fast };
}

template <> struct Platform::EnumTraits<Mode> {
    static constexpr std::array names{std::string_view("Slow"), std::string_view("Fast")};
};

namespace {

// The same fields, stored as a plain record and set by designers on a component.
struct Settings {
    int count = 0;
    std::string label;
    Mode mode = Mode::Slow;
    Platform::Color tint;
    Platform::Vector2 offset;
    std::vector<std::string> names;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("count", count);
        v.Field("label", label);
        v.Field("mode", mode);
        v.Field("tint", tint);
        v.Field("offset", offset);
        v.Field("names", names);
    }
};

class SettingsComponent : public Platform::Component {
public:
    Settings settings;
    void Fields(Platform::FieldVisitor& v) { settings.Fields(v); }
};

class Door : public Platform::Component {
public:
    Platform::Ref<Platform::GameObject> frame;
    void Fields(Platform::FieldVisitor& v) { v.Field("frame", frame); }
};

std::unique_ptr<Platform::GameObject> ReadTree(IssueSink& sink, const std::string& text) {
    static const bool registered = (Platform::ComponentRegistry::Register<SettingsComponent>("Settings"),
                                    Platform::ComponentRegistry::Register<Door>("Door"), true);
    (void)registered;
    ContentReader reader(sink);
    return reader.ReadTemplate(Platform::Content::Json::parse(text));
}

using Problems = std::vector<std::pair<std::string, std::string>>;

Problems WhereAndWhat(const IssueSink& sink) {
    Problems problems;
    for (const Platform::ContentIssue& issue : sink.Issues())
        problems.emplace_back(issue.where, issue.message);
    return problems;
}

// A template whose one component has `members`; `yielded` tells whether a tree came out.
Problems ReadTemplate(ReadPolicy policy, const std::string& members, bool& yielded) {
    IssueSink sink("UI/Settings", policy);
    yielded = ReadTree(sink, R"({"name": "Root", "components": [{"type": "Settings", )" + members + "}]}") !=
              nullptr;
    return WhereAndWhat(sink);
}

// A stored plain record with `members`.
Problems ReadRecord(ReadPolicy policy, const std::string& members) {
    IssueSink sink(policy);
    ContentReader reader(sink, ReadSource::StoredState);
    Settings record;
    reader.ReadValue(Platform::FieldTypeOf<Settings>(), &record,
                     Platform::Content::Json::parse("{" + members + "}"), "", nullptr);
    return WhereAndWhat(sink);
}

TEST(ContentReaderTest, ABadValueGivesTheSameMessageInATemplateAndInAStoredRecord) {
    struct Case {
        std::string members;
        std::string where; // below the component, and below the record
        std::string message;
    };
    const std::vector<Case> cases = {
        {R"("count": 2147483648)", "/count",
         "expected a whole number from -2147483648 to 2147483647, found the whole number 2147483648"},
        {R"("count": "3")", "/count", R"(expected a whole number, found the string "3")"},
        {R"("label": true)", "/label", "expected a string, found true"},
        {R"("mode": "Medium")", "/mode", R"(unknown member "Medium"; expected one of "Slow", "Fast")"},
        {R"("mode": 1)", "/mode",
         R"(expected a member name (one of "Slow", "Fast"), found the whole number 1)"},
        {R"("tint": [1, 1])", "/tint",
         "expected a colour [r, g, b, a] with channels from 0 to 1, found the list [1,1]"},
        {R"("offset": [1, "x"])", "/offset", R"(expected a vector [x, y], found the list [1,"x"])"},
        {R"("names": ["a", 1])", "/names/1", "expected a string, found the whole number 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        bool yielded = false;
        EXPECT_EQ(ReadTemplate(ReadPolicy::CollectAll, c.members, yielded),
                  (Problems{{"/components/0" + c.where, c.message}}));
        EXPECT_EQ(ReadRecord(ReadPolicy::CollectAll, c.members), (Problems{{c.where, c.message}}));
        const Platform::Result<Settings> stored = Platform::RecordJson::Read<Settings>("{" + c.members + "}");
        EXPECT_FALSE(stored);
        EXPECT_EQ(stored.error(), c.where + ": " + c.message);
    }
}

// The content check names every problem of a file in one run; reading stored state stops at the
// first and keeps nothing of a half-read record.
TEST(ContentReaderTest, CollectingReportsEveryProblemAndStoppingTheFirstWithoutAValue) {
    const std::string members = R"("count": "x", "label": "ok", "tint": [1, 1])";
    const std::string countMessage = R"(expected a whole number, found the string "x")";
    const std::string tintMessage =
        "expected a colour [r, g, b, a] with channels from 0 to 1, found the list [1,1]";

    bool yielded = false;
    EXPECT_EQ(ReadTemplate(ReadPolicy::CollectAll, members, yielded),
              (Problems{{"/components/0/count", countMessage}, {"/components/0/tint", tintMessage}}));
    EXPECT_TRUE(yielded) << "collecting goes on and keeps what it could read";
    EXPECT_EQ(ReadTemplate(ReadPolicy::StopAtFirst, members, yielded),
              (Problems{{"/components/0/count", countMessage}}));
    EXPECT_FALSE(yielded);

    EXPECT_EQ(ReadRecord(ReadPolicy::CollectAll, members),
              (Problems{{"/count", countMessage}, {"/tint", tintMessage}}));
    EXPECT_EQ(ReadRecord(ReadPolicy::StopAtFirst, members), (Problems{{"/count", countMessage}}));
    const Platform::Result<Settings> stored = Platform::RecordJson::Read<Settings>("{" + members + "}");
    EXPECT_FALSE(stored);
    EXPECT_EQ(stored.error(), "/count: " + countMessage);
}

// Stopping also covers what is only found once the tree exists: a reference that names no object.
TEST(ContentReaderTest, StoppingAtAnUnresolvedReferenceYieldsNoTemplate) {
    for (ReadPolicy policy : {ReadPolicy::CollectAll, ReadPolicy::StopAtFirst}) {
        IssueSink sink("UI/Door", policy);
        const bool yielded =
            ReadTree(sink,
                     R"({"name": "Root", "components": [{"type": "Door", "frame": {"ref": "Frame"}}]})") !=
            nullptr;
        EXPECT_EQ(WhereAndWhat(sink),
                  (Problems{{"/components/0/frame/ref", R"(no object "Frame" in this template)"}}));
        EXPECT_EQ(yielded, policy == ReadPolicy::CollectAll);
    }
}

} // namespace
