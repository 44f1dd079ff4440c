#include "platform/content/ContentFormatter.h"

#include "platform/content/ContentIssues.h"
#include "platform/content/ContentWriter.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/Template.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Printable.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace Platform {
namespace {

namespace fs = std::filesystem;

Result<std::string> ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof())
        return Failure{"cannot read the file"};
    return text;
}

Result<> ReplaceFile(const fs::path& file, const std::string& text) {
    fs::path written = file;
    written += ".formatting";
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(written, ignored);
            return Failure{"cannot write " + written.filename().string()};
        }
    }
    std::error_code error;
    fs::rename(written, file, error);
    if (error) {
        fs::remove(written, error);
        return Failure{"cannot replace the file: " + error.message()};
    }
    return {};
}

Result<std::string> Write(std::string_view path) {
    if (path.starts_with("Scenes/")) {
        auto roots = SceneLoader::ReadDetached(path);
        if (!roots)
            return Failure{roots.error()};
        std::vector<const GameObject*> pointers;
        for (const auto& root : *roots)
            pointers.push_back(root.get());
        return ContentWriter::WriteScene(pointers);
    }
    std::shared_ptr<Asset> asset = Resources::LoadAsset(path);
    if (!asset)
        return Failure{"it cannot be loaded"};
    if (auto loaded = std::dynamic_pointer_cast<Template>(asset))
        return loaded->Root() ? ContentWriter::WriteTemplate(*loaded->Root())
                              : Failure{"it cannot be loaded"};
    return ContentWriter::WriteRecord(*asset);
}

} // namespace

std::vector<std::string> ContentFormatter::Files() {
    std::set<std::string> paths;
    std::error_code failed;
    for (auto it = fs::recursive_directory_iterator(Resources::Root(), failed); !failed && it != fs::end(it);
         it.increment(failed)) {
        if (!it->is_regular_file(failed) || it->path().extension() != ".json")
            continue;
        const std::string path = Resources::PathOf(it->path());
        std::string unused;
        // A file that no valid resource path names is no content; the content check reports it.
        if (Resources::Locate(path, unused))
            paths.insert(path);
    }
    return {paths.begin(), paths.end()};
}

Result<std::string> ContentFormatter::Canonical(std::string_view path) {
    std::string error;
    const std::optional<fs::path> file = Resources::Locate(path, error);
    if (!file)
        return Failure{error};
    if (file->extension() != ".json")
        return Failure{InQuotes(path) + " is no template, scene or record"};
    ContentIssueCollector collector;
    // Loaded anew, so that the problems of every file it uses are reported again.
    Resources::Unload();
    Result<std::string> text = Write(path);
    const std::vector<ContentIssue> issues = collector.Issues();
    if (!issues.empty())
        return Failure{"loading it reports " + std::to_string(issues.size()) +
                       (issues.size() == 1 ? " problem: " : " problems, the first: ") +
                       issues.front().Text()};
    return text;
}

FormatReport ContentFormatter::FormatFolder(bool rewrite) {
    FormatReport report;
    for (const std::string& path : Files()) {
        ++report.files;
        const std::string shown = path + ".json";
        const Result<std::string> canonical = Canonical(path);
        if (!canonical) {
            report.failures.push_back(shown + ": " + canonical.error());
            continue;
        }
        const fs::path file = Resources::Root() / shown;
        const Result<std::string> current = ReadText(file);
        if (current && *current == *canonical)
            continue;
        report.differing.push_back(shown);
        if (!rewrite)
            continue;
        if (const Result<> replaced = ReplaceFile(file, *canonical); !replaced)
            report.failures.push_back(shown + ": " + replaced.error());
    }
    return report;
}

Result<> ContentFormatter::Replace(std::string_view path, const std::string& text) {
    return ReplaceFile(Resources::Root() / (std::string(path) + ".json"), text);
}

} // namespace Platform
