#pragma once

#include <vector>

namespace Platform {

// One key of a curve: the value at a time and the slopes on either side of it.
struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    friend bool operator==(const CurveKey&, const CurveKey&) = default;
};

// A curve through keys in increasing time order; each segment is a cubic Hermite
// spline from the out-tangent of its first key to the in-tangent of its second.
// Before the first key and after the last the curve holds the end values.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {}

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // A curve that starts and ends flat.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    const std::vector<CurveKey>& Keys() const { return keys_; }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    std::vector<CurveKey> keys_;
};

} // namespace Platform
