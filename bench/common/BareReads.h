#pragma once
// The bare baseline of a piece of work that reads a quote database and the ERP: what the work
// read is recorded while it runs (the quote database's statements that read rows, with their
// values, and every call made on the ERP session's views and records), then made again alone,
// through the same layers and in the same order, without the program around it. So the
// baseline stays the same work as the program's whatever reads the program gains or drops.
#include "platform/db/Connection.h"
#include "platform/erp/Session.h"
#include "platform/erp/Trace.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace bench {

// What one run of the work read, in order.
struct ReadRecording {
    struct Step {
        bool quoteDatabase = false;
        QString sql; // a quote-database read
        QVariantList values;
        std::optional<erp::TraceCall> call; // an ERP call: on the view of slot `view`
        int view = -1;
        QList<int> companions; // Compose: slots, -1 for an empty one
    };
    // A view the work called: its id and module.
    struct ViewSlot {
        QString viewId;
        QString moduleId;
        bool openBefore = false; // opened by the program before the work first called it
    };
    std::vector<Step> steps;
    // The calls of the work's first run on the views still open when the second began (views
    // the program keeps from one run to the next), in order: they make those views again as
    // the second run found them.
    std::vector<Step> setup;
    std::vector<ViewSlot> views;
    quint64 quoteStatements = 0; // all the second run ran on the quote database, writes included
    QStringList erpStatements;   // the ERP store's statements, when it is on SQLite
    bool erpStatementsKnown = false;
};

// Every row of a statement read, each value looked at; the rows.
adodb::Recordset readRows(adodb::Connection& db, const QString& sql, const QVariantList& values);

// The rows stored again, value by value, into an empty in-memory set of the same fields: what
// making a set of rows costs at least once their values are known.
void storeAgain(adodb::Recordset& rows);

// Runs work twice and records what the second run read of db and of session: what a run finds
// ready, such as views the program keeps open, is there for it as for later runs.
ReadRecording recordReads(adodb::Connection& db, erp::Session& session,
                          const std::function<void()>& work);

// The recorded reads made again.
class BareReads {
public:
    BareReads(adodb::Connection& db, erp::Session& session, ReadRecording recording);
    ~BareReads();
    BareReads(const BareReads&) = delete;
    BareReads& operator=(const BareReads&) = delete;

    // Before each run, not timed: the views the work found open are made again as it found
    // them, and those the last run left open are let go of.
    void prepare();
    // Every row read again with each value looked at, every ERP call made again.
    void run();

    // Runs once and prints what a run reads and whether it made the same statements as the work
    // did; "unit" and "units": what the work did several times, such as "quote" and 50.
    void describe(const char* unit = nullptr, int units = 1);

private:
    void replay(const std::vector<ReadRecording::Step>& steps);
    void call(const ReadRecording::Step& step);

    adodb::Connection& m_db;
    erp::Session& m_session;
    ReadRecording m_recording;
    std::vector<std::unique_ptr<erp::View>> m_views;
    std::optional<erp::Session::ReadsHold> m_hold;
    double m_sink = 0; // what the gets gave, so that none is left out
};

} // namespace bench
