#include "data/LevelData.h"

#include "util/UnicodeText.h"

namespace Kestrel::Data {

std::string LevelData::LevelId() const {
    if (!UnicodeText::IsBlank(levelId))
        return levelId;
    if (!UnicodeText::IsBlank(ID))
        return ID;
    return AssetName();
}

} // namespace Kestrel::Data
