#pragma once
#include "tests/common/TestDatabase.h"
#include "platform/db/adodb.h"

#include <QSqlQuery>

// A connection through the layer to the fresh database of each engine case, the citext type
// made available on PostgreSQL.
class DbFixture : public bvtest::DbEngineTest {
protected:
    void SetUp() override {
        DbEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (isPg())
            adodb::createCitextExtension(login(), db().pgDatabase());
        else
            adodb::createSqliteDatabase(db().folder(), "test");
        cnn.open(parameters());
    }

    bool isPg() const { return engine() == bvtest::Engine::PostgreSQL; }

    adodb::ServerLogin login() {
        adodb::ServerLogin l;
        l.host = db().server().host;
        l.port = db().server().port;
        l.user = db().server().user;
        l.password = db().server().password;
        return l;
    }

    adodb::ConnectionParameters parameters() { return db().connectionParameters(); }

    // The same statement in each engine's dialect.
    QString sql(const QString& sqlite, const QString& pg) const { return isPg() ? pg : sqlite; }

    // A keyed table for the record-set tests; txt is case-insensitive text on PostgreSQL.
    void makeItems() {
        cnn.execute(sql("CREATE TABLE Items (ItemID INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "txt VARCHAR(30), qty INTEGER NOT NULL DEFAULT 0, UNIQUE (txt))",
                        "CREATE TABLE Items (ItemID SERIAL PRIMARY KEY, txt citext, "
                        "qty INTEGER NOT NULL DEFAULT 0, UNIQUE (txt))"));
    }

    // Counts rows through a plain Qt connection of its own, beside the layer.
    int countWhere(const QString& where, const QVariantList& values = {}) {
        QSqlQuery q(db().openQt());
        q.prepare("SELECT COUNT(*) FROM Items WHERE " + where);
        for (const auto& v : values)
            q.addBindValue(v);
        if (!q.exec() || !q.next()) return -1;
        return q.value(0).toInt();
    }

    adodb::Connection cnn;
};

// Runs f and returns the adodb::Error it throws (a failed expectation when it throws none).
template <typename F> adodb::Error errorOf(F&& f) {
    try {
        f();
    } catch (const adodb::Error& e) {
        return e;
    }
    ADD_FAILURE() << "no adodb::Error was thrown";
    return adodb::Error(0, "none");
}
