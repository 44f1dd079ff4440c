#pragma once

#include "core/SceneType.h"
#include "data/DataItem.h"
#include "data/DataPlot.h"
#include "platform/ui/Text.h"
#include "ui/UICSLayer.h"
#include "ui/puzzles/UIFormPuzzleBase.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrel::UI {

// The puzzle that ends the game: a keypad, a code display and the door. A full-length right
// code opens the door, completes the puzzle, plays the success plot and shows the victory
// screen; each full-length wrong code plays the next failed plot, and once they are used up
// the failure screen ends the game. A tap on the door is the enter key while it is closed and
// leads to the next scene once it is open.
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
    void ClickHandle() { ClickDoor(); }
    // Every listed item is in the bag and every listed flag is true. The door's flow does not
    // ask: wrong codes use up the failed plots whatever the player carries.
    bool PrerequisitesMet() const;

    void ResetPuzzle() override;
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
    void HandlePasswordCorrect();
    void StartSuccessFlow();
    void ShowVictoryEndGame();
    void HandlePasswordFailed();
    // Plays `plot` on the plot screen of `layer`, then `onComplete`; false when there is no plot screen.
    static bool PlayPlot(const std::shared_ptr<Data::DataPlot>& plot, UICSLayer layer,
                         std::function<void()> onComplete);

    std::string inputPassword;
    bool passwordUnlocked = false;
    bool doorOpened = false;
    bool passwordCorrectFlowPlaying = false;
    bool victoryEndGameShown = false;
    int prerequisiteFailedCount = 0;
};

} // namespace Kestrel::UI
