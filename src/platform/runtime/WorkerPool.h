#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform {

// A fixed set of worker threads that run queued jobs in order of submission.
class WorkerPool {
public:
    explicit WorkerPool(unsigned threadCount);
    // Runs every queued job to its end, then joins the threads.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The pool shared by the game's background work (the save writes).
    static WorkerPool& Shared();

    void Run(std::function<void()> job);
    unsigned ThreadCount() const { return static_cast<unsigned>(threads_.size()); }

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace Platform
