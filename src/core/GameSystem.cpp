#include "core/GameSystem.h"

#include "core/KeptStatic.h"
#include "platform/host/Display.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "util/Mathc.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kestrel {
namespace {
RunState<GameComposition> composition;
constexpr double never = std::numeric_limits<double>::infinity();
} // namespace

void AddGameEvent(GameEventType type, std::function<void()> listener, std::function<double()> due) {
    GameSystem::AddEvent(type, std::move(listener), std::move(due));
}

void GameSystem::Compose(GameComposition value) {
    composition = std::move(value);
}

const GameComposition& GameSystem::Composition() {
    return composition;
}

float GameSystem::GameSpeed() {
    return Instance() ? Instance()->_gameSpeed : 1.0f;
}

float GameSystem::GameVSIndex() {
    return Instance() ? Instance()->gameVSIndex : 0.0f;
}

void GameSystem::SetGameSpeed(float SpeedUp) {
    if (GameSystem* self = Instance())
        self->_gameSpeed = SpeedUp;
}

void GameSystem::StartGame() {
    IscGameStart = true;
}

void GameSystem::StopGame() {
    IscGameStart = false;
}

void GameSystem::AddEvent(GameEventType Type, std::function<void()> action, std::function<double()> due) {
    GameSystem* self = Instance();
    if (!self || !self->Events) {
        Platform::Log::Warning("GameSystem.AddEvent before the event bus exists");
        return;
    }
    self->Events->Add(Platform::EnumName(Type), std::move(action), std::move(due));
}

void GameSystem::RunEvent(GameEventType Type) {
    GameSystem* self = Instance();
    if (self && self->Events)
        self->Events->Run(Platform::EnumName(Type));
}

bool GameSystem::GetTimeReady(float& index, float seconds) {
    const float now = GameVSIndex();
    if (now >= index + static_cast<float>(GameVSFramesPerSecond) * seconds) {
        index = now;
        return true;
    }
    return false;
}

int GameSystem::GetTimeDay(float& index, float seconds) {
    const float wholeSeconds = std::trunc(GameVSIndex() / static_cast<float>(GameVSFramesPerSecond));
    const int periods = static_cast<int>(std::trunc((wholeSeconds - index) / seconds));
    index += static_cast<float>(periods);
    return periods;
}

void GameSystem::InitSet() {
    Platform::Display::SetSleepTimeout(-1);
    int setting = composition.frameRateSetting ? composition.frameRateSetting() : 0;
    // Only four rows exist; a stored value outside them falls back to the default row.
    if (setting < 0 || setting >= static_cast<int>(SetVsync.size()))
        setting = 0;
    Platform::Display::SetVSyncCount(SetVsync[setting]);
    Platform::Display::SetTargetFrameRate(SetFrameRates[setting]);
}

void GameSystem::Awake() {
    if (GameSystem* existing = Instance(); existing && existing != this) {
        Platform::Object::Destroy(this);
        return;
    }
    if (!(composition.persistentSave && composition.persistentSave()) && composition.resetForNewGame)
        composition.resetForNewGame();
    InitSet();
    SetInstance(this);
}

void GameSystem::Start() {
    if (Instance() != this)
        return;
    Init();
    Platform::GameObject::DontDestroyOnLoad(gameObject());
}

void GameSystem::Init() {
    Singleton::Init();
    Events = Mathc::NewEvents<GameEventType>();
    for (auto install : composition.systems)
        install(*this);
    RunEvent(GameEventType::Init);
    Inited();
}

void GameSystem::Inited() {
    Singleton::Inited();
    gameVSIndex = 0;
    gameVStimeNow = 0;
    Platform::Log::Debug("Inited: every system takes control and the game clock starts at 0");
    RunEvent(GameEventType::Inited);
    if (composition.sceneStarted)
        composition.sceneStarted();
}

void GameSystem::InitComplete() {
    Singleton::InitComplete();
    SetGameSpeed(1);
    RunEvent(GameEventType::InitComplete);
}

void GameSystem::Recycle() {
    Singleton::Recycle();
    Platform::Log::Debug("AnimEnd: every system rests for a scene change");
    SetGameSpeed(1);
    RunEvent(GameEventType::Recycle);
}

void GameSystem::Save() {
    Singleton::Save();
    RunEvent(GameEventType::Save);
}

void GameSystem::RecyclePlayer() {
    Singleton::RecyclePlayer();
    RunEvent(GameEventType::RecyclePlayer);
}

void GameSystem::Update() {
    if (IsQuiet())
        return;
    RunEvent(GameEventType::VSUpdate);
    if (IscGameStart)
        RunEvent(GameEventType::VSMoveUpdate);
}

void GameSystem::LateUpdate() {
    if (!IsQuiet())
        RunEvent(GameEventType::VSLateUpdate);
}

double GameSystem::EventDue(GameEventType type) const {
    return Events ? Events->SecondsUntilDue(Platform::EnumName(type)) : never;
}

double GameSystem::FrameWorkDue() const {
    if (IsQuiet())
        return never;
    const double due = std::min(EventDue(GameEventType::VSUpdate), EventDue(GameEventType::VSLateUpdate));
    return IscGameStart ? std::min(due, EventDue(GameEventType::VSMoveUpdate)) : due;
}

Platform::FrameNeed GameSystem::FramesNeeded() const {
    if (FrameWorkDue() <= 0)
        return Platform::FrameNeed::EveryFrame;
    if (IscGameStart || (Events && Events->Count(Platform::EnumName(GameEventType::VSFixedUpdate)) > 0))
        return Platform::FrameNeed::FixedSteps;
    return Platform::FrameNeed::None;
}

double GameSystem::SecondsUntilDue() const {
    const double timeScale = Platform::Time::TimeScale();
    if (timeScale <= 0)
        return FrameWorkDue();
    // The fixed steps' listeners answer in scaled seconds, the game ticks' in game time: one
    // tick of game time for each fixed step at speed 1.
    double due = std::min(FrameWorkDue(), EventDue(GameEventType::VSFixedUpdate) / timeScale);
    if (IscGameStart && _gameSpeed > 0) {
        const double steps = EventDue(GameEventType::VSMove) * GameVSFramesPerSecond / _gameSpeed;
        due = std::min(due, steps * Platform::Time::fixedDeltaTime / timeScale);
    }
    return std::max(0.0, due);
}

void GameSystem::FixedUpdate() {
    RunEvent(GameEventType::VSFixedUpdate);
    if (!IscGameStart)
        return;
    gameVSIndex += _gameSpeed;
    while (gameVStimeNow < std::trunc(gameVSIndex)) {
        gameVStimeNow += 1;
        RunEvent(GameEventType::VSMove);
    }
}

} // namespace Kestrel
