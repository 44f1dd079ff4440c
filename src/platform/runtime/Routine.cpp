#include "platform/runtime/Routine.h"

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <limits>

namespace Platform {

namespace {

void SetWait(Detail::RoutineEntry* entry, Detail::WaitKind kind, double until = 0) {
    const TimeState& clock = Runtime::Current().Clock();
    entry->wait = kind;
    entry->waitUntil = until;
    entry->waitFrame = clock.frameCount;
}

} // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (coroutine_)
            coroutine_.destroy();
        coroutine_ = std::exchange(other.coroutine_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (coroutine_)
        coroutine_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Coroutine finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.parent) {
        promise.entry->current = promise.parent;
        return promise.parent;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Coroutine parent) noexcept {
    promise_type& promise = child.coroutine_.promise();
    promise.parent = parent;
    promise.entry = parent.promise().entry;
    promise.entry->current = child.coroutine_;
    return child.coroutine_;
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what(), entry ? entry->owner.Get() : nullptr);
    } catch (...) {
        Log::Error("routine failed", entry ? entry->owner.Get() : nullptr);
    }
    if (entry)
        entry->stopped = true;
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    SetWait(entry, Detail::WaitKind::Frame);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds wait) {
    SetWait(entry, Detail::WaitKind::Scaled, Runtime::Current().Clock().time + wait.value);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(RealSeconds wait) {
    SetWait(entry, Detail::WaitKind::Unscaled, Runtime::Current().Clock().unscaledTime + wait.value);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Until&& wait) {
    SetWait(entry, Detail::WaitKind::Condition);
    entry->condition = std::move(wait.condition);
    return {};
}

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    // Frames may hold references into components; drop them before anything else goes.
    entries_.clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.coroutine_)
        return {};
    if (owner && (!owner->gameObject() || !owner->gameObject()->ActiveInHierarchy())) {
        Log::Warning("Routine not started: its owner's object is inactive", owner);
        return {};
    }
    auto entry = std::make_unique<Detail::RoutineEntry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->ownerless = owner == nullptr;
    entry->root = std::move(routine);
    entry->current = entry->root.coroutine_;
    entry->current.promise().entry = entry.get();
    Detail::RoutineEntry& started = *entry;
    entries_.push_back(std::move(entry));
    RoutineHandle handle{started.id};
    Resume(started);
    if (started.stopped) {
        Sweep();
        return {};
    }
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle& handle) {
    for (auto& entry : entries_)
        if (entry->id == handle.id)
            Finish(*entry);
    handle = {};
    Sweep();
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    bool any = false;
    for (auto& entry : entries_)
        if (!entry->ownerless && (entry->owner.Get() == owner || !entry->owner)) {
            Finish(*entry);
            any = true;
        }
    if (any)
        Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return handle && std::any_of(entries_.begin(), entries_.end(),
                                 [&](const auto& e) { return e->id == handle.id && !e->stopped; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

bool RoutineScheduler::IsDue(const Detail::RoutineEntry& entry) const {
    const TimeState& clock = Runtime::Current().Clock();
    if (clock.frameCount <= entry.waitFrame)
        return false;
    switch (entry.wait) {
    case Detail::WaitKind::None:
    case Detail::WaitKind::Frame:
        return true;
    case Detail::WaitKind::Scaled:
        return clock.time >= entry.waitUntil;
    case Detail::WaitKind::Unscaled:
        return clock.unscaledTime >= entry.waitUntil;
    case Detail::WaitKind::Condition:
        return !entry.condition || entry.condition();
    }
    return true;
}

double RoutineScheduler::SecondsUntilDue() const {
    const TimeState& clock = Runtime::Current().Clock();
    double due = std::numeric_limits<double>::infinity();
    for (const auto& entry : entries_) {
        if (entry->stopped)
            continue;
        switch (entry->wait) {
        case Detail::WaitKind::Scaled:
            if (clock.timeScale > 0)
                due = std::min(due, (entry->waitUntil - clock.time) / clock.timeScale);
            break;
        case Detail::WaitKind::Unscaled:
            due = std::min(due, entry->waitUntil - clock.unscaledTime);
            break;
        default:
            return 0;
        }
    }
    return std::max(0.0, due);
}

void RoutineScheduler::Tick() {
    ++ticking_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Detail::RoutineEntry& entry = *entries_[i];
        if (entry.stopped)
            continue;
        if (!entry.ownerless && !entry.owner) {
            Finish(entry);
            continue;
        }
        if (IsDue(entry))
            Resume(entry);
    }
    --ticking_;
    Sweep();
}

void RoutineScheduler::Resume(Detail::RoutineEntry& entry) {
    entry.wait = Detail::WaitKind::None;
    entry.condition = nullptr;
    entry.running = true;
    ++ticking_;
    entry.current.resume();
    --ticking_;
    entry.running = false;
    if (entry.root.coroutine_.done())
        entry.stopped = true;
}

void RoutineScheduler::Finish(Detail::RoutineEntry& entry) {
    entry.stopped = true;
}

// Frames are destroyed only when no routine is executing, so a routine may stop itself
// or its owner's object without pulling its own frame from under it.
void RoutineScheduler::Sweep() {
    if (ticking_ > 0)
        return;
    std::vector<std::unique_ptr<Detail::RoutineEntry>> finished;
    auto firstFinished =
        std::stable_partition(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; });
    std::move(firstFinished, entries_.end(), std::back_inserter(finished));
    entries_.erase(firstFinished, entries_.end());
    finished.clear();
}

} // namespace Platform
