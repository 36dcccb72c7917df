// The finders' searches inside a text, served by the text indexes (trigram indexes on the server,
// FTS5 tables of the quotes' texts on SQLite): each finds what it finds without them, and the
// indexes serve the finders' own statements.
#include "FinderFixture.h"

#include "bravanto/Globals.h"
#include "common/finder/PagedGrid.h"
#include "common/finder/SearchBar.h"
#include "dbsetup/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MsgBox.h"
#include "vevovado/FinderKinds.h"
#include "vevovado/SQLFinder.h"

#include <QDate>
#include <QPushButton>
#include <QRegularExpression>
#include <utility>

namespace {

using finder::Contains;
using finder::StartsWith;

const char* const kQuoteTexts[] = {"QuoteNumber", "AccPacID", "CustName",    "CustContact",
                                   "quPONumber",  "quDesc",   "quReference", "quUserEnter"};

class TextSearches : public bvtest::FinderTest {
protected:
    bool server() const { return m_engine == adodb::eDBSQLServer; }

    // Quotes T01 .. T06 of texts in every case, with the user's wildcard characters, quotes,
    // a backslash, letters beyond ASCII and empty texts.
    void addTrickyQuotes() {
        const struct {
            const char *contact, *desc, *po, *reference;
        } quotes[] = {
            {"Ann \"Big\" O'Hara", "Pipes 100% copper", "po-ann-1", "REF-T1"},
            {"ANN SMITH", "100 pipes", "PO_ANN_2", nullptr},
            {"ann_lee", "Zo\u00eb \u00dcnal", nullptr, "REF-T3"},
            {"annex", nullptr, "PO-T4", "back\\slash"},
            {nullptr, "ZO\u00cb \u00dcNAL", "PO-T5", "REF-T5"},
            {"Zo\u00eb", "x%y_z", "PO-T6", "R%1"},
        };
        const auto text = [](const char* t) {
            return t ? QVariant(QString::fromUtf8(t)) : QVariant();
        };
        int n = 0;
        for (const auto& q : quotes)
            cnn().execute("INSERT INTO Quote (QuoteNumber, CustFrom, AccPacID, CustName, "
                          "QuoteStatusID, quDateEnter, quUserEnter, quCompany, CustContact, "
                          "quDesc, quPONumber, quReference) VALUES (?, 0, '1100', 'Tricky Ltd', "
                          "1, ?, 'SALES1', ?, ?, ?, ?, ?)",
                          {QString("T%1").arg(++n, 2, 10, QChar('0')),
                           server() ? QVariant(QDate::currentDate())
                                    : QVariant(QDate::currentDate().toString(Qt::ISODate)),
                           demoCompanyId(), text(q.contact), text(q.desc), text(q.po),
                           text(q.reference)});
    }

    // What a database made before the text indexes has.
    void dropTextIndexes() {
        if (server()) {
            cnn().execute("DROP INDEX IX_Quote_Texts, IX_Customer_Texts, IX_Items_Texts");
            return;
        }
        for (const char* trigger : {"TX_Quote_Insert", "TX_Quote_Delete", "TX_Quote_Change"})
            cnn().execute(QString("DROP TRIGGER %1").arg(trigger));
        for (const char* column : kQuoteTexts)
            cnn().execute(QString("DROP TABLE TX_Quote_%1").arg(column));
    }

    // The finder of the kind opened and each search typed in turn: every record it finds, by
    // the grid's column 1, then how many a page of the grid's own size counts, one list per
    // search.
    struct Case {
        int field, condition;
        const char* text;
        int none; // 1 finds nothing, the no-records box comes up; 2 only on SQLite (case)
    };
    bool findsNothing(const Case& c) const { return c.none == 1 || (c.none == 2 && !server()); }
    QList<QStringList> results(int kind, const QList<Case>& cases) {
        QList<QStringList> found;
        SQLFinder finder;
        int k = kind, status = eQSAll;
        QString user = "ADMIN";
        bool own = false;
        drive(
            [&](frmVEVovado& w) {
                const int pageRows = w.pagedGrid->pageRows();
                for (const Case& c : cases) {
                    w.pagedGrid->setPageRows(400); // every record on one page
                    if (findsNothing(c)) m_responder->answer(ui::vbOK);
                    find(w, c.field, c.condition, QString::fromUtf8(c.text));
                    QStringList rows = column(w, 1);
                    // A result past one page is counted by the count statement.
                    w.pagedGrid->setPageRows(pageRows);
                    if (findsNothing(c)) m_responder->answer(ui::vbOK);
                    find(w, c.field, c.condition, QString::fromUtf8(c.text));
                    found << (rows << QString("count %1").arg(w.pagedGrid->recordCount()));
                }
                w.gkbCancel->click();
            },
            [&] {
                if (kind == eMSQuote)
                    finder.Find_Quote(*g_objSession, cnn(), m_winXP, m_engine, k, status, user,
                                      own);
                else if (kind == eMSCustomer)
                    finder.Find_Customer(*g_objSession, cnn(), m_winXP, m_engine, k);
                else
                    finder.Find_Item(*g_objSession, cnn(), m_winXP, m_engine, k);
            });
        return found;
    }

    // The statement with its values written in: the server prepares no EXPLAIN. Planned for
    // them, as the finder's statements are.
    static QString withValues(const QString& sql, const QVariantList& values) {
        QString out;
        qsizetype next = 0;
        for (const QChar c : sql) {
            if (c != QLatin1Char('?')) {
                out += c;
                continue;
            }
            const QVariant v = values.value(next++);
            out += v.typeId() == QMetaType::QString ? "'" + v.toString().replace("'", "''") + "'"
                                                    : v.toString();
        }
        return out;
    }

    static QStringList tricky(const QStringList& numbers) {
        return numbers.filter(QRegularExpression("^T\\d"));
    }
};

// The same searches in a database of an earlier version, then with the text indexes that the
// sign-on adds to it (the server made to use them wherever it can): the same records.
TEST_P(TextSearches, FindWhatTheyFoundWithoutTheTextIndexes) {
    addTrickyQuotes();
    // field: 0 number, 2 customer number, 3 name, 4 contact, 5 PO, 6 description, 7 reference,
    // 8 user.
    // clang-format off
    const QList<Case> quoteCases = {
        {4, Contains, "ann", 0},
        {4, StartsWith, "ANN", 0},
        {4, Contains, "Ann \"Big\"", 0},  // the index's own quote character
        {4, Contains, "n_l", 0},           // the user's one-character wildcard
        {4, Contains, "%O'H%", 0},
        {4, Contains, "an", 0},            // shorter than a trigram
        {4, Contains, "ontact", 0},        // 200 quotes: read in order on SQLite
        {4, Contains, "Nobody", 1},
        {4, StartsWith, "", 0},            // every quote with a contact
        {4, Contains, "zo\u00eb", 2},
        {6, Contains, "100%", 0},
        {6, Contains, "0% c", 0},
        {6, Contains, "x\\%y", 1},         // a backslash is no escape
        {6, Contains, "\u00dcnal", 0},
        {6, Contains, "x%y_z", 0},
        {5, Contains, "ann", 0},
        {5, StartsWith, "PO_", 0},
        {5, Contains, "029", 0},
        {7, Contains, "k\\sl", 0},
        {7, StartsWith, "REF01", 0},
        {0, Contains, "029", 0},
        {0, StartsWith, "T0", 0},
        {2, Contains, "own00", 0},         // the own customers' quotes
        {2, Contains, "110", 0},
        {2, StartsWith, "OWN0002", 0},
        {3, Contains, "brien", 2},
        {3, StartsWith, "Customer 0", 0},  // 299 quotes: read in order on SQLite
        {8, Contains, "les2", 0},
        {3, StartsWith, "O'B", 0},         // few: read from the name's index on SQLite
    };
    // clang-format on
    // field: 0 number, 1 short name, 2 full name, 3 contact, 4 address, 5 city, 7 phone.
    const QList<Case> customerCases = {
        {2, Contains, "name 01", 2}, {2, Contains, "NAME 01", 2}, {5, Contains, "ctori", 0},
        {5, StartsWith, "vic", 2},   {7, Contains, "5550", 0},    {3, Contains, "tact 02", 0},
        {4, Contains, "main", 1},    {1, StartsWith, "sh", 2},    {0, Contains, "nobody", 1},
    };
    // field: 0 number, 1 structure code, 2 category, 3 account set.
    const QList<Case> itemCases = {
        {0, Contains, "EM02", 0},
        {2, Contains, "at3", 2},
        {1, StartsWith, "AL", 0},
        {3, Contains, "ET1", 0},
    };
    dropTextIndexes();
    const QList<QStringList> quotes = results(eMSQuote, quoteCases);
    const QList<QStringList> customers = results(eMSCustomer, customerCases);
    const QList<QStringList> items = results(eMSItem, itemCases);

    dbsetup::Schema::upgradeIfOlder(cnn());
    if (server()) {
        cnn().execute("ANALYZE Quote, Customer, Items");
        cnn().execute("SET enable_seqscan = off");
    }
    const struct {
        int kind;
        const QList<Case>& cases;
        const QList<QStringList>& before;
    } finders[] = {{eMSQuote, quoteCases, quotes},
                   {eMSCustomer, customerCases, customers},
                   {eMSItem, itemCases, items}};
    for (const auto& f : finders) {
        const QList<QStringList> now = results(f.kind, f.cases);
        ASSERT_EQ(now.size(), f.cases.size());
        for (qsizetype i = 0; i < now.size(); ++i) {
            SCOPED_TRACE(QString("kind %1, field %2: %3")
                             .arg(f.kind)
                             .arg(f.cases[i].field)
                             .arg(QString::fromUtf8(f.cases[i].text))
                             .toStdString());
            EXPECT_EQ(now[i], f.before[i]);
            EXPECT_EQ(now[i].size() == 1, findsNothing(f.cases[i]));
        }
    }

    // What the engines compare: the server without regard to case, SQLite exactly.
    EXPECT_EQ(tricky(quotes[0]),
              server() ? QStringList({"T01", "T02", "T03", "T04"}) : QStringList({"T03", "T04"}));
    EXPECT_EQ(tricky(quotes[1]),
              server() ? QStringList({"T01", "T02", "T03", "T04"}) : QStringList({"T02"}));
    EXPECT_EQ(tricky(quotes[2]), QStringList({"T01"}));
    EXPECT_EQ(tricky(quotes[3]), QStringList({"T03"}));
    EXPECT_EQ(quotes[6].last(), "count 200");
    EXPECT_EQ(tricky(quotes[10]), QStringList({"T01", "T02"})); // "100%" holds a wildcard
    EXPECT_EQ(tricky(quotes[18]), QStringList({"T04"}));
    EXPECT_TRUE(quotes[22].contains("Q0002")); // own customer OWN0002
    EXPECT_EQ(quotes[26].last(), "count 299");
}

// A save writes every text of the quote's header. SQLite's text indexes are written again only
// when a text changed, and then find the quote by its new text and no longer by its old one.
TEST_P(TextSearches, ASaveIndexesTheQuotesTextsAgainOnlyWhenOneChanged) {
    if (server()) GTEST_SKIP() << "the server's trigram index follows its table by itself";
    addTrickyQuotes();
    const QVariant id =
        cnn().query("SELECT QuoteID FROM Quote WHERE QuoteNumber = 'T01'").field(0).value();
    QStringList sets;
    for (const char* column : kQuoteTexts)
        sets << QString("%1 = ?").arg(column);
    const QString save =
        QString("UPDATE Quote SET %1, quDateModify = ? WHERE QuoteID = ?").arg(sets.join(", "));
    const auto written = [&](const QVariantList& texts) {
        const auto changes = [&] {
            return cnn().query("SELECT total_changes()").field(0).toLongLong();
        };
        const qlonglong before = changes();
        cnn().execute(save, QVariantList(texts)
                                << QDate::currentDate().toString(Qt::ISODate) << id);
        return changes() - before;
    };
    adodb::Recordset row = cnn().query(
        "SELECT QuoteNumber, AccPacID, CustName, CustContact, quPONumber, quDesc, quReference, "
        "quUserEnter FROM Quote WHERE QuoteID = ?",
        {id});
    QVariantList texts;
    for (int f = 0; f < row.fieldCount(); ++f)
        texts << row.field(f).value();
    const auto finds = [&](const char* column, const QString& text) {
        return cnn()
                   .query(QString("SELECT count(*) FROM TX_Quote_%1 WHERE rowid = ? AND "
                                  "TX_Quote_%1 MATCH ?")
                              .arg(column),
                          {id, "\"" + text + "\""})
                   .field(0)
                   .toInt() == 1;
    };
    // The same texts: the row alone is written.
    EXPECT_EQ(written(texts), 1);
    EXPECT_TRUE(finds("CustContact", "Big"));
    // Another contact: the indexes are written again, and hold the new contact only.
    texts[3] = QStringLiteral("Zelda Quill");
    EXPECT_GT(written(texts), 1);
    EXPECT_TRUE(finds("CustContact", "Quill"));
    EXPECT_FALSE(finds("CustContact", "Big"));
    EXPECT_TRUE(finds("quDesc", "copper"));
}

// The finders' own statements, as they are for a search that finds few records, read through
// the text indexes: on the server the trigram index of the table, on SQLite the quotes by key
// from the index of the column. The server's tables are given some size and it is told to avoid
// whole-table reads, as it does on a large table.
TEST_P(TextSearches, TheTextIndexesServeTheFindersStatements) {
    // The server plans by its statistics: tables of some size, whose texts rarely hold the
    // searched ones.
    if (server()) {
        cnn().execute("INSERT INTO Quote (QuoteNumber, CustFrom, AccPacID, CustName, "
                      "CustContact, QuoteStatusID, quDateEnter, quUserEnter, quCompany, "
                      "quPONumber, quDesc) SELECT 'F' || g, 0, 'ERP' || g, 'Filler', 'Someone', "
                      "2, CURRENT_DATE, 'ADMIN', ?, 'X' || g, 'Filler quote' FROM "
                      "generate_series(1, 20000) g",
                      {demoCompanyId()});
        cnn().execute("INSERT INTO Customer (CustomerNumber, cuShortName, cuFullName, cuContact, "
                      "cuPhone, cuCustType, Exported) SELECT 'FIL' || g, 'Filler', 'Filler', "
                      "'Someone', '250' || g, 0, 0 FROM generate_series(1, 20000) g");
        cnn().execute("INSERT INTO Items (ItemNumber, itStructureCode, itCategory, itAccountSet, "
                      "itPriceList, itWeight, itTaxAdded, Exported) SELECT 'FIL' || g, 'FIL', "
                      "'FIL', 'FIL', 'FIL', 0, 0, 0 FROM generate_series(1, 20000) g");
        // As the server's maintenance does: the rows added are moved into the indexes.
        for (const char* index : {"ix_quote_texts", "ix_customer_texts", "ix_items_texts"})
            cnn().execute(QString("SELECT gin_clean_pending_list('%1')").arg(index));
        cnn().execute("ANALYZE Quote, Customer, Items");
        cnn().execute("SET enable_seqscan = off");
    }
    const struct {
        int kind, field, condition;
        const char* text;
        const char* table;
        const char* index; // on SQLite; none for the customers and items
        // Found in 200 quotes or more: on SQLite the page reads the quotes in number order, the
        // count from the index (the server's planner decides by its statistics).
        bool frequent = false;
    } cases[] = {
        {eMSQuote, 4, Contains, "Nobody", "Quote", "TX_Quote_CustContact"},
        {eMSQuote, 4, StartsWith, "Contact 010", "Quote", "TX_Quote_CustContact"},
        {eMSQuote, 5, Contains, "PO029", "Quote", "TX_Quote_quPONumber"},
        {eMSQuote, 6, Contains, "number 010", "Quote", "TX_Quote_quDesc"},
        {eMSQuote, 7, Contains, "EF029", "Quote", "TX_Quote_quReference"},
        {eMSQuote, 0, Contains, "Q029", "Quote", "TX_Quote_QuoteNumber"},
        {eMSQuote, 3, Contains, "mer 010", "Quote", "TX_Quote_CustName"},
        {eMSQuote, 2, Contains, "own010", "Quote", "TX_Quote_AccPacID"},
        {eMSQuote, 8, Contains, "nobody", "Quote", "TX_Quote_quUserEnter"},
        {eMSQuote, 4, Contains, "ontact", "Quote", "TX_Quote_CustContact", true},
        {eMSQuote, 3, StartsWith, "Customer 0", "Quote", "IX_Quote_CustName", true},
        {eMSCustomer, 3, Contains, "Nobody", "Customer", nullptr},
        {eMSCustomer, 2, Contains, "me 0105", "Customer", nullptr},
        {eMSItem, 0, Contains, "EM0205", "Items", nullptr},
    };
    for (const auto& c : cases) {
        if (server() ? c.frequent : !c.index) continue;
        SCOPED_TRACE(
            QString("kind %1, field %2: %3").arg(c.kind).arg(c.field).arg(c.text).toStdString());
        SQLFinder finder;
        int kind = c.kind, status = eQSAll;
        QString user = "ADMIN";
        bool own = false;
        QStringList plans;
        drive(
            [&](frmVEVovado& w) {
                vevovado::SearchInput in;
                in.text = QString::fromLatin1(c.text);
                in.field = c.field;
                in.condition = c.condition;
                const vevovado::FinderQuery q =
                    vevovado::kindQuery(*vevovado::recordKind(c.kind), in);
                const QString explain = server() ? "EXPLAIN " : "EXPLAIN QUERY PLAN ";
                for (const auto& [sql, values] :
                     {std::pair{q.statement(false), q.values() << 13 << 0},
                      std::pair{q.countStatement(true), q.countValues() << 32780}}) {
                    QStringList plan;
                    adodb::Recordset rs = cnn().query(explain + withValues(sql, values));
                    for (; !rs.eof(); rs.moveNext())
                        plan << rs.field(server() ? 0 : 3).value().toString();
                    plans << plan.join('\n');
                }
                w.gkbCancel->click();
            },
            [&] {
                if (c.kind == eMSQuote)
                    finder.Find_Quote(*g_objSession, cnn(), m_winXP, m_engine, kind, status, user,
                                      own);
                else if (c.kind == eMSCustomer)
                    finder.Find_Customer(*g_objSession, cnn(), m_winXP, m_engine, kind);
                else
                    finder.Find_Item(*g_objSession, cnn(), m_winXP, m_engine, kind);
            });
        ASSERT_EQ(plans.size(), 2);
        const QString table = QString::fromLatin1(c.table);
        if (c.frequent) {
            EXPECT_TRUE(plans[0].contains("SCAN Quote USING INDEX CN_QuoteNumber"))
                << plans[0].toStdString();
            EXPECT_FALSE(plans[0].contains(c.index)) << plans[0].toStdString();
            EXPECT_TRUE(plans[1].contains(c.index)) << plans[1].toStdString();
            continue;
        }
        for (const QString& plan : plans) {
            if (server()) {
                EXPECT_TRUE(plan.contains("Bitmap Index Scan on ix_" + table.toLower() + "_texts"))
                    << plan.toStdString();
                EXPECT_FALSE(plan.contains("Seq Scan on " + table.toLower())) << plan.toStdString();
            } else {
                EXPECT_TRUE(plan.contains(QString("SCAN %1 VIRTUAL TABLE").arg(c.index)))
                    << plan.toStdString();
                EXPECT_TRUE(plan.contains("SEARCH Quote USING INTEGER PRIMARY KEY"))
                    << plan.toStdString();
                EXPECT_FALSE(plan.contains("SCAN Quote")) << plan.toStdString();
            }
        }
    }
}

// A customer number held by many quotes: 240 more, each of an ERP number holding "004", some of
// them also of an own customer whose number holds it, some of that customer alone, some numbers
// with the user's wildcard characters in them. What the finder lists and counts is what the
// statement of both numbers selects, whichever way the engine reads it (on SQLite the count of a
// frequent number from its trigram index).
TEST_P(TextSearches, ACustomerNumberHeldByManyQuotesIsCountedAsItIsListed) {
    cnn().execute(
        "INSERT INTO Customer (CustomerNumber, cuShortName, cuContact, cuPhone, Exported) "
        "VALUES ('OWN004A1', 'Frequent', 'Contact', '6045550000', 0)");
    const qlonglong ownId =
        cnn()
            .query("SELECT CustomerID FROM Customer WHERE CustomerNumber = 'OWN004A1'")
            .field(0)
            .toLongLong();
    for (int i = 1; i <= 240; ++i) {
        const QString erp = i % 40 == 0  ? QString()
                            : i % 7 == 0 ? QString("E_%1%").arg(i % 10 + 40, 4, 10, QChar('0'))
                                         : QString("E%1").arg(i % 10 + 40, 4, 10, QChar('0'));
        cnn().execute("INSERT INTO Quote (QuoteNumber, CustFrom, AccPacID, CustomerID, CustName, "
                      "QuoteStatusID, quDateEnter, quUserEnter, quCompany) VALUES (?, 0, ?, ?, "
                      "'Frequent Ltd', 1, ?, 'SALES1', ?)",
                      {QString("F%1").arg(i, 3, 10, QChar('0')),
                       erp.isEmpty() ? QVariant() : QVariant(erp),
                       i % 3 == 0 || erp.isEmpty() ? ownId : 0,
                       server() ? QVariant(QDate::currentDate())
                                : QVariant(QDate::currentDate().toString(Qt::ISODate)),
                       demoCompanyId()});
    }
    // The quotes of either number, as the statement of both numbers selects them.
    const auto selected = [&](const QString& text, int condition) {
        const QString pattern = finder::likePattern(text.toUpper(), condition);
        adodb::Recordset rs = cnn().query(
            "SELECT Quote.QuoteNumber FROM Quote LEFT OUTER JOIN Customer ON Customer.CustomerID "
            "= Quote.CustomerID WHERE Quote.AccPacID LIKE ? OR Customer.CustomerNumber LIKE ? "
            "ORDER BY Quote.QuoteNumber",
            {pattern, pattern});
        QStringList numbers;
        for (; !rs.eof(); rs.moveNext())
            numbers << rs.field(0).value().toString().trimmed();
        return numbers << QString("count %1").arg(numbers.size());
    };
    // clang-format off
    const QList<Case> cases = {
        {2, Contains, "004", 0},     // every new quote: read in order, counted from the index
        {2, Contains, "e004", 0},    // upper-cased
        {2, StartsWith, "E004", 0},
        {2, Contains, "004_1", 0},   // the index names all; the own customer's quotes match
        {2, Contains, "E004%1", 0},
        {2, Contains, "_0%4", 0},    // wildcards in the text and in the search
        {2, Contains, "_004", 0},
        {2, Contains, "04", 0},      // shorter than a trigram
        {2, StartsWith, "E", 0},
        {2, Contains, "4%", 0},
        {2, Contains, "0049Z", 1},
    };
    // clang-format on
    const QList<QStringList> found = results(eMSQuote, cases);
    ASSERT_EQ(found.size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(found[i], selected(QString::fromUtf8(cases[i].text), cases[i].condition));
    }
    // The new quotes and six of the fixture's own customers; the quotes of OWN004A1; with the
    // fixture's own customers holding "04".
    EXPECT_EQ(found[0].last(), "count 246");
    EXPECT_EQ(found[3].last(), "count 84");
    EXPECT_EQ(found[7].last(), "count 248");
    if (server()) return;
    // On SQLite the frequent number's count reads the quotes of the index, its page the table.
    SQLFinder finder;
    int kind = eMSQuote, status = eQSAll;
    QString user = "ADMIN";
    bool own = false;
    QString plan, page;
    drive(
        [&](frmVEVovado& w) {
            vevovado::SearchInput in;
            in.text = "004";
            in.field = 2;
            in.condition = Contains;
            const vevovado::FinderQuery q =
                vevovado::kindQuery(*vevovado::recordKind(eMSQuote), in);
            adodb::Recordset rs = cnn().query("EXPLAIN QUERY PLAN " + q.countStatement(true),
                                              q.countValues() << 32780);
            for (; !rs.eof(); rs.moveNext())
                plan += rs.field(3).value().toString() + '\n';
            page = q.statement(false);
            w.gkbCancel->click();
        },
        [&] {
            finder.Find_Quote(*g_objSession, cnn(), m_winXP, m_engine, kind, status, user, own);
        });
    EXPECT_TRUE(plan.contains("SCAN TX_Quote_AccPacID VIRTUAL TABLE")) << plan.toStdString();
    EXPECT_FALSE(plan.contains("SCAN Quote")) << plan.toStdString();
    EXPECT_FALSE(page.contains("TX_Quote_AccPacID")) << page.toStdString();
}

BV_INSTANTIATE_ENGINES(TextSearches);

} // namespace
