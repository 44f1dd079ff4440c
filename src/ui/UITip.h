#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/ui/Button.h"
#include "ui/UIFloatingBase.h"

#include <functional>

namespace Kestrel::UI::Floating {

// A tip over the whole layer: its content root is scaled to the screen, and a callback runs
// once when it closes.
class UITip : public UIFloatingBase {
public:
    Platform::Ref<Platform::RectTransform> MainTF;
    std::function<void()> Call;

    // Returns the tip to the pool of its template.
    void Push() override;
    // Sets the close callback, replacing any earlier one (an empty one is allowed).
    virtual void InitCall(std::function<void()> call);
    // Runs `call` after the callbacks already set; an empty one is ignored.
    virtual void AddCall(std::function<void()> call);
    // Closes the tip after `Time` seconds of game time; a plain tip has no timer.
    virtual void Push(float Time);
    // Calls the close callback once, if one is set.
    virtual void RunCall();
    // Runs the close callback, then returns the tip to the pool.
    virtual void OnClose();
    // Scales the content root to the screen.
    void InitMainTFScale(bool isPosition);

    void Fields(Platform::FieldVisitor& v);

protected:
    // Replaces the run-time click listeners of `button` by this tip's OnClose.
    void BindClose(Platform::Button* button);
    // OnClose after `seconds` of game time, unless the tip was closed before.
    void CloseAfter(float seconds);
};

} // namespace Kestrel::UI::Floating
