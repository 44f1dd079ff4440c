#include "ui/screens/UIFormSettings.h"

#include "data/GameSettings.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "ui/UISystem.h"

#include <functional>

namespace Kestrel::UI {
namespace {

using Values = GameSettingsData;

// A change of the settings by one button, as a function of the settings before it.
struct Choice {
    Platform::Button* button;
    std::function<Values(Values)> change;
};

void Mark(Platform::Button* button, bool chosen, const Platform::Color& chosenColor,
          const Platform::Color& otherColor) {
    if (!button)
        return;
    if (auto* image = button->GetComponent<Platform::Image>())
        image->color = chosen ? chosenColor : otherColor;
}

Platform::Button* At(const std::vector<Platform::Ref<Platform::Button>>& buttons, std::size_t index) {
    return index < buttons.size() ? buttons[index].Get() : nullptr;
}

} // namespace

UIFormSettings* UIFormSettings::Open() {
    UIFormSettings* screen = UISystem::GetUIForm<UIFormSettings>(UICSLayer::LayerCursor);
    if (screen)
        screen->OnShow();
    return screen;
}

void UIFormSettings::Awake() {
    UIFormFloat::Awake();
    BindChoices(true);
    GameSettings::Changed.Remove(this, &UIFormSettings::RefreshChoices);
    GameSettings::Changed.Add(this, &UIFormSettings::RefreshChoices);
}

void UIFormSettings::OnDestroy() {
    GameSettings::Changed.Remove(this, &UIFormSettings::RefreshChoices);
    BindChoices(false);
    UIFormFloat::OnDestroy();
}

void UIFormSettings::OnEnable() {
    RefreshChoices();
}

void UIFormSettings::BindChoices(bool bind) {
    std::vector<Choice> choices{
        {ButtonVolumeDown.Get(),
         [](Values v) {
             v.volume -= 0.1f;
             return v;
         }},
        {ButtonVolumeUp.Get(),
         [](Values v) {
             v.volume += 0.1f;
             return v;
         }},
    };
    for (std::size_t i = 0; i < MuteButtons.size(); ++i)
        choices.push_back({MuteButtons[i].Get(), [i](Values v) {
                               v.muted = i == 1;
                               return v;
                           }});
    for (std::size_t i = 0; i < SpeedButtons.size(); ++i)
        choices.push_back({SpeedButtons[i].Get(), [i](Values v) {
                               v.textSpeed = static_cast<TextSpeed>(i);
                               return v;
                           }});
    for (std::size_t i = 0; i < SizeButtons.size(); ++i)
        choices.push_back({SizeButtons[i].Get(), [i](Values v) {
                               v.textSize = static_cast<TextSize>(i);
                               return v;
                           }});
    for (std::size_t i = 0; i < ContrastButtons.size(); ++i)
        choices.push_back({ContrastButtons[i].Get(), [i](Values v) {
                               v.highContrast = i == 1;
                               return v;
                           }});
    for (std::size_t tag = 0; tag < choices.size(); ++tag) {
        Platform::Button* button = choices[tag].button;
        if (!button)
            continue;
        // Each listener is known by this screen and its place in the list.
        const void* key = reinterpret_cast<const void*>(tag + 1);
        button->onClick.RemoveListener(this, key);
        if (bind)
            button->onClick.AddListener(
                this, key, [self = Platform::Ref<UIFormSettings>(this), change = choices[tag].change] {
                    if (UIFormSettings* screen = self.Get())
                        screen->Change(change(GameSettings::Current()));
                });
    }
}

void UIFormSettings::Change(const GameSettingsData& values) {
    GameSettings::Set(values);
}

void UIFormSettings::RefreshChoices() {
    const Values& values = GameSettings::Current();
    if (Platform::Text* label = TextVolume.Get())
        label->text = std::to_string(static_cast<int>(values.volume * 10 + 0.5f));
    for (std::size_t i = 0; i < MuteButtons.size(); ++i)
        Mark(At(MuteButtons, i), values.muted == (i == 1), chosenColor, otherColor);
    for (std::size_t i = 0; i < SpeedButtons.size(); ++i)
        Mark(At(SpeedButtons, i), values.textSpeed == static_cast<TextSpeed>(i), chosenColor, otherColor);
    for (std::size_t i = 0; i < SizeButtons.size(); ++i)
        Mark(At(SizeButtons, i), values.textSize == static_cast<TextSize>(i), chosenColor, otherColor);
    for (std::size_t i = 0; i < ContrastButtons.size(); ++i)
        Mark(At(ContrastButtons, i), values.highContrast == (i == 1), chosenColor, otherColor);
    if (Platform::Button* down = ButtonVolumeDown.Get())
        down->SetInteractable(values.volume > 0.05f);
    if (Platform::Button* up = ButtonVolumeUp.Get())
        up->SetInteractable(values.volume < 0.95f);
}

void UIFormSettings::OnClose() {
    if (UISystem::IsInitialized())
        UISystem::PushUIForm(this, true);
    else
        Platform::Object::Destroy(gameObject());
}

} // namespace Kestrel::UI
