#pragma once

#include "data/GameSettingsData.h"
#include "platform/content/FieldVisitor.h"
#include "platform/math/Color.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIFormFloat.h"

#include <vector>

namespace Kestrel::UI {

// The settings screen, over everything, from the start menu and the pause screen: volume in
// tenths and mute, text speed, text size and high contrast. Every change is kept at once
// (GameSettings); the back key or ButtonClose closes the screen.
class UIFormSettings : public UIFormFloat {
public:
    Platform::Ref<Platform::Button> ButtonVolumeDown;
    Platform::Ref<Platform::Button> ButtonVolumeUp;
    Platform::Ref<Platform::Text> TextVolume;
    // Sound on, then muted.
    std::vector<Platform::Ref<Platform::Button>> MuteButtons;
    // One per TextSpeed, in its order.
    std::vector<Platform::Ref<Platform::Button>> SpeedButtons;
    // One per TextSize, in its order.
    std::vector<Platform::Ref<Platform::Button>> SizeButtons;
    // Off, then on.
    std::vector<Platform::Ref<Platform::Button>> ContrastButtons;
    // The picture colour of a chosen option and of the others.
    Platform::Color chosenColor{1, 1, 1, 1};
    Platform::Color otherColor{0.42f, 0.48f, 0.68f, 1};

    static UIFormSettings* Open();
    void OnClose() override;
    UIBackKey BackKey() const override { return UIBackKey::Close; }

    void Fields(Platform::FieldVisitor& v) {
        UIFormFloat::Fields(v);
        v.Field("ButtonVolumeDown", ButtonVolumeDown);
        v.Field("ButtonVolumeUp", ButtonVolumeUp);
        v.Field("TextVolume", TextVolume);
        v.Field("MuteButtons", MuteButtons);
        v.Field("SpeedButtons", SpeedButtons);
        v.Field("SizeButtons", SizeButtons);
        v.Field("ContrastButtons", ContrastButtons);
        v.Field("chosenColor", chosenColor);
        v.Field("otherColor", otherColor);
    }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;

private:
    // Takes the changed settings.
    void Change(const GameSettingsData& values);
    // Shows the settings as they are, after every change (also one made elsewhere).
    void RefreshChoices();
    void BindChoices(bool bind);
};

} // namespace Kestrel::UI
