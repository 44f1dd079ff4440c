#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/UICSLayer.h"
#include "ui/UIFormFloat.h"
#include "ui/screens/UIFormEndGameLoss.h"
#include "ui/screens/UIFormEndGameResult.h"

#include <string>
#include <string_view>
#include <vector>

namespace Kestrel::UI {

// The result screen: fades in over the game, blocking it, then shows the victory or the failure
// content and its restart buttons. Restarting starts a new game in the current scene.
class UIFormEndGame : public UIFormFloat {
public:
    Platform::Ref<Platform::CanvasGroup> GroupCanvas;
    float FadeTime = 3;
    Platform::Ease FadeEase = Platform::Ease::Linear;
    // The fade also runs while the game is paused.
    bool UseUnscaledTime = true;
    UIFormEndGameResult Result = UIFormEndGameResult::Failure;
    Platform::Ref<Platform::GameObject> FailureRoot;
    Platform::Ref<Platform::GameObject> VictoryRoot;
    // The label of the failure content that says why the game was lost.
    Platform::Ref<Platform::Text> FailureReasonText;
    // Which loss the failure content shows, and its parts shown for one loss only (its picture).
    UIFormEndGameLoss Loss = UIFormEndGameLoss::TimeOut;
    Platform::Ref<Platform::GameObject> TimeOutRoot;
    Platform::Ref<Platform::GameObject> WrongCodeRoot;
    // Objects shown only once the fade is over.
    std::vector<Platform::Ref<Platform::GameObject>> ShowAfterFade;
    // Every button below the screen when empty.
    std::vector<Platform::Ref<Platform::Button>> ButtonRestart;
    // Seconds after the contents show before the restart buttons take a tap: a tap meant for the
    // screen before (reading a plot on) must not restart the game unread.
    float ButtonGuardTime = 0.6f;

    Platform::Tween fadeTween;
    Platform::RoutineHandle buttonGuardRoutine;
    bool isRestarting = false;
    // What the reason label says when no reason is given: the template's own words.
    std::string defaultFailureReason;

    static UIFormEndGame* CreateFromUISystem(UICSLayer layer = UICSLayer::LayerCursor);
    // The screen from the UI system, fading in to `result`; nullptr without one. A failure shows
    // `loss` and says `failureReason`, or the template's words when it is blank.
    static UIFormEndGame* ShowFromUISystem(UIFormEndGameResult result,
                                           UICSLayer layer = UICSLayer::LayerCursor,
                                           std::string_view failureReason = {},
                                           UIFormEndGameLoss loss = UIFormEndGameLoss::TimeOut);
    static UIFormEndGame* ShowFromUISystem(UICSLayer layer = UICSLayer::LayerCursor) {
        return ShowFromUISystem(UIFormEndGameResult::Failure, layer);
    }
    static UIFormEndGame* ShowFailureFromUISystem(UICSLayer layer = UICSLayer::LayerCursor) {
        return ShowFromUISystem(UIFormEndGameResult::Failure, layer);
    }
    static UIFormEndGame* ShowVictoryFromUISystem(UICSLayer layer = UICSLayer::LayerCursor) {
        return ShowFromUISystem(UIFormEndGameResult::Victory, layer);
    }

    // Sets the result and hides both contents until the fade is over.
    void SetResult(UIFormEndGameResult result);
    // Why the game was lost, as the failure content says it; blank restores the template's words.
    void SetFailureReason(std::string_view reason);
    // Shows the parts of the failure content for `loss` and hides those of the other.
    void SetLoss(UIFormEndGameLoss loss);
    // (Re)starts the fade-in.
    void Play();
    // Resets the game state and reloads the current scene; the restart buttons' action.
    void RestartGame();
    // What a restart does to the game, whether or not the screen is open.
    static void StartNewGame();
    void OnClose() override;

    void Fields(Platform::FieldVisitor& v);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BindReferences();
    void HideContents();
    void SetButtonsInteractable(bool interactable);
    void OnFadeComplete();
    Platform::Routine EnableButtonsAfterGuard();
};

} // namespace Kestrel::UI
