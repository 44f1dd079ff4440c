#pragma once

#include "platform/content/ContentIssues.h"

#include <vector>

namespace Kestrel {

// Every problem of the resource folder that `kestrel-tool check` names: each file loaded and
// checked, the rules across files, what the game needs to start, the records the data system
// would refuse.
struct FolderFindings {
    std::vector<Platform::ContentIssue> findings;
    int files = 0;

    static FolderFindings Check();
    bool HasError() const;
};

} // namespace Kestrel
