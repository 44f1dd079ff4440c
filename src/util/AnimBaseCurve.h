#pragma once

#include <vector>

namespace Kestrel {

struct AnimCurveKey {
    float time = 0;
    float value = 0;
};

// The curve an AnimBase plays: keys in increasing time order, straight between them,
// holding the end values outside. It offers what the runtime's animation curve offers
// (keys and a value at a time), so the animation can move onto that curve unchanged.
class AnimCurve {
public:
    AnimCurve() = default;
    explicit AnimCurve(std::vector<AnimCurveKey> keys) : keys_(std::move(keys)) {}

    static AnimCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
        return AnimCurve({{timeStart, valueStart}, {timeEnd, valueEnd}});
    }

    // 0 for a curve without keys.
    float Evaluate(float time) const;
    const std::vector<AnimCurveKey>& Keys() const { return keys_; }

private:
    std::vector<AnimCurveKey> keys_;
};

} // namespace Kestrel
