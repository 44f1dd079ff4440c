#pragma once

#include <map>
#include <string>
#include <vector>

namespace Kestrel {

// Brings the running game up to content files that changed and passed the check, keeping its
// state (the bag, the flags, the level's records, what each screen shows): the live copies of a
// changed template (open screens and tips, and their idle copies in the pool) and the roots of the
// active scene built from a changed scene file are patched in place (Platform::TreePatch), and
// fields that name a changed record, picture or story are read again. The data system reads its
// records afresh by itself, the loaded assets being new.
class ContentReload {
public:
    // Notes the templates and scenes of the resource folder as the game runs them now.
    ContentReload();

    // `changed`: files relative to the resource folder, with their extension.
    void Apply(const std::vector<std::string>& changed);

private:
    // The text of each template and scene file the game runs, by file.
    std::map<std::string, std::string> texts_;
};

} // namespace Kestrel
