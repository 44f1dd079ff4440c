#include "platform/host/GlProbeMemory.h"

#include "platform/render/RasterCache.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <system_error>
#include <vector>

namespace Platform {
namespace {

// The file's first line; another (an older layout) knows nothing.
constexpr const char* heading = "kestrel gl-probe 1";
constexpr const char* software = "software";
constexpr const char* gpu = "gpu";
// Answers kept: one machine seldom shows on more displays than this.
constexpr std::size_t keptAnswers = 8;

struct Answer {
    std::string key;
    bool drawnInSoftware = false;
};

// A key on one line of the file.
std::string OneLine(std::string key) {
    std::replace_if(
        key.begin(), key.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return key;
}

std::vector<Answer> Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!std::getline(in, line) || line != heading)
        return {};
    std::vector<Answer> answers;
    while (std::getline(in, line)) {
        const std::size_t space = line.find(' ');
        const std::string word = line.substr(0, space);
        if (space == std::string::npos || (word != software && word != gpu))
            return {};
        answers.push_back(Answer{line.substr(space + 1), word == software});
    }
    return answers;
}

} // namespace

std::filesystem::path GlProbeMemory::DefaultFile() {
    const std::filesystem::path pictures = RasterCache::DefaultFolder();
    return pictures.empty() ? pictures : pictures.parent_path() / "gl-probe";
}

std::optional<bool> GlProbeMemory::Recall(const std::string& key) const {
    if (file_.empty())
        return std::nullopt;
    const std::string line = OneLine(key);
    for (const Answer& answer : Read(file_))
        if (answer.key == line)
            return answer.drawnInSoftware;
    return std::nullopt;
}

bool GlProbeMemory::Keep(const std::string& key, bool drawnInSoftware) const {
    if (file_.empty())
        return false;
    std::vector<Answer> answers = Read(file_);
    const std::string line = OneLine(key);
    std::erase_if(answers, [&line](const Answer& answer) { return answer.key == line; });
    answers.push_back(Answer{line, drawnInSoftware});
    if (answers.size() > keptAnswers)
        answers.erase(answers.begin(), answers.end() - keptAnswers);

    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    std::filesystem::path written = file_;
    written += ".new-" + std::to_string(std::random_device{}());
    {
        std::ofstream out(written, std::ios::trunc);
        out << heading << '\n';
        for (const Answer& answer : answers)
            out << (answer.drawnInSoftware ? software : gpu) << ' ' << answer.key << '\n';
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(written, error);
            return false;
        }
    }
    std::filesystem::rename(written, file_, error);
    if (!error)
        return true;
    std::filesystem::remove(written, error);
    return false;
}

} // namespace Platform
