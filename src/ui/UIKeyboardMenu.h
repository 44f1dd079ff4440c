#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace Kestrel::UI {

// A screen's buttons reached by keyboard: Up and Down (or Tab) go from row to row, Left and
// Right along a row, Return or Space presses the button in focus. The focus frame shows over that
// button from the first key on, so that a player who only taps never sees it. Buttons that are
// not active are passed over.
class UIKeyboardMenu : public Platform::Component {
public:
    struct Row {
        std::vector<Platform::Ref<Platform::Button>> buttons;

        void Fields(Platform::FieldVisitor& v) { v.Field("buttons", buttons); }
    };

    std::vector<Row> rows;
    // Stretched over the button in focus, a little larger.
    Platform::Ref<Platform::RectTransform> focusFrame;
    float focusMargin = 12;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("rows", rows);
        v.Field("focusFrame", focusFrame);
        v.Field("focusMargin", focusMargin);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Its steps only react to keys, which come with frames of their own.
    Platform::FrameNeed FramesNeeded() const override { return Platform::FrameNeed::None; }

private:
    Platform::Button* Focused() const;
    // Moves by `rowStep` rows or `columnStep` buttons to the next active button that way.
    void Move(int rowStep, int columnStep);
    void ShowFrame();

    int row_ = 0;
    int column_ = 0;
    bool keyboardUsed_ = false;
};

} // namespace Kestrel::UI
