#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Platform {

namespace Detail {
struct TweenNode;
}

// Runs the tweens and sequences of the current runtime, once per frame after routines.
// Tweens are made through Tweens.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();

    // Tweens and sequences that have not ended; tweens inside a sequence count with it.
    std::size_t Count() const;

    void Tick();

private:
    friend class Tweens;
    void Add(std::shared_ptr<Detail::TweenNode> node);
    void Sweep();

    std::vector<std::shared_ptr<Detail::TweenNode>> nodes_;
};

} // namespace Platform
