#pragma once

#include <cassert>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace Platform {

template <class T> class TaskSource;

// The result of work that finishes on another thread. Copies share one result. A routine
// awaits it with `co_await Until{[task] { return task.IsDone(); }}`; other threads join it
// with Wait(). A default-constructed task is absent.
template <class T> class Task {
public:
    Task() = default;

    // A task that is already finished with `value`.
    static Task FromResult(T value) {
        TaskSource<T> source;
        source.SetResult(std::move(value));
        return source.GetTask();
    }

    bool Valid() const { return state_ != nullptr; }
    bool IsDone() const {
        assert(state_ && "IsDone on an absent task");
        std::lock_guard lock(state_->mutex);
        return state_->value.has_value();
    }
    // Blocks until the task has finished and returns its result.
    T Wait() const {
        assert(state_ && "Wait on an absent task");
        std::unique_lock lock(state_->mutex);
        state_->finished.wait(lock, [this] { return state_->value.has_value(); });
        return *state_->value;
    }

    friend bool operator==(const Task& a, const Task& b) { return a.state_ == b.state_; }

private:
    friend class TaskSource<T>;
    struct State {
        std::mutex mutex;
        std::condition_variable finished;
        std::optional<T> value;
    };
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
};

// The producing side of a Task: the worker sets the result once.
template <class T> class TaskSource {
public:
    TaskSource() : state_(std::make_shared<typename Task<T>::State>()) {}

    Task<T> GetTask() const { return Task<T>(state_); }
    void SetResult(T value) {
        {
            std::lock_guard lock(state_->mutex);
            assert(!state_->value && "a task finishes once");
            state_->value = std::move(value);
        }
        state_->finished.notify_all();
    }

private:
    std::shared_ptr<typename Task<T>::State> state_;
};

} // namespace Platform
