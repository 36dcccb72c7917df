/*
 * Fills the test company's tables with one priced quote and the settings row that the document
 * builders read. SetUp only fixes the locale and library state; a derived test calls demoQuote for
 * the rows, which go in through addRow and the helpers here, and keeps the QuoteID it returns. The
 * helpers lay the caller's columns over fallback values, so a call names just what differs. A test
 * changes settings by calling defaults again before the print that should see them.
 */
#pragma once
// A demo quote for the order documents: a US-dollar customer of the demo company priced in the
// BC tax group (GST on top, PST included in one line's price), with ERP and own item lines, a
// comment line, a comment and an instruction, and a freight charge.
#include "FrontEndFixture.h"

#include "report/modGeneral.h"
#include "report/modGeneral_quote.h"

#include <QDate>
#include <QLocale>

namespace bvtest {

class DocumentTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        // A skip or a fatal failure in the base ends only the base's own SetUp, so it has to be
        // asked about here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        // Pins the formatting that goes by the default locale, so expected texts such as 120.00
        // don't change with the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The modPrint builders take no multi-currency argument, unlike
        // Report::Print_CurrentQuote, so tests that call them directly need it set here.
        bvreport::g_bolMultiCurr = true;
        bvreport::modGeneral::Get_QuoteStatus(0);
        bvreport::modGeneral::Get_QuoteType(0);
        bvreport::modGeneral::Get_QuoteConfid(0);
    }
    // The company's settings row with these columns on top of the demo's.
    void defaults(const QVariantMap& columns = {}) {
        // Starts from no row, so a second call drops what the first one set: after a call with
        // mdUseDLRange 1, a plain defaults() puts it back to 0.
        cnn().execute("DELETE FROM Defaults");
        QVariantMap all{{"mdShowCustItem", 0},
                        {"mdEachLoc", 0},
                        {"mdUseDLRange", 0},
                        {"mdPSSplit", 0},
                        {"mdLocDetail", 0}};
        all.insert(columns);
        // Also reloads the library's copy of the settings; a change made in the table alone would
        // go unnoticed.
        addDefaults(all);
    }
    // A detail line: an ERP item line of quantity 1 unless the columns say else.
    void addLine(int quote, int line, const QVariantMap& columns) {
        QVariantMap all{{"QuoteID", quote},   {"Line", line},       {"deDType", 20},
                        {"deIType", 30},      {"ItemID", 0},        {"APItem", "FA0001"},
                        {"deQuantity", 1},    {"deQtyTransfer", 0}, {"deQuotedPrice", 0},
                        {"deManualPrice", 0}, {"deConvFactor", 1},  {"deDiscount", 0},
                        {"deDiscPer", 0},     {"deCost", 0},        {"deWeight", 0},
                        {"deHasItemCom", 0},  {"deUofM", "EA"},     {"deLocation", "1"}};
        // The caller's keys replace the ones above. An empty QVariant counts as a value, which is
        // how the comment line gets rid of the unit EA and location 1.
        all.insert(columns);
        addRow("Details", all);
    }
    void addComment(int quote, int line, int kind, int number, const QString& text) {
        addRow("CommIns", {{"QuoteID", quote},
                           {"Line", line},
                           {"CoInType", kind},
                           {"Number", number},
                           {"CommIns", text}});
    }
    int demoQuote(const QString& number = "Q-1001") {
        defaults();
        // quLines counts the four detail lines added below.
        const int quote = addQuote(number, {{"AccPacID", "1160"},
                                            {"quCurCode", "USD"},
                                            {"quSourceCurr", "USD"},
                                            {"quHomeCurr", "CAD"},
                                            {"quRateEx", 1.35},
                                            {"quTaxGroup", "BC"},
                                            {"quTaxClass1", "1"},
                                            {"quTaxClass2", "1"},
                                            {"quPriceList", "USRET"},
                                            {"quTermsCode", "N30"},
                                            {"quPONumber", "PO-7731"},
                                            {"quDesc", "Spring restock"},
                                            {"quSalesperson1", "AB"},
                                            {"quDateShip", QDate(2025, 3, 20)},
                                            {"quDateExpire", QDate(2025, 3, 31)},
                                            {"QuoteStatusID", 1},
                                            {"quLines", 4}});
        const int own = addRow("Items",
                               {{"ItemNumber", "KIT-01"},
                                {"itDesc", "Installation kit"},
                                {"itStructureCode", "STD"},
                                {"itCategory", "KIT"},
                                {"itAccountSet", "STD"},
                                {"itPriceList", "USRET"},
                                {"itStockUnit", "SET"}},
                               "ItemID");
        // 10 at 12 is 120; the discount of 5 leaves 115 and shows as 4.17%. deTaxIncl2 puts the
        // second tax inside that price.
        addLine(quote, 1,
                {{"deDesc", "Wood screw M"},
                 {"dePriceList", "USRET"},
                 {"deQuantity", 10},
                 {"deQtyTransfer", 4},
                 {"deQuotedPrice", 12},
                 {"deCost", 7.5},
                 {"deDiscount", 5},
                 {"dePickingSeq", "A10"},
                 {"deShipDate", QDate(2025, 3, 20)},
                 {"deTaxClass1", "1"},
                 {"deTaxClass2", "1"},
                 {"deTaxIncl2", "1"}});
        addLine(quote, 2,
                {{"deDType", 21},
                 {"deIType", 0},
                 {"APItem", ""},
                 {"deUofM", QVariant()},
                 {"deLocation", QVariant()},
                 {"deComment", "Deliver to the rear entrance."}});
        // A line of the company's own item: 3 at 2.5 with a factor of 2 comes to 15 in the totals.
        addLine(quote, 3,
                {{"deIType", 31},
                 {"ItemID", own},
                 {"APItem", "KIT-01"},
                 {"deDesc", "Installation kit"},
                 {"dePriceList", "USRET"},
                 {"deUofM", "SET"},
                 {"deQuantity", 3},
                 {"deQuotedPrice", 2.5},
                 {"deConvFactor", 2},
                 {"deCost", -1},
                 {"deHasItemCom", 1},
                 {"dePickingSeq", "B20"},
                 {"deShipDate", QDate(2025, 3, 27)},
                 {"deTaxClass1", "1"},
                 {"deTaxClass2", "1"}});
        addComment(quote, 3, 1, 1, "Assemble before shipping");
        addComment(quote, 3, 2, 1, "Pack with the screws");
        // The one line at location 2, so a split by location gives it a slip of its own. 2 at 25
        // less 5 is 45.
        addLine(quote, 4,
                {{"APItem", "TO0002"},
                 {"deDesc", "Claw hammer L"},
                 {"dePriceList", "USRET"},
                 {"deQuantity", 2},
                 {"deQuotedPrice", 25},
                 {"deDiscount", 5},
                 {"deLocation", "2"},
                 {"dePickingSeq", "A12"},
                 {"deShipDate", QDate(2025, 3, 20)},
                 {"deTaxClass1", "1"},
                 {"deTaxClass2", "1"}});
        // The second tax class differs from the item lines' class, which keeps PST off the
        // freight.
        addRow("DMiscCharge", {{"QuoteID", quote},
                               {"Line", 1},
                               {"ChargeCode", "FRT"},
                               {"Amount", 45},
                               {"TaxClass1", "1"},
                               {"TaxClass2", "2"}});
        return quote;
    }
};

} // namespace bvtest
