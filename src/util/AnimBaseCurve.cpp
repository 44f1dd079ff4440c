#include "util/AnimBaseCurve.h"

namespace Kestrel {

float AnimCurve::Evaluate(float time) const {
    if (keys_.empty())
        return 0;
    if (time <= keys_.front().time)
        return keys_.front().value;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const AnimCurveKey& a = keys_[i - 1];
        const AnimCurveKey& b = keys_[i];
        if (time <= b.time) {
            const float span = b.time - a.time;
            return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
        }
    }
    return keys_.back().value;
}

} // namespace Kestrel
