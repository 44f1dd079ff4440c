#include "platform/behavior/BehaviorTreeAsset.h"

#include "platform/behavior/TreeBuilder.h"
#include "platform/content/ContentIssues.h"
#include "platform/runtime/Log.h"

#include <algorithm>
#include <set>
#include <utility>

namespace Platform::BehaviorTree {

std::shared_ptr<BehaviorTreeAsset> BehaviorTreeAsset::Read(std::string_view text, const std::string& file) {
    std::vector<StoryIssue> issues;
    auto asset = std::make_shared<BehaviorTreeAsset>();
    asset->document_ = StoryDocument::Parse(text, issues);
    // A document with problems of form is not built: its trees may be missing parts.
    if (issues.empty())
        TreeBuilder(asset->document_, issues).Build();
    std::stable_sort(issues.begin(), issues.end(),
                     [](const StoryIssue& a, const StoryIssue& b) { return a.line < b.line; });
    // Each use of a subtree repeats the problems of its nodes; each is reported once.
    std::set<std::pair<int, std::string>> reported;
    for (StoryIssue& issue : issues)
        if (reported.emplace(issue.line, issue.message).second)
            ContentIssues::Report(
                ContentIssue{file, "line " + std::to_string(issue.line), std::move(issue.message)});
    return issues.empty() ? asset : nullptr;
}

std::unique_ptr<Tree> BehaviorTreeAsset::Instantiate() const {
    std::vector<StoryIssue> issues;
    std::unique_ptr<Tree> tree = TreeBuilder(document_, issues).Build();
    // Only a file that read without problems becomes an asset; records it names may have gone since.
    for (const StoryIssue& issue : issues)
        Log::Error(AssetPath() + ": line " + std::to_string(issue.line) + ": " + issue.message);
    return tree;
}

} // namespace Platform::BehaviorTree
