#include "platform/content/Asset.h"

namespace Platform {

std::string Asset::AssetName() const {
    const std::size_t slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

} // namespace Platform
