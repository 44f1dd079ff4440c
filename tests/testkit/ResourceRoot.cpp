#include "testkit/ResourceRoot.h"

#include "platform/content/Resources.h"

namespace Testkit {

ResourceRoot::ResourceRoot(const std::filesystem::path& folder) : previous_(Platform::Resources::Root()) {
    Platform::Resources::SetRoot(folder);
}

ResourceRoot::~ResourceRoot() {
    Platform::Resources::SetRoot(previous_);
}

} // namespace Testkit
