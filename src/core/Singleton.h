#pragma once

#include "core/GameEventType.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

#include <functional>
#include <limits>
#include <type_traits>

namespace Kestrel {

// Appends a listener to the game event bus (the root system's table), with when it next has work
// (see EventTable::Due); defined with GameSystem.
void AddGameEvent(GameEventType type, std::function<void()> listener, std::function<double()> due);

// The base of every game system: one reachable instance per kind T, a control flag,
// and the lifecycle operations that the game event bus drives.
template <class T> class Singleton : public Platform::Component {
public:
    static T* Instance() { return instance.Get(); }
    // A live instance exists; one whose destruction is pending counts as absent.
    static bool IsInitialized() {
        T* current = instance.Get();
        return current && !current->IsDestroyRequested();
    }
    static bool IsControl() { return isControl; }
    static void SetIsControl(bool value) { isControl = value; }
    static bool IsQuiet() { return !isControl; }

    // Subscribes T's lifecycle operations to the game event bus. Each listener reads
    // Instance when it runs, so a replaced system is reached through its replacement. The per-frame
    // and per-tick operations are subscribed only where T has its own: the root system asks for
    // frames while anyone listens to them.
    static void InitEvent() {
        Subscribe(GameEventType::Init, &Singleton::Init);
        Subscribe(GameEventType::Inited, &Singleton::Inited);
        Subscribe(GameEventType::InitComplete, &Singleton::InitComplete);
        if constexpr (Owns(&T::VSUpdate))
            SubscribeTimed(GameEventType::VSUpdate, &Singleton::VSUpdate);
        if constexpr (Owns(&T::VSLateUpdate))
            SubscribeTimed(GameEventType::VSLateUpdate, &Singleton::VSLateUpdate);
        if constexpr (Owns(&T::VSFixedUpdate))
            SubscribeTimed(GameEventType::VSFixedUpdate, &Singleton::VSFixedUpdate);
        if constexpr (Owns(&T::VSMove))
            SubscribeTimed(GameEventType::VSMove, &Singleton::VSMove);
        if constexpr (Owns(&T::VSMoveUpdate))
            SubscribeTimed(GameEventType::VSMoveUpdate, &Singleton::VSMoveUpdate);
        Subscribe(GameEventType::Recycle, &Singleton::Recycle);
        Subscribe(GameEventType::RecyclePlayer, &Singleton::RecyclePlayer);
        Subscribe(GameEventType::Save, &Singleton::Save);
    }

    virtual void Init() {}
    virtual void Inited() { isControl = true; }
    virtual void InitComplete() {}
    virtual void VSUpdate() {}
    virtual void VSLateUpdate() {}
    virtual void VSFixedUpdate() {}
    virtual void VSMove() {}
    virtual void VSMoveUpdate() {}
    virtual void Recycle() { isControl = false; }
    virtual void Save() {}
    virtual void RecyclePlayer() {}
    // When T's operation for the per-frame or per-tick event `type` next has work, in seconds on
    // that event's clock (game time for VSMove), so that the host may wait meanwhile: 0 (the
    // default) at its next run, infinity not until something that runs anyway changes it.
    virtual double SecondsUntilWork(GameEventType) const { return 0; }

protected:
    // The creation step: the newest component wins.
    void Awake() override {
        T* current = instance.Get();
        if (current && current != this)
            Platform::Object::Destroy(current);
        instance = static_cast<T*>(this);
    }
    void OnDestroy() final { OnDestory(); }
    // A kind left without an instance is also out of control, so a later instance starts quiet.
    virtual void OnDestory() {
        if (instance.Get() == this) {
            instance.Reset();
            isControl = false;
        }
    }

    // Lets a kind whose first instance wins (and keeps its own creation step) claim the slot.
    static void SetInstance(T* value) { instance = value; }

private:
    // An operation named through T is T's own when it is not the one declared here.
    template <class Operation> static constexpr bool Owns(Operation) {
        return !std::is_same_v<Operation, void (Singleton::*)()>;
    }
    static std::function<void()> Call(void (Singleton::*operation)()) {
        // An instance whose destruction is pending is absent here too, as IsInitialized says.
        return [operation] {
            if (IsInitialized())
                (static_cast<Singleton*>(instance.Get())->*operation)();
        };
    }
    static void Subscribe(GameEventType type, void (Singleton::*operation)()) {
        AddGameEvent(type, Call(operation), nullptr);
    }
    static void SubscribeTimed(GameEventType type, void (Singleton::*operation)()) {
        AddGameEvent(type, Call(operation), [type] {
            return IsInitialized() ? static_cast<const Singleton*>(instance.Get())->SecondsUntilWork(type)
                                   : std::numeric_limits<double>::infinity();
        });
    }

    // Plain statics, not kept ones: they go with the instance, which clears them when destroyed.
    inline static Platform::Ref<T> instance;
    inline static bool isControl = false;
};

} // namespace Kestrel
