// Journey 10: every report the reports window lists for the demo's first company, each exported
// as a user exports it, with the criteria it asks for: each has rows, none says "No Data Found".
#include "Journey.h"
#include "LocalServices.h"

#include "bravanto/quotewindow/frmMain.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "report/ReportLists.h"
#include "report/frmReport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QRegularExpression>
#include <QToolBar>
#include <QWindow>

namespace journey {
namespace {

class ReportsJourney : public JourneyTest {
protected:
    QString sampleNumber(const QString& condition) {
        adodb::Connection db;
        db.open(demo().parameters(kMainDatabase));
        adodb::Recordset q =
            db.query("SELECT QuoteNumber FROM Quote WHERE " + condition + " ORDER BY QuoteID", {});
        return q.eof() ? QString() : q.value("QuoteNumber").toString().trimmed();
    }
    QAction* toolButton(const char* name) {
        return report->tlbReport->findChild<QAction*>(QString::fromLatin1(name));
    }
    // Export on the tool bar: the file is written, named in the box.
    void exportShown(const QString& what) {
        QString exported;
        user().expectBox("Export Successful", QMessageBox::Ok, &exported);
        user().toolButton(report->tlbReport, toolButton("Export"));
        user().settle();
        user().checkpoint(what);
        EXPECT_TRUE(exported.trimmed().endsWith(".pdf")) << what.toStdString();
        ++exports;
    }
    // Signs on as SALES1 and opens the reports window with the quote window's Reports menu
    // entry given: the quote window, or none when either did not open.
    frmMain* openReports(int entry) {
        frmMain* w = signOn(0, "SALES1", "SALES1");
        EXPECT_NE(w, nullptr);
        if (!w) return nullptr;
        user().menu(w->mnuReportSub[size_t(entry)]);
        user().settle();
        report = user().window<bvreport::frmReport>("bvreport::frmReport");
        EXPECT_NE(report, nullptr);
        return report ? w : nullptr;
    }
    void chooseCustomer(int frame, const QString& customer) {
        user().choose(report->cboFrom[frame], "Sage Accpac");
        user().typeInto(report->lmeCustomer[frame], customer);
        user().key(Qt::Key_Tab);
        user().settle();
    }

    bvreport::frmReport* report = nullptr;
    int exports = 0;
};

TEST_P(ReportsJourney, EveryListedReportHasRowsOnTheDemo) {
    const QString quote = sampleNumber("quDateTransfer IS NOT NULL");
    ASSERT_FALSE(quote.isEmpty());
    ASSERT_NE(openReports(0), nullptr);

    // The report kinds of the window's Reports menu (the custom list starts empty).
    int listed = 0;
    for (int kind : {0, 2, 3, 4, 5, 6, 7, 8, 9}) {
        // The order documents are offered only where the company prints them through the
        // reports (none of the demo's do).
        if (!report->mnuReportSub[size_t(kind)]->isVisible()) continue;
        user().menu(report->mnuReportSub[size_t(kind)]);
        user().settle();
        QListWidget* list = report->lstReports;
        for (int row = 0; row < list->count(); ++row) {
            const QString name = list->item(row)->text();
            SCOPED_TRACE(name.toStdString());
            ++listed;
            user().clickAt(list->viewport(), list->visualItemRect(list->item(row)).center());
            user().settle();
            const bool oneCustomer = name.contains("One Customer");
            switch (kind) {
            case 0:
            case 7:
                user().typeInto(report->lmeQuote, quote);
                user().key(Qt::Key_Tab);
                user().settle();
                break;
            case 2:
                if (oneCustomer) chooseCustomer(0, "1110");
                break;
            case 5:
            case 6:
                if (oneCustomer) chooseCustomer(1, "1110");
                break;
            default:
                break;
            }
            user().picture(name, report);
            exportShown(name);
            // The overview of the rejected quotes, by one reason.
            if (kind == 2 && !oneCustomer) {
                user().choose(report->cboStatus, "Rejected");
                user().settle();
                ASSERT_TRUE(report->cboLost->isVisible());
                user().choose(report->cboLost, 1);
                user().settle();
                user().picture("rejected quotes", report);
                exportShown(name + ", rejected");
                user().choose(report->cboStatus, 0);
            }
        }
    }
    // Quote documents, the overviews, the customer and item lists, win/loss, lost reasons,
    // expiring quotes and back orders.
    EXPECT_GE(listed, 15);
    EXPECT_EQ(exports, listed + 1);
    EXPECT_TRUE(user().boxTitles().filter("No Data").isEmpty())
        << user().boxTitles().join(", ").toStdString();
}

// The reports window is the quote window's: it stays in front of it (the window manager keeps
// a transient window above its owner) and leaves it free to work in.
TEST_P(ReportsJourney, TheReportsWindowStaysInFrontOfTheQuoteWindowWithoutBlockingIt) {
    frmMain* w = openReports(3); // Customer List
    ASSERT_NE(w, nullptr);
    ASSERT_NE(report->windowHandle(), nullptr);
    EXPECT_EQ(report->windowHandle()->transientParent(), w->windowHandle());
    EXPECT_EQ(report->windowModality(), Qt::NonModal);

    // A click on the quote window makes it the one worked in; the reports window stays open.
    user().clickAt(w, QPoint(w->width() / 2, w->height() - 10));
    user().settle();
    EXPECT_EQ(QApplication::activeWindow(), w);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(report->windowHandle()->transientParent(), w->windowHandle());
}

// The one-customer reports run for every customer ("Customer from" All) head each customer's
// quotes with that customer: every row printed under a customer heading is that customer's.
TEST_P(ReportsJourney, OneCustomerReportsForAllCustomersHeadEachCustomersQuotes) {
    ASSERT_NE(openReports(2), nullptr); // Overview Quotes
    const struct {
        int kind;  // the reports window's Reports menu entry
        int frame; // the criteria frame with its "Customer from" list
    } reports[] = {{2, 0}, {5, 1}, {6, 1}};
    static const QRegularExpression heading(QStringLiteral("Customer:\\s+(\\S+)"));
    static const QRegularExpression quoteRow(QStringLiteral("^\\s*(BV\\d+)\\s"));
    for (const auto& r : reports) {
        user().menu(report->mnuReportSub[size_t(r.kind)]);
        user().settle();
        QListWidget* list = report->lstReports;
        const QList<QListWidgetItem*> found = list->findItems("One Customer", Qt::MatchContains);
        ASSERT_EQ(found.size(), 1) << r.kind;
        SCOPED_TRACE(found[0]->text().toStdString());
        user().clickAt(list->viewport(), list->visualItemRect(found[0]).center());
        user().settle();
        user().choose(report->cboFrom[size_t(r.frame)], "All");
        QString said;
        user().expectBox("Export Successful", QMessageBox::Ok, &said);
        user().toolButton(report->tlbReport, toolButton("Export"));
        user().settle();
        const QString text = pdfText(said.section('\n', -1).trimmed());
        ASSERT_FALSE(text.isEmpty()) << said.toStdString();
        QStringList customers;
        int rows = 0;
        for (const QString& line : text.split('\n')) {
            if (const auto h = heading.match(line); h.hasMatch()) {
                customers << h.captured(1);
                continue;
            }
            if (!quoteRow.match(line).hasMatch()) continue;
            ++rows;
            ASSERT_FALSE(customers.isEmpty())
                << "a row before any customer: " << line.toStdString();
            EXPECT_TRUE(line.contains(" " + customers.last() + " "))
                << "under " << customers.last().toStdString() << ": " << line.toStdString();
        }
        EXPECT_GE(customers.size(), 2) << text.toStdString();
        EXPECT_GE(rows, customers.size());
        // Each customer's rows stand together, under one heading.
        EXPECT_EQ(customers.removeDuplicates(), 0) << customers.join(' ').toStdString();
    }
}

BV_INSTANTIATE_ENGINES(ReportsJourney);

} // namespace
} // namespace journey
