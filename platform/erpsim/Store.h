#pragma once
#include "Catalogue.h"

#include "platform/db/Connection.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace erp::sim {

// A failure of the store, turned into an ERP error by the view or session that met it.
struct StoreFailure {
    QString description;
    bool locked = false;
};

// The rows of a kept statement, read one after the other. The statement is lent to this reader
// alone and goes back to the store when this goes (an open statement holds a read lock on SQLite).
// Values come as the engine's Qt driver gives them: on SQLite qlonglong, double, QString or
// QByteArray, and NULL as a null QString.
class Rows {
public:
    virtual ~Rows() = default;
    // Moves to the next row, the first on the first call; false when none is left.
    virtual bool next() = 0;
    virtual QVariant value(int column) const = 0;
};

class KeptStatement;
struct LentReads;

// The modules a company can activate and the releases they can have.
// CS (common services), AS (security) and TX (tax services) are always there.
bool isSystemModule(const QString& module);

// One ERP company's database: a table per stored view of the catalogue (named as the
// catalogue says, columns in upper case and always written quoted), the company's settings
// (module releases, counters) and its users' password hashes. SQLite by default; the same code
// runs on PostgreSQL.
class Store {
public:
    struct Options {
        bool create = false;      // make the database and its tables when missing
        int busyTimeoutMs = 2000; // how long a statement waits for another task's lock
    };

    // A company database file (SQLite).
    static std::shared_ptr<Store> openSqlite(const QString& file, const Options& options);
    // Any engine; PostgreSQL databases must exist (the tables are made when create is set).
    static std::shared_ptr<Store> open(adodb::ConnectionParameters parameters,
                                       const Options& options);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    adodb::Connection& connection() { return m_conn; }
    bool isPostgres() const { return m_postgres; }

    // Makes every table of the catalogue that is missing; the one-record views get their
    // record. Safe to run again.
    void createSchema();
    bool hasSchema();

    // Company settings.
    QString setting(const QString& name, const QString& defaultValue = QString());
    void setSetting(const QString& name, const QString& value);
    // Active modules and their releases ("AR" -> "55A"); a module with no release is inactive.
    QMap<QString, QString> releases();
    void setRelease(const QString& module, const QString& release);
    // The multicurrency and fractional-quantity options (kept in the options records).
    void setMulticurrency(bool on);
    void setFractionalQuantities(bool on);

    // ERP users' passwords, kept as salted hashes (PBKDF2-HMAC-SHA256) of the password in
    // capitals; iterations 0: the default count.
    void setPassword(const QString& userId, const QString& password, int iterations = 0);
    bool checkPassword(const QString& userId, const QString& password);
    // Keeps a hash made elsewhere (salt and hash in base64).
    void setPasswordHash(const QString& userId, const QString& salt, const QString& hash,
                         int iterations);

    // Test switch: the next count statements fail as if another task held a lock.
    void simulateLocks(int count) { m_simulatedLocks = count; }
    // Test switch: the next "insert" of a view, "update" of one of its stored records, or take
    // of a new document's "number", is refused with the description, as a view refuses what it
    // cannot take (an error entry).
    void refuseNext(const QString& viewId, const QString& operation, const QString& description) {
        m_refusals.insert(viewId + '.' + operation, description);
    }
    // The refusal set for the operation, taken once.
    std::optional<QString> takeRefusal(const QString& viewId, const QString& operation) {
        const QString key = viewId + '.' + operation;
        if (!m_refusals.contains(key)) return std::nullopt;
        return m_refusals.take(key);
    }

    // SQL helpers. Names are written quoted; values always bound.
    QString quoted(const QString& name) const;
    // The column type a field is stored in (the same on both engines).
    static QString sqlType(const FieldDef& field);
    // Runs a query through the Qt connection (forward-only on SQLite); throws StoreFailure.
    QSqlQuery select(const QString& sql, const QVariantList& params);
    // Runs a query that stays prepared while the store is open (reads that run often); the
    // statement is lent to one reader at a time, a reader that finds it lent out gets one of its
    // own. On SQLite it runs on the engine's own statement, without Qt's driver. Throws
    // StoreFailure.
    std::unique_ptr<Rows> selectPrepared(const QString& sql, const QVariantList& params);
    // The same, handing the first row to load; false when there is none.
    bool selectFirst(const QString& sql, const QVariantList& params,
                     const std::function<void(const Rows&)>& load);
    // Runs a statement; throws StoreFailure.
    long long execute(const QString& sql, const QVariantList& params);
    // Runs fn as one transaction: committed when fn returns, rolled back when it throws.
    template <typename Fn> void inTransaction(Fn&& fn) {
        std::optional<adodb::Transaction> transaction;
        begin(transaction);
        fn();
        commit(*transaction);
    }

    // Writes a record as given (no view behaviour): data loaders and tests. Fields not given
    // take their blank values.
    void insertRecord(const ViewDef& view, const QVariantMap& values);
    // Replaces the only record of a one-record view.
    void updateOnlyRecord(const ViewDef& view, const QVariantMap& values);
    // The next value of a counter kept in the settings, advanced by one in the same
    // transaction: each value goes to one session only, whatever other sessions do.
    qlonglong takeNumber(const QString& counter, qlonglong first = 1);

private:
    Store() = default;
    void begin(std::optional<adodb::Transaction>& transaction);
    void commit(adodb::Transaction& transaction);
    void checkSimulatedLock();
    void settleReads();
    void bindAndRun(QSqlQuery& query, const QVariantList& params);
    void prepare(QSqlQuery& query, const QString& sql);
    std::shared_ptr<KeptStatement> prepareKept(const QString& sql, bool kept);
    std::shared_ptr<KeptStatement> lendPrepared(const QString& sql);
    [[noreturn]] void failQt(const class QSqlError& error, const QString& what);

    adodb::Connection m_conn;
    sqlite3* m_sqlite = nullptr; // the connection's own handle on SQLite
    bool m_postgres = false;
    int m_simulatedLocks = 0;
    QHash<QString, QString> m_refusals;
    // Declared after the connection, so they go before it closes.
    QHash<QString, std::shared_ptr<KeptStatement>> m_prepared;
    // Every statement made, also those lent out: let go of when the store closes, as a SQLite
    // connection cannot close while one lives, and a reader may outlive the store.
    std::vector<std::weak_ptr<KeptStatement>> m_statementsMade;
    std::shared_ptr<LentReads> m_lentReads;
};

} // namespace erp::sim
