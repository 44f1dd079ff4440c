#pragma once

#include "platform/runtime/Result.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {

// Files named from outside (scripts, screenshots, dumps), read and written whole with every
// failure reported. Failures say what is wrong with the file ("it is a folder") without its name.
class WholeFile {
public:
    // The bytes of a regular file of at most `maxBytes`. A folder, FIFO, device or socket is
    // refused before anything is read, so nothing waits for a writer; so is a larger file.
    static Result<std::string> Read(const std::filesystem::path& file, std::size_t maxBytes);
    // Replaces the file with `bytes`. Its folder must exist (none is made); a write, or the
    // close that ends it, that fails (a full disk) is a failure.
    static Result<> Write(const std::filesystem::path& file, std::string_view bytes);
};

} // namespace Platform
