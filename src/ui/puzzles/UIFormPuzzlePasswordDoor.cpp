#include "ui/puzzles/UIFormPuzzlePasswordDoor.h"

#include "core/SceneSystem.h"
#include "data/GlobalBoolSystem.h"
#include "level/BagSystem.h"
#include "level/HintBook.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/text/RichText.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/UISystem.h"
#include "ui/puzzles/UIFormPuzzlePasswordDoorItem.h"
#include "ui/screens/UIFormEndGame.h"
#include "ui/screens/UIFormPlot.h"
#include "util/UnicodeText.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

namespace Kestrel::UI {
namespace {

using Names = std::initializer_list<std::string_view>;

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Ordinal comparisons ignoring the case of Latin letters; an empty text never matches.
bool EqualsIgnoreCase(std::string_view text, std::string_view name) {
    return !text.empty() && text.size() == name.size() &&
           std::equal(text.begin(), text.end(), name.begin(),
                      [](char a, char b) { return Lower(a) == Lower(b); });
}

bool ContainsIgnoreCase(std::string_view text, std::string_view name) {
    return !text.empty() && std::search(text.begin(), text.end(), name.begin(), name.end(),
                                        [](char a, char b) { return Lower(a) == Lower(b); }) != text.end();
}

// The first candidate, in the order given, of which `text` matches one of `names` by `match`.
template <class T, class Text, class Match>
T* FirstMatch(const std::vector<T*>& candidates, Names names, Text text, Match match) {
    for (T* candidate : candidates)
        for (std::string_view name : names)
            if (match(text(*candidate), name))
                return candidate;
    return nullptr;
}

std::string ObjectName(const Platform::Component& component) {
    return component.gameObject()->Name();
}

std::string ButtonLabel(const Platform::Button& button) {
    const Platform::Text* label =
        button.gameObject()->GetComponentInChildren<Platform::Text>(Platform::IncludeInactive::Yes);
    return label ? UnicodeText::Trim(label->text) : std::string();
}

Platform::Text* FindLabel(const std::vector<Platform::Text*>& labels, Names names) {
    if (Platform::Text* found = FirstMatch(labels, names, ObjectName, EqualsIgnoreCase))
        return found;
    if (Platform::Text* found = FirstMatch(labels, names, ObjectName, ContainsIgnoreCase))
        return found;
    return FirstMatch(
        labels, names, [](const Platform::Text& label) { return label.text; }, ContainsIgnoreCase);
}

Platform::Button* FindButton(const std::vector<Platform::Button*>& buttons, Names names) {
    if (Platform::Button* found = FirstMatch(buttons, names, ObjectName, EqualsIgnoreCase))
        return found;
    if (Platform::Button* found = FirstMatch(buttons, names, ButtonLabel, EqualsIgnoreCase))
        return found;
    if (Platform::Button* found = FirstMatch(buttons, names, ObjectName, ContainsIgnoreCase))
        return found;
    return FirstMatch(buttons, names, ButtonLabel, ContainsIgnoreCase);
}

// The places separated by single spaces.
std::string Spaced(const std::vector<std::string>& places) {
    std::string shown;
    for (const std::string& place : places) {
        if (!shown.empty())
            shown += ' ';
        shown += place;
    }
    return shown;
}

std::vector<std::string> Digits(const std::string& digits) {
    std::vector<std::string> places;
    for (char digit : digits)
        places.emplace_back(1, digit);
    return places;
}

// The share of the wrong-input feedback in which the light rises and the display shakes.
constexpr float lightRise = 0.12f;
constexpr float shakeShare = 0.6f;
constexpr float shakeSwings = 4;

} // namespace

UIFormPuzzlePasswordDoor* UIFormPuzzlePasswordDoor::CreateFromUISystem(UICSLayer layer) {
    return UISystem::GetUIPuzzle<UIFormPuzzlePasswordDoor>(layer);
}

void UIFormPuzzlePasswordDoor::Awake() {
    UIFormPuzzleBase::Awake();
    FindReferences();
    BindButtons();
    ResetPuzzle();
}

void UIFormPuzzlePasswordDoor::OnDestroy() {
    UnbindOwnButtons();
    UIFormPuzzleBase::OnDestroy();
}

void UIFormPuzzlePasswordDoor::FindReferences() {
    const Platform::GameObject* door = gameObject();
    if (!passwordText)
        passwordText =
            FindLabel(door->GetComponentsInChildren<Platform::Text>(Platform::IncludeInactive::Yes),
                      {"密码", "门锁", "Password", "Code", "Input"});
    const std::vector<Platform::Button*> buttons =
        door->GetComponentsInChildren<Platform::Button>(Platform::IncludeInactive::Yes);
    if (!deleteButton)
        deleteButton = FindButton(buttons, {"删除", "退格", "Delete", "Backspace", "*"});
    // "#" is the enter key, which its keypad key handles itself.
    if (!clearButton)
        clearButton = FindButton(buttons, {"清空", "清除", "Clear"});
    if (!doorButton)
        doorButton = FindButton(buttons, {"门板", "门体", "房门", "门把手", "把手", "Door", "Handle"});
}

void UIFormPuzzlePasswordDoor::BindButtons() {
    UnbindOwnButtons();
    PrepareKeys();
    AddButton(deleteButton.Get(), this, &UIFormPuzzlePasswordDoor::ClearInput);
    AddButton(clearButton.Get(), this, &UIFormPuzzlePasswordDoor::ClearInput);
    AddButton(doorButton.Get(), this, &UIFormPuzzlePasswordDoor::ClickDoor);
}

void UIFormPuzzlePasswordDoor::UnbindOwnButtons() {
    RemoveButton(deleteButton.Get(), this, &UIFormPuzzlePasswordDoor::ClearInput);
    RemoveButton(clearButton.Get(), this, &UIFormPuzzlePasswordDoor::ClearInput);
    RemoveButton(doorButton.Get(), this, &UIFormPuzzlePasswordDoor::ClickDoor);
}

void UIFormPuzzlePasswordDoor::PrepareKeys() {
    for (const PasswordButtonBinding& binding : digitButtons) {
        Platform::Button* button = binding.Button.Get();
        if (!button)
            continue;
        Platform::GameObject* object = button->gameObject();
        auto* key = object->GetComponent<UIFormPuzzlePasswordDoorItem>();
        if (!key)
            key =
                object->GetComponentInChildren<UIFormPuzzlePasswordDoorItem>(Platform::IncludeInactive::Yes);
        if (!key) {
            Platform::Log::Warning("Digit button missing UIFormPuzzlePasswordDoorItem: " + object->Name(),
                                   this);
            continue;
        }
        key->Init(this, button, binding.Value);
    }
}

int UIFormPuzzlePasswordDoor::CodeLength() const {
    return std::max(maxPasswordLength, 1);
}

void UIFormPuzzlePasswordDoor::AppendDigit(std::string_view digit) {
    const std::string trimmed = UnicodeText::Trim(digit);
    if (doorOpened || !UIFormPuzzlePasswordDoorItem::IsSingleDigit(trimmed))
        return;
    const auto length = static_cast<std::size_t>(CodeLength());
    if (inputPassword.size() >= length)
        return;
    StopWrongInputFeedback(KeepRejected::No);
    inputPassword += trimmed;
    RefreshDisplay();
    if (inputPassword.size() < length)
        return;
    if (inputPassword == correctPassword)
        HandlePasswordCorrect();
    else
        HandlePasswordFailed();
}

void UIFormPuzzlePasswordDoor::ClearInput() {
    inputPassword.clear();
    StopWrongInputFeedback(KeepRejected::No);
    RefreshDisplay();
}

void UIFormPuzzlePasswordDoor::RefreshDisplay() {
    Platform::Text* display = passwordText.Get();
    if (!display)
        return;
    if (!rejectedInput.empty()) {
        display->text = Platform::RichText::Colored(Spaced(Digits(rejectedInput)), wrongInputColor);
        return;
    }
    std::vector<std::string> places = Digits(inputPassword);
    if (!UnicodeText::IsBlank(passwordPlaceholder)) {
        const std::string placeholder = UnicodeText::Trim(passwordPlaceholder);
        std::vector<std::string> empty(static_cast<std::size_t>(CodeLength()) -
                                           std::min(places.size(), static_cast<std::size_t>(CodeLength())),
                                       placeholder);
        display->text = Spaced(places);
        if (!empty.empty()) {
            if (!places.empty())
                display->text += ' ';
            display->text += Platform::RichText::Colored(Spaced(empty), placeholderColor);
        }
        return;
    }
    display->text = Spaced(places);
}

void UIFormPuzzlePasswordDoor::RejectInput() {
    rejectedInput = std::exchange(inputPassword, {});
    PlayWrongInputFeedback();
    RefreshDisplay();
    onWrongInput.Invoke();
}

void UIFormPuzzlePasswordDoor::PlayWrongInputFeedback() {
    StopWrongInputFeedback(KeepRejected::Yes);
    if (const Platform::Text* display = passwordText.Get())
        displayRestPosition = display->rectTransform()->AnchoredPosition();
    if (Platform::CanvasGroup* light = wrongInputLight.Get())
        light->gameObject()->SetActive(true);
    wrongInputProgress = 0;
    ApplyWrongInputFeedback(0);
    const Platform::Ref<UIFormPuzzlePasswordDoor> self(this);
    wrongInputTween = Platform::Tweens::To([self] { return self ? self->wrongInputProgress : 1.0f; },
                                           [self](float progress) {
                                               if (self)
                                                   self->ApplyWrongInputFeedback(progress);
                                           },
                                           1.0f, std::max(wrongInputSeconds, 0.0f))
                          .SetEase(Platform::Ease::Linear)
                          .SetUnscaled()
                          .SetLink(Platform::Ref<Platform::Object>(this))
                          .OnComplete([self] {
                              if (self)
                                  self->StopWrongInputFeedback(KeepRejected::No);
                          });
}

void UIFormPuzzlePasswordDoor::ApplyWrongInputFeedback(float progress) {
    wrongInputProgress = progress;
    if (Platform::CanvasGroup* light = wrongInputLight.Get())
        light->alpha = progress < lightRise ? progress / lightRise : (1 - progress) / (1 - lightRise);
    if (Platform::Text* display = passwordText.Get()) {
        const float swing =
            progress < shakeShare
                ? std::sin(progress / shakeShare * shakeSwings * 2 * std::numbers::pi_v<float>) *
                      (1 - progress / shakeShare)
                : 0.0f;
        display->rectTransform()->SetAnchoredPosition(
            {displayRestPosition.x + wrongInputShake * swing, displayRestPosition.y});
    }
}

void UIFormPuzzlePasswordDoor::StopWrongInputFeedback(KeepRejected keep) {
    const bool running = wrongInputTween.IsActive();
    wrongInputTween.Kill();
    wrongInputTween = {};
    if (running || wrongInputProgress > 0) {
        if (Platform::Text* display = passwordText.Get())
            display->rectTransform()->SetAnchoredPosition(displayRestPosition);
    }
    wrongInputProgress = 0;
    if (Platform::CanvasGroup* light = wrongInputLight.Get()) {
        light->alpha = 0;
        light->gameObject()->SetActive(false);
    }
    if (keep == KeepRejected::No && !rejectedInput.empty()) {
        rejectedInput.clear();
        RefreshDisplay();
    }
}

void UIFormPuzzlePasswordDoor::ClickDoor() {
    if (doorOpened) {
        ClearInput();
        onEnterNextLevel.Invoke();
        if (!UnicodeText::IsBlank(nextSceneName) && SceneSystem::IsInitialized())
            SceneSystem::LoadScene(nextSceneName, nextSceneType);
        return;
    }
    if (passwordUnlocked || inputPassword == correctPassword) {
        HandlePasswordCorrect();
    } else if (inputPassword.size() >= static_cast<std::size_t>(CodeLength())) {
        HandlePasswordFailed();
    } else {
        RejectInput();
    }
}

void UIFormPuzzlePasswordDoor::EnterInput() {
    if (doorOpened || !inputPassword.empty())
        ClickDoor();
}

void UIFormPuzzlePasswordDoor::HandlePasswordCorrect() {
    if (passwordCorrectFlowPlaying || victoryEndGameShown)
        return;
    ClearInput();
    passwordUnlocked = true;
    onPasswordUnlocked.Invoke();
    StartSuccessFlow();
}

void UIFormPuzzlePasswordDoor::StartSuccessFlow() {
    if (passwordCorrectFlowPlaying)
        return;
    doorOpened = true;
    passwordCorrectFlowPlaying = true;
    onDoorOpened.Invoke();
    // With closeOnComplete this closes and resets the door; the victory still follows.
    CompletePuzzle();
    const Platform::Ref<UIFormPuzzlePasswordDoor> self(this);
    const auto victory = [self] {
        if (UIFormPuzzlePasswordDoor* door = self.Get())
            door->ShowVictoryEndGame();
    };
    if (!passwordCorrectPlot || !PlayPlot(passwordCorrectPlot, passwordCorrectPlotLayer, victory))
        victory();
}

void UIFormPuzzlePasswordDoor::ShowVictoryEndGame() {
    if (victoryEndGameShown)
        return;
    victoryEndGameShown = true;
    OnClose();
    UIFormEndGame::ShowFromUISystem(UIFormEndGameResult::Victory, UICSLayer::LayerCursor);
}

void UIFormPuzzlePasswordDoor::HandlePasswordFailed() {
    if (passwordCorrectFlowPlaying || victoryEndGameShown || doorOpened)
        return;
    RejectInput();
    if (static_cast<std::size_t>(prerequisiteFailedCount) < prerequisiteFailedPlots.size()) {
        const std::shared_ptr<Data::DataPlot> plot =
            prerequisiteFailedPlots[static_cast<std::size_t>(prerequisiteFailedCount)];
        ++prerequisiteFailedCount;
        if (plot) {
            PlayPlot(plot, prerequisitePlotLayer, nullptr);
            return;
        }
    }
    OnPrerequisiteFailedLimitReached();
}

void UIFormPuzzlePasswordDoor::OnPrerequisiteFailedLimitReached() {
    UIFormEndGame::ShowFromUISystem(UIFormEndGameResult::Failure, UICSLayer::LayerCursor, failedEndGameReason,
                                    UIFormEndGameLoss::WrongCode);
    onPrerequisiteFailedLimitReached.Invoke();
}

bool UIFormPuzzlePasswordDoor::PlayPlot(const std::shared_ptr<Data::DataPlot>& plot, UICSLayer layer,
                                        std::function<void()> onComplete) {
    if (!UISystem::IsInitialized())
        return false;
    UIFormPlot* screen = UISystem::GetUIForm<UIFormPlot>(layer);
    if (!screen)
        return false;
    screen->Play(plot, std::move(onComplete));
    return true;
}

bool UIFormPuzzlePasswordDoor::PrerequisitesMet() const {
    for (const std::shared_ptr<Data::DataItem>& item : requiredItems) {
        if (!item)
            continue;
        const std::string id = BagSystem::ItemIdOf(item.get());
        if (id.empty() || !BagSystem::Contains(id))
            return false;
    }
    for (const std::string& flagId : requiredGlobalBoolFlagIds)
        if (!UnicodeText::IsBlank(flagId) && !GlobalBoolSystem::Get(flagId, false))
            return false;
    return true;
}

bool UIFormPuzzlePasswordDoor::HoldsSomethingLeft() const {
    return !HintBook::IsSolved(PuzzleId());
}

void UIFormPuzzlePasswordDoor::ResetPuzzle() {
    UIFormPuzzleBase::ResetPuzzle();
    inputPassword.clear();
    passwordUnlocked = false;
    doorOpened = false;
    passwordCorrectFlowPlaying = false;
    victoryEndGameShown = false;
    prerequisiteFailedCount = 0;
    StopWrongInputFeedback(KeepRejected::No);
    RefreshDisplay();
}

void UIFormPuzzlePasswordDoor::Fields(Platform::FieldVisitor& v) {
    UIFormPuzzleBase::Fields(v);
    v.Field("correctPassword", correctPassword);
    v.Field("maxPasswordLength", maxPasswordLength);
    v.Field("passwordText", passwordText);
    v.Field("passwordPlaceholder", passwordPlaceholder);
    v.Field("placeholderColor", placeholderColor);
    v.Field("wrongInputColor", wrongInputColor);
    v.Field("wrongInputLight", wrongInputLight);
    v.Field("wrongInputSeconds", wrongInputSeconds);
    v.Field("wrongInputShake", wrongInputShake);
    v.Field("digitButtons", digitButtons);
    v.Field("deleteButton", deleteButton);
    v.Field("clearButton", clearButton);
    v.Field("doorButton", doorButton);
    v.Field("nextSceneName", nextSceneName);
    v.Field("nextSceneType", nextSceneType);
    v.Field("requiredItems", requiredItems);
    v.Field("requiredGlobalBoolFlagIds", requiredGlobalBoolFlagIds);
    v.Field("prerequisiteFailedPlots", prerequisiteFailedPlots);
    v.Field("prerequisitePlotLayer", prerequisitePlotLayer);
    v.Field("failedEndGameReason", failedEndGameReason);
    v.Field("passwordCorrectPlot", passwordCorrectPlot);
    v.Field("passwordCorrectPlotLayer", passwordCorrectPlotLayer);
    v.Field("onPasswordUnlocked", onPasswordUnlocked.calls);
    v.Field("onDoorOpened", onDoorOpened.calls);
    v.Field("onWrongInput", onWrongInput.calls);
    v.Field("onEnterNextLevel", onEnterNextLevel.calls);
    v.Field("onPrerequisiteFailedLimitReached", onPrerequisiteFailedLimitReached.calls);
}

} // namespace Kestrel::UI
