#include "data/GlobalCacheData.h"

#include "platform/content/RecordJson.h"

#include <utility>

namespace Kestrel::Data {

void GlobalCacheData::Init() {
    Bag.Init();
}

std::string GlobalCacheData::ToJson() const {
    return Platform::RecordJson::Write(*this);
}

bool GlobalCacheData::FromJson(std::string_view text, GlobalCacheData& record, std::string& error) {
    Platform::Result<GlobalCacheData> read = Platform::RecordJson::Read<GlobalCacheData>(text);
    if (!read) {
        error = read.error();
        return false;
    }
    record = std::move(*read);
    return true;
}

} // namespace Kestrel::Data
