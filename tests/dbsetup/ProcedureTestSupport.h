#pragma once
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "tests/common/TestDatabase.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace schematest {

// The stored procedures are functions of the server engine only: each test gets a new
// PostgreSQL database with the whole schema created.
class ServerSchemaTest : public bvtest::TempEnvTest {
protected:
    void SetUp() override;
    void TearDown() override;
    long long count(const QString& sql);

    std::unique_ptr<bvtest::TestDatabase> m_db;
    adodb::Connection conn;
};

// A command for insNewQuote or updQuote: every parameter of `names` ("Name:K", K one of T, I,
// N, D), Null texts and dates, zero numbers (one for the rate), then the values given.
void fillQuoteParameters(adodb::Command& command, const char* const* names, int count,
                         const QMap<QString, QVariant>& values);

struct NewQuote {
    int id = 0;
    QString number;
};

// Saves a quote through insNewQuote; an empty number asks for the automatic one.
NewQuote insertQuote(adodb::Connection& conn, const QVariant& number,
                     const QMap<QString, QVariant>& values = {});

// Saves `count` quotes with automatic numbers in a session of its own, as another user would
// (run it on a thread of its own): the numbers drawn, or the error that stopped it.
struct Drawn {
    QStringList numbers;
    QString error;
};
Drawn drawInOwnSession(const adodb::ConnectionParameters& parameters, int count);

} // namespace schematest
