#include "platform/runtime/WorkerPool.h"

#include <emscripten.h>

// A web page has no threads (see BackgroundJob.h): the pool's jobs run on the main thread in its
// idle moments, after the frame that queued them, in order of submission.
namespace Platform {
namespace {

// The page keeps what the jobs wrote (the save in the browser's storage) once they are done.
EM_JS(void, TellPageJobsFinished, (), {
    if (Module.onBackgroundJobsFinished)
        Module.onBackgroundJobsFinished();
});

} // namespace

WorkerPool::WorkerPool(unsigned) {}

WorkerPool::~WorkerPool() {
    while (!jobs_.empty()) {
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        job();
    }
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(0);
    return pool;
}

void WorkerPool::Run(std::function<void()> job) {
    jobs_.push_back(std::move(job));
    if (jobs_.size() == 1)
        emscripten_async_call([](void* pool) { static_cast<WorkerPool*>(pool)->Work(); }, this, 0);
}

void WorkerPool::Work() {
    // Jobs queued by these jobs run in this same idle moment.
    while (!jobs_.empty()) {
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        job();
    }
    TellPageJobsFinished();
}

} // namespace Platform
