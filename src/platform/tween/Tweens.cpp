#include "platform/tween/Tweens.h"

#include "platform/runtime/Runtime.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenNode.h"

#include <algorithm>
#include <cassert>

namespace Platform {
namespace {

template <class T>
std::shared_ptr<Detail::TweenNode> MakeValueTween(std::function<T()> getter, std::function<void(T)> setter,
                                                  T end, double duration) {
    assert(getter && setter && "a tween needs a getter and a setter");
    auto node = std::make_shared<Detail::ValueTweenNode<T>>();
    node->getter = std::move(getter);
    node->setter = std::move(setter);
    node->end = end;
    node->duration = std::max(0.0, duration);
    return node;
}

} // namespace

Tween Tweens::Start(std::shared_ptr<Detail::TweenNode> node) {
    Tween handle(node);
    Runtime::Current().Extension<TweenManager>().Add(std::move(node));
    return handle;
}

Tween Tweens::Create(std::function<float()> getter, std::function<void(float)> setter, float end,
                     double duration) {
    return Start(MakeValueTween(std::move(getter), std::move(setter), end, duration));
}

Tween Tweens::Create(std::function<int()> getter, std::function<void(int)> setter, int end, double duration) {
    return Start(MakeValueTween(std::move(getter), std::move(setter), end, duration));
}

Tween Tweens::Create(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                     double duration) {
    return Start(MakeValueTween(std::move(getter), std::move(setter), end, duration));
}

TweenSequence Tweens::Sequence() {
    return TweenSequence(Start(std::make_shared<Detail::SequenceNode>()).node_);
}

} // namespace Platform
