/*
 * Turns one run of a piece of work into an ordered list of steps and plays that list back on the
 * same connection and session. While recording, view addresses become slot numbers; on replay the
 * same numbers index m_views, so a step finds its view however the objects are laid out in memory.
 * prepare must come before run, because run works on the views prepare has set up. describe plays
 * the list once more and compares what the replay executed with what was recorded.
 */
#include "BareReads.h"

#include "platform/db/Recordset.h"
#include "platform/erp/Error.h"
#include "platform/erp/View.h"
#include "platform/erpsim/Store.h"

#include <QHash>
#include <QSet>
#include <cstdio>
#include <sqlite3.h>

namespace bench {
namespace {
using Kind = erp::TraceCall::Kind;

// Six characters are enough for both words: "with q as" gives "WITH Q", which still starts with
// WITH. Leading blanks and letter case do not matter, but a statement that opens with a comment or
// a bracket counts as reading no rows.
bool readsRows(const QString& sql) {
    const QString start = sql.trimmed().left(6).toUpper();
    return start.startsWith(QLatin1String("SELECT")) || start.startsWith(QLatin1String("WITH"));
}

// The statements an SQLite connection starts while this lives, as their texts.
class SqliteStatements {
public:
    // SQLite keeps one trace callback per connection, and a new registration replaces the last. So
    // two of these must not live at once on the same handle; the callers keep each in a block of
    // its own.
    explicit SqliteStatements(sqlite3* db) : m_db(db) {
        if (m_db) sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &SqliteStatements::started, this);
    }
    ~SqliteStatements() {
        if (m_db) sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
    }
    // SQLite holds the address of this object as the callback's context, so a copy would not
    // receive anything and its destructor would end the original's trace.
    SqliteStatements(const SqliteStatements&) = delete;
    SqliteStatements& operator=(const SqliteStatements&) = delete;

    // With a null handle texts stays empty; this tells that case from a run that started no
    // statements.
    bool known() const { return m_db != nullptr; }
    QStringList texts;

private:
    // The text is SQLite's and is good just for the duration of the callback, hence the copy into
    // a QString. It is the unexpanded SQL, with placeholders in place of bound values, so two runs
    // that differ in values alone give equal texts.
    static int started(unsigned, void* self, void*, void* text) {
        static_cast<SqliteStatements*>(self)->texts << QString::fromUtf8(static_cast<char*>(text));
        return 0;
    }
    sqlite3* m_db;
};

sqlite3* erpStore(erp::Session& session) {
    return adodb::sqliteHandle(session.store().connection());
}

// Gives each view the work calls a slot of the recording: a view opened again at the same
// address is another slot.
class Recorder final : public erp::TraceObserver {
public:
    // One recorder serves both runs of recordReads, so slot numbers carry on from the first into
    // the second and a view kept open between them keeps its slot.
    explicit Recorder(ReadRecording& out) : m_out(out) {}

    // Where the calls go from now on.
    void into(std::vector<ReadRecording::Step>* steps) { m_steps = steps; }
    // The slots of the views open now.
    QSet<int> openSlots() const { return QSet<int>(m_slots.cbegin(), m_slots.cend()); }
    void called(const erp::TraceCall& call) override {
        ReadRecording::Step step;
        // The addresses in the copied call mean nothing on replay, so they are cleared and slots
        // stand in for them. Calls without a view, such as Company or Hold, keep view at -1.
        step.call = call;
        step.call->view = nullptr;
        step.call->companions.clear();
        if (call.view) {
            // An Open always takes a new slot, even at a known address. For Gone the slot is
            // looked up before the address is forgotten, so the step still names the view that
            // went.
            step.view = call.kind == Kind::Open ? addSlot(call.view, false) : slotOf(call.view);
            if (call.kind == Kind::Gone) m_slots.remove(call.view);
        }
        for (const erp::View* companion : call.companions)
            step.companions << (companion ? slotOf(companion) : -1);
        m_steps->push_back(std::move(step));
    }

private:
    // An address not met before belongs to a view whose opening was not observed, so it is marked
    // openBefore and prepare has to open it itself.
    int slotOf(const erp::View* view) {
        const auto it = m_slots.constFind(view);
        return it != m_slots.cend() ? it.value() : addSlot(view, true);
    }
    int addSlot(const erp::View* view, bool openBefore) {
        m_out.views.push_back({view->viewId(), view->moduleId(), openBefore});
        const int slot = int(m_out.views.size()) - 1;
        m_slots.insert(view, slot);
        return slot;
    }

    ReadRecording& m_out;
    std::vector<ReadRecording::Step>* m_steps = nullptr;
    QHash<const erp::View*, int> m_slots;
};

} // namespace

// Reading to the end makes the cost include fetching the values, not just starting the statement.
// The set returned stands at its end, so a caller that wants the rows must move first.
adodb::Recordset readRows(adodb::Connection& db, const QString& sql, const QVariantList& values) {
    adodb::Recordset rs;
    rs.open(sql, db, adodb::LockType::Optimistic, values);
    for (; !rs.eof(); rs.moveNext())
        for (int f = 0; f < rs.fieldCount(); ++f)
            rs.field(f).value();
    return rs;
}

void storeAgain(adodb::Recordset& rows) {
    adodb::Recordset out;
    for (int f = 0; f < rows.fieldCount(); ++f) {
        const adodb::Field field = rows.field(f);
        out.appendField(field.name(), field.type(), field.definedSize());
    }
    out.open();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        out.addNew();
        for (int f = 0; f < rows.fieldCount(); ++f) {
            const adodb::Field field = rows.field(f);
            // A null is left unset, so the new row's field keeps what addNew gave it.
            if (!field.isNull()) out.field(f).setValue(field.value());
        }
        out.update();
    }
}

ReadRecording recordReads(adodb::Connection& db, erp::Session& session,
                          const std::function<void()>& work) {
    ReadRecording out;
    Recorder recorder(out);
    // Steps of the first run go to a list of their own, since they matter just for the views that
    // outlive it. No statement observer is set yet, so this run's quote-database reads are not
    // recorded.
    std::vector<ReadRecording::Step> first;
    recorder.into(&first);
    session.setTraceObserver(&recorder);
    work();
    // Of the first run, what made the views the second one finds open.
    const QSet<int> kept = recorder.openSlots();
    // If the first run opens slot 0 and lets it go, then opens slot 1 and keeps it, slot 0's steps
    // are dropped and slot 1's go into setup, from its Open on. Steps with view -1 never get in.
    for (ReadRecording::Step& step : first)
        if (step.view >= 0 && kept.contains(step.view)) out.setup.push_back(std::move(step));

    recorder.into(&out.steps);
    const quint64 statements = db.statementCount();
    {
        SqliteStatements erpStatements(erpStore(session));
        // The recorder and this observer append to the same list, which keeps ERP calls and
        // quote-database reads in the order they happened. The lambda refers to out, so it is
        // taken off again before out is returned.
        db.setStatementObserver([&out](const QString& sql, const QVariantList& values) {
            if (!readsRows(sql)) return; // nothing of the work's writes is made again
            ReadRecording::Step step;
            step.quoteDatabase = true;
            step.sql = sql;
            step.values = values;
            out.steps.push_back(std::move(step));
        });
        work();
        db.setStatementObserver({});
        out.erpStatements = erpStatements.texts;
        out.erpStatementsKnown = erpStatements.known();
    }
    // The recorder is a local, so the session must let go of it before this function returns.
    session.setTraceObserver(nullptr);
    out.quoteStatements = db.statementCount() - statements;
    return out;
}

BareReads::BareReads(adodb::Connection& db, erp::Session& session, ReadRecording recording)
    : m_db(db), m_session(session), m_recording(std::move(recording)) {}

BareReads::~BareReads() {
    m_hold.reset();
    m_views.clear();
}

// Slots line up with m_recording.views. Those marked openBefore are opened here; the rest start
// null and are filled by their Open step, in setup or later in run. Recorded calls in setup then
// bring the kept views to the state the second run found.
void BareReads::prepare() {
    m_hold.reset();
    m_views.clear();
    m_views.resize(m_recording.views.size());
    for (size_t i = 0; i < m_views.size(); ++i) {
        const ReadRecording::ViewSlot& slot = m_recording.views[i];
        if (slot.openBefore) m_views[i] = m_session.openView(slot.viewId, slot.moduleId);
    }
    replay(m_recording.setup);
}

void BareReads::run() {
    replay(m_recording.steps);
}

// Just ERP refusals are swallowed. A quote-database read stands outside the try, so an error from
// it ends the replay.
void BareReads::replay(const std::vector<ReadRecording::Step>& steps) {
    for (const ReadRecording::Step& step : steps) {
        if (step.quoteDatabase) {
            readRows(m_db, step.sql, step.values);
            continue;
        }
        try {
            call(step);
        } catch (const erp::Error&) {
            // refused as it was for the work, which went on
        }
    }
}

// The first switch takes the kinds that need no open view, and returns; the second needs one.
// Slots index m_views unchecked, so prepare must have sized it.
void BareReads::call(const ReadRecording::Step& step) {
    const erp::TraceCall& c = *step.call;
    switch (c.kind) {
    case Kind::Open:
        m_views[step.view] = m_session.openView(c.text, c.module);
        return;
    case Kind::Gone:
        m_views[step.view].reset();
        return;
    case Kind::Company:
        m_session.company();
        return;
    case Kind::Currency:
        m_session.currency(c.text);
        return;
    case Kind::Hold:
        if (c.flag)
            m_hold.emplace(m_session);
        else
            m_hold.reset();
        return;
    default:
        break;
    }
    erp::View* view = m_views[step.view].get();
    if (!view) return; // its opening was refused, as the work's was
    switch (c.kind) {
    case Kind::Put:
        view->put(c.text, c.value, c.flag);
        break;
    case Kind::Get:
        m_sink += double(view->get(c.text).isValid());
        break;
    case Kind::Read:
        view->read();
        break;
    case Kind::Init:
        view->init();
        break;
    case Kind::RecordClear:
        view->recordClear();
        break;
    case Kind::RecordCreate:
        view->recordCreate(c.number);
        break;
    case Kind::Order:
        view->order(c.number);
        break;
    case Kind::Browse:
        view->browse(c.text, c.flag);
        break;
    case Kind::Fetch:
        view->fetch();
        break;
    // Positions count: recorded slots 4, -1, 2 become view 4, a null and view 2, in that order.
    case Kind::Compose: {
        QList<erp::View*> companions;
        for (int slot : step.companions)
            companions << (slot >= 0 ? m_views[slot].get() : nullptr);
        view->compose(companions);
        break;
    }
    case Kind::Process:
        view->process();
        break;
    case Kind::Insert:
        view->insert();
        break;
    case Kind::Update:
        view->update();
        break;
    case Kind::Remove:
        view->remove();
        break;
    case Kind::Finish:
        view->finish();
        break;
    case Kind::Cancel:
        view->cancel();
        break;
    case Kind::Close:
        view->close();
        break;
    case Kind::SetOption:
        view->setOption(c.number);
        break;
    // A call kind without a case above stops a debug build here; in a release build the assertion
    // is gone and the call is left out of the replay.
    default:
        Q_ASSERT(false);
    }
}

void BareReads::describe(const char* unit, int units) {
    prepare();
    // Counted after prepare, so the statements that rebuild the views are not taken for the run's
    // own.
    const quint64 statements = m_db.statementCount();
    QStringList erpStatements;
    {
        SqliteStatements log(erpStore(m_session));
        run();
        erpStatements = log.texts;
    }
    const quint64 quoteStatements = m_db.statementCount() - statements;
    int quoteReads = 0;
    QHash<Kind, int> calls;
    for (const ReadRecording::Step& step : m_recording.steps) {
        if (step.quoteDatabase)
            ++quoteReads;
        else
            ++calls[step.call->kind];
    }
    // 200 reads over 50 units print as 4.0; a zero or negative unit count divides by 1.
    const double n = units > 0 ? units : 1;
    std::printf(
        "  bare reads%s%s: %.1f quote-database reads; ERP: %.1f reads by key, %.1f browses "
        "and %.1f fetches, %.1f record inits, %.1f company or currency reads, %.1f "
        "statements\n",
        unit ? " a " : "", unit ? unit : "", quoteReads / n, calls.value(Kind::Read) / n,
        calls.value(Kind::Browse) / n, calls.value(Kind::Fetch) / n, calls.value(Kind::Init) / n,
        (calls.value(Kind::Company) + calls.value(Kind::Currency)) / n, erpStatements.size() / n);
    // The replay issues just the recorded reads on this connection, so the counter should have
    // risen by exactly their number. The ERP side is stricter: its texts must match one by one and
    // in order, where they are known.
    const bool sameQuote = quoteStatements == quint64(quoteReads);
    const bool sameErp =
        !m_recording.erpStatementsKnown || erpStatements == m_recording.erpStatements;
    if (sameQuote && sameErp) {
        std::printf("  same work: the bare reads made the program's %d quote-database reads and ",
                    quoteReads);
        if (m_recording.erpStatementsKnown)
            std::printf("%lld ERP statements\n", static_cast<long long>(erpStatements.size()));
        else
            std::printf("its ERP calls (the ERP's statements are not known on this engine)\n");
    } else {
        std::printf("  NOT THE SAME WORK: quote database %llu statements against the program's "
                    "%d reads; ERP %lld statements against %lld\n",
                    static_cast<unsigned long long>(quoteStatements), quoteReads,
                    static_cast<long long>(erpStatements.size()),
                    static_cast<long long>(m_recording.erpStatements.size()));
        // Goes to the end of the longer list; value() gives an empty string past the end of the
        // shorter. With 12 statements against 10 and the first 10 equal, statement 11 is reported.
        for (qsizetype i = 0; i < qMax(erpStatements.size(), m_recording.erpStatements.size()); ++i)
            if (erpStatements.value(i) != m_recording.erpStatements.value(i)) {
                std::printf("    first difference, statement %lld:\n      program: %s\n      "
                            "bare:    %s\n",
                            static_cast<long long>(i + 1),
                            qPrintable(m_recording.erpStatements.value(i).left(160)),
                            qPrintable(erpStatements.value(i).left(160)));
                break;
            }
    }
    // The recorded count includes writes: 2,040 statements with 2,000 reads print 40. The
    // comparison also keeps the unsigned subtraction from wrapping.
    if (m_recording.quoteStatements > quint64(quoteReads))
        std::printf("  the program also ran %llu quote-database statements that read no rows, "
                    "not made again\n",
                    static_cast<unsigned long long>(m_recording.quoteStatements - quoteReads));
    std::fflush(stdout);
}

} // namespace bench
