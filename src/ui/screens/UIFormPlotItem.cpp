#include "ui/screens/UIFormPlotItem.h"

#include "core/GamePause.h"
#include "core/KeptStatic.h"
#include "core/LocalString.h"
#include "data/GameSettings.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf8.h"
#include "platform/tween/Tweens.h"
#include "services/AudioSystem.h"
#include "util/UnicodeText.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

namespace Kestrel::UI {
namespace {

// The texts of the lines shown whole so far.
std::set<std::string, std::less<>>& ReadLines() {
    static RunState<std::set<std::string, std::less<>>> lines;
    return lines;
}

// Typing time is counted per UTF-16 code unit of the whole text, markup included.
int CodeUnits(const std::string& text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size();)
        count += Platform::Utf8::Utf16Length(Platform::Utf8::Next(text, i));
    return count;
}

// What the label counts as visible: code points without markup.
int VisibleCharacters(const std::string& text) {
    const std::string plain = Platform::TextLayout::StripRichText(text);
    int count = 0;
    for (std::size_t i = 0; i < plain.size(); ++count)
        Platform::Utf8::Next(plain, i);
    return count;
}

} // namespace

void UIFormPlotItem::BindReferences() {
    if (!Text)
        Text = gameObject()->GetComponentInChildren<Platform::Text>(Platform::IncludeInactive::Yes);
    if (!GroupCanvas)
        GroupCanvas = GetComponent<Platform::CanvasGroup>();
}

void UIFormPlotItem::Play(const Data::DataPlotItem& item, bool useLocalString, float fadeTime,
                          bool useUnscaled, LineCall onReady, LineCall onRefresh) {
    Clear();
    BindReferences();
    data = item;
    useUnscaledTime = useUnscaled;
    readyCall = std::move(onReady);
    refreshCall = std::move(onRefresh);
    isTyping = true;
    isReady = false;
    fullText = useLocalString ? LocalString::Get(item.Text) : item.Text;
    wasRead_ = ReadLines().contains(fullText);
    if (Platform::Text* label = Text.Get()) {
        label->text.clear();
        label->visibleCharacters = -1;
    }
    SetAlpha(0);
    if (!UnicodeText::IsBlank(item.AppearAudio))
        if (AudioSystem* audio = AudioSystem::Instance())
            audio->PlayAuido(item.AppearAudio, 1.0f);
    PlayTextTween(std::max(fadeTime, 0.0f));
}

void UIFormPlotItem::PlayTextTween(float fadeTime) {
    Platform::Text* label = Text.Get();
    if (!label) {
        Platform::Log::Warning("UIFormPlotItem missing Text.", this);
        FinishTyping();
        return;
    }
    // The player's text speed scales the line's own pace; instant types nothing.
    const float typingDuration = data ? std::max(data->TypeInterval, 0.0f) *
                                            GameSettings::TypeIntervalFactor() *
                                            static_cast<float>(CodeUnits(fullText))
                                      : 0.0f;
    if (fadeTime <= 0 && typingDuration <= 0) {
        FinishTyping();
        return;
    }
    // The player's pause holds the line where it is, on real time too.
    textTween = Platform::Tweens::Sequence()
                    .SetUnscaled(useUnscaledTime)
                    .SetHoldWhile(&GamePause::IsPaused)
                    .SetLink(this);
    if (fadeTime > 0)
        textTween.Join(Platform::Tweens::To([this] { return Alpha(); }, [this](float a) { SetAlpha(a); },
                                            1.0f, fadeTime));
    else
        SetAlpha(1);
    label->text = fullText;
    if (typingDuration > 0) {
        const int characters = VisibleCharacters(fullText);
        label->visibleCharacters = 0;
        // Counted down, so that a character shows once its whole interval has passed; the small
        // allowance keeps a frame that lands on the interval from missing it by rounding.
        const Platform::Ref<Platform::Text> typed(label);
        textTween.Join(Platform::Tweens::To([] { return 0.0f; },
                                            [typed, characters](float shown) {
                                                if (typed)
                                                    typed->visibleCharacters =
                                                        std::min(characters,
                                                                 static_cast<int>(std::floor(shown + 1e-3f)));
                                            },
                                            static_cast<float>(characters), typingDuration)
                           .SetEase(Platform::Ease::Linear));
    }
    textTween.OnUpdate([this] { Refreshed(); }).OnComplete([this] { FinishTyping(); });
}

bool UIFormPlotItem::WasRead() const {
    return data && wasRead_;
}

void UIFormPlotItem::CompleteAtOnce() {
    if (!data || isReady)
        return;
    const bool typing = isTyping;
    if (typing) {
        // The pause after the text is skipped too: no wait starts.
        const float waitAfter = std::exchange(data->WaitAfter, 0.0f);
        FinishTyping();
        data->WaitAfter = waitAfter;
        return;
    }
    StopRoutine(waitRoutine);
    waitRoutine = {};
    MarkReady();
}

void UIFormPlotItem::FastShow() {
    if (CanFastShow())
        FinishTyping();
}

void UIFormPlotItem::FinishTyping() {
    // Only the typing ends here, once: the pause after it must not start again.
    if (!isTyping)
        return;
    textTween.Kill();
    ShowFullText();
    isTyping = false;
    ReadLines().insert(fullText);
    Refreshed();
    if (data && data->WaitAfter > 0) {
        waitRoutine = StartRoutine(WaitAfter(data->WaitAfter));
        return;
    }
    MarkReady();
}

Platform::Routine UIFormPlotItem::WaitAfter(float seconds) {
    // The player's pause holds it as it holds the typing: each paused frame moves the end on.
    const auto clock = [this] {
        return useUnscaledTime ? Platform::Time::UnscaledTime() : Platform::Time::TimeSinceStart();
    };
    for (double end = clock() + seconds; clock() < end;) {
        co_await Platform::NextFrame{};
        if (GamePause::IsPaused())
            end += useUnscaledTime ? Platform::Time::UnscaledDeltaTime() : Platform::Time::DeltaTime();
    }
    waitRoutine = {};
    MarkReady();
}

void UIFormPlotItem::MarkReady() {
    isReady = true;
    // A copy: the screen may clear this line from inside the call.
    if (const LineCall ready = readyCall)
        ready(this);
}

void UIFormPlotItem::Clear() {
    textTween.Kill();
    if (waitRoutine)
        StopRoutine(waitRoutine);
    waitRoutine = {};
    data.reset();
    fullText.clear();
    readyCall = nullptr;
    refreshCall = nullptr;
    isTyping = false;
    isReady = false;
}

float UIFormPlotItem::Alpha() const {
    if (const Platform::CanvasGroup* group = GroupCanvas.Get())
        return group->alpha;
    return Text ? Text->color.a : 1.0f;
}

void UIFormPlotItem::SetAlpha(float alpha) {
    if (Platform::CanvasGroup* group = GroupCanvas.Get())
        group->alpha = alpha;
    else if (Platform::Text* label = Text.Get())
        label->color.a = alpha;
}

void UIFormPlotItem::ShowFullText() {
    if (Platform::Text* label = Text.Get()) {
        label->text = fullText;
        label->visibleCharacters = -1;
    }
    SetAlpha(1);
}

void UIFormPlotItem::Refreshed() {
    if (const LineCall refresh = refreshCall)
        refresh(this);
}

} // namespace Kestrel::UI
