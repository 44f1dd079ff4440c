#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneWithInputsClamped) {
    for (std::size_t i = 0; i < EnumTraits<Ease>::names.size(); ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(EnumName(ease));
        EXPECT_EQ(Evaluate(ease, 0), 0);
        EXPECT_EQ(Evaluate(ease, 1), 1);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1);
    }
}

TEST(EaseTest, MidValuesFollowTheStandardCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EnumName(c.ease) << " at " << c.t;
}

TEST(EaseTest, DesignerDataNamesEasesByMemberName) {
    EXPECT_EQ(EnumName(Ease::OutQuad), "OutQuad");
    EXPECT_EQ(ParseEnum<Ease>("InOutBounce"), Ease::InOutBounce);
    EXPECT_EQ(ParseEnum<Ease>("Linear"), Ease::Linear);
    EXPECT_FALSE(ParseEnum<Ease>("outquad").has_value());
    EXPECT_EQ(defaultEase, Ease::OutQuad);
}

} // namespace
