#include "platform/runtime/Runtime.h"

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Scene.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace Platform {
namespace {
Runtime* current = nullptr;

template <class T> std::vector<Ref<T>> Snapshot(const std::vector<std::unique_ptr<T>>& items) {
    std::vector<Ref<T>> refs;
    refs.reserve(items.size());
    for (const auto& item : items)
        refs.emplace_back(item.get());
    return refs;
}

} // namespace

Runtime::Runtime()
    : routines_(std::make_unique<RoutineScheduler>()),
      dontDestroyScene_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    assert(!current && "only one runtime may exist at a time");
    current = this;
}

Runtime::~Runtime() {
    // Objects get their OnDisable and OnDestroy as on a scene unload, kept objects last.
    while (!scenes_.empty())
        UnloadScene(scenes_.back().get());
    while (dontDestroyScene_->RootCount() > 0)
        DestroyNow(dontDestroyScene_->Root(dontDestroyScene_->RootCount() - 1));
    FlushDestroys();
    routines_.reset();
    extensions_.clear();
    current = nullptr;
}

Runtime& Runtime::Current() {
    assert(current && "no runtime exists");
    return *current;
}

bool Runtime::Exists() {
    return current != nullptr;
}

template <class Step> void Runtime::Walk(Step step) {
    ++walking_;
    const std::size_t count = updating_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updating_[i];
        if (c && c->enabledCalled_ && c->started_ && !c->destroyRequested_)
            step(c);
    }
    --walking_;
    Compact();
}

void Runtime::Frame(double unscaledDeltaSeconds) {
    const double realDelta = std::max(0.0, unscaledDeltaSeconds);
    time_.frameCount++;
    time_.unscaledDeltaTime = realDelta;
    time_.unscaledTime += realDelta;
    const double scaledDelta = std::min(realDelta, Time::maximumDeltaTime) * time_.timeScale;

    if (onInput)
        onInput();

    ++walking_;
    for (std::size_t i = 0; i < updating_.size(); ++i) {
        Component* c = updating_[i];
        if (c && c->enabledCalled_ && !c->started_ && !c->destroyRequested_) {
            c->started_ = true;
            c->Start();
        }
    }
    --walking_;
    Compact();

    time_.fixedAccumulatorNs += std::llround(scaledDelta * 1e9);
    time_.inFixedStep = true;
    time_.deltaTime = Time::fixedDeltaTime;
    while (time_.fixedAccumulatorNs >= Time::fixedDeltaNs) {
        time_.fixedAccumulatorNs -= Time::fixedDeltaNs;
        Walk([](Component* c) { c->FixedUpdate(); });
    }
    time_.inFixedStep = false;

    time_.deltaTime = scaledDelta;
    time_.time += scaledDelta;
    Walk([](Component* c) { c->Update(); });
    routines_->Tick();
    // By index: a tick may make another extension.
    for (std::size_t i = 0; i < extensions_.size(); ++i)
        extensions_[i].second->Tick();
    Walk([](Component* c) { c->LateUpdate(); });
    onFrameEnd.Raise();

    // Destroyed objects leave before layout and drawing, so a list rebuilt this frame draws once.
    FlushDestroys();
    if (onRender)
        onRender();
    FlushDestroys();
}

Runtime::Needs Runtime::GatherNeeds() const {
    constexpr double never = std::numeric_limits<double>::infinity();
    Needs needs{FrameNeed::None, never, never};
    for (const Component* c : updating_) {
        if (!c || c->destroyRequested_)
            continue;
        const FrameNeed need = c->started_ ? c->FramesNeeded() : FrameNeed::EveryFrame;
        if (need == FrameNeed::EveryFrame)
            return Needs{need, 0, 0};
        needs.most = std::max(needs.most, need);
        const double due = c->SecondsUntilDue();
        if (need == FrameNeed::FixedSteps)
            needs.stepDelay = std::min(needs.stepDelay, std::clamp(due, 0.0, longestStepDelay));
        else
            needs.due = std::min(needs.due, due);
    }
    return needs;
}

double Runtime::SecondsUntilDue() const {
    const Needs needs = GatherNeeds();
    if (needs.most == FrameNeed::EveryFrame || !pendingDestroy_.empty())
        return 0;
    double due = std::min(needs.due, routines_->SecondsUntilDue());
    for (const auto& [type, extension] : extensions_)
        due = std::min(due, extension->SecondsUntilDue());
    if (needs.most == FrameNeed::FixedSteps && time_.timeScale > 0) {
        const double scaledToStep = static_cast<double>(Time::fixedDeltaNs - time_.fixedAccumulatorNs) / 1e9;
        due = std::min(due, std::max(scaledToStep / time_.timeScale, needs.stepDelay));
    }
    return std::max(0.0, due);
}

void Runtime::Rest(double unscaledSeconds) {
    const double seconds = std::max(0.0, unscaledSeconds);
    time_.unscaledTime += seconds;
    const double scaled = seconds * time_.timeScale;
    time_.time += scaled;
    time_.fixedAccumulatorNs += std::llround(scaled * 1e9);
    const Needs needs = GatherNeeds();
    if (needs.most == FrameNeed::None)
        time_.fixedAccumulatorNs %= Time::fixedDeltaNs;
    else
        // Steps put off are caught up; an overslept wait beyond them as after a stall: at most the
        // longest frame's steps.
        time_.fixedAccumulatorNs = std::min<std::int64_t>(
            time_.fixedAccumulatorNs,
            std::llround((needs.stepDelay + Time::maximumDeltaTime) * time_.timeScale * 1e9));
}

Scene* Runtime::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name)));
    if (!activeScene_)
        activeScene_ = scenes_.back().get();
    return scenes_.back().get();
}

void Runtime::SetActiveScene(Scene* scene) {
    activeScene_ = scene;
}

void Runtime::UnloadScene(Scene* scene) {
    if (!scene || scene == dontDestroyScene_.get())
        return;
    while (scene->RootCount() > 0)
        DestroyNow(scene->Root(scene->RootCount() - 1));
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == scene; });
    if (it == scenes_.end())
        return;
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (activeScene_ == scene)
        activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

std::vector<Scene*> Runtime::Scenes() const {
    std::vector<Scene*> loaded;
    for (const auto& scene : scenes_)
        loaded.push_back(scene.get());
    return loaded;
}

void Runtime::RequestDestroy(Object* object) {
    pendingDestroy_.emplace_back(object);
}

void Runtime::FlushDestroys() {
    while (!pendingDestroy_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(pendingDestroy_);
        for (const Ref<Object>& ref : batch)
            if (Object* object = ref.Get())
                DestroyNow(object);
    }
}

void Runtime::DestroyNow(Object* object) {
    if (auto* component = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(component);
        return;
    }
    auto* gameObject = dynamic_cast<GameObject*>(object);
    if (!gameObject)
        return;
    gameObject->destroyRequested_ = true;
    Ref<GameObject> alive(gameObject);
    if (gameObject->ActiveInHierarchy())
        Deactivate(gameObject);
    for (const Ref<GameObject>& child : Snapshot(gameObject->children_))
        if (child)
            DestroyNow(child.Get());
    for (const Ref<Component>& component : Snapshot(gameObject->components_))
        if (component)
            DestroyComponentNow(component.Get());
    if (!alive)
        return;
    // A detached root belongs to whoever made it; only trees in a scene or under a parent are freed here.
    std::unique_ptr<GameObject> owned = gameObject->Detach();
    owned.reset();
}

void Runtime::DestroyComponentNow(Component* component) {
    component->destroyRequested_ = true;
    Ref<Component> alive(component);
    DisableComponent(component);
    routines_->StopOwnedBy(component);
    if (alive && component->awoken_) {
        component->awoken_ = false;
        component->OnDestroy();
    }
    if (!alive)
        return;
    Unlist(component);
    auto& list = component->gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
    if (it != list.end()) {
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
    }
}

void Runtime::WakeComponent(Component* component) {
    if (component->awoken_ || component->destroyRequested_)
        return;
    component->awoken_ = true;
    component->Awake();
}

void Runtime::EnableComponent(Component* component) {
    if (component->enabledCalled_ || component->destroyRequested_ || !component->awoken_)
        return;
    component->enabledCalled_ = true;
    List(component);
    component->OnEnable();
}

void Runtime::DisableComponent(Component* component) {
    if (!component->enabledCalled_)
        return;
    component->enabledCalled_ = false;
    Unlist(component);
    component->OnDisable();
}

void Runtime::Activate(GameObject* object) {
    Ref<GameObject> self(object);
    for (const Ref<Component>& ref : Snapshot(object->components_)) {
        Component* c = ref.Get();
        if (!c || !self || !object->ActiveInHierarchy())
            return;
        WakeComponent(c);
        if (ref && c->enabled_ && object->ActiveInHierarchy())
            EnableComponent(c);
    }
    for (const Ref<GameObject>& ref : Snapshot(object->children_)) {
        GameObject* child = ref.Get();
        if (!self || !object->ActiveInHierarchy())
            return;
        if (child && child->parent_ == object && child->activeSelf_)
            Activate(child);
    }
}

void Runtime::Deactivate(GameObject* object) {
    Ref<GameObject> self(object);
    for (const Ref<Component>& ref : Snapshot(object->components_)) {
        if (Component* c = ref.Get()) {
            DisableComponent(c);
            if (ref)
                routines_->StopOwnedBy(c);
        }
    }
    if (!self)
        return;
    for (const Ref<GameObject>& ref : Snapshot(object->children_)) {
        GameObject* child = ref.Get();
        if (child && child->parent_ == object && child->activeSelf_)
            Deactivate(child);
    }
}

void Runtime::List(Component* component) {
    if (component->updateSlot_ >= 0)
        return;
    component->updateSlot_ = static_cast<int>(updating_.size());
    updating_.push_back(component);
}

void Runtime::Unlist(Component* component) {
    if (component->updateSlot_ < 0)
        return;
    updating_[component->updateSlot_] = nullptr;
    component->updateSlot_ = -1;
    ++emptySlots_;
    // Compacting once half the slots are free keeps a pass that disables a whole tree linear.
    if (emptySlots_ * 2 > updating_.size())
        Compact();
}

// Slots freed during a walk stay empty until the walk ends, so indices stay valid.
void Runtime::Compact() {
    if (walking_ > 0 || emptySlots_ == 0)
        return;
    std::erase(updating_, nullptr);
    for (std::size_t i = 0; i < updating_.size(); ++i)
        updating_[i]->updateSlot_ = static_cast<int>(i);
    emptySlots_ = 0;
}

std::size_t Runtime::UpdatingCount() const {
    return updating_.size() - emptySlots_;
}

void Runtime::ForEachComponent(IncludeInactive include, const std::function<void(Component*)>& visit) const {
    std::function<void(const GameObject*)> walk = [&](const GameObject* object) {
        if (include == IncludeInactive::No && !object->ActiveInHierarchy())
            return;
        for (std::size_t i = 0; i < object->ComponentCount(); ++i)
            if (Component* c = object->GetComponentAt(i); !c->IsDestroyRequested())
                visit(c);
        for (std::size_t i = 0; i < object->ChildCount(); ++i)
            walk(object->Child(i));
    };
    for (const auto& scene : scenes_)
        for (std::size_t i = 0; i < scene->RootCount(); ++i)
            walk(scene->Root(i));
    for (std::size_t i = 0; i < dontDestroyScene_->RootCount(); ++i)
        walk(dontDestroyScene_->Root(i));
}

} // namespace Platform
