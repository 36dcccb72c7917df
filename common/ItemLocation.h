#pragma once
// Which of an item's ERP locations a line without a location of its own is given: the program
// and the printed documents pick the same one.
#include <QString>

namespace common {

// A location code that reads as the number zero ("0", "00") is no stocking location; a code
// that begins with a letter is an ordinary code; a blank one is none.
bool isStockingLocation(const QString& code);

} // namespace common
