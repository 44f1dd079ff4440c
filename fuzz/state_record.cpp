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
    Kestrel::Data::GlobalCacheData record;
    std::string error;
    if (!Platform::RecordJson::Read(text, record, error))
        return 0;
    record.Init();
    const std::string written = Platform::RecordJson::Write(record);
    Kestrel::Data::GlobalCacheData again;
    if (!Platform::RecordJson::Read(written, again, error) || !(again == record))
        std::abort();
    return 0;
}
