#include "testkit/FixturePath.h"

namespace Testkit {

std::string FixturePath(std::string_view name) {
    return std::string(KESTREL_SOURCE_DIR) + "/tests/fixtures/" + std::string(name);
}

std::string ContentPath() {
    return std::string(KESTREL_SOURCE_DIR) + "/content";
}

} // namespace Testkit
