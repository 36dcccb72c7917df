/*
 * Builds the quote window on a signed-on program before a test and takes it down afterwards. The
 * quote being edited lives in globals (g_udtQuote, g_udtMiscCharge, g_rsDetails), so they are
 * emptied before the window is made and again once it is gone; otherwise one case would start with
 * the quote of another. The helpers reach the database through cnn(), past the window, so a test
 * has to load or open what they write before the window shows it.
 */
#include "WindowFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "platform/settings/UserSettings.h"

#include "editbox/TeskEditbox.h"
#include "platform/ui/FlexGrid.h"
#include "roravado/frmRORavado.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>

namespace bvtest {

void WindowTest::SetUp() {
    ProgramTest::SetUp();
    // A skip or a fatal failure in the base SetUp ends that function alone, so it is asked for
    // here before the connection is used.
    if (IsSkipped() || HasFatalFailure()) return;
    cnn().execute("UPDATE Defaults SET Company = ?", {demoCompanyId()});
    g_udtQuote = bvQuoteInformation();
    g_udtMiscCharge.clear();
    g_rsDetails = adodb::Recordset();
    w = std::make_unique<frmMain>();
    // ---- Totals: automatic runs of the totals (and their credit check) stay off here; the
    // totals tests switch them on where they are the subject.
    settings::saveSetting(modGeneral::kAppName, "ConnectInfo", "AutoCalc", "False");
}

void WindowTest::TearDown() {
    // The window is destroyed first, while the globals and the connection it was built on are
    // still there.
    w.reset();
    g_udtQuote = bvQuoteInformation();
    g_udtMiscCharge.clear();
    g_rsDetails = adodb::Recordset();
    g_rsDefaults = adodb::Recordset();
    ProgramTest::TearDown();
}

void WindowTest::setDefaults(const QVariantMap& columns) {
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        cnn().execute("UPDATE Defaults SET " + it.key() + " = ?", {it.value()});
    w->Load_QuoteDefaults();
}

int WindowTest::addQuote(const QString& number, const QVariantMap& columns) {
    QVariantMap all{{"QuoteNumber", number},
                    {"CustFrom", 0},
                    {"AccPacID", "1100"},
                    {"QuoteStatusID", 1},
                    {"quDateEnter", QDate::currentDate()},
                    {"quDateExpire", QDate::currentDate().addDays(30)},
                    {"quUserEnter", "ADMIN"},
                    {"quCompany", demoCompanyId()},
                    {"quRevision", 1}};
    // insert replaces a value under the same key, so a caller's {"AccPacID", "1340"} wins over the
    // 1100 above.
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        all.insert(it.key(), it.value());
    addRow("Quote", all);
    const int id = scalar("SELECT QuoteID FROM Quote WHERE QuoteNumber = ?", {number}).toInt();
    // A quote given no original is its own, and its id is known only after the insert.
    if (!columns.contains("quOriginal"))
        cnn().execute("UPDATE Quote SET quOriginal = ? WHERE QuoteID = ?", {id, id});
    return id;
}

void WindowTest::addRow(const QString& table, const QVariantMap& columns) {
    // A QVariantMap lists keys and values in the same key order, so the placeholders match their
    // columns: two columns give VALUES (?,?).
    const QStringList names = columns.keys();
    cnn().execute("INSERT INTO " + table + " (" + names.join(",") + ") VALUES (" +
                      QStringList(names.size(), "?").join(",") + ")",
                  columns.values());
}

QVariant WindowTest::scalar(const QString& sql, const QVariantList& parameters) {
    adodb::Recordset rs = cnn().query(sql, parameters);
    // No row gives an invalid QVariant, which toInt() turns into 0.
    if (rs.eof()) return {};
    return rs.field(0).value();
}

int WindowTest::count(const QString& table, const QString& where, const QVariantList& parameters) {
    return scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where, parameters).toInt();
}

void WindowTest::newQuoteFor1100(const QString& description) {
    w->mnuFileNew_Click();
    // The customer panel's own choice of a customer, as far as the save needs it.
    g_udtQuote.AccPacID = "1100";
    w->cboFrom->setCurrentIndex(0);
    w->Enable_AllControls(true, true);
    w->txtDesc->setText(description);
    w->m_bolQuoteChanged = true;
}

void WindowTest::showWindow() {
    w->resize(1000, 600);
    w->show();
    QApplication::setActiveWindow(w.get());
    QApplication::processEvents();
}

std::function<void(QDialog&)> WindowTest::pickInFinder(const QString& code) {
    return [code](QDialog& d) {
        auto& finder = static_cast<roravado::frmRORavado&>(d);
        for (int r = 1; r < finder.FinderGrid->Rows(); ++r) {
            if (finder.FinderGrid->TextMatrix(r, 0).trimmed() != code) continue;
            finder.FinderGrid->setCurrentCell(r, 0);
            finder.FinderGrid->setRowSel(r);
            // click() on a disabled button does nothing.
            finder.gkbSelect->setEnabled(true);
            finder.gkbSelect->click();
            return;
        }
        ADD_FAILURE() << "the finder has no " << code.toStdString();
    };
}

} // namespace bvtest
