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
    auto material = std::make_shared<Material>(Material::interactionShader);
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
    material->SetFloat("_OutlineEnabled", 1);
    EXPECT_FALSE(list.DrawsSameAs(shown));
}

} // namespace
} // namespace Platform
