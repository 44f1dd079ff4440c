#include "level/UIShadowGlowEffect.h"

#include "platform/host/HeadlessHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Kestrel::UIShadowGlowEffect;
using Platform::UIVertex;

// A 100 × 50 image (one quad: six vertices in the triangle stream) with the effect.
class UIShadowGlowEffectTest : public ::testing::Test {
protected:
    UIShadowGlowEffectTest() {
        host.GetRuntime().CreateScene("Effect");
        Platform::GameObject* object = Platform::GameObject::Create("Glowing");
        object->AddComponent<Platform::RectTransform>()->SetSizeDelta({100, 50});
        image = object->AddComponent<Platform::Image>();
        effect = object->AddComponent<UIShadowGlowEffect>();
        image->Mesh();
        plain.clear();
        Platform::VertexHelper quad;
        quad.AddUIVertexQuad(
            {UIVertex{{-50, -25}}, UIVertex{{-50, 25}}, UIVertex{{50, 25}}, UIVertex{{50, -25}}});
        quad.GetUIVertexStream(plain);
    }
    std::vector<UIVertex> Stream() {
        std::vector<UIVertex> stream;
        image->Mesh().GetUIVertexStream(stream);
        return stream;
    }
    // Vertex `i` of copy block `block`, measured from the same vertex of the graphic itself.
    static Platform::Vector2 Offset(const std::vector<UIVertex>& stream, std::size_t block,
                                    std::size_t i = 0) {
        const UIVertex& own = stream[stream.size() - 6 + i];
        const UIVertex& copy = stream[block * 6 + i];
        return {copy.position.x - own.position.x, copy.position.y - own.position.y};
    }

    Platform::HeadlessHost host;
    Platform::Image* image = nullptr;
    UIShadowGlowEffect* effect = nullptr;
    std::vector<UIVertex> plain;
};

TEST_F(UIShadowGlowEffectTest, DefaultsMakeOneShadowCopyAtTheFullDistance) {
    const std::vector<UIVertex> stream = Stream();
    ASSERT_EQ(stream.size(), 12u);
    EXPECT_EQ(Offset(stream, 0), (Platform::Vector2{1, -1}));
    // The inherited shadow colour (0, 0, 0, 0.5) at the full opacity scale.
    EXPECT_EQ(stream[0].color, (Platform::Color32{0, 0, 0, 128}));
}

TEST_F(UIShadowGlowEffectTest, SettersClampAndOnlyARealChangeMarksTheMeshDirty) {
    effect->SetGlowDirections(2);
    EXPECT_EQ(effect->glowDirections(), 4);
    effect->SetShadowBlurSteps(0);
    EXPECT_EQ(effect->shadowBlurSteps(), 1);
    effect->SetGlowRadius(1000);
    EXPECT_EQ(effect->glowRadius(), 600);
    effect->SetShadowOpacity(-3);
    EXPECT_EQ(effect->shadowOpacity(), 0);

    image->Mesh();
    ASSERT_FALSE(image->IsVerticesDirty());
    effect->SetShadowOpacity(0);
    effect->SetGlowFalloff(1.5f + 1e-7f);
    effect->SetGlowColor(Platform::Color(1, 1, 1, 0.6f + 1e-7f));
    effect->SetGlowDirections(4);
    EXPECT_FALSE(image->IsVerticesDirty());
    effect->SetGlowRings(5);
    EXPECT_TRUE(image->IsVerticesDirty());
}

TEST_F(UIShadowGlowEffectTest, AnEmptyMeshIsLeftUnchanged) {
    Platform::VertexHelper empty;
    effect->SetGlowEnabled(true);
    effect->ModifyMesh(empty);
    EXPECT_EQ(empty.CurrentVertCount(), 0);
    EXPECT_EQ(empty.CurrentIndexCount(), 0);
}

TEST_F(UIShadowGlowEffectTest, GlowRingsRunOutermostFirstAndFadeOutwards) {
    effect->SetShadowEnabled(false);
    effect->SetGlowEnabled(true);
    const std::vector<UIVertex> stream = Stream();
    // 3 rings × 12 directions, then the graphic itself.
    ASSERT_EQ(stream.size(), 6u * 37u);
    const Platform::Vector2 outer = Offset(stream, 0);
    EXPECT_NEAR(outer.x, 8, 1e-4);
    EXPECT_NEAR(outer.y, 0, 1e-4);
    const Platform::Vector2 quarter = Offset(stream, 3);
    EXPECT_NEAR(quarter.x, 0, 1e-4);
    EXPECT_NEAR(quarter.y, 8, 1e-4);
    const Platform::Vector2 inner = Offset(stream, 24);
    EXPECT_NEAR(inner.x, 8.0f / 3, 1e-4);

    const float normaliser = std::sqrt(12.0f);
    const auto alpha = [](float scale) {
        return static_cast<int>(std::lround(std::clamp(0.6f * scale, 0.0f, 1.0f) * 255));
    };
    EXPECT_EQ(stream[0].color.a, alpha(std::pow(1.0f / 3, 1.5f) / normaliser));
    EXPECT_EQ(stream[24 * 6].color.a, alpha(1 / normaliser));
    EXPECT_EQ(stream[0].color.r, 255);

    effect->SetNormalizeGlowAlpha(false);
    EXPECT_EQ(Stream()[24 * 6].color.a, alpha(1));
}

TEST_F(UIShadowGlowEffectTest, BlurStepsGoFromFarAndFaintToNearAndStrong) {
    effect->SetShadowBlurSteps(4);
    effect->SetEffectDistance({8, -8});
    const std::vector<UIVertex> stream = Stream();
    ASSERT_EQ(stream.size(), 6u * 5u);
    EXPECT_EQ(Offset(stream, 0), (Platform::Vector2{8, -8}));
    EXPECT_EQ(Offset(stream, 3), (Platform::Vector2{2, -2}));
    EXPECT_LT(stream[0].color.a, stream[3 * 6].color.a);
    // The last copy: 0.5 × (4/4)^1.5 / √4.
    EXPECT_EQ(stream[3 * 6].color.a, 64);
}

TEST_F(UIShadowGlowEffectTest, TheGraphicsOwnGeometryIsTheLastBlock) {
    effect->SetGlowEnabled(true);
    effect->SetShadowBlurSteps(8);
    effect->SetGlowRings(8);
    effect->SetGlowDirections(32);
    const std::vector<UIVertex> stream = Stream();
    // The largest settings: 265 times the graphic's vertices.
    ASSERT_EQ(stream.size(), 6u * 265u);
    for (std::size_t i = 0; i < 6; ++i) {
        const UIVertex& v = stream[stream.size() - 6 + i];
        EXPECT_EQ(v.position, plain[i].position);
        EXPECT_EQ(v.color, (Platform::Color32{255, 255, 255, 255}));
    }
}

TEST_F(UIShadowGlowEffectTest, AnInactiveEffectLeavesTheMeshAlone) {
    effect->SetEnabled(false);
    EXPECT_EQ(Stream().size(), 6u);
}

} // namespace
