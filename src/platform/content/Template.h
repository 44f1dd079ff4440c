#pragma once

#include "platform/content/Asset.h"
#include "platform/content/SourcePointers.h"
#include "platform/runtime/GameObject.h"

#include <memory>

namespace Platform {

// An object tree read from the resource folder. It stays detached and dormant;
// Resources hands out deep copies of it.
class Template final : public Asset {
public:
    // The tree; absent only while the template itself is being read (an asset that
    // refers back to it gets the template early, as references between assets may be cyclic).
    const GameObject* Root() const { return root_.get(); }
    // Where the objects and components of the tree are written in the file.
    const SourcePointers& Pointers() const { return pointers_; }

private:
    friend class Resources;
    std::unique_ptr<GameObject> root_;
    SourcePointers pointers_;
};

} // namespace Platform
