#include "data/DataBase.h"

namespace Kestrel::Data {

void DataBase::Fields(Platform::FieldVisitor& v) {
    v.Field("Icon", Icon);
    v.Field("Name", Name);
    v.Field("TagType", TagType);
    v.Field("ID", ID);
    v.Field("IDEntity", IDEntity);
    v.Field("Info", Info);
}

} // namespace Kestrel::Data
