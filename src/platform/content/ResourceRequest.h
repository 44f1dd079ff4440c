#pragma once

#include "platform/content/Asset.h"

#include <memory>
#include <string>

namespace Platform {

// An asynchronous load of one asset (Resources::LoadAsync).
class ResourceRequest {
public:
    ResourceRequest();
    ~ResourceRequest();

    // Main thread: finishes the load once the worker has parsed the file; true from then on.
    bool IsDone();
    // The loaded asset once done; nothing when the path holds no asset.
    std::shared_ptr<Asset> GetAsset() const { return asset_; }
    const std::string& Path() const { return path_; }

private:
    friend class Resources;
    struct Parsing;

    std::string path_;
    std::unique_ptr<Parsing> parsing_;
    std::shared_ptr<Asset> asset_;
    bool done_ = false;
};

} // namespace Platform
