#include "StoryScreenTest.h"

#include "platform/content/Resources.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Image.h"
#include "ui/UIControlSystem.h"
#include "ui/UISystem.h"
#include "ui/screens/EyeLidEffect.h"
#include "ui/screens/UIFormEye.h"

#include <memory>
#include <string>

using Kestrel::UI::UICSLayer;
using Kestrel::UI::UIFormEye;
using Kestrel::UI::UISystem;

namespace {

class EyeScreenTest : public StoryScreenTest {
protected:
    // The open amount drawn in the last frame by the eye material; -1 when no eye was drawn.
    float DrawnOpenAmount() {
        for (const Platform::DrawCommand& command : host->UI().LastDrawList().commands)
            if (command.material && command.material->Shader() == Kestrel::UI::EyeLidEffect::shader)
                return command.material->GetFloat(UIFormEye::OpenAmountId);
        return -1;
    }
};

TEST_F(EyeScreenTest, TheEyesOpenAlongTheEaseInOutCurveAndTheScreenClosesAfterwards) {
    int completed = 0;
    UIFormEye* eye = UIFormEye::PlayOpenFromUISystem(-1, Count(completed));
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->gameObject()->Parent(), UISystem::CS()->LayerRoot(UICSLayer::LayerCursor));
    struct Case {
        double seconds; // since the play
        float amount;
    };
    double seconds = 0;
    for (const Case c :
         {Case{0, 0}, Case{0.2, 0.15625f}, Case{0.4, 0.5f}, Case{0.6, 0.84375f}, Case{0.79, 0.9996f}}) {
        host->Step(c.seconds - seconds);
        seconds = c.seconds;
        SCOPED_TRACE(std::to_string(seconds) + " s");
        EXPECT_NEAR(DrawnOpenAmount(), c.amount, 1e-3);
    }
    EXPECT_EQ(completed, 0);
    host->Step(0.01);
    EXPECT_EQ(completed, 1) << "0.8 s by default";
    EXPECT_FALSE(eye->gameObject()->ActiveInHierarchy()) << "back in the pool";
    host->Step();
    EXPECT_EQ(DrawnOpenAmount(), -1);
    host->Advance(1);
    EXPECT_EQ(completed, 1);
}

TEST_F(EyeScreenTest, AnOpeningOfNoLengthEndsWithinTheCall) {
    int completed = 0;
    UIFormEye* eye = UIFormEye::PlayOpenFromUISystem(0, Count(completed));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(eye->currentOpenAmount, 1);
    EXPECT_FALSE(eye->gameObject()->ActiveInHierarchy());
}

TEST_F(EyeScreenTest, ASecondPlayDropsTheFirstCallbackUnrun) {
    int first = 0, second = 0;
    UIFormEye* eye = UIFormEye::CreateFromUISystem();
    eye->PlayClose(0.5f, Count(first));
    host->Step(0.25);
    eye->PlayClose(0.5f, Count(second));
    EXPECT_EQ(eye->currentOpenAmount, 1) << "a play starts from its own start";
    host->Step(0.5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(EyeScreenTest, WhileTheEyeIsUpTheRoomTakesNoTap) {
    ASSERT_TRUE(DoorTakesTaps());
    UIFormEye::PlayOpenFromUISystem(1);
    host->Step(0.5);
    EXPECT_FALSE(DoorTakesTaps()) << "half open";
    host->Step(0.5);
    EXPECT_TRUE(DoorTakesTaps()) << "open and gone";
}

TEST_F(EyeScreenTest, AnOpeningAfterAClosingOpensTheEyeThatTheClosingLeftUp) {
    int closed = 0;
    UIFormEye* eye = UIFormEye::PlayCloseFromUISystem(0.5f, Count(closed));
    host->Step(0.5);
    EXPECT_EQ(closed, 1);
    host->Step();
    EXPECT_EQ(DrawnOpenAmount(), 0) << "the closed eye stays up";
    EXPECT_FALSE(DoorTakesTaps());

    EXPECT_EQ(UIFormEye::PlayCloseFromUISystem(0), eye) << "a second closing does not stack another eye";
    int opened = 0;
    EXPECT_EQ(UIFormEye::PlayOpenFromUISystem(0.5f, Count(opened)), eye);
    host->Step(0.25);
    EXPECT_NEAR(DrawnOpenAmount(), 0.5f, 1e-3) << "the opening starts from the closed eye";
    host->Step(0.25);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(DoorTakesTaps()) << "no eye is left over the room";
    EXPECT_EQ(DrawnOpenAmount(), -1);
}

TEST_F(EyeScreenTest, AClosingThatTheOpeningsCallbackStartsIsNotCutShort) {
    int closed = 0;
    UIFormEye* eye = UIFormEye::PlayOpenFromUISystem(
        0.25f, [&closed] { UIFormEye::PlayCloseFromUISystem(0.25f, [&closed] { ++closed; }); });
    host->Step(0.25);
    EXPECT_TRUE(eye->gameObject()->ActiveInHierarchy());
    host->Step(0.25);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(eye->currentOpenAmount, 0);
}

TEST_F(EyeScreenTest, TheOpeningBreathIsHeard) {
    UIFormEye::PlayOpenFromUISystem();
    EXPECT_EQ(Played().back(), "Audio/睁眼");
}

TEST_F(EyeScreenTest, EachEyeDrawsWithItsOwnCopyOfTheMaterialAndTakesItBackWhenSwapped) {
    UIFormEye* eye = UIFormEye::CreateFromUISystem();
    eye->SetOpenAmountRaw(0.3f);
    Platform::Image* image = eye->effectImage.Get();
    ASSERT_NE(eye->runtimeMaterial, nullptr);
    EXPECT_EQ(image->material, eye->runtimeMaterial);
    EXPECT_FLOAT_EQ(eye->runtimeMaterial->GetFloat(UIFormEye::OpenAmountId), 0.3f);
    const auto asset = Platform::Resources::Load<Platform::Material>("UI/Material/睁眼");
    EXPECT_EQ(asset->GetFloat(UIFormEye::OpenAmountId), 0) << "the shared asset is left alone";

    image->material = std::make_shared<Platform::Material>();
    eye->PlayOpen(1);
    host->Step(0.1);
    EXPECT_EQ(image->material, eye->runtimeMaterial);
}

class BareEyeScreenTest : public StoryScreenTest {
protected:
    BareEyeScreenTest() : StoryScreenTest(Testkit::FixturePath("story_screens_bare")) {}
};

// The fixture's eye has no eye material: its two plain lids slide apart.
TEST_F(BareEyeScreenTest, WithoutTheEyeMaterialTheLidsSlideOffByTheirHeightAndMore) {
    UIFormEye* eye = UIFormEye::CreateFromUISystem();
    ASSERT_TRUE(eye && eye->topLid && eye->bottomLid);
    EXPECT_TRUE(eye->topImage->Enabled());
    EXPECT_EQ(eye->topImage->color, Platform::Color::Black());
    EXPECT_FLOAT_EQ(eye->topLid->SizeDelta().y, 120) << "closed lids overlap";
    EXPECT_FLOAT_EQ(eye->topLid->AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(eye->bottomLid->AnchoredPosition().y, 0);

    eye->SetOpenAmountRaw(1);
    EXPECT_FLOAT_EQ(eye->topLid->GetRect().height, 1080);
    EXPECT_FLOAT_EQ(eye->topLid->AnchoredPosition().y, 1080 + 40);
    EXPECT_FLOAT_EQ(eye->bottomLid->AnchoredPosition().y, -(1080 + 40));
    eye->SetOpenAmount(0.25f);
    EXPECT_FLOAT_EQ(eye->topLid->AnchoredPosition().y, 1120 * 0.15625f) << "shaped by the opening curve";
}

TEST_F(BareEyeScreenTest, TheLidEyeBlocksTapsAndCallsBackLikeTheOther) {
    int closed = 0, opened = 0;
    UIFormEye* eye = UIFormEye::PlayCloseFromUISystem(0.25f, Count(closed));
    ASSERT_NE(eye, nullptr);
    host->Step(0.25);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(eye->canvasGroup->blocksRaycasts);
    EXPECT_TRUE(eye->blockerImage->raycastTarget);
    UIFormEye::PlayOpenFromUISystem(0.25f, Count(opened));
    host->Step(0.25);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(eye->gameObject()->ActiveInHierarchy());
}

} // namespace
