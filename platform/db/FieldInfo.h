#pragma once
#include "Types.h"

#include <QString>

namespace adodb {

// What a record set knows of one of its fields.
struct FieldInfo {
    QString name;
    DataType type = DataType::Empty;
    int definedSize = 0;
    bool nullable = true;
};

} // namespace adodb
