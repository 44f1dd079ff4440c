#pragma once

#include "platform/runtime/Runtime.h"

#include <chrono>
#include <future>
#include <utility>

namespace Platform {

// Whether background jobs get threads of their own. A web page (WebAssembly without shared
// memory, so that any static host serves it) has its main thread only: a job runs there when its
// result is first asked for.
#if defined(__EMSCRIPTEN__)
inline constexpr bool backgroundThreads = false;
#else
inline constexpr bool backgroundThreads = true;
#endif

// Starts the job on a thread of its own, or defers it where there are no threads.
template <class Job> auto StartBackgroundJob(Job&& job) {
    return std::async(backgroundThreads ? std::launch::async : std::launch::deferred, std::forward<Job>(job));
}

// Whether the result of a job on another thread is there: at once, or after waiting for it where
// the runtime asks for that (Runtime::waitForBackgroundWork) or where the job was deferred.
template <class T> bool BackgroundJobDone(const std::future<T>& job) {
    if (!backgroundThreads || (Runtime::Exists() && Runtime::Current().waitForBackgroundWork))
        job.wait();
    return job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

} // namespace Platform
