#pragma once

#include <filesystem>
#include <string>

#include <sys/inotify.h>
#include <unistd.h>

// Counts how often a file in a folder was replaced (renamed into place), as the disk sees it.
class FileWrites {
public:
    FileWrites(const std::filesystem::path& folder, std::string name) : name_(std::move(name)) {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        // Watching both halves of a rename keeps the kernel from merging two replacements into one event.
        inotify_add_watch(fd_, folder.c_str(), IN_MOVED_FROM | IN_MOVED_TO);
    }
    ~FileWrites() { close(fd_); }
    FileWrites(const FileWrites&) = delete;
    FileWrites& operator=(const FileWrites&) = delete;

    int Count() {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if ((event->mask & IN_MOVED_TO) && event->len > 0 && name_ == event->name)
                    ++count_;
                at += sizeof(inotify_event) + event->len;
            }
        return count_;
    }

private:
    int fd_ = -1;
    std::string name_;
    int count_ = 0;
};
