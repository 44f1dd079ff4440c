#pragma once

#include "platform/behavior/StoryDocument.h"
#include "platform/behavior/Tree.h"
#include "platform/content/Asset.h"

#include <memory>
#include <string>
#include <string_view>

namespace Platform::BehaviorTree {

// A story file (Story/NAME.xml) read and checked: each owner makes its own live tree from it.
class BehaviorTreeAsset final : public Asset {
public:
    // Reads and checks a story file's text. Each problem goes to ContentIssues as
    // "`file`: line N: message"; a file with a problem has no asset.
    static std::shared_ptr<BehaviorTreeAsset> Read(std::string_view text, const std::string& file);

    // A new live tree of the file's main tree, with blackboards of its own.
    std::unique_ptr<Tree> Instantiate() const;
    const std::string& MainTree() const { return document_.mainTree; }
    // The file as written, for checks across files (which records its nodes name).
    const StoryDocument& Document() const { return document_; }

private:
    StoryDocument document_;
};

} // namespace Platform::BehaviorTree
