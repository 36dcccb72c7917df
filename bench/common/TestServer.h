#pragma once
// The PostgreSQL server benchmarks run on after SQLite: the tests' private server, named by the
// BRAVANTO_TEST_PG_* variables that scripts/pg-test-server sets.
#include "platform/db/EngineAdmin.h"

#include <QtGlobal>
#include <cstdio>
#include <optional>

namespace bench {

// The server's login; none (and a line saying so) when no port is set.
inline std::optional<adodb::ServerLogin> testServerLogin() {
    if (qEnvironmentVariableIsEmpty("BRAVANTO_TEST_PG_PORT")) {
        std::printf("PostgreSQL skipped (BRAVANTO_TEST_PG_PORT is not set)\n");
        return std::nullopt;
    }
    adodb::ServerLogin login;
    login.host = qEnvironmentVariable("BRAVANTO_TEST_PG_HOST", "127.0.0.1");
    login.port = qEnvironmentVariableIntValue("BRAVANTO_TEST_PG_PORT");
    login.user = qEnvironmentVariable("BRAVANTO_TEST_PG_USER", "postgres");
    login.password = qEnvironmentVariable("BRAVANTO_TEST_PG_PASSWORD");
    return login;
}

} // namespace bench
