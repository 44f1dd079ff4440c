#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"

#include <gtest/gtest.h>

// The window host draws a list only when it differs from the one shown.

namespace Platform {
namespace {

DrawList Scene(std::shared_ptr<Material> material) {
    DrawList list;
    DrawListBuilder draw(list);
    draw.Quad({0, 0, 100, 100}, {}, Color(0.2f, 0.3f, 0.4f, 1));
    draw.Quad({10, 10, 50, 80}, {TextureKind::Sprite, "UI/Sprite/门"}, Color::White(), std::move(material));
    return list;
}

TEST(DrawListTest, ListsDrawTheSameUntilAVertexACommandOrAMaterialPropertyChanges) {
    Material::RegisterShader("Test/Switch", {{{"_Enabled", 0.f}}, {}});
    auto material = std::make_shared<Material>("Test/Switch");
    const DrawList list = Scene(material);
    const DrawList shown = list.Snapshot();
    EXPECT_TRUE(list.DrawsSameAs(shown));
    EXPECT_TRUE(Scene(material->Copy()).DrawsSameAs(shown)) << "an equal material is the same picture";

    DrawList moved = list;
    moved.vertices[0].x += 0.5f;
    EXPECT_FALSE(moved.DrawsSameAs(shown));
    DrawList other = list;
    other.commands[1].texture.spritePath = "UI/Sprite/钥匙";
    EXPECT_FALSE(other.DrawsSameAs(shown));
    DrawList clipped = list;
    clipped.commands[0].clipped = true;
    EXPECT_FALSE(clipped.DrawsSameAs(shown));

    // The shown picture keeps the material as it was drawn, so a later change to it counts.
    material->SetFloat("_Enabled", 1);
    EXPECT_FALSE(list.DrawsSameAs(shown));
}

} // namespace
TEST(DrawListTest, TwoTrianglesCoverThePictureOnlyAsTheHalvesOfARectangleOverIt) {
    using Corners = std::array<Vector2, 6>;
    const Vector2 a{0, 0}, b{100, 0}, c{100, 50}, d{0, 50};
    struct Case {
        const char* what;
        Corners corners;
        bool covers;
    };
    const Case cases[] = {
        {"halves on one diagonal", {a, b, c, a, c, d}, true},
        {"halves on the other", {a, b, d, b, c, d}, true},
        {"larger than the picture", {{{-5, -5}, {105, -5}, {105, 55}, {-5, -5}, {105, 55}, {-5, 55}}}, true},
        {"two triangles overlapping on one side", {a, b, c, a, b, d}, false},
        {"the same triangle twice", {a, b, c, a, b, c}, false},
        {"a pixel short", {{{0, 1}, {100, 1}, {100, 50}, {0, 1}, {100, 50}, {0, 50}}}, false},
        {"a point inside", {a, b, c, a, c, {50, 25}}, false},
    };
    for (const Case& item : cases)
        EXPECT_EQ(TrianglesCoverPicture(item.corners, 100, 50), item.covers) << item.what;
}

} // namespace Platform
