#pragma once

#include "platform/Ref.h"
#include "platform/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class Component;
class GameObject;
class Object;
class RoutineScheduler;
class Scene;
class TweenManager;

// The host runtime: loaded scenes, the component lifecycle and the frame loop.
// One frame: input → fixed steps (0.02 s of scaled time each) → Start of new
// components → Update → routines → tweens → LateUpdate → render → pending destroys.
// Exactly one runtime exists at a time; hosts (headless or windowed) own it.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    // Runs one frame that took `unscaledDeltaSeconds` of real time.
    void Frame(double unscaledDeltaSeconds);

    // Phase hooks the host fills in: pointer and key events, drawing.
    std::function<void()> onInput;
    std::function<void()> onRender;

    TimeState& Clock() { return time_; }
    RoutineScheduler& Routines() { return *routines_; }
    TweenManager& Tweens() { return *tweens_; }

    Scene* CreateScene(std::string name);
    Scene* ActiveScene() const { return activeScene_; }
    void SetActiveScene(Scene* scene);
    // Destroys every object of the scene now (OnDisable, OnDestroy) and drops it.
    void UnloadScene(Scene* scene);
    // Loaded scenes in load order; the scene of objects kept across loads is not among them.
    std::vector<Scene*> Scenes() const;
    Scene* DontDestroyOnLoadScene() const { return dontDestroyScene_.get(); }

    // Every live component of kind T in the loaded scenes (kept objects included).
    template <class T>
    std::vector<T*> FindObjectsOfType(IncludeInactive include = IncludeInactive::No) const {
        std::vector<T*> found;
        ForEachComponent(include, [&](Component* c) {
            if (auto* match = dynamic_cast<T*>(c))
                found.push_back(match);
        });
        return found;
    }

    // Carries out every pending Destroy now; the frame does it at its end.
    void FlushDestroys();

    // Number of components that receive per-frame calls.
    std::size_t UpdatingCount() const;

private:
    friend class Object;
    friend class GameObject;
    friend class Component;
    friend class Scene;

    void RequestDestroy(Object* object);
    void DestroyNow(Object* object);
    void DestroyComponentNow(Component* component);

    // Activation passes over a subtree (used by GameObject and Component).
    void Activate(GameObject* object);
    void Deactivate(GameObject* object);
    void EnableComponent(Component* component);
    void DisableComponent(Component* component);
    void WakeComponent(Component* component);

    void List(Component* component);
    void Unlist(Component* component);
    void Compact();
    template <class Step> void Walk(Step step);

    void ForEachComponent(IncludeInactive include, const std::function<void(Component*)>& visit) const;

    TimeState time_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> dontDestroyScene_;
    Scene* activeScene_ = nullptr;
    std::vector<Component*> updating_;
    std::size_t emptySlots_ = 0;
    int walking_ = 0;
    std::vector<Ref<Object>> pendingDestroy_;
};

} // namespace Platform
