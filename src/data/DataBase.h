#pragma once

#include "platform/content/Asset.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Sprite.h"

#include <memory>
#include <string>

namespace Kestrel::Data {

// The base of every designer data record; a record file of the resource folder.
class DataBase : public Platform::Asset {
public:
    std::shared_ptr<Platform::Sprite> Icon;
    // Display name; also a second lookup key.
    std::string Name;
    std::string TagType = "默认";
    // The lookup id; when blank the asset's own name serves.
    std::string ID;
    std::string IDEntity = "默认";
    std::string Info = "描述";

    virtual std::string Path() const { return TagType + "/" + IDEntity; }
    bool IsEntityDefault() const { return IDEntity == "默认"; }

    void Fields(Platform::FieldVisitor& v);
};

} // namespace Kestrel::Data
