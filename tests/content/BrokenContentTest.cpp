#include "content/ContentFixture.h"

#include "data/DataSystem.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentIssues.h"

#include <gtest/gtest.h>

#include <map>

using namespace ContentFixture;

namespace {

// Every file of the broken fixture folder holds one fault and yields exactly one message.
TEST(BrokenContentTest, EachFaultYieldsOnePreciseMessage) {
    UseFixtures("content_broken");
    Stage stage;
    Platform::ContentIssueCollector collector;
    Platform::ContentCheck::CheckFolder();
    Kestrel::DataSystem::CheckRecords();

    const std::multimap<std::string, std::string> expected = {
        {"Data/Info/WrongRecordType.json",
         R"(Data/Info/WrongRecordType.json: /type: unknown record type "DataThing")"},
        {"Data/Item/2重复.json",
         R"(Data/Item/2重复.json: /ID: duplicate id "钥匙": Data/Item/1原版 already answers to it (by its id or display name); the data system refuses this record)"},
        {"Data/Item/　.json",
         R"(Data/Item/　.json: /ID: blank id: "ID" and the asset's name are both blank; the data system refuses this record)"},
        {"Scenes/UnknownKey.json",
         R"(Scenes/UnknownKey.json: /camera: unknown key "camera" of a scene; expected "roots")"},
        {"UI/AbsolutePath.json",
         R"(UI/AbsolutePath.json: /components/0/icon/asset: resource path "/etc/passwd" is absolute; resource paths are relative to the resource folder)"},
        {"UI/CallArgument.json",
         R"(UI/CallArgument.json: /components/0/onOpen/0/arg: GameObject.SetActive takes a bool, found the string "yes")"},
        {"UI/CallTarget.json",
         R"(UI/CallTarget.json: /components/0/onOpen/0/target: no object "Lamp" in this template)"},
        {"UI/ColourRange.json",
         R"(UI/ColourRange.json: /components/0/tint: expected a colour [r, g, b, a] with channels from 0 to 1, found the list [255,0,0])"},
        {"UI/CurveOrder.json",
         R"(UI/CurveOrder.json: /components/0/fade/1/time: key times must increase; this key is not later than the one before)"},
        {"UI/DanglingRef.json",
         R"(UI/DanglingRef.json: /components/0/door/ref: no object "Room/Window" in this template)"},
        {"UI/DeepNesting.json",
         R"(UI/DeepNesting.json: /: the file is nested too deeply; content files may nest objects and lists at most 64 levels)"},
        {"UI/DuplicateKey.json",
         R"(UI/DuplicateKey.json: /children/1/active: duplicate key "active"; a key may appear once in an object)"},
        {"UI/EscapingPath.json",
         R"(UI/EscapingPath.json: /components/0/icon/asset: resource path "../secret" leaves the resource folder (".."))"},
        {"UI/FloatRange.json",
         R"(UI/FloatRange.json: /components/0/time: the number 1e+300 is out of range: a number from -3.40282e+38 to 3.40282e+38)"},
        {"UI/MissingAsset.json",
         R"(UI/MissingAsset.json: /components/0/icon/asset: missing asset "UI/Sprite/没有": no file of it (.json, .svg, .png, .wav, .ogg, .xml) in the resource folder)"},
        {"UI/NoName.json", R"(UI/NoName.json: /: missing "name": every object has a name)"},
        {"UI/NoName.svg",
         R"(UI/NoName.svg: /: shares the resource path "UI/NoName" with UI/NoName.json, which is the one loaded; rename one of them)"},
        {"UI/NumberOverflow.json",
         R"(UI/NumberOverflow.json: line 1, column 73: malformed JSON: number overflow parsing '1e400')"},
        {"UI/NotAnObject.json",
         R"(UI/NotAnObject.json: /: expected an object at the top of the file, found the list [1,2])"},
        {"UI/Syntax.json",
         R"(UI/Syntax.json: line 1, column 33: malformed JSON: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal)"},
        {"UI/UnknownComponent.json",
         R"(UI/UnknownComponent.json: /components/0/type: unknown component type "Nope")"},
        {"UI/UnknownEnum.json",
         R"(UI/UnknownEnum.json: /components/0/mode: unknown member "Medium"; expected one of "Slow", "Fast")"},
        {"UI/UnknownField.json",
         R"(UI/UnknownField.json: /components/0/delay: unknown field "delay"; expected one of "path", "time")"},
        {"UI/UnknownMethod.json",
         R"(UI/UnknownMethod.json: /components/0/onOpen/0/method: no operation "GameObject.Explode" for designers; GameObject offers "SetActive")"},
        {"UI/WrongAssetKind.json",
         R"(UI/WrongAssetKind.json: /components/0/item/asset: asset "UI/Sprite/门" is a sprite, expected a DataItem)"},
        {"UI/WrongType.json",
         R"(UI/WrongType.json: /components/0/time: expected a number, found the string "soon")"},
    };
    std::multimap<std::string, std::string> found;
    for (const Platform::ContentIssue& issue : collector.Issues())
        found.emplace(issue.file, issue.Text());
    EXPECT_EQ(found, expected);
}

} // namespace
