#include "platform/content/RecordJson.h"

#include "platform/content/ContentReader.h"
#include "platform/content/FieldKind.h"
#include "platform/content/StoredValue.h"

namespace Platform {

std::string RecordJson::WriteRecord(const FieldType& type, const void* record) {
    // Writing only reads the fields; the field list is one for reading and writing.
    Content::StoredValue stored{"", Content::Json()};
    type.kind->Store(stored, type, const_cast<void*>(record));
    return stored.json.dump(-1, ' ', false, Content::Json::error_handler_t::replace);
}

Result<> RecordJson::ReadRecord(std::string_view text, const FieldType& type, void* record) {
    const Content::Json stored = Content::Json::parse(text, nullptr, false);
    if (stored.is_discarded())
        return Failure{"the text is not JSON"};
    Content::IssueSink sink(Content::ReadPolicy::StopAtFirst);
    Content::ContentReader reader(sink, Content::ReadSource::StoredState);
    reader.ReadValue(type, record, stored, "", nullptr);
    if (sink.Count() == 0)
        return {};
    const ContentIssue& first = sink.Issues().front();
    return Failure{(first.where.empty() ? "" : first.where + ": ") + first.message};
}

} // namespace Platform
