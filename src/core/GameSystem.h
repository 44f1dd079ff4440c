#pragma once

#include "core/GameEventType.h"
#include "core/KeptStatic.h"
#include "core/Singleton.h"
#include "platform/runtime/GameObject.h"
#include "util/EventTable.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace Kestrel {

class GameSystem;

// What the layers above the core give the root system: the system kinds in start-up
// order and the state-record hooks. The game's own composition sets it before the
// first scene starts; tests may set a smaller one.
struct GameComposition {
    // One InitSystem<T> call per system kind, in start-up order.
    std::vector<void (*)(GameSystem&)> systems;
    // Whether persistent saving is on; a fresh state record is made at creation when it is off.
    bool (*persistentSave)() = nullptr;
    void (*resetForNewGame)() = nullptr;
    // The stored frame-rate setting (index into SetVsync and SetFrameRates).
    int (*frameRateSetting)() = nullptr;
    // Asks for the persistent state to be saved (a scene change asks before it loads).
    void (*saveState)() = nullptr;
    // Runs once a scene is active and every system is awake: at the start and after every scene
    // change, so that a scene can open its first screens.
    void (*sceneStarted)() = nullptr;
};

// The root of the game's logic: brings up every system, turns host frames, fixed
// steps and game ticks into events on the game event bus, and runs the game clock.
class GameSystem : public Singleton<GameSystem> {
public:
    inline static RunState<bool> IscGameStart = false;
    inline static RunState<int> GameVSFramesPerSecond = 50;

    float _gameSpeed = 1.0f;
    float gameVSIndex = 0;
    float gameVStimeNow = 0;
    std::optional<EventTable> Events;
    std::array<int, 4> SetVsync{1, 0, 0, 0};
    std::array<int, 4> SetFrameRates{-1, 30, 60, 90};

    static void Compose(GameComposition composition);
    static const GameComposition& Composition();

    static float GameSpeed();
    static float GameVSIndex();
    static void SetGameSpeed(float SpeedUp = 1);
    static void StartGame();
    static void StopGame();
    // `due` says when the listener next has work (see EventTable::Due); without it, at every run.
    static void AddEvent(GameEventType Type, std::function<void()> action,
                         std::function<double()> due = nullptr);
    static void RunEvent(GameEventType Type);
    // True once `seconds` of game time have passed since the mark, which then moves to now.
    static bool GetTimeReady(float& index, float seconds = 1);
    // Whole periods of game time since the mark; the mark advances by that many.
    static int GetTimeDay(float& index, float seconds = 1);

    // Applies the display settings: no screen sleep, vsync and frame rate from the frame-rate setting.
    void InitSet();

    // Adds a T to this object unless one lives already, then subscribes the kind.
    template <class T> void InitSystem() {
        if (!T::IsInitialized())
            gameObject()->template AddComponent<T>();
        T::InitEvent();
    }

    void Init() override;
    void Inited() override;
    void InitComplete() override;
    void Recycle() override;
    void Save() override;
    void RecyclePlayer() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    // Frames while a listener of the frame events has work at the next frame, fixed steps while the
    // game clock runs or anyone listens to them, else none.
    Platform::FrameNeed FramesNeeded() const override;
    // The soonest moment a listener has work; the game ticks until then may run late, together.
    double SecondsUntilDue() const override;

private:
    // Real seconds until a listener of the frame events has work.
    double FrameWorkDue() const;
    double EventDue(GameEventType type) const;
};

} // namespace Kestrel
