#include "testkit/Deadline.h"

#include <csignal>

#include <unistd.h>

namespace Testkit {
namespace {

void Expired(int) {
    constexpr char message[] = "\nthe deadline passed: a call that must not wait is waiting\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    _exit(1);
}

} // namespace

Deadline::Deadline(std::chrono::seconds limit) {
    std::signal(SIGALRM, Expired);
    alarm(static_cast<unsigned>(limit.count()));
}

Deadline::~Deadline() {
    alarm(0);
    std::signal(SIGALRM, SIG_DFL);
}

} // namespace Testkit
