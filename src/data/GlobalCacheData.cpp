#include "data/GlobalCacheData.h"

#include "platform/content/RecordJson.h"

namespace Kestrel::Data {

void GlobalCacheData::Init() {
    Bag.Init();
}

std::string GlobalCacheData::ToJson() const {
    return Platform::RecordJson::Write(*this);
}

bool GlobalCacheData::FromJson(std::string_view text, GlobalCacheData& record, std::string& error) {
    return Platform::RecordJson::Read(text, record, error);
}

} // namespace Kestrel::Data
