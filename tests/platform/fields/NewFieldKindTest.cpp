/*
 * Adds a field type of its own, a percentage written as text, and checks that one kind class is
 * enough for every place that reads or writes fields. Text goes through Parse into the field and
 * comes back through Text, whichever of the kind's methods is called. The FieldKindOf
 * specialisation ties the type to its kind, so components, lists, records and story nodes only
 * have to name the field. The tests then follow a value through templates, cloning, stored records
 * and story files, with wrong values reported in each reader's own form.
 */
#include "platform/behavior/ActionNode.h"
#include "platform/behavior/BehaviorTreeAsset.h"
#include "platform/behavior/NodeRegistry.h"
#include "platform/behavior/NodesModel.h"
#include "platform/behavior/Tree.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentIssues.h"
#include "platform/content/ContentReader.h"
#include "platform/content/ContentWriter.h"
#include "platform/content/FieldKind.h"
#include "platform/content/FieldWriter.h"
#include "platform/content/RecordJson.h"
#include "platform/content/StoredValue.h"
#include "platform/content/TreeCloner.h"

#include <gtest/gtest.h>

#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A share from 0 to 100, written "40%" in content files, stored state and story files.
struct Percent {
    // The range from 0 to 100 is kept by Parse alone; code that sets the number directly is not
    // checked.
    int value = 0;
    friend bool operator==(const Percent&, const Percent&) = default;
};

// The one edit that adds the kind: its class and the specialisation that names it. Lists of it,
// records and components holding it, node inputs of it follow.
class PercentKind final : public Platform::FieldKind {
public:
    // The field arrives untyped and is cast to Percent, which holds because the kind is bound to
    // that type only. On a wrong value the field keeps what it had.
    void Read(const Platform::Content::ValueRead& in, const Platform::FieldType&,
              void* field) const override {
        // A JSON number is refused even when it is in range: 40 is wrong, "40%" is right.
        std::optional<int> share = in.value.is_string() ? Parse(in.value.get<std::string>()) : std::nullopt;
        if (!share)
            return in.Wrong("a share from \"0%\" to \"100%\"");
        static_cast<Percent*>(field)->value = *share;
    }
    Platform::Content::CanonicalJson Write(Platform::Content::FieldWriter&, const Platform::FieldType&,
                                           void* field) const override {
        return Platform::Content::CanonicalJson::String(Text(field));
    }
    void Store(Platform::Content::StoredValue& out, const Platform::FieldType&, void* field) const override {
        out.json = Text(field);
    }
    // Returns the problem as text, and an empty string means success; the field is written only in
    // that case.
    std::string ReadText(const Platform::FieldType&, void* field, std::string_view text,
                         std::string_view what) const override {
        std::optional<int> share = Parse(text);
        if (!share)
            return "mistyped " + std::string(what) + ": expected a share from 0% to 100%, found \"" +
                   std::string(text) + "\"";
        static_cast<Percent*>(field)->value = *share;
        return {};
    }
    // The default shown for the port is the field's present value, so a node whose member starts
    // at 100 lists "100%".
    std::optional<Platform::TextPort> Port(const Platform::FieldType&, const void* field) const override {
        return Platform::TextPort{"std::string", Text(field), "a share from 0% to 100%"};
    }

private:
    // Accepts digits followed directly by one percent sign. For "40%" the number ends right at the
    // sign and gives 40; "4x%" stops early at the x, "%" has no digits, and "140%" and "-5%" are
    // out of range, so all four are refused.
    static std::optional<int> Parse(std::string_view text) {
        int share = -1;
        // Comes first so that the text is known not to be empty when one is taken off its size
        // below.
        if (!text.ends_with('%'))
            return std::nullopt;
        const char* end = text.data() + text.size() - 1;
        const auto [stop, error] = std::from_chars(text.data(), end, share);
        // The error code also covers numbers too large for an int, and comparing `stop` with `end`
        // rejects anything left between the number and the sign.
        if (error != std::errc() || stop != end || share < 0 || share > 100)
            return std::nullopt;
        return share;
    }
    static std::string Text(const void* field) {
        return std::to_string(static_cast<const Percent*>(field)->value) + "%";
    }
};

} // namespace

// Has to stand before the first use of Percent as a field, since a specialisation may not follow a
// use that would already have instantiated the general template. That is why the unnamed namespace
// is closed and opened again around it.
template <> struct Platform::FieldKindOf<Percent> {
    static const FieldKind& Kind() {
        // One shared instance, made on the first call; the returned reference stays valid until
        // the program ends.
        static const PercentKind kind;
        return kind;
    }
};

namespace {

namespace BT = Platform::BehaviorTree;

class Dimmer : public Platform::Component {
public:
    Percent level;
    // Nothing in the kind deals with lists; this field shows that a vector of the type works with
    // the element's kind alone.
    std::vector<Percent> steps;
    void Fields(Platform::FieldVisitor& v) {
        v.Field("level", level);
        v.Field("steps", steps);
    }
};

// A plain struct without a base class: the Fields method is all that a stored record needs here.
struct LampSettings {
    Percent brightness;
    void Fields(Platform::FieldVisitor& v) { v.Field("brightness", brightness); }
};

// Notes the level it was given when it runs.
class Dim final : public BT::ActionNode {
public:
    Percent level{100};
    // Static because the tree creates its own node, which the test does not hold. The starting -1
    // is no valid share, so it cannot be mistaken for a result.
    static inline int ran = -1;
    void Fields(Platform::FieldVisitor& v) override { v.Field("level", level); }

protected:
    BT::Status OnUpdate() override {
        ran = level.value;
        return BT::Status::Success;
    }
};

class NewFieldKindTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test; the names have to be registered before a template
    // or story that uses them is read.
    static void SetUpTestSuite() {
        Platform::ComponentRegistry::Register<Dimmer>("Dimmer");
        BT::NodeRegistry::Register<Dim>("Dim");
    }

    static std::unique_ptr<Platform::GameObject> Read(const std::string& text,
                                                      Platform::Content::IssueSink& sink) {
        Platform::Content::ContentReader reader(sink);
        return reader.ReadTemplate(Platform::Content::Json::parse(text));
    }
};

TEST_F(NewFieldKindTest, AComponentFieldOfTheKindIsReadWrittenAndCloned) {
    Platform::Content::IssueSink sink("UI/Lamp");
    const std::unique_ptr<Platform::GameObject> lamp = Read(
        R"({"name": "Lamp", "components": [{"type": "Dimmer", "level": "40%", "steps": ["10%", "90%"]}]})",
        sink);
    ASSERT_TRUE(lamp);
    EXPECT_EQ(sink.Count(), 0);
    const Dimmer* dimmer = lamp->GetComponent<Dimmer>();
    EXPECT_EQ(dimmer->level, Percent{40});
    EXPECT_EQ(dimmer->steps, (std::vector<Percent>{{10}, {90}}));

    const Platform::Result<std::string> written = Platform::ContentWriter::WriteTemplate(*lamp);
    ASSERT_TRUE(written) << written.error();
    // Compared as exact text, so layout and field order count as well as the values.
    EXPECT_EQ(*written, R"({
  "name": "Lamp",
  "components": [{ "type": "Dimmer", "level": "40%", "steps": ["10%", "90%"] }]
}
)");

    const std::unique_ptr<Platform::GameObject> copy = Platform::Content::TreeCloner().Clone(*lamp);
    EXPECT_EQ(copy->GetComponent<Dimmer>()->level, Percent{40});
    EXPECT_EQ(copy->GetComponent<Dimmer>()->steps, dimmer->steps);
}

TEST_F(NewFieldKindTest, AValueNotOfTheKindIsReportedWhereItIs) {
    // One case for each way to fail: a number instead of a string, a share above 100, and text
    // without a percent sign.
    for (const char* level : {R"(40)", R"("140%")", R"("forty")"}) {
        SCOPED_TRACE(level);
        Platform::Content::IssueSink sink("UI/Lamp");
        // The value is pasted in as raw JSON, which is why the string cases carry their own
        // quotes.
        Read(std::string(R"({"name": "Lamp", "components": [{"type": "Dimmer", "level": )") + level + "}]}",
             sink);
        ASSERT_EQ(sink.Count(), 1);
        // The path counts components from zero and names the field, so the report leads to the
        // exact value.
        EXPECT_EQ(sink.Issues().front().where, "/components/0/level");
        EXPECT_EQ(sink.Issues().front().message,
                  "expected a share from \"0%\" to \"100%\", found " +
                      Platform::Content::Describe(Platform::Content::Json::parse(level)));
    }
}

TEST_F(NewFieldKindTest, AStoredRecordKeepsTheKind) {
    const std::string text = Platform::RecordJson::Write(LampSettings{{75}});
    EXPECT_EQ(text, R"({"brightness":"75%"})");
    const Platform::Result<LampSettings> read = Platform::RecordJson::Read<LampSettings>(text);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->brightness, Percent{75});
    // The stored form has to be the text form too: a bare 75 is refused although it would be in
    // range.
    EXPECT_EQ(Platform::RecordJson::Read<LampSettings>(R"({"brightness": 75})").error(),
              "/brightness: expected a share from \"0%\" to \"100%\", found the whole number 75");
}

TEST_F(NewFieldKindTest, AStoryNodeTakesAnInputOfTheKind) {
    const auto story = [](const std::string& level) {
        return "<root BTCPP_format=\"4\">\n<BehaviorTree ID=\"T\">\n<Dim level=\"" + level +
               "\"/>\n</BehaviorTree>\n</root>\n";
    };
    std::shared_ptr<BT::BehaviorTreeAsset> asset =
        BT::BehaviorTreeAsset::Read(story("30%"), "Story/Lamp.xml");
    ASSERT_TRUE(asset);
    std::unique_ptr<BT::Tree> tree = asset->Instantiate();
    ASSERT_TRUE(tree);
    // One tick is enough, since the node succeeds in its first update.
    EXPECT_EQ(tree->Tick(0), BT::Status::Success);
    EXPECT_EQ(Dim::ran, 30);

    // Created before the faulty story is read, so that it is there to collect the problem raised
    // by the read.
    Platform::ContentIssueCollector collector;
    EXPECT_FALSE(BT::BehaviorTreeAsset::Read(story("loud"), "Story/Lamp.xml"));
    ASSERT_EQ(collector.Issues().size(), 1u);
    EXPECT_EQ(collector.Issues().front().message,
              "mistyped input \"level\" of Dim: expected a share from 0% to 100%, found \"loud\"");

    // Looks for a fragment only, which ends in mid-sentence on purpose, so text that follows it is
    // not pinned. The default of 100% comes from the initial value of the node's member.
    EXPECT_NE(
        BT::NodesModel::Write().find("<input_port name=\"level\" type=\"std::string\" default=\"100%\">a "
                                     "share from 0% to 100%; a plain value"),
        std::string::npos);
}

} // namespace
