#include "platform/content/ContentWatcher.h"

#include "platform/content/Resources.h"

#include <utility>

namespace Platform {

ContentWatcher::ContentWatcher(std::filesystem::path folder) : folder_(std::move(folder)), stamps_(Scan()) {}

std::vector<std::string> ContentWatcher::Poll() {
    std::map<std::string, Stamp> now = Scan();
    std::vector<std::string> changed;
    auto was = stamps_.begin();
    auto is = now.begin();
    // Both maps are in path order: one walk finds the files made, changed and removed.
    while (was != stamps_.end() || is != now.end()) {
        if (is == now.end() || (was != stamps_.end() && was->first < is->first)) {
            changed.push_back((was++)->first);
        } else if (was == stamps_.end() || is->first < was->first) {
            changed.push_back((is++)->first);
        } else {
            if (!(was->second == is->second))
                changed.push_back(is->first);
            ++was;
            ++is;
        }
    }
    stamps_ = std::move(now);
    return changed;
}

std::map<std::string, ContentWatcher::Stamp> ContentWatcher::Scan() const {
    namespace fs = std::filesystem;
    std::map<std::string, Stamp> stamps;
    std::error_code failed;
    for (auto it = fs::recursive_directory_iterator(folder_, failed); !failed && it != fs::end(it);
         it.increment(failed)) {
        if (!Resources::IsContentExtension(it->path().extension().string()))
            continue;
        std::error_code noTime;
        std::error_code noSize;
        const Stamp stamp{it->last_write_time(noTime), it->file_size(noSize)};
        // A file that went between the listing and the look (an editor's save) counts as gone.
        if (!noTime && !noSize)
            stamps.emplace(it->path().lexically_relative(folder_).generic_string(), stamp);
    }
    return stamps;
}

} // namespace Platform
