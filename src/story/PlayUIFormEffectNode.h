#pragma once

#include "platform/behavior/ActionNode.h"
#include "platform/behavior/Shared.h"
#include "platform/runtime/Ref.h"
#include "ui/UICSLayer.h"
#include "ui/UIFormFloat.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace Kestrel::BehaviorTree {

// A node that plays a one-shot effect on a screen of the UI system (the eyes, the red flash) and
// runs until the screen calls back, or until the screen goes away without calling back.
class PlayUIFormEffectNode : public Platform::BehaviorTree::ActionNode {
public:
    Platform::BehaviorTree::Shared<bool> failWhenUnavailable{true};
    UI::UICSLayer layer = UI::UICSLayer::LayerCursor;
    // What it waits for changes only in frames, which run anyway around such a change.
    double WakeTime() const override { return std::numeric_limits<double>::infinity(); }

protected:
    // `nodeName` and `formName` ("PlayUIFormEye", "UIFormEye") name the node and its screen in warnings.
    PlayUIFormEffectNode(std::string nodeName, std::string formName)
        : nodeName_(std::move(nodeName)), formName_(std::move(formName)) {}

    // Starts the effect with `onComplete` as its completion callback; the screen that plays it,
    // or nullptr when the UI system gave none.
    virtual UI::UIFormFloat* PlayEffect(std::function<void()> onComplete) = 0;

    void OnStart() override;
    Platform::BehaviorTree::Status OnUpdate() override;
    void OnEnd(Platform::BehaviorTree::Ending) override;

private:
    void Fail(const std::string& why);

    std::string nodeName_;
    std::string formName_;
    Platform::Ref<UI::UIFormFloat> form;
    bool failed = false;
    // Set by the screen's callback. Each run has its own, so that the callback of a screen from
    // an earlier run, or one that outlives the node, finishes nothing.
    std::shared_ptr<bool> finished = std::make_shared<bool>(false);
};

} // namespace Kestrel::BehaviorTree
