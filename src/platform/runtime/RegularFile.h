#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Platform {

// Whether a symbolic link at a file's name is followed to its target or refused.
enum class LinkPolicy { Follow, Refuse };

// Why a file was not read; None when it was.
enum class FileFault {
    None,
    // Nothing is at the name.
    Missing,
    // A named pipe, a device, a socket, a folder, a link that leads nowhere, or a link refused.
    NotRegular,
    TooLarge,
    // The file system refused: permissions, an I/O error.
    Unreadable,
};

struct FileStatus {
    FileFault fault = FileFault::None;
    // What is wrong, without the file's name: "is a named pipe (FIFO), not a regular file".
    std::string reason;

    bool Ok() const { return fault == FileFault::None; }
};

// Content and state files are read only when they are regular files. Anything else at the name
// is refused before it is opened, and opening never waits, so that a named pipe without a
// writer or a device cannot hold up the reader. Safe from any thread.
class RegularFile {
public:
    // Whether `file` is a regular file, without opening it.
    static FileStatus Check(const std::filesystem::path& file, LinkPolicy links);
    // The whole file in `bytes` when it is a regular file of at most `maxBytes` bytes. The
    // opened file is checked again, so a file swapped for a pipe after the check is refused too.
    static FileStatus Read(const std::filesystem::path& file, std::uintmax_t maxBytes, LinkPolicy links,
                           std::string& bytes);
};

} // namespace Platform
