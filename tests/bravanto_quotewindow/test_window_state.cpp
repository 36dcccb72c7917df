// The window's controls by state, the expiry lock, and the window rendered offscreen.
#include "WindowFixture.h"

#include "tests/program_support/UserInput.h"

#include "bravanto/Globals.h"

#include "editbox/TeskEditbox.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "platform/ui/FlexGrid.h"
#include "platform/ui/StatusBar.h"

class WindowStateTest : public bvtest::WindowTest {
protected:
    // New, then the customer typed into its box and taken with Enter, as a user starts a quote.
    void newQuoteTypingCustomer(const QString& customer) {
        w->mnuFileNew->trigger();
        w->lmeCustomer->setFocus();
        QTest::keyClicks(w->lmeCustomer, customer);
        QTest::keyClick(w->lmeCustomer, Qt::Key_Return);
        ASSERT_EQ(g_udtQuote.AccPacID.trimmed(), customer);
    }
};

TEST_P(WindowStateTest, EachStateEnablesItsOwnControlsAndCommands) {
    struct State {
        bool number, customer, description, newCmd, cancel, del, close, save;
    };
    const auto check = [&](const char* name, const State& s) {
        SCOPED_TRACE(name);
        EXPECT_EQ(w->txtQuote->isEnabled(), s.number);
        EXPECT_EQ(w->lmeCustomer->isEnabled(), s.customer);
        EXPECT_EQ(w->txtDesc->isEnabled(), s.description);
        EXPECT_EQ(w->mnuFileNew->isEnabled(), s.newCmd);
        EXPECT_EQ(w->mnuFileCancel->isEnabled(), s.cancel);
        EXPECT_EQ(w->mnuFileDelete->isEnabled(), s.del);
        EXPECT_EQ(w->mnuFileClose->isEnabled(), s.close);
        EXPECT_EQ(w->mnuFileSave->isEnabled(), s.save);
    };
    w->Reset_MainForm();
    check("no quote", {true, false, false, true, false, false, false, false});
    w->mnuFileNew_Click();
    check("new quote", {true, true, false, false, true, false, false, false});
    const int open = addQuote("ST-OPEN");
    w->Get_QuoteInfo(true, open, QString());
    check("open quote", {true, true, true, true, true, true, true, true});
    const int won = addQuote("ST-WON", {{"QuoteStatusID", 2}});
    w->Get_QuoteInfo(true, won, QString());
    check("transferred quote", {true, false, false, true, true, true, true, false});
    const int hold = addQuote("ST-HOLD", {{"QuoteStatusID", 6}});
    w->Get_QuoteInfo(true, hold, QString());
    check("on-hold quote", {true, false, false, true, true, true, true, true});
}

// What each quote shown switches for itself (its customer's kind, its status), opened by its
// number one after another: nothing of the quote before is left on.
TEST_P(WindowStateTest, EachQuoteShownSwitchesTheCommandsOfItsCustomerAndStatus) {
    addRow("Customer",
           {{"CustomerNumber", "OWN-ST"}, {"cuFullName", "Own Shelving"}, {"cuPhone", ""}});
    const int ownCustomer =
        scalar("SELECT CustomerID FROM Customer WHERE CustomerNumber = 'OWN-ST'").toInt();
    addQuote("SW-ERP");
    addQuote("SW-OWN", {{"CustFrom", 1}, {"CustomerID", ownCustomer}, {"AccPacID", ""}});
    addQuote("SW-WON", {{"QuoteStatusID", 2}});
    const auto states = [&] {
        QStringList on;
        for (const QWidget* c : std::initializer_list<const QWidget*>{
                 w->gkbNewCustomer, w->lmeShipToLoc, w->gkbShipToLoc, w->gkbFindShipTo,
                 w->gkbCopyBillTo})
            if (c->isEnabled()) on << c->objectName();
        for (const QAction* a :
             {w->mnuFileAccPacCustomer, w->mnuPopupSub[12], w->mnuFileBravantoCustomer,
              w->mnuPopupSub[11], w->mnuFileNewCustomer, w->mnuFilePrintOrderChecklist,
              w->mnuDetailSub[0], w->mnuDetailSub[1], w->mnuDetailSub[3], w->mnuDetailSub[4],
              w->mnuPopDetSub[0], w->mnuPopDetSub[1], w->mnuPopDetSub[7], w->mnuPopDetSub[8]})
            if (a->isEnabled()) on << a->text().remove('&');
        return on.join(", ").toStdString();
    };
    const char* const erp = "lmeShipToLoc, gkbShipToLoc, gkbFindShipTo, Find Sage Accpac "
                            "Customers, Find Sage Accpac Customer, Add Item, Add Comment, Add "
                            "Detail Item, Add Detail Comment";
    const QPalette plain = QApplication::palette("QWidget");
    const QColor window = plain.color(QPalette::Base), face = plain.color(QPalette::Button);
    const QString erpFinder = "Sage Accpac ERP Customer Finder";
    const struct {
        const char* number;
        const char* on;
        QString finder;   // the tip of the customer finder button
        QColor shipToLoc; // the ship-to location box's colour
    } shown[] = {
        {"SW-ERP", erp, erpFinder, window},
        {"SW-OWN",
         "gkbNewCustomer, Find Bravanto Customers, Find Bravanto Customer, New "
         "Customer, Add Item, Add Comment, Add Detail Item, Add Detail Comment",
         "Bravanto Customer Finder", face},
        {"SW-WON", "", erpFinder, window}, // transferred: locked
        {"SW-ERP", erp, erpFinder, window},
    };
    ui::ScriptedResponder boxes;
    for (const auto& s : shown) {
        SCOPED_TRACE(s.number);
        w->txtQuote->setFocus();
        w->txtQuote->selectAll();
        QTest::keyClicks(w->txtQuote, s.number);
        QTest::keyClick(w->txtQuote, Qt::Key_Return);
        ASSERT_EQ(g_udtQuote.QuoteNumber.trimmed(), s.number);
        EXPECT_EQ(states(), s.on);
        EXPECT_EQ(w->gkbCustomer->toolTip(), s.finder);
        EXPECT_EQ(w->lmeShipToLoc->palette().color(QPalette::Disabled, QPalette::Base),
                  s.shipToLoc);
    }
}

// The order documents of a quote: only a transferred quote has them, and a printed picking slip
// or confirmation is offered again only where the company allows a reprint.
TEST_P(WindowStateTest, TheOrderDocumentsFollowTheTransferAndTheReprintRules) {
    const struct {
        const char* number;
        int status;
        bool printed;
        int reprint;
        QList<bool> enabled; // checklist, picking slip, confirmation
    } cases[] = {
        {"OD-OPEN", 1, false, 0, {false, false, false}},
        {"OD-WON", 2, false, 0, {true, true, true}},
        {"OD-PRINTED", 2, true, 0, {true, false, false}},
        {"OD-REPRINT", 2, true, 1, {true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        setDefaults({{"mdUseDLRange", 1},
                     {"mdPickingSlip", 1},
                     {"mdUseAPPickSlip", 1},
                     {"mdConfirmation", 1},
                     {"mdUseAPConfirm", 1},
                     {"mdPSReprint", c.reprint},
                     {"mdOCReprint", c.reprint}});
        w->Set_StartupOptions();
        const int id = addQuote(
            c.number,
            {{"QuoteStatusID", c.status}, {"quPrPickSlip", c.printed}, {"quPrConfirm", c.printed}});
        ui::ScriptedResponder boxes;
        w->Get_QuoteInfo(true, id, QString());
        ASSERT_EQ(g_udtQuote.QuoteID, id);
        EXPECT_EQ((QList<bool>{w->mnuFilePrintOrderChecklist->isEnabled(),
                               w->mnuFilePrintOrderPickSlip->isEnabled(),
                               w->mnuFilePrintOrderConfirm->isEnabled()}),
                  c.enabled);
        EXPECT_EQ(w->chkPickSlip->isChecked(), c.printed);
    }
}

// A quote whose ERP customer number is gone is shown, then the window says the customer is lost.
TEST_P(WindowStateTest, AQuoteWithoutItsCustomerSaysSo) {
    const int id = addQuote("NO-CUST", {{"AccPacID", ""}, {"quDesc", "Orphan"}});
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    w->Get_QuoteInfo(true, id, QString());
    EXPECT_EQ(w->txtDesc->text(), "Orphan");
    ASSERT_FALSE(boxes.boxes().isEmpty());
    EXPECT_EQ(boxes.boxes().last().title, "Customer Missing");
    EXPECT_EQ(boxes.boxes().last().prompt,
              "The Customer has been forgotten or lost on the current Quote.\r\nPlease re-enter "
              "then customer before continuing.");
}

// Boxes take the button face while the window is off and the window colour again after; a box
// with a colour of its own keeps it, and a locked quote's boxes keep the window colour.
TEST_P(WindowStateTest, BoxesShowTheButtonFaceOnlyWhileTheWindowIsOff) {
    const QPalette plain = QApplication::palette("QWidget");
    const QColor window = plain.color(QPalette::Base);
    const QColor face = plain.color(QPalette::Button);
    ASSERT_NE(window, face);
    QPalette red = w->txtReference->palette();
    red.setColor(QPalette::Text, Qt::red);
    w->txtReference->setPalette(red);
    const auto check = [&](const char* state, const QColor& base) {
        SCOPED_TRACE(state);
        for (QWidget* box :
             {static_cast<QWidget*>(w->txtDesc), static_cast<QWidget*>(w->txtNotes),
              static_cast<QWidget*>(w->txtReference), static_cast<QWidget*>(w->lmeCustomer)})
            for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                EXPECT_EQ(box->palette().color(group, QPalette::Base), base)
                    << box->objectName().toStdString();
        EXPECT_EQ(w->txtReference->palette().color(QPalette::Active, QPalette::Text),
                  QColor(Qt::red));
    };
    w->Reset_MainForm();
    check("no quote", face);
    w->Get_QuoteInfo(true, addQuote("PAINT-1"), QString());
    check("open quote", window);
    w->Get_QuoteInfo(true, addQuote("PAINT-2", {{"QuoteStatusID", 2}}), QString());
    EXPECT_FALSE(w->txtDesc->isEnabled());
    check("transferred quote", window);
    w->Reset_MainForm();
    check("no quote again", face);

    // The boxes the window gives back one by one take the window colour with their use: the
    // number box after a reset and after a number no quote has, the customer boxes of a new quote.
    const auto windowColour = [&](const char* state, std::initializer_list<QWidget*> given) {
        SCOPED_TRACE(state);
        for (QWidget* box : given) {
            EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
            EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Base), window)
                << box->objectName().toStdString();
        }
    };
    windowColour("reset", {w->txtQuote});
    w->mnuFileNew_Click();
    windowColour("new quote", {w->txtQuote, w->cboFrom, w->lmeCustomer});
    w->Get_QuoteInfo(true, addQuote("PAINT-3", {{"QuoteStatusID", 2}}), QString());
    {
        ui::ScriptedResponder notFound;
        notFound.answer(ui::vbNo);
        w->Get_QuoteInfo(false, 0, "NO-SUCH-QUOTE");
        ASSERT_EQ(notFound.boxes().size(), 1);
        EXPECT_EQ(notFound.boxes()[0].title, "Quote Not Found");
    }
    windowColour("no such quote", {w->txtQuote});
    EXPECT_EQ(w->lmeCustomer->palette().color(QPalette::Active, QPalette::Base), face);
}

namespace {
// What a user sees of each control and command: on or off, the box's colour and its text.
QStringList shownState(frmMain& w) {
    QStringList state;
    for (QWidget* c : w.centralWidget()->findChildren<QWidget*>()) {
        const auto* box = qobject_cast<QLineEdit*>(c);
        state << QString("%1 %2 %3 %4 %5")
                     .arg(c->metaObject()->className(), c->objectName())
                     .arg(c->isEnabled())
                     .arg(c->palette().color(QPalette::Active, QPalette::Base).name())
                     .arg(box ? '"' + box->text() + '"' : QString());
    }
    for (QAction* a : w.findChildren<QAction*>())
        state << QString("%1 %2").arg(a->text()).arg(a->isEnabled());
    return state;
}

// The entries of a state that differ from the one expected; empty when none does.
std::string differences(const QStringList& state, const QStringList& expected) {
    if (state.size() != expected.size()) return "another number of controls";
    QStringList differ;
    for (qsizetype i = 0; i < state.size(); ++i)
        if (state[i] != expected[i]) differ << state[i] + " (expected " + expected[i] + ")";
    if (differ.size() > 10)
        differ = differ.first(10) << QString("and %1 more").arg(differ.size() - 10);
    return differ.join("\n").toStdString();
}
} // namespace

// An automatic run leaves the controls on between two quotes; each quote must still open as
// after a reset, and the run's end leave the window as a reset does.
TEST_P(WindowStateTest, AnAutomaticRunShowsEachQuoteAndItsEndAsAResetWould) {
    // transferred: its controls are locked; its header texts are its own
    addQuote("RUN-1", {{"QuoteStatusID", 2},
                       {"quPONumber", "PO-RUN-1"},
                       {"quDesc", "The first"},
                       {"quReference", "REF-1"},
                       {"quShipVia", "CCT"},
                       {"CustContact", "Ann Smith"}});
    addQuote("RUN-2", {{"quPONumber", "PO-RUN-2"}, {"quShipVia", "CCT"}}); // the same ship via
    g_bolAutoTransfer = true;
    const auto afterReset = [&](const QString& number) {
        w->Reset_MainForm();
        if (!number.isEmpty()) w->Get_QuoteInfo(false, 0, number);
        return shownState(*w);
    };
    // The list of recent quotes is part of the state: it holds both, in the order of the run.
    afterReset("RUN-2");
    const QStringList locked = afterReset("RUN-1"), open = afterReset("RUN-2"),
                      none = afterReset(QString());
    ASSERT_NE(differences(open, none), "");
    ASSERT_NE(differences(open, locked), "");

    w->openRunQuote("RUN-1");
    EXPECT_EQ(differences(shownState(*w), locked), "");
    w->resetAfterRunQuote();
    w->openRunQuote("RUN-2");
    EXPECT_EQ(differences(shownState(*w), open), "");
    w->resetAfterRunQuote();
    w->endRun();
    EXPECT_EQ(differences(shownState(*w), none), "");

    // A quote gone since the run listed it opens nothing and leaves no quote shown; the
    // Transfer command then fails it alone.
    w->openRunQuote("RUN-2");
    w->resetAfterRunQuote();
    w->openRunQuote("RUN-GONE");
    EXPECT_FALSE(g_bolAutoTransferError);
    EXPECT_EQ(g_udtQuote.QuoteID, 0);
    EXPECT_EQ(differences(shownState(*w), none), "");

    // A box the next quote brings before its header is shown (its customer on hold) does not
    // stand over the last quote's texts.
    addQuote("RUN-HOLD", {{"AccPacID", "1190"}});
    w->openRunQuote("RUN-1");
    w->resetAfterRunQuote();
    {
        ui::ScriptedResponder boxes;
        std::string behind;
        boxes.answer(ui::vbOK, [&] {
            behind = QStringList{w->txtPONumber->text(), w->txtDesc->text(), w->lmeCustomer->text()}
                         .join('|')
                         .toStdString();
        });
        w->openRunQuote("RUN-HOLD");
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].title, "Quote On Hold");
        EXPECT_EQ(behind, "||") << "PO number | description | customer";
    }
    EXPECT_EQ(w->lmeCustomer->text(), "1190");
    g_bolAutoTransferError = g_bolAutoTransfer = false;
}

TEST_P(WindowStateTest, AnExpiredQuoteAsksAndLocksOnlyOnYes) {
    const int id = addQuote("EXP-1", {{"quDateExpire", QDate::currentDate().addDays(-1)}});
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbNo);
        w->Get_QuoteInfo(true, id, QString());
        EXPECT_EQ(boxes.boxes().size(), 1);
    }
    EXPECT_EQ(g_udtQuote.QuoteStatusID, 1);
    EXPECT_FALSE(w->m_bolQuoteChanged);
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbYes);
    w->Get_QuoteInfo(true, id, QString());
    EXPECT_EQ(g_udtQuote.QuoteStatusID, 4);
    EXPECT_TRUE(w->m_bolQuoteChanged);
    EXPECT_FALSE(w->txtDesc->isEnabled());
    // Opening asked; it wrote nothing.
    EXPECT_EQ(scalar("SELECT QuoteStatusID FROM Quote WHERE QuoteID = ?", {id}).toInt(), 1);
}

TEST_P(WindowStateTest, TheExpiryDateLockFollowsTheCompanyRule) {
    struct Case {
        int lock, type;
        QString user, owner;
        bool enabled;
    };
    const Case cases[] = {
        {0, 2, "SALES1", "SALES2", true},  {1, 0, "ADMIN", "SALES2", true},
        {1, 0, "SALES1", "SALES1", false}, {1, 1, "SALES1", "SALES1", true},
        {1, 1, "SALES2", "SALES1", false}, {1, 2, "ADMIN", "ADMIN", false},
    };
    g_udtQuote.QuoteID = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QString("lock %1 type %2 %3").arg(c.lock).arg(c.type).arg(c.user).toStdString());
        setDefaults({{"mdExpireLock", c.lock}, {"mdExpLockType", c.type}});
        if (c.user != currentSession().userId().trimmed())
            signOnAs(c.user, c.user == "ADMIN" ? "ADMIN" : c.user);
        g_udtQuote.quUserEnter = c.owner;
        w->Enable_AllControls(true, false);
        EXPECT_EQ(w->lmeExpiry->isEnabled(), c.enabled);
        EXPECT_EQ(w->gkbExpiry->isEnabled(), c.enabled);
    }
    g_udtQuote.QuoteID = 0;
}

TEST_P(WindowStateTest, RendersTheWindowOffscreen) {
    QDir().mkpath(BV_RENDER_DIR);
    const QString prefix = QString(BV_RENDER_DIR "/") + bvtest::engineName(engine()) + '-';
    w->show();
    QApplication::processEvents();
    ASSERT_TRUE(w->grab().save(prefix + "empty.png"));
    w->mnuFileNew_Click();
    QApplication::processEvents();
    ASSERT_TRUE(w->grab().save(prefix + "new.png"));
    const int id = addQuote("SHOW-1", {{"quDesc", "Warehouse shelving"}, {"quPONumber", "PO-5"}});
    addRow("Details", {{"QuoteID", id},
                       {"Line", 1},
                       {"APItem", "A1-103/0"},
                       {"deDesc", "Shelf"},
                       {"deQuantity", 4},
                       {"deQuotedPrice", 12.5}});
    w->Get_QuoteInfo(true, id, QString());
    QApplication::processEvents();
    ASSERT_TRUE(w->grab().save(prefix + "loaded.png"));
    w->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(w->grab().save(prefix + "maximised.png"));
    EXPECT_GT(w->grab().width(), 0);
}

BV_INSTANTIATE_ENGINES(WindowStateTest);

TEST_P(WindowStateTest, OpenedQuotesShowTheDetailHeadingsOfAClearedWindow) {
    setDefaults({{"mdShowCustItem", 0}, {"mdLeadTime", 0}});
    w->Reload_QuoteDefaults();
    w->Clear_TheForm();
    const auto headings = [&] {
        QStringList cells;
        for (int c = 0; c < w->msfgMain->Cols(); ++c)
            cells << w->msfgMain->TextMatrix(0, c) + '/' +
                         QString::number(w->msfgMain->ColWidth(c));
        return cells;
    };
    const QStringList cleared = headings();
    ASSERT_FALSE(w->msfgMain->TextMatrix(0, 5).isEmpty());
    EXPECT_EQ(w->msfgMain->ColWidth(4), 0);
    EXPECT_EQ(w->msfgMain->ColWidth(25), 0);
    EXPECT_GT(w->msfgMain->ColWidth(5), 0);
    for (const char* number : {"HEAD-1", "HEAD-2"}) {
        const int id = addQuote(number);
        for (int line : {1, 2})
            addRow("Details", {{"QuoteID", id},
                               {"Line", line},
                               {"APItem", "A1-103/0"},
                               {"deDesc", "Shelf"},
                               {"deQuantity", 4},
                               {"deQuotedPrice", 12.5}});
        ui::ScriptedResponder boxes;
        w->Get_QuoteInfo(true, id, QString());
        ASSERT_EQ(g_rsDetails.recordCount(), 2) << number;
        EXPECT_EQ(headings(), cleared) << number;
        EXPECT_EQ(w->msfgMain->Rows(), 3) << number;
        EXPECT_EQ(w->msfgMain->TextMatrix(2, 5), "Shelf") << number;
    }
    // A column the company shows again comes back at its heading's width.
    setDefaults({{"mdShowCustItem", 1}});
    w->Reload_QuoteDefaults();
    w->Clear_TheForm();
    EXPECT_GT(w->msfgMain->ColWidth(4), 0);
    EXPECT_EQ(headings().mid(5), cleared.mid(5));
    EXPECT_EQ(w->msfgMain->ColWidth(25), 0);
}

TEST_P(WindowStateTest, LeavingAPageSavesAStoredQuotesChangedHeader) {
    const int id = addQuote("TAB-1", {{"quDesc", "Before"}});
    w->Get_QuoteInfo(true, id, QString());
    w->sstMain->setCurrentIndex(1);
    w->txtDesc->setText("After");
    w->m_bolQuoteChanged = true;
    w->sstMain->setCurrentIndex(2);
    EXPECT_EQ(scalar("SELECT quDesc FROM Quote WHERE QuoteID = ?", {id}).toString(), "After");
    EXPECT_FALSE(w->m_bolQuoteChanged);
    EXPECT_EQ(w->pdsMain->panelText(1),
              "Tax information and calculations. Miscellaneous Charges information.");
    // Pages shown by code (a reset) save nothing and ask nothing.
    w->txtDesc->setText("Unsaved");
    w->m_bolQuoteChanged = true;
    ui::ScriptedResponder boxes;
    w->Clear_TheForm();
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(scalar("SELECT quDesc FROM Quote WHERE QuoteID = ?", {id}).toString(), "After");
}

// The Details menu belongs to the quote page: a click on another page's tab takes it away and
// one on the quote page's brings it back.
TEST_P(WindowStateTest, TheDetailsMenuGoesWithTheQuotePage) {
    showWindow();
    w->Get_QuoteInfo(true, addQuote("TAB-D"), QString());
    QTabBar* tabs = w->sstMain->tabBar();
    ASSERT_TRUE(w->mnuDetails->menuAction()->isEnabled());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(w->sstMain->currentIndex(), 1);
    EXPECT_FALSE(w->mnuDetails->menuAction()->isEnabled());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    EXPECT_TRUE(w->mnuDetails->menuAction()->isEnabled());
}

// Refresh (F2) on a new quote with its customer saves it, then shows it as stored.
TEST_P(WindowStateTest, RefreshStoresANewQuoteAndReadsItAgain) {
    showWindow();
    newQuoteTypingCustomer("1340");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(w->mnuFileRefresh->isEnabled());
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbYes); // no details or charges: saved all the same
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(bvtest::boxTitles(boxes), QStringList{"No Details or Charges"});
    ASSERT_NE(g_udtQuote.QuoteID, 0);
    EXPECT_EQ(count("Quote", "QuoteID = ? AND AccPacID = '1340'", {g_udtQuote.QuoteID}), 1);
    EXPECT_EQ(w->txtQuote->text(), g_udtQuote.QuoteNumber.trimmed());
    EXPECT_FALSE(w->m_bolQuoteChanged);
}

// A locked quote greys the text of its lines; a copy waiting for its typed number greys its
// header's own fields and its lines, which take their colours again with the number.
TEST_P(WindowStateTest, LockedAndWaitingQuotesGreyTheirText) {
    const int id = addQuote("GREY-1", {{"QuoteStatusID", 2}, {"quDesc", "Grey"}});
    addRow("Details", {{"QuoteID", id},
                       {"Line", 1},
                       {"deDType", 20},
                       {"deIType", 30},
                       {"APItem", "FA0001"},
                       {"dePriceList", "RETAIL"},
                       {"deQuantity", 1},
                       {"deQuotedPrice", 10}});
    const QColor gray = w->palette().color(QPalette::Disabled, QPalette::Text);
    const auto cellText = [&](int row, int col) {
        w->msfgMain->setCurrentCell(row, col);
        return w->msfgMain->CellForeColor();
    };
    addRow("DMiscCharge", {{"QuoteID", id},
                           {"Line", 1},
                           {"ChargeCode", "FRT"},
                           {"ChDesc", "Freight"},
                           {"Amount", 25}});
    w->Get_QuoteInfo(true, id, QString());
    EXPECT_EQ(cellText(1, 5), gray);
    EXPECT_EQ(w->msfgMain->ForeColorFixed(), gray);
    // Every grid of a locked quote shows its text greyed, not only its headings.
    for (ui::FlexGrid* grid :
         {w->msfgMain, w->msfgLocation, w->msfgTax, w->msfgCharge, w->msfgSSplit, w->flgOption})
        EXPECT_EQ(grid->ForeColor(), gray) << grid->objectName().toStdString();
    ASSERT_GT(w->msfgCharge->Rows(), 1);
    const QTableView* charges = w->msfgCharge->findChild<QTableView*>();
    ASSERT_TRUE(charges);
    EXPECT_EQ(charges->model()->index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(), gray);

    setDefaults({{"anQuote", 0}});
    w->quoteFinder = [&](int) { return id; };
    ui::ScriptedResponder boxes;
    w->mnuFileCopyQuote->trigger();
    ASSERT_EQ(g_udtQuote.QuoteID, 0);
    EXPECT_EQ(w->txtDesc->palette().color(QPalette::Text), gray);
    EXPECT_EQ(w->cboStatus->palette().color(QPalette::ButtonText), gray);
    EXPECT_EQ(cellText(1, 5), gray);
    EXPECT_FALSE(w->lblQuoteDate->isEnabled());
    EXPECT_FALSE(w->lblQuSubtotal->isEnabled());
    // The typed number brings the header back.
    showWindow();
    w->txtQuote->setFocus();
    w->txtQuote->selectAll();
    QTest::keyClicks(w->txtQuote, "GREY-2");
    QTest::keyClick(w->txtQuote, Qt::Key_Tab); // the fields below take no focus until then
    EXPECT_TRUE(w->lblQuoteDate->isEnabled());
    EXPECT_TRUE(w->lblQuSubtotal->isEnabled());
    EXPECT_NE(w->txtDesc->palette().color(QPalette::Text), gray);
    EXPECT_FALSE(cellText(1, 5).isValid());
    EXPECT_FALSE(w->msfgCharge->ForeColor().isValid());
}

// A copy waiting for its typed number takes no typing or choice in its header's own fields, so
// no status chosen there brings its pages and Save back; the number does.
TEST_P(WindowStateTest, ACopyWaitingForItsNumberTakesNoEntryInItsHeader) {
    const int id = addQuote("WAIT-1", {{"quDesc", "Waiting"}});
    setDefaults({{"anQuote", 0}});
    w->quoteFinder = [&](int) { return id; };
    showWindow();
    ui::ScriptedResponder boxes;
    w->mnuFileCopyQuote->trigger();
    ASSERT_EQ(w->txtQuote->text(), "** Enter Quote Number **");
    const QString po = w->txtPONumber->text();
    QTest::mouseClick(w->txtPONumber, Qt::LeftButton);
    QTest::keyClicks(w->txtPONumber, "X");
    EXPECT_EQ(w->txtPONumber->text(), po);
    const int status = w->cboStatus->currentIndex();
    QTest::keyClick(w->cboStatus, Qt::Key_Down);
    EXPECT_EQ(w->cboStatus->currentIndex(), status);
    EXPECT_FALSE(w->sstMain->isEnabled());
    EXPECT_FALSE(w->mnuFileSave->isEnabled());
    for (QWidget* c : std::initializer_list<QWidget*>{w->txtDesc, w->txtReference, w->lmeLocation,
                                                      w->lmeShip, w->cboType, w->chkTranComm})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_TRUE(w->lmeCustomer->isEnabled()); // the customer stands above the pages

    w->txtQuote->setFocus();
    w->txtQuote->selectAll();
    QTest::keyClicks(w->txtQuote, "WAIT-2");
    QTest::keyClick(w->txtQuote, Qt::Key_Tab);
    QTest::mouseClick(w->txtPONumber, Qt::LeftButton);
    EXPECT_TRUE(w->sstMain->isEnabled());
    EXPECT_TRUE(w->cboStatus->isEnabled());
    EXPECT_TRUE(w->txtPONumber->hasFocus());
    QTest::keyClicks(w->txtPONumber, "X");
    EXPECT_EQ(w->txtPONumber->text(), po + "X");
    EXPECT_TRUE(w->mnuFileSave->isEnabled());
}

TEST_P(WindowStateTest, ReloadingTheDefaultsAppliesThemBothWays) {
    setDefaults({{"mdShowCustItem", 0}, {"mdHideSSplit", 1}, {"mdHideDiscount", 1}});
    w->Reload_QuoteDefaults();
    EXPECT_EQ(w->msfgMain->ColWidth(4), 0);
    EXPECT_FALSE(w->sstMain->isTabVisible(4));
    EXPECT_EQ(w->msfgMain->ColWidth(15), 0);
    EXPECT_FALSE(w->mnuConfigSub[10]->isVisible());
    setDefaults({{"mdShowCustItem", 1}, {"mdHideSSplit", 0}, {"mdHideDiscount", 0}});
    w->Reload_QuoteDefaults();
    EXPECT_EQ(w->msfgMain->ColWidth(4), 1230);
    EXPECT_TRUE(w->sstMain->isTabVisible(4));
    EXPECT_EQ(w->msfgMain->ColWidth(15), 1380);
    EXPECT_TRUE(w->mnuConfigSub[10]->isVisible());
}

// The tab control taking the focus explains the page shown and starts the page's grids on
// their heading row; Tab and Shift+Tab from it go into the page's grid or back to the customer.
TEST_P(WindowStateTest, TheTabControlInFocusExplainsItsPageAndLeadsIntoItsGrids) {
    showWindow();
    w->Get_QuoteInfo(true, addQuote("TAB-F"), QString());
    for (int page : {3, 5, 7})
        w->sstMain->setTabVisible(page, true);
    QTabBar* tabs = w->sstMain->tabBar();
    const struct {
        int page;
        const char* text;
    } focusTexts[] = {
        {0, "Main Quote tab, including information specific to the quote and the Item Details."},
        {2, "Tax information and calculations. Miscellaneous Charges information."},
        {3, "Optional Fields information."},
        {4, "Salesperson sales split and commission information."},
        {5, "Multicurrency Rate information."},
        {6, "Quote financial totals and Quote notes."},
        {7, "Rejected Quote details and information entry for monitoring."},
    };
    for (const auto& c : focusTexts) {
        SCOPED_TRACE(c.page);
        w->sstMain->setCurrentIndex(c.page);
        w->txtDesc->setFocus();
        w->pdsMain->setPanelText(1, "Before");
        tabs->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(w->pdsMain->panelText(1), QString(c.text));
    }

    // The grids of the taxes and the split start again from their heading row.
    w->sstMain->setCurrentIndex(2);
    w->msfgTax->setRow(1);
    w->txtDesc->setFocus();
    tabs->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w->msfgTax->Row(), 0);
    QTest::keyClick(tabs, Qt::Key_Tab);
    EXPECT_TRUE(w->msfgTax->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == w->msfgTax);
    EXPECT_EQ(w->msfgTax->Row(), 1);
    EXPECT_EQ(w->msfgTax->Col(), 0);
    w->sstMain->setCurrentIndex(4);
    tabs->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tabs, Qt::Key_Tab);
    EXPECT_EQ(w->msfgSSplit->Row(), 1);
    EXPECT_EQ(w->msfgSSplit->Col(), 0);
    for (int page : {2, 3, 4}) {
        SCOPED_TRACE(page);
        w->sstMain->setCurrentIndex(page);
        tabs->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tabs, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), w->gkbDetCustomer);
    }
}

// Leaving the charges page of a new quote and answering No keeps the amount being typed in the
// window, stores nothing, and leaves both grids of the page without a current row.
TEST_P(WindowStateTest, LeavingTheChargesPageOfANewQuoteKeepsTheTypedAmountOnNo) {
    showWindow();
    newQuoteTypingCustomer("1340");
    if (HasFatalFailure()) return;
    QTabBar* tabs = w->sstMain->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    ASSERT_EQ(w->sstMain->currentIndex(), 2);
    w->mnuPopMiscSub[0]->trigger();
    ASSERT_EQ(g_udtMiscCharge.size(), 1u);
    g_udtMiscCharge[0].ChargeCode = "FRT";
    w->msfgCharge->setTextMatrix(1, 1, "FRT");
    bvtest::clickCell(*w->msfgCharge, 1, 3);
    ASSERT_TRUE(w->m_chargeEditor->isEditing());
    QLineEdit* amount = w->m_chargeEditor->editor();
    amount->selectAll();
    QTest::keyClicks(amount, "40");
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbNo);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    ASSERT_EQ(w->sstMain->currentIndex(), 0);
    EXPECT_EQ(bvtest::boxTitles(boxes), QStringList{"Add New Quote"});
    EXPECT_DOUBLE_EQ(g_udtMiscCharge[0].Amount, 40);
    EXPECT_EQ(g_udtQuote.QuoteID, 0);
    EXPECT_EQ(w->msfgCharge->Row(), 0);
    EXPECT_EQ(w->msfgTax->Row(), 0);
}
