#include "ConfigureFixture.h"

#include "configure/Configure.h"
#include "configure/frmDefaults.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Recordset.h"
#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Store.h"
#include "platform/reporting/Printers.h"
#include "platform/runtime/Error.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PageStack.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/common/Clicks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using configure::frmDefaults;

namespace {

class DefaultsWindowTest : public bvtest::ConfigureTest {
protected:
    // The stored row, every column as text.
    QMap<QString, QString> storedRow() {
        adodb::Recordset rs;
        rs.open("SELECT * FROM Defaults", cnn());
        QMap<QString, QString> row;
        for (int i = 0; i < rs.fieldCount(); ++i)
            row.insert(rs.field(i).name().toLower(),
                       rs.field(i).isNull() ? "<null>" : rs.field(i).toString());
        return row;
    }
    std::unique_ptr<frmDefaults> open(configure::WhichFrame frame = configure::eFQuGeneral) {
        auto window = std::make_unique<frmDefaults>(context(), frame, true, false);
        window->Form_Load();
        window->show();
        QApplication::setActiveWindow(window.get());
        return window;
    }
    // Types into a box as a user does (entering it first) and leaves it; false when the leave
    // was refused.
    static bool type(QWidget& window, TeskEditbox* box, const QString& text) {
        window.activateWindow();
        box->setFocus();
        QApplication::processEvents();
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
        return ui::LeaveGuard::validate(box);
    }
    void setOptions(const char* view, const QVariantMap& values) {
        store().updateOnlyRecord(*erp::sim::Catalogue::instance().view(view), values);
    }
    void addRecord(const char* view, const QVariantMap& values) {
        store().insertRecord(*erp::sim::Catalogue::instance().view(view), values);
    }
};

TEST_P(DefaultsWindowTest, OpeningAndClosingWithoutAChangeWritesNothing) {
    ui::ScriptedResponder responder;
    cnn().execute("UPDATE Defaults SET mdExpireLock = 0, mdExpLockType = 2, mdTerritory = 0, "
                  "mdTerrRequired = 1, cuTaxGroup = 'BC'");
    const auto before = storedRow();
    auto window = open(configure::eFRpPickingSlip);
    EXPECT_EQ(window->fraDefault->shownKey(), 9);
    EXPECT_EQ(window->tvwDefault->currentItem()->data(0, Qt::UserRole).toString(), "C9");
    EXPECT_FALSE(window->isChangedMark());
    // Another user takes quote numbers while the window is open.
    openSecond()->execute("UPDATE Defaults SET anQuoteNum = 77");
    window->close();
    auto after = storedRow();
    EXPECT_EQ(after.take("anquotenum"), "77");
    auto expected = before;
    expected.remove("anquotenum");
    EXPECT_EQ(after, expected);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(DefaultsWindowTest, NewRowIsShownOnThePages) {
    ui::ScriptedResponder responder;
    reporting::TestPrinters printers({"Office", "Warehouse"}, "Office", tempRoot());
    auto window = open();
    EXPECT_TRUE(window->chkQuote->isChecked());
    EXPECT_EQ(window->lmePrefix->text(), "BV");
    EXPECT_EQ(window->cboLength->currentText(), "8");
    EXPECT_EQ(window->lblNext->text(), " BV00000001");
    EXPECT_FALSE(window->cboSeparator->isEnabled());
    EXPECT_EQ(window->lblExample2->text(), "BV000000011"); // numeric sequencing
    const QStringList statuses = {
        window->cboOpen->currentText(),   window->cboWon->currentText(),
        window->cboLost->currentText(),   window->cboExpire->currentText(),
        window->cboRevise->currentText(), window->cboOnHold->currentText()};
    EXPECT_EQ(statuses,
              QStringList({"Open", "Transferred", "Rejected", "Expired", "Revised", "On Hold"}));
    EXPECT_TRUE(window->chkCredit->isChecked());
    EXPECT_TRUE(window->chkCreditAuto->isEnabled());
    EXPECT_EQ(window->cboPrinter->count(), 2);
    EXPECT_EQ(window->cboPrinter->currentIndex(), -1);
    EXPECT_FALSE(window->cboPrinter->isEnabled());
    EXPECT_FALSE(window->chkChecklist->isEnabled());
    EXPECT_FALSE(window->optPickSlip[0]->isEnabled());
    EXPECT_FALSE(window->cboPSSplit->isEnabled());
    // Its entries name the splits the picking slips make.
    QStringList splits;
    for (int i = 0; i < window->cboPSSplit->count(); ++i)
        splits << window->cboPSSplit->itemText(i);
    EXPECT_EQ(splits, QStringList({"ONE Picking Slip only", "by each different Picking Sequence",
                                   "by each defined Picking Sequence range"}));
    // Per-user options: absent settings give ticked transfer boxes, written back at once.
    EXPECT_TRUE(window->chkUnitPriceTransfer->isChecked());
    EXPECT_TRUE(window->chkItemLoc->isChecked());
    EXPECT_TRUE(window->chkCalculate->isChecked());
    EXPECT_EQ(settings::getSetting("Corvanel\\Bravanto", "Transfer", "ItemLocation"), "True");
    // The demo company keeps several currencies.
    EXPECT_TRUE(window->chkCurrency->isChecked());
    EXPECT_EQ(window->lblCurrency[2]->text(), " CAD");
    EXPECT_FALSE(window->chkCCurrency->isChecked());
    EXPECT_TRUE(window->chkICurrency->isChecked());
    window->close();
}

// What a stored row shows where one setting depends on another, and a list code past its list.
TEST_P(DefaultsWindowTest, DependentSettingsShowAsTheirMainSettingAllows) {
    reporting::TestPrinters printers({"Office", "Warehouse"}, "Office", tempRoot());
    cnn().execute("UPDATE Defaults SET mdUseDLRange = 1, mdChecklist = 1, mdPrintName = 'office', "
                  "ccDoCredit = 0, ccARInvoice = 1, ccARReceipt = 1, ccOEOrder = 1, "
                  "ccCreditAuto = 1, mdPickingSlip = 1, mdUseAPPickSlip = '0', "
                  "mdUseOptFields = 0, mdOptFieldsOE = 1, mdTerritory = 0, mdTerrRequired = 1");
    {
        ui::ScriptedResponder responder;
        auto w = open();
        EXPECT_TRUE(responder.boxes().isEmpty());
        EXPECT_EQ(w->cboPrinter->currentIndex(), -1) << "a name in other letter case is none";
        for (QCheckBox* box : {w->chkARInvoice, w->chkARReceipt, w->chkOEOrder, w->chkCreditAuto}) {
            EXPECT_TRUE(box->isChecked());
            EXPECT_FALSE(box->isEnabled());
        }
        EXPECT_FALSE(w->lblDoCheck->isEnabled());
        EXPECT_FALSE(w->optPickSlip[0]->isChecked() || w->optPickSlip[1]->isChecked());
        for (QWidget* c :
             {static_cast<QWidget*>(w->chkAutoPS), static_cast<QWidget*>(w->cboPickingSlip),
              static_cast<QWidget*>(w->chkPSReprint), static_cast<QWidget*>(w->lmeAPPickSlip),
              static_cast<QWidget*>(w->gkbAPPickSlip)})
            EXPECT_FALSE(c->isEnabled());
        EXPECT_FALSE(w->chkOptFieldsOE->isChecked());
        EXPECT_FALSE(w->chkOptFieldsOE->isEnabled());
        EXPECT_FALSE(w->chkTerrRequired->isChecked());
        EXPECT_FALSE(w->chkTerrRequired->isEnabled());
        w->close();
    }
    // A list code past its list stops the showing with the library's box.
    cnn().execute("UPDATE Defaults SET mdEachLoc = 4");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    auto w = open();
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "Configuration Error");
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("frmDefaults.Display_QuoteDefaults"));
    EXPECT_EQ(w->cboRange->currentIndex(), -1);
    w->close();
}

// A greyed box (a stored 2) counts as ticked for what depends on it; "1" stored for the
// automatic calculation reads as on, as the quote window reads it.
TEST_P(DefaultsWindowTest, GreyedBoxesAllowTheirDependentSettings) {
    ui::ScriptedResponder responder;
    settings::saveSetting("Corvanel\\Bravanto", "ConnectInfo", "AutoCalc", "1");
    cnn().execute("UPDATE Defaults SET ccDoCredit = 2, mdTerritory = 2, mdTerrRequired = 1, "
                  "mdUseOptFields = 2, mdOptFieldsAR = 1, mdExpireLock = 2, mdExpLockType = 1, "
                  "anRevision = 2, mdQtyVerify = 2");
    auto w = open();
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_EQ(w->chkCredit->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(w->chkCreditAuto->isEnabled());
    EXPECT_TRUE(w->chkTerrRequired->isEnabled());
    EXPECT_TRUE(w->chkTerrRequired->isChecked());
    EXPECT_TRUE(w->chkOptFieldsAR->isChecked());
    EXPECT_EQ(w->cboExpireLock->currentIndex(), 1);
    EXPECT_TRUE(w->cboSeparator->isEnabled());
    EXPECT_FALSE(w->chkBackOrder->isEnabled()) << "only a ticked quantity check allows it";
    EXPECT_TRUE(w->chkCalculate->isChecked());
    w->close();
}

// A failing finder is told under its button's name, and what it wrote before stays.
TEST_P(DefaultsWindowTest, AFailingFinderIsToldUnderItsButton) {
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    context().erpFinder = [](const configure::Context&,
                             const configure::ErpFinderRequest&) -> configure::ErpFinderPick {
        throw runtime::Error(5, QStringLiteral("The finder broke."));
    };
    cnn().execute("UPDATE Defaults SET cuTaxGroup = 'BC'");
    auto w = open();
    QTest::mouseClick(w->gkbLocation, Qt::LeftButton);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "Configuration Error");
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("frmDefaults.gkbLocation_Click"));
    EXPECT_EQ(w->lmeLocation->text(), "");
    // The tax class finder of the grid's class cell.
    emit w->tvwDefault->itemClicked(w->tvwDefault->topLevelItem(0)->child(2), 0);
    w->msfgTax->setFocus();
    w->m_taxEditor->editCell(1, 1);
    responder.answer(ui::vbOK);
    QTest::keyClick(w->m_taxEditor->editor(), Qt::Key_F5);
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_TRUE(responder.boxes()[1].prompt.contains("frmDefaults.picFloat_Click"));
    EXPECT_EQ(w->msfgTax->TextMatrix(1, 1), "1");
    w->close();
}

// Browse takes the report's file name without its folder; page 9 remembers the folder and
// starts there next time, page 10 never does; a cancel changes nothing.
TEST_P(DefaultsWindowTest, BrowseTakesTheReportFileName) {
    ui::ScriptedResponder responder;
    auto w = open(configure::eFRpPickingSlip);
    for (QCheckBox* allow : {w->chkPickingSlip, w->chkConfirmation})
        allow->setChecked(true);
    w->optPickSlip[1]->setChecked(true);
    w->optConfirm[1]->setChecked(true);
    responder.answerOpen("/srv/erp/reports/OEPICK01.rpt");
    QTest::mouseClick(w->gkbAPPickSlip, Qt::LeftButton);
    responder.answerOpen("/srv/erp/oe/OECONF01.rpt");
    QTest::mouseClick(w->gkbAPConfirm, Qt::LeftButton);
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes()[0].title, "Select the Sage Accpac Picking Slip Report");
    EXPECT_EQ(responder.boxes()[0].prompt, "Crystal Report Files (*.rpt)|*.rpt|All Files(*.*)|*.*");
    EXPECT_EQ(responder.boxes()[1].text, "/");
    EXPECT_EQ(w->lmeAPPickSlip->text(), "OEPICK01.rpt");
    EXPECT_EQ(w->row().text("mdAPPickSlipRpt"), "OEPICK01.rpt");
    EXPECT_EQ(w->row().text("mdAPConfirmRpt"), "OECONF01.rpt");
    EXPECT_EQ(settings::getSetting("Corvanel\\Bravanto", "AutoReport", "PickSlip"),
              "/srv/erp/reports");

    responder.answerOpen("");
    QTest::mouseClick(w->gkbAPPickSlip, Qt::LeftButton);
    EXPECT_EQ(responder.boxes().last().text, "/srv/erp/reports");
    EXPECT_EQ(w->row().text("mdAPPickSlipRpt"), "OEPICK01.rpt");
    w->close();
}

// A company in one currency shows no currency block, its separator lines included.
TEST_P(DefaultsWindowTest, OneCurrencyShowsNoCurrencyBlock) {
    ui::ScriptedResponder responder;
    store().setMulticurrency(false);
    session().signOn("ADMIN", "ADMIN", "SAMINC", QDate::currentDate());
    auto w = open();
    QList<QWidget*> block = {w->Line1,       w->Line3,        w->Line2,
                             w->chkCurrency, w->chkCCurrency, w->chkICurrency};
    for (int i = 0; i < 3; ++i)
        block << w->lblFunCurLabel[i] << w->lblCurrency[i] << w->lblCurDesc[i];
    for (QWidget* c : block)
        EXPECT_TRUE(c->isHidden()) << c->objectName().toStdString();
    w->close();
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// A code is checked, and the ship-to location stored, as long as it was typed: a cut code could
// name another record.
TEST_P(DefaultsWindowTest, TypedCodesAreTakenWhole) {
    ui::ScriptedResponder responder;
    addRecord("IC0370", {{"LOCATION", "ABCDEF"}, {"DESC", "Six letters"}});
    addRecord("IC0390", {{"PRICELIST", "ABCDEF"}, {"DESC", "Six letters"}});
    auto w = open();
    w->chkPLDefault->setChecked(true);
    int boxes = 0;
    for (TeskEditbox* box : {w->lmeLocation, w->lmeDefaultPL}) {
        SCOPED_TRACE(box->objectName().toStdString());
        responder.answer(ui::vbOK);
        EXPECT_FALSE(type(*w, box, "ABCDEF0123456789012345"));
        ASSERT_EQ(responder.boxes().size(), ++boxes);
        EXPECT_EQ(responder.boxes().last().title, "Invalid Entry");
    }
    EXPECT_EQ(w->row().text("qdLocation"), "");
    EXPECT_EQ(w->row().text("mdDefaultPL"), "");
    w->chkShipToLoc->setChecked(true);
    type(*w, w->lmeShipToLoc, "SHIPTO12");
    EXPECT_EQ(settings::getSetting("Corvanel\\Bravanto", "General", "ShipToLocText"), "SHIPTO12");
    w->close();
}

// The right button on a node opens no page: the node and the page shown stay; the left button
// shows the page.
TEST_P(DefaultsWindowTest, TheRightButtonSwitchesNoPage) {
    ui::ScriptedResponder responder;
    auto w = open(configure::eFQuGeneral);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTreeWidget& tree = *w->tvwDefault;
    const auto shown = [&] { return tree.currentItem()->data(0, Qt::UserRole).toString(); };
    ASSERT_EQ(shown(), "C0");
    QTreeWidgetItem* other = tree.topLevelItem(0)->child(2);
    const QPoint at = tree.visualItemRect(other).center();
    bvtest::clickThroughWindow(*tree.viewport(), at, Qt::RightButton);
    EXPECT_EQ(w->fraDefault->shownKey(), configure::eFQuGeneral);
    EXPECT_EQ(shown(), "C0");
    bvtest::clickThroughWindow(*tree.viewport(), at, Qt::LeftButton);
    EXPECT_EQ(w->fraDefault->shownKey(), configure::eFQuCustomer);
    EXPECT_EQ(shown(), QString("C%1").arg(configure::eFQuCustomer));
    w->close();
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// A report box stores its text only when typed into since it was entered, whatever was typed
// in another box before.
TEST_P(DefaultsWindowTest, AReportBoxEnteredAndLeftWithoutTypingStoresNothing) {
    ui::ScriptedResponder responder;
    cnn().execute("UPDATE Defaults SET mdPickingSlip = 1, mdUseAPPickSlip = '2', "
                  "mdAPPickSlipRpt = 'PS.rpt  ', mdConfirmation = 1, mdUseAPConfirm = '2'");
    auto w = open(configure::eFRpConfirmation);
    ASSERT_TRUE(w->lmeAPConfirm->isEnabled());
    type(*w, w->lmeAPConfirm, " OC.rpt ");
    EXPECT_EQ(w->row().value("mdAPConfirmRpt").toString(), "OC.rpt");
    QTreeWidgetItem* node = w->tvwDefault->findItems("Picking Slips", Qt::MatchRecursive).value(0);
    ASSERT_NE(node, nullptr);
    QTest::mouseClick(w->tvwDefault->viewport(), Qt::LeftButton, {},
                      w->tvwDefault->visualItemRect(node).center());
    ASSERT_EQ(w->m_enmFrame, configure::eFRpPickingSlip);
    w->lmeAPPickSlip->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(ui::LeaveGuard::validate(w->lmeAPPickSlip));
    EXPECT_EQ(w->row().value("mdAPPickSlipRpt").toString(), "PS.rpt  ");
    w->close();
}

TEST_P(DefaultsWindowTest, ChangesOnEveryPageAreSavedAndShownAgain) {
    ui::ScriptedResponder responder;
    reporting::TestPrinters printers({"Office", "Warehouse"}, "Office", tempRoot());
    pickInErpFinder(configure::ErpFinderKind::StructureCode, "STD", "Category-number");
    {
        auto w = open();
        // 0 General
        w->cboWon->setCurrentIndex(0);
        EXPECT_TRUE(type(*w, w->lmeExpire, "45"));
        EXPECT_TRUE(type(*w, w->lmeLocation, "2"));
        EXPECT_EQ(w->lblLocDesc->text(), " Calgary Depot");
        // 1 Auto Number
        EXPECT_TRUE(type(*w, w->lmePrefix, "QT"));
        w->cboLength->setCurrentIndex(0);
        EXPECT_EQ(w->lblNext->text(), " QT0001");
        w->chkRevision->setChecked(true);
        w->optRevision[0]->setChecked(true);
        w->cboSeparator->setCurrentIndex(1);
        EXPECT_EQ(w->lblExample2->text(), "QT0001-1");
        // 2 Customer: a group brings its account set and terms
        EXPECT_TRUE(type(*w, w->lmeGroupCode, "whl"));
        EXPECT_EQ(w->lmeGroupCode->text(), "WHL");
        EXPECT_EQ(w->lmeAccountSet->text(), "CAD");
        EXPECT_EQ(w->lmeTermsCode->text(), "N60");
        EXPECT_TRUE(type(*w, w->lmeTaxGroup, "BC"));
        EXPECT_EQ(w->msfgTax->TextMatrix(2, 0), "PST");
        EXPECT_EQ(w->msfgTax->TextMatrix(1, 1), "1");
        w->cboCustType->setCurrentIndex(3);
        // 3 Item: the structure code from the finder
        w->gkbStructureCode->click();
        EXPECT_EQ(w->lmeStructure->text(), "STD");
        EXPECT_TRUE(type(*w, w->lmeIAccountSet, "NSTK"));
        EXPECT_EQ(w->lblCMDesc->text(), " User-Specified");
        // 4 to 12
        w->chkPLDefault->setChecked(true);
        EXPECT_TRUE(type(*w, w->lmeDefaultPL, "WHSL"));
        w->chkCredit->setChecked(false);
        w->chkLeadTime->setChecked(true);
        w->chkDLRange->setChecked(true);
        w->cboRange->setCurrentIndex(2);
        w->chkChecklist->setChecked(true);
        w->cboPrinter->setCurrentIndex(1);
        w->chkWMS->setChecked(true);
        w->chkPickingSlip->setChecked(true);
        w->optPickSlip[0]->setChecked(true);
        w->cboPickingSlip->setCurrentIndex(0);
        w->chkConfirmation->setChecked(true);
        w->optConfirm[1]->setChecked(true);
        EXPECT_TRUE(type(*w, w->lmeAPConfirm, " OECONF.RPT "));
        w->chkQtyVerify->setChecked(true);
        w->chkBackOrder->setChecked(true);
        w->chkOptFields->setChecked(true);
        w->chkOptFieldsAR->setChecked(true);
        w->close();
    }
    const auto row = storedRow();
    const QMap<QString, QString> expected = {
        {"configure", "1"},       {"qdstatuswon", "1"},         {"qddaysexpire", "45"},
        {"qdlocation", "2"},      {"anquoteprefix", "QT"},      {"annumlength", "4"},
        {"anrevision", "1"},      {"anrevsequence", "0"},       {"anrevseparator", "1"},
        {"cugroupcode", "WHL"},   {"cuaccountset", "CAD"},      {"cutermscode", "N60"},
        {"cutaxgroup", "BC"},     {"cucusttype", "3"},          {"idstructurecode", "STD"},
        {"idaccountset", "NSTK"}, {"mduseplDef", "1"},          {"mddefaultpl", "WHSL"},
        {"ccdocredit", "0"},      {"ccarinvoice", "0"},         {"cccreditauto", "0"},
        {"mdleadtime", "1"},      {"mdusedlrange", "1"},        {"mdeachloc", "2"},
        {"mdchecklist", "1"},     {"mdprintname", "Warehouse"}, {"mdtowms", "1"},
        {"mdpickingslip", "1"},   {"mduseappickslip", "1"},     {"mdpsprintname", "Office"},
        {"mdconfirmation", "1"},  {"mduseapconfirm", "2"},      {"mdapconfirmrpt", "OECONF.RPT"},
        {"mdqtyverify", "1"},     {"mdbackorder", "1"},         {"mduseoptfields", "1"},
        {"mdoptfieldsar", "1"},   {"anquotenum", "1"}};
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(row.value(it.key().toLower()), it.value()) << it.key().toStdString();

    // Shown again as saved.
    auto w = open();
    EXPECT_EQ(w->lmeExpire->text(), "45");
    EXPECT_EQ(w->lblNext->text(), " QT0001");
    EXPECT_EQ(w->lblExample2->text(), "QT0001-1");
    EXPECT_EQ(w->lblGCDesc->text(), " Wholesale");
    EXPECT_EQ(w->cboCustType->currentText(), "C");
    EXPECT_EQ(w->msfgTax->TextMatrix(1, 0), "GST");
    EXPECT_EQ(w->cboPrinter->currentText(), "Warehouse");
    EXPECT_TRUE(w->cboPrinter->isEnabled());
    EXPECT_FALSE(w->chkARInvoice->isEnabled());
    EXPECT_TRUE(w->lmeAPConfirm->isEnabled());
    EXPECT_FALSE(w->chkAutoOC->isEnabled());
    EXPECT_TRUE(w->chkOptFieldsAR->isChecked());
    EXPECT_TRUE(w->chkBackOrder->isEnabled());
    w->close();
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(DefaultsWindowTest, RefusedCodesShowTheStoredValueAgain) {
    ui::ScriptedResponder responder;
    cnn().execute("UPDATE Defaults SET cuGroupCode = 'RTL', idAccountSet = 'NSTK'");
    QString pick;
    context().erpFinder = [&pick](const configure::Context&, const configure::ErpFinderRequest&) {
        return configure::ErpFinderPick{pick, "what the finder shows"};
    };
    auto w = open(configure::eFQuCustomer);
    responder.answer(ui::vbOK);
    EXPECT_FALSE(type(*w, w->lmeGroupCode, "NOPE"));
    EXPECT_EQ(responder.boxes().last().title, "Invalid Entry");
    EXPECT_EQ(w->lmeGroupCode->text(), "RTL");
    // An account set that is not user-specified is refused by the costing method.
    responder.answer(ui::vbOK);
    EXPECT_FALSE(type(*w, w->lmeIAccountSet, "STD"));
    EXPECT_TRUE(responder.boxes().last().prompt.startsWith("The Costing Method for Bravanto"));
    EXPECT_EQ(w->lmeIAccountSet->text(), "NSTK");
    // Emptied: stored empty without asking the ERP.
    EXPECT_TRUE(type(*w, w->lmeIAccountSet, ""));
    EXPECT_EQ(w->row().value("idAccountSet").toString(), "");
    EXPECT_EQ(responder.boxes().size(), 2);
    // From the finder: refused alike, and a taken set is described from the ERP's record.
    pick = "STD";
    responder.answer(ui::vbOK);
    QTest::mouseClick(w->gkbIAccountSet, Qt::LeftButton);
    EXPECT_TRUE(responder.boxes().last().prompt.startsWith("The Costing Method for Bravanto"));
    EXPECT_EQ(w->lmeIAccountSet->text(), "");
    pick = "NSTK";
    QTest::mouseClick(w->gkbIAccountSet, Qt::LeftButton);
    EXPECT_EQ(w->row().text("idAccountSet"), "NSTK");
    EXPECT_EQ(w->lblIASDesc->text(), " Non-stock");
    EXPECT_EQ(w->lblCMDesc->text(), " User-Specified");
}

TEST_P(DefaultsWindowTest, TaxGroupAndClasses) {
    ui::ScriptedResponder responder;
    cnn().execute("UPDATE Defaults SET cuAccountSet = 'CAD', cuTaxGroup = 'BC', "
                  "cuTaxClass2 = '2'");
    auto w = open(configure::eFQuCustomer);
    EXPECT_EQ(w->m_intTaxCount, 2);
    EXPECT_EQ(w->msfgTax->TextMatrix(2, 1), "2");
    // A refused class shows the stored one again and keeps the user in the cell.
    ASSERT_TRUE(w->m_taxEditor->editCell(1, 1));
    responder.answer(ui::vbOK);
    w->m_taxEditor->editor()->setText("99");
    EXPECT_FALSE(w->m_taxEditor->commit());
    EXPECT_EQ(w->m_taxEditor->editor()->text(), "1");
    w->m_taxEditor->editor()->setText("2");
    EXPECT_TRUE(w->m_taxEditor->commit());
    EXPECT_EQ(w->row().value("cuTaxClass1").toString(), "2");
    EXPECT_EQ(w->msfgTax->TextMatrix(1, 2), "Exempt");
    // Rows past the group's authorities are not edited.
    EXPECT_FALSE(w->m_taxEditor->isEditable(3, 1));

    // An account set of another currency refuses the group: the group and its description go,
    // the classes, the authorities and the grid stay.
    responder.answer(ui::vbOK);
    EXPECT_TRUE(type(*w, w->lmeAccountSet, "USD"));
    EXPECT_EQ(w->lmeTaxGroup->text(), "");
    EXPECT_EQ(w->lblTGDesc->text(), "");
    EXPECT_EQ(w->row().value("cuTaxGroup").toString(), "");
    EXPECT_EQ(w->row().value("cuTaxClass1").toString(), "2");
    EXPECT_EQ(w->row().value("cuTaxClass2").toString(), "2");
    EXPECT_EQ(w->m_intTaxCount, 2);
    EXPECT_EQ(w->m_udtTaxInfo[1].Authority, w->msfgTax->TextMatrix(1, 0));
    EXPECT_FALSE(w->msfgTax->TextMatrix(1, 0).isEmpty());
    EXPECT_EQ(w->msfgTax->TextMatrix(2, 1), "2");
    EXPECT_EQ(responder.boxes().size(), 2);
}

// Tab walks the tax grid's every column from the customer type on to the OK button, and from
// there to the tree; Shift+Tab on the OK button comes back into the grid, before its first cell
// to the customer type, and from there to the tax group's finder.
TEST_P(DefaultsWindowTest, TabWalksTheTaxGridBetweenTheCustomerTypeAndTheOkButton) {
    ui::ScriptedResponder responder;
    cnn().execute("UPDATE Defaults SET cuTaxGroup = 'BC'");
    auto w = open(configure::eFQuCustomer);
    ASSERT_EQ(w->m_intTaxCount, 2);
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = {}) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    };
    const auto at = [&](int row, int col) {
        return w->msfgTax->Row() == row && w->msfgTax->Col() == col;
    };
    w->cboCustType->setFocus();
    key(Qt::Key_Tab);
    EXPECT_TRUE(at(1, 0));
    EXPECT_TRUE(w->msfgTax->hasFocus());
    EXPECT_EQ(w->msfgTax->CellBackColor(), ui::highlightColour());
    for (auto [row, col] : {std::pair{1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}) {
        key(Qt::Key_Tab);
        EXPECT_TRUE(at(row, col)) << row << "," << col;
    }
    EXPECT_TRUE(w->m_taxEditor->isEditing() == false);
    // In the class box Up and Down do nothing; on the grid's own cells they move.
    key(Qt::Key_Left);
    EXPECT_TRUE(at(2, 1));
    key(Qt::Key_Up);
    EXPECT_TRUE(at(2, 1));
    key(Qt::Key_Right);
    key(Qt::Key_Up);
    EXPECT_TRUE(at(1, 2));
    key(Qt::Key_Down);
    EXPECT_TRUE(at(2, 2));
    key(Qt::Key_Return);
    EXPECT_TRUE(w->gkbOK->hasFocus());
    EXPECT_EQ(w->msfgTax->Row(), 0);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(at(1, 0));
    EXPECT_TRUE(w->msfgTax->hasFocus());
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(w->cboCustType->hasFocus());
    EXPECT_EQ(w->msfgTax->Row(), 0);
    EXPECT_NE(w->msfgTax->CellBackColorAt(1, 0), ui::highlightColour())
        << "a cell left is unmarked";
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(w->gkbTaxGroup->hasFocus());
    w->gkbOK->setFocus();
    key(Qt::Key_Tab);
    EXPECT_TRUE(w->tvwDefault->hasFocus());
    EXPECT_FALSE(w->isChangedMark());
}

// The tax grid left for another control by a click goes to its title row, its highlight gone,
// with the class typed taken.
TEST_P(DefaultsWindowTest, TheTaxGridLeftByAClickGoesToItsTitleRow) {
    ui::ScriptedResponder responder;
    cnn().execute("UPDATE Defaults SET cuTaxGroup = 'BC'");
    auto w = open(configure::eFQuCustomer);
    ASSERT_EQ(w->m_intTaxCount, 2);
    w->msfgTax->setFocus();
    ASSERT_TRUE(w->m_taxEditor->editCell(2, 1));
    w->m_taxEditor->editor()->selectAll();
    QTest::keyClicks(w->m_taxEditor->editor(), "2");
    QTest::mouseClick(w->lmeTaxGroup, Qt::LeftButton);
    EXPECT_TRUE(w->lmeTaxGroup->hasFocus());
    EXPECT_EQ(w->row().value("cuTaxClass2").toString(), "2");
    EXPECT_EQ(w->msfgTax->Row(), 0);
    EXPECT_FALSE(w->m_taxEditor->editor()->isVisible());

    w->msfgTax->setFocus();
    w->m_taxEditor->editCell(1, 2);
    ASSERT_EQ(w->msfgTax->CellBackColorAt(1, 2), ui::highlightColour());
    QTest::mouseClick(w->cboCustType, Qt::LeftButton);
    EXPECT_EQ(w->msfgTax->Row(), 0);
    EXPECT_NE(w->msfgTax->CellBackColorAt(1, 2), ui::highlightColour());
    EXPECT_TRUE(responder.boxes().isEmpty());
    w->close();
}

// A page chosen in the tree, by the mouse or by the keys, first commits the tax class being
// edited: a class the check refuses is not stored, and the page changes all the same.
TEST_P(DefaultsWindowTest, ChoosingAPageCommitsTheTaxClassEvenARefusedOne) {
    ui::ScriptedResponder responder;
    cnn().execute("UPDATE Defaults SET cuTaxGroup = 'BC'");
    auto w = open(configure::eFQuCustomer);
    const auto node = [&](const char* text) {
        return w->tvwDefault->findItems(text, Qt::MatchRecursive | Qt::MatchExactly).value(0);
    };
    const auto click = [&](const char* text) {
        QTest::mouseClick(w->tvwDefault->viewport(), Qt::LeftButton, {},
                          w->tvwDefault->visualItemRect(node(text)).center());
    };
    const auto typeClass = [&](const char* typed) {
        ASSERT_TRUE(w->m_taxEditor->editCell(1, 1));
        w->m_taxEditor->editor()->selectAll();
        QTest::keyClicks(w->m_taxEditor->editor(), typed);
    };
    typeClass("99");
    responder.answer(ui::vbOK); // "Invalid Entry"
    click("Item");
    EXPECT_EQ(responder.boxes().value(0).title, "Invalid Entry");
    EXPECT_EQ(w->fraDefault->shownKey(), configure::eFQuItem);
    EXPECT_EQ(w->m_enmFrame, configure::eFQuItem);
    EXPECT_EQ(w->msfgTax->TextMatrix(1, 1), "1");
    EXPECT_TRUE(w->row().isNull("cuTaxClass1"));

    // By the keys: Up from "Item" is "Customer", Down from there "Item" again.
    w->tvwDefault->setFocus();
    QTest::keyClick(w->tvwDefault, Qt::Key_Up);
    EXPECT_EQ(w->fraDefault->shownKey(), configure::eFQuCustomer);
    typeClass("2");
    w->tvwDefault->setFocus();
    QTest::keyClick(w->tvwDefault, Qt::Key_Down);
    EXPECT_EQ(w->fraDefault->shownKey(), configure::eFQuItem);
    EXPECT_EQ(w->row().text("cuTaxClass1"), "2");
    EXPECT_EQ(responder.boxes().size(), 1);
    w->close();
}

// Expanding a root shows its first page and leaves the tax class being edited as typed: no
// check, nothing stored; it waits in its cell and is checked when the cell or the window closes.
TEST_P(DefaultsWindowTest, ExpandingARootShowsItsFirstPageWithoutCommittingTheTaxClass) {
    ui::ScriptedResponder responder;
    cnn().execute("UPDATE Defaults SET cuTaxGroup = 'BC'");
    auto w = open(configure::eFQuCustomer);
    ASSERT_TRUE(showActive(*w));
    const auto expand = [&](int root) {
        QTreeWidgetItem* node = w->tvwDefault->topLevelItem(root);
        node->setExpanded(false);
        // The branch sign left of the root's text.
        QTest::mouseClick(w->tvwDefault->viewport(), Qt::LeftButton, {},
                          QPoint(w->tvwDefault->indentation() / 2,
                                 w->tvwDefault->visualItemRect(node).center().y()));
    };
    const auto typeClass = [&](const char* typed) {
        w->m_taxEditor->editor()->setFocus();
        w->m_taxEditor->editor()->selectAll();
        QTest::keyClicks(w->m_taxEditor->editor(), typed);
    };
    ASSERT_TRUE(w->m_taxEditor->editCell(1, 1));
    typeClass("99");
    expand(1); // "Transfer"
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_EQ(w->fraDefault->shownKey(), configure::eFTrSettings);
    EXPECT_EQ(w->m_enmFrame, configure::eFTrSettings);
    EXPECT_EQ(w->tvwDefault->currentItem()->data(0, Qt::UserRole).toString(), "C7");
    EXPECT_TRUE(w->row().isNull("cuTaxClass1"));
    EXPECT_EQ(w->msfgTax->TextMatrix(1, 1), "1");

    // Back on the customer page the class waits in its cell as typed.
    QTest::mouseClick(
        w->tvwDefault->viewport(), Qt::LeftButton, {},
        w->tvwDefault->visualItemRect(w->tvwDefault->topLevelItem(0)->child(2)).center());
    EXPECT_EQ(w->fraDefault->shownKey(), configure::eFQuCustomer);
    ASSERT_TRUE(w->m_taxEditor->isEditing());
    EXPECT_EQ(w->m_taxEditor->editor()->text(), "99");
    EXPECT_TRUE(responder.boxes().isEmpty());

    // A class left waiting on a page gone goes with the window: the close checks nothing.
    typeClass("2");
    expand(2); // "Automatic Reports"
    EXPECT_EQ(w->fraDefault->shownKey(), configure::eFRpPickingSlip);
    EXPECT_TRUE(w->row().isNull("cuTaxClass1"));
    // A root chosen keeps the page.
    QTest::mouseClick(w->tvwDefault->viewport(), Qt::LeftButton, {},
                      w->tvwDefault->visualItemRect(w->tvwDefault->topLevelItem(0)).center());
    EXPECT_EQ(w->fraDefault->shownKey(), configure::eFRpPickingSlip);
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_TRUE(scalar("SELECT cuTaxClass1 FROM Defaults").isNull());
}

// The window's close box with a tax class still being typed checks nothing: the class, one the
// check would refuse or not, goes unstored, the window closes and the rest is written.
TEST_P(DefaultsWindowTest, TheCloseChecksNoTaxClassBeingTyped) {
    cnn().execute("UPDATE Defaults SET cuTaxGroup = 'BC'");
    const struct {
        const char* typed;
        bool otherChange;
    } cases[] = {{"99", false}, {"99", true}, {"2", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.otherChange ? " with another change" : ""));
        ui::ScriptedResponder responder;
        auto w = open(configure::eFQuCustomer);
        ASSERT_TRUE(showActive(*w));
        if (c.otherChange) w->chkLeadTime->setChecked(true);
        ASSERT_TRUE(w->m_taxEditor->editCell(1, 1));
        w->m_taxEditor->editor()->setFocus();
        w->m_taxEditor->editor()->selectAll();
        QTest::keyClicks(w->m_taxEditor->editor(), c.typed);
        w->close();
        EXPECT_TRUE(responder.boxes().isEmpty());
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(scalar("SELECT cuTaxClass1 FROM Defaults").isNull());
        if (c.otherChange) EXPECT_EQ(scalar("SELECT mdLeadTime FROM Defaults").toInt(), 1);
    }
}

TEST_P(DefaultsWindowTest, NumberingAgainstTheCounterStoredAtTheTime) {
    ui::ScriptedResponder responder;
    auto w = open(configure::eFQuAutoNum);
    // Numbers are taken by another user after the window opened.
    auto second = openSecond();
    second->execute("UPDATE Defaults SET anQuoteNum = 50");
    responder.answer(ui::vbOK);
    EXPECT_FALSE(type(*w, w->lmeNumber, "20"));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "Auto Number Conflict");
    EXPECT_TRUE(responder.boxes()[0].prompt.endsWith("larger than 50."));
    EXPECT_EQ(w->row().number("anQuoteNum"), 1);
    EXPECT_TRUE(type(*w, w->lmeNumber, "60"));
    // More numbers are taken before the close: the close says so and goes on, the counter as
    // the other user left it and the rest written.
    second->execute("UPDATE Defaults SET anQuoteNum = 70");
    w->chkLeadTime->setChecked(true);
    responder.answer(ui::vbOK);
    w->close();
    EXPECT_FALSE(w->isVisible());
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes()[1].title, "Auto Number Conflict");
    EXPECT_TRUE(responder.boxes()[1].prompt.endsWith("larger than 70."));
    EXPECT_EQ(scalar("SELECT anQuoteNum FROM Defaults").toInt(), 70);
    EXPECT_EQ(scalar("SELECT mdLeadTime FROM Defaults").toInt(), 1);
    // A number past the counter is written.
    auto again = open(configure::eFQuAutoNum);
    EXPECT_TRUE(type(*again, again->lmeNumber, "80"));
    again->close();
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(scalar("SELECT anQuoteNum FROM Defaults").toInt(), 80);
    EXPECT_EQ(responder.boxes().size(), 2);
}

// A control that depends on the one above it stands indented under it.
TEST_P(DefaultsWindowTest, DependentControlsStandIndentedUnderTheirBoxes) {
    ui::ScriptedResponder responder;
    const auto left = [](QWidget* w) { return w->mapTo(w->window(), QPoint()).x(); };
    auto transfer = open(configure::eFTrSettings);
    ASSERT_TRUE(showActive(*transfer));
    const int base = left(transfer->chkDLRange);
    EXPECT_EQ(left(transfer->chkUseQuoteNum), base);
    EXPECT_GT(left(transfer->cboRange), base);
    EXPECT_EQ(left(transfer->chkChecklist), left(transfer->cboRange));
    EXPECT_GT(left(transfer->cboPrinter), left(transfer->chkChecklist));
    EXPECT_EQ(left(transfer->chkUnitPriceTransfer), base);
    auto backOrders = open(configure::eFQuBackOrder);
    ASSERT_TRUE(showActive(*backOrders));
    EXPECT_GT(left(backOrders->chkBackOrder), left(backOrders->chkQtyVerify));
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(DefaultsWindowTest, AFailedSaveSaysSoAndKeepsTheWindowOpen) {
    ui::ScriptedResponder responder;
    auto w = open(configure::eFQuMiscOptions);
    w->chkLeadTime->setChecked(true);
    openSecond()->execute("ALTER TABLE Defaults RENAME TO DefaultsAway");
    responder.answer(ui::vbOK);
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(responder.boxes().size(), 1);
    // The rollback empties the connection's error list, so the general box tells it.
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("BV Configure.frmDefaults.Form_QueryUnload."));
    EXPECT_TRUE(w->row().isChanged());
    openSecond()->execute("ALTER TABLE DefaultsAway RENAME TO Defaults");
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(scalar("SELECT mdLeadTime FROM Defaults").toInt(), 1);
}

TEST_P(DefaultsWindowTest, DependentControlsFollowTheirBoxes) {
    ui::ScriptedResponder responder;
    auto w = open();
    w->chkExpireLock->setChecked(true);
    w->cboExpireLock->setCurrentIndex(2);
    w->chkExpireLock->setChecked(false);
    EXPECT_EQ(w->row().number("mdExpLockType"), 0);
    w->chkExpireLock->setChecked(true);
    EXPECT_EQ(w->cboExpireLock->currentIndex(), 0);

    responder.answer(ui::vbOK);
    w->chkTerritory->setChecked(true);
    EXPECT_EQ(responder.boxes().last().title, "Validation Data Required");
    w->chkTerrRequired->setChecked(true);
    w->chkTerritory->setChecked(false);
    EXPECT_FALSE(w->chkTerrRequired->isChecked());
    EXPECT_EQ(w->row().number("mdTerrRequired"), 0);

    w->chkPickingSlip->setChecked(true);
    w->optPickSlip[0]->setChecked(true);
    w->chkAutoPS->setChecked(true);
    w->optPickSlip[1]->setChecked(true);
    EXPECT_FALSE(w->chkAutoPS->isChecked());
    EXPECT_EQ(w->row().number("mdUseAPPickSlip"), 2);
    w->chkPickingSlip->setChecked(false);
    EXPECT_EQ(w->row().number("mdUseAPPickSlip"), 0);
    EXPECT_FALSE(w->optPickSlip[1]->isChecked());

    // The finder buttons open the ERP finder library's window; a cancelled finder changes
    // nothing.
    responder.answerModal([](QDialog& finder) { finder.reject(); });
    w->gkbLocation->click();
    EXPECT_EQ(responder.boxes().last().kind, ui::BoxKind::Modal);
    EXPECT_FALSE(w->row().changedColumns().contains("qdLocation"));

    // A cancelled colour dialog changes nothing.
    context().chooseColour = [](const QColor&) { return std::optional<QColor>(); };
    auto w2 = open(configure::eFQuItem);
    w2->cboSale->click();
    EXPECT_FALSE(w2->row().changedColumns().contains("idSaleItemColour"));
    w2->close();
    w->close();
}

TEST_P(DefaultsWindowTest, RequiredOptionalFieldsAreForcedAndStored) {
    ui::ScriptedResponder responder;
    // Release 55A: an OE field required at the order (location 1).
    store().setRelease("OE", "55A");
    addRecord("OE0470", {{"OPTFIELD", "PROJECT"}, {"LOCATION", 1}, {"SWREQUIRED", 1}});
    addRecord("AR0500", {{"OPTFIELD", "REGION"}, {"LOCATION", 1}, {"SWREQUIRED", 1}});
    session().signOn("ADMIN", "ADMIN", "SAMINC", QDate::currentDate());
    {
        auto w = open(configure::eFQuOptFields);
        EXPECT_TRUE(w->chkOptFieldsOE->isChecked());
        EXPECT_FALSE(w->chkOptFieldsOE->isEnabled());
        EXPECT_FALSE(w->chkOptFields->isEnabled());
        EXPECT_FALSE(w->chkOptFieldsAR->isChecked()); // required at another location
        EXPECT_TRUE(w->chkOptFieldsAR->isEnabled());
        w->close();
    }
    // What the ERP forces is stored, so that the row holds what the page showed.
    EXPECT_EQ(scalar("SELECT mdUseOptFields FROM Defaults").toInt(), 1);
    EXPECT_EQ(scalar("SELECT mdOptFieldsOE FROM Defaults").toInt(), 1);

    // Release 52A: an active IC field with a table of values.
    store().setRelease("IC", "52A");
    store().setRelease("OE", "");
    setOptions("IC0380", {{"OPT004ACTV", 1}, {"OPT004TBL", "   "}});
    session().signOn("ADMIN", "ADMIN", "SAMINC", QDate::currentDate());
    {
        auto w = open(configure::eFQuOptFields);
        EXPECT_TRUE(w->chkOptFieldsIC->isEnabled());
        EXPECT_FALSE(w->chkOptFieldsIC->isChecked());
        w->close();
    }
    setOptions("IC0380", {{"OPT004ACTV", 1}, {"OPT004TBL", "SIZES"}});
    {
        auto w = open(configure::eFQuOptFields);
        EXPECT_TRUE(w->chkOptFieldsIC->isChecked());
        EXPECT_FALSE(w->chkOptFieldsIC->isEnabled());
        w->close();
    }
    EXPECT_EQ(scalar("SELECT mdOptFieldsIC FROM Defaults").toInt(), 1);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(DefaultsWindowTest, ShowDefaultsOpensModallyOnThePage) {
    ui::ScriptedResponder responder;
    responder.answerModal([](QDialog& d) {
        auto& w = static_cast<frmDefaults&>(d);
        EXPECT_EQ(w.fraDefault->shownKey(), configure::eFTrSettings);
        w.chkWMS->setChecked(true);
        w.gkbOK->click();
    });
    Configure configure;
    configure.Show_Defaults(session(), cnn(), false, context().engine, configure::eFTrSettings,
                            false, false);
    EXPECT_EQ(scalar("SELECT mdToWMS FROM Defaults").toInt(), 1);
    EXPECT_EQ(scalar("SELECT Configure FROM Defaults").toInt(), 1);
}

// Configure goes from 0 to 1 with any change a user made, even one set back; the ERP's forced
// optional fields alone leave it, and a value other than 0 stays.
TEST_P(DefaultsWindowTest, AUsersChangeMarksTheCompanyConfigured) {
    ui::ScriptedResponder responder;
    const struct {
        int stored;
        bool forced; // the ERP requires an OE optional field
        bool touch;  // a box switched off and on again
        int expected;
    } cases[] = {{0, false, true, 1}, {0, true, false, 0}, {9, false, true, 9}, {2, true, true, 2}};
    addRecord("OE0470", {{"OPTFIELD", "PROJECT"}, {"LOCATION", 1}, {"SWREQUIRED", 1}});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << c.forced << c.touch);
        store().setRelease("OE", c.forced ? "55A" : "");
        session().signOn("ADMIN", "ADMIN", "SAMINC", QDate::currentDate());
        cnn().execute(QStringLiteral("UPDATE Defaults SET Configure = %1, mdUseOptFields = 0, "
                                     "mdOptFieldsOE = 0")
                          .arg(c.stored));
        {
            auto w = open(configure::eFQuCreditCheck);
            if (c.touch) {
                w->chkARInvoice->setChecked(false);
                w->chkARInvoice->setChecked(true);
            }
            w->close();
        }
        EXPECT_EQ(scalar("SELECT Configure FROM Defaults").toInt(), c.expected);
        EXPECT_EQ(scalar("SELECT mdOptFieldsOE FROM Defaults").toInt(), c.forced ? 1 : 0);
        EXPECT_EQ(scalar("SELECT ccARInvoice FROM Defaults").toInt(), 1);
    }
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// Without the company's row the window says so at once, and its close writes nothing.
TEST_P(DefaultsWindowTest, AMissingRowIsReportedAtLoad) {
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK).answer(ui::vbOK);
    cnn().execute("UPDATE Defaults SET Company = 'OTHER', cuGroupCode = 'WHL'");
    const auto before = storedRow();
    auto window = open(configure::eFQuCustomer);
    // The reading and the showing of the row each say so.
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("frmDefaults.Get_QuoteDefaults"));
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("BOF or EOF"));
    EXPECT_TRUE(responder.boxes()[1].prompt.contains("frmDefaults.Display_QuoteDefaults"));
    EXPECT_EQ(window->lblGCDesc->text(), " ");
    EXPECT_EQ(window->lmeGroupCode->text(), "");
    EXPECT_EQ(window->cboCustType->currentIndex(), 0);
    window->chkARInvoice->setChecked(false);
    window->close();
    EXPECT_EQ(storedRow(), before);
}

BV_INSTANTIATE_ENGINES(DefaultsWindowTest);

} // namespace
