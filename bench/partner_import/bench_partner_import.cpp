// A folder of 1,000 Halvorne order files (one order of 5 lines each) and one of 1,000 Quenta
// files (one order of 5 records each) imported through the import window, each against the
// bare work of the same quotes: per file one transaction that takes the next quote number,
// inserts the quote and its 5 lines, with the ERP reads of the customer and the 5 items.
// Goal: at most 3 times the bare work.
#include "ImportFixture.h"
#include "bench/common/BestOf.h"

#include "bravanto/Globals.h"

#include "platform/db/Connection.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// BRAVANTO_BENCH_FILES sets a smaller folder for a quick look (the default is 1,000).
const int kFiles = qEnvironmentVariableIntValue("BRAVANTO_BENCH_FILES") > 0
                       ? qEnvironmentVariableIntValue("BRAVANTO_BENCH_FILES")
                       : 1000;
constexpr int kLines = 5;
constexpr int kRounds = 3;
// Partner codes mapped by the fixture, and the ERP items of the Quenta records.
const char* const kCodes[] = {"123456", "234567", "345678"};
const char* const kItems[] = {"FA0001", "TO0002", "PW0003", "PL0004", "PA0006"};

} // namespace

class PartnerImportBench : public bvtest::ImportTest {
protected:
    int m_batch = 0;

    void writeHalvorneFolder() {
        ++m_batch;
        for (int f = 0; f < kFiles; ++f) {
            QList<QPair<QString, QString>> lines;
            for (int l = 0; l < kLines; ++l)
                lines.append({kCodes[(f + l) % std::size(kCodes)], QString::number(1 + l)});
            const QString reference = QString("H%1-%2").arg(m_batch).arg(f, 5, 10, QChar('0'));
            write("hdata", reference + ".xml", halvorne(reference, "2024-03-05", lines));
        }
    }
    void writeQuentaFolder() {
        ++m_batch;
        for (int f = 0; f < kFiles; ++f) {
            const QString order = QString("Q%1-%2").arg(m_batch).arg(f, 5, 10, QChar('0'));
            QList<bvtest::QuentaRecord> records;
            for (int l = 0; l < kLines; ++l)
                records.append({order, "1100", kItems[l], QString::number(1 + l), "12.50"});
            write("qdata", order + ".xml", quenta(records));
        }
    }

    // The same quotes without files, windows or checks.
    void bareImport() {
        adodb::Connection& db = cnn();
        erp::Session& session = currentSession();
        for (int f = 0; f < kFiles; ++f) {
            auto customer = session.openView("AR0024", "AR");
            customer->put("IDCUST", "1100");
            ASSERT_TRUE(customer->read());
            const QString name = customer->get("NAMECUST").toString();
            customer->close();
            adodb::Transaction t(db);
            adodb::Recordset counter =
                db.query("SELECT anQuotePrefix, anQuoteNum FROM Defaults WHERE DefaultID = 1");
            const int next = counter.field(1).value().toInt();
            db.execute("UPDATE Defaults SET anQuoteNum = ? WHERE DefaultID = 1", {next + 1});
            db.execute("INSERT INTO Quote (QuoteNumber, CustFrom, AccPacID, CustName, "
                       "QuoteStatusID, quDateEnter, quDateShip, quUserEnter, quCompany, "
                       "quLocation, quCurCode, quReference, quLines) VALUES "
                       "(?, 0, '1100', ?, 1, ?, ?, 'ADMIN', ?, '1', 'CAD', ?, ?)",
                       {counter.field(0).value().toString() + QString::number(next), name,
                        QDate::currentDate(), QDate::currentDate(), demoCompanyId(),
                        QString("BARE%1").arg(f), kLines});
            const int id = int(db.lastInsertId().toLongLong());
            db.execute("UPDATE Quote SET quOriginal = ? WHERE QuoteID = ?", {id, id});
            for (int l = 0; l < kLines; ++l) {
                auto item = session.openView("IC0310", "IC");
                item->put("ITEMNO", kItems[l]);
                ASSERT_TRUE(item->read());
                db.execute("INSERT INTO Details (QuoteID, Line, deDType, deIType, ItemID, "
                           "APItem, deDesc, deQuantity, deUofM, deQuotedPrice, deConvFactor, "
                           "deLocation, deCategory, dePickingSeq, deShipDate, deWeight) VALUES "
                           "(?, ?, 20, 30, 0, ?, ?, ?, ?, 12.5, 1, '1', ?, ?, ?, ?)",
                           {id, l + 1, item->get("ITEMNO"), item->get("DESC"), 1 + l,
                            item->get("STOCKUNIT"), item->get("CATEGORY"),
                            item->get("PICKINGSEQ"), QDate(2024, 3, 5), item->get("UNITWGT")});
                item->close();
            }
            t.commit();
        }
    }
    int quotes() { return count("Quote"); }
};

TEST_P(PartnerImportBench, AThousandFilesOfEachPartner) {
    const char* engineText = engine() == bvtest::Engine::PostgreSQL ? "PostgreSQL" : "SQLite";
    int before = 0;
    const double halvorne =
        bench::bestMs(kRounds, [&] { writeHalvorneFolder(), before = quotes(); },
                      [&] { runHalvorne(); });
    ASSERT_EQ(quotes() - before, kFiles);
    const double quentaMs =
        bench::bestMs(kRounds, [&] { writeQuentaFolder(), before = quotes(); },
                      [&] { runQuenta(); });
    ASSERT_EQ(quotes() - before, kFiles);
    const double bare = bench::bestMs(kRounds, [&] { bareImport(); });
    std::printf("%s, %d files of %d lines per partner, best of %d\n", engineText, kFiles, kLines,
                kRounds);
    bench::printRatio("Halvorne folder", halvorne, bare, 3);
    bench::printRatio("Quenta folder", quentaMs, bare, 3);
}

BV_INSTANTIATE_ENGINES(PartnerImportBench);
