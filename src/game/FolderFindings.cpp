/*
 * Runs the folder, start and record checks in turn and returns all they reported, with the file
 * count.
 */
#include "game/FolderFindings.h"

#include "data/DataSystem.h"
#include "game/GameStartCheck.h"
#include "platform/content/ContentCheck.h"

#include <algorithm>

namespace Kestrel {

FolderFindings FolderFindings::Check() {
    // Built ahead of the three checks and read after them, since the result takes their findings
    // from it.
    Platform::ContentIssueCollector collector;
    FolderFindings result;
    result.files = Platform::ContentCheck::CheckFolder();
    GameStartCheck::Run();
    DataSystem::CheckRecords();
    result.findings = collector.Issues();
    return result;
}

bool FolderFindings::HasError() const {
    return std::ranges::any_of(findings, [](const Platform::ContentIssue& finding) {
        return finding.level == Platform::IssueLevel::Error;
    });
}

} // namespace Kestrel
