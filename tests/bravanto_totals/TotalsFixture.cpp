/*
 * Puts lines, charges and tax authorities straight into the global quote state, where the window's
 * total calculation can pick them up without any typing in the grids. Setup must run first, since
 * it blanks the detail recordset that lines are appended to. Tests then add their data, run the
 * calculation and read results back from the window's controls by object name.
 */
#include "TotalsFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/quotedata/modGeneral_quote.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "platform/settings/UserSettings.h"

#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Store.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedResponder.h"

#include <QLabel>
#include <QLineEdit>

namespace bvtest {

void TotalsTest::SetUp() {
    WindowTest::SetUp();
    // A skip or fatal failure in the base setup only returns from that function, so it has to be
    // tested here before the window's data is touched.
    if (IsSkipped() || HasFatalFailure()) return;
    setDefaults({{"mdUsePLDef", 0}, {"ccDoCredit", 0}});
    settings::saveSetting(modGeneral::kAppName, "ConnectInfo", "AutoCalc", "True");
    g_udtQuote.quCurCode = "CAD";
    g_udtQuote.AccPacID = "1100";
    g_udtQuote.QuoteStatusID = short(quotestore::defaultsInt("qdStatusOpen"));
    modGeneral::Blank_DetailRecordset();
}

void TotalsTest::addLine(const QVariantMap& columns) {
    QVariantMap all{{"deDType", 20},         {"deIType", 30},   {"APItem", "FA0001"},
                    {"dePriceList", "NOPL"}, {"deQuantity", 1}, {"deQuotedPrice", 0},
                    {"deConvFactor", 1},     {"deDiscount", 0}, {"deDiscPer", 0},
                    {"deCost", -1},          {"deWeight", 0},   {"deUofM", "EA"},
                    {"deLocation", "1"}};
    // Inserting an existing key replaces its value, so the caller's columns win over the defaults
    // and further columns are added.
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        all.insert(it.key(), it.value());
    // The number is taken before the new row is added: with two lines present, the next becomes 3.
    const int line = modGeneral::Records_Exist(g_rsDetails) ? g_rsDetails.recordCount() + 1 : 1;
    g_rsDetails.addNew();
    g_rsDetails.setValue("Line", line);
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        g_rsDetails.setValue(it.key(), it.value());
    g_rsDetails.update();
}

void TotalsTest::addComment() {
    addLine({{"deDType", 21}, {"deIType", 0}, {"APItem", ""}, {"deDesc", "A comment"}});
}

void TotalsTest::addCharge(double amount, const QString& taxClass1, const QString& included1) {
    bvMiscChargeInformation charge;
    // Line numbers start at 1 while the vector starts at 0, so charge 1 sits at index 0.
    charge.Line = short(g_udtMiscCharge.size() + 1);
    charge.ChargeCode = "FRT";
    charge.Amount = amount;
    charge.TaxClass1 = taxClass1;
    charge.TaxIncl1 = included1;
    g_udtMiscCharge.push_back(charge);
}

void TotalsTest::setAuthorities(const QStringList& authorities, const QStringList& classes) {
    g_udtTaxInfo = common::TaxInformationArray();
    QString* const quoteClasses[] = {&g_udtQuote.quTaxClass1, &g_udtQuote.quTaxClass2,
                                     &g_udtQuote.quTaxClass3, &g_udtQuote.quTaxClass4,
                                     &g_udtQuote.quTaxClass5};
    // At most five authorities fit the class pointers. An authority without a matching class gets
    // an empty one, and class fields beyond the last authority keep their value.
    for (int j = 1; j <= authorities.size(); ++j) {
        g_udtTaxInfo[j].Authority = authorities.at(j - 1);
        *quoteClasses[j - 1] = classes.value(j - 1);
    }
    g_intTaxCount = short(authorities.size());
}

void TotalsTest::addErpRecord(const char* view, const QVariantMap& values) {
    g_objSession->store().insertRecord(*erp::sim::Catalogue::instance().view(view), values);
}

void TotalsTest::calculate() {
    w->Calculate_QuoteTotals(false, false);
}

QString TotalsTest::text(const char* objectName) const {
    if (auto* label = w->findChild<QLabel*>(objectName)) return label->text();
    if (auto* box = w->findChild<QLineEdit*>(objectName)) return box->text();
    // The failure is not fatal: the test goes on with an empty text.
    ADD_FAILURE() << "no control " << objectName;
    return {};
}

void TotalsTest::open(int id) {
    ui::ScriptedResponder responder;
    w->Get_QuoteInfo(true, id, QString());
    EXPECT_TRUE(responder.boxes().isEmpty());
}

} // namespace bvtest
