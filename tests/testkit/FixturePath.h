#pragma once

#include <string>
#include <string_view>

namespace Testkit {

// The folder tests/fixtures/NAME of the source tree ("content_good", "golden/render").
std::string FixturePath(std::string_view name);
// The game's own resource folder, content/ of the source tree.
std::string ContentPath();

} // namespace Testkit
