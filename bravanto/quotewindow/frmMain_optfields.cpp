// The quote's order optional fields on tab 3: the grid flgOption through the optional-field
// grid of the optfields area, loaded with the quote, saved with it (inside its transaction),
// when the tab is left and when another row is entered, and checked before a transfer.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/optfields/OptFieldKinds.h"
#include "bravanto/optfields/OptionGrid.h"
#include "bravanto/transfer/modGeneral_export.h"

#include "common/ProductNames.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

constexpr int kOptionsPage = 3;

} // namespace

void frmMain::setupOptionalFields() {
    optfields::GridHost host;
    host.ownerId = [] { return QVariant(g_udtQuote.QuoteID); };
    host.currency = [] { return g_udtQuote.quCurCode; };
    host.leaveGrid = [this](bool backward) {
        if (!backward) {
            txtQuote->setFocus();
            return;
        }
        sstMain->setFocus();
        m_optFields->toHeadingRow();
    };
    host.edited = [this] { m_bolQuoteChanged = true; };
    host.editable = [] {
        const int status = g_udtQuote.QuoteStatusID;
        return status == quotestore::defaultsInt("qdStatusOpen") ||
               status == quotestore::defaultsInt("qdStatusRevise");
    };
    host.enteringRow = [this] {
        if (m_bolQuoteChanged) Save_QuoteInfo();
    };
    host.status = [this](const QString& text) { showStatus(text); };
    m_optFields = new optfields::OptionGrid(*flgOption, optfields::RecordKind::Order, host, this);
    m_optFields->setRelease(m_strOEVersion);
    m_rsOptFields = &m_optFields->rows();
    hintOnMouse(m_optFields->editor().finderButton(),
                QStringLiteral("Click the finder to select a new Optional Code."));
    // Insert in the cell being edited adds a field as in the grid; other keys stay the cell's.
    connect(&m_optFields->editor(), &ui::GridEditor::KeyDown, this, [this](int& key, int shift) {
        if (key == ui::vbKeyInsert) emit flgOption->KeyDown(key, shift);
    });
    // Insert on the tab control while the fields are shown adds one, as in the grid.
    watchEvent(sstMain->tabBar(), QEvent::KeyPress, [this](QEvent* event) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Insert || sstMain->currentIndex() != kOptionsPage ||
            m_optFields->scheme() != optfields::Scheme::OptField)
            return false;
        int code = ui::vbKeyInsert;
        emit flgOption->KeyDown(code, ui::vbShiftState(key->modifiers()));
        return true;
    });
    const QList<QAction*> entries = mnuFileOF->actions();
    connect(entries.at(0), &QAction::triggered, this, &frmMain::mnuFileOFAll_Click);
    connect(entries.at(1), &QAction::triggered, this, &frmMain::mnuFileOFsingle_Click);
}

void frmMain::clearOptionalFields() {
    if (m_optFields) m_optFields->clear();
}

void frmMain::loadOptionalFields(bool newQuote) {
    if (newQuote && quotestore::defaultsInt("mdOptFieldsOE") != 1) return;
    m_optFields->load(newQuote);
}

bool frmMain::saveOptionalFields(bool allRows) {
    // The cell being edited is committed first, in both schemes; a refused value stays in its
    // cell and the rows are written without it.
    if (!m_bolLoading) m_optFields->commit();
    return m_optFields->save(allRows);
}

bool frmMain::Still_OptFieldRequiredOE() {
    return m_optFields->Still_OptFieldRequired();
}

bool frmMain::Check_OptFieldsRequired() {
    if (!optfields::checksRequired(m_strOEVersion)) return false;
    switch (m_optFields->scheme()) {
    case optfields::Scheme::Optional52:
        // Its check shows its own box.
        return m_optFields->rows().isOpen() &&
               modGeneral::Still_RequireOptional52(m_optFields->rows(), "OE");
    case optfields::Scheme::OptField:
        break;
    case optfields::Scheme::None:
        return false;
    }
    if (!Still_OptFieldRequiredOE()) return false;
    ui::MsgBox("At least one required Optional Field does not have a\r\nValue entered. Please "
               "return to the Optional Fields\r\nand ensure that all required Values are "
               "entered.\r\n\nThe Quote cannot be transferred to " +
                   common::kErpProductName + ".",
               ui::vbCritical | ui::vbOKOnly, "Required Information Missing");
    return true;
}

void frmMain::mnuFileOFAll_Click() {
    m_optFields->addAllOptionalFields();
}

void frmMain::mnuFileOFsingle_Click() {
    sstMain->setCurrentIndex(kOptionsPage);
    m_optFields->insertSingleOptionalField();
}
