#include "StoryGame.h"

#include "core/GameSystem.h"
#include "platform/content/Material.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Image.h"
#include "ui/UIControlSystem.h"
#include "ui/UISystem.h"
#include "ui/screens/EyeLidEffect.h"
#include "ui/screens/UIFormEye.h"
#include "ui/screens/UIFormEyeVignette.h"
#include "ui/screens/UIFormPlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using Kestrel::GameSystem;
using Kestrel::UI::UIFormEye;
using Kestrel::UI::UIFormEyeVignette;
using Kestrel::UI::UIFormPlot;
using Kestrel::UI::UISystem;
using Platform::BehaviorTree::Status;

namespace {

// The plot of the key, as the game's content tells it: two lines that go on by themselves,
// then one that waits for a tap.
const std::string firstLine = "这把钥匙……我好像在哪里见过。";
const std::string lastLine = "她说过，要紧的东西都锁在里面。";

class ScreenNodesTest : public StoryGame {
protected:
    // The screen of kind T on show, else nullptr.
    template <class T> T* OnScreen() {
        for (T* form : host->GetRuntime().FindObjectsOfType<T>())
            return form;
        return nullptr;
    }

    // The open amount that the eye material drew in the last frame; -1 when no eye was drawn.
    float DrawnOpenAmount() {
        for (const Platform::DrawCommand& command : host->UI().LastDrawList().commands)
            if (command.material && command.material->Shader() == Kestrel::UI::EyeLidEffect::shader)
                return command.material->GetFloat(UIFormEye::OpenAmountId);
        return -1;
    }

    // The red tint's alpha as drawn: 0 when its image is off.
    static float TintAlpha(const UIFormEyeVignette* vignette) {
        const Platform::Image* image = vignette->flashImage.Get();
        return image && image->Enabled() ? image->color.a : 0;
    }

    bool TapPlot() {
        std::string error;
        const bool tapped = host->Tap("UIFormPlot", &error);
        EXPECT_TRUE(tapped) << error;
        return tapped;
    }
};

TEST_F(ScreenNodesTest, TheEyesOpenOverTheirDurationAndTheNodeEndsWithTheOpening) {
    auto* owner = RunStory("<PlayUIFormEye/>");
    host->Step();
    ASSERT_NE(OnScreen<UIFormEye>(), nullptr);
    EXPECT_EQ(owner->TreeStatus(), Status::Running);
    host->Advance(0.4);
    EXPECT_NEAR(DrawnOpenAmount(), 0.5f, 0.05f) << "half-way through 0.8 s";
    EXPECT_EQ(owner->TreeStatus(), Status::Running);
    host->Advance(0.45);
    EXPECT_EQ(owner->TreeStatus(), Status::Success);
    EXPECT_EQ(OnScreen<UIFormEye>(), nullptr) << "an opening takes the eye screen away";
}

TEST_F(ScreenNodesTest, ClosedEyesStayUpAfterTheNodeHasEnded) {
    auto* owner = RunStory(R"(<PlayUIFormEye playOpen="false" duration="0.2"/>)");
    host->Advance(0.3);
    EXPECT_EQ(owner->TreeStatus(), Status::Success);
    ASSERT_NE(OnScreen<UIFormEye>(), nullptr);
    EXPECT_FLOAT_EQ(DrawnOpenAmount(), 0);
}

TEST_F(ScreenNodesTest, AnEyeScreenTakenAwayWithoutCallingBackEndsTheNodeAtTheNextUpdate) {
    auto* owner = RunStory(R"(<PlayUIFormEye duration="5"/>)");
    host->Step();
    UIFormEye* eye = OnScreen<UIFormEye>();
    ASSERT_NE(eye, nullptr);
    eye->gameObject()->SetActive(false);
    host->Step();
    EXPECT_EQ(owner->TreeStatus(), Status::Success);
}

TEST_F(ScreenNodesTest, TheRedFlashRisesAndFadesAndTheNodeEndsWithIt) {
    struct Case {
        std::string node;
        float peak;
        double seconds;
    };
    const Case cases[] = {
        {"<PlayUIFormEyeVignetteRedFlash/>", 0.65f, 0.35},
        {R"(<PlayUIFormEyeVignetteRedFlash duration="0.5" maxAlpha="1"/>)", 1.0f, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        auto* owner = RunStory(c.node);
        host->Step();
        UIFormEyeVignette* vignette = OnScreen<UIFormEyeVignette>();
        ASSERT_NE(vignette, nullptr);
        float peak = 0;
        for (double shown = 0; shown < c.seconds - 0.05; shown += 0.004) {
            host->Step(0.004);
            peak = std::max(peak, TintAlpha(vignette));
            EXPECT_EQ(owner->TreeStatus(), Status::Running);
        }
        EXPECT_NEAR(peak, c.peak, 0.01f);
        host->Advance(0.1);
        EXPECT_EQ(owner->TreeStatus(), Status::Success);
        EXPECT_EQ(OnScreen<UIFormEyeVignette>(), nullptr) << "the flash takes its screen away";
    }
}

TEST_F(ScreenNodesTest, APlotStopsTheGameTypesItsLinesAndStartsTheGameOnceItsScreenHasClosed) {
    GameSystem::StartGame();
    auto* owner = RunStory(R"(<PlayUIFormPlot plotId="钥匙的来历"/>)");
    host->Step();
    EXPECT_FALSE(GameSystem::IscGameStart) << "the game stands still while the plot is told";
    ASSERT_NE(OnScreen<UIFormPlot>(), nullptr);
    host->Advance(0.3);
    EXPECT_TRUE(Shows("这把")) << "the first line is typing";
    EXPECT_FALSE(Shows(firstLine));

    host->Advance(8);
    EXPECT_TRUE(Shows(firstLine));
    EXPECT_TRUE(Shows(lastLine));
    EXPECT_EQ(owner->TreeStatus(), Status::Running) << "the last line waits for a tap";
    EXPECT_FALSE(GameSystem::IscGameStart);

    ASSERT_TRUE(TapPlot());
    host->Advance(0.3);
    EXPECT_EQ(owner->TreeStatus(), Status::Running) << "the screen is fading out";
    host->Advance(0.3);
    EXPECT_EQ(owner->TreeStatus(), Status::Success);
    EXPECT_EQ(OnScreen<UIFormPlot>(), nullptr);
    EXPECT_TRUE(GameSystem::IscGameStart);
}

TEST_F(ScreenNodesTest, AnAbortedPlotPlaysOnUnlessTheNodeClosesItAndTheGameIsNotStarted) {
    for (const bool closePlotOnAbort : {false, true}) {
        SCOPED_TRACE(closePlotOnAbort ? "closing on abort" : "leaving it open");
        const std::string flag = closePlotOnAbort ? "true" : "false";
        auto* owner =
            RunStory(R"(<Timeout msec="500"><PlayUIFormPlot plotId="钥匙的来历" closePlotOnAbort=")" + flag +
                     R"("/></Timeout>)");
        host->Advance(0.6);
        EXPECT_EQ(owner->TreeStatus(), Status::Failure);
        host->Advance(0.6);
        EXPECT_EQ(OnScreen<UIFormPlot>() != nullptr, !closePlotOnAbort);
        EXPECT_FALSE(GameSystem::IscGameStart);
        if (UIFormPlot* plot = OnScreen<UIFormPlot>())
            plot->OnClose();
        host->Advance(0.6);
    }
}

TEST_F(ScreenNodesTest, APlotIdWithoutARecordClosesTheScreenAtOnceWhenTheNodeAllowsIt) {
    auto* owner = RunStory(R"(<Sequence>
        <SetBlackboard output_key="plot" value="无人记得的往事"/>
        <PlayUIFormPlot plotId="{plot}" failWhenPlotMissing="false" startGameWhenComplete="false"/>
    </Sequence>)");
    host->Advance(0.7);
    EXPECT_EQ(owner->TreeStatus(), Status::Success);
    EXPECT_EQ(OnScreen<UIFormPlot>(), nullptr);
    EXPECT_FALSE(GameSystem::IscGameStart);

    EXPECT_EQ(RunOneTick(R"(<Sequence>
        <SetBlackboard output_key="plot" value="无人记得的往事"/>
        <PlayUIFormPlot plotId="{plot}"/>
    </Sequence>)"),
              Status::Failure);
    EXPECT_TRUE(Warned("PlayUIFormPlot failed: plot data is missing."));
}

TEST_F(ScreenNodesTest, WithoutTheLayerCanvasNoScreenCanBeHadAndAPlotLeavesTheGameStopped) {
    Platform::Object::Destroy(UISystem::CS()->gameObject());
    host->GetRuntime().FlushDestroys();
    struct Case {
        std::string node;
        Status status;
        std::string warning;
    };
    const Case cases[] = {
        {"<PlayUIFormEye/>", Status::Failure, "PlayUIFormEye failed: UIFormEye could not be created."},
        {R"(<PlayUIFormEye failWhenUnavailable="false"/>)", Status::Success,
         "PlayUIFormEye failed: UIFormEye could not be created."},
        {"<PlayUIFormEyeVignetteRedFlash/>", Status::Failure,
         "PlayUIFormEyeVignetteRedFlash failed: UIFormEyeVignette could not be created."},
        {R"(<PlayUIFormPlot plotId="钥匙的来历"/>)", Status::Failure,
         "PlayUIFormPlot failed: UIFormPlot could not be created."},
    };
    for (const Case& c : cases) {
        log.Clear();
        GameSystem::StartGame();
        EXPECT_EQ(RunOneTick(c.node), c.status) << c.node;
        EXPECT_TRUE(Warned(c.warning)) << c.node;
    }
    EXPECT_FALSE(GameSystem::IscGameStart) << "the plot stopped the game before it found no screen";
}

class ScreenNodesWithoutGameTest : public StoryWithoutGame {};

TEST_F(ScreenNodesWithoutGameTest, WithoutAUISystemTheNodesWarnAndFailOrSucceedAsTheyAreTold) {
    struct Case {
        std::string node;
        Status status;
        std::string warning;
    };
    const Case cases[] = {
        {"<PlayUIFormEye/>", Status::Failure, "PlayUIFormEye failed: UISystem is not initialized."},
        {R"(<PlayUIFormEye failWhenUnavailable="false"/>)", Status::Success,
         "PlayUIFormEye failed: UISystem is not initialized."},
        {"<PlayUIFormEyeVignetteRedFlash/>", Status::Failure,
         "PlayUIFormEyeVignetteRedFlash failed: UISystem is not initialized."},
        {R"(<PlayUIFormEyeVignetteRedFlash failWhenUnavailable="false"/>)", Status::Success,
         "PlayUIFormEyeVignetteRedFlash failed: UISystem is not initialized."},
        {R"(<PlayUIFormPlot plotData="Data/Plot/钥匙的来历"/>)", Status::Failure,
         "PlayUIFormPlot failed: UISystem is not initialized."},
        {"<PlayUIFormPlot/>", Status::Failure, "PlayUIFormPlot failed: plot data is missing."},
    };
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_EQ(Tick(c.node), c.status) << c.node;
        EXPECT_TRUE(Warned(c.warning)) << c.node;
    }
}

} // namespace
