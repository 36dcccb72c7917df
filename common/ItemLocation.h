#pragma once
// Which of an item's ERP locations a line without a location of its own is given: the program
// and the printed documents pick the same one.
#include <QString>

namespace common {

// A stocking location's code begins with a number other than zero ("1", "2A"); codes that read
// as zero ("0", "00") or begin with a letter ("MAIN", "WH1") are passed over, as is a blank one.
bool isStockingLocation(const QString& code);

} // namespace common
