// The credit-note window's load and close, its File commands and the states they move between:
// nothing open, new (no header row yet), open, exported (read-only).
#include "frmCNote.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/shell/frmAbout.h"
#include "bravanto/shell/modGeneral_accpacdb.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {
const char kNewNumber[] = "** New Credit Note **";
} // namespace

frmCNote::frmCNote(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("Bravanto - OE Credit Notes");
    // The program's shut-down closes it before the quote database's connection goes.
    setProperty("savesOnClose", true);
    Set_DefaultFinders();
    Set_LineFinders();
    Build_Layout();
    Build_Menus();
    Build_Grid();
    Connect_Header();
    connect(mnuHelpSub[3], &QAction::triggered, this, [this] { frmAbout::Show(this); });
    Enable_HeaderControls(false);
    enableSelection(false);
    Load_FloatingCombo();
    m_strOEVersion = modGeneral::AP_ModuleVersion("OE");
    cboFloat->setStyleSheet(QString("background: %1").arg(ui::highlightColour().name()));
    modGeneral::Open_AccpacDBConnection();
}

frmCNote::~frmCNote() = default;

frmCNote* frmCNote::Show_Window() {
    static QPointer<frmCNote> window;
    if (!window) {
        // A window of its own beside the quote window, without an owner; the shut-down and a
        // switch of company close it with the program's other windows.
        window = new frmCNote;
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void frmCNote::closeEvent(QCloseEvent* event) {
    // Closing saves without asking; a failed write was reported and the window closes anyway.
    if (hasHeaderRow()) Save_CreditNote();
    g_cnnAccpac.reset();
    event->accept();
}

bool frmCNote::hasHeaderRow() const {
    return m_rsCreditNote.isOpen() && !(m_rsCreditNote.bof() && m_rsCreditNote.eof());
}

long frmCNote::openCNID() const {
    if (!hasHeaderRow()) return 0;
    return m_rsCreditNote.value("CNID").toLongLong();
}

bool frmCNote::isExported() {
    return hasHeaderRow() && m_rsCreditNote.value("Exported").toInt() != 0;
}

void frmCNote::setStatus(const QString& text) {
    pdsNote->setPanelText(1, text);
}

void frmCNote::enableSelection(bool enabled) {
    lblCNote[1]->setEnabled(enabled);
    lblCNote[2]->setEnabled(enabled);
    for (QWidget* w : std::initializer_list<QWidget*>{lmeCustomer, txtInvoice, gkbCustomer,
                                                      gkbDetCustomer, gkbInvoice})
        w->setEnabled(enabled);
}

void frmCNote::Enable_HeaderControls(bool Enabled) {
    gkbDetCustomer->setEnabled(Enabled);
    for (int i = 3; i <= 16; ++i)
        lblCNote[i]->setEnabled(Enabled);
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtPONumber, lmeReturnDate, lmeShipToLoc, lmeLocation, txtDesc, txtReference,
             gkbReturnDate, gkbShipToLoc, gkbDetShipToLoc, gkbLocation, flgNote})
        w->setEnabled(Enabled);
    for (int i : {3, 5})
        mnuFileSub[i]->setEnabled(Enabled);
    for (int i : {2, 3})
        tlbButtons[i]->setEnabled(Enabled);
}

void frmCNote::Lock_Controls(bool Enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{lmeCNNumber, lmeCustomer, txtInvoice,
                                                      txtPONumber, lmeReturnDate, lmeShipToLoc,
                                                      lmeLocation, txtDesc, txtReference, flgNote})
        w->setEnabled(Enabled);
    // No push button: an exported note's calendar and finders stay as they were, for its return
    // date, ship-to location and location.
    for (int i : {3, 5})
        mnuFileSub[i]->setEnabled(Enabled);
    for (int i : {2, 3})
        tlbButtons[i]->setEnabled(Enabled);
    if (!Enabled) Hide_FloatingControls();
}

void frmCNote::Hide_FloatingControls() {
    if (m_gridEditor) m_gridEditor->hideEditor();
    cboFloat->hide();
}

bool frmCNote::Save_CreditNote() {
    m_bolSkipCellEvents = false;
    // The cell being edited is left first; a refused entry is dropped and the rest is written.
    if (m_gridEditor) commitCell();
    // A menu or tool bar command takes no focus: the box being typed in gives its value first.
    if (QWidget* box = focusWidget(); box && !ui::LeaveGuard::validate(box)) return false;
    // A note this window made in the ERP but could not mark is marked first, under its claim.
    if (!m_strExportedNumber.isEmpty() && !Export_CreditNote()) return false;
    if (!m_bolSaveHeader && !m_bolSaveDetail) return true;
    if (!writeNote("frmCNote.Save_CreditNote", [&] {
            if (m_bolSaveHeader && hasHeaderRow()) m_rsCreditNote.update();
            if (m_bolSaveDetail && !Save_CurrentLine())
                throw std::runtime_error("The line could not be written.");
        }))
        return false;
    m_bolSaveHeader = false;
    m_bolSaveDetail = false;
    return true;
}

void frmCNote::mnuFileSub_Click(int Index) {
    switch (Index) {
    case 0: // Refresh
        if (!hasHeaderRow()) break;
        if (!Save_CreditNote()) break;
        Show_StoredNote();
        break;
    case 2: // New: the open note is saved first, so no edit is lost
        if (hasHeaderRow() && !Save_CreditNote()) break;
        enableSelection(true);
        Lock_Controls(true);
        Clear_TheForm();
        Enable_HeaderControls(false);
        chkExport->setChecked(false);
        Get_rsCreditNote(0);
        Get_rsDetailNote(0);
        lmeCNNumber->setText(kNewNumber);
        break;
    case 3: // Save
        Save_CreditNote();
        break;
    case 5: // Export
        if (!Save_CreditNote()) break;
        Export_CreditNote();
        break;
    case 7:
    case 9:
        close();
        return;
    default:
        return;
    }
    Hide_FloatingControls();
    m_bolSkipCellEvents = true;
    flgNote->setRow(0);
    m_bolSkipCellEvents = false;
}

void frmCNote::mnuSearchSub_Click(int Index) {
    switch (Index) {
    case 0:
        gkbCreditNote_Click();
        break;
    case 1:
        gkbCustomer_Click();
        break;
    case 3:
        gkbInvoice_Click();
        break;
    case 5:
        gkbShipToLoc_Click();
        break;
    case 6:
        gkbLocation_Click();
        break;
    default:
        break;
    }
}
