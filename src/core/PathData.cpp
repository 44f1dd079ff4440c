#include "core/PathData.h"

#include "platform/content/Resources.h"

namespace Kestrel {

std::string PathData::DataFolder() {
    return Platform::Resources::Root().generic_string();
}

} // namespace Kestrel
