#include "game/ComposeGame.h"

#include "core/PathData.h"
#include "core/PlayerSystem.h"
#include "core/PoolSystem.h"
#include "core/ResourceSystem.h"
#include "core/SceneSystem.h"
#include "data/DataSystem.h"
#include "data/GlobalCache.h"
#include "game/GameContent.h"
#include "level/LevelSystem.h"
#include "level/UIInteractionAudioControl.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneLoader.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Button.h"
#include "services/AudioSystem.h"
#include "services/CameraSystem.h"
#include "services/ControlSystem.h"
#include "services/InputSystem.h"
#include "services/TimeSystem.h"
#include "ui/UIControlSystem.h"
#include "ui/UIServices.h"
#include "ui/UISystem.h"
#include "ui/screens/UIFormBag.h"
#include "ui/screens/UIFormPause.h"
#include "ui/screens/UIFormStartMenu.h"

namespace Kestrel {
namespace {

template <class T> void Install(GameSystem& root) {
    root.InitSystem<T>();
}

// The level system of the run always lives on the root's kept object; a scene's own is a carrier.
template <> void Install<LevelSystem>(GameSystem& root) {
    LevelSystem::InstallOn(root.gameObject());
    LevelSystem::InitEvent();
}

// From the start menu on, taps reach the room only once the story's opening hands it over.
void HoldRoomUntilTheStoryHandsOver() {
    UI::UISystem::WhenReady([] {
        if (UI::UIControlSystem* layers = UI::UISystem::CS())
            layers->HoldRoomInput(true);
    });
}

// A new game on the first scene, however it was loaded: the clock stands still until the menu is
// dismissed, also after a restart of a started game.
void OpenNewGame() {
    if (Platform::SceneLoader::ActiveSceneName() != FirstSceneName)
        return;
    GameSystem::StopGame();
    OpenStartMenu();
    OpenBag();
    HoldRoomUntilTheStoryHandsOver();
}

} // namespace

GameComposition GameSystemComposition(GameOpening opening) {
    GameComposition composition;
    // This order is the order in which the systems run for every later event.
    composition.systems = {
        &Install<ResourceSystem>,       &Install<PoolSystem>,   &Install<DataSystem>,
        &Install<AudioSystem>,          &Install<SceneSystem>,  &Install<LevelSystem>,
        &Install<TimeSystem>,           &Install<UI::UISystem>, &Install<Control::ControlSystem>,
        &Install<Control::InputSystem>, &Install<CameraSystem>, &Install<PlayerSystem>,
    };
    composition.persistentSave = []() -> bool { return GlobalCache::EnablePersistentSave; };
    composition.resetForNewGame = &GlobalCache::ResetForNewGame;
    composition.frameRateSetting = [] { return GlobalCache::Data.Set_FPS; };
    composition.saveState = &GlobalCache::Save;
    if (opening == GameOpening::StartMenu)
        composition.sceneStarted = &OpenNewGame;
    return composition;
}

void ComposeGame(GameOpening opening) {
    RegisterGameContent();
    UI::UIServices::playButtonSound = [] { AudioSystem::Play(AudioUIType::Button); };
    // Every button clicks, but one that carries a sound of its own (a keypad key's beep) plays that.
    Platform::Button::clicked = [](const Platform::Button& button) {
        if (!button.GetComponent<UIInteractionAudioControl>())
            AudioSystem::Play(AudioUIType::Button);
    };
    UI::UIServices::addGameTimeWait = [](std::function<void()> action, float seconds) {
        if (!TimeSystem::IsInitialized())
            return false;
        TimeSystem::AddEvent(std::move(action), seconds);
        return true;
    };
    GameSystem::Compose(GameSystemComposition(opening));
}

bool LoadFirstScene() {
    return Platform::SceneLoader::LoadScene(FirstSceneName);
}

void OpenStartMenu() {
    const std::string path = PathData::_UI::GetPath(UI::UISystem::FormName<UI::UIFormStartMenu>());
    if (std::string missing; !Platform::Resources::Locate(path, missing)) {
        Platform::Log::Warning("no start menu template, so the game goes straight into the room: " + path);
        return;
    }
    UI::UISystem::WhenReady(
        [] { UI::UISystem::GetUIForm<UI::UIFormStartMenu>(UI::UICSLayer::LayerFloating); });
}

void OpenBag() {
    UI::UISystem::WhenReady([] { UI::UIFormBag::CreateFromUISystem(); });
}

void PauseGame() {
    UI::UIFormPause::PauseGame();
}

} // namespace Kestrel
