#pragma once

#include <string>

namespace Platform {

// Something loaded from the resource folder by its resource path (a path without
// extension, such as "Data/Item/钥匙"). Assets are shared and read-only once loaded.
class Asset {
public:
    Asset() = default;
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    const std::string& AssetPath() const { return path_; }
    // The asset's own name: the last part of its path.
    std::string AssetName() const;

private:
    friend class Resources;
    std::string path_;
};

} // namespace Platform
