// The own customer window driven offscreen on both engines: create, save, reopen, hand over to
// the quote, required information, a save that fails on closing, deletion, and a render.
#include "ErpSetup.h"

#include "bravanto/Globals.h"
#include "bravanto/customerwindow/frmCustomer.h"
#include "bravanto/optfields/OptionGrid.h"
#include "bravanto/quotewindow/frmMain.h"
#include "bravanto/shell/frmAbout.h"
#include "editbox/TeskEditbox.h"
#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Store.h"
#include "platform/runtime/Dates.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StatusBar.h"
#include "roravado/frmRORavado.h"
#include "tests/program_support/ProgramFixture.h"
#include "tests/program_support/UserInput.h"
#include "vevovado/frmVEVovado.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>

namespace {
// An ERP finder answered by choosing the row of its code; whether the hourglass showed and the
// window's status text while it was open are kept.
ui::ScriptedResponder::ModalDriver pickInFinder(const QString& code, frmCustomer& f, bool& busy,
                                                QString& status) {
    return [code, &f, &busy, &status](QDialog& d) {
        auto& finder = static_cast<roravado::frmRORavado&>(d);
        busy = ui::hourglassShown();
        status = f.pdsCustomer->panelText(1);
        for (int row = 1; row < finder.FinderGrid->Rows(); ++row)
            if (finder.FinderGrid->TextMatrix(row, 0) == code) {
                finder.FinderGrid->setCurrentCell(row, 0);
                finder.FinderGrid->setRowSel(row);
            }
        finder.gkbSelect->setEnabled(true);
        finder.gkbSelect->click();
    };
}
} // namespace

class CustomerWindowTest : public bvtest::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cnn().execute("UPDATE Defaults SET Company = ?, mdOptFieldsAR = 1, cuGroupCode = 'RTL', "
                      "cuTaxGroup = 'BC', cuTaxClass1 = '1', cuTaxClass2 = '2', cuCustType = 2",
                      {demoCompanyId()});
        loadDefaults();
        g_udtQuote = bvQuoteInformation();
        setMultiCurrency(false);
    }
    void TearDown() override {
        w.reset();
        g_rsDefaults = adodb::Recordset();
        g_udtQuote = bvQuoteInformation();
        ProgramTest::TearDown();
    }
    void loadDefaults() {
        g_rsDefaults = cnn().query("SELECT * FROM Defaults");
        g_strVersionAR = "60A";
    }
    frmCustomer& open(long id = 0, bool forQuote = false) {
        w = std::make_unique<frmCustomer>();
        w->m_lngCustID = id;
        w->m_bolNewFromMain = forQuote;
        w->show();
        QApplication::processEvents();
        return *w;
    }
    // A new customer with what the save requires, through the boxes.
    void fillNew(frmCustomer& f, const QString& number) {
        f.lmeCustomerID->setFocus();
        QTest::keyClicks(f.lmeCustomerID, number);
        f.txtName->setText("Harbour Supplies Ltd");
        QLineEdit* phone = f.mebPhone->isVisible() ? f.mebPhone : f.txtPhone;
        phone->setText("(604) 555-1234");
        f.m_bolCustChanged = true;
    }
    // The user's click on a button of the tool bar.
    static void clickTool(frmCustomer& f, const QString& text) {
        for (QAction* a : f.tlbCustomer->actions())
            if (a->text().trimmed() == text)
                QTest::mouseClick(f.tlbCustomer->widgetForAction(a), Qt::LeftButton);
    }
    static bool toolEnabled(frmCustomer& f, const QString& text) {
        for (QAction* a : f.tlbCustomer->actions())
            if (a->text().trimmed() == text) return f.tlbCustomer->widgetForAction(a)->isEnabled();
        return false;
    }
    static void clickTaxCell(frmCustomer& f, int row, int col) {
        ui::FlexGrid* grid = f.msfgCustomer;
        const QRect cell = grid->cellRect(row, col);
        QTest::mouseClick(grid->cellArea(), Qt::LeftButton, {},
                          grid->cellArea()->mapFrom(grid, cell.center()));
    }
    // The ERP company keeps one currency or several, its receivables ledger alike.
    static void setMultiCurrency(bool on) {
        g_objSession->store().updateOnlyRecord(*erp::sim::Catalogue::instance().view("CS0001"),
                                               {{"MULTICURSW", on ? 1 : 0}});
        g_bolMultiCurrAR = on;
    }
    static void setPhoneFormat(int on) {
        g_objSession->store().updateOnlyRecord(*erp::sim::Catalogue::instance().view("CS0001"),
                                               {{"PHONEFMT", on}});
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) {
        adodb::Recordset rs = cnn().query(sql, params);
        return rs.eof() ? QVariant() : rs.field(0).value();
    }
    // A new customer in the window, given the field of the ERP's customer set-up (added by no
    // one but the user) by Insert Single Optional Field; the field's code cell is left with Tab.
    frmCustomer& newCustomerWithField(const QString& code, const QString& description, int type,
                                      int length) {
        bvtest::insertErpRecord("AR0500", "AR",
                                {{"OPTFIELD", code},
                                 {"LOCATION", 0},
                                 {"FDESC", description},
                                 {"TYPE", type},
                                 {"LENGTH", length},
                                 {"INITFLAG", 0}});
        bvtest::insertErpRecord("CS0011", "CS",
                                {{"OPTFIELD", code}, {"FDESC", description}, {"TYPE", type}});
        frmCustomer& f = open();
        QApplication::setActiveWindow(&f);
        f.mnuFileSub_Click(0);
        f.mnuFileOptSub[1]->trigger(); // Insert Single Optional Field
        QLineEdit* box = f.m_optFields->editor().editor();
        QTest::keyClicks(box, code);
        QTest::keyClick(box, Qt::Key_Tab);
        return f;
    }

    std::unique_ptr<frmCustomer> w;
};

TEST_P(CustomerWindowTest, NewCustomerTakesTheDefaultsAndIsStoredWithItsClassesAndFields) {
    frmCustomer& f = open();
    EXPECT_FALSE(f.sstCustomer->widget(0)->isEnabled()) << "no customer: boxes greyed";
    f.mnuFileSub_Click(0);
    EXPECT_EQ(f.lmeGroupCode->text(), "RTL");
    EXPECT_EQ(f.cboCustType->currentIndex(), 2);
    ASSERT_EQ(f.m_intTaxCount, 2);
    EXPECT_EQ(f.msfgCustomer->TextMatrix(1, 0), "GST");
    EXPECT_EQ(f.msfgCustomer->TextMatrix(2, 1), "2");
    fillNew(f, "HARB01");
    // A class typed into the grid is the class stored.
    ASSERT_TRUE(f.m_taxEditor->editCell(2, 1));
    f.m_taxEditor->editor()->setText("1");
    ASSERT_TRUE(f.m_taxEditor->commit());
    f.m_optFields->rows().moveFirst();
    f.m_optFields->rows().setValue("ofValue", "GOLD");
    f.m_optFields->rows().update();

    f.mnuFileSub_Click(1);
    const int id =
        scalar("SELECT CustomerID FROM Customer WHERE CustomerNumber = 'HARB01'").toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar("SELECT cuPhone FROM Customer WHERE CustomerID = ?", {id}).toString(),
              "6045551234");
    EXPECT_EQ(scalar("SELECT cuTaxClass2 FROM Customer WHERE CustomerID = ?", {id}).toString(),
              "1");
    EXPECT_EQ(scalar("SELECT cuCustType FROM Customer WHERE CustomerID = ?", {id}).toInt(), 2);
    EXPECT_EQ(scalar("SELECT ofValue FROM OptFieldAR WHERE CustomerID = ?", {id}).toString(),
              "GOLD");
    EXPECT_FALSE(f.m_bolCustChanged);
    EXPECT_TRUE(f.tlbExport->isEnabled());

    // Reopened by id it shows what was stored, the phone formatted again.
    frmCustomer& again = open(id);
    EXPECT_EQ(again.lmeCustomerID->text(), "HARB01");
    EXPECT_EQ(again.txtName->text(), "Harbour Supplies Ltd");
    QLineEdit* phone = again.mebPhone->isVisible() ? again.mebPhone : again.txtPhone;
    EXPECT_EQ(phone->text().trimmed(), "(604) 555-1234");
    EXPECT_EQ(again.flgOption->TextMatrix(1, 2), "GOLD");
    EXPECT_EQ(again.msfgCustomer->TextMatrix(2, 1), "1");
    again.txtName->setText("Harbour Supplies Limited");
    again.m_bolCustChanged = true;
    EXPECT_TRUE(again.close());
    EXPECT_EQ(scalar("SELECT cuFullName FROM Customer WHERE CustomerID = ?", {id}).toString(),
              "Harbour Supplies Limited");
}

// An optional time is typed and shown on the 12-hour clock, as typed, and kept on the 24-hour
// one.
TEST_P(CustomerWindowTest, OptionalTimesAreTypedAndShownOnTheTwelveHourClock) {
    frmCustomer& f = newCustomerWithField("OPENS", "Opens at", 4, 8);
    ui::GridEditor& cells = f.m_optFields->editor();
    QLineEdit* box = cells.editor();
    const int row = f.flgOption->Row();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(f.flgOption->Col(), 2);
    const struct {
        const char* typed;
        QString shown;
        QString stored;
    } cases[] = {
        {"0305p", "03:05 PM", "150500"},
        {"0930a", "09:30 AM", "093000"},
        {"1215a", "12:15 AM", "001500"},
        {"1215p", "12:15 PM", "121500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(cells.editCell(row, 2));
        box->selectAll();
        QTest::keyClicks(box, c.typed);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(f.flgOption->TextMatrix(row, 2), c.shown);
        f.m_optFields->rows().setAbsolutePosition(row);
        EXPECT_EQ(f.m_optFields->rows().field("ofValue").toString(), c.stored);
    }
    // An hour alone is no time: told, and the stored time stays.
    ASSERT_TRUE(cells.editCell(row, 2));
    box->selectAll();
    QTest::keyClicks(box, "1");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(responder.boxes().value(0).title, "Invalid Entry");
    f.m_optFields->rows().setAbsolutePosition(row);
    EXPECT_EQ(f.m_optFields->rows().field("ofValue").toString(), "121500");
}

// Only a date is taken into a date field: the cell emptied and left keeps the date, in both
// schemes.
TEST_P(CustomerWindowTest, AnOptionalDateCellEmptiedKeepsItsDate) {
    const QString date = runtime::shortDate(QDate(2031, 3, 15));
    const auto typeThenEmpty = [&](frmCustomer& f, int col) {
        ui::GridEditor& cells = f.m_optFields->editor();
        QLineEdit* box = cells.editor();
        const int row = f.flgOption->Row();
        for (const QString& typed : {date, QString()}) {
            ASSERT_TRUE(cells.editCell(row, col));
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, typed);
            QTest::keyClick(box, Qt::Key_Tab);
        }
        EXPECT_EQ(f.flgOption->TextMatrix(row, col), date);
        f.m_optFields->rows().setAbsolutePosition(row);
    };
    ui::ScriptedResponder responder;
    {
        frmCustomer& f = newCustomerWithField("SINCE", "Customer since", 3, 9);
        typeThenEmpty(f, 2);
        EXPECT_EQ(f.m_optFields->rows().field("ofVDate").toDate(), QDate(2031, 3, 15));
        f.m_bolCustChanged = false;
        f.m_optFields->setChanged(false);
    }

    bvtest::setErpRelease("AR", "52A");
    bvtest::insertErpRecord("AR0005", "AR", {{"SWDATEC", 1}, {"TEXTDATEC", "Since"}});
    frmCustomer& f = open();
    QApplication::setActiveWindow(&f);
    f.mnuFileSub_Click(0);
    f.sstCustomer->setCurrentIndex(2);
    ASSERT_TRUE(f.m_optFields->editor().editCell(1, 1));
    typeThenEmpty(f, 1);
    EXPECT_EQ(f.m_optFields->rows().field("optValue").toString(), date);
    EXPECT_TRUE(responder.boxes().isEmpty()) << responder.prompts().join("\n").toStdString();
    f.m_bolCustChanged = false;
    f.m_optFields->setChanged(false);
}

// The older scheme's amount emptied and left is the number 0, shown in the home currency and
// stored as 0.
TEST_P(CustomerWindowTest, AnOlderOptionalAmountEmptiedIsStoredAsZero) {
    bvtest::setErpRelease("AR", "52A");
    bvtest::insertErpRecord("AR0005", "AR", {{"SWAMTC", 1}, {"TEXTAMTC", "Limit"}});
    frmCustomer& f = open();
    QApplication::setActiveWindow(&f);
    f.mnuFileSub_Click(0);
    fillNew(f, "AMT01");
    f.sstCustomer->setCurrentIndex(2);
    ASSERT_EQ(f.flgOption->TextMatrix(1, 0), "Limit");
    ui::GridEditor& cells = f.m_optFields->editor();
    QLineEdit* box = cells.editor();
    for (const QString& typed : {QString("12.5"), QString()}) {
        ASSERT_TRUE(cells.editCell(1, 1));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    EXPECT_EQ(f.flgOption->TextMatrix(1, 1), "0.00");
    ui::ScriptedResponder responder;
    f.mnuFileSub_Click(1);
    EXPECT_TRUE(responder.boxes().isEmpty()) << responder.prompts().join("\n").toStdString();
    const int id = scalar("SELECT CustomerID FROM Customer WHERE CustomerNumber = 'AMT01'").toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(
        scalar("SELECT optValue FROM OptionalAR52 WHERE CustomerID = ? AND optNumber = 8", {id})
            .toString()
            .trimmed(),
        "0");
}

// A field code picked in the finder that the customer already has: OK keeps the code in the box,
// with the cell empty and the added row waiting; Cancel takes the row away.
TEST_P(CustomerWindowTest, AFieldPickedInTheFinderThatTheCustomerHasStaysInTheBox) {
    frmCustomer& f = open();
    QApplication::setActiveWindow(&f);
    f.mnuFileSub_Click(0);
    const int fields = f.m_optFields->rows().recordCount();
    ASSERT_EQ(f.flgOption->TextMatrix(1, 0), "CIGLEVEL");
    f.mnuFileOptSub[1]->trigger(); // Insert Single Optional Field
    const int row = f.flgOption->Row();
    ASSERT_EQ(row, fields + 1);
    ui::GridEditor& cells = f.m_optFields->editor();
    ui::ScriptedResponder responder;
    bool busy = false;
    QString status;
    const auto refusals = [&] {
        QStringList said;
        for (const auto& box : responder.boxes())
            if (box.title == "Invalid Entry") said << box.prompt;
        return said;
    };
    responder.answerModal(pickInFinder("CIGLEVEL", f, busy, status)).answer(ui::vbOK);
    QTest::keyClick(cells.editor(), Qt::Key_F5);
    EXPECT_EQ(refusals(),
              QStringList{"The entered Optional Field already exists for this Customer.\r\n\n"
                          "Please enter a different Optional Field or use the finder."});
    ASSERT_TRUE(cells.isEditing());
    EXPECT_EQ(f.flgOption->Row(), row);
    EXPECT_EQ(cells.editor()->text(), "CIGLEVEL");
    EXPECT_EQ(f.flgOption->TextMatrix(row, 0), "");
    EXPECT_EQ(f.m_optFields->rows().recordCount(), fields + 1);
    EXPECT_TRUE(f.m_optFields->newFieldPending());

    responder.answerModal(pickInFinder("CIGLEVEL", f, busy, status)).answer(ui::vbCancel);
    QTest::keyClick(cells.editor(), Qt::Key_F5);
    QCoreApplication::processEvents();
    EXPECT_EQ(refusals().size(), 2);
    EXPECT_EQ(f.m_optFields->rows().recordCount(), fields);
    EXPECT_FALSE(f.m_optFields->newFieldPending());
    f.m_bolCustChanged = false;
    f.m_optFields->setChanged(false);
}

// The older scheme's code finder names the ERP's optional-field values.
TEST_P(CustomerWindowTest, TheOlderSchemesValueFinderNamesTheErp) {
    bvtest::setErpRelease("AR", "52A");
    bvtest::insertErpRecord("AR0005", "AR",
                            {{"SWOPFLC1", 1}, {"TEXTOPFLC1", "Region"}, {"CODEOPFLC1", "REG"}});
    frmCustomer& f = open();
    QApplication::setActiveWindow(&f);
    f.mnuFileSub_Click(0);
    f.sstCustomer->setCurrentIndex(2);
    ui::FlexGrid& grid = *f.flgOption;
    QRect cell = grid.cellRect(1, 1);
    cell.moveTopLeft(grid.cellArea()->mapFrom(&grid, cell.topLeft()));
    QTest::mouseClick(grid.cellArea(), Qt::LeftButton, {}, cell.center());
    QToolButton* finder = f.m_optFields->editor().finderButton();
    ASSERT_TRUE(finder->isVisible());
    EXPECT_EQ(finder->toolTip(), "Sage Accpac ERP Optional Fields Value Finder");
}

// A read by id that finds no customer still reads the older scheme's fields; the newer
// scheme reads none.
TEST_P(CustomerWindowTest, AnIdNotFoundReadsOnlyTheOlderSchemesFields) {
    bvtest::insertErpRecord("AR0005", "AR",
                            {{"SWOPFLC1", 1}, {"TEXTOPFLC1", "Region"}, {"CODEOPFLC1", "REG"}});
    for (const char* release : {"52A", "60A"}) {
        SCOPED_TRACE(release);
        bvtest::setErpRelease("AR", release);
        frmCustomer& f = open(987654);
        EXPECT_EQ(f.m_rsCustomer.recordCount(), 0);
        const bool older = QString(release) == "52A";
        EXPECT_EQ(f.m_optFields->rows().isOpen(), older);
        EXPECT_EQ(f.flgOption->TextMatrix(1, 0) == "Region", older);
    }
}

TEST_P(CustomerWindowTest, OnlyAStoredCustomerIsHandedToTheQuote) {
    g_udtQuote.CustomerID = 77;
    {
        frmCustomer& f = open(0, true);
        // An incomplete customer is not stored; closing drops it and the quote keeps its own.
        f.lmeCustomerID->setFocus();
        QTest::keyClicks(f.lmeCustomerID, "HALF01");
        f.m_bolCustChanged = true;
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK).answer(ui::vbOK);
        f.mnuFileSub_Click(1);
        EXPECT_EQ(responder.boxes().value(0).title, "Required Information Missing");
        EXPECT_EQ(responder.boxes().value(1).title, "Customer Cannot be Saved");
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(g_udtQuote.CustomerID, 77);
    }
    frmCustomer& f = open(0, true);
    fillNew(f, "QUOT01");
    f.mnuFileSub_Click(1);
    const int id =
        scalar("SELECT CustomerID FROM Customer WHERE CustomerNumber = 'QUOT01'").toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(g_udtQuote.CustomerID, id);
    EXPECT_EQ(g_udtQuote.AccPacID, "bv");
    EXPECT_EQ(g_udtQuote.quTaxGroup, "BC");
    EXPECT_EQ(f.newCustomerNumber(), "QUOT01");
    EXPECT_FALSE(f.m_bolNewFromMain);
}

// A window opened for a new customer starts it at its first activation only: coming back from
// another window (the About box here) keeps what was typed, and reads the defaults again.
TEST_P(CustomerWindowTest, ANewCustomerIsStartedOnlyAtTheFirstActivation) {
    frmCustomer& f = open(0, true);
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.lmeGroupCode->text(), "RTL");
    fillNew(f, "ACTV01");
    cnn().execute("UPDATE Defaults SET cuGroupCode = 'WHL'");
    f.mnuHelpSub_Click(3);
    auto abouts = f.findChildren<frmAbout*>();
    ASSERT_EQ(abouts.size(), 1);
    QApplication::setActiveWindow(abouts.value(0));
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.lmeCustomerID->text(), "ACTV01");
    EXPECT_EQ(f.txtName->text(), "Harbour Supplies Ltd");
    EXPECT_EQ(f.lmeGroupCode->text(), "RTL");
    f.m_rsCustDefaults.moveFirst();
    EXPECT_EQ(f.m_rsCustDefaults.value("cuGroupCode").toString(), "WHL");
    f.m_bolCustChanged = false;
}

// Without a field the ERP adds by itself, File > Save from the quote still stores the new
// customer, closes the window and hands the customer over.
TEST_P(CustomerWindowTest, WithoutAutomaticFieldsFileSaveHandsTheNewCustomerOver) {
    g_objSession->store().updateOnlyRecord(*erp::sim::Catalogue::instance().view("AR0500"),
                                           {{"INITFLAG", 0}});
    frmCustomer& f = open(0, true);
    ASSERT_EQ(f.m_optFields->rows().recordCount(), 0);
    fillNew(f, "BARE01");
    ui::ScriptedResponder responder;
    f.mnuFileSub[1]->trigger();
    EXPECT_TRUE(responder.boxes().isEmpty());
    const int id =
        scalar("SELECT CustomerID FROM Customer WHERE CustomerNumber = 'BARE01'").toInt();
    ASSERT_GT(id, 0);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(g_udtQuote.CustomerID, id);
    EXPECT_EQ(f.newCustomerNumber(), "BARE01");
}

TEST_P(CustomerWindowTest, ANumberTakenByAnOwnOrErpCustomerIsRefused) {
    bvtest::addOwnCustomer("OWN01");
    frmCustomer& f = open();
    f.mnuFileSub_Click(0);
    for (const char* number : {"OWN01", "1100"}) {
        SCOPED_TRACE(number);
        f.lmeCustomerID->setFocus();
        f.lmeCustomerID->clear();
        QTest::keyClicks(f.lmeCustomerID, number);
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        EXPECT_FALSE(f.lmeCustomerID_Validate());
        EXPECT_EQ(responder.boxes().value(0).title, "Duplicate Customer Number");
        EXPECT_EQ(f.lmeCustomerID->text(), "");
    }
    QTest::keyClicks(f.lmeCustomerID, "FREE01");
    EXPECT_TRUE(f.lmeCustomerID_Validate());

    // An ERP look-up that fails counts as not found: the number is taken.
    g_objSession->store().simulateLocks(4);
    f.lmeCustomerID->clear();
    QTest::keyClicks(f.lmeCustomerID, "1100");
    {
        ui::ScriptedResponder responder;
        EXPECT_TRUE(f.lmeCustomerID_Validate());
        EXPECT_TRUE(responder.boxes().isEmpty());
    }
}

TEST_P(CustomerWindowTest, TypedCodesBringTheirDefaultsAndARefusedOneKeepsTheFocus) {
    setMultiCurrency(true);
    frmCustomer& f = open();
    QApplication::setActiveWindow(&f);
    f.mnuFileSub_Click(0);
    ASSERT_EQ(f.lmeTaxGroup->text(), "BC");
    ASSERT_GT(f.m_intTaxCount, 0);
    // The group's account set and terms; the account set's currency; the Canadian tax group
    // does not serve US dollars, so it is emptied.
    // The codes are on the settings page.
    for (int page = 0; page < f.sstCustomer->count(); ++page)
        if (f.sstCustomer->widget(page)->isAncestorOf(f.lmeGroupCode))
            f.sstCustomer->setCurrentIndex(page);
    f.lmePriceList->setFocus();
    QTest::keyClicks(f.lmePriceList, "RETAIL");
    f.lmeGroupCode->setFocus();
    ASSERT_TRUE(f.lmeGroupCode->hasFocus());
    ASSERT_FALSE(f.lblPLDesc->text().trimmed().isEmpty());
    f.lmeGroupCode->clear();
    QTest::keyClicks(f.lmeGroupCode, "USA");
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK); // the tax group's own "Invalid Entry"
        f.lmePriceList->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(responder.boxes().value(0).title, "Invalid Entry");
    }
    EXPECT_TRUE(f.lmePriceList->hasFocus());
    EXPECT_EQ(f.lmeAccountSet->text(), "USD");
    EXPECT_EQ(f.lmeTermsCode->text(), "N30");
    EXPECT_EQ(f.lblCurrency->text().trimmed(), "USD");
    EXPECT_EQ(f.lmeTaxGroup->text(), "");
    // The foreign account set empties the price list; the tax table stays until another tax
    // group is chosen.
    EXPECT_EQ(f.lmePriceList->text(), "");
    EXPECT_EQ(f.lblPLDesc->text(), "");
    EXPECT_EQ(f.m_intTaxCount, 2);
    EXPECT_EQ(f.msfgCustomer->TextMatrix(1, 0), "GST");

    f.lmeTermsCode->setFocus();
    f.lmeTermsCode->clear();
    QTest::keyClicks(f.lmeTermsCode, "NOPE");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    f.lmePriceList->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(f.lmeTermsCode->hasFocus());
    EXPECT_EQ(responder.boxes().size(), 1);
    setMultiCurrency(false);
}

// A group brings only what it has: no account set or terms leaves the boxes; a home-currency
// account set hides the currency and keeps the price list.
TEST_P(CustomerWindowTest, AGroupBringsOnlyTheCodesItHas) {
    g_objSession->store().insertRecord(*erp::sim::Catalogue::instance().view("AR0025"),
                                       {{"IDGRP", "BARE"}, {"TEXTDESC", "Bare"}, {"SWACTV", 1}});
    setMultiCurrency(true);
    const struct {
        const char* group;
        const char* accountSet;
        const char* terms;
        const char* priceList;
    } cases[] = {{"BARE", "USD", "COD", ""}, {"WHL", "CAD", "N60", "RETAIL"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        frmCustomer& f = open();
        QApplication::setActiveWindow(&f);
        f.mnuFileSub_Click(0);
        f.sstCustomer->setCurrentIndex(1);
        const auto type = [&](TeskEditbox* box, const QString& code) {
            box->setFocus();
            box->clear();
            QTest::keyClicks(box, code);
            f.lmePriceList->setFocus(Qt::TabFocusReason);
        };
        {
            ui::ScriptedResponder responder;
            responder.answer(ui::vbOK); // BC serves no US dollars: "Invalid Entry"
            type(f.lmeAccountSet, "USD");
        }
        type(f.lmeTermsCode, "COD");
        type(f.lmePriceList, "RETAIL");
        ASSERT_EQ(f.lblCurrency->text().trimmed(), "USD");
        f.lmeTaxGroup->setText("BC");
        ui::ScriptedResponder responder;
        type(f.lmeGroupCode, c.group);
        EXPECT_TRUE(responder.boxes().isEmpty());
        EXPECT_EQ(f.lmeAccountSet->text(), c.accountSet);
        EXPECT_EQ(f.lmeTermsCode->text(), c.terms);
        EXPECT_EQ(f.lmePriceList->text(), "RETAIL");
        EXPECT_EQ(f.lmeTaxGroup->text(), "BC");
        EXPECT_EQ(f.lblCurrency->isVisibleTo(&f), QString(c.group) == "BARE");
        f.m_bolCustChanged = false;
    }
    setMultiCurrency(false);
}

// The tool bar's Save is offered with the File menu's: not in the empty, locked window.
TEST_P(CustomerWindowTest, TheToolBarsSaveGoesWithTheFileMenusSave) {
    frmCustomer& f = open();
    QApplication::setActiveWindow(&f);
    EXPECT_FALSE(f.mnuFileSub[1]->isEnabled());
    EXPECT_FALSE(toolEnabled(f, "Save"));
    // The tab strip is greyed with the data: no page can be chosen until there is a customer.
    EXPECT_FALSE(f.sstCustomer->tabBar()->isEnabled());
    EXPECT_TRUE(f.lmeCustomerID->isEnabled());
    clickTool(f, "New");
    EXPECT_TRUE(f.mnuFileSub[1]->isEnabled());
    EXPECT_TRUE(toolEnabled(f, "Save"));
    EXPECT_TRUE(f.sstCustomer->tabBar()->isEnabled());
}

// The window follows the multicurrency flag of the ERP company's record: the currency of a
// foreign customer and the rate type row with the company's default rate type.
TEST_P(CustomerWindowTest, TheCompanysMulticurrencyFlagDecidesCurrencyAndRateType) {
    const int foreign =
        bvtest::addOwnCustomer("CUR09", {{"cuCurCode", "USD"}, {"cuAccountSet", "CAD"}});
    const struct {
        int company;
        bool receivables; // the receivables ledger's own flag, which does not decide
    } cases[] = {{1, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company);
        g_objSession->store().updateOnlyRecord(*erp::sim::Catalogue::instance().view("CS0001"),
                                               {{"MULTICURSW", c.company}});
        g_bolMultiCurrAR = c.receivables;
        frmCustomer& f = open(foreign);
        f.sstCustomer->setCurrentIndex(1);
        EXPECT_EQ(f.lblCurrency->isVisible(), c.company != 0);
        for (QWidget* w :
             {static_cast<QWidget*>(f.lblRateType), static_cast<QWidget*>(f.lmeRateType),
              static_cast<QWidget*>(f.gkbRateType)})
            EXPECT_EQ(w->isVisible(), c.company != 0);
        f.mnuFileSub_Click(0);
        EXPECT_EQ(f.lmeRateType->text(), c.company ? "SP" : "");
        f.m_bolCustChanged = false;
    }
    g_bolMultiCurrAR = false;
}

// The grid shows all five positions from the record, the class right-aligned; a second
// customer's fill keeps nothing of the first.
TEST_P(CustomerWindowTest, TheTaxGridShowsTheFivePositionsOfTheRecord) {
    const int first = bvtest::addOwnCustomer("TAX01", {{"cuTaxGroup", "CANADA"},
                                                       {"cuTaxClass1", " 1 "},
                                                       {"cuRegNumber1", " R-1 "},
                                                       {"cuTaxClass3", "4"},
                                                       {"cuRegNumber3", "R-3"}});
    bvtest::addOwnCustomer("TAX02", {{"cuTaxClass2", "9"}});
    frmCustomer& f = open(first);
    QApplication::setActiveWindow(&f);
    ui::FlexGrid* grid = f.msfgCustomer;
    EXPECT_EQ(grid->ColAlignment(1), ui::flexAlignRightCenter);
    EXPECT_EQ(grid->TextMatrix(0, 1).trimmed(), "Tax Class");
    ASSERT_EQ(grid->Rows(), 6);
    const QStringList shown[] = {{"GST", "1", "Taxable", "R-1"},
                                 {"", "", "", ""},
                                 {"", "4", "", "R-3"},
                                 {"", "", "", ""},
                                 {"", "", "", ""}};
    for (int row = 1; row <= 5; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(grid->TextMatrix(row, col), shown[row - 1][col]) << row << "," << col;
    EXPECT_EQ(f.m_udtTaxInfo[3].TaxClass, "4");
    EXPECT_EQ(f.m_udtTaxInfo[1].RegNumber, "R-1");

    f.lmeCustomerID->setFocus();
    f.lmeCustomerID->selectAll();
    QTest::keyClicks(f.lmeCustomerID, "TAX02");
    QTest::keyClick(f.lmeCustomerID, Qt::Key_Return);
    ASSERT_EQ(f.lmeCustomerID->text(), "TAX02");
    for (int row = 1; row <= 5; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(grid->TextMatrix(row, col), row == 2 && col == 1 ? "9" : "")
                << row << "," << col;
}

// A class the ERP refuses, or a cleared one, becomes class 1 and the user stays on it; the
// description is left as it was.
TEST_P(CustomerWindowTest, ARefusedOrClearedTaxClassBecomesClassOne) {
    const int id = bvtest::addOwnCustomer("TAX03", {{"cuTaxGroup", "BC"}, {"cuTaxClass1", "2"}});
    frmCustomer& f = open(id);
    QApplication::setActiveWindow(&f);
    ASSERT_GE(f.m_intTaxCount, 1);
    const QString description = f.msfgCustomer->TextMatrix(1, 2);
    const struct {
        const char* typed;
        int boxes;
    } cases[] = {{"ZZ", 1}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        f.sstCustomer->setCurrentIndex(1);
        ASSERT_TRUE(f.m_taxEditor->editCell(1, 1));
        QLineEdit* editor = f.m_taxEditor->editor();
        editor->setFocus();
        editor->selectAll();
        if (*c.typed)
            QTest::keyClicks(editor, c.typed);
        else
            QTest::keyClick(editor, Qt::Key_Delete);
        ui::ScriptedResponder responder;
        for (int i = 0; i < c.boxes; ++i)
            responder.answer(ui::vbOK);
        QTest::keyClick(editor, Qt::Key_Tab);
        EXPECT_EQ(responder.boxes().size(), c.boxes);
        if (c.boxes) EXPECT_EQ(responder.boxes()[0].title, "Invalid Entry");
        EXPECT_EQ(f.msfgCustomer->Col(), 1);
        EXPECT_TRUE(f.m_taxEditor->isEditing());
        EXPECT_EQ(editor->text(), "1");
        EXPECT_EQ(f.msfgCustomer->TextMatrix(1, 1), "1");
        EXPECT_EQ(f.m_udtTaxInfo[1].TaxClass, "1");
        EXPECT_EQ(f.msfgCustomer->TextMatrix(1, 2), description);
        // Leaving again takes the 1 shown.
        QTest::keyClick(editor, Qt::Key_Tab);
        EXPECT_NE(f.msfgCustomer->Col(), 1);
    }
    f.m_bolCustChanged = false;
}

// F5 on a tax class opens the ERP's classes of the row's authority under the hourglass; the
// choice goes into the cell, the tax table and the description. F5 on the number opens nothing.
TEST_P(CustomerWindowTest, TheTaxClassFinderFillsTheRowOfItsAuthority) {
    const int id = bvtest::addOwnCustomer("TAX05", {{"cuTaxGroup", "BC"}, {"cuTaxClass1", "1"}});
    frmCustomer& f = open(id);
    QApplication::setActiveWindow(&f);
    f.sstCustomer->setCurrentIndex(1);
    ASSERT_EQ(f.msfgCustomer->TextMatrix(1, 0), "GST");
    ASSERT_TRUE(f.m_taxEditor->editCell(1, 1));
    ui::ScriptedResponder responder;
    bool busy = false;
    QString status;
    responder.answerModal(pickInFinder("2", f, busy, status));
    QTest::keyClick(f.m_taxEditor->editor(), Qt::Key_F5);
    EXPECT_TRUE(busy);
    EXPECT_EQ(status, "Preparing the Tax Class finder...");
    EXPECT_FALSE(ui::hourglassShown());
    EXPECT_EQ(f.msfgCustomer->TextMatrix(1, 1), "2");
    EXPECT_EQ(f.msfgCustomer->TextMatrix(1, 2), "Exempt");
    EXPECT_EQ(f.m_udtTaxInfo[1].TaxClass, "2");
    EXPECT_TRUE(f.m_bolCustChanged);
    ASSERT_TRUE(f.m_taxEditor->editCell(1, 3));
    QTest::keyClick(f.m_taxEditor->editor(), Qt::Key_F5); // a modal window would fail the test
    f.m_bolCustChanged = false;
}

// A code finder works under the hourglass with its "Preparing" hint; the chosen group comes
// with the finder's description and brings its account set and terms code. A rate type chosen
// goes into the customer's row at once, as well as into its box.
TEST_P(CustomerWindowTest, ACodeFinderShowsTheHourglassAndFillsTheGroup) {
    setMultiCurrency(true);
    const int id = bvtest::addOwnCustomer("GRP01", {{"cuRateType", "SP"}});
    frmCustomer& f = open(id);
    QApplication::setActiveWindow(&f);
    f.sstCustomer->setCurrentIndex(1);
    ui::ScriptedResponder responder;
    bool busy = false;
    QString status;
    responder.answerModal(pickInFinder("RTL", f, busy, status));
    QTest::mouseClick(f.gkbGroupCode, Qt::LeftButton);
    EXPECT_TRUE(busy);
    EXPECT_EQ(status, "Preparing the Group Code finder...");
    EXPECT_FALSE(ui::hourglassShown());
    EXPECT_EQ(f.lmeGroupCode->text(), "RTL");
    EXPECT_EQ(f.lblGCDesc->text(), " Retail");
    EXPECT_EQ(f.lmeAccountSet->text(), "CAD");
    EXPECT_EQ(f.lmeTermsCode->text(), "N30");
    EXPECT_TRUE(f.m_bolCustChanged);

    responder.answerModal(pickInFinder("AV", f, busy, status));
    QTest::mouseClick(f.gkbRateType, Qt::LeftButton);
    EXPECT_EQ(f.lmeRateType->text(), "AV");
    EXPECT_EQ(f.lblRateTypeDesc->text(), " Average Rate");
    EXPECT_EQ(f.m_rsCustomer.value("cuRateType").toString(), "AV");
    f.m_bolCustChanged = false;
    setMultiCurrency(false);
}

// The authority and description cells of a row in use are marked while current; a row past the
// authorities never is.
TEST_P(CustomerWindowTest, TheTaxGridMarksItsCellsWithoutAnEditor) {
    const int id = bvtest::addOwnCustomer("TAX06", {{"cuTaxGroup", "BC"}});
    frmCustomer& f = open(id);
    QApplication::setActiveWindow(&f);
    f.sstCustomer->setCurrentIndex(1);
    ASSERT_GE(f.m_intTaxCount, 1);
    for (int col : {0, 2}) {
        f.msfgCustomer->setCurrentCell(1, col);
        EXPECT_EQ(f.msfgCustomer->CellBackColorAt(1, col), ui::highlightColour()) << col;
        f.msfgCustomer->setCurrentCell(1, 1);
        EXPECT_NE(f.msfgCustomer->CellBackColorAt(1, col), ui::highlightColour()) << col;
    }
    f.msfgCustomer->setCurrentCell(5, 0);
    EXPECT_NE(f.msfgCustomer->CellBackColorAt(5, 0), ui::highlightColour());
    f.msfgCustomer->setCurrentCell(1, 0);
    f.sstCustomer->setCurrentIndex(0);
    EXPECT_NE(f.msfgCustomer->CellBackColorAt(1, 0), ui::highlightColour());
}

// Tab walks every column of the authorities' rows; the authority and the description keep the
// focus in the grid. Past the last row the number box, before the first the type or rate type.
TEST_P(CustomerWindowTest, TabStopsOnEveryColumnOfTheTaxGrid) {
    const int id = bvtest::addOwnCustomer("TAX04", {{"cuTaxGroup", "BC"}});
    frmCustomer& f = open(id);
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.m_intTaxCount, 2);
    f.sstCustomer->setCurrentIndex(1);
    ASSERT_TRUE(f.m_taxEditor->editCell(1, 1));
    ASSERT_TRUE(f.m_taxEditor->editor()->hasFocus());
    const struct { int row, col; } forward[] = {{1, 2}, {1, 3}, {2, 0}, {2, 1}, {2, 2}, {2, 3}};
    for (const auto& cell : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(f.msfgCustomer->Row(), cell.row);
        ASSERT_EQ(f.msfgCustomer->Col(), cell.col);
        const bool edited = cell.col == 1 || cell.col == 3;
        EXPECT_TRUE(edited ? f.m_taxEditor->editor()->hasFocus() : f.msfgCustomer->hasFocus())
            << cell.row << "," << cell.col;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.lmeCustomerID);
    EXPECT_EQ(f.msfgCustomer->Row(), 0);
    // Back from the second row's authority to the first row's number, then out before row 1.
    f.sstCustomer->setCurrentIndex(1);
    ASSERT_TRUE(f.m_taxEditor->editCell(2, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.msfgCustomer->Col(), 0);
    EXPECT_TRUE(f.msfgCustomer->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.msfgCustomer->Row(), 1);
    EXPECT_EQ(f.msfgCustomer->Col(), 3);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(f.msfgCustomer->Col(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), g_bolMultiCurrAR ? static_cast<QWidget*>(f.gkbRateType)
                                                            : static_cast<QWidget*>(f.cboCustType));
    EXPECT_EQ(f.msfgCustomer->Row(), 0);
}

// A tax group chosen takes the company's default classes whatever the group, "1" where the
// default is empty, and keeps the registration numbers typed.
TEST_P(CustomerWindowTest, AChosenTaxGroupTakesTheDefaultClassesAndKeepsTheNumbers) {
    struct Case {
        const char* defaultClass; // the company's default class of the first authority
        const char* shown;
    } const cases[] = {{"2", "2"}, {nullptr, "1"}, {"", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        cnn().execute("UPDATE Defaults SET cuAccountSet = 'CAD', cuTaxClass1 = ?",
                      {c.defaultClass ? QVariant(c.defaultClass) : QVariant()});
        frmCustomer& f = open();
        QApplication::setActiveWindow(&f);
        clickTool(f, "New");
        f.sstCustomer->setCurrentIndex(1);
        clickTaxCell(f, 1, 3);
        ASSERT_TRUE(f.m_taxEditor->editor()->hasFocus());
        QTest::keyClicks(f.m_taxEditor->editor(), "R-77");
        f.lmeTaxGroup->setFocus(Qt::MouseFocusReason);
        f.lmeTaxGroup->selectAll();
        QTest::keyClicks(f.lmeTaxGroup, "CANADA");
        QTest::keyClick(f.lmeTaxGroup, Qt::Key_Tab);
        ASSERT_EQ(f.m_intTaxCount, 1);
        EXPECT_EQ(f.msfgCustomer->TextMatrix(1, 0), "GST");
        EXPECT_EQ(f.msfgCustomer->TextMatrix(1, 1), c.shown);
        EXPECT_EQ(f.msfgCustomer->TextMatrix(2, 1), "");
        EXPECT_EQ(f.msfgCustomer->TextMatrix(1, 3), "R-77");
        EXPECT_EQ(f.m_rsCustomer.value("cuTaxClass1").toString(), c.shown);
        f.m_bolCustChanged = false;
    }
}

// With the company's phone format off, the plain boxes are stored as typed, trimmed.
TEST_P(CustomerWindowTest, PlainPhoneAndFaxAreStoredAsTyped) {
    setPhoneFormat(0);
    frmCustomer& f = open();
    QApplication::setActiveWindow(&f);
    ASSERT_FALSE(f.mebPhone->isVisible());
    clickTool(f, "New");
    f.lmeCustomerID->setFocus();
    QTest::keyClicks(f.lmeCustomerID, "PLAIN1");
    for (const auto& [box, typed] :
         {std::pair{f.txtPhone, " +1 604-555 1234 ext 9 "}, {f.txtFax, "604.555.9999"}}) {
        box->setFocus();
        QTest::keyClicks(box, typed);
    }
    QTest::keySequence(&f, QKeySequence("Ctrl+S"));
    EXPECT_EQ(scalar("SELECT cuPhone FROM Customer WHERE CustomerNumber = 'PLAIN1'").toString(),
              "+1 604-555 1234 ext 9");
    EXPECT_EQ(scalar("SELECT cuFax FROM Customer WHERE CustomerNumber = 'PLAIN1'").toString(),
              "604.555.9999");
    setPhoneFormat(1);
}

// What is typed behind the masked phone's number is stored with it, the mask's own characters
// left out, and shown again behind the formatted number.
TEST_P(CustomerWindowTest, TheMaskedPhoneKeepsWhatIsTypedBehindTheNumber) {
    frmCustomer& f = open();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(f.mebPhone->isVisible());
    f.mnuFileSub[0]->trigger();
    f.lmeCustomerID->setFocus();
    QTest::keyClicks(f.lmeCustomerID, "MASK01");
    f.mebPhone->setFocus();
    f.mebPhone->setCursorPosition(1);
    QTest::keyClicks(f.mebPhone, "6045551234EXT12");
    f.mebFax->setFocus();
    f.mebFax->setCursorPosition(1);
    QTest::keyClicks(f.mebFax, "6045559");
    f.mnuFileSub[1]->trigger();
    const int id =
        scalar("SELECT CustomerID FROM Customer WHERE CustomerNumber = 'MASK01'").toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar("SELECT cuPhone FROM Customer WHERE CustomerID = ?", {id}).toString(),
              "6045551234EXT12");
    EXPECT_EQ(scalar("SELECT cuFax FROM Customer WHERE CustomerID = ?", {id}).toString(),
              "6045559");
    frmCustomer& g = open(id);
    EXPECT_EQ(g.mebPhone->text().trimmed(), "(604) 555-1234EXT12");
}

// Only the short name and the territory limit what is typed; every other text box takes a text
// longer than its column.
TEST_P(CustomerWindowTest, TheTextBoxesSetNoLengthOfTheirOwn) {
    frmCustomer& f = open();
    QApplication::setActiveWindow(&f);
    f.mnuFileSub[0]->trigger();
    const QString longText(70, QLatin1Char('W'));
    for (QLineEdit* box : {f.txtName, f.txtAddress1, f.txtAddress4, f.txtCity, f.txtProvState,
                           f.txtCountry, f.txtPCZip, f.txtContact, f.txtEmail2}) {
        box->setFocus();
        QTest::keyClicks(box, longText);
        EXPECT_EQ(box->text().size(), longText.size()) << box->objectName().toStdString();
        box->clear();
    }
    f.m_bolCustChanged = false;
    setPhoneFormat(0);
    frmCustomer& g = open();
    QApplication::setActiveWindow(&g);
    g.mnuFileSub[0]->trigger();
    for (QLineEdit* box : {g.txtPhone, g.txtFax}) {
        box->setFocus();
        QTest::keyClicks(box, longText);
        EXPECT_EQ(box->text().size(), longText.size());
        box->clear();
    }
    // Pasted, the limited ones take a longer text too.
    ASSERT_TRUE(bvtest::pasteFromMenu(*g.txtShortName, "ABCDEFGHIJKLMNOPQRSTUVWXY"));
    EXPECT_EQ(g.txtShortName->text(), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    ASSERT_TRUE(bvtest::pasteFromMenu(*g.txtTerritory, "NORTHWEST"));
    EXPECT_EQ(g.txtTerritory->text(), "NORTHWEST");
    g.m_bolCustChanged = false;
    setPhoneFormat(1);
}

// Ctrl+C closes the window, except in a text box, which keeps it for its copy; the masked phone
// starts behind its parenthesis while empty and selected once it holds a number.
TEST_P(CustomerWindowTest, CtrlCClosesOutsideTheTextBoxesAndTheMaskedPhoneSelectsItsNumber) {
    const int id = bvtest::addOwnCustomer(
        "KEYS01", {{"cuGroupCode", "RTL"}, {"cuTaxGroup", "BC"}, {"cuPhone", "6045551234"}});
    frmCustomer& f = open(id);
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(f.mebPhone->isVisible());
    f.mebPhone->setFocus();
    EXPECT_EQ(f.mebPhone->selectionStart(), 0);
    EXPECT_TRUE(f.mebPhone->selectedText().startsWith("(604) 555-1234"));
    f.mebPhone->clear();
    f.txtCity->setFocus();
    f.mebPhone->setFocus();
    EXPECT_EQ(f.mebPhone->cursorPosition(), 1);
    EXPECT_FALSE(f.mebPhone->hasSelectedText());
    f.mebPhone->setText("(604) 555-1234");
    f.m_bolCustChanged = false;

    f.txtName->setFocus();
    QTest::keyClick(f.txtName, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(f.isVisible());
    f.gkbCustomer->setFocus();
    QTest::keyClick(f.gkbCustomer, Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(f.isVisible());
}

TEST_P(CustomerWindowTest, ASaveThatFailsOnClosingKeepsTheWindowAndItsChanges) {
    bvtest::addOwnCustomer("TAKEN");
    const int id = bvtest::addOwnCustomer("MINE", {{"cuGroupCode", "RTL"}, {"cuTaxGroup", "BC"}});
    frmCustomer& f = open(id);
    // The number belongs to another customer: the database refuses the update.
    f.lmeCustomerID->setText("TAKEN");
    f.m_bolCustChanged = true;
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        EXPECT_FALSE(f.close());
        // The save's own failure box, not the database's list.
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes()[0].title, "Bravanto Error");
        EXPECT_TRUE(
            responder.boxes()[0].prompt.contains("In Procedure: frmCustomer.Save_CustomerInfo."))
            << responder.boxes()[0].prompt.toStdString();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.lmeCustomerID->text(), "TAKEN");
        EXPECT_TRUE(f.m_bolCustChanged);
    }
    f.lmeCustomerID->setText("MINE2");
    EXPECT_TRUE(f.close());
    EXPECT_EQ(scalar("SELECT CustomerNumber FROM Customer WHERE CustomerID = ?", {id}).toString(),
              "MINE2");
}

// A tax class the ERP does not hold, left in its cell when the customer is saved, is refused as
// leaving the cell refuses it; the save then goes on and stores class 1 with the other changes.
TEST_P(CustomerWindowTest, ASaveGoesOnPastARefusedTaxClass) {
    const int id = bvtest::addOwnCustomer(
        "TAX09", {{"cuGroupCode", "RTL"}, {"cuTaxGroup", "BC"}, {"cuTaxClass1", "2"}});
    frmCustomer& f = open(id);
    QApplication::setActiveWindow(&f);
    f.txtName->setFocus();
    QTest::keyClicks(f.txtName, "Renamed Ltd");
    f.sstCustomer->setCurrentIndex(1);
    ASSERT_TRUE(f.m_taxEditor->editCell(1, 1));
    QLineEdit* editor = f.m_taxEditor->editor();
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, "ZZ");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(responder.boxes().value(0).title, "Invalid Entry");
    EXPECT_EQ(scalar("SELECT cuFullName FROM Customer WHERE CustomerID = ?", {id}).toString(),
              "Renamed Ltd");
    EXPECT_EQ(scalar("SELECT cuTaxClass1 FROM Customer WHERE CustomerID = ?", {id}).toString(),
              "1");
    EXPECT_FALSE(f.m_bolCustChanged);
}

// What a save lacks is listed in its order with the labels red; the finder button first asks,
// and only a declined save lets it open.
TEST_P(CustomerWindowTest, MissingInformationIsListedAndTheFinderAsksFirst) {
    const int id = bvtest::addOwnCustomer("GAPS", {{"cuGroupCode", "RTL"}, {"cuTaxGroup", "BC"}});
    frmCustomer& f = open(id);
    QLineEdit* phone = f.mebPhone->isVisible() ? f.mebPhone : f.txtPhone;
    const auto empty = [&] {
        for (QLineEdit* box :
             {static_cast<QLineEdit*>(f.lmeCustomerID), phone,
              static_cast<QLineEdit*>(f.lmeGroupCode), static_cast<QLineEdit*>(f.lmeTaxGroup)})
            box->clear();
        f.m_bolCustChanged = true;
    };
    const auto red = [&] {
        QStringList labels;
        for (QLabel* label : {f.lblCustomerID, f.lblPhone, f.lblGroup, f.lblTaxGroup})
            if (label->styleSheet().contains("red")) labels << label->text();
        return labels;
    };
    empty();
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        f.mnuFileSub[1]->trigger();
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes()[0].title, "Required Information Missing");
        EXPECT_EQ(responder.boxes()[0].prompt,
                  "Before this Customer can be saved you must complete the following:\r\n\n"
                  "\t- enter a Customer Number\r\n\t- enter a Phone number\r\n"
                  "\t- select a Group code\r\n\t- select a Tax Group\r\n\r\n"
                  "When the all required information has been entered you can\r\n"
                  "successfully save the Customer. Information that needs to be added\r\n"
                  "is labeled in red.");
        EXPECT_EQ(red().size(), 4);
        EXPECT_TRUE(f.m_bolCustChanged);
    }
    {
        // Yes: the list, and no finder (the responder fails a modal window it has no answer for).
        ui::ScriptedResponder responder;
        responder.answer(ui::vbYes).answer(ui::vbOK);
        QTest::mouseClick(f.gkbCustomer, Qt::LeftButton);
        ASSERT_EQ(responder.boxes().size(), 2);
        EXPECT_EQ(responder.boxes()[0].title, "Unsaved Customer");
        EXPECT_EQ(responder.boxes()[0].prompt, "Do you want to save the current customer?");
        EXPECT_EQ(responder.boxes()[1].title, "Required Information Missing");
    }
    {
        // No: the labels as they were, and the finder opens.
        ui::ScriptedResponder responder;
        bool finder = false;
        responder.answer(ui::vbNo);
        responder.answerModal([&](QDialog& d) {
            finder = true;
            d.reject();
        });
        QTest::mouseClick(f.gkbCustomer, Qt::LeftButton);
        EXPECT_EQ(responder.boxes().value(0).title, "Unsaved Customer");
        EXPECT_TRUE(red().isEmpty());
        EXPECT_TRUE(finder);
    }
    EXPECT_EQ(scalar("SELECT CustomerNumber FROM Customer WHERE CustomerID = ?", {id}).toString(),
              "GAPS");
}

// A save refused for anything but missing information the user chose to complete lets the finder
// button's finder open: a taken number, one too long, a territory the user may not use.
TEST_P(CustomerWindowTest, TheFinderOpensAfterASaveRefusedForAnythingButMissingInformation) {
    cnn().execute("UPDATE Defaults SET mdTerritory = 1");
    loadDefaults();
    bvtest::addOwnCustomer("TAKEN");
    const int id = bvtest::addOwnCustomer(
        "FIND01", {{"cuFullName", "Finder Ltd"}, {"cuGroupCode", "RTL"}, {"cuTaxGroup", "BC"}});
    const struct {
        const char* name;
        std::function<void(frmCustomer&)> edit;
        const char* box; // the refusal's own box, when it has one of its own
    } cases[] = {
        {"number taken", [](frmCustomer& f) { f.lmeCustomerID->setText("TAKEN"); }, nullptr},
        {"number too long",
         [](frmCustomer& f) { f.lmeCustomerID->setText("ABCDEFGHIJKLMNOPQRSTU"); },
         "Customer Number Too Long"},
        {"territory", [](frmCustomer& f) { f.txtTerritory->setText("NORTH"); }, "Invalid Input"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmCustomer& f = open(id);
        QApplication::setActiveWindow(&f);
        c.edit(f);
        f.m_bolCustChanged = true;
        ui::ScriptedResponder responder;
        bool finder = false;
        responder.answer(ui::vbOK);
        responder.answerModal([&](QDialog& d) {
            finder = true;
            d.reject();
        });
        QTest::mouseClick(f.gkbCustomer, Qt::LeftButton);
        ASSERT_EQ(responder.boxes().size(), 2) << "the refusal's box, then the finder";
        if (c.box) {
            EXPECT_EQ(responder.boxes()[0].title, c.box);
        }
        EXPECT_TRUE(finder);
        EXPECT_EQ(
            scalar("SELECT CustomerNumber FROM Customer WHERE CustomerID = ?", {id}).toString(),
            "FIND01");
        f.m_bolCustChanged = false;
    }
}

TEST_P(CustomerWindowTest, ExportAfterAFailedSaveStopsAndExportsNothing) {
    bvtest::addOwnCustomer("TAKEN");
    const int id = bvtest::addOwnCustomer("EXPF", {{"cuGroupCode", "RTL"}, {"cuTaxGroup", "BC"}});
    struct Case {
        const char* name;
        std::function<void(frmCustomer&)> edit;
        const char* box; // the box that tells the user why the save failed
    } const cases[] = {
        {"number taken", [](frmCustomer& f) { f.lmeCustomerID->setText("TAKEN"); }, nullptr},
        {"phone missing",
         [](frmCustomer& f) { (f.mebPhone->isVisible() ? f.mebPhone : f.txtPhone)->clear(); },
         "Required Information Missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmCustomer& f = open(id);
        int exports = 0;
        f.exportCustomer = [&](adodb::Recordset&, adodb::Recordset&) {
            ++exports;
            return transfer::ownexport::Outcome{};
        };
        c.edit(f);
        f.m_bolCustChanged = true;
        ui::ScriptedResponder responder;
        responder.answer(ui::vbYes).answer(ui::vbOK);
        f.mnuFileSub_Click(6);
        EXPECT_EQ(exports, 0);
        ASSERT_EQ(responder.boxes().size(), 2);
        if (c.box) {
            EXPECT_EQ(responder.boxes().value(1).title, c.box);
        }
        EXPECT_EQ(scalar("SELECT Exported FROM Customer WHERE CustomerID = ?", {id}).toInt(), 0);
        EXPECT_EQ(
            scalar("SELECT CustomerNumber FROM Customer WHERE CustomerID = ?", {id}).toString(),
            "EXPF");
        // The window keeps the customer with its edits.
        EXPECT_TRUE(f.m_bolCustChanged);
        EXPECT_TRUE(f.tlbExport->isEnabled());
        f.m_bolCustChanged = false;
    }
}

// New with unsaved edits asks: Yes saves them, No drops them, Cancel keeps the window as it is.
TEST_P(CustomerWindowTest, NewKeepsUnsavedChangesUnlessTheUserDiscardsThem) {
    const int id = bvtest::addOwnCustomer(
        "KEEP", {{"cuFullName", "Kept Ltd"}, {"cuGroupCode", "RTL"}, {"cuTaxGroup", "BC"}});
    struct Case {
        int answer;
        const char* stored; // the name in the database afterwards
        bool newShown;      // the window shows a new customer afterwards
    } const cases[] = {{ui::vbCancel, "Kept Ltd", false},
                       {ui::vbNo, "Kept Ltd", true},
                       {ui::vbYes, "Edited Ltd", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        cnn().execute("UPDATE Customer SET cuFullName = 'Kept Ltd' WHERE CustomerID = ?", {id});
        frmCustomer& f = open(id);
        f.txtName->setFocus();
        f.txtName->selectAll();
        QTest::keyClicks(f.txtName, "Edited Ltd");
        ASSERT_TRUE(f.m_bolCustChanged);
        ui::ScriptedResponder responder;
        responder.answer(c.answer);
        f.mnuFileSub_Click(0);
        EXPECT_EQ(responder.boxes().value(0).title, "Unsaved Customer");
        EXPECT_EQ(scalar("SELECT cuFullName FROM Customer WHERE CustomerID = ?", {id}).toString(),
                  c.stored);
        if (c.newShown) {
            EXPECT_EQ(f.lmeCustomerID->text(), "");
            EXPECT_EQ(f.txtName->text(), "");
            EXPECT_EQ(f.m_rsCustomer.value("CustomerID").toInt(), 0);
        } else {
            EXPECT_EQ(f.lmeCustomerID->text(), "KEEP");
            EXPECT_EQ(f.txtName->text(), "Edited Ltd");
            EXPECT_EQ(f.m_rsCustomer.value("CustomerID").toInt(), id);
            EXPECT_TRUE(f.m_bolCustChanged);
        }
        f.m_bolCustChanged = false;
    }
}

// Every way to the own-customer finder opens the customer finder, and the customer chosen there
// is the one loaded.
TEST_P(CustomerWindowTest, EveryWayToTheFinderOpensTheCustomerFinderAndLoadsTheChoice) {
    // With their short names: leaving a name fills a blank one, which is a change to save.
    bvtest::addOwnCustomer("OWN01", {{"cuFullName", "First Own Ltd"}, {"cuShortName", "FIRST"}});
    bvtest::addOwnCustomer("OWN02", {{"cuFullName", "Second Own Ltd"}, {"cuShortName", "SECOND"}});
    frmCustomer& f = open();
    QApplication::setActiveWindow(&f);
    const struct {
        const char* way;
        const char* pick;
        std::function<void()> go;
        QList<int> boxes = {}; // the boxes that come first, answered so
    } ways[] = {
        {"finder button", "OWN01", [&] { QTest::mouseClick(f.gkbCustomer, Qt::LeftButton); }},
        {"Search > Customers", "OWN02", [&] { f.mnuSearchSub[0]->trigger(); }},
        {"F3", "OWN01", [&] { QTest::keyClick(&f, Qt::Key_F3); }},
        {"F5 in the number box", "OWN02",
         [&] {
             f.lmeCustomerID->setFocus();
             QTest::keyClick(f.lmeCustomerID, Qt::Key_F5);
         }},
        {"Customer Not Found > Yes",
         "OWN01",
         [&] {
             f.lmeCustomerID->setFocus();
             f.lmeCustomerID->selectAll();
             QTest::keyClicks(f.lmeCustomerID, "NOBODY");
             QTest::keyClick(f.lmeCustomerID, Qt::Key_Return);
         },
         // "Customer Not Found": use the finder; the typed number changed the customer,
         // whose save is offered first.
         {ui::vbYes, ui::vbNo}},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        ui::ScriptedResponder responder;
        QString title;
        const QString pick = w.pick;
        for (int answer : w.boxes)
            responder.answer(answer);
        QApplication::setActiveWindow(&f);
        bool busy = false;
        responder.answerModal([&](QDialog& d) {
            auto& finder = static_cast<frmVEVovado&>(d);
            title = finder.windowTitle();
            busy = ui::hourglassShown();
            QTest::keyClicks(finder.txtSearch, pick);
            finder.gkbFind->click();
            ASSERT_EQ(finder.flgFinder->Rows(), 2);
            QTest::keyClick(finder.flgFinder->focusProxy(), Qt::Key_Return);
        });
        w.go();
        EXPECT_EQ(title, "Bravanto - Customer finder");
        EXPECT_TRUE(busy);
        EXPECT_FALSE(ui::hourglassShown());
        EXPECT_EQ(f.lmeCustomerID->text(), pick);
        EXPECT_EQ(f.txtName->text(), pick == "OWN01" ? "First Own Ltd" : "Second Own Ltd");
    }
}

// A number pasted with the mouse counts as typed: leaving the box checks it for duplicates.
TEST_P(CustomerWindowTest, APastedNumberGoesThroughTheDuplicateCheck) {
    bvtest::addOwnCustomer("OWN01");
    frmCustomer& f = open();
    QApplication::setActiveWindow(&f);
    f.mnuFileSub[0]->trigger();
    ASSERT_TRUE(bvtest::pasteFromMenu(*f.lmeCustomerID, "OWN01"));
    ASSERT_EQ(f.lmeCustomerID->text(), "OWN01");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    QTest::keyClick(f.lmeCustomerID, Qt::Key_Tab);
    EXPECT_EQ(responder.boxes().value(0).title, "Duplicate Customer Number");
    EXPECT_EQ(f.lmeCustomerID->text(), "");
    EXPECT_TRUE(f.lmeCustomerID->hasFocus());
}

// A code pasted with the mouse is checked on leaving its box as a typed one is.
TEST_P(CustomerWindowTest, APastedCodeIsCheckedOnLeavingItsBox) {
    frmCustomer& f = open();
    QApplication::setActiveWindow(&f);
    f.mnuFileSub[0]->trigger();
    QTabBar* tabs = f.sstCustomer->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    f.lmeGroupCode->setFocus();
    f.lmeGroupCode->selectAll();
    ASSERT_TRUE(bvtest::pasteFromMenu(*f.lmeGroupCode, "NOPE"));
    ASSERT_EQ(f.lmeGroupCode->text(), "NOPE");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    QTest::keyClick(f.lmeGroupCode, Qt::Key_Tab);
    EXPECT_EQ(responder.boxes().value(0).title, "Invalid Entry");
    EXPECT_EQ(f.lmeGroupCode->text(), "") << "the group the new customer has stored: none";
    EXPECT_TRUE(f.lmeGroupCode->hasFocus());
}

// The number and code boxes set no typing limit of their own: a text longer than its column is
// typed whole (a code is then refused by the ERP's check when its box is left).
TEST_P(CustomerWindowTest, TheNumberAndCodeBoxesTakeTextOfAnyLength) {
    setMultiCurrency(true);
    frmCustomer& f = open();
    QApplication::setActiveWindow(&f);
    f.mnuFileSub_Click(0);
    f.sstCustomer->setCurrentIndex(1);
    const QString code = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    for (TeskEditbox* box : {f.lmeCustomerID, f.lmeGroupCode, f.lmeAccountSet, f.lmePriceList,
                             f.lmeTermsCode, f.lmeTaxGroup, f.lmeRateType}) {
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, code);
        EXPECT_EQ(box->text().toStdString(), code.toStdString());
        box->clear();
    }
    f.m_bolCustChanged = false;
    setMultiCurrency(false);
}

// A number longer than its column is never stored under its first characters: the save says so
// and stores nothing, whether the box was left or not, for a new and for a stored customer.
TEST_P(CustomerWindowTest, ANumberLongerThanItsColumnIsNotStoredCut) {
    const QString taken = "ABCDEFGHIJKLMNOPQRST";
    bvtest::addOwnCustomer(taken);
    const int stored = bvtest::addOwnCustomer(
        "LONG02", {{"cuFullName", "Stored Ltd"}, {"cuGroupCode", "RTL"}, {"cuTaxGroup", "BC"}});
    const auto count = [&](const QString& number) {
        return scalar("SELECT COUNT(*) FROM Customer WHERE CustomerNumber = ?", {number}).toInt();
    };
    frmCustomer& f = open();
    QApplication::setActiveWindow(&f);
    f.mnuFileSub[0]->trigger();
    fillNew(f, taken + "UV");
    const struct {
        const char* how;
        bool leaveFirst;
    } ways[] = {{"box left", true}, {"saved from the box", false}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        if (way.leaveFirst) f.txtName->setFocus(Qt::TabFocusReason);
        f.mnuFileSub[1]->trigger();
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes()[0].title, "Customer Number Too Long");
        EXPECT_EQ(responder.boxes()[0].prompt,
                  "The length of the Customer Number cannot exceed\r\n20 characters. Please "
                  "shorten the Customer Number\r\nbefore the Customer can be saved.");
        EXPECT_EQ(count(taken), 1);
        EXPECT_TRUE(f.m_bolCustChanged);
        f.lmeCustomerID->setFocus();
    }
    // Closing keeps the window with what was typed, as any save that fails does.
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        EXPECT_FALSE(f.close());
        EXPECT_EQ(responder.boxes().value(0).title, "Customer Number Too Long");
    }
    f.lmeCustomerID->selectAll();
    QTest::keyClicks(f.lmeCustomerID, "LONG01");
    f.mnuFileSub[1]->trigger();
    EXPECT_EQ(count("LONG01"), 1);
    EXPECT_FALSE(f.m_bolCustChanged);

    frmCustomer& g = open(stored);
    QApplication::setActiveWindow(&g);
    g.lmeCustomerID->setFocus();
    g.lmeCustomerID->selectAll();
    QTest::keyClicks(g.lmeCustomerID, "LONG0212345678901234567");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    g.mnuFileSub[1]->trigger();
    EXPECT_EQ(responder.boxes().value(0).title, "Customer Number Too Long");
    EXPECT_EQ(count("LONG02"), 1);
    EXPECT_EQ(count("LONG0212345678901234"), 0);
    g.m_bolCustChanged = false;
}

// A code that F5's finder put into the box counts as typed: leaving the box checks it, so an
// account set picked so still has the tax group checked against its currency.
TEST_P(CustomerWindowTest, ACodePickedWithF5IsCheckedOnLeavingItsBox) {
    frmCustomer& f = open();
    QApplication::setActiveWindow(&f);
    f.mnuFileSub_Click(0);
    f.sstCustomer->setCurrentIndex(1);
    ASSERT_EQ(f.lmeTaxGroup->text(), "BC");
    f.lmeAccountSet->setFocus();
    ui::ScriptedResponder responder;
    bool busy = false;
    QString status;
    responder.answerModal(pickInFinder("USD", f, busy, status));
    QTest::keyClick(f.lmeAccountSet, Qt::Key_F5);
    QApplication::setActiveWindow(&f); // the finder has gone
    ASSERT_EQ(f.lmeAccountSet->text(), "USD");
    ASSERT_TRUE(f.lmeAccountSet->hasFocus());
    EXPECT_EQ(f.lmeTaxGroup->text(), "BC") << "a finder's choice alone checks no tax group";
    responder.answer(ui::vbOK); // BC serves no US dollars
    QTest::keyClick(f.lmeAccountSet, Qt::Key_Tab);
    EXPECT_EQ(responder.boxes().last().title, "Invalid Entry");
    EXPECT_EQ(f.lmeTaxGroup->text(), "");
    f.m_bolCustChanged = false;
}

// Every change of a text box marks the customer changed, a name's short name filled in on
// leaving the name among them: the closing saves it.
TEST_P(CustomerWindowTest, AShortNameFilledFromTheNameIsSavedOnClosing) {
    const int id = bvtest::addOwnCustomer("SHORT1", {{"cuFullName", "Harbourfront Supplies"},
                                                     {"cuGroupCode", "RTL"},
                                                     {"cuTaxGroup", "BC"},
                                                     {"cuAccountSet", "CAD"}});
    frmCustomer& f = open(id);
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.txtShortName->text(), "");
    ASSERT_FALSE(f.m_bolCustChanged);
    f.txtName->setFocus();
    f.txtCity->setFocus();
    ASSERT_EQ(f.txtShortName->text(), "Harbourfro");
    EXPECT_TRUE(f.m_bolCustChanged);
    EXPECT_TRUE(f.close());
    EXPECT_EQ(scalar("SELECT cuShortName FROM Customer WHERE CustomerID = ?", {id}).toString(),
              "Harbourfro");
}

TEST_P(CustomerWindowTest, ANumberSearchFindingNothingKeepsTheShownCustomer) {
    const int id = bvtest::addOwnCustomer("SHOWN", {{"cuFullName", "Shown Ltd"}});
    bvtest::addOwnCustomer("GONE1", {{"Exported", 1}});
    for (const char* number : {"NOSUCH", "GONE1"}) {
        SCOPED_TRACE(number);
        frmCustomer& f = open(id);
        f.lmeCustomerID->setFocus();
        f.lmeCustomerID->selectAll();
        QTest::keyClicks(f.lmeCustomerID, number);
        ui::ScriptedResponder responder;
        responder.answer(ui::vbNo);
        QTest::keyClick(f.lmeCustomerID, Qt::Key_Return);
        EXPECT_EQ(responder.boxes().value(0).title, "Customer Not Found");
        EXPECT_EQ(f.m_rsCustomer.value("CustomerID").toInt(), id);
        EXPECT_EQ(f.m_rsCustomer.value("CustomerNumber").toString().trimmed(), "SHOWN");
        EXPECT_EQ(f.txtName->text(), "Shown Ltd");
        EXPECT_TRUE(f.sstCustomer->widget(0)->isEnabled());
        f.m_bolCustChanged = false;
    }
}

namespace {

bool tabStop(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) != 0;
}

void moveOver(QWidget* w, QPoint at = {}) {
    if (at.isNull()) at = w->rect().center();
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

} // namespace

TEST_P(CustomerWindowTest, HintsFollowTheFocusAndThePointer) {
    frmCustomer& f = open();
    QApplication::setActiveWindow(&f);
    f.mnuFileSub_Click(0);
    QToolBar* bar = f.tlbCustomer;
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* hint;
    } const cases[] = {
        {"focus on a text box", [&] { f.txtCity->setFocus(); },
         "City in which the customer is located."},
        {"pointer over a description", [&] { moveOver(f.lblTGDesc); }, "Tax Group description."},
        {"focus on a finder button", [&] { f.gkbGroupCode->setFocus(); },
         "Press 'Enter' to use the Group Code finder."},
        {"pointer over a finder button", [&] { moveOver(f.gkbGroupCode); },
         "Click the finder to select a new Group Code."},
        {"pointer over the number", [&] { moveOver(f.lmeCustomerID); },
         "Type in the Customer Number and press 'Enter'."},
        {"pointer over a tab",
         [&] { moveOver(f.sstCustomer->tabBar(), f.sstCustomer->tabBar()->tabRect(1).center()); },
         "Customer Settings."},
        {"pointer over a toolbar button",
         [&] { moveOver(bar->widgetForAction(bar->actions().value(0))); }, "Enter a new customer."},
        {"pointer over the toolbar, no button",
         [&] {
             moveOver(bar, {bar->width() - 2, 2});
         },
         " "},
        {"pointer over a cell's finder button", [&] { moveOver(f.m_taxEditor->finderButton()); },
         "Click the finder to select a new Tax Class."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.pdsCustomer->setPanelText(1, "before");
        c.act();
        EXPECT_EQ(f.pdsCustomer->panelText(1), c.hint);
    }
    f.m_bolCustChanged = false;
}

// The currency shown is the customer's own, with its description only when it is foreign in a
// multicurrency company; showing a customer checks nothing again.
// A blank code and a code the ERP does not hold show a single blank as their description.
// Enter on the shown customer's own number shows it again and leaves its change mark; the
// controls greyed without a customer grey the number's label too, until the number is wanted.
TEST_P(CustomerWindowTest, ShowingACustomerAndGreyingTheControls) {
    const int id = bvtest::addOwnCustomer(
        "DISP01", {{"cuFullName", "Shown Ltd"}, {"cuPriceList", "NOSUCH"}, {"cuTermsCode", "N30"}});
    frmCustomer& f = open(id);
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.lblGCDesc->text(), " ");
    EXPECT_EQ(f.lblPLDesc->text(), " ");
    EXPECT_EQ(f.lblRateTypeDesc->text(), " ");
    EXPECT_EQ(f.lblTCDesc->text().size(), 1 + f.lblTCDesc->text().trimmed().size());
    EXPECT_FALSE(f.lblTCDesc->text().trimmed().isEmpty());

    f.txtName->setFocus();
    f.txtName->selectAll();
    QTest::keyClicks(f.txtName, "Typed");
    f.lmeCustomerID->setFocus();
    f.lmeCustomerID->selectAll();
    QTest::keyClicks(f.lmeCustomerID, " DISP01 ");
    QTest::keyClick(f.lmeCustomerID, Qt::Key_Return);
    EXPECT_EQ(f.txtName->text(), "Shown Ltd");
    EXPECT_TRUE(f.m_bolCustChanged);

    f.Enable_Controls(false);
    EXPECT_FALSE(f.lblCustomerID->isEnabled());
    EXPECT_TRUE(f.lmeCustomerID->isEnabled());
    f.Enable_Controls(true);
    EXPECT_TRUE(f.lblCustomerID->isEnabled());
    f.m_bolCustChanged = false;
    signOnAs("ADMIN", "ADMIN");
    frmCustomer& g = open(id);
    ui::ScriptedResponder responder;
    responder.answer(ui::vbYes);
    g.mnuFileSub[2]->trigger();
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM Customer WHERE CustomerID = ?", {id}).toInt(), 0);
    EXPECT_FALSE(g.sstCustomer->isEnabled());
    EXPECT_TRUE(g.lblCustomerID->isEnabled());
    EXPECT_TRUE(g.lmeCustomerID->isEnabled());
}

TEST_P(CustomerWindowTest, TheCurrencyLabelsFollowTheCustomersCurrency) {
    const int home = bvtest::addOwnCustomer("CUR01", {{"cuCurCode", "CAD"}, {"cuTaxGroup", "BC"}});
    const int foreign =
        bvtest::addOwnCustomer("CUR02", {{"cuCurCode", "USD"}, {"cuAccountSet", "CAD"}});
    struct Case {
        bool multi;
        int id;
        bool shown;
        const char* description;
    } const cases[] = {
        {true, home, false, ""}, {true, foreign, true, "US Dollar"}, {false, foreign, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        setMultiCurrency(c.multi);
        ui::ScriptedResponder responder;
        frmCustomer& f = open(c.id);
        f.sstCustomer->setCurrentIndex(1);
        EXPECT_EQ(f.lblCurrency->isVisible(), c.shown);
        EXPECT_EQ(f.lblCurDesc->isVisible(), c.shown);
        EXPECT_EQ(f.lblCurDesc->text().trimmed(), c.description);
        EXPECT_EQ(f.lmeTaxGroup->text(), c.id == home ? "BC" : "");
        EXPECT_TRUE(responder.boxes().isEmpty());
    }
    setMultiCurrency(false);
}

// New describes the currency of the default account set; Enter on a blank number with no
// customer shown looks for one and says it is not there.
TEST_P(CustomerWindowTest, NewDescribesTheCurrencyAndABlankNumberIsNotFound) {
    cnn().execute("UPDATE Defaults SET cuAccountSet = 'CAD'");
    loadDefaults();
    {
        frmCustomer& f = open();
        QApplication::setActiveWindow(&f);
        f.mnuFileSub[0]->trigger();
        ASSERT_EQ(f.lblCurrency->text().trimmed(), "CAD");
        EXPECT_EQ(f.lblCurDesc->text().trimmed(),
                  currentSession().currency("CAD").description.trimmed());
        EXPECT_FALSE(f.lblCurDesc->text().trimmed().isEmpty());
        f.m_bolCustChanged = false;
    }
    frmCustomer& f = open();
    QApplication::setActiveWindow(&f);
    f.lmeCustomerID->setFocus();
    QTest::keyClicks(f.lmeCustomerID, "X");
    QTest::keyClick(f.lmeCustomerID, Qt::Key_Backspace);
    ui::ScriptedResponder responder;
    responder.answer(ui::vbNo);
    QTest::keyClick(f.lmeCustomerID, Qt::Key_Return);
    EXPECT_EQ(responder.boxes().value(0).title, "Customer Not Found");
}

// An optional amount of an own customer shows in the customer's own currency, whatever quote
// the quote window holds.
TEST_P(CustomerWindowTest, OptionalAmountsFollowTheCustomersOwnCurrency) {
    bvtest::insertErpRecord("AR0500", "AR",
                            {{"OPTFIELD", "DEPOSIT"},
                             {"LOCATION", 0},
                             {"FDESC", "Deposit"},
                             {"TYPE", 100},
                             {"INITFLAG", 0}});
    const int id = bvtest::addOwnCustomer("CUR03", {{"cuCurCode", "EUR"}, {"cuAccountSet", "CAD"}});
    cnn().execute("INSERT INTO OptFieldAR (CustomerID, OptField, ofType, ofValue) VALUES "
                  "(?, 'DEPOSIT', 100, '1234.5')",
                  {id});
    setMultiCurrency(true);
    g_udtQuote.quCurCode = "CAD";
    frmCustomer& f = open(id);
    EXPECT_EQ(f.flgOption->TextMatrix(1, 2), "1.234,50");
    setMultiCurrency(false);
}

TEST_P(CustomerWindowTest, HelpShowsTheAboutBoxOwnedByTheWindow) {
    frmCustomer& f = open();
    EXPECT_FALSE(f.mnuHelpSub[0]->isVisible());
    f.mnuHelpSub_Click(0); // the toolbar's Help: no help in this window
    EXPECT_TRUE(f.findChildren<frmAbout*>().isEmpty());
    f.mnuHelpSub_Click(3);
    ASSERT_EQ(f.findChildren<frmAbout*>().size(), 1);
    EXPECT_TRUE(f.findChildren<frmAbout*>().value(0)->isVisible());
}

// Up and Down in the tax grid's cell editor move nowhere; the cell stays open.
TEST_P(CustomerWindowTest, UpAndDownInATaxCellLeaveItOpen) {
    frmCustomer& f = open();
    QApplication::setActiveWindow(&f);
    f.mnuFileSub_Click(0);
    f.sstCustomer->setCurrentIndex(1);
    ASSERT_EQ(f.m_intTaxCount, 2);
    for (const auto& [row, key] : {std::pair{2, Qt::Key_Up}, std::pair{1, Qt::Key_Down}}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(f.m_taxEditor->editCell(row, 1));
        QTest::keyClick(f.m_taxEditor->editor(), key);
        EXPECT_EQ(f.msfgCustomer->Row(), row);
        EXPECT_EQ(f.msfgCustomer->Col(), 1);
        EXPECT_TRUE(f.m_taxEditor->isEditing());
    }
    f.m_bolCustChanged = false;
}

TEST_P(CustomerWindowTest, KeyboardModeTurnsEveryTabStopOffUntilAnOrdinaryControlHasTheFocus) {
    frmCustomer& f = open();
    QApplication::setActiveWindow(&f);
    f.mnuFileSub_Click(0);
    f.sstCustomer->setCurrentIndex(1);
    ASSERT_TRUE(f.m_taxEditor->editCell(1, 1));
    ASSERT_TRUE(f.m_taxEditor->editor()->hasFocus());
    // The arrows move between the cells: Right onto the class description, which the grid
    // keeps; Left there is the grid's own move back.
    QTest::keyClick(f.m_taxEditor->editor(), Qt::Key_Right);
    EXPECT_EQ(f.msfgCustomer->Col(), 2);
    EXPECT_FALSE(f.m_taxEditor->isEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    ASSERT_EQ(f.msfgCustomer->Col(), 1);
    ASSERT_TRUE(f.m_taxEditor->editor()->hasFocus());
    for (QWidget* w : {static_cast<QWidget*>(f.lmeCustomerID),
                       static_cast<QWidget*>(f.lmeGroupCode), static_cast<QWidget*>(f.txtName)})
        EXPECT_FALSE(tabStop(w));
    // A code box of the page: the header and the page walk again, the grid is parked.
    f.lmeGroupCode->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(tabStop(f.lmeCustomerID));
    EXPECT_TRUE(tabStop(f.lmeGroupCode));
    EXPECT_FALSE(tabStop(f.txtName));
    EXPECT_EQ(f.msfgCustomer->Row(), 0);
    EXPECT_FALSE(f.m_taxEditor->isEditing());
    // Outside keyboard mode restoring changes nothing, not even the grid.
    {
        ui::GridEditor::Loading skip(*f.m_taxEditor);
        f.msfgCustomer->setRow(1);
    }
    f.Restore_TabStops();
    EXPECT_EQ(f.msfgCustomer->Row(), 1);
    // On the first page after keyboard mode the settings stay out of the Tab order.
    f.sstCustomer->setCurrentIndex(0);
    f.lmeCustomerID->setFocus();
    f.txtCity->setFocus();
    EXPECT_TRUE(tabStop(f.txtName));
    EXPECT_FALSE(tabStop(f.lmeGroupCode));
    f.m_bolCustChanged = false;
}

// Shift+Tab from the number box enters the tax grid without marking a key move of the grid's
// own: the number box clicked afterwards parks the grid on its header row again.
TEST_P(CustomerWindowTest, TheNumberBoxClickedAfterShiftTabParksTheTaxGrid) {
    const int id = bvtest::addOwnCustomer("TAX07", {{"cuTaxGroup", "BC"}});
    frmCustomer& f = open(id);
    QApplication::setActiveWindow(&f);
    f.sstCustomer->setCurrentIndex(1);
    f.lmeCustomerID->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.lmeCustomerID, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(f.msfgCustomer->Row(), 1);
    ASSERT_EQ(f.msfgCustomer->Col(), 0);
    QTest::mouseClick(f.lmeCustomerID, Qt::LeftButton);
    ASSERT_TRUE(f.lmeCustomerID->hasFocus());
    EXPECT_EQ(f.msfgCustomer->Row(), 0);
    EXPECT_FALSE(tabStop(f.lmeGroupCode));
}

TEST_P(CustomerWindowTest, TabHandsTheFocusOnWhereTabStopsAreOff) {
    frmCustomer& f = open();
    QApplication::setActiveWindow(&f);
    f.mnuFileSub_Click(0);
    ASSERT_EQ(f.m_intTaxCount, 2);
    struct Case {
        const char* name;
        int page;
        std::function<QWidget*()> from;
        Qt::Key key;
        std::function<QWidget*()> to;
        int gridRow; // the tax grid's current row afterwards; -1: not checked
        Qt::KeyboardModifiers modifiers = Qt::NoModifier; // Backtab: Shift when none given
    } const cases[] = {
        {"number, Tab", 0, [&] { return f.lmeCustomerID; }, Qt::Key_Tab,
         [&] { return f.gkbCustomer; }, -1},
        {"number, Shift+Tab", 0, [&] { return f.lmeCustomerID; }, Qt::Key_Backtab,
         [&] { return f.txtEmail2; }, -1},
        {"tab strip, Tab", 1, [&] { return f.sstCustomer->tabBar(); }, Qt::Key_Tab,
         [&] { return f.lmeGroupCode; }, -1},
        {"type list, Tab", 1, [&] { return f.cboCustType; }, Qt::Key_Tab,
         [&]() -> QWidget* { return f.msfgCustomer; }, 1},
        {"type list, Shift+Tab", 1, [&] { return f.cboCustType; }, Qt::Key_Backtab,
         [&] { return f.gkbTaxGroup; }, 0},
        {"type list, Ctrl+Shift+Tab goes on", 1, [&] { return f.cboCustType; }, Qt::Key_Backtab,
         [&]() -> QWidget* { return f.msfgCustomer; }, 1, Qt::ControlModifier | Qt::ShiftModifier},
        {"tax grid's last cell, Tab", 1,
         [&] {
             f.m_taxEditor->editCell(2, 3);
             return f.m_taxEditor->editor();
         },
         Qt::Key_Tab, [&] { return f.lmeCustomerID; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.sstCustomer->setCurrentIndex(c.page);
        QWidget* from = c.from();
        from->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(from->hasFocus());
        const Qt::KeyboardModifiers modifiers = c.modifiers != Qt::NoModifier ? c.modifiers
                                                : c.key == Qt::Key_Backtab    ? Qt::ShiftModifier
                                                                              : Qt::NoModifier;
        QTest::keyClick(from, c.key, modifiers);
        QWidget* to = c.to();
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == to || to->isAncestorOf(focus));
        if (c.gridRow >= 0) {
            EXPECT_EQ(f.msfgCustomer->Row(), c.gridRow);
        }
    }
    f.m_bolCustChanged = false;
}

// Shift+Tab on the optional-field grid's first cell puts the grid on its heading row and the focus
// on the tab strip; Tab past its last cell goes to the customer number.
TEST_P(CustomerWindowTest, TabOutOfTheOptionalFieldGrid) {
    frmCustomer& f = open();
    QApplication::setActiveWindow(&f);
    f.mnuFileSub_Click(0);
    f.sstCustomer->setCurrentIndex(2);
    ASSERT_EQ(f.m_optFields->rows().recordCount(), 1);
    f.flgOption->setFocus(Qt::TabFocusReason);
    f.flgOption->setCurrentCell(1, 0);
    ASSERT_FALSE(f.m_optFields->editor().isEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.sstCustomer->tabBar());
    EXPECT_EQ(f.flgOption->Row(), 0);
    ASSERT_TRUE(f.m_optFields->editor().editCell(1, 2));
    QTest::keyClick(f.m_optFields->editor().editor(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.lmeCustomerID);
    f.m_bolCustChanged = false;
}

TEST_P(CustomerWindowTest, TextFieldsKeepTheirLimitsAndCheckAddressesAndTerritories) {
    cnn().execute("UPDATE Defaults SET mdTerritory = 1");
    loadDefaults();
    cnn().execute("INSERT INTO TerrVal (TerrUser, TerrValue) VALUES ('ADMIN', 'EAST')");
    const int id =
        bvtest::addOwnCustomer("TXT01", {{"cuTerritory", "WEST"}, {"cuShortName", "ABCDEFGHIJKL"}});
    frmCustomer& f = open(id);
    QApplication::setActiveWindow(&f);
    // A short name stored longer than the typing limit shows whole and takes no more keys.
    EXPECT_EQ(f.txtShortName->text(), "ABCDEFGHIJKL");
    f.txtShortName->setFocus();
    f.txtShortName->end(false);
    QTest::keyClicks(f.txtShortName, "M");
    EXPECT_EQ(f.txtShortName->text(), "ABCDEFGHIJKL");
    EXPECT_EQ(f.pdsCustomer->panelText(1), "The Short Name must be 10 characters or less.");
    f.txtShortName->setSelection(0, 3);
    QTest::keyClicks(f.txtShortName, "Z");
    EXPECT_EQ(f.txtShortName->text(), "ZDEFGHIJKL");
    QTest::keyClick(f.txtShortName, Qt::Key_Backspace);
    EXPECT_EQ(f.txtShortName->text(), "DEFGHIJKL");

    // A territory not listed comes back as stored; a listed one is taken.
    f.txtTerritory->setFocus();
    f.txtTerritory->selectAll();
    QTest::keyClicks(f.txtTerritory, "NORTH");
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        f.txtCity->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(responder.boxes().value(0).title, "Invalid Input");
        EXPECT_EQ(responder.boxes().value(0).prompt,
                  "The Territory code that was entered is not\r\nvalid Territory code.\r\n\n"
                  "Please enter a valid Territory code.");
        EXPECT_TRUE(f.txtTerritory->hasFocus());
        EXPECT_EQ(f.txtTerritory->text(), "WEST");
    }
    f.txtTerritory->selectAll();
    QTest::keyClicks(f.txtTerritory, "EAST");
    f.txtCity->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(f.txtCity->hasFocus());

    // An e-mail address is checked on leaving; blanks pass.
    f.txtEmail1->setFocus();
    QTest::keyClicks(f.txtEmail1, "not an address");
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        f.txtCity->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(responder.boxes().value(0).title, "Invalid Email Address");
        EXPECT_TRUE(f.txtEmail1->hasFocus());
    }
    f.txtEmail1->setText("   ");
    f.txtCity->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(f.txtCity->hasFocus());

    // Every leaving of the name fills a short name of blanks, edited or not; a box entered by
    // code starts with its text selected.
    f.txtName->setFocus();
    QTest::keyClicks(f.txtName, "Harbourfront Supplies");
    f.txtCity->setFocus();
    f.txtShortName->setText("  ");
    f.txtName->setFocus();
    EXPECT_EQ(f.txtName->selectedText(), f.txtName->text());
    f.txtCity->setFocus();
    EXPECT_EQ(f.txtShortName->text(), "Harbourfro");
    // Any phone text resets the red label when the box is left, edited or not.
    QLineEdit* phone = f.mebPhone->isVisible() ? f.mebPhone : f.txtPhone;
    phone->setText(" ");
    f.lblPhone->setStyleSheet("color: red");
    phone->setFocus();
    f.txtCity->setFocus();
    EXPECT_TRUE(f.lblPhone->styleSheet().isEmpty());
    f.m_bolCustChanged = false;
}

// A territory the user may not use that the customer already has does not hold up its save or
// the closing of the window; a new one typed is still checked when saved before it is left.
// At the typing limit every key that types but Backspace is swallowed with the limit's message:
// Enter and Ctrl+V too, with the characters a keyboard gives them.
TEST_P(CustomerWindowTest, AtTheTypingLimitEnterAndPasteAreSwallowedToo) {
    const int id =
        bvtest::addOwnCustomer("LIM01", {{"cuShortName", "ABCDEFGHIJ"}, {"cuTerritory", "NORTHW"}});
    frmCustomer& f = open(id);
    QApplication::setActiveWindow(&f);
    QApplication::clipboard()->setText("XYZ");
    const struct {
        QLineEdit* box;
        const char* full;
        const char* message;
    } boxes[] = {
        {f.txtShortName, "ABCDEFGHIJ", "The Short Name must be 10 characters or less."},
        {f.txtTerritory, "NORTHW", "The Territory must be 6 characters or less."},
    };
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    } keys[] = {{Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16))},
                {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")},
                {Qt::Key_X, Qt::NoModifier, QStringLiteral("X")}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.full);
        for (const auto& k : keys) {
            SCOPED_TRACE(k.text.toStdString());
            b.box->setFocus();
            b.box->end(false);
            f.pdsCustomer->setPanelText(1, " ");
            QTest::sendKeyEvent(QTest::Click, b.box, k.key, k.text, k.modifiers);
            EXPECT_EQ(b.box->text(), b.full);
            EXPECT_EQ(f.pdsCustomer->panelText(1), b.message);
        }
        QTest::keyClick(b.box, Qt::Key_Backspace);
        EXPECT_EQ(b.box->text(), QString(b.full).chopped(1));
    }
    f.m_bolCustChanged = false;
}

TEST_P(CustomerWindowTest, AStoredTerritoryTheUserMayNotUseIsKeptOnSaveAndClose) {
    cnn().execute("UPDATE Defaults SET mdTerritory = 1");
    loadDefaults();
    cnn().execute("INSERT INTO TerrVal (TerrUser, TerrValue) VALUES ('ADMIN', 'EAST')");
    const int id = bvtest::addOwnCustomer(
        "TER01", {{"cuTerritory", "WEST"}, {"cuGroupCode", "RTL"}, {"cuTaxGroup", "BC"}});
    frmCustomer& f = open(id);
    QApplication::setActiveWindow(&f);
    const auto stored = [&](const char* column) {
        return scalar(QString("SELECT %1 FROM Customer WHERE CustomerID = ?").arg(column), {id})
            .toString()
            .trimmed();
    };
    ui::ScriptedResponder responder;
    f.txtName->setFocus();
    f.txtName->selectAll();
    QTest::keyClicks(f.txtName, "Saved once");
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_EQ(stored("cuFullName"), "Saved once");
    EXPECT_EQ(stored("cuTerritory"), "WEST");

    f.txtName->selectAll();
    QTest::keyClicks(f.txtName, "Closed");
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_EQ(stored("cuFullName"), "Closed");

    frmCustomer& g = open(id);
    QApplication::setActiveWindow(&g);
    g.txtTerritory->setFocus();
    g.txtTerritory->selectAll();
    QTest::keyClicks(g.txtTerritory, "NORTH");
    responder.answer(ui::vbOK);
    g.mnuFileSub[1]->trigger();
    EXPECT_EQ(responder.boxes().value(0).title, "Invalid Input");
    EXPECT_EQ(stored("cuTerritory"), "WEST");
    g.txtTerritory->selectAll();
    QTest::keyClicks(g.txtTerritory, "EAST");
    g.mnuFileSub[1]->trigger();
    EXPECT_EQ(stored("cuTerritory"), "EAST");
}

TEST_P(CustomerWindowTest, DeletionRemovesTheOwnQuotesInOneTransactionAndOnlyForAdmin) {
    const int id = bvtest::addOwnCustomer("GONE", {{"cuFullName", "Gone Ltd"}});
    cnn().execute("INSERT INTO OptFieldAR (CustomerID, OptField, ofType, ofValue) VALUES (?, "
                  "'CIGLEVEL', 1, 'GOLD')",
                  {id});
    const auto addQuote = [&](const QString& number, int custFrom) {
        cnn().execute("INSERT INTO Quote (QuoteNumber, CustFrom, CustomerID, AccPacID, "
                      "QuoteStatusID, quDateEnter, quUserEnter, quCompany, quRevision) VALUES "
                      "(?, ?, ?, 'bv', 1, ?, 'ADMIN', ?, 1)",
                      {number, custFrom, id, QDate::currentDate(), demoCompanyId()});
        return scalar("SELECT QuoteID FROM Quote WHERE QuoteNumber = ?", {number}).toInt();
    };
    const int own = addQuote("Q-OWN", 1);
    const int exported = addQuote("Q-ERP", 0);
    cnn().execute("INSERT INTO MultiTrans (QuoteID, RName) VALUES (?, 'R1')", {own});
    // Won by hand, with no order made: it goes like the others.
    const int won = addQuote("Q-WON", 1);
    cnn().execute("UPDATE Quote SET QuoteStatusID = (SELECT qdStatusWon FROM Defaults) WHERE "
                  "QuoteID = ?",
                  {won});

    // Another user: the command itself refuses.
    signOnAs("SALES1", "SALES1");
    {
        frmCustomer& f = open(id);
        EXPECT_FALSE(f.mnuFileSub[2]->isVisible());
        f.mnuFileSub_Click(2);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM Customer WHERE CustomerID = ?", {id}).toInt(), 1);
    }
    signOnAs("ADMIN", "ADMIN");
    // A failure half-way undoes the whole deletion.
    if (GetParam() == bvtest::Engine::SQLite)
        cnn().execute("CREATE TRIGGER keep BEFORE DELETE ON Customer BEGIN SELECT RAISE(ABORT, "
                      "'kept'); END");
    else
        cnn().execute("CREATE FUNCTION keep() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RAISE "
                      "EXCEPTION 'kept'; END$$; CREATE TRIGGER keep BEFORE DELETE ON Customer "
                      "FOR EACH ROW EXECUTE FUNCTION keep()");
    frmCustomer& f = open(id);
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbYes).answer(ui::vbOK);
        f.mnuFileSub_Click(2);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Quote WHERE QuoteID = ?", {own}).toInt(), 1);
    cnn().execute(GetParam() == bvtest::Engine::SQLite ? "DROP TRIGGER keep"
                                                       : "DROP TRIGGER keep ON Customer");
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbYes);
        f.mnuFileSub_Click(2);
        EXPECT_EQ(bvtest::boxTitles(responder), QStringList{"Delete Customer"});
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Customer WHERE CustomerID = ?", {id}).toInt(), 0);
    for (const int quote : {own, won})
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM Quote WHERE QuoteID = ?", {quote}).toInt(), 0);
    // As Delete Quote leaves them: the split orders' records stay with the ERP's orders.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MultiTrans WHERE QuoteID = ?", {own}).toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Quote WHERE QuoteID = ?", {exported}).toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM OptFieldAR WHERE CustomerID = ?", {id}).toInt(), 0);
    EXPECT_EQ(f.lmeCustomerID->text(), "");
}

TEST_P(CustomerWindowTest, ExportCreatesTheErpCustomerAndTheQuoteNamesIt) {
    const int id = bvtest::addOwnCustomer("EXP01", {{"cuFullName", "Export Ltd"},
                                                    {"cuGroupCode", "RTL"},
                                                    {"cuAccountSet", "CAD"},
                                                    {"cuCurCode", "CAD"},
                                                    {"cuPriceList", "RETAIL"},
                                                    {"cuTermsCode", "N30"},
                                                    {"cuTaxGroup", "BC"}});
    cnn().execute("INSERT INTO Quote (QuoteNumber, CustFrom, CustomerID, AccPacID, QuoteStatusID, "
                  "quDateEnter, quUserEnter, quCompany, quRevision) VALUES ('Q-EXP', 1, ?, 'bv', "
                  "1, ?, 'ADMIN', ?, 1)",
                  {id, QDate::currentDate(), demoCompanyId()});
    g_udtQuote.CustomerID = id;
    QString named;
    frmCustomer& f = open(id);
    f.onQuoteCustomerExported = [&](const QString& number) { named = number; };
    ui::ScriptedResponder responder;
    responder.answer(ui::vbYes);
    f.mnuFileSub_Click(6);
    EXPECT_EQ(scalar("SELECT Exported FROM Customer WHERE CustomerID = ?", {id}).toInt(), 1);
    EXPECT_EQ(scalar("SELECT AccPacID FROM Quote WHERE QuoteNumber = 'Q-EXP'").toString(), "EXP01");
    EXPECT_EQ(named, "EXP01");
    EXPECT_FALSE(f.tlbExport->isEnabled());
    EXPECT_EQ(f.lmeCustomerID->text(), "");
}

// The quote window opens the quote's own customer, and keeps its quote when the customer
// window deletes it with the customer.
TEST_P(CustomerWindowTest, TheQuoteWindowsConfigureMenuOpensTheOwnCustomer) {
    const int id = bvtest::addOwnCustomer("CFG01");
    cnn().execute("INSERT INTO Quote (QuoteNumber, CustFrom, CustomerID, AccPacID, QuoteStatusID, "
                  "quDateEnter, quUserEnter, quCompany, quRevision) VALUES ('Q-OWN', 1, ?, 'bv', "
                  "1, ?, 'ADMIN', ?, 1)",
                  {id, QDate::currentDate(), demoCompanyId()});
    const int quote = scalar("SELECT QuoteID FROM Quote WHERE QuoteNumber = 'Q-OWN'").toInt();
    auto quotes = std::make_unique<frmMain>();
    g_udtQuote.CustFrom = 1;
    g_udtQuote.CustomerID = id;
    g_udtQuote.QuoteID = quote;
    quotes->mnuFileDelete->setEnabled(true);
    quotes->mnuConfigSub_Click(7);
    auto* customers = quotes->findChild<frmCustomer*>();
    ASSERT_TRUE(customers);
    EXPECT_TRUE(customers->isVisible());
    EXPECT_EQ(customers->lmeCustomerID->text(), "CFG01");
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbYes);
        customers->mnuFileSub[2]->trigger();
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Quote WHERE QuoteID = ?", {quote}).toInt(), 0);
    EXPECT_TRUE(quotes->mnuFileDelete->isEnabled()) << "the quote window is not touched";
    EXPECT_EQ(g_udtQuote.QuoteID, quote);
    customers->close();
}

TEST_P(CustomerWindowTest, RendersToPng) {
    frmCustomer& f = open();
    f.mnuFileSub_Click(0);
    fillNew(f, "PNG01");
    QDir().mkpath(BV_RENDER_DIR);
    const QString engine = GetParam() == bvtest::Engine::SQLite ? "sqlite" : "postgresql";
    for (int tab = 0; tab < 3; ++tab) {
        f.sstCustomer->setCurrentIndex(tab);
        QApplication::processEvents();
        const QString file = QString(BV_RENDER_DIR "/customer-%1-tab%2.png").arg(engine).arg(tab);
        ASSERT_TRUE(f.grab().save(file));
        EXPECT_GT(QFileInfo(file).size(), 1000);
    }
    f.m_bolCustChanged = false;
}

BV_INSTANTIATE_ENGINES(CustomerWindowTest);
