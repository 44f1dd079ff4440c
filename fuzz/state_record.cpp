// The state record (Kestrel::Data::GlobalCacheData) read with RecordJson::Read from arbitrary
// text. A record that reads must write back to text that reads to the same record.

#include "data/GlobalCacheData.h"
#include "platform/content/RecordJson.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Platform::Result<Kestrel::Data::GlobalCacheData> read =
        Platform::RecordJson::Read<Kestrel::Data::GlobalCacheData>(text);
    if (!read)
        return 0;
    Kestrel::Data::GlobalCacheData& record = *read;
    record.Init();
    const std::string written = Platform::RecordJson::Write(record);
    const Platform::Result<Kestrel::Data::GlobalCacheData> again =
        Platform::RecordJson::Read<Kestrel::Data::GlobalCacheData>(written);
    if (!again || !(*again == record))
        std::abort();
    return 0;
}
