#pragma once

#include "data/DataPlotItem.h"
#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/tween/TweenSequence.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <functional>
#include <optional>
#include <string>

namespace Kestrel::UI {

// One line of the plot screen: it fades in, types its text out, waits, and then tells the
// screen that it is ready.
class UIFormPlotItem : public Platform::Component {
public:
    using LineCall = std::function<void(UIFormPlotItem* line)>;

    // The first label on the line or below it, inactive ones included, when empty.
    Platform::Ref<Platform::Text> Text;
    // The line's own group when empty; without one the label's colour alpha fades instead.
    Platform::Ref<Platform::CanvasGroup> GroupCanvas;
    std::optional<Data::DataPlotItem> data;
    std::string fullText;
    bool useUnscaledTime = false;
    Platform::TweenSequence textTween;
    Platform::RoutineHandle waitRoutine;
    LineCall readyCall;
    LineCall refreshCall;

    // The text is still appearing.
    bool IsTyping() const { return isTyping; }
    // The line has finished, its pause after the text included.
    bool IsReady() const { return isReady; }
    bool CanFastShow() const { return isTyping && data && data->ClickFastShow; }
    bool AutoPlay() const { return data && data->AutoPlay; }

    // Starts showing `item`: the appear sound, then the fade and the typing together.
    // `onRefresh` runs on every step of the text, `onReady` once the line has finished.
    void Play(const Data::DataPlotItem& item, bool useLocalString, float fadeTime, bool useUnscaled,
              LineCall onReady, LineCall onRefresh);
    // Completes the typing at once when the record allows it; the pause after the text follows.
    void FastShow();
    // The line was shown whole before this showing, in this run of the game (a plot played again).
    bool WasRead() const;
    // Completes the line at once, its typing and the pause after it, whatever its record allows:
    // for a line already read, and while the player holds the plot to fast-forward it.
    void CompleteAtOnce();
    // Stops the fade, the typing and the pause and forgets the line and its callbacks.
    void Clear();

    void Fields(Platform::FieldVisitor& v) {
        v.Field("Text", Text);
        v.Field("GroupCanvas", GroupCanvas);
    }

protected:
    void Awake() override { BindReferences(); }
    void OnDisable() override { Clear(); }
    void OnDestroy() override { Clear(); }

private:
    void BindReferences();
    void PlayTextTween(float fadeTime);
    void FinishTyping();
    void MarkReady();
    Platform::Routine WaitAfter(float seconds);
    float Alpha() const;
    void SetAlpha(float alpha);
    void ShowFullText();
    void Refreshed();

    bool isTyping = false;
    bool isReady = false;
    bool wasRead_ = false;
};

} // namespace Kestrel::UI
