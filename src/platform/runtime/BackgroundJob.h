#pragma once

#include "platform/runtime/Runtime.h"

#include <chrono>
#include <future>

namespace Platform {

// Whether the result of a job on another thread is there: at once, or after waiting for it where
// the runtime asks for that (Runtime::waitForBackgroundWork).
template <class T> bool BackgroundJobDone(const std::future<T>& job) {
    if (Runtime::Exists() && Runtime::Current().waitForBackgroundWork)
        job.wait();
    return job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

} // namespace Platform
