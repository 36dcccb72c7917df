// The miscellaneous charges grid: one row per element of g_udtMiscCharge, the charge code looked
// up in the ERP, description and amount typed in place; inserting and deleting renumber the
// stored charges at once, a new charge and the edits reach the database with the quote's save.
#include "frmMain.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/quotedata/StoredRanges.h"
#include "bravanto/quotedata/modGeneral_quote.h"
#include "bravanto/quotedata/modGeneral_totals.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_settings.h"

#include "common/ProductNames.h"
#include "editbox/GridEditbox.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "roravado/BV_APF.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace {

QString amountText(double amount) {
    QString code = g_udtQuote.quCurCode;
    return modGeneral::Display_AccpacCurrency(amount, code, false);
}

// Charges are kept in the quote's currency when the ERP keeps prices in several currencies.
QString chargeCurrency() {
    if (g_bolMultiCurrIC) return g_udtQuote.quCurCode.trimmed();
    return currentSession().company().homeCurrency;
}

void renumber(const bvMiscChargeInformation& charge) {
    quoteConnection().execute("UPDATE DMiscCharge SET Line = ? WHERE ChargeID = ?",
                              {charge.Line, charge.ChargeID});
}

// The element's charge taken over by another position: everything but its keys and line.
void takeCharge(bvMiscChargeInformation& to, const bvMiscChargeInformation& from) {
    const int quoteId = to.QuoteID;
    const short line = to.Line;
    const int chargeId = to.ChargeID;
    to = from;
    to.QuoteID = quoteId;
    to.Line = line;
    to.ChargeID = chargeId;
}

} // namespace

void frmMain::setupChargeGrid() {
    // The line and the account are shown only; they take the editing colour while current.
    const ui::GridColumn shown{.locked = true, .markCurrent = true};
    m_chargeEditor = new ui::GridEditor(*msfgCharge,
                                        {shown,
                                         {.editType = TeskEditbox::Uppercase,
                                          .finder = true,
                                          .toolTip = "Miscellaneous Charges Finder"},
                                         {.editType = TeskEditbox::Normal},
                                         {.editType = 12, .alignRight = true},
                                         shown,
                                         shown},
                                        editbox::gridEditor());
    m_chargeEditor->setCellRule([this](int row, int col, ui::GridColumn& column) {
        if (!quoteEditable() || row < 1 || row > int(g_udtMiscCharge.size()))
            column = {.locked = true};
        if (col == 3) column.decimals = quoteDecimals();
    });
    m_chargeEditor->setValidator(
        [this](int row, int col, QString& text) { return msfgCharge_LeaveCell(row, col, text); });
    // Tab stops on every column of the charges and runs on to the details button; Shift+Tab
    // before the first charge goes back to the taxes' first authority.
    m_chargeEditor->setTabRule(
        m_chargeEditor->everyColumnRule([] { return int(g_udtMiscCharge.size()); }));
    connect(m_chargeEditor, &ui::GridEditor::LeaveGrid, this, [this](bool backward) {
        if (!backward) {
            gkbMiscTax->setFocus(Qt::TabFocusReason);
            return;
        }
        Hide_FloatingControls();
        msfgTax->setFocus(Qt::BacktabFocusReason);
        msfgTax->setCurrentCell(1, 0);
    });
    // Any cell left offers the save of changed charges.
    connect(msfgCharge, &ui::FlexGrid::LeaveCell, this, [this] {
        if (!m_bolLoading && m_bolChargeChanged) mnuPopMiscSub[1]->setEnabled(true);
    });
    // Scrolled by the user, the editor goes away with what was typed in it taken in.
    connect(msfgCharge, &ui::FlexGrid::UserScroll, this, [this] {
        Hide_FloatingControls();
        if (m_chargeEditor->isEditing() && m_chargeEditor->commit()) m_chargeEditor->hideEditor();
    });
    connect(msfgCharge, &ui::FlexGrid::GotFocus, this, [this] {
        if (!m_bolLoading) leaveGridRow(*m_taxEditor);
    });
    // Coming to the details button leaves the charges grid without a current charge, so the
    // button opens the details on the first line.
    watchEvent(gkbMiscTax, QEvent::FocusIn, [this](QEvent*) {
        if (msfgCharge->Row() != 0 && commitTotalsGrids()) {
            m_chargeEditor->hideEditor();
            msfgCharge->setRow(0);
        }
        return false;
    });
    watchEvent(gkbMiscTax, QEvent::KeyPress, [this](QEvent* event) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Backtab ||
            (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ShiftModifier)) {
            msfgCharge->setFocus(Qt::BacktabFocusReason);
            msfgCharge->setCurrentCell(1, 0);
            return true;
        }
        if (key->key() != Qt::Key_Tab) return false;
        txtQuote->setFocus(Qt::TabFocusReason);
        return true;
    });
    connect(msfgCharge, &ui::FlexGrid::EnterCell, this, [this] {
        if (m_bolLoading) return;
        m_intActiveGrid = 2;
        leaveGridRow(*m_taxEditor);
        const int row = msfgCharge->Row();
        if (!quoteEditable()) return;
        if (g_udtMiscCharge.empty() && row >= 1 && userInGrid(*msfgCharge)) {
            // The user's first cell entry on a quote without charges makes its first charge.
            bvMiscChargeInformation first;
            first.QuoteID = g_udtQuote.QuoteID;
            first.Line = 1;
            g_udtMiscCharge.push_back(first);
            m_bolChargeChanged = true;
            writeChargeRow(1, false);
            // The move to its code leaves the clicked cell unhandled; the code cell is entered.
            {
                const bool loading = std::exchange(m_bolLoading, true);
                const ui::GridEditor::Loading moving(*m_chargeEditor);
                msfgCharge->setCurrentCell(1, 1);
                m_bolLoading = loading;
            }
            m_intChargeLine = 1;
            setChargePopup(true);
            m_chargeEditor->editCell(1, 1);
            return;
        }
        const bool charge = row >= 1 && row <= int(g_udtMiscCharge.size());
        m_intChargeLine = charge ? g_udtMiscCharge[std::size_t(row - 1)].Line : 0;
        setChargePopup(charge);
    });
    // Typing marks the charges; a cell's text only shown in the editor does not.
    connect(m_chargeEditor, &ui::GridEditor::EditChange, this, [this](bool typed) {
        if (!typed) return;
        m_bolValueChanged = true;
        m_bolChargeChanged = true;
        mnuPopMiscSub[1]->setEnabled(true);
    });
    // The grid's own keys, in the editor or on the grid itself.
    const auto keys = [this](int& keyCode, int) {
        const int row = msfgCharge->Row();
        if (keyCode == ui::vbKeyInsert) {
            keyCode = 0;
            Insert_MiscCharge(row);
        } else if (keyCode == ui::vbKeyDelete) {
            keyCode = 0;
            Delete_MiscChargeInfo(short(row - 1));
        } else if (keyCode == ui::vbKeyF1 + 8) {
            keyCode = 0;
            gkbMiscTax_Click();
        }
    };
    connect(m_chargeEditor, &ui::GridEditor::KeyDown, this, keys);
    connect(msfgCharge, &ui::FlexGrid::KeyDown, this, keys);
    // F9 here is the charges' own key, before the detail lines' menu entry of the same key.
    for (QWidget* target :
         {msfgCharge->focusProxy(), static_cast<QWidget*>(m_chargeEditor->editor())})
        watchEvent(target, QEvent::ShortcutOverride, [](QEvent* event) {
            if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_F9) return false;
            event->accept();
            return true;
        });
    connect(m_chargeEditor, &ui::GridEditor::FinderClicked, this,
            [this](int row, int) { pickCharge(row); });
    chargeFinder = [this](const QString& currency) {
        showStatus("Preparing the " + common::kErpProductName + " Miscellaneous Charges Finder...");
        BV_APF finder;
        finder.FindAP_MiscCharge(currentSession(), modGeneral::kAppName, g_bolWinXP, currency);
        return finder.Result1();
    };
    for (int i : {0, 1, 2, 4, 6})
        connect(mnuPopMiscSub[std::size_t(i)], &QAction::triggered, this,
                [this, i] { mnuPopMiscSub_Click(i); });
    gkbMiscTax->setMouseTracking(true);
    watchEvent(gkbMiscTax, QEvent::MouseMove, [this](QEvent*) {
        showStatus(QStringLiteral(
            "Click to see the individual Misc. Charge details and tax information."));
        return false;
    });
}

// The picked charge replaces the row whatever was typed in its code cell, and the amount is
// next; a charge the ERP no longer has leaves the row as it was.
void frmMain::pickCharge(int row) {
    if (!chargeFinder || row < 1 || row > int(g_udtMiscCharge.size())) return;
    const QString code = chargeFinder(chargeCurrency()).trimmed();
    if (code.isEmpty()) return;
    if (modGeneral::Get_APCharge(short(row - 1), code)) {
        m_chargeEditor->hideEditor();
        writeChargeRow(row, true);
        m_bolChargeChanged = true;
        mnuPopMiscSub[1]->setEnabled(true);
        m_chargeEditor->editCell(row, 3);
    }
    mnuPopMiscSub[2]->setEnabled(true);
}

short frmMain::quoteDecimals() {
    return modGeneral::reporter().run(QStringLiteral("frmMain.msfgCharge_EnterCell"), short(2),
                                      [&] {
                                          QString currency = g_udtQuote.quCurCode;
                                          return modGeneral::Return_CurrencyDecimals(currency);
                                      });
}

void frmMain::setChargePopup(bool enabled) {
    mnuPopMiscSub[2]->setEnabled(enabled);
    mnuPopMiscSub[4]->setEnabled(enabled);
}

// Row r shows element r - 1; a zero or negative amount is left empty unless asked for.
void frmMain::writeChargeRow(int row, bool zeroAmount) {
    const bvMiscChargeInformation& charge = g_udtMiscCharge[std::size_t(row - 1)];
    if (msfgCharge->Rows() <= row) msfgCharge->setRows(row + 1);
    msfgCharge->setTextMatrix(row, 0, QString::number(charge.Line));
    msfgCharge->setTextMatrix(row, 1, charge.ChargeCode.trimmed());
    msfgCharge->setTextMatrix(row, 2, charge.ChDesc.trimmed());
    msfgCharge->setTextMatrix(
        row, 3, charge.Amount > 0 || zeroAmount ? amountText(charge.Amount) : QString());
    msfgCharge->setTextMatrix(row, 4, charge.GLAccount);
    msfgCharge->setTextMatrix(row, 5, charge.GLAccountDesc);
}

void frmMain::Fill_ChargeGrid() {
    // The blank first charge a cell entry made is no charge.
    if (g_udtMiscCharge.size() == 1 && g_udtMiscCharge[0].ChargeCode.trimmed().isEmpty())
        g_udtMiscCharge.clear();
    modGeneral::reporter().run(QStringLiteral("frmMain.Fill_ChargeGrid"), [&] {
        showChargeRows();
        if (g_udtMiscCharge.empty()) return;
        // The fill ends on the last charge, where an Insert adds the next one.
        const bool loading = std::exchange(m_bolLoading, true);
        const ui::GridEditor::Loading filling(*m_chargeEditor);
        msfgCharge->setRow(int(g_udtMiscCharge.size()));
        m_bolLoading = loading;
    });
    if (g_udtMiscCharge.empty())
        for (int i : {1, 2, 4})
            mnuPopMiscSub[std::size_t(i)]->setEnabled(false);
}

void frmMain::showChargeRows() {
    const bool loading = m_bolLoading;
    m_bolLoading = true;
    ui::GridEditor::Loading filling(*m_chargeEditor);
    m_chargeEditor->hideEditor();
    msfgCharge->setRow(0);
    msfgCharge->setRows(2);
    for (int c = 0; c < msfgCharge->Cols(); ++c)
        msfgCharge->setTextMatrix(1, c, QString());
    msfgCharge->setRows(std::max(2, int(g_udtMiscCharge.size()) + 1));
    for (int r = 1; r <= int(g_udtMiscCharge.size()); ++r)
        writeChargeRow(r, false);
    m_bolLoading = loading;
}

bool frmMain::msfgCharge_LeaveCell(int row, int col, QString& text) {
    if (m_bolLoading || row < 1 || row > int(g_udtMiscCharge.size())) return true;
    bvMiscChargeInformation& charge = g_udtMiscCharge[std::size_t(row - 1)];
    const QString value = text.trimmed();
    if (col == 2) {
        text = value;
        charge.ChDesc = value;
        m_bolChargeChanged = true;
    } else if (col == 3) {
        // The editor shows the amount with its separators, which the number drops; an emptied
        // amount is no charge amount: 0. One its column cannot hold is refused and the cell
        // keeps what the charge holds.
        QString typed = value;
        const double amount = modGeneral::Return_NumberValue(typed);
        if (!quotedb::acceptStored(quotedb::StoredColumn::ChargeAmount, amount) ||
            !modGeneral::acceptTypedTotals({.charge = row - 1, .chargeAmount = amount},
                                           QStringLiteral("Misc. Charge Amount"))) {
            text = msfgCharge->TextMatrix(row, col);
            return true;
        }
        charge.Amount = amount;
        text = amountText(charge.Amount);
        m_bolChargeChanged = true;
        Calculate_QuoteTotals(true, false);
    } else if (col == 1) {
        if (value.isEmpty()) {
            text = charge.ChargeCode; // a code cannot be blanked through the grid
            return true;
        }
        // The code cell keeps showing the charge's code until a charge is taken.
        const QString held = msfgCharge->TextMatrix(row, 1);
        if (!modGeneral::Check_APChargeCode(value, chargeCurrency())) {
            for (int c : {2, 4, 5})
                msfgCharge->setTextMatrix(row, c, QString());
            msfgCharge->setTextMatrix(row, 3, amountText(0));
            m_chargeEditor->editor()->clear();
            if (ui::MsgBox("The Misc. Charge Code that was entered is not a valid " +
                               common::kErpProductName +
                               " Misc. Charge Code.\r\nDo you want to use the  Misc. Charge "
                               "finder to search for a specific  Misc. Charge?",
                           ui::vbYesNo | ui::vbExclamation,
                           " Misc. Charge Not Found") != ui::vbYes) {
                m_chargeEditor->refuseWith(held);
                return false; // No: back to the code cell
            }
            m_chargeEditor->openCellTool();
            // A charge picked moved the editor on to its amount; without one the move goes on.
            if (msfgCharge->Col() != col) return false;
            text = held;
            return true;
        }
        m_bolChargeChanged = true;
        if (modGeneral::Get_APCharge(short(row - 1), value)) {
            text = value;
            writeChargeRow(row, true);
        } else {
            text = held; // the charge, and its cells, as they were
        }
    }
    if (m_bolChargeChanged) mnuPopMiscSub[1]->setEnabled(true);
    return true;
}

void frmMain::Insert_MiscCharge(int row) {
    // The grid moves off the cell being edited: what was typed there is taken in first, a
    // refused code dropped after its box.
    m_chargeEditor->commitOrDrop();
    m_bolChargeInsert = true;
    const bool first = g_udtMiscCharge.empty();
    const int position = first ? 0 : std::clamp(row, 0, int(g_udtMiscCharge.size()));
    if (first) {
        bvMiscChargeInformation first;
        first.Line = 1;
        g_udtMiscCharge.push_back(first);
    } else {
        g_udtMiscCharge.emplace_back();
        if (!Rearrange_MiscCharge(short(position))) {
            g_udtMiscCharge.pop_back();
            return;
        }
    }
    g_udtMiscCharge[std::size_t(position)].QuoteID = g_udtQuote.QuoteID;
    // The grid moves to the new charge's code; the first charge stays where the grid stands,
    // so from the heading row no cell is entered.
    const int current = msfgCharge->Row();
    showChargeRows();
    m_chargeEditor->editCell(first ? current : position + 1, 1);
    setChargePopup(true);
    m_bolChargeChanged = true;
}

bool frmMain::Rearrange_MiscCharge(short position) {
    const int last = int(g_udtMiscCharge.size()) - 1;
    const std::vector<bvMiscChargeInformation> held = g_udtMiscCharge;
    const bool renumbered =
        modGeneral::reporter().run(QStringLiteral("frmMain.Rearrange_MiscCharge"), [&] {
            quotestore::QuoteWrite tx(g_udtQuote);
            for (int c = last; c > position; --c) {
                bvMiscChargeInformation& moved = g_udtMiscCharge[std::size_t(c)];
                const bvMiscChargeInformation& before = g_udtMiscCharge[std::size_t(c - 1)];
                if (c == last) moved.QuoteID = before.QuoteID;
                moved.Line = short(before.Line + 1);
                moved.ChargeID = before.ChargeID;
                takeCharge(moved, before);
                if (moved.ChargeID != 0) renumber(moved);
            }
            tx.commit();
        });
    // The renumbering was refused or rolled back: the charges stay as the database holds them.
    if (!renumbered) {
        g_udtMiscCharge = held;
        return false;
    }
    bvMiscChargeInformation& fresh = g_udtMiscCharge[std::size_t(position)];
    const int quoteId = position == last && position > 0
                            ? g_udtMiscCharge[std::size_t(position - 1)].QuoteID
                            : fresh.QuoteID;
    fresh = bvMiscChargeInformation();
    fresh.QuoteID = quoteId;
    fresh.Line = position == 0 ? 1 : short(g_udtMiscCharge[std::size_t(position - 1)].Line + 1);
    return true;
}

void frmMain::Delete_MiscChargeInfo(short index) {
    if (index < 0 || index >= short(g_udtMiscCharge.size())) return;
    const bool done =
        modGeneral::reporter().run(QStringLiteral("frmMain.Delete_MiscChargeInfo"), [&] {
            // The stored row goes and the later stored charges move up one line, as one whole.
            std::vector<bvMiscChargeInformation> charges = g_udtMiscCharge;
            quotestore::QuoteWrite tx(g_udtQuote);
            const bvMiscChargeInformation gone = charges[std::size_t(index)];
            if (gone.ChargeID != 0)
                quoteConnection().execute("DELETE FROM DMiscCharge WHERE ChargeID = ?",
                                          {gone.ChargeID});
            for (std::size_t i = std::size_t(index); i + 1 < charges.size(); ++i) {
                charges[i].Line = short(charges[i + 1].Line - 1);
                charges[i].ChargeID = charges[i + 1].ChargeID;
                takeCharge(charges[i], charges[i + 1]);
                if (charges[i].ChargeID != 0) renumber(charges[i]);
            }
            charges.pop_back();
            tx.commit();
            g_udtMiscCharge = std::move(charges);
        });
    if (!done) return;
    scrollGridHome(*msfgCharge);
    showChargeRows();
    Hide_FloatingControls();
    for (int i : {1, 2, 4})
        mnuPopMiscSub[std::size_t(i)]->setEnabled(false);
    // The other charges keep their unsaved edits for the next save.
    if (g_udtMiscCharge.empty()) m_bolChargeChanged = false;
    Calculate_QuoteTotals(true, false);
}

void frmMain::Reload_MiscCharges(bool readAgain) {
    const bool uncoded = std::any_of(g_udtMiscCharge.cbegin(), g_udtMiscCharge.cend(),
                                     [](const bvMiscChargeInformation& charge) {
                                         return charge.ChargeCode.trimmed().isEmpty();
                                     });
    if (!uncoded || g_udtQuote.QuoteID == 0) return;
    if (g_udtMiscCharge.size() == 1)
        g_udtMiscCharge.clear();
    else if (!readAgain)
        return;
    else if (!modGeneral::Get_MiscChargeInfo(g_udtMiscCharge, g_udtQuote.QuoteID,
                                             g_udtQuote.quCurCode))
        g_udtMiscCharge.clear();
    Fill_ChargeGrid();
}

void frmMain::mnuPopMiscSub_Click(int index) {
    switch (index) {
    case 0:
        Insert_MiscCharge(int(g_udtMiscCharge.size()));
        break;
    case 1:
        m_chargeEditor->commitOrDrop(); // a refused code keeps the charge it had
        // The charges alone; the header's changes wait for its own save.
        if (m_bolChargeChanged && g_udtQuote.QuoteID != 0) saveAll(false, SaveParts::Charges);
        break;
    case 2:
        Delete_MiscChargeInfo(short(msfgCharge->Row() - 1));
        break;
    case 4:
        if (m_chargeEditor->editCell(std::max(1, msfgCharge->Row()), 1))
            m_chargeEditor->openCellTool();
        break;
    case 6:
        gkbMiscTax_Click();
        break;
    default:
        break;
    }
}
