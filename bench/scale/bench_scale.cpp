// A quote database of ten years: what a user does to one quote, one page or one month, timed in a
// database of 10,000, 100,000 and 1,000,000 quotes (see ScaleData.h for the mix), on SQLite and on
// PostgreSQL. Each step runs the program's own code as its window runs it: the quote window's
// open, save, copy, revision, deletion and close, the finders' searches, the expiring-quotes and
// automatic-transfer windows, and the reports' data of a month. Prints each step's best of a few
// rounds at each size and the ratio of the largest size to the smallest (a figure under 1 ms
// counting as 1 ms) with its goal: at most 1.5 for a step of one quote, one page or one month, and
// a finder's first page under 100 ms at the largest size as well; a finder's first page of a
// customer's quotes of every year only under 100 ms; a step that asks for everything is printed
// without a goal. MISSED stands beside a figure that misses. A finder's search is timed twice: to
// the end of the paint of its first page, and to its end, when its bar is sized by the count
// that follows the paint (under 100 ms). Every text each finder over the quote database searches
// by (the quotes, a quote's lines and charges, the own customers and items) is searched at the
// start and anywhere in it, with a term that matches often and one that matches nothing, its
// first page held under 100 ms at the largest size (its ratio printed: a page of a few
// milliseconds that reads the matches the index names before their order grows with them), and
// its bar sized beside its bare baseline: the count and the page of the same search, each read
// alone. Last, with both engines, the report that asks for every back order on PostgreSQL against
// SQLite: at most twice its time.
//
// The databases are made once and kept in the cache folder (BRAVANTO_SCALE_DIR, else the build's
// bench-scale folder): a SQLite file per size, and on the PostgreSQL server that
// BRAVANTO_TEST_PG_* name a database per size (bench/scale/run keeps a server of its own there).
// Steps that write run in a transaction rolled back afterwards, so the databases stay as made.
// Arguments: the sizes to run (default all three), "sqlite" or "postgresql" for one engine only,
// "passes=N" for the number of passes over the sizes (default 6; each figure is its best of all).
#include "ScaleData.h"

#include "bench/common/BestOf.h"
#include "bench/common/TestServer.h"
#include "bench/common/Unattended.h"
#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotewindow/frmMain.h"
#include "bravanto/shell/SignedOn.h"
#include "bravanto/shell/modStart.h"
#include "bravanto/sidewindows/frmExpire.h"
#include "bravanto/transfer/frmAutoTransfer.h"
#include "common/finder/PagedGrid.h"
#include "common/finder/SearchBar.h"
#include "dbsetup/Schema.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/DataSources.h"
#include "platform/db/EngineAdmin.h"
#include "platform/db/Recordset.h"
#include "platform/erp/Session.h"
#include "platform/runtime/Dates.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "report/ReportBuilders.h"
#include "report/ReportState.h"
#include "report/modGeneral.h"
#include "report/modPrint_analysis.h"
#include "tests/common/TestEnvironment.h"
#include "vevovado/SQLFinder.h"
#include "vevovado/frmVEVovado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

namespace {

constexpr int kRounds = 10;

enum class Goal {
    OneThing, // one quote, one page or one month: at most 1.5 times the smallest size's time
    Finder,   // a finder's first page: that, and under 100 ms at the largest size
    // Under 100 ms at the largest size only: a finder's first page of what grows with the
    // history (a customer's quotes of every year, in number order), a search in the texts, and
    // the count that sizes a finder's bar after its first page is shown, which reads as far as
    // the bar reaches (32,780 records) and so grows until a result holds that many
    Bounded,
    None, // asks for everything
};

// Below a millisecond a timer's figure is mostly noise: the ratio counts it as one.
constexpr double kFloorMs = 1.0;

struct Result {
    Goal goal = Goal::None;
    std::map<int, double> ms; // by size
};

// The steps in the order they first ran, with their figures.
struct Table {
    QStringList order;
    QHash<QString, Result> steps;

    void add(const QString& step, Goal goal, int size, double ms, const QString& note = {}) {
        if (!steps.contains(step)) order << step;
        steps[step].goal = goal;
        const auto before = steps[step].ms.find(size);
        steps[step].ms[size] = before == steps[step].ms.end() ? ms : std::min(before->second, ms);
        std::printf("    %-72s %10.1f ms  %s\n", qPrintable(step), ms, qPrintable(note));
        std::fflush(stdout);
    }
};

QString sizeText(int quotes) {
    return quotes >= 1000000 ? QStringLiteral("%1M").arg(quotes / 1000000)
                             : QStringLiteral("%1k").arg(quotes / 1000);
}

void printTable(const char* engine, const Table& table, const QList<int>& sizes) {
    std::printf("\n%s: ms at each size, the ratio of the largest to the smallest and its goal\n",
                engine);
    std::printf("  %-72s", "step");
    for (int s : sizes)
        std::printf(" %10s", qPrintable(sizeText(s)));
    std::printf("  %7s  goal\n", "ratio");
    for (const QString& name : table.order) {
        const Result& r = table.steps[name];
        std::printf("  %-72s", qPrintable(name));
        for (int s : sizes) {
            const auto found = r.ms.find(s);
            if (found == r.ms.end())
                std::printf(" %10s", "-");
            else
                std::printf(" %10.1f", found->second);
        }
        const auto small = r.ms.find(sizes.first()), large = r.ms.find(sizes.last());
        if (sizes.size() < 2 || small == r.ms.end() || large == r.ms.end()) {
            std::printf("\n");
            continue;
        }
        const double ratio = std::max(large->second, kFloorMs) / std::max(small->second, kFloorMs);
        if (r.goal == Goal::None) {
            std::printf("  %7.2f  (asks for everything: no goal)\n", ratio);
            continue;
        }
        bool ok = true;
        QStringList goal;
        if (r.goal != Goal::Bounded) {
            ok = ratio <= 1.5;
            goal << QStringLiteral("1.5x");
        }
        if (r.goal != Goal::OneThing) {
            ok = ok && large->second < 100;
            goal << QStringLiteral("< 100 ms");
        }
        std::printf("  %7.2f  %s %s\n", ratio, qPrintable(goal.join(", ")), ok ? "ok" : "MISSED");
    }
    std::fflush(stdout);
}

// The steps whose goal on PostgreSQL is at most twice SQLite's time for the same work, at the
// largest size: what asks for everything, which neither engine's index bounds.
const char* const kAcrossEngines[] = {"back orders, all dates (its data)"};

void printAcrossEngines(const Table& embedded, const Table& server, int size) {
    std::printf("\nPostgreSQL against SQLite at %s: ms, the ratio and its goal\n",
                qPrintable(sizeText(size)));
    for (const char* step : kAcrossEngines) {
        const auto figure = [&](const Table& t) {
            const auto found = t.steps.find(QString::fromLatin1(step));
            if (found == t.steps.end()) return -1.0;
            const auto ms = found->ms.find(size);
            return ms == found->ms.end() ? -1.0 : ms->second;
        };
        const double sqlite = figure(embedded), postgres = figure(server);
        if (sqlite < 0 || postgres < 0) continue;
        const double ratio = std::max(postgres, kFloorMs) / std::max(sqlite, kFloorMs);
        std::printf("  %-72s %10.1f %10.1f  %7.2f  2x %s\n", step, sqlite, postgres, ratio,
                    ratio <= 2 ? "ok" : "MISSED");
    }
    std::fflush(stdout);
}

// The fastest of rounds runs of work; prepare and cleanup run untimed around each.
double best(int rounds, const std::function<void()>& prepare, const std::function<void()>& work,
            const std::function<void()>& cleanup = {}) {
    double fastest = 1e300;
    for (int i = 0; i < rounds; ++i) {
        if (prepare) prepare();
        QElapsedTimer t;
        t.start();
        work();
        fastest = std::min(fastest, double(t.nsecsElapsed()) / 1e6);
        if (cleanup) cleanup();
    }
    return fastest;
}

double best(const std::function<void()>& work) {
    return best(kRounds, {}, work);
}

// ---- the databases

struct Place {
    QString cache;                            // the cache folder
    std::optional<adodb::ServerLogin> server; // PostgreSQL, when named
};

QString databaseName(int quotes) {
    return QStringLiteral("bvscale_%1").arg(quotes);
}

adodb::ConnectionParameters parametersOf(const Place& place, adodb::Engine engine, int quotes) {
    adodb::ConnectionParameters p;
    p.engine = engine;
    if (engine == adodb::eDBPervasive) {
        p.file = adodb::sqliteFilePath(place.cache + "/sqlite", databaseName(quotes));
        return p;
    }
    p.host = place.server->host;
    p.port = place.server->port;
    p.user = place.server->user;
    p.password = place.server->password;
    p.database = databaseName(quotes);
    return p;
}

void say(const QString& what) {
    std::printf("      %s ...\n", qPrintable(what));
    std::fflush(stdout);
}

// The database of that size as this mix makes it: made now when it is missing or was made
// another way; false when it cannot be made.
bool haveDatabase(const Place& place, adodb::Engine engine, int quotes) {
    const adodb::ConnectionParameters p = parametersOf(place, engine, quotes);
    const auto madeBefore = [&] {
        try {
            adodb::Connection cnn;
            adodb::ConnectionParameters existing = p;
            existing.mustExist = true;
            cnn.open(existing);
            return scale::markOf(cnn) == scale::madeMark(quotes);
        } catch (const adodb::Error&) {
            return false;
        }
    };
    if (madeBefore()) return true;
    std::printf("  making the database of %d quotes (once; kept in %s)\n", quotes,
                qPrintable(place.cache));
    QElapsedTimer made;
    made.start();
    const QString name = databaseName(quotes);
    dbsetup::SchemaResult r;
    if (engine == adodb::eDBPervasive) {
        QDir().mkpath(place.cache + "/sqlite");
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(p.file + suffix);
        r = dbsetup::Schema::createSqliteDatabase(place.cache + "/sqlite", name);
    } else {
        try {
            adodb::dropDatabase(*place.server, name);
        } catch (const adodb::Error&) {
        }
        r = dbsetup::Schema::createServerDatabase(*place.server, name);
    }
    if (!r.ok()) {
        std::printf("  the database could not be made: %s\n", qPrintable(r.message));
        return false;
    }
    try {
        adodb::Connection cnn;
        cnn.open(p);
        scale::makeQuotes(cnn, quotes, QDate::currentDate(), say);
    } catch (const adodb::Error& e) {
        std::printf("  the quotes could not be made: %s\n", qPrintable(e.description()));
        return false;
    }
    std::printf("  made in %.0f s\n", made.elapsed() / 1000.0);
    return madeBefore();
}

// ---- the signed-on program

// The ERP company of the mix, made once into the cache, copied into a fresh installation folder.
bool installErp(const Place& place, const QString& installation) {
    const QString made = place.cache + "/erp/" + scale::kCompany + ".sqlite";
    const QString mark = place.cache + "/erp/made-" + QString::number(scale::kCustomers);
    if (!QFileInfo::exists(mark)) {
        if (scale::makeErpCompany(place.cache + "/erp", BV_DEMO_DATA_DIR).isEmpty()) return false;
        QFile(mark).open(QIODevice::WriteOnly);
    }
    erp::Session::setInstallationDir(installation);
    const QString file = erp::Session::companyFile(scale::kCompany);
    QFile::remove(file);
    return QFile::copy(made, file);
}

// Signs on to the database as ADMIN, as the sign-on does (its check of the schema included).
double signOn(const adodb::ConnectionParameters& p) {
    signedOn::State state;
    state.connection = std::make_unique<adodb::Connection>();
    state.connection->open(p);
    state.engine = state.connection->engine();
    QElapsedTimer t;
    t.start();
    dbsetup::Schema::upgradeIfOlder(*state.connection);
    const double check = double(t.nsecsElapsed()) / 1e6;
    adodb::ConnectionParameters erpFile;
    erpFile.engine = adodb::eDBPervasive;
    erpFile.file = erp::Session::companyFile(scale::kCompany);
    adodb::addDataSource(adodb::dataSourceFor(scale::kCompany, erpFile));
    state.session = std::make_unique<erp::Session>();
    state.session->signOn("ADMIN", "ADMIN", scale::kCompany, QDate::currentDate());
    signedOn::takeOver(std::move(state));
    // The quote option lists, as the sign-on loads them.
    modGeneral::Get_QuoteStatus(false);
    modGeneral::Get_QuoteType(false);
    modGeneral::Get_QuoteConfid(false);
    modGeneral::Get_Reasons(false);
    // The report library, as the Reports window hands it the program's session and database.
    bvreport::g_objSession = g_objSession.get();
    bvreport::g_cnnBV = g_cnnBV.get();
    bvreport::g_intEngine = g_intEngine;
    bvreport::g_strSection = bvreport::sectionOf(scale::kCompany);
    return check;
}

// A quote of the status among the newest, with a charge when asked (even ids have one).
int quoteOf(int status, bool withCharge, int skip = 0) {
    adodb::Recordset rs = g_cnnBV->query(
        QStringLiteral("SELECT QuoteID FROM Quote WHERE QuoteStatusID = ? AND QuoteID % 2 = ? "
                       "ORDER BY QuoteID DESC LIMIT 1 OFFSET ?"),
        {status, withCharge ? 0 : 1, 50 + skip});
    return rs.eof() ? 0 : rs.field(0).toInt();
}

QString numberOf(int quoteId) {
    adodb::Recordset rs = g_cnnBV->query(
        QStringLiteral("SELECT QuoteNumber FROM Quote WHERE QuoteID = ?"), {quoteId});
    return rs.eof() ? QString() : rs.field(0).value().toString().trimmed();
}

// What rolls back a step's writes.
struct Undo {
    void begin() { g_cnnBV->beginTrans(); }
    void end() {
        while (g_cnnBV->transactionDepth() > 0)
            g_cnnBV->rollbackTrans();
    }
};

// ---- the steps

struct Run {
    Table& table;
    int size;
    ui::ScriptedResponder& boxes;
    QDate last; // the history's last day

    void add(const QString& step, Goal goal, double ms, const QString& note = {}) {
        table.add(step, goal, size, ms, note);
    }
};

void open(frmMain& w, int id) {
    w.Get_QuoteInfo(true, id, QString());
    QApplication::processEvents();
}

void quoteWindowSteps(Run& run, frmMain& w) {
    const int openId = quoteOf(1, true), lostId = quoteOf(3, true), plainId = quoteOf(1, false);
    const int reviseId = quoteOf(1, true, 1), deleteId = quoteOf(1, true, 2);
    Undo undo;
    run.add("opening a quote (with its charge)", Goal::OneThing, best([&] { open(w, openId); }));
    run.add("opening a lost quote (with its lost record)", Goal::OneThing,
            best([&] { open(w, lostId); }));
    run.add("opening a quote without a charge", Goal::OneThing, best([&] { open(w, plainId); }));
    run.add("saving a changed quote", Goal::OneThing,
            best(
                kRounds, [&] { open(w, openId); },
                [&] {
                    w.m_bolQuoteChanged = w.m_bolDetailChanged = true;
                    w.mnuFileSave_Click();
                }));
    run.add("closing a quote", Goal::OneThing,
            best(
                kRounds, [&] { open(w, openId); }, [&] { w.mnuFileClose_Click(); }));
    // A copy of a quote, then its save: the new quote is numbered and stored with its lines.
    run.add("copying a quote into the window", Goal::OneThing,
            best(
                kRounds,
                [&] {
                    w.Reset_MainForm();
                    undo.begin();
                },
                [&] {
                    w.m_bolCopy = true;
                    w.Get_CopyQuoteInfo(openId, true, false);
                },
                [&] { undo.end(); }));
    // What a step stored, read before its writes are rolled back.
    QString note;
    const auto stored = [&] {
        note = QStringLiteral("(stored as %1)").arg(g_udtQuote.QuoteNumber.trimmed());
        undo.end();
    };
    double ms = best(
        kRounds,
        [&] {
            w.Reset_MainForm();
            undo.begin();
            w.m_bolCopy = true;
            w.Get_CopyQuoteInfo(openId, true, false);
        },
        [&] { w.mnuFileSave_Click(); }, stored);
    run.add("numbering and saving a new quote", Goal::OneThing, ms, note);
    ms = best(
        kRounds,
        [&] {
            open(w, reviseId);
            undo.begin();
        },
        [&] {
            w.mnuFileReviseCurrent_Click();
            w.mnuFileSave_Click();
        },
        stored);
    run.add("revising a quote (the revision made and saved)", Goal::OneThing, ms, note);
    ms = best(
        kRounds,
        [&] {
            open(w, deleteId);
            undo.begin();
            run.boxes.answer(ui::vbYes);
        },
        [&] { w.mnuFileDelete_Click(); },
        [&] {
            note = numberOf(deleteId).isEmpty() ? QStringLiteral("(gone)")
                                                : QStringLiteral("(still there)");
            undo.end();
        });
    run.add("deleting a quote", Goal::OneThing, ms, note);
    w.Reset_MainForm();
}

// What the finder shows: the rows of its page and the records counted.
QString shown(frmVEVovado& f) {
    return QStringLiteral("(%1 rows shown, %2 records counted%3)")
        .arg(f.flgFinder->Rows() - 1)
        .arg(f.pagedGrid->recordCount())
        .arg(f.pagedGrid->countExact() ? QString() : QStringLiteral(" so far"));
}

// Where a first page's time goes: the source's count as far as the scroll bar reaches, and the
// read of the page, each timed alone.
QString readsOf(finder::PagedGrid& grid) {
    finder::PageSource* source = grid.source();
    if (!source) return QString();
    const double count =
        best([&] { source->count(finder::PagedGrid::firstCountLimit(grid.pageRows())); });
    const double page = best([&] { source->fetch(1, grid.pageRows() + 1); });
    return QStringLiteral(" count %1 ms, page %2 ms").arg(count, 0, 'f', 1).arg(page, 0, 'f', 1);
}

// A finder's search timed as its user sees it: to the first paint of the grid's cells after it
// began (the first page on the screen) and to its end (the bar sized), each the fastest of a few
// rounds.
class SearchTimes : public QObject {
public:
    explicit SearchTimes(QWidget* cells) : m_cells(cells) { cells->installEventFilter(this); }
    ~SearchTimes() override { m_cells->removeEventFilter(this); }

    double painted = 1e300;
    double done = 1e300;

    void time(const std::function<void()>& search, int rounds = kRounds) {
        for (int i = 0; i < rounds; ++i) {
            m_paintedAt = 0; // paints outside the search are not timed
            QCoreApplication::processEvents();
            m_paintedAt = -1;
            m_timer.start();
            search();
            done = std::min(done, double(m_timer.nsecsElapsed()) / 1e6);
            // A result of a page is painted when the search has returned.
            QElapsedTimer waiting;
            waiting.start();
            while (m_paintedAt < 0 && waiting.elapsed() < 1000)
                QCoreApplication::processEvents();
            if (m_paintedAt >= 0) painted = std::min(painted, m_paintedAt);
        }
    }

protected:
    // The first paint is run here, through the cells' own handlers, so that its end is timed.
    bool eventFilter(QObject* cells, QEvent* e) override {
        if (e->type() != QEvent::Paint || m_paintedAt >= 0) return false;
        cells->removeEventFilter(this);
        QCoreApplication::sendEvent(cells, e);
        m_paintedAt = double(m_timer.nsecsElapsed()) / 1e6;
        cells->installEventFilter(this);
        return true;
    }

private:
    QWidget* m_cells;
    QElapsedTimer m_timer;
    double m_paintedAt = -1;
};

// A search typed into the open finder window and Find pressed.
void findIn(frmVEVovado& f, int field, const QString& text, int condition = finder::StartsWith) {
    f.cboDescription->setCurrentIndex(field);
    f.cboCondition->setCurrentIndex(condition);
    f.txtSearch->setText(text);
    f.gkbFind->click();
}

// A search by a text of a finder's search-by entry: a term that begins many of its records, one
// found inside many (more than a page at every size), and one found in none, each searched for
// with the conditions it suits.
struct TextSearch {
    const char* entry; // as the finder lists it
    int field;
    QString prefix; // empty where the mix holds no such texts: the term found nowhere only
    QString inner;
    QString nothing;
    const char* innerName = nullptr; // the inner term's name where it depends on the size
};

// Fewer rounds than a step of one quote: a finder has many searches, and each size runs in every
// pass.
constexpr int kSearchRounds = 3;

// Each search of the open finder window timed as a search of the status bar's steps is: its first
// page and its bar sized, each under 100 ms.
void textSearchSteps(Run& run, frmVEVovado& f, const char* finderName,
                     const QList<TextSearch>& searches) {
    const struct {
        int condition;
        const char* word;
        QString TextSearch::*term;
        bool found;
    } kinds[] = {{finder::StartsWith, "starts with", &TextSearch::prefix, true},
                 {finder::Contains, "contains", &TextSearch::inner, true},
                 {finder::StartsWith, "starts with", &TextSearch::nothing, false},
                 {finder::Contains, "contains", &TextSearch::nothing, false}};
    for (const TextSearch& s : searches)
        for (const auto& k : kinds) {
            const QString& term = s.*(k.term);
            if (term.isEmpty()) continue;
            const bool named = k.term == &TextSearch::inner && s.innerName;
            const QString step = QStringLiteral("%1, %2 %3 %4")
                                     .arg(finderName, s.entry, k.word,
                                          named ? QString::fromLatin1(s.innerName)
                                                : QStringLiteral("\"%1\"").arg(term));
            SearchTimes times(f.flgFinder->cellArea());
            times.time(
                [&] {
                    if (!k.found) run.boxes.answer(ui::vbOK); // the no-records box
                    findIn(f, s.field, term, k.condition);
                },
                kSearchRounds);
            const QString note =
                (named ? QStringLiteral("(\"%1\") ").arg(term) : QString()) + shown(f);
            run.add(step + QStringLiteral(": first page"), Goal::Bounded, times.painted, note);
            run.add(step + QStringLiteral(": bar sized"), Goal::Bounded, times.done,
                    readsOf(*f.pagedGrid));
        }
}

void chooseStatus(frmVEVovado& f, int status) {
    f.cboQuoteStatus->setCurrentIndex(status);
    emit f.cboQuoteStatus->activated(status);
}

void finderSteps(Run& run) {
    SQLFinder finder;
    bool winXP = false;
    int engine = g_intEngine, kind = eMSQuote, status = eQSAll;
    QString user = QStringLiteral("ADMIN");
    bool own = false;
    const QString newest = numberOf(quoteOf(1, true));
    // The finder as the quote window opens it: its first page is shown before the user acts.
    run.add("quote finder opens with its first page (all quotes)", Goal::Finder, best([&] {
                run.boxes.answerModal([](QDialog& d) { static_cast<frmVEVovado&>(d).reject(); });
                finder.Find_Quote(*g_objSession, *g_cnnBV, winXP, engine, kind, status, user, own);
            }));
    run.boxes.answerModal([&](QDialog& d) {
        auto& f = static_cast<frmVEVovado&>(d);
        f.chkAuto->setChecked(false);
        // Each search's first page on the screen, and the count that sizes the bar after it.
        const auto timed = [&](const QString& step, Goal goal, const std::function<void()>& find,
                               bool withReads) {
            SearchTimes times(f.flgFinder->cellArea());
            times.time(find);
            run.add(step + QStringLiteral(": first page"), goal, times.painted,
                    shown(f) + (withReads ? readsOf(*f.pagedGrid) : QString()));
            run.add(step + QStringLiteral(": bar sized"), Goal::Bounded, times.done);
        };
        const struct {
            const char* step;
            int status;
        } statuses[] = {{"quote finder, all quotes", eQSAll},
                        {"quote finder, open quotes", eQSOpen},
                        {"quote finder, won quotes", eQSWon},
                        {"quote finder, lost quotes", eQSLost},
                        {"quote finder, expired quotes", eQSExpire}};
        for (const auto& s : statuses)
            timed(
                s.step, Goal::Finder, [&] { chooseStatus(f, s.status); }, true);
        chooseStatus(f, eQSAll);
        const auto search = [&](const char* step, Goal goal, const std::function<void()>& find) {
            timed(step, goal, find, false);
        };
        search("quote finder, by number (100 quotes)", Goal::Finder,
               [&] { findIn(f, 0, newest.left(newest.size() - 2)); });
        search("quote finder, by customer name", Goal::Bounded,
               [&] { findIn(f, 3, "Customer 0042"); });
        chooseStatus(f, eQSWon);
        search("quote finder, won, by customer name", Goal::Bounded,
               [&] { findIn(f, 3, "Customer 0042"); });
        chooseStatus(f, eQSAll);
        search("quote finder, the last 30 days", Goal::Finder, [&] {
            f.cboDescription->setCurrentIndex(1);
            f.lmeFrom->setText(runtime::shortDate(run.last.addDays(-29)));
            f.lmeTo->setText(runtime::shortDate(run.last));
            f.gkbFind->click();
        });
        // Every text the finder searches by; the number among the newest quotes.
        textSearchSteps(run, f, "quotes",
                        {{"Quote Number", 0, "Q000", newest.mid(1, newest.size() - 3), "X9Z",
                          "the newest quotes' digits"},
                         {"Customer Number", 2, "C00", "004", "ZZZ"},
                         {"Customer Name", 3, "Customer 00", "mer 004", "Nobody"},
                         {"Contact Name", 4, "Contact 00", "act 004", "Nobody"},
                         {"PO Number", 5, "PO000", "123", "XYZ"},
                         {"Description", 6, "Quote of", "123", "Nothing"},
                         {"Reference Number", 7, "REF000", "F00099", "NONE"},
                         {"User Name", 8, "SALES", "LES1", "NOBODY"}});
        findIn(f, 0, QString());
        // The bar moved to its end: the whole result counted, once per search.
        const double end = best(
            3, [&] { findIn(f, 0, QString()); },
            [&] { f.vsbFinder->setValue(f.vsbFinder->maximum()); });
        run.add("quote finder, all quotes: the bar moved to its end", Goal::None, end, shown(f));
        f.reject();
    });
    finder.Find_Quote(*g_objSession, *g_cnnBV, winXP, engine, kind, status, user, own);

    // The record finders as the windows open them, each with its first page, then every text it
    // searches by: the company's own customers and items, a quote's charges and lines (whatever
    // the history, one quote's).
    int customerKind = eMSCustomer, itemKind = eMSItem, chargeKind = eMSCharge,
        detailKind = eMSDetail;
    long quote = quoteOf(1, true);
    QString currency = QStringLiteral("CAD");
    short showCust = 0;
    const struct {
        const char* opens;
        const char* name;
        QList<TextSearch> searches;
        std::function<void()> call;
    } records[] = {
        {"own-customer finder opens with its first page",
         "own customers",
         {{"Customer Number", 0, "OWN00", "000", "NONE"},
          {"Short Name", 1, "Own 00", "n 000", "Nobody"},
          {"Full Name", 2, "Own customer", "er 000", "Nobody"},
          {"Contact", 3, "Buyer 00", "yer 00", "Nobody"},
          {"Address", 4, "1", "Market", "Nowhere"},
          {"City", 5, "Bur", "rnab", "Nowhere"},
          {"Province/State", 6, "B", "C", "ZZ"},
          {"Phone", 7, "604", "5550", "999999"}},
         [&] { finder.Find_Customer(*g_objSession, *g_cnnBV, winXP, engine, customerKind); }},
        {"own-item finder opens with its first page",
         "own items",
         {{"Item Number", 0, "OWN-00", "000", "NONE"},
          {"Structure Code", 1, "OW", "WN", "XYZ"},
          {"Category", 2, "FA", "LM", "XYZ"}, // the odd ones, "TOOL" and "ELEC", exported
          {"Account Set", 3, "SET", "ET1", "XYZ"},
          {"Price List", 4, "RET", "TAI", "XYZ"}},
         [&] { finder.Find_Item(*g_objSession, *g_cnnBV, winXP, engine, itemKind); }},
        {"charge finder of a quote opens with its first page",
         "a quote's charges",
         {{"Line", 0, "1", "1", "9"},
          {"Charge Code", 1, "FR", "RT", "ZZ"},
          {"Description", 2, "Fre", "eigh", "Nothing"}},
         [&] {
             finder.Find_Charge(*g_objSession, *g_cnnBV, winXP, engine, chargeKind, quote,
                                currency);
         }},
        {"detail finder of a quote opens with its first page",
         "a quote's lines",
         {{"Line", 0, "1", "1", "9"},
          {"Item Number", 1, "FA", "000", "ZZZ"},
          {"Description", 2, "Wood", "er", "Nothing"},
          {"Customer Item", 3, "", "", "ZZZ"},
          {"Location", 4, "1", "1", "9"}},
         [&] {
             finder.Find_Detail(*g_objSession, *g_cnnBV, winXP, engine, detailKind, quote, showCust,
                                currency);
         }},
    };
    for (const auto& r : records) {
        run.add(r.opens, Goal::Finder, best([&] {
                    run.boxes.answerModal([](QDialog& d) { d.reject(); });
                    r.call();
                }));
        run.boxes.answerModal([&](QDialog& d) {
            auto& f = static_cast<frmVEVovado&>(d);
            f.chkAuto->setChecked(false);
            textSearchSteps(run, f, r.name, r.searches);
            f.reject();
        });
        r.call();
    }
}

void sideWindowSteps(Run& run, frmMain& w) {
    run.add("expiring-quotes window opens", Goal::OneThing, best([&] { frmExpire e(&w); }));
    run.add("automatic transfer window opens with its list", Goal::OneThing,
            best([&] { frmAutoTransfer t(frmAutoTransfer::QuoteWindow{}, &w); }));
}

void reportSteps(Run& run) {
    bvreport::modPrint::RunCriteria month;
    month.allDates = false;
    month.from = run.last.addDays(-29);
    month.to = run.last;
    using namespace bvreport::modPrint;
    const auto rows = [](adodb::Recordset rs) { return rs.isOpen() ? rs.recordCount() : 0; };
    run.add("win/loss of the last 30 days (its data)", Goal::OneThing,
            best([&] { rows(WinLossPipeFields(month)); }));
    run.add("lost reasons of the last 30 days (its data)", Goal::OneThing,
            best([&] { rows(LostReasonPipeFields(month)); }));
    run.add("overview of the last 30 days (its data)", Goal::OneThing,
            best([&] { rows(OverviewPipeFields(month)); }));
    bvreport::modPrint::RunCriteria lost = month;
    lost.quoteStatus = 3;
    run.add("overview of the last 30 days' lost quotes (its data)", Goal::OneThing,
            best([&] { rows(OverviewPipeFields(lost)); }));
    run.add("back orders of the last 30 days (its data)", Goal::OneThing,
            best([&] { rows(BackOrderPipeFields(month)); }));
    run.add("expiration report (its data)", Goal::OneThing,
            best([&] { rows(ExpirationPipeFields(run.last)); }));
    run.add("back orders, all dates (its data)", Goal::None,
            best(3, {}, [&] { rows(BackOrderPipeFields(bvreport::modPrint::RunCriteria{})); }));
}

void runSize(Table& table, const Place& place, adodb::Engine engine, int quotes,
             const QString& installation) {
    std::printf("  %s quotes\n", qPrintable(sizeText(quotes)));
    if (!haveDatabase(place, engine, quotes)) return;
    if (!installErp(place, installation)) {
        std::printf("  the ERP company could not be made\n");
        return;
    }
    const adodb::ConnectionParameters p = parametersOf(place, engine, quotes);
    const double upgrade = signOn(p);
    if (upgrade > 100)
        std::printf("    (the sign-on brought the database up to date: %.1f s)\n", upgrade / 1000);
    scale::setCompany(*g_cnnBV, quotes);
    ui::ScriptedResponder boxes;
    Run run{table, quotes, boxes, scale::lastDay(*g_cnnBV)};
    run.add("sign-on: the check of the database's schema", Goal::OneThing,
            best([&] { dbsetup::Schema::upgradeIfOlder(*g_cnnBV); }));
    {
        frmMain w;
        w.resize(1200, 800);
        w.show();
        QApplication::processEvents();
        quoteWindowSteps(run, w);
        finderSteps(run);
        sideWindowSteps(run, w);
        reportSteps(run);
    }
    signedOn::release();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    bvtest::prepareTestProcess();
    QApplication app(argc, argv);
    bvtest::prepareTestApplication([](const QString&) {});
    bench::failOnBoxes();
    // The machine's settings as the program's first start writes them (the security switches
    // among them, which the automatic transfer's list reads).
    modStart::Prepare_Settings();

    QList<int> sizes;
    bool sqlite = true, postgres = true;
    // A shared machine's slow spells last a pass or more: six give each size its quiet ones.
    int passes = 6;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]).toLower();
        if (a == "sqlite")
            postgres = false;
        else if (a == "postgresql")
            sqlite = false;
        else if (a.startsWith("passes="))
            passes = std::max(1, a.mid(7).toInt());
        else if (a.toInt() > 0)
            sizes << a.toInt();
    }
    if (sizes.isEmpty()) sizes = {10000, 100000, 1000000};
    std::sort(sizes.begin(), sizes.end());

    Place place;
    place.cache = qEnvironmentVariable("BRAVANTO_SCALE_DIR", BV_SCALE_DIR);
    QDir().mkpath(place.cache);
    const QString installation = bvtest::dataDir() + "/erp";
    QDir().mkpath(installation);
    // The machine's other work comes and goes: each size runs in every pass, the passes in
    // turn from the smallest and from the largest, and a step's figure is its best of all.
    const auto runAll = [&](adodb::Engine engine, const char* name) {
        Table table;
        for (int pass = 1; pass <= passes; ++pass) {
            std::printf("%s, pass %d of %d\n", name, pass, passes);
            QList<int> order = sizes;
            if (pass % 2 == 0) std::reverse(order.begin(), order.end());
            for (int size : order)
                runSize(table, place, engine, size, installation);
        }
        printTable(name, table, sizes);
        return table;
    };
    Table embedded, server;
    if (sqlite) embedded = runAll(adodb::eDBPervasive, "SQLite");
    if (postgres) {
        place.server = bench::testServerLogin();
        if (!place.server) return 0;
        server = runAll(adodb::eDBSQLServer, "PostgreSQL");
    }
    if (sqlite && postgres) printAcrossEngines(embedded, server, sizes.last());
    return 0;
}
