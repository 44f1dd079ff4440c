#pragma once

#include "platform/math/Color.h"
#include "platform/runtime/Ref.h"
#include "platform/tween/Ease.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Platform {

enum class KillMode;

namespace Detail {

// The shared state of a tween, a sequence or a sequence's callback. The manager (or the
// sequence a node was put in) owns it; handles hold it weakly.
struct TweenNode {
    virtual ~TweenNode() = default;

    // Seconds from the start of the delay to the end.
    double Span() const { return delay + Duration(); }
    virtual double Duration() const { return 0; }

    // Moves to `localTime` seconds after the node began (its delay included): starts it once the
    // delay has passed, applies the eased progress, runs OnUpdate and, at the end, OnComplete.
    void AdvanceTo(double localTime);
    // AdvanceTo for a tween that sits in no sequence: a failing setter or callback is logged and
    // ends the tween instead of escaping into the frame loop.
    void Play(double localTime);
    void Kill(KillMode mode);
    bool OwnerGone() const;
    bool IsActive() const;

    double delay = 0;
    Ease ease = defaultEase;
    bool unscaled = false;
    // Empty: never held.
    std::function<bool()> holdWhile;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    Ref<Object> owner;
    bool linked = false;

    // Set once the node sits in a sequence; the sequence then drives it.
    std::weak_ptr<TweenNode> parent;
    bool nested = false;

    std::int64_t createdFrame = 0;
    double time = 0;
    bool started = false;
    bool ended = false;
    bool completing = false;

protected:
    // Called once, when the delay has passed; a value tween reads its start value here.
    virtual void Begin() {}
    // Shows the state `elapsed` seconds after the delay; infinity stands for the end.
    virtual void Apply(double elapsed) { (void)elapsed; }
    // The eased progress after `elapsed` seconds.
    float Eased(double elapsed) const;
};

inline float Interpolate(float from, float to, float t) {
    return from + (to - from) * t;
}
inline int Interpolate(int from, int to, float t) {
    return static_cast<int>(std::lround(from + (static_cast<double>(to) - from) * t));
}
inline Color Interpolate(const Color& from, const Color& to, float t) {
    return Color::Lerp(from, to, t);
}

template <class T> struct ValueTweenNode final : TweenNode {
    std::function<T()> getter;
    std::function<void(T)> setter;
    T start{};
    T end{};
    double duration = 0;

    double Duration() const override { return duration; }

protected:
    void Begin() override { start = getter(); }
    void Apply(double elapsed) override { setter(Interpolate(start, end, Eased(elapsed))); }
};

struct SequenceNode final : TweenNode {
    struct Entry {
        double position;
        std::shared_ptr<TweenNode> node;
    };

    SequenceNode() { ease = Ease::Linear; }

    double Duration() const override;

    std::vector<Entry> entries;
    // End of the timeline as far as intervals and callbacks reach.
    double intervalEnd = 0;
    // Where the last appended item starts; Join places the next one there too.
    double lastAppended = 0;

protected:
    void Apply(double elapsed) override;
};

} // namespace Detail
} // namespace Platform
