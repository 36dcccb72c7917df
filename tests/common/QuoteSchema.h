#pragma once
#include "TestDatabase.h"

namespace bvtest {

// The quote database's whole schema, as the program creates it (dbsetup::Schema::create).
// A fixture whose tests start from it returns it from databaseTemplate(): the schema is then
// created once per run and each test gets a private copy.
const DatabaseTemplate& quoteSchema();

} // namespace bvtest
