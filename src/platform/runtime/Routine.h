#pragma once

#include "platform/runtime/Ref.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

class Component;
class RoutineScheduler;

// What a routine can wait for.
struct NextFrame {};
struct Seconds {
    double value; // scaled seconds
};
struct RealSeconds {
    double value; // unscaled seconds
};
// Waits until the condition holds; checked once per frame. GCC 12 destroys temporaries of a
// co_await operand twice, so a condition that owns memory (captures a shared_ptr or a string)
// must be named first: `Until wait{...}; co_await std::move(wait);`. Captures by reference,
// pointer or Ref are safe as temporaries.
struct Until {
    std::function<bool()> condition;
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

namespace Detail {
struct RoutineEntry;
}

// A timed routine: a C++20 coroutine that waits frames, seconds or other routines.
// `co_await Routine` runs the inner routine to its end before going on.
class Routine {
public:
    struct promise_type;
    using Coroutine = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Coroutine finished) noexcept;
        void await_resume() noexcept {}
    };

    struct ChildAwaiter;

    struct promise_type {
        Detail::RoutineEntry* entry = nullptr;
        Coroutine parent;

        Routine get_return_object() { return Routine(Coroutine::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(Seconds wait);
        std::suspend_always await_transform(RealSeconds wait);
        std::suspend_always await_transform(Until&& wait);
        ChildAwaiter await_transform(Routine child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : coroutine_(std::exchange(other.coroutine_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

private:
    friend class RoutineScheduler;
    explicit Routine(Coroutine coroutine) : coroutine_(coroutine) {}
    Coroutine coroutine_;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() noexcept { return !child.coroutine_ || child.coroutine_.done(); }
    std::coroutine_handle<> await_suspend(Coroutine parent) noexcept;
    void await_resume() noexcept {}
};

inline Routine::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
    return ChildAwaiter{std::move(child)};
}

namespace Detail {
enum class WaitKind { None, Frame, Scaled, Unscaled, Condition };

struct RoutineEntry {
    std::uint64_t id = 0;
    Ref<Component> owner;
    bool ownerless = false;
    Routine root;
    std::coroutine_handle<Routine::promise_type> current;
    WaitKind wait = WaitKind::None;
    double waitUntil = 0;
    std::int64_t waitFrame = 0;
    std::function<bool()> condition;
    bool running = false;
    bool stopped = false;
};
} // namespace Detail

// Resumes the routines of the current runtime once per frame, after Update.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait; `owner` may be nullptr for an
    // ownerless routine. Refused (null handle, warning) when the owner is inactive.
    RoutineHandle Start(Component* owner, Routine routine);
    // Stops the routine and clears the handle; a finished or unknown one is ignored.
    void Stop(RoutineHandle& handle);
    void StopOwnedBy(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;
    // Unscaled seconds until a routine is due on the current runtime's clock: 0 for one waiting a
    // frame or a condition, infinity when none waits.
    double SecondsUntilDue() const;

    void Tick();

private:
    bool IsDue(const Detail::RoutineEntry& entry) const;
    void Resume(Detail::RoutineEntry& entry);
    void Finish(Detail::RoutineEntry& entry);
    void Sweep();

    std::vector<std::unique_ptr<Detail::RoutineEntry>> entries_;
    std::uint64_t nextId_ = 1;
    int ticking_ = 0;
};

} // namespace Platform
