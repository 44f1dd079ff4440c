#pragma once

#include "platform/runtime/Event.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/RuntimeExtension.h"
#include "platform/runtime/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Platform {

class Component;
class GameObject;
class Object;
class RoutineScheduler;
class Scene;
enum class FrameNeed;

// The host runtime: loaded scenes, the component lifecycle and the frame loop.
// One frame: input → fixed steps (0.02 s of scaled time each) → Start of new
// components → Update → routines → extensions (tweens) → LateUpdate → frame end →
// pending destroys → render.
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
    // Unscaled seconds from now until a frame can change anything, for hosts that wait meanwhile:
    // 0 while a component needs every frame, a routine waits for a frame or a condition, an extension
    // is busy or a start or destroy is pending; else the time to the next timed routine wait,
    // component due moment or needed fixed step; infinity when only input can change anything.
    double SecondsUntilDue() const;
    // Lets real time pass without frames, after a wait in which nothing was due: the clocks move on
    // as frames would have moved them, and fixed steps that no component needs are dropped. Steps
    // that components let run late are all run in the next frame.
    void Rest(double unscaledSeconds);

    // The longest that needed fixed steps are put off: the steps of a longer sleep would all run in
    // one frame.
    static constexpr double longestStepDelay = 1.0;

    // Phase hooks the host fills in: pointer and key events, drawing.
    std::function<void()> onInput;
    std::function<void()> onRender;

    // Whether a background job (the file parse of a load) is waited for where its result is
    // polled. A host on a manual clock sets it: a load then ends in the same frame on every
    // machine, so a seeded run plays again exactly.
    bool waitForBackgroundWork = false;

    // Raised after the late updates and before pending destroys are carried out.
    Event<> onFrameEnd;

    TimeState& Clock() { return time_; }
    RoutineScheduler& Routines() { return *routines_; }

    // The runtime's one T, made on first use and ticked after routines from then on.
    template <class T> T& Extension() {
        for (auto& [type, extension] : extensions_)
            if (type == std::type_index(typeid(T)))
                return static_cast<T&>(*extension);
        extensions_.emplace_back(std::type_index(typeid(T)), std::make_unique<T>());
        return static_cast<T&>(*extensions_.back().second);
    }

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
    // The most that any listed component needs; a component yet to start needs every frame.
    // What the enabled components need together: the most frames, the soonest due moment (real
    // seconds) and how long needed fixed steps may be put off (real seconds).
    struct Needs {
        FrameNeed most;
        double due;
        double stepDelay;
    };
    Needs GatherNeeds() const;

    TimeState time_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::vector<std::pair<std::type_index, std::unique_ptr<RuntimeExtension>>> extensions_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> dontDestroyScene_;
    Scene* activeScene_ = nullptr;
    std::vector<Component*> updating_;
    std::size_t emptySlots_ = 0;
    int walking_ = 0;
    std::vector<Ref<Object>> pendingDestroy_;
};

} // namespace Platform
