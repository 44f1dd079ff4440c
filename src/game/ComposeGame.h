#pragma once

#include "core/GameSystem.h"

namespace Platform {
class Runtime;
class Scene;
} // namespace Platform

namespace Kestrel {

// The game's own composition: the twelve system kinds in start-up order and the state hooks.
GameComposition GameSystemComposition();

// Gives the root system the game's composition; call once before the first scene starts.
void ComposeGame();

// The first scene: one root object carrying the root system.
Platform::Scene* BuildFirstScene(Platform::Runtime& runtime);

} // namespace Kestrel
