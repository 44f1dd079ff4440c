#pragma once

#include "data/DataBase.h"

namespace Kestrel::Data {

// A description record.
class DataInfo : public DataBase {};

} // namespace Kestrel::Data
