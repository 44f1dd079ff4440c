#include "platform/runtime/RegularFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

FileStatus Fault(FileFault fault, std::string reason) {
    return FileStatus{fault, std::move(reason)};
}

FileStatus Unreadable(int error) {
    return Fault(FileFault::Unreadable, std::string("cannot be read: ") + std::strerror(error));
}

// Names what a file of `mode` is; empty for a regular file.
std::string Kind(mode_t mode) {
    if (S_ISREG(mode))
        return {};
    if (S_ISFIFO(mode))
        return "a named pipe (FIFO)";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISLNK(mode))
        return "a symbolic link";
    return "a special file";
}

FileStatus Inspect(const struct stat& info) {
    if (const std::string kind = Kind(info.st_mode); !kind.empty())
        return Fault(FileFault::NotRegular, "is " + kind + ", not a regular file");
    return {};
}

FileStatus Limit(std::uintmax_t size, std::uintmax_t maxBytes) {
    if (size <= maxBytes)
        return {};
    return Fault(FileFault::TooLarge, "is too large (" + std::to_string(size) + " bytes; at most " +
                                          std::to_string(maxBytes) + ")");
}

} // namespace

FileStatus RegularFile::Check(const std::filesystem::path& file, LinkPolicy links) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Fault(FileFault::Missing, "does not exist")
                                                   : Unreadable(errno);
    if (S_ISLNK(info.st_mode) && links == LinkPolicy::Follow && ::stat(file.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR
                   ? Fault(FileFault::NotRegular, "is a link to a file that does not exist")
                   : Unreadable(errno);
    return Inspect(info);
}

FileStatus RegularFile::Read(const std::filesystem::path& file, std::uintmax_t maxBytes, LinkPolicy links,
                             std::string& bytes) {
    bytes.clear();
    // Checked before opening: opening a device may act on it, and opening a pipe may wait.
    if (FileStatus status = Check(file, links); !status.Ok())
        return status;
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == LinkPolicy::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(file.c_str(), flags);
    if (fd < 0) {
        if (errno == ELOOP)
            return Fault(FileFault::NotRegular, "is a symbolic link, not a regular file");
        return errno == ENOENT ? Fault(FileFault::Missing, "does not exist") : Unreadable(errno);
    }
    struct stat info {};
    FileStatus status;
    if (::fstat(fd, &info) != 0)
        status = Unreadable(errno);
    else
        status = Inspect(info);
    if (status.Ok())
        status = Limit(static_cast<std::uintmax_t>(info.st_size), maxBytes);
    if (status.Ok())
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    // Read to the end rather than to the size fstat gave: the file may be growing.
    char chunk[16 * 1024];
    while (status.Ok()) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n < 0)
                status = Unreadable(errno);
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
        status = Limit(bytes.size(), maxBytes);
    }
    ::close(fd);
    if (!status.Ok())
        bytes.clear();
    return status;
}

} // namespace Platform
