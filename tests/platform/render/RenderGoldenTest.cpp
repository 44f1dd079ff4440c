#include "platform/render/Renderer.h"

#include "level/InteractionEffect.h"
#include "platform/render/DrawListBuilder.h"
#include "testkit/FixturePath.h"
#include "testkit/Golden.h"
#include "ui/screens/EyeLidEffect.h"

#include <gtest/gtest.h>

// Golden pictures of the renderer's own drawing and of the game's effects drawn through it, in
// tests/fixtures/golden/render/ (refreshed as testkit/Golden.h says).

namespace Platform {
namespace {

constexpr int width = 360;
constexpr int height = 640;

class RenderGoldenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Kestrel::InteractionEffect::Register();
        Kestrel::UI::EyeLidEffect::Register();
        std::string error;
        renderer = Renderer::CreateOffscreen(error, width, height);
        ASSERT_TRUE(renderer) << error;
        renderer->SetResourceRoot(Testkit::FixturePath("sprites"));
        renderer->SetClearColor(Color(0.16f, 0.17f, 0.2f, 1));
        list.width = width;
        list.height = height;
    }

    void ExpectGolden(const std::string& name) {
        renderer->Draw(list);
        EXPECT_TRUE(Testkit::MatchesGolden(renderer->ReadPixels(), "render/" + name));
    }

    TextLayoutResult Text(std::string_view text, float fontSize, float boxWidth, float boxHeight,
                          TextAnchor anchor = TextAnchor::UpperLeft) {
        TextSettings settings;
        settings.fontSize = fontSize;
        settings.width = boxWidth;
        settings.height = boxHeight;
        settings.alignment = anchor;
        settings.color = Color(0.95f, 0.93f, 0.88f, 1);
        return TextLayout::Build(text, settings);
    }

    std::shared_ptr<Material> Interaction(bool outline, bool highlight) {
        auto material = std::make_shared<Material>(Kestrel::InteractionEffect::shader);
        material->SetFloat("_OutlineEnabled", outline ? 1.f : 0.f);
        material->SetFloat("_HighlightEnabled", highlight ? 1.f : 0.f);
        return material;
    }

    // A room-like backdrop: floor, wall panels and a door, for the overlays to cover.
    void Backdrop() {
        draw.Quad({0, 0, width, 200}, {}, Color(0.35f, 0.27f, 0.2f, 1));
        draw.Quad({0, 200, width, 440}, {}, Color(0.55f, 0.6f, 0.58f, 1));
        for (int i = 0; i < 4; ++i)
            draw.Quad({20.f + i * 85, 260, 65, 300}, {}, Color(0.6f, 0.66f, 0.63f, 1));
        draw.Quad({116, 150, 128, 192}, {TextureKind::Sprite, "UI/Sprite/门"}, Color::White());
        draw.Text(Text("卧室", 40, width, 80, TextAnchor::MiddleCenter), 0, 540);
    }

    std::unique_ptr<Renderer> renderer;
    DrawList list;
    DrawListBuilder draw{list};
};

TEST_F(RenderGoldenTest, ChineseParagraphWrapped) {
    draw.Quad({20, 120, 320, 440}, {}, Color(0.1f, 0.1f, 0.12f, 1));
    draw.Text(Text("旧日记", 36, 320, 60, TextAnchor::MiddleCenter), 20, 500);
    draw.Text(Text("窗外的雨一直没有停。我把<color=#E8B04A>钥匙</color>藏在抽屉最里面，"
                   "又用旧报纸盖住——“千万别让他找到！”她低声说。第二天早上，抽屉空了，"
                   "只剩下一张写着“7391”的纸条。",
                   26, 300, 400),
              30, 90);
    ExpectGolden("text_paragraph");
}

TEST_F(RenderGoldenTest, SpritesFromPngAndSvg) {
    draw.Quad({20, 300, 128, 192}, {TextureKind::Sprite, "UI/Sprite/门"}, Color::White());
    draw.Quad({200, 300, 96, 192}, {TextureKind::Sprite, "UI/Sprite/钥匙"}, Color::White());
    draw.Quad({40, 80, 64, 96}, {TextureKind::Sprite, "UI/Sprite/门"}, Color(1, 0.8f, 0.8f, 1));
    draw.Quad({220, 80, 32, 64}, {TextureKind::Sprite, "UI/Sprite/钥匙"}, Color::White());
    ExpectGolden("sprites");
}

TEST_F(RenderGoldenTest, OutlineOn) {
    draw.Quad({20, 300, 128, 192}, {TextureKind::Sprite, "UI/Sprite/门"}, Color::White(),
              Interaction(true, false));
    draw.Quad({200, 300, 96, 192}, {TextureKind::Sprite, "UI/Sprite/钥匙"}, Color::White(),
              Interaction(true, false));
    draw.Quad({40, 80, 64, 96}, {TextureKind::Sprite, "UI/Sprite/门"}, Color::White(),
              Interaction(false, false));
    ExpectGolden("outline_on");
}

TEST_F(RenderGoldenTest, HighlightOn) {
    draw.Quad({20, 300, 128, 192}, {TextureKind::Sprite, "UI/Sprite/门"}, Color::White(),
              Interaction(false, false));
    draw.Quad({200, 300, 128, 192}, {TextureKind::Sprite, "UI/Sprite/门"}, Color::White(),
              Interaction(false, true));
    draw.Quad({120, 60, 128, 192}, {TextureKind::Sprite, "UI/Sprite/门"}, Color::White(),
              Interaction(true, true));
    ExpectGolden("highlight_on");
}

TEST_F(RenderGoldenTest, EyeShaderAtThreeTenthsOpen) {
    Backdrop();
    auto eye = std::make_shared<Material>(Kestrel::UI::EyeLidEffect::shader);
    eye->SetFloat("_OpenAmount", 0.3f);
    draw.Quad({0, 0, width, height}, {}, Color::White(), eye);
    ExpectGolden("eye_open_0_3");
}

TEST_F(RenderGoldenTest, HalfAlphaQuads) {
    Backdrop();
    draw.Quad({40, 260, 180, 180}, {}, Color(1, 0, 0, 0.5f));
    draw.Quad({140, 200, 180, 180}, {}, Color(0, 0.4f, 1, 0.5f));
    draw.Quad({250, 20, 64, 96}, {TextureKind::Sprite, "UI/Sprite/门"}, Color(1, 1, 1, 0.5f));
    draw.Text(Text("半透明的文字", 32, width, 60, TextAnchor::MiddleCenter), 0, 60, 0.5f);
    ExpectGolden("half_alpha");
}

} // namespace
} // namespace Platform
