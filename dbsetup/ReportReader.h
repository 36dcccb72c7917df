#pragma once
#include "platform/db/Connection.h"
#include "platform/db/ReadOnlyAccess.h"

// What custom reports may read of a quote database, and the login they read a server database
// with.
namespace dbsetup {

// Every table of the quote database but the program users' and credit approvers' scrambled
// passwords; a query stops after two minutes.
adodb::ReadLimits reportLimits();

// PostgreSQL: the database's reader login for custom reports, made when it is missing, with its
// grants brought up to the tables there are. Its password is a random one of its own, kept
// scrambled in the database's private schema, which only the database's own login can read:
// nothing is built into the program, and every workstation of the database finds the same login.
// Making the login needs a database login that may create roles; a failure throws adodb::Error.
adodb::ConnectionParameters reportReader(adodb::Connection& quoteDb);

} // namespace dbsetup
