#pragma once

#include <chrono>

namespace Testkit {

// Ends the test process with a message when it is still alive after `limit`: for calls that must
// never wait (opening a named pipe, reading a device), so that a regression fails instead of
// hanging the run. One deadline at a time; leaving its scope cancels it.
class Deadline {
public:
    explicit Deadline(std::chrono::seconds limit = std::chrono::seconds(10));
    ~Deadline();
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
};

} // namespace Testkit
