#include "game/GameContent.h"
#include "level/InteractionEffect.h"
#include "platform/content/ContentIssues.h"
#include "platform/content/Material.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/ui/Image.h"
#include "testkit/ResourceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using Platform::Material;

// Material files in a folder of their own, written by each test.
class MaterialAssetTest : public ::testing::Test {
protected:
    MaterialAssetTest() {
        Kestrel::RegisterGameContent();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "UI/Material");
    }
    ~MaterialAssetTest() override { std::filesystem::remove_all(folder); }

    void Write(const std::string& path, const std::string& text) {
        std::ofstream(folder / (path + ".json")) << text;
    }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("kestrel_material_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    Testkit::ResourceRoot root{folder};
};

TEST_F(MaterialAssetTest, AFileSetsItsShadersPropertiesAndImagesShareIt) {
    Write("UI/Material/Outline", R"({"type": "Material", "shader": "Kestrel/Interaction",
        "floats": {"_OutlineEnabled": 1}, "colors": {"_OutlineColor": [0, 1, 0, 1]}})");
    Write("UI/Two", R"({"name": "Two", "children": [
        {"name": "A", "rect": {}, "components": [{"type": "Image", "material": {"asset": "UI/Material/Outline"}}]},
        {"name": "B", "rect": {}, "components": [{"type": "Image", "material": {"asset": "UI/Material/Outline"}}]}]})");
    Platform::ContentIssueCollector issues;
    auto material = Platform::Resources::Load<Material>("UI/Material/Outline");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->Shader(), Kestrel::InteractionEffect::shader);
    EXPECT_EQ(material->GetFloat("_OutlineEnabled"), 1);
    EXPECT_EQ(material->GetFloat("_HighlightEnabled"), 0) << "unset properties keep the shader's defaults";
    EXPECT_EQ(material->GetColor("_OutlineColor"), Platform::Color(0, 1, 0, 1));

    auto two = Platform::Resources::Load<Platform::Template>("UI/Two");
    ASSERT_NE(two, nullptr);
    auto copy = Platform::Resources::Clone(*two->Root());
    auto* a = copy->Find("A")->GetComponent<Platform::Image>();
    auto* b = copy->Find("B")->GetComponent<Platform::Image>();
    EXPECT_EQ(a->material, material);
    EXPECT_EQ(b->material, material);
    // Changing one image's look copies the shared material first.
    a->material = a->material->Copy();
    a->material->SetFloat("_OutlineEnabled", 0);
    EXPECT_EQ(material->GetFloat("_OutlineEnabled"), 1);
    EXPECT_EQ(a->material->AssetPath(), "");
    EXPECT_TRUE(issues.Issues().empty());
}

TEST_F(MaterialAssetTest, BadMaterialFilesAreErrorsAtTheirPlace) {
    struct Case {
        std::string text;
        std::string where;
        std::string message;
    };
    const std::vector<Case> cases = {
        {R"({"type": "Material", "shader": "Kestrel/Glass"})", "/shader",
         "unknown member \"Kestrel/Glass\"; expected one of \"UI/Default\", \"Kestrel/Interaction\", "
         "\"Kestrel/EyeOpen\""},
        {R"({"type": "Material", "shader": "Kestrel/EyeOpen", "floats": {"_OutlineEnabled": 1}})",
         "/floats/_OutlineEnabled", "unknown field \"_OutlineEnabled\""},
        {R"({"type": "Material", "floats": {"_OpenAmount": 0.3}})", "/floats/_OpenAmount",
         "unknown field \"_OpenAmount\"; expected one of none"},
        {R"({"type": "Material", "shader": "Kestrel/EyeOpen", "colors": {"_Color": 1}})", "/colors/_Color",
         "expected a colour"},
        {R"({"type": "Material", "shader": "Kestrel/EyeOpen", "opacity": 1})", "/opacity",
         "unknown field \"opacity\""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].text);
        const std::string path = "UI/Material/Bad" + std::to_string(i);
        Write(path, cases[i].text);
        Platform::ContentIssueCollector issues;
        Platform::Resources::LoadAsset(path);
        ASSERT_EQ(issues.Issues().size(), 1u);
        const Platform::ContentIssue issue = issues.Issues()[0];
        EXPECT_EQ(issue.file, path + ".json");
        EXPECT_EQ(issue.where, cases[i].where);
        EXPECT_NE(issue.message.find(cases[i].message), std::string::npos) << issue.message;
    }
}

TEST_F(MaterialAssetTest, AGraphicsMaterialMustBeAMaterial) {
    Write("UI/Material/NotOne", R"({"name": "NotOne"})");
    Write("UI/Wrong", R"({"name": "Wrong", "rect": {},
        "components": [{"type": "Image", "material": {"asset": "UI/Material/NotOne"}}]})");
    Platform::ContentIssueCollector issues;
    auto wrong = Platform::Resources::Load<Platform::Template>("UI/Wrong");
    ASSERT_NE(wrong, nullptr);
    EXPECT_EQ(wrong->Root()->GetComponent<Platform::Image>()->material, nullptr);
    ASSERT_EQ(issues.Issues().size(), 1u);
    EXPECT_EQ(issues.Issues()[0].where, "/components/0/material/asset");
    EXPECT_NE(issues.Issues()[0].message.find("Material"), std::string::npos) << issues.Issues()[0].message;
}

} // namespace
