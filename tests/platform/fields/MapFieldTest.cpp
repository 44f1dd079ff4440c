#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentIssues.h"
#include "platform/content/ContentReader.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Resources.h"
#include "platform/runtime/GameObject.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using Platform::GameObject;

namespace {

class Doors : public Platform::Component {
public:
    std::map<std::string, int> codes{{"default", 1}};
    std::map<std::string, std::vector<std::string>> keys;
    std::map<std::string, Platform::Ref<GameObject>> byRoom;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("codes", codes);
        v.Field("keys", keys);
        v.Field("byRoom", byRoom);
    }
};

std::unique_ptr<GameObject> ReadTree(const char* text) {
    static const bool registered = (Platform::ComponentRegistry::Register<Doors>("Doors"), true);
    (void)registered;
    Platform::Content::IssueSink sink("UI/Form/Doors");
    Platform::Content::ContentReader reader(sink);
    auto root = reader.ReadObject(Platform::Content::Json::parse(text), "");
    reader.ResolveInTemplate(*root);
    return root;
}

TEST(MapFieldTest, ContentSetsAMapWhoseValuesMayReferToTheTreeAndCopiesRepointThem) {
    Platform::ContentIssueCollector issues;
    auto root = ReadTree(R"({"name": "Root", "children": [{"name": "Hall"}],
        "components": [{"type": "Doors", "codes": {"前门": 7, "后门": 8},
                        "keys": {"卧室": ["钥匙"]}, "byRoom": {"hall": {"ref": "Hall"}, "none": null}}]})");
    EXPECT_TRUE(issues.Issues().empty());
    const Doors* doors = root->GetComponent<Doors>();
    ASSERT_NE(doors, nullptr);
    EXPECT_EQ(doors->codes, (std::map<std::string, int>{{"前门", 7}, {"后门", 8}}))
        << "content replaces the default";
    EXPECT_EQ(doors->keys.at("卧室"), std::vector<std::string>{"钥匙"});
    EXPECT_EQ(doors->byRoom.at("hall").Get(), root->Find("Hall"));
    EXPECT_EQ(doors->byRoom.at("none").Get(), nullptr);

    auto copy = Platform::Resources::Clone(*root);
    const Doors* copied = copy->GetComponent<Doors>();
    EXPECT_EQ(copied->codes, doors->codes);
    EXPECT_EQ(copied->keys, doors->keys);
    EXPECT_EQ(copied->byRoom.at("hall").Get(), copy->Find("Hall"));
}

TEST(MapFieldTest, AWrongMapIsReportedAtItsPointer) {
    Platform::ContentIssueCollector issues;
    ReadTree(
        R"({"name": "Root", "components": [{"type": "Doors", "codes": {"a/b": "7"}, "keys": ["钥匙"]}]})");
    const auto found = issues.Issues();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].where, "/components/0/codes/a~1b");
    EXPECT_EQ(found[1].where, "/components/0/keys");
    EXPECT_NE(found[1].message.find("an object of named values"), std::string::npos) << found[1].message;
}

} // namespace
