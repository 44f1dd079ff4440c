#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Platform {

// Notices the content files of a folder (templates, scenes, records, story trees, pictures,
// sounds) that were made, changed or removed: each poll compares their modification times and
// sizes with those of the poll before. Reading them for a folder of a few hundred files takes well
// under a millisecond, so a poll a few times a second costs nothing and works on every system.
class ContentWatcher {
public:
    // Notes the files as they are now.
    explicit ContentWatcher(std::filesystem::path folder);

    // The files that changed since the last poll (or since the watcher was made), relative to the
    // folder with their extension and '/' between the parts, in path order.
    std::vector<std::string> Poll();

private:
    struct Stamp {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    std::map<std::string, Stamp> Scan() const;

    std::filesystem::path folder_;
    std::map<std::string, Stamp> stamps_;
};

} // namespace Platform
