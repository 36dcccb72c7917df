/*
 * Sets up a signed-on program around one stored quote, and makes the windows that tests look at.
 * SetUp adds to SideTest's work a program folder, a font, the loaded settings, quote Q-WIN with
 * one line and an invoice, then fills g_udtQuote to agree with them. makers() holds one lambda per
 * window; open() runs a lambda and keeps the window in a QPointer, so TearDown can delete
 * whichever are still alive. Several windows take their data from globals or the database, so
 * their makers fill those just before showing them. The detail editor comes last because it
 * changes what the quote window shows.
 */
#include "WindowsFixture.h"

#include "ImportFixture.h"
#include "bravanto/Globals.h"
#include "bravanto/creditnote/frmCNote.h"
#include "bravanto/customerwindow/frmCustomer.h"
#include "bravanto/detaileditor/frmDetails.h"
#include "bravanto/import/frmImport.h"
#include "bravanto/itemwindow/frmItem.h"
#include "bravanto/shell/frmAbout.h"
#include "bravanto/shell/frmSwitch.h"
#include "bravanto/shell/modGeneral_start_signon.h"
#include "bravanto/sidewindows/frmCredit.h"
#include "bravanto/sidewindows/frmDetComIn.h"
#include "bravanto/sidewindows/frmExpire.h"
#include "bravanto/sidewindows/frmHistory.h"
#include "bravanto/sidewindows/frmInfo.h"
#include "bravanto/sidewindows/frmQuotaHistory.h"
#include "bravanto/sidewindows/frmShipBillTo.h"
#include "bravanto/sidewindows/frmUpdQuotas.h"
#include "configure/frmDefaults.h"
#include "configure/frmInfo.h"
#include "configure/frmMap.h"
#include "configure/frmOption.h"
#include "configure/frmQuota.h"
#include "configure/frmRange.h"
#include "configure/frmTerritory.h"
#include "dbsetup/frmAdmin.h"
#include "dbsetup/frmSetup.h"
#include "platform/db/DataSources.h"
#include "platform/erp/Session.h"
#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Store.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/WindowPlacement.h"
#include "report/Report.h"
#include "report/ReportState.h"
#include "report/frmAdd.h"
#include "report/frmConfigure.h"
#include "report/frmEmail.h"
#include "report/frmReport.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>

namespace bvtest {

namespace {

// Forwards the arguments unchanged, so a constructor taking a reference, as for frmAdd, gets the
// object itself and not a copy. The caller owns the window.
template <class W, class... A> QWidget* shown(A&&... args) {
    auto* w = new W(std::forward<A>(args)...);
    w->show();
    return w;
}

// A card of its own: the open one would be filled again, and the test looks at each apart.
QWidget* freshCard(const frmInfo::Request& request) {
    // Deleting null does nothing, so the first card needs no test. If open() had recorded the old
    // card, its QPointer turns null and TearDown does not delete it twice.
    delete frmInfo::current();
    return frmInfo::Show_Info(request, nullptr);
}

QWidget* reportsWindow() {
    // Open_Reports hands back no window here, so the open instance is fetched afterwards.
    bvreport::Report().Open_Reports(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine,
                                    bvreport::eRptQuote, false, currentSession().userId());
    return bvreport::frmReport::openInstance();
}

} // namespace

void WindowsTest::SetUp() {
    SideTest::SetUp();
    // A skip or fatal failure in the base leaves only its own SetUp; without this test the code
    // below would run without the session and database it needs.
    if (IsSkipped() || HasFatalFailure()) return;
    // A program folder of the test's own: the report lists written beside the shipped reports
    // stay the test's.
    m_oldProgram = qgetenv("BRAVANTO_PROGRAM_DIR");
    const QString program = tempRoot() + "/program";
    const QDir shipped(QCoreApplication::applicationDirPath() + "/Reports");
    QDir().mkpath(program + "/Reports");
    // Copies the report files only. QFile::copy does not overwrite, so a file already in the
    // folder stays as it is.
    for (const QString& report : shipped.entryList({"*.rpt"}, QDir::Files))
        QFile::copy(shipped.filePath(report), program + "/Reports/" + report);
    // Set only once the folder is filled, so nothing that looks it up finds it half made.
    qputenv("BRAVANTO_PROGRAM_DIR", program.toUtf8());
    // The program's window text (main.cpp).
    m_font = QApplication::font();
    // Works on a copy: m_font keeps the original for TearDown, and only the size changes, not the
    // family.
    QFont font = m_font;
    font.setPointSizeF(8);
    QApplication::setFont(font);
    g_rsDefaults = cnn().query("SELECT * FROM Defaults");
    modGeneral::Load_SignOnLists();
    // The id ties together all that follows: the expiry date, the detail row, g_udtQuote and the
    // current line.
    quoteId = storeQuote("Q-WIN");
    // Expiring within the week, for the expiring quotes window.
    cnn().execute("UPDATE Quote SET quDateExpire = ? WHERE QuoteID = ?",
                  {QDate::currentDate().addDays(3), quoteId});
    // Item and description must match the currentLine call at the end, so that the stored line and
    // the line in hand are the same one.
    cnn().execute("INSERT INTO Details (QuoteID, Line, deIType, APItem, deDesc, deQuantity) "
                  "VALUES (?, 1, 30, 'FA0001', 'Wood screw M', 10)",
                  {quoteId});
    // The credit-note window's direct connection to the ERP company's database (opened on the
    // server engine), and a recent invoice of the customer for its invoice finders.
    adodb::addDataSource({demoCompanyId(), adodb::eDBPervasive, QString(), 0,
                          erp::Session::companyFile(demoCompanyId()), QString()});
    // Dated today, so the invoice stays recent on whatever day the test runs. CUSTOMER has to
    // equal the AccPacID given to the quote below.
    currentSession().store().insertRecord(*erp::sim::Catalogue::instance().view("OE0420"),
                                          {{"INVUNIQ", 9001},
                                           {"INVNUMBER", "IN009001"},
                                           {"ORDNUMBER", "ORD009001"},
                                           {"CUSTOMER", "1100"},
                                           {"BILNAME", "Alder Hardware"},
                                           {"INVDATE", QDate::currentDate()},
                                           {"ORDDATE", QDate::currentDate()},
                                           {"LOCATION", "1"},
                                           {"INSOURCURR", "CAD"}});
    // A global outlives the fixture, so it is reset as a whole; otherwise credit or quota figures
    // set by a maker would still be there in the next test.
    g_udtQuote = bvQuoteInformation();
    g_udtQuote.QuoteID = quoteId;
    // The quote is its own original, not a later version of another.
    g_udtQuote.quOriginal = quoteId;
    g_udtQuote.QuoteNumber = "Q-WIN";
    g_udtQuote.AccPacID = "1100";
    g_udtQuote.QuoteStatusID = 1;
    // With a valid date and a null time, QDateTime takes midnight.
    g_udtQuote.quDateEnter = QDateTime(QDate::currentDate(), QTime());
    currentLine(quoteId, 1, "FA0001", "Wood screw M");
}

void WindowsTest::TearDown() {
    // The windows go first, while the session, connection and font they were made with still
    // exist. One that is already destroyed reads as null here, and deleting that does nothing.
    for (QPointer<QWidget>& w : m_opened)
        delete w.data();
    m_opened.clear();
    QApplication::setFont(m_font);
    qputenv("BRAVANTO_PROGRAM_DIR", m_oldProgram);
    SideTest::TearDown();
}

configure::Context WindowsTest::configureContext() {
    configure::Context context;
    // The context holds addresses, not copies, so it must not be used after the fixture's session
    // and connection are gone.
    context.session = &currentSession();
    context.connection = &quoteConnection();
    context.engine = g_intEngine;
    return context;
}

QWidget* WindowsTest::open(const Maker& maker) {
    // Null means the window did not come up; it is handed back unrecorded for the caller to check.
    // Otherwise pending events run first, so the caller sees the window laid out.
    QWidget* w = maker.make(*this);
    if (w) {
        QApplication::processEvents();
        m_opened.emplace_back(w);
    }
    return w;
}

const std::vector<WindowsTest::Maker>& WindowsTest::makers() {
    // Built once and shared by all tests of the process. For that reason the lambdas capture
    // nothing and get the running fixture as their argument.
    static const std::vector<Maker> all = {
        {"customer window", [](WindowsTest&) { return shown<frmCustomer>(); }},
        {"item window", [](WindowsTest&) { return shown<frmItem>(); }},
        {"credit-note window", [](WindowsTest&) { return shown<frmCNote>(); }},
        {"reports window", [](WindowsTest&) { return reportsWindow(); }},
        {"report options window",
         [](WindowsTest&) {
             // The options window belongs to an open reports window, so that one is opened first;
             // only the options window is returned.
             reportsWindow();
             QWidget* w = &bvreport::frmConfigure::instance(bvreport::eFPrinter);
             w->show();
             return w;
         }},
        {"report e-mail window",
         [](WindowsTest&) {
             reportsWindow();
             QWidget* w = &bvreport::frmEmail::instance();
             w->show();
             return w;
         }},
        {"add report window",
         [](WindowsTest&) {
             // Unlike the two entries above, this one opens no reports window itself. One must be
             // open already, since the pointer is dereferenced.
             return shown<bvreport::frmAdd>(*bvreport::frmReport::openInstance());
         }},
        {"company defaults window",
         [](WindowsTest& t) {
             auto* w = new configure::frmDefaults(t.configureContext(), configure::eFQuGeneral,
                                                  true, true);
             // Called by hand before show(), so the fields are filled when the window first
             // appears.
             w->Form_Load();
             w->show();
             return static_cast<QWidget*>(w);
         }},
        {"customer card",
         [](WindowsTest& t) { return shown<configure::frmInfo>(t.configureContext(), "1100"); }},
        {"item mapping window",
         [](WindowsTest& t) {
             // Must exist before the constructor runs, since that is where the box comes up. It
             // lives until the lambda returns, which covers show() as well.
             ui::ScriptedResponder responder;
             responder.answer(ui::vbOK); // no items mapped yet
             return shown<configure::frmMap>(t.configureContext(), "1100");
         }},
        {"option lists window",
         [](WindowsTest& t) {
             return shown<configure::frmOption>(t.configureContext(), configure::eQuoteStatus);
         }},
        {"quotas window",
         [](WindowsTest& t) {
             ui::ScriptedResponder responder;
             responder.answer(ui::vbOK); // no quota for the customer yet
             return shown<configure::frmQuota>(t.configureContext(), "1100");
         }},
        {"location ranges window",
         [](WindowsTest& t) { return shown<configure::frmRange>(t.configureContext(), 0); }},
        {"territories window",
         [](WindowsTest& t) {
             ui::ScriptedResponder responder;
             responder.answer(ui::vbOK); // no territory users yet
             return shown<configure::frmTerritory>(t.configureContext());
         }},
        {"credit approval window",
         [](WindowsTest&) {
             auto* w = new frmCredit;
             // Set between construction and show(), so the window never appears without its
             // figures.
             w->QuoteTotal = 350;
             w->Customer = "1100 - Alder Hardware";
             w->show();
             return static_cast<QWidget*>(w);
         }},
        {"line comments window", [](WindowsTest&) { return shown<frmDetComIn>(); }},
        {"expiring quotes window",
         [](WindowsTest&) { return static_cast<QWidget*>(frmExpire::Show_Expire(nullptr)); }},
        {"order history window",
         [](WindowsTest&) {
             return static_cast<QWidget*>(
                 frmHistory::Show_History(nullptr, "1100", "Alder Hardware"));
         }},
        {"customer information window",
         [](WindowsTest&) {
             return freshCard({frmInfo::QuoteERPCustomer, "1100", 0, {}});
         }},
        {"credit information window",
         [](WindowsTest&) {
             // The figures agree with one another: 25000 less 15608.01 used leaves 9391.99
             // available.
             g_udtQuote.CreditLimit = 25000;
             g_udtQuote.BalanceDue = 12898.13;
             g_udtQuote.CreditUsed = 15608.01;
             g_udtQuote.CreditAvailable = 9391.99;
             return freshCard({frmInfo::CreditSummary, "1100", 0, {}});
         }},
        {"quota information window",
         [](WindowsTest&) {
             // Used 1250 and 120 on this quote stay well within the 5000, so the card shows a
             // quota not exceeded.
             g_udtQuote.QuotaValue = 5000;
             g_udtQuote.QuotaUsed = 1250;
             g_udtQuote.QuotaThisQuote = 120;
             return freshCard({frmInfo::QuotaSummary, "1100", 0, {}});
         }},
        {"ship-to window", [](WindowsTest&) { return shown<frmShipBillTo>(0, 0); }},
        {"quota update window",
         [](WindowsTest&) {
             auto* w = new frmUpdQuotas;
             w->m_strQuoteNum = "Q-WIN";
             w->show();
             return static_cast<QWidget*>(w);
         }},
        {"quota history window",
         [](WindowsTest& t) {
             // The row has to be there before the window opens, or the history would have nothing
             // of this quote to list.
             t.cnn().execute("INSERT INTO QuotaChanges (QuoteID, CustNum, DetailLine, APItem, "
                             "QuantOrdered, QuotaChanged) VALUES ('Q-WIN', '1100', 1, 'FA0001', "
                             "10, 10)");
             return static_cast<QWidget*>(frmQuotaHistory::Show_History(nullptr));
         }},
        {"about box", [](WindowsTest&) { return shown<frmAbout>(); }},
        {"change user window",
         [](WindowsTest& t) {
             // The same class serves the change company entry below; m_bolSWUser, set before
             // show(), makes this the change of user.
             auto* w = new frmSwitch(t.w.get());
             w->m_bolSWUser = true;
             w->show();
             return static_cast<QWidget*>(w);
         }},
        {"change company window", [](WindowsTest& t) { return shown<frmSwitch>(t.w.get()); }},
        {"administrator sign-in window", [](WindowsTest&) { return shown<frmAdmin>(); }},
        {"company set-up wizard", [](WindowsTest&) { return shown<frmSetup>(); }},
        {"partner import window",
         [](WindowsTest& t) {
             // Static, because the window stays open after the lambda returns and a local pricer
             // would be gone by then.
             static TablePricer pricer;
             auto* w = new frmImport(t.configureContext(), pricer);
             // The constructor needs no answer; the box comes from Form_Load, so the responder is
             // made just before it.
             ui::ScriptedResponder responder;
             responder.answer(ui::vbOK); // no folders set yet
             w->Form_Load();
             w->show();
             return static_cast<QWidget*>(w);
         }},
        // Last: it opens the stored quote in the quote window.
        {"detail editor",
         [](WindowsTest& t) {
             // Changed in the database before Get_QuoteInfo loads the quote, so the loaded line
             // already has the new value.
             t.cnn().execute("UPDATE Details SET deDType = 20 WHERE QuoteID = ?", {t.quoteId});
             t.w->Get_QuoteInfo(true, t.quoteId, QString());
             // Puts the record set on the first line, so the click opens the editor on that one.
             g_rsDetails.setAbsolutePosition(1);
             t.w->gkbItemTax_Click();
             // The editor is found as a child of the quote window; if the click opened none this
             // is null, and open() passes that on.
             return static_cast<QWidget*>(t.w->findChild<frmDetails*>());
         }},
    };
    return all;
}

QRect outerFrame(const QWidget& window) {
    // The qualifier is needed: without it the function would call itself without end.
    return ui::outerFrame(window);
}

} // namespace bvtest
