#include "StoryScreenTest.h"

#include "data/DataSystem.h"
#include "platform/runtime/Time.h"
#include "platform/text/LineBreakRules.h"
#include "platform/text/Utf8.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/UISystem.h"
#include "ui/screens/UIFormPlot.h"

#include <memory>
#include <string>
#include <vector>

using Kestrel::Data::DataPlot;
using Kestrel::Data::DataPlotItem;
using Kestrel::UI::UICSLayer;
using Kestrel::UI::UIFormPlot;
using Kestrel::UI::UISystem;

namespace {

const std::string tenCharacters = "一二三四五六七八九十";

DataPlotItem Line(std::string text, float typeInterval, float waitAfter, bool autoPlay,
                  bool clickFastShow = true) {
    DataPlotItem line;
    line.Text = std::move(text);
    line.TypeInterval = typeInterval;
    line.WaitAfter = waitAfter;
    line.AutoPlay = autoPlay;
    line.ClickFastShow = clickFastShow;
    return line;
}

std::shared_ptr<DataPlot> PlotOf(std::vector<DataPlotItem> lines) {
    auto plot = std::make_shared<DataPlot>();
    plot->Items = std::move(lines);
    return plot;
}

class PlotScreenTest : public StoryScreenTest {
protected:
    UIFormPlot* Open() {
        UIFormPlot* form = UISystem::GetUIForm<UIFormPlot>(UICSLayer::LayerFloating);
        EXPECT_NE(form, nullptr);
        return form;
    }

    // Plays `plot` on a new screen and counts the callback's runs in `completed`.
    UIFormPlot* Play(std::shared_ptr<DataPlot> plot) {
        UIFormPlot* form = Open();
        if (form)
            form->Play(std::move(plot), [this] {
                ++completed;
                activeAtCompletion = form_ && form_->gameObject()->ActiveInHierarchy();
            });
        form_ = form;
        return form;
    }

    // What the lines on screen show, top to bottom.
    static std::vector<std::string> Shown(const UIFormPlot* form) {
        std::vector<std::string> texts;
        for (const Platform::Ref<Kestrel::UI::UIFormPlotItem>& line : form->activeItems)
            if (line && line->gameObject()->ActiveInHierarchy())
                texts.push_back(line->Text->VisibleText());
        return texts;
    }

    static float LineAlpha(const UIFormPlot* form, std::size_t index) {
        return Platform::CanvasGroup::AlphaOf(form->activeItems.at(index)->gameObject());
    }

    void TapPlot() { Tap("UIFormPlot"); }

    static constexpr double frameSeconds = Platform::HeadlessHost::defaultFrameSeconds;

    int completed = 0;
    bool activeAtCompletion = true;

private:
    Platform::Ref<UIFormPlot> form_;
};

// Frames of 1/64 s here: they add up exactly, so that an end that falls on a frame's boundary
// is reached in that frame.
TEST_F(PlotScreenTest, ALineFadesInWhileItTypesAndEachCharacterAppearsWhenItsIntervalHasPassed) {
    constexpr double frame = 1.0 / 64;
    UIFormPlot* form = Play(PlotOf({Line(tenCharacters, 0.05f, 0.25f, false)}));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Shown(form), std::vector<std::string>{""});
    EXPECT_EQ(LineAlpha(form, 0), 0);
    struct Case {
        int frames; // since the play
        std::size_t characters;
    };
    int frames = 0;
    for (const Case c :
         {Case{1, 0}, Case{3, 0}, Case{4, 1}, Case{6, 1}, Case{7, 2}, Case{16, 5}, Case{31, 9}}) {
        host->Frames(c.frames - frames, frame);
        frames = c.frames;
        SCOPED_TRACE(std::to_string(frames) + " frames");
        EXPECT_EQ(Shown(form).at(0), tenCharacters.substr(0, 3 * c.characters));
        EXPECT_TRUE(form->activeItems[0]->IsTyping());
        if (frames == 6) {
            EXPECT_GT(LineAlpha(form, 0), 0.5f);
            EXPECT_LT(LineAlpha(form, 0), 1);
        }
    }
    EXPECT_FLOAT_EQ(LineAlpha(form, 0), 1) << "the fade takes 0.2 s";

    host->Frames(1, frame);
    EXPECT_EQ(Shown(form).at(0), tenCharacters) << "typed out at 0.5 s";
    EXPECT_FALSE(form->activeItems[0]->IsTyping());
    EXPECT_FALSE(form->activeItems[0]->IsReady()) << "its pause after the text has begun";
    host->Frames(15, frame);
    EXPECT_FALSE(form->activeItems[0]->IsReady());
    host->Frames(1, frame);
    EXPECT_TRUE(form->activeItems[0]->IsReady()) << "ready at 0.5 s plus its pause";
    EXPECT_EQ(completed, 0) << "a line without auto-play waits for a tap";
}

TEST_F(PlotScreenTest, ThePlotGoesOnWhileTheRuntimeIsPaused) {
    Platform::Time::SetTimeScale(0);
    UIFormPlot* form = Play(PlotOf({Line(tenCharacters, 0.05f, 0, true)}));
    host->Advance(0.5 + frameSeconds);
    EXPECT_EQ(Shown(form).at(0), tenCharacters);
    host->Advance(0.5 + frameSeconds);
    EXPECT_EQ(completed, 1);
}

TEST_F(PlotScreenTest, ALineWithoutTypingOrFadeIsWholeAtOnceAndReadyAtOnceOrAfterItsPause) {
    UIFormPlot* form = Open();
    form->LineFadeTime = 0;
    form->Play(PlotOf({Line("立刻出现", 0, 0, false), Line("停一下", 0, 0.25f, false)}));
    EXPECT_EQ(Shown(form), std::vector<std::string>{"立刻出现"});
    EXPECT_EQ(LineAlpha(form, 0), 1);
    EXPECT_TRUE(form->activeItems[0]->IsReady());

    TapPlot();
    EXPECT_EQ(Shown(form), (std::vector<std::string>{"立刻出现", "停一下"}));
    EXPECT_FALSE(form->activeItems[1]->IsReady());
    host->Advance(0.25);
    EXPECT_TRUE(form->activeItems[1]->IsReady());
}

TEST_F(PlotScreenTest, ATapCompletesTypingThatAllowsItAndMovesOnOnlyOnceTheLineIsReady) {
    UIFormPlot* form =
        Play(PlotOf({Line(tenCharacters, 0.1f, 0.5f, false), Line("第二行", 0.1f, 0, false, false)}));
    host->Advance(0.2);
    TapPlot();
    EXPECT_EQ(Shown(form), std::vector<std::string>{tenCharacters}) << "the whole line at once";
    TapPlot();
    EXPECT_EQ(Shown(form).size(), 1u) << "a tap during the pause after the text does nothing";
    host->Advance(0.5);
    TapPlot();
    ASSERT_EQ(Shown(form).size(), 2u);

    host->Advance(0.1);
    TapPlot();
    EXPECT_NE(Shown(form).at(1), "第二行") << "this line does not allow it: it only types on";
    EXPECT_TRUE(form->activeItems[1]->IsTyping());
    host->Advance(0.3);
    EXPECT_EQ(Shown(form).at(1), "第二行");
}

TEST_F(PlotScreenTest, AnAutoPlayingPlotClosesAfterItsFadeAndRunsTheCallbackOnceWithTheScreenPutAway) {
    UIFormPlot* form = Play(PlotOf({Line("甲", 0, 0.1f, true), Line("乙", 0, 0.1f, true)}));
    EXPECT_TRUE(UISystem::IsForm());
    host->Advance(0.2 + 0.1 + 2 * frameSeconds);
    EXPECT_EQ(Shown(form), (std::vector<std::string>{"甲", "乙"}));
    host->Advance(0.2 + 0.1 + 2 * frameSeconds);
    EXPECT_TRUE(form->isClosing);
    EXPECT_FALSE(UISystem::IsForm()) << "no longer an open form once closing starts";
    EXPECT_TRUE(form->gameObject()->ActiveInHierarchy()) << "still fading out";

    TapPlot();
    EXPECT_EQ(Shown(form).size(), 2u) << "a tap during the fade does nothing";
    host->Advance(0.45);
    EXPECT_EQ(completed, 0);
    host->Advance(0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(activeAtCompletion) << "the callback runs once the screen is back in the pool";
    host->Advance(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Open(), form) << "the next plot reuses the screen";
}

TEST_F(PlotScreenTest, AnInterruptedPlotNeverRunsItsCallback) {
    UIFormPlot* form = Play(PlotOf({Line("一", 0, 0, true)}));
    form->Play(PlotOf({Line("二", 0, 0, true)}));
    host->Advance(2);
    EXPECT_EQ(completed, 0) << "replaced by a second play";

    form = Play(PlotOf({Line("三", 0, 0, true)}));
    host->Advance(0.3);
    ASSERT_TRUE(form->isClosing);
    form->gameObject()->SetActive(false);
    host->Advance(2);
    EXPECT_EQ(completed, 0) << "disabled before it had closed";
    EXPECT_FALSE(UISystem::IsForm());
}

TEST_F(PlotScreenTest, AMissingOrEmptyPlotIsNeverShownAndStillRunsItsCallbackAfterTheFade) {
    for (const std::shared_ptr<DataPlot>& plot : {std::shared_ptr<DataPlot>(), PlotOf({})}) {
        completed = 0;
        UIFormPlot* form = Play(plot);
        EXPECT_EQ(Platform::CanvasGroup::AlphaOf(form->gameObject()), 0);
        EXPECT_FALSE(UISystem::IsForm());
        host->Advance(0.45);
        EXPECT_EQ(completed, 0);
        host->Advance(0.1);
        EXPECT_EQ(completed, 1);
    }
    completed = 0;
    UIFormPlot* form = Open();
    form->Play("没有这段剧情", [this] { ++completed; });
    host->Advance(0.55);
    EXPECT_EQ(completed, 1);
}

TEST_F(PlotScreenTest, TheStoryOfTheKeyPlaysFromItsRecordAndWaitsForATapAtItsLastLine) {
    UIFormPlot* form = Open();
    form->Play("钥匙的来历", [this] { ++completed; });
    EXPECT_TRUE(UISystem::IsForm());
    host->Advance(15 * 0.08 + 1.2 + 11 * 0.1 + 1.5 + 15 * 0.08 + 1.2);
    EXPECT_EQ(Shown(form), (std::vector<std::string>{"这把钥匙……我好像在哪里见过。", "是外婆书桌抽屉的钥匙。",
                                                     "她说过，要紧的东西都锁在里面。"}));
    host->Advance(2);
    EXPECT_EQ(completed, 0);
    TapPlot();
    host->Advance(0.5 + 2 * frameSeconds);
    EXPECT_EQ(completed, 1);
}

TEST_F(PlotScreenTest, TheListGrowsDownwardsAndStaysScrolledToItsNewestLine) {
    std::vector<DataPlotItem> lines;
    for (int i = 1; i <= 12; ++i)
        lines.push_back(Line("第" + std::to_string(i) + "行", 0, 0, true));
    lines.back().AutoPlay = false;
    UIFormPlot* form = Play(PlotOf(lines));
    host->Advance(12 * (0.2 + 2 * frameSeconds));
    ASSERT_EQ(Shown(form).size(), 12u) << "earlier lines stay until the plot ends";
    EXPECT_FLOAT_EQ(form->ScrollView->VerticalNormalizedPosition(), 0);
    const Platform::Rect viewport = form->ScrollView->ViewportRect()->WorldRect();
    const auto placed = [&](std::size_t index) {
        return Platform::RectTransform::Of(form->activeItems[index]->gameObject())->WorldRect();
    };
    EXPECT_GE(placed(11).y, viewport.y - 0.5f) << "the newest line shows in full";
    EXPECT_GE(placed(0).y, viewport.y + viewport.height) << "the first has scrolled out above";
}

// Rows of text that the viewport's top edge cuts through, top to bottom, as "line/row".
std::vector<std::string> RowsCutAtTheTop(const UIFormPlot* form) {
    const float edge = form->ScrollView->ViewportRect()->WorldRect().Max().y;
    std::vector<std::string> cut;
    for (std::size_t index = 0; index < form->activeItems.size(); ++index) {
        Platform::Text* label = form->activeItems[index]->Text.Get();
        const Platform::TextLayoutResult& layout = label->Layout();
        const Platform::Rect box = Platform::RectTransform::Of(label->gameObject())->WorldRect();
        const float rowHeight = box.height / static_cast<float>(layout.lines.size());
        for (std::size_t row = 0; row < layout.lines.size(); ++row) {
            const float top = box.Max().y - rowHeight * static_cast<float>(row);
            if (top > edge + 1 && top - rowHeight < edge - 1)
                cut.push_back(std::to_string(index) + "/" + std::to_string(row));
        }
    }
    return cut;
}

TEST_F(PlotScreenTest, AtTheNewestLineNoOlderRowIsCutInHalfAtTheTop) {
    // Lines of one, two and three rows (a row holds 19 characters), so that the top edge comes
    // to lie anywhere in a row.
    std::vector<DataPlotItem> lines;
    for (int i = 0; i < 9; ++i) {
        std::string text;
        for (int character = 0; character < 8 + 20 * (i % 3); ++character)
            text += tenCharacters.substr(static_cast<std::size_t>(character % 10) * 3, 3);
        lines.push_back(Line(text, 0, 0, false));
    }
    UIFormPlot* form = Play(PlotOf(lines));
    ASSERT_NE(form, nullptr);
    for (std::size_t shown = 1; shown <= lines.size(); ++shown) {
        host->Advance(0.2 + 2 * frameSeconds);
        SCOPED_TRACE(std::to_string(shown) + " lines");
        ASSERT_EQ(Shown(form).size(), shown);
        EXPECT_EQ(RowsCutAtTheTop(form), std::vector<std::string>{});
        const Platform::Rect viewport = form->ScrollView->ViewportRect()->WorldRect();
        const Platform::Rect newest =
            Platform::RectTransform::Of(form->activeItems.back()->gameObject())->WorldRect();
        EXPECT_GE(newest.y, viewport.y - 0.5f) << "the newest line shows in full";
        TapPlot();
    }
}

TEST_F(PlotScreenTest, ADragAnywhereScrollsBackToEarlierLinesAndNeverMovesThePlotOn) {
    std::vector<DataPlotItem> lines;
    for (int i = 1; i <= 8; ++i)
        lines.push_back(Line("第" + std::to_string(i) + "行", 0, 0, false));
    lines.push_back(Line(tenCharacters, 0.1f, 0, false));
    UIFormPlot* form = Play(PlotOf(lines));
    ASSERT_NE(form, nullptr);
    for (int i = 1; i < 8; ++i) {
        host->Advance(0.2 + 2 * frameSeconds);
        TapPlot();
    }
    host->Advance(0.2 + 2 * frameSeconds);
    ASSERT_EQ(Shown(form).size(), 8u);
    const Platform::Rect viewport = form->ScrollView->ViewportRect()->WorldRect();
    const auto placed = [&](std::size_t index) {
        return Platform::RectTransform::Of(form->activeItems[index]->gameObject())->WorldRect();
    };
    ASSERT_GT(placed(0).y, viewport.Max().y) << "the first line has scrolled out above";

    // Down from the room above the text box (UI space: y up), where a tap moves on.
    host->DragBetween({540, 1500}, {540, 700});
    host->Advance(0.1);
    EXPECT_EQ(Shown(form).size(), 8u) << "a drag is no tap";
    EXPECT_LE(placed(0).Max().y, viewport.Max().y + 0.5f) << "the first line is back in view";
    EXPECT_GE(placed(0).y, viewport.y);

    TapPlot();
    host->Advance(0.3);
    ASSERT_EQ(Shown(form).size(), 9u) << "a tap moves on";
    EXPECT_FLOAT_EQ(form->ScrollView->VerticalNormalizedPosition(), 0) << "a new line scrolls to the end";
    host->DragBetween({540, 1500}, {540, 700});
    const float scrolledBack = form->ScrollView->VerticalNormalizedPosition();
    EXPECT_GT(scrolledBack, 0);
    host->Advance(0.3);
    EXPECT_TRUE(form->activeItems.back()->IsTyping());
    EXPECT_FLOAT_EQ(form->ScrollView->VerticalNormalizedPosition(), scrolledBack)
        << "the typing line leaves the reader's place alone";
}

TEST_F(PlotScreenTest, NoParagraphOfAShippedPlotEndsWithOneCharacterAlone) {
    for (const char* plotId : {"密码错误一", "脚步声", "醒来", "密码错误二", "钥匙的来历", "门开了"}) {
        SCOPED_TRACE(plotId);
        std::vector<DataPlotItem> lines = Kestrel::DataSystem::GetPlot(plotId)->Items;
        for (DataPlotItem& line : lines) {
            line.TypeInterval = 0;
            line.WaitAfter = 0;
            line.AutoPlay = true;
        }
        lines.back().AutoPlay = false;
        UIFormPlot* form = Play(PlotOf(lines));
        ASSERT_NE(form, nullptr);
        host->Advance(0.2 * static_cast<double>(lines.size()) + 0.1);
        ASSERT_EQ(Shown(form).size(), lines.size());
        for (const Platform::Ref<Kestrel::UI::UIFormPlotItem>& line : form->activeItems) {
            const std::string& last = line->Text->Layout().lines.back();
            std::size_t characters = 0;
            for (std::size_t at = 0; at < last.size();)
                characters += !Platform::LineBreakRules::IsClosingPunctuation(Platform::Utf8::Next(last, at));
            EXPECT_GE(characters, 2u) << line->Text->text << " ends its last line with " << last;
        }
        form->OnClose();
        host->Advance(0.6);
    }
}

TEST_F(PlotScreenTest, ALineWithAnAppearSoundPlaysItWhenItStarts) {
    DataPlotItem line = Line("嗒", 0, 0, true);
    line.AppearAudio = "打字";
    Play(PlotOf({line, Line("静", 0, 0, true)}));
    const std::vector<std::string> played = Played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "Audio/打字"), 1);
}

TEST_F(PlotScreenTest, TheCallbackMayPlayTheNextPlotOnTheSameScreen) {
    UIFormPlot* form = Open();
    form->Play(PlotOf({Line("前一段", 0, 0, true)}), [this, form] {
        UIFormPlot* next = Open();
        EXPECT_EQ(next, form);
        next->Play(PlotOf({Line("后一段", 0, 0, false)}));
    });
    host->Advance(0.2 + 0.5 + 0.1);
    EXPECT_EQ(Shown(form), std::vector<std::string>{"后一段"});
    EXPECT_TRUE(form->gameObject()->ActiveInHierarchy());
    EXPECT_TRUE(UISystem::IsForm());
}

} // namespace

namespace {

class BarePlotScreenTest : public StoryScreenTest {
protected:
    BarePlotScreenTest() : StoryScreenTest(Testkit::FixturePath("story_screens_bare")) {}
};

TEST_F(BarePlotScreenTest, WithoutALineTemplateOrAGroupTheScreenWarnsAndClosesAtOnce) {
    UIFormPlot* form = UISystem::GetUIForm<UIFormPlot>(UICSLayer::LayerFloating);
    ASSERT_NE(form, nullptr);
    int completed = 0;
    form->Play(PlotOf({Line("没有模板", 0.05f, 0, true)}), [&completed] { ++completed; });
    EXPECT_TRUE(log.Contains("UIFormPlot missing Pref.", Platform::LogLevel::Warning));
    EXPECT_EQ(completed, 1) << "nothing to fade: closed within the call";
    EXPECT_FALSE(form->gameObject()->ActiveInHierarchy());
    EXPECT_FALSE(UISystem::IsForm());
}

} // namespace
