// A resource folder for the folder check of `kestrel-tool check`: every template, record, picture,
// sound and scene file in it loaded and checked, the game's component checks and the record check
// included, and every problem's text made. The input describes the files: a line "@@ NAME" starts
// the file NAME ('/'-separated folders), the lines up to the next such line are its bytes. At most
// 32 files and 8 levels are written; names with empty, "." or ".." parts, and names that clash
// with an earlier file or folder, are left out.

#include "FuzzFolder.h"

#include "data/DataSystem.h"
#include "game/GameContent.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentIssues.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Log.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {
namespace fs = std::filesystem;

constexpr std::string_view marker = "@@ ";
// The marker at the start of a line after the first.
constexpr std::string_view markerLine = "\n@@ ";
constexpr int maxFiles = 32;
constexpr int maxDepth = 8;

// The name as a path inside the folder, or an empty path when it is left out.
fs::path Inside(std::string_view name) {
    fs::path path;
    int depth = 0;
    while (!name.empty()) {
        const auto slash = name.find('/');
        const std::string_view part = name.substr(0, slash);
        if (part.empty() || part == "." || part == ".." || part.find('\0') != std::string_view::npos ||
            ++depth > maxDepth)
            return {};
        path /= std::string(part);
        name = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
    }
    return path;
}

// Where the next line that starts with the marker starts, at `from` or later.
std::size_t NextName(std::string_view text, std::size_t from) {
    if (from == 0 && text.starts_with(marker))
        return 0;
    const auto at = text.find(markerLine, from == 0 ? 0 : from - 1);
    return at == std::string_view::npos ? at : at + 1;
}

void WriteTree(const fs::path& folder, std::string_view text) {
    std::size_t at = NextName(text, 0);
    for (int files = 0; at != std::string_view::npos && files < maxFiles; ++files) {
        const std::size_t nameStart = at + marker.size();
        const std::size_t nameEnd = std::min(text.find('\n', nameStart), text.size());
        const std::size_t bytesStart = std::min(nameEnd + 1, text.size());
        at = NextName(text, bytesStart);
        // The line end before the next name is not part of the file.
        const std::size_t bytesEnd =
            at == std::string_view::npos ? text.size() : std::max(at - 1, bytesStart);
        const fs::path name = Inside(text.substr(nameStart, nameEnd - nameStart));
        std::error_code failed;
        if (name.empty() || fs::exists(folder / name, failed))
            continue;
        fs::create_directories((folder / name).parent_path(), failed);
        if (failed)
            continue;
        WriteFile(folder / name, reinterpret_cast<const unsigned char*>(text.data() + bytesStart),
                  bytesEnd - bytesStart);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::Log::SetConsoleEnabled(false);
    Kestrel::RegisterGameContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path folder = FuzzFolder() / "content";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    WriteTree(folder, std::string_view(reinterpret_cast<const char*>(data), size));
    // As kestrel-tool check does; the root forgets the assets of the previous input.
    Platform::Resources::SetRoot(folder);
    Platform::ContentIssueCollector collector;
    Platform::ContentCheck::CheckFolder();
    Kestrel::DataSystem::CheckRecords();
    for (const Platform::ContentIssue& issue : collector.Issues())
        static_cast<void>(issue.Text());
    return 0;
}
