#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "ui/UIFloatingBase.h"

#include <string_view>

namespace Kestrel::UI::Floating {

// A speech bubble at a world point whose text types itself out; it goes back to the pool one
// second of game time after it was shown.
class UIFloatingDialogue : public UIFloatingBase {
public:
    // Characters per line of the bubble.
    static constexpr int LineLength = 20;

    Platform::Ref<Platform::Text> TextHint;

    // Stops the typing of an earlier show.
    void Init(UIFloatTFType type) override;
    // Types `str` (through the localisation hook, wrapped at LineLength) at `point`, one
    // character per second of the wrapped text's length; `length` is not used.
    virtual void Init(Platform::Vector3 point, std::string_view str, int length);
    void Push() override;

    void Fields(Platform::FieldVisitor& v);

private:
    Platform::Tween typing_;
};

} // namespace Kestrel::UI::Floating
