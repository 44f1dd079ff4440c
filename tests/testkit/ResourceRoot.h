#pragma once

#include <filesystem>

namespace Testkit {

// Points the resource folder at `folder` while it lives, then back where it was.
class ResourceRoot {
public:
    explicit ResourceRoot(const std::filesystem::path& folder);
    ~ResourceRoot();
    ResourceRoot(const ResourceRoot&) = delete;
    ResourceRoot& operator=(const ResourceRoot&) = delete;

private:
    std::filesystem::path previous_;
};

} // namespace Testkit
