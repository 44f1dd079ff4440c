#pragma once

#include "core/SceneType.h"
#include "data/DataItem.h"
#include "data/DataPlot.h"
#include "platform/math/Vector2.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/UICSLayer.h"
#include "ui/UIFormPuzzleBase.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrel::UI {

// The puzzle that ends the game: a keypad, a code display and the door. A full-length right
// code opens the door, completes the puzzle, plays the success plot and shows the victory
// screen; each full-length wrong code plays the next failed plot, and once they are used up
// the failure screen ends the game. A tap on the door (or the "#" key) is the enter key while
// it is closed and leads to the next scene once it is open. The display shows a place for every
// digit of the code; a rejected input stays on it in red while it shakes and the red light
// flashes.
class UIFormPuzzlePasswordDoor : public UIFormPuzzleBase {
public:
    // A keypad key and the value it types.
    struct PasswordButtonBinding {
        Platform::Ref<Platform::Button> Button;
        std::string Value;

        void Fields(Platform::FieldVisitor& v) {
            v.Field("Button", Button);
            v.Field("Value", Value);
        }
    };

    std::string correctPassword = "7590";
    // Below 1 counts as 1.
    int maxPasswordLength = 4;
    // Found by name when empty (see FindReferences), as are the three buttons.
    Platform::Ref<Platform::Text> passwordText;
    // Shown in every place not typed yet, after the typed digits ("7 5 _ _"); empty shows only
    // the typed digits.
    std::string passwordPlaceholder;
    Platform::Color placeholderColor{0.45f, 0.4f, 0.36f, 1};
    // The colour of a rejected input while it stays on the display.
    Platform::Color wrongInputColor{1, 0.33f, 0.3f, 1};
    // Faded up and down over the keypad on every rejected input and inactive otherwise; none
    // flashes nothing.
    Platform::Ref<Platform::CanvasGroup> wrongInputLight;
    // How long a rejected input stays on the display, its light and its shake, in real seconds.
    float wrongInputSeconds = 0.7f;
    // How far the display shakes sideways, in its parent's units.
    float wrongInputShake = 18;
    std::vector<PasswordButtonBinding> digitButtons;
    Platform::Ref<Platform::Button> deleteButton;
    Platform::Ref<Platform::Button> clearButton;
    Platform::Ref<Platform::Button> doorButton;
    std::string nextSceneName;
    SceneType nextSceneType = SceneType::UI;
    std::vector<std::shared_ptr<Data::DataItem>> requiredItems;
    std::vector<std::string> requiredGlobalBoolFlagIds;
    // One per full-length wrong code, in order; an empty entry ends the game at once.
    std::vector<std::shared_ptr<Data::DataPlot>> prerequisiteFailedPlots;
    UICSLayer prerequisitePlotLayer = UICSLayer::LayerFloating;
    // What the failure screen says when the failed plots are used up; blank keeps its own words.
    std::string failedEndGameReason;
    std::shared_ptr<Data::DataPlot> passwordCorrectPlot;
    UICSLayer passwordCorrectPlotLayer = UICSLayer::LayerFloating;
    Platform::UIEvent onPasswordUnlocked;
    Platform::UIEvent onDoorOpened;
    Platform::UIEvent onWrongInput;
    Platform::UIEvent onEnterNextLevel;
    Platform::UIEvent onPrerequisiteFailedLimitReached;

    static UIFormPuzzlePasswordDoor* CreateFromUISystem(UICSLayer layer);

    bool PasswordUnlocked() const { return passwordUnlocked; }
    bool DoorOpened() const { return doorOpened; }

    // Types one digit; anything but a single digit, a digit beyond the code length and digits
    // after the door opened are ignored.
    void AppendDigit(std::string_view digit);
    void ClearInput();
    void ClickDoor();
    // The "#" key: the door click, once something is typed (or the door is open).
    void EnterInput();
    void ClickHandle() { ClickDoor(); }
    // Every listed item is in the bag and every listed flag is true. The door's flow does not
    // ask: wrong codes use up the failed plots whatever the player carries.
    bool PrerequisitesMet() const;

    void ResetPuzzle() override;
    // The code while the door is not solved.
    bool HoldsSomethingLeft() const override;
    // Every return to the pool resets the door.
    void Recycle() override { ResetPuzzle(); }

    void Fields(Platform::FieldVisitor& v);

protected:
    void Awake() override;
    void OnDestroy() override;
    // The failure screen, then onPrerequisiteFailedLimitReached.
    virtual void OnPrerequisiteFailedLimitReached();

private:
    void FindReferences();
    void BindButtons();
    void UnbindOwnButtons();
    void PrepareKeys();
    void RefreshDisplay();
    int CodeLength() const;
    // Empties the input, shows it rejected and invokes onWrongInput.
    void RejectInput();
    void PlayWrongInputFeedback();
    // Ends the feedback: the light hidden, the display back in its place; with
    // `KeepRejected::No` the rejected input leaves the display too.
    enum class KeepRejected { No, Yes };
    void StopWrongInputFeedback(KeepRejected keep);
    void ApplyWrongInputFeedback(float progress);
    void HandlePasswordCorrect();
    void StartSuccessFlow();
    void ShowVictoryEndGame();
    void HandlePasswordFailed();
    // Plays `plot` on the plot screen of `layer`, then `onComplete`; false when there is no plot screen.
    static bool PlayPlot(const std::shared_ptr<Data::DataPlot>& plot, UICSLayer layer,
                         std::function<void()> onComplete);

    std::string inputPassword;
    // The input last rejected, shown until the feedback ends or a key is tapped.
    std::string rejectedInput;
    Platform::Tween wrongInputTween;
    float wrongInputProgress = 0;
    Platform::Vector2 displayRestPosition;
    bool passwordUnlocked = false;
    bool doorOpened = false;
    bool passwordCorrectFlowPlaying = false;
    bool victoryEndGameShown = false;
    int prerequisiteFailedCount = 0;
};

} // namespace Kestrel::UI
