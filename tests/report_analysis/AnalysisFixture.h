#pragma once
// The demo company with a small set of quotes for the analyses: every status, two lost ones with
// their reasons, one of an own customer, one without customer number, one outside the date
// range. The company's Defaults row is claimed as the sign-on does.
#include "FrontEndFixture.h"
#include "PdfOutput.h"

#include "report/ReportBuilders.h"
#include "report/modPrint_analysis.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QStringList>

namespace bvtest {

class AnalysisTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cnn().execute("UPDATE Defaults SET Company = 'SAMINC'");
        bvreport::modGeneral::Get_Defaults();
        // The option lists window widens the reason code, as here.
        if (cnn().engine() == adodb::eDBSQLServer)
            cnn().execute("ALTER TABLE Reason ALTER COLUMN reCode TYPE citext20");
        price = addRow("Reason", {{"reCode", "PRICE"}, {"reDescription", "Price too high"}},
                       "ReasonID");
        // A code widened past the report's 10 characters.
        time = addRow("Reason", {{"reCode", "TIME-TOO-LONG-CODE"}, {"reDescription", "Too late"}},
                      "ReasonID");
        own = addRow("Customer",
                     {{"CustomerNumber", "OWN-1"},
                      {"cuFullName", "Own Customer Ltd"},
                      {"cuAddress1", "1 Own Street"},
                      {"cuPhone", " 6045550000 "},
                      {"cuCustType", 3},
                      {"Exported", 0}},
                     "CustomerID");
        q1 = addQuote("Q-1", {{"QuoteStatusID", 1}, {"quDateEnter", QDate(2025, 3, 1)}});
        q2 = addQuote("Q-2", {{"QuoteStatusID", 2},
                              {"quDateEnter", QDate(2025, 3, 5)},
                              {"quACCPACNum", " ORD-2 "},
                              {"quCustomerType", 0},
                              {"quCurCode", "CAD"}});
        q3 = addQuote("Q-3", {{"QuoteStatusID", 3},
                              {"AccPacID", "1110"},
                              {"quDateEnter", QDate(2025, 3, 10)},
                              {"quCustomerType", 6}});
        q4 = addQuote("Q-4", {{"QuoteStatusID", 3},
                              {"CustFrom", 1},
                              {"AccPacID", ""},
                              {"CustomerID", own},
                              {"quDateEnter", QDate(2025, 3, 20)},
                              {"quRegNumber1", QString(30, 'R')}});
        q5 = addQuote(
            "Q-5", {{"QuoteStatusID", 4}, {"AccPacID", " "}, {"quDateEnter", QDate(2025, 3, 31)}});
        q6 = addQuote("Q-6", {{"QuoteStatusID", 2}, {"quDateEnter", QDate(2025, 4, 1)}});
        lost(q3, price, "6045551234");
        lost(q4, time, "");
    }

    void lost(int quoteId, int reasonId, const QString& phone) {
        addRow("LostDetail", {{"QuoteID", quoteId},
                              {"ReasonID", reasonId},
                              {"ldDateLost", QDate(2025, 3, 25)},
                              {"ldUserLost", "ADMIN"},
                              {"ldPhone", phone.isEmpty() ? QVariant() : QVariant(phone)}});
    }

    // Exports go as PDF into the test's folder.
    void exportAsPdf() {
        QDir().mkpath(tempRoot() + "/out");
        bvreport::Save_ReportSetting("Export", tempRoot() + "/out");
        bvreport::Save_ReportSetting("Format", "0");
    }
    static QString pdfText(const QString& file) { return bvtest::pdfText(file); }

    // Criteria of the Reports window: the range is 5 to 31 March 2025.
    static bvreport::modPrint::RunCriteria
    criteria(bool allDates, int from = 0, const QString& erp = QString(), long ownId = 0) {
        bvreport::modPrint::RunCriteria c;
        c.allDates = allDates;
        c.customerFrom = from;
        c.from = QDate(2025, 3, 5);
        c.to = QDate(2025, 3, 31);
        c.apCustomer = erp;
        c.customerId = ownId;
        return c;
    }

    // A column of every row, as text, in row order.
    static QStringList column(adodb::Recordset& rs, const QString& name) {
        QStringList out;
        if (rs.bof() && rs.eof()) return out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.field(name).toString();
        return out;
    }
    // Moves to the row whose field holds the value; false when none does.
    static bool rowOf(adodb::Recordset& rs, const QString& name, const QString& value) {
        if (rs.bof() && rs.eof()) return false;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (rs.field(name).toString() == value) return true;
        return false;
    }

    int price = 0, time = 0, own = 0;
    int q1 = 0, q2 = 0, q3 = 0, q4 = 0, q5 = 0, q6 = 0;
};

} // namespace bvtest
