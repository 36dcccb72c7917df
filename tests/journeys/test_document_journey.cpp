// Journey 3: the quote document previewed and closed again, exported to PDF and e-mailed to a
// real mail server. The document says what the quote window says. The demo's users export
// without choosing a format first.
#include "Journey.h"
#include "LocalServices.h"
#include "QuoteSteps.h"

#include "bravanto/Globals.h"
#include "bravanto/quotewindow/frmMain.h"
#include "bravanto/shell/frmSwitch.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/erp/Session.h"
#include "platform/reporting/ReportView.h"
#include "report/frmConfigure.h"
#include "report/frmEmail.h"
#include "report/frmReport.h"
#include "report/frmViewer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>

namespace journey {
namespace {

class DocumentJourney : public JourneyTest {
protected:
    QAction* reportButton(const char* name) {
        return report->tlbReport->findChild<QAction*>(QString::fromLatin1(name));
    }
    // Options > entry of the report window: the options window on its page, changed by
    // change, then OK.
    void reportOptions(int entry, const std::function<void(bvreport::frmConfigure&)>& change) {
        QMenu* options = nullptr;
        for (QAction* a : report->menuBar()->actions())
            if (a->text() == "&Options") options = a->menu();
        ASSERT_NE(options, nullptr);
        user().menu(options->actions().value(entry));
        auto* window = user().window<bvreport::frmConfigure>("bvreport::frmConfigure");
        ASSERT_NE(window, nullptr);
        change(*window);
        user().picture("options", window);
        user().click(window->gkbOK);
        user().settle();
    }

    // The number of the demo's first quote that meets the condition, after prepare (when
    // given) has changed the company's data before sign-on.
    // File > Export Current Quote: no default report yet, so the report window asks which;
    // "Quote: Show Taxes" goes to PDF. The file the box names.
    QString exportCurrentQuote(const QString& step) {
        user().menu(w->mnuFileExport);
        report = user().window<bvreport::frmReport>("bvreport::frmReport");
        if (!report) {
            ADD_FAILURE() << "no report window";
            return {};
        }
        QListWidget* list = report->lstReports;
        const QList<QListWidgetItem*> found =
            list->findItems("Quote: Show Taxes", Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        if (found.isEmpty()) return {};
        user().clickAt(list->viewport(), list->visualItemRect(found.first()).center());
        QString exported;
        user().expectBox("Export Successful", QMessageBox::Ok, &exported);
        user().toolButton(report->tlbReport, reportButton("Export"));
        user().settle();
        user().picture(step, report);
        report->close();
        user().settle();
        return exported.section('\n', -1).trimmed();
    }

    QString firstDemoQuote(const QString& condition, const QString& prepare = {}) {
        adodb::Connection db;
        db.open(demo().parameters(kMainDatabase));
        if (!prepare.isEmpty()) db.execute(prepare);
        adodb::Recordset q =
            db.query("SELECT QuoteNumber FROM Quote WHERE " + condition + " ORDER BY QuoteID");
        if (q.eof()) ADD_FAILURE() << "no demo quote where " << condition.toStdString();
        return q.eof() ? QString() : q.value("QuoteNumber").toString().trimmed();
    }

    frmMain* w = nullptr;
    bvreport::frmReport* report = nullptr;
};

// The amounts (numbers with decimals) of the first line of the PDF's text holding start.
QStringList numbersOfLine(const QString& text, const QString& start) {
    for (const QString& line : text.split('\n'))
        if (line.contains(start)) {
            QStringList numbers;
            static const QRegularExpression number(QStringLiteral("-?[0-9][0-9,]*\\.[0-9]+"));
            for (auto m = number.globalMatch(line); m.hasNext();)
                numbers << m.next().captured();
            return numbers;
        }
    return {};
}

TEST_P(DocumentJourney, PreviewedExportedToPdfAndEmailed) {
    LocalMailServer mail;
    QString why;
    ASSERT_TRUE(mail.start(&why)) << why.toStdString();

    w = signOn(0, "SALES1", "SALES1");
    ASSERT_NE(w, nullptr);
    const QString number =
        enterQuote(user(), *w, "1340", "2", {{"EL0045", "5"}, {"EL0015", "4"}, {"PA0016", "2"}});
    ASSERT_FALSE(number.isEmpty());
    // What the window says of the quote.
    const QString total = w->lblTotal->text().trimmed();
    const QString tax = w->lblTotalTax->text().trimmed();
    // 2,127.62 + GST 5 % 106.381 = 106.38 + PST 7 % 148.9334 = 148.93 (per line: 106.39).
    EXPECT_EQ(tax, "255.31");
    EXPECT_EQ(total, "2,382.93");

    // File > Print: no default report is set yet, so the report window asks which.
    user().menu(w->mnuFilePrint);
    report = user().window<bvreport::frmReport>("bvreport::frmReport");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->lmeQuote->text().trimmed(), number);
    QListWidget* list = report->lstReports;
    const QList<QListWidgetItem*> found = list->findItems("Quote: Show Taxes", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    user().clickAt(list->viewport(), list->visualItemRect(found.first()).center());
    user().settle();
    user().picture("report chosen", report);

    // Preview, titled by the report's name; the user clicks into it and closes it with Escape.
    user().toolButton(report->tlbReport, reportButton("Preview"));
    QPointer<bvreport::frmViewer> preview;
    EXPECT_TRUE(user().waitFor(
        [&] { return (preview = user().window<bvreport::frmViewer>("bvreport::frmViewer")); }));
    if (preview) {
        user().picture("preview", preview);
        EXPECT_TRUE(preview->windowTitle().contains("Show Taxes"))
            << preview->windowTitle().toStdString();
        user().clickAt(preview->caxrViewer, preview->caxrViewer->rect().center());
        user().key(Qt::Key_Escape);
        user().settle();
        EXPECT_TRUE(!preview || !preview->isVisible()) << "Escape does not close the preview";
        if (preview && preview->isVisible()) preview->close(); // the title bar's close button
        user().settle();
    }

    // Export to PDF, into the data folder's Export folder.
    const QString folder = bvtest::dataDir() + "/Export";
    reportOptions(2, [&](bvreport::frmConfigure& options) {
        user().choose(options.cboExport, "Acrobat Format (PDF)");
        user().typeInto(options.txtExport, folder);
    });
    QString exported;
    user().expectBox("Export Successful", QMessageBox::Ok, &exported);
    user().toolButton(report->tlbReport, reportButton("Export"));
    user().settle();
    const QString file = exported.section('\n', -1).trimmed();
    EXPECT_TRUE(file.startsWith(folder) && file.endsWith(".pdf")) << file.toStdString();
    const QString text = pdfText(file);
    ASSERT_FALSE(text.isEmpty()) << file.toStdString();

    // The document's lines, taxes by authority and totals are the window's.
    EXPECT_TRUE(text.contains(number));
    EXPECT_EQ(numbersOfLine(text, "EL-0045"), QStringList({"174.22", "871.10"}))
        << text.toStdString();
    EXPECT_EQ(numbersOfLine(text, "EL-0015"), QStringList({"199.70", "798.80"}));
    EXPECT_EQ(numbersOfLine(text, "PA-0016"), QStringList({"228.86", "457.72"}));
    EXPECT_TRUE(numbersOfLine(text, "GST").contains("106.38")) << text.toStdString();
    EXPECT_TRUE(numbersOfLine(text, "PST").contains("148.93"));
    EXPECT_TRUE(text.contains(tax)) << "tax " << tax.toStdString();
    EXPECT_TRUE(text.contains(total)) << "total " << total.toStdString();

    // E-mail through the local server, the PDF attached.
    reportOptions(3, [&](bvreport::frmConfigure& options) {
        user().typeInto(options.lmeSMTP, "127.0.0.1");
        user().typeInto(options.txtPort, QString::number(mail.port()));
        user().choose(options.cboSecurity, "None");
        user().typeInto(options.lmeName, "Sam Parker");
        user().typeInto(options.lmeEmail, "sam.parker@example.com");
        if (!options.chkEmail->isChecked()) user().click(options.chkEmail);
    });
    user().expectWindow("bvreport::frmEmail", [&](QWidget& window) {
        auto& email = static_cast<bvreport::frmEmail&>(window);
        EXPECT_TRUE(email.txtAttach->toPlainText().contains(".pdf"));
        user().typeInto(email.lmeRecipName, "Maple Contact");
        user().typeInto(email.lmeRecipEmail, "orders24@example.com");
        user().typeInto(email.lmeSubject, "Quote " + number);
        user().picture("email filled", &email);
        user().click(email.gkbSend);
        user().waitFor([&] { return !mail.messages().isEmpty(); });
        user().settle();
        user().picture("email sent", &email);
        user().click(email.gkbClose);
    });
    user().toolButton(report->tlbReport, reportButton("Email"));
    user().settle();
    const QStringList messages = mail.messages();
    ASSERT_EQ(messages.size(), 1);
    const QString message = messages.first();
    EXPECT_TRUE(message.contains("Subject: Quote " + number)) << message.left(2000).toStdString();
    EXPECT_TRUE(message.contains("orders24@example.com"));
    EXPECT_TRUE(message.contains(QRegularExpression("Content-Type: application/pdf",
                                                    QRegularExpression::CaseInsensitiveOption)))
        << message.left(4000).toStdString();
}

// The demo comes with the report settings a company set up by hand gets: each of its sales
// users exports a sample quote to PDF without choosing anything first.
TEST_P(DocumentJourney, EveryDemoUserExportsAQuoteToPdfOutOfTheBox) {
    const QString number = firstDemoQuote("QuoteStatusID = (SELECT qdStatusOpen FROM Defaults)");
    ASSERT_FALSE(number.isEmpty());
    w = signOn(0, "SALES1", "SALES1");
    ASSERT_NE(w, nullptr);
    for (const QString who : {"SALES1", "SALES2"}) {
        SCOPED_TRACE(who.toStdString());
        if (who != "SALES1") {
            user().expectWindow("frmSwitch", [&](QWidget& window) {
                auto& change = static_cast<frmSwitch&>(window);
                user().typeInto(change.lmeUser, who);
                user().typeInto(change.lmePassword, who);
                user().click(change.gkbOK);
            });
            user().menu(w->mnuFileUser);
            user().settle();
            ASSERT_EQ(g_objSession->userId(), who);
        }
        openQuote(user(), *w, number);
        const QString file = exportCurrentQuote("exported by " + who);
        EXPECT_TRUE(file.startsWith(bvtest::dataDir() + "/Export/") && file.endsWith(".pdf"))
            << file.toStdString();
        EXPECT_TRUE(pdfText(file).contains(number)) << file.toStdString();
    }
}

// An open demo quote's comment line shows its text in the quote window and prints it on the quote.
TEST_P(DocumentJourney, ADemoCommentLineShowsAndPrintsItsText) {
    QString number, comment;
    {
        adodb::Connection db;
        db.open(demo().parameters(kMainDatabase));
        adodb::Recordset line =
            db.query("SELECT q.QuoteNumber, d.deComment FROM Quote q INNER JOIN Details d ON "
                     "d.QuoteID = q.QuoteID WHERE d.deDType = 21 AND q.QuoteStatusID = (SELECT "
                     "qdStatusOpen FROM Defaults) ORDER BY q.QuoteID, d.Line");
        ASSERT_FALSE(line.eof()) << "no demo quote has a comment line";
        number = line.value("QuoteNumber").toString().trimmed();
        comment = line.value("deComment").toString().trimmed();
    }
    ASSERT_FALSE(comment.isEmpty())
        << "the comment line of " << number.toStdString() << " holds no text";
    w = signOn(0, "SALES1", "SALES1");
    ASSERT_NE(w, nullptr);
    openQuote(user(), *w, number);
    QStringList shown;
    for (const QLineEdit* box : w->txtComment)
        if (box->isVisible()) shown << box->text().trimmed();
    EXPECT_TRUE(shown.contains(comment)) << shown.join(" | ").toStdString();
    // The PDF's type joins letters such as "fi" into one sign.
    const QString text = pdfText(exportCurrentQuote("comment line exported"))
                             .normalized(QString::NormalizationForm_KC);
    EXPECT_TRUE(text.contains(comment)) << text.toStdString();
}

// A transferred quote's order confirmation previewed from Reports > Order counts as put out:
// where the company allows no reprints, Print then refuses it, and the quote shows it printed.
TEST_P(DocumentJourney, APreviewedConfirmationCountsAsPrinted) {
    const QString number = firstDemoQuote(
        "quACCPACNum <> '' AND quPrConfirm = 0",
        "UPDATE Defaults SET mdConfirmation = 1, mdUseAPConfirm = 1, mdOCReprint = 0");
    ASSERT_FALSE(number.isEmpty());
    w = signOn(0, "SALES1", "SALES1");
    ASSERT_NE(w, nullptr);
    user().menu(w->mnuReportSub[7]);
    report = user().window<bvreport::frmReport>("bvreport::frmReport");
    ASSERT_NE(report, nullptr);
    user().typeInto(report->lmeQuote, number);
    user().key(Qt::Key_Tab);
    user().settle();
    EXPECT_FALSE(report->chkConfirm->isChecked());
    QListWidget* list = report->lstReports;
    const QList<QListWidgetItem*> found = list->findItems("Confirmation: Taxes", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    user().clickAt(list->viewport(), list->visualItemRect(found.first()).center());
    user().settle();

    user().toolButton(report->tlbReport, reportButton("Preview"));
    QPointer<bvreport::frmViewer> preview;
    ASSERT_TRUE(user().waitFor(
        [&] { return (preview = user().window<bvreport::frmViewer>("bvreport::frmViewer")); }));
    user().picture("confirmation previewed", preview);
    preview->close();
    user().settle();

    QString said;
    user().expectBox("Reprint Not Allowed", QMessageBox::Ok, &said);
    user().toolButton(report->tlbReport, reportButton("Print"));
    user().settle();
    EXPECT_TRUE(said.contains("already been printed")) << said.toStdString();
    report->close();
    user().settle();

    // The quote, opened by its number, shows the mark and offers no second confirmation.
    user().typeInto(w->txtQuote, number);
    user().key(Qt::Key_Return);
    user().settle();
    ASSERT_EQ(w->txtQuote->text().trimmed(), number);
    EXPECT_TRUE(w->chkConfirm->isChecked());
    EXPECT_FALSE(w->mnuFilePrintOrderConfirm->isEnabled());
}

BV_INSTANTIATE_ENGINES(DocumentJourney);

} // namespace
} // namespace journey
