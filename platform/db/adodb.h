#pragma once
// The data-access layer: connections, commands, record sets, data sources and engine
// administration over Qt SQL (PostgreSQL and SQLite).
#include "Batch.h"
#include "Command.h"
#include "Connection.h"
#include "DataSources.h"
#include "EngineAdmin.h"
#include "Error.h"
#include "Recordset.h"
#include "Types.h"
