#pragma once

#include "platform/runtime/Log.h"
#include "platform/runtime/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace Kestrel::Tool {

// What one installer operation did to a file.
struct InstallOutcome {
    // What the installer logged, in order.
    std::vector<Platform::LogEntry> messages;
    // The file was written back: the operation changed the object.
    bool written = false;
};

// The installer as a designer tool on files: one of its operations on an object of a template
// or scene of the resource folder, the file written back in canonical form when it changed.
class InteractionInstall {
public:
    // The operations by their names, in the installer's order.
    static std::vector<std::string> OperationNames();

    // Runs `operation` on the object at `objectPath` (as kestrel-tool check names it: from the
    // root's name) of the template or scene at resource path `file` (".json" may follow). Fails,
    // writing nothing, for an unknown operation, a file that does not load without problems (its
    // text would lose what was not read), a missing object, or a file that cannot be written.
    // Needs a runtime: the installer leaves the object once it is done.
    static Platform::Result<InstallOutcome> Run(std::string_view operation, std::string_view file,
                                                std::string_view objectPath);
};

} // namespace Kestrel::Tool
