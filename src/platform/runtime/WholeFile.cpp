#include "platform/runtime/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

Failure Errno(int error) {
    if (error == ENOENT)
        return Failure{"it does not exist"};
    return Failure{std::strerror(error)};
}

Failure TooLarge(std::uintmax_t bytes, std::size_t maxBytes) {
    return Failure{"it has " + std::to_string(bytes) + " bytes; at most " + std::to_string(maxBytes) +
                   " are read"};
}

Result<> Readable(const struct stat& info, std::size_t maxBytes) {
    if (S_ISDIR(info.st_mode))
        return Failure{"it is a folder"};
    if (!S_ISREG(info.st_mode))
        return Failure{"it is not a regular file (a FIFO, device or socket)"};
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return TooLarge(static_cast<std::uintmax_t>(info.st_size), maxBytes);
    return {};
}

// Reads to the end, one byte past `maxBytes` at most, so that a file that grew is noticed.
Result<std::string> ReadAll(int fd, std::size_t maxBytes) {
    std::string bytes;
    char buffer[65536];
    while (bytes.size() <= maxBytes) {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, maxBytes + 1 - bytes.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Errno(errno);
        if (n == 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return TooLarge(bytes.size(), maxBytes);
}

Result<> WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Errno(errno);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

} // namespace

Result<std::string> WholeFile::Read(const std::filesystem::path& file, std::size_t maxBytes) {
    // The kind is known before opening, as opening a device may do something; it is checked again
    // on what was opened, in case the name was swapped meanwhile.
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return Errno(errno);
    if (Result<> readable = Readable(info, maxBytes); !readable)
        return Failure{readable.error()};
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Errno(errno);
    Result<std::string> bytes = Failure{};
    if (::fstat(fd, &info) != 0)
        bytes = Errno(errno);
    else if (Result<> readable = Readable(info, maxBytes); !readable)
        bytes = Failure{readable.error()};
    else
        bytes = ReadAll(fd, maxBytes);
    ::close(fd);
    return bytes;
}

Result<> WholeFile::Write(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code error;
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, error))
        return Failure{"its folder does not exist"};
    // Not blocking on open: a FIFO without a reader is an error, not a wait.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == ENXIO ? Failure{"it is a FIFO that nothing reads"} : Errno(errno);
    const int flags = ::fcntl(fd, F_GETFL);
    Result<> written =
        flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ? Errno(errno) : WriteAll(fd, bytes);
    // A network or full file system may report a failed write only when the file is closed.
    if (::close(fd) != 0 && written)
        written = Errno(errno);
    return written;
}

} // namespace Platform
