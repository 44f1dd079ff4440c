#pragma once

#include "data/DataHint.h"
#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIFormFloat.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kestrel::UI {

// The hint card: the hint of the player's stage now, its steps from a nudge to the exact move.
// Opening it shows the first step; each tap on ButtonNext (or Return, Space or H) shows one more,
// and the steps shown stay shown for that stage. A stage the player has passed is never shown.
class UIFormHint : public UIFormFloat {
public:
    // One label per step, in order; labels past the stage's steps stay hidden.
    std::vector<Platform::Ref<Platform::Text>> TextSteps;
    Platform::Ref<Platform::Button> ButtonNext;
    // Shown in the first label when no stage holds.
    std::string noStageText = "该找的都找到了。快离开这里吧。";

    std::shared_ptr<Data::DataHint> stage;

    // Opens the card over the room for the stage the game state is in now.
    static UIFormHint* Open();
    // Shows one more step of the stage.
    void RevealNext();
    void OnClose() override;
    UIBackKey BackKey() const override { return UIBackKey::Close; }

    void Fields(Platform::FieldVisitor& v) {
        UIFormFloat::Fields(v);
        v.Field("TextSteps", TextSteps);
        v.Field("ButtonNext", ButtonNext);
        v.Field("noStageText", noStageText);
    }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    // Its steps only react to keys, which come with frames of their own.
    Platform::FrameNeed FramesNeeded() const override { return Platform::FrameNeed::None; }

private:
    void Show();
    void RefreshSteps();

    // The key that opened the card is not also a tap on it.
    std::int64_t openedFrame_ = -1;
};

} // namespace Kestrel::UI
