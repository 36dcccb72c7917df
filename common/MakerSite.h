#pragma once
#include <QString>

namespace common {

// The maker's web address that every Help menu's "Visit Corvanel Website" opens: the value
// "WebAddress" of the machine-wide product key, else the maker's own address.
QString makerWebAddress();
// Hands the address to the desktop; a desktop that cannot open it is not reported.
void visitMakerWebsite();

} // namespace common
