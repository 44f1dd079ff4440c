#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Platform {

// Whether GL is drawn by the processor on this machine, as a launch before found out by asking
// GL: asking makes a GL context, which costs tens of milliseconds before the first picture and
// leaves the rasteriser's tens of megabytes loaded. Kept in a small file of the cache folder,
// one answer for each key: the caller's description of what decides the answer (the display, its
// server and devices, GL's settings), so that another machine or display asks again. A missing,
// damaged or foreign file knows nothing; answers are written whole under another name, then renamed.
class GlProbeMemory {
public:
    explicit GlProbeMemory(std::filesystem::path file) : file_(std::move(file)) {}

    // KESTREL_CACHE_DIR's (else the user's cache folder's, as the pictures') file "gl-probe";
    // empty when there is no home.
    static std::filesystem::path DefaultFile();

    // The answer kept for this key, or nothing.
    std::optional<bool> Recall(const std::string& key) const;
    // Keeps the answer for this key beside the few most recent others; false when it cannot be written.
    bool Keep(const std::string& key, bool drawnInSoftware) const;

private:
    std::filesystem::path file_;
};

} // namespace Platform
