#pragma once

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include <signal.h>
#include <unistd.h>

// A private temporary folder for the files a fuzz target writes: kestrel-fuzz/PID in the system's
// temporary folder. libFuzzer ends its processes without running exit handlers, so each process
// removes the folders of the processes that have ended instead.
inline const std::filesystem::path& FuzzFolder() {
    namespace fs = std::filesystem;
    static const fs::path folder = [] {
        const fs::path parent = fs::temp_directory_path() / "kestrel-fuzz";
        std::error_code ignored;
        fs::create_directories(parent, ignored);
        for (const fs::directory_entry& entry : fs::directory_iterator(parent, ignored)) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos || name.size() > 9)
                continue;
            if (::kill(static_cast<pid_t>(std::stol(name)), 0) != 0 && errno == ESRCH)
                fs::remove_all(entry.path(), ignored);
        }
        const fs::path own = parent / std::to_string(::getpid());
        fs::remove_all(own, ignored);
        fs::create_directories(own);
        return own;
    }();
    return folder;
}

inline void WriteFile(const std::filesystem::path& file, const unsigned char* data, std::size_t size) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
