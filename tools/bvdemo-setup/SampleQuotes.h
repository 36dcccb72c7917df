#pragma once
// The demo company's sample quotes, stored once so a new user finds a populated quote finder.

#include "platform/db/Connection.h"

#include <QString>

namespace demo {

// Number of sample quotes stored by storeSampleQuotes (revisions included).
int sampleQuoteCount();

// Signs on to the demo ERP company as ADMIN with the quote database, claims the company row of
// the database for the company as sign-on does, and stores the sample quotes through the quote
// window's save functions in one transaction. Nothing is stored when the company already has
// quotes. Returns the number stored; throws on failure.
int storeSampleQuotes(const adodb::ConnectionParameters& database, const QString& company);

} // namespace demo
