// Opens 1,000 own items of the demo company in turn in the shown item window, each with 3 units,
// 2 taxes, 4 prices and 2 optional fields, the window painted, against the bare work of each:
// the same rows and ERP descriptions read bare (the rows by item, the structure, category,
// account set, price list, tax classes, currencies, optional fields and their values) and the
// same window painted again where the item's open painted it; prints both and their ratio
// (goal: at most 2), and without a goal the ratio to the bare reads alone, which paint nothing.
#include "bravanto/Globals.h"
#include "bravanto/itemwindow/frmItem.h"
#include "dbsetup/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/EngineAdmin.h"
#include "platform/erp/Filter.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/erpsim/CompanyData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ProgramStyle.h"

#include "bench/common/BestOf.h"
#include "bench/common/Repaint.h"
#include "bench/common/Unattended.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Sets up a simulated ERP company and a SQLite quote database, fills the latter with items, and
// times opening them in frmItem against bare reads of the same data. makeItems() writes the rows,
// window() opens items in the form, and bare() repeats the reads with the codes makeItems() stored
// written in again by hand, so a code changed in one must be changed in the other. window() and
// bare() return sums that main() prints as checks. The connection, session and defaults are
// globals that main() sets before the window is made and releases after it is gone.
QList<int> makeItems(adodb::Connection& cnn, int count) {
    QList<int> ids;
    // One transaction spans all the items: each takes 12 inserts, so 1,000 items make 12,000
    // without a commit for each.
    cnn.beginTrans();
    const char* const units[][2] = {{"EA", "1"}, {"BOX", "12"}, {"CASE", "24"}};
    const char* const prices[][2] = {
        {"CAD", "RETAIL"}, {"CAD", "WHSL"}, {"USD", "USRET"}, {"USD", "RETAIL"}};
    for (int i = 0; i < count; ++i) {
        const QString number = QString("BN-%1").arg(i, 4, 10, QChar('0'));
        cnn.execute("INSERT INTO Items (ItemNumber, itDesc, itStructureCode, itCategory, "
                    "itAccountSet, itPriceList, itStockUnit, itWeight, itTaxAdded, Exported) "
                    "VALUES (?, 'Bench item', 'STD', 'FAST', 'NSTK', 'RETAIL', 'EA', 1.5, 1, 0)",
                    {number});
        // The new ItemID is read back by number, which works because the BN- numbers differ within
        // a run. The rows below need it as their link to the item.
        adodb::Recordset rs = cnn.query("SELECT ItemID FROM Items WHERE ItemNumber = ?", {number});
        const int id = rs.field(0).toInt();
        ids.append(id);
        // Only the first unit, EA, is marked as stocking, in line with the item's itStockUnit; a
        // BOX converts to 12 and a CASE to 24.
        for (int u = 0; u < 3; ++u)
            cnn.execute("INSERT INTO IUnits (ItemID, umUnit, umConversion, umStocking) VALUES "
                        "(?, ?, ?, ?)",
                        {id, units[u][0], QString(units[u][1]).toDouble(), u == 0 ? 1 : 0});
        for (const char* authority : {"GST", "PST"})
            cnn.execute("INSERT INTO ITaxes (ItemID, txAuthority, txSalesClass, txPurchaseClass) "
                        "VALUES (?, ?, 1, 2)",
                        {id, authority});
        // The base price runs from 10 to 16 with i % 7, so neighbouring items show different
        // figures.
        for (const auto& p : prices)
            cnn.execute("INSERT INTO IPricing (ItemID, ipCurrency, ipPriceList, ipBasePrice, "
                        "ipCost) VALUES (?, ?, ?, ?, ?)",
                        {id, p[0], p[1], 10.0 + i % 7, 6.0});
        for (const char* field : {"SIZE", "COLOR"})
            cnn.execute("INSERT INTO OptFieldIC (ItemID, OptField, ofType, ofValue) VALUES "
                        "(?, ?, 1, 'L')",
                        {id, field});
    }
    cnn.commitTrans();
    return ids;
}

// Events are processed after each item, so its painting falls inside the timing; otherwise the
// repaints could pile up and merge into fewer. The sum of grid rows is a check on what was loaded.
double window(frmItem& w, const QList<int>& ids) {
    double sum = 0;
    for (int id : ids) {
        w.Get_ItemInfo(true, id, 0);
        QApplication::processEvents(); // painted, as the user sees it
        sum += w.msfgPricing->Rows() + w.msfgUnits->Rows() + w.msfgTaxes->Rows();
    }
    return sum;
}

// Reads one record by a single key in a view opened just for it, so each call bears the cost of
// opening and closing. It returns the length of the field's text, or 0 when the record is missing,
// so a wrong code shows only as a lower check sum.
double readView(erp::Session& s, const char* view, const char* module, const char* key,
                const QVariant& value, const char* field) {
    auto v = s.openView(view, module);
    v->put(key, value);
    const double found = v->read() ? v->get(field).toString().size() : 0;
    v->close();
    return found;
}

double bare(adodb::Connection& cnn, erp::Session& s, const QList<int>& ids) {
    double sum = 0;
    for (int id : ids) {
        adodb::Recordset item = cnn.query("SELECT * FROM Items WHERE ItemID = ?", {id});
        item.disconnect();
        sum += readView(s, "IC0320", "IC", "ITEMBRKID", "STD", "DESC");
        sum += readView(s, "IC0210", "IC", "CATEGORY", "FAST", "DESC");
        sum += readView(s, "IC0100", "IC", "CNTLACCT", "NSTK", "DESC");
        sum += readView(s, "IC0100", "IC", "CNTLACCT", "NSTK", "COSTMETHOD");
        sum += readView(s, "IC0390", "IC", "PRICELIST", "RETAIL", "DESC");
        // These four tables add 3 + 2 + 4 + 2 = 11 rows per item to the sum.
        for (const char* table : {"IUnits", "ITaxes", "IPricing", "OptFieldIC"}) {
            adodb::Recordset rows =
                cnn.query(QString("SELECT * FROM %1 WHERE ItemID = ?").arg(table), {id});
            rows.disconnect();
            sum += rows.recordCount();
        }
        // Two authorities with two types make four browses per item. The type also serves as
        // CLASS, which fits the stored sales class 1 and purchase class 2. A filter is used here
        // instead of a key read, and only the first match is fetched.
        for (const char* authority : {"GST", "PST"})
            for (int type : {1, 2}) {
                auto v = s.openView("TX0001", "TX");
                v->browse(erp::FilterBuilder()
                              .equals("AUTHORITY", authority)
                              .equals("CLASSTYPE", type)
                              .equals("CLASSAXIS", 2)
                              .equals("CLASS", type)
                              .text(),
                          true);
                if (v->fetch()) sum += v->get("DESC").toString().size();
                v->close();
            }
        // One currency lookup per price row, in the stored order: two CAD, then two USD.
        for (int p = 0; p < 4; ++p)
            sum += s.currency(p < 2 ? "CAD" : "USD").decimals * 3;
        // Each optional field takes two reads, one for the field's own description and one for
        // that of its value L.
        for (const char* field : {"SIZE", "COLOR"}) {
            auto v = s.openView("IC0377", "IC");
            v->put("OPTFIELD", field);
            v->put("LOCATION", 0);
            if (v->read()) sum += v->get("FDESC").toString().size();
            v->close();
            auto values = s.openView("CS0012", "CS");
            values->put("OPTFIELD", field);
            values->put("VALUE", "L");
            if (values->read()) sum += values->get("VDESC").toString().size();
            values->close();
        }
    }
    return sum;
}

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is built, as Qt picks its platform plugin then; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::failOnBoxes();
    ui::installProgramStyle();
    QTemporaryDir dir;
    // On Linux, Qt keeps user settings under this path, so those of the run go to the temporary
    // folder and the user's own stay untouched.
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    // The company has to exist, and the installation folder be set, before the sign-on below can
    // find it by name.
    erp::sim::createCompanyFromData(dir.path(), "SAMINC", BV_DEMO_DATA_DIR, true);
    erp::Session::setInstallationDir(dir.path());
    g_objSession = std::make_unique<erp::Session>();
    g_objSession->signOn("ADMIN", "ADMIN", "SAMINC", QDate::currentDate());
    g_cnnBV = std::make_unique<adodb::Connection>();
    g_cnnBV->open("Engine=2;File=" + adodb::createSqliteDatabase(dir.path(), "bench"));
    if (!dbsetup::Schema::create(*g_cnnBV).ok()) return 1;
    g_intEngine = g_cnnBV->engine();
    // The defaults are changed before g_rsDefaults is queried, so the record set the window works
    // with holds the new values.
    g_cnnBV->execute("UPDATE Defaults SET Company = 'SAMINC', mdOptFieldsIC = 1");
    g_rsDefaults = g_cnnBV->query("SELECT * FROM Defaults");
    g_bolMultiCurrIC = true;

    const int count = 1000;
    const QList<int> ids = makeItems(*g_cnnBV, count);
    double shown = 0, read = 0;
    double windowMs = 0, bareAndRepaintMs = 0, bareMs = 0;
    {
        // The inner block destroys the window before the connection and session it works with are
        // released.
        frmItem w;
        w.show();
        QApplication::processEvents();
        window(w, ids.mid(0, 50)); // warm up
        bare(*g_cnnBV, *g_objSession, ids.mid(0, 50));
        // The three run block by block in turn, so that a shared machine loads them alike.
        const int block = 100;
        const auto bareOne = [&](int id) { read += bare(*g_cnnBV, *g_objSession, {id}); };
        // What each open paints after the one before it, as the timed blocks open them.
        QList<bench::Paint> paints;
        // One recording per item, in the order of ids, so the same first and block cut matching
        // parts from both lists below.
        for (int id : ids)
            paints << bench::recordPaint(w, [&] { window(w, {id}); });
        for (int first = 0; first < count; first += block) {
            const QList<int> part = ids.mid(first, block);
            // Each block is timed once and added up, so the three totals cover all ten blocks of
            // 100 items. Only these opens count towards shown; the warm-up and the recordings drop
            // their sums.
            windowMs += bench::bestMs(1, [&] { shown += window(w, part); });
            bareAndRepaintMs += bench::bareAndRepaintMs(paints.mid(first, block), part, bareOne);
            bareMs += bench::bestMs(1, [&] { read += bare(*g_cnnBV, *g_objSession, part); });
        }
    }
    std::printf("opened %d items in the shown window (IC %s, check %.0f, %.0f)\n", count,
                qPrintable(g_objSession->release("IC")), shown, read);
    bench::printRatio("open every item", windowMs, bareAndRepaintMs, 2, "bare reads and paint");
    bench::printRatio("the same, against the reads alone", windowMs, bareMs, 0, "bare reads");
    // The record set is closed while its connection still exists.
    g_rsDefaults.close();
    g_cnnBV.reset();
    g_objSession.reset();
    return 0;
}
