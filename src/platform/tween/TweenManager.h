#pragma once

#include "platform/runtime/RuntimeExtension.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Platform {

namespace Detail {
struct TweenNode;
}

// Runs the tweens and sequences of the current runtime, once per frame after routines.
// Tweens are made through Tweens; the runtime holds it as an extension.
class TweenManager : public RuntimeExtension {
public:
    TweenManager();
    ~TweenManager() override;

    // Tweens and sequences that have not ended; tweens inside a sequence count with it.
    std::size_t Count() const;

    void Tick() override;
    double SecondsUntilDue() const override;

private:
    friend class Tweens;
    void Add(std::shared_ptr<Detail::TweenNode> node);
    void Sweep();

    std::vector<std::shared_ptr<Detail::TweenNode>> nodes_;
};

} // namespace Platform
