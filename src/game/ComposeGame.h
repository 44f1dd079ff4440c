#pragma once

#include "core/GameSystem.h"

#include <string>

namespace Kestrel {

// The scene file the game starts from; its root object carries the root system.
inline const std::string FirstSceneName = "Scenes/Main";
// The game's name, as its start menu shows it: the window's title.
inline const std::string GameTitle = "午夜密室";
// The sprite of the window's icon.
inline const std::string GameIconSprite = "UI/Sprite/图标";

// What every load of the first scene shows, at the start and after each restart.
enum class GameOpening {
    // A new game: the start menu over the room, and the bag; the game clock waits for the menu.
    StartMenu,
    // The room alone (tests of the rooms, a screen opened by name).
    Room,
};

// The game's own composition: the twelve system kinds in start-up order, the state hooks and
// the opening of the first scene.
GameComposition GameSystemComposition(GameOpening opening = GameOpening::StartMenu);

// Registers the game's content kinds and gives the root system the game's composition;
// call once before the first scene starts.
void ComposeGame(GameOpening opening = GameOpening::StartMenu);

// Loads the first scene from the resource folder; false (reported) when it cannot be loaded.
bool LoadFirstScene();

// Opens the game's first screen, the start menu, over the first scene once the UI is up. The
// game starts on it; tests of the rooms start without it.
void OpenStartMenu();

// Opens the bag bar over the first scene once the UI is up, on its own layer, one of the game
// layers: it shows while a game runs.
void OpenBag();

// The game's one pause entry point, for a host whose window or page lost focus: the pause screen
// over a game under way (nothing on the start menu, the result or a pause already shown).
void PauseGame();

} // namespace Kestrel
