#include "level/InteractionEffect.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Log.h"
#include "ui/screens/EyeLidEffect.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>

// A full 1080 × 1920 frame drawn by the software renderer: a room of a few hundred quads and
// sprites, a page of Chinese text, and the eye overlay. `render_frame_bench --png FILE` writes
// the frame instead of timing it.

namespace {

using namespace Platform;

constexpr std::string_view page =
    "窗外的雨一直没有停。我把钥匙藏在抽屉最里面，又用旧报纸盖住——“千万别让他找到！”她低声说。"
    "第二天早上，抽屉空了，只剩下一张写着数字的纸条。我在房间里来回走了很多遍，想不起昨晚究竟"
    "发生了什么。墙上的钟停在三点十五分，桌上的茶早已凉透，窗帘被风吹得一起一落。门锁是新换的，"
    "钥匙却只有一把。如果不是他拿走的，那么还有谁知道这个地方？我蹲下来，仔细看地板上的划痕，"
    "它们从床底一直延伸到衣柜旁边，像是有人拖动过什么沉重的东西。衣柜的门半开着，里面挂着几件"
    "旧衣服，最下面压着一个铁皮盒子。盒子上有一把小小的密码锁，四位数字，落满了灰尘。我想起纸条"
    "上的数字，心跳忽然快了起来。也许答案一直就在眼前，只是我从来没有认真看过。雨声越来越大，"
    "楼下传来脚步声，一步，两步，停在了门口。";

DrawList BuildFrame(bool withEye) {
    Kestrel::InteractionEffect::Register();
    Kestrel::UI::EyeLidEffect::Register();
    DrawList list;
    DrawListBuilder draw(list);
    draw.Quad({0, 0, 1080, 1920}, {}, Color(0.5f, 0.55f, 0.52f, 1));
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 10; ++column)
            draw.Quad({column * 108.f + 4, 600 + row * 110.f, 100, 102}, {},
                      Color(0.55f + 0.02f * (column % 3), 0.6f, 0.57f, 1));
    const char* sprites[] = {"UI/Sprite/门", "UI/Sprite/钥匙"};
    for (int i = 0; i < 60; ++i) {
        const float scale = 1 + (i % 4) * 0.5f;
        draw.Quad({40.f + (i * 173) % 960, 620.f + (i * 97) % 1200, 64 * scale, 96 * scale},
                  {TextureKind::Sprite, sprites[i % 2]}, Color::White());
    }
    auto outline = std::make_shared<Material>(Kestrel::InteractionEffect::shader);
    outline->SetFloat("_OutlineEnabled", 1);
    draw.Quad({480, 900, 128, 192}, {TextureKind::Sprite, "UI/Sprite/门"}, Color::White(), outline);
    // The bag bar: slots with items, and a row of buttons at half alpha.
    for (int slot = 0; slot < 8; ++slot) {
        draw.Quad({20.f + slot * 132, 20, 124, 124}, {}, Color(0.1f, 0.1f, 0.12f, 0.8f));
        draw.Quad({46.f + slot * 132, 30, 64, 96}, {TextureKind::Sprite, sprites[slot % 2]}, Color::White());
    }
    for (int button = 0; button < 20; ++button)
        draw.Quad({20.f + (button % 10) * 106, 160.f + (button / 10) * 70, 96, 60}, {}, Color(1, 1, 1, 0.5f));
    draw.Quad({40, 300, 1000, 1300}, {}, Color(0.08f, 0.08f, 0.1f, 0.85f));
    TextSettings settings;
    settings.fontSize = 40;
    settings.width = 920;
    settings.height = 1240;
    settings.lineSpacing = 1.1f;
    draw.Text(TextLayout::Build(page, settings), 80, 330);
    if (withEye) {
        auto eye = std::make_shared<Material>(Kestrel::UI::EyeLidEffect::shader);
        eye->SetFloat("_OpenAmount", 0.3f);
        draw.Quad({0, 0, 1080, 1920}, {}, Color::White(), eye);
    }
    return list;
}

std::unique_ptr<Renderer> MakeRenderer() {
    Log::SetConsoleEnabled(false);
    std::string error;
    auto renderer = Renderer::CreateOffscreen(error);
    if (!renderer) {
        std::cerr << error << "\n";
        std::exit(1);
    }
    renderer->SetResourceRoot(std::string(KESTREL_FIXTURES) + "/sprites");
    return renderer;
}

void SoftwareFrame(benchmark::State& state) {
    auto renderer = MakeRenderer();
    const DrawList list = BuildFrame(state.range(0) != 0);
    renderer->Draw(list); // loads sprites and glyphs once, as the first frame of a screen does
    for (auto _ : state)
        renderer->Draw(list);
    state.counters["commands"] = static_cast<double>(list.commands.size());
    state.counters["triangles"] = static_cast<double>(list.indices.size() / 3);
}
BENCHMARK(SoftwareFrame)->ArgName("eye")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void TextPageLayout(benchmark::State& state) {
    TextSettings settings;
    settings.fontSize = 40;
    settings.width = 920;
    settings.height = 1240;
    TextLayout::Build(page, settings);
    for (auto _ : state)
        benchmark::DoNotOptimize(TextLayout::Build(page, settings));
}
BENCHMARK(TextPageLayout)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--png") == 0) {
            auto renderer = MakeRenderer();
            renderer->Draw(BuildFrame(true));
            std::string error;
            if (!renderer->SavePng(argv[i + 1], error)) {
                std::cerr << error << "\n";
                return 1;
            }
            std::cout << "wrote " << argv[i + 1] << "\n";
            return 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
