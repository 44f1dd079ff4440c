#pragma once

#include "platform/content/ComponentCheckSite.h"

#include <string>

namespace Platform {

class Asset;
class GameObject;

// A check of the resource folder as a whole, for rules across files (a reference from a scene
// to a record). The content check makes one afresh for each run; it sees every object of every
// template and scene and every other asset that the run reads, and reports when all are read.
class FolderCheck {
public:
    virtual ~FolderCheck() = default;

    // Each object of each template and scene tree, while its tree exists.
    virtual void Object(const GameObject& object, const ComponentCheckSite& site) = 0;
    // Each asset other than a template (records, story trees, pictures, sounds), read from `file`.
    virtual void Asset(const Platform::Asset& asset, const std::string& file) = 0;
    // After the last file.
    virtual void Finish() = 0;
};

} // namespace Platform
