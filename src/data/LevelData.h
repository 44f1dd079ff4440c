#pragma once

#include "data/DataBase.h"
#include "platform/content/Template.h"

#include <memory>
#include <string>

namespace Kestrel::Data {

// A level: its id, its room template and the tip shown when it starts.
class LevelData : public DataBase {
public:
    std::string levelId;
    std::shared_ptr<Platform::Template> levelPrefab;
    std::string startTipId;

    // `levelId` when not blank, else `ID` when not blank, else the asset's own name; never trimmed.
    std::string LevelId() const;
    const std::shared_ptr<Platform::Template>& LevelPrefab() const { return levelPrefab; }
    const std::string& StartTipId() const { return startTipId; }

    void Fields(Platform::FieldVisitor& v) {
        DataBase::Fields(v);
        v.Field("levelId", levelId);
        v.Field("levelPrefab", levelPrefab);
        v.Field("startTipId", startTipId);
    }
};

} // namespace Kestrel::Data
