#pragma once
#include <QString>

namespace common {

// The ERP's product name, as the program's texts and box titles show it.
inline const QString kErpProductName = QStringLiteral("Sage Accpac ERP");

} // namespace common
