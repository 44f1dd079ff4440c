#pragma once

#include "platform/content/FieldVisitor.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Button.h"
#include "ui/UIFormFloat.h"

namespace Kestrel::UI {

// The pause screen, over everything: while it is open the game is paused (GamePause: the
// countdown, the game clock and the story wait). It resumes, opens the settings or starts a new
// game; the back key resumes.
class UIFormPause : public UIFormFloat {
public:
    Platform::Ref<Platform::Button> ButtonResume;
    Platform::Ref<Platform::Button> ButtonSettings;
    Platform::Ref<Platform::Button> ButtonRestart;

    // The one way in, for the room's button, the back key on the bare room and a host whose
    // window or page lost focus: pauses and shows the screen while a game is under way (neither
    // the start menu nor the result is up); nothing when paused already. The screen, or nullptr.
    static UIFormPause* PauseGame();
    // Closes the screen and resumes.
    void OnClose() override;
    UIBackKey BackKey() const override { return UIBackKey::Close; }

    void Fields(Platform::FieldVisitor& v) {
        UIFormFloat::Fields(v);
        v.Field("ButtonResume", ButtonResume);
        v.Field("ButtonSettings", ButtonSettings);
        v.Field("ButtonRestart", ButtonRestart);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClickResume();
    void OnClickSettings();
    void OnClickRestart();
};

} // namespace Kestrel::UI
