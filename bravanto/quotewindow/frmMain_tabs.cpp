// The tab pages: leaving a page saves or offers to save its data, the page entered explains
// itself in the status bar. Only the header and the page shown take the Tab key: Qt leaves the
// controls of hidden pages out of the focus chain.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/optfields/OptionGrid.h"
#include "bravanto/shell/modGeneral_display.h"

#include "editbox/TeskEditbox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <utility>

namespace {

// Page change text and hover text of pages 0 to 7.
struct PageText {
    const char* change;
    const char* hover;
};
const PageText kPageTexts[] = {
    {"Main Quote tab, including information specific to the quote and the Item Details.", nullptr},
    {"Customer tab, including Customer details, Ship To address and Bill To address.", nullptr},
    {"Tax information and calculations. Miscellaneous Charges information.", nullptr},
    {"Optional Fields.", "Optional Fields."},
    {"Salesperson sales split and commission information.", nullptr},
    {"Multicurrency Rate information.", "Currency Exchange rate."},
    {"Quote financial totals and Quote notes.", nullptr},
    {"Rejected Quote details and information entry for monitoring.", nullptr},
};

} // namespace

void frmMain::connectTabs() {
    connect(sstMain, &QTabWidget::currentChanged, this, [this](int entered) {
        sstMain_Click(m_intShownPage, entered);
        m_intShownPage = entered;
    });
    // A quantity, price or amount being typed into the lines' cell editor, and the taxes and
    // charges being typed, are taken as their page goes, before the editor goes with it, however
    // the page was changed: a click or the Alt key of a tab, Ctrl+Tab or code. The tab control
    // hides the page it leaves before it tells of the change, so the page's save or question
    // then includes the entry; a question answered No keeps it in the window. A refused entry
    // stays as it was.
    const auto takeTyped = [this](int page, std::function<void()> take) {
        watchEvent(sstMain->widget(page), QEvent::Hide, [this, page, take](QEvent* event) {
            if (!event->spontaneous() && sstMain->isVisible() && sstMain->currentIndex() != page)
                take();
            return false;
        });
    };
    takeTyped(0, [this] {
        if (m_detailEditor && m_detailEditor->isEditing() &&
            QList<int>{5, 6, 15, 16}.contains(msfgMain->Col()))
            m_detailEditor->commit();
    });
    takeTyped(2, [this] {
        for (ui::GridEditor* editor : {m_taxEditor, m_chargeEditor})
            if (editor->isEditing()) editor->commit();
    });
    QTabBar* tabs = sstMain->tabBar();
    tabs->setMouseTracking(true);
    tabs->installEventFilter(this);
    watchEvent(tabs, QEvent::FocusIn, [this](QEvent* event) {
        // A key that moved the focus out of a grid onto the tab strip ends grid mode.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) Reset_TabStops();
        sstMain_GotFocus();
        return false;
    });
    watchEvent(tabs, QEvent::KeyPress,
               [this](QEvent* event) { return sstMain_KeyDown(*static_cast<QKeyEvent*>(event)); });
}

void frmMain::sstMain_GotFocus() {
    const int page = sstMain->currentIndex();
    if (page < 0 || page >= 8) return;
    showStatus(page == 3 ? QStringLiteral("Optional Fields information.")
                         : QString::fromLatin1(kPageTexts[page].change));
    if (page == 2) {
        if (std::exchange(m_bolChargeInsert, false)) return;
        toHeadingRow(*msfgTax, *m_taxEditor);
        toHeadingRow(*msfgCharge, *m_chargeEditor);
    } else if (page == 4) {
        toHeadingRow(*msfgSSplit, *m_splitEditor);
    }
}

// Tab goes into the grid of the taxes, optional fields or split page from its first cell;
// Shift+Tab goes back to the customer. True when the key was taken.
bool frmMain::sstMain_KeyDown(const QKeyEvent& key) {
    const int page = sstMain->currentIndex();
    if (page < 2 || page > 4) return false;
    if (key.key() == Qt::Key_Backtab && key.modifiers() == Qt::ShiftModifier) {
        gkbDetCustomer->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    if (key.key() != Qt::Key_Tab || key.modifiers() != Qt::NoModifier) return false;
    ui::FlexGrid* grid = page == 2 ? msfgTax : page == 3 ? flgOption : msfgSSplit;
    if (grid->Rows() > 1) grid->setCurrentCell(1, 0);
    if (page != 2) return false; // the focus goes on along the window
    grid->setFocus(Qt::TabFocusReason);
    return true;
}

void frmMain::toHeadingRow(ui::FlexGrid& grid, ui::GridEditor& editor) {
    const bool loading = std::exchange(m_bolLoading, true);
    const ui::GridEditor::Loading quiet(editor);
    editor.hideEditor();
    grid.setRow(0);
    m_bolLoading = loading;
}

bool frmMain::tabBarEvent(QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        const int page =
            sstMain->tabBar()->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (page >= 0 && page < 8) {
            const PageText& t = kPageTexts[page];
            showStatus(QString::fromLatin1(t.hover ? t.hover : t.change));
        }
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        mnuPopup->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    return false;
}

void frmMain::sstMain_Click(int left, int entered) {
    if (m_bolResizing || m_bolLoading || entered < 0) return;
    if (left != kNoPageLeft && !autoNumbering() && m_bolNewQuote) {
        txtQuote_Validate();
        txtQuote->setFocus();
        return;
    }
    lmeFloat->hide();
    const bool stored = g_udtQuote.QuoteID != 0;
    switch (left) {
    case 0:
    case 2: {
        const bool pending =
            left == 0 ? modGeneral::Records_Exist(g_rsDetails) : !g_udtMiscCharge.empty();
        if (pending) {
            const QString what = left == 0 ? "You have at least one unsaved detail line."
                                           : "You have at leat one unsaved Misc. Charge.";
            if (stored || ui::MsgBox(what + "\r\nDo you want to save this new Quote at this time?",
                                     ui::vbYesNo | ui::vbInformation,
                                     left == 0 ? "Save New Quote" : "Add New Quote") == ui::vbYes) {
                // The header, then the page's own part once the quote is stored: of a stored
                // quote's lines only the current one, a blank line left alone.
                Save_QuoteInfo();
                const int row = msfgMain->Row();
                if (left == 0 && stored) {
                    if (m_bolDetailChanged && row >= 1 && row <= g_rsDetails.recordCount()) {
                        g_rsDetails.setAbsolutePosition(row);
                        Save_CurrentLine();
                    }
                } else if (g_udtQuote.QuoteID != 0 &&
                           (left == 0 ? m_bolDetailChanged : m_bolChargeChanged)) {
                    saveAll(false, left == 0 ? SaveParts::Lines : SaveParts::Charges);
                }
            }
        }
        if (left == 2) {
            toHeadingRow(*msfgTax, *m_taxEditor);
            toHeadingRow(*msfgCharge, *m_chargeEditor);
        }
        break;
    }
    case 1:
    case 4:
        if (stored && m_bolQuoteChanged) Save_QuoteInfo();
        if (left == 4) toHeadingRow(*msfgSSplit, *m_splitEditor);
        break;
    case 3: // ---- Order optional fields (frmMain_optfields.cpp).
        saveOptionalFields(true);
        break;
    default:
        break;
    }
    if (entered < 8) pdsMain->setPanelText(1, QString::fromLatin1(kPageTexts[entered].change));
    // The Details menu is the lines page's.
    if (left == 0) mnuDetails->menuAction()->setEnabled(false);
    if (entered == 0) mnuDetails->menuAction()->setEnabled(true);
    if (entered == 2) {
        // The charges page starts without a current charge.
        toHeadingRow(*msfgCharge, *m_chargeEditor);
        for (int i : {1, 2, 4})
            mnuPopMiscSub[i]->setEnabled(false);
    }
    if (g_udtQuote.QuoteStatusID == quotestore::defaultsInt("qdStatusLost") && stored)
        for (QAction* a : {mnuFileSave, tlbButton[3], mnuPopupSub[4]})
            a->setEnabled(true);
}

// Qt lays the tab widget out again on every call, as often as each quote opened: only a page that
// comes or goes is passed on.
void frmMain::setPageShown(int page, bool shown) {
    if (sstMain->isTabVisible(page) != shown) sstMain->setTabVisible(page, shown);
}

void frmMain::showPage(int page) {
    const bool loading = m_bolLoading;
    m_bolLoading = true; // a page shown by code saves nothing
    sstMain->setCurrentIndex(page);
    m_bolLoading = loading;
}

// ---- Grid mode.

void frmMain::connectGridMode() {
    // The grids with their editors, and the buttons and box beside them, keep Tab and Enter
    // among the cells.
    const QList<QWidget*> besideGrids = {msfgMain,   msfgTax,    msfgCharge, msfgSSplit,  flgOption,
                                         gkbHistory, gkbItemTax, gkbMiscTax, txtReference};
    connect(qApp, &QApplication::focusChanged, this, [this, besideGrids](QWidget*, QWidget* now) {
        if (!now || now->window() != this) return;
        for (QWidget* control : besideGrids)
            if (control == now || control->isAncestorOf(now)) {
                m_bolGridMode = true;
                return;
            }
    });
    // The quote number belongs to the grids of the optional fields and the split, whose Tab
    // leads to it; on the other pages it is a header control.
    watchEvent(txtQuote, QEvent::FocusIn, [this](QEvent*) {
        const int page = sstMain->currentIndex();
        if (page == 3 || page == 4)
            m_bolGridMode = true;
        else if (page == 0 || page == 2)
            Reset_TabStops();
        return false;
    });
    const QList<QWidget*> header = {
        gkbQuote,     cboFrom,      lmeCustomer,     gkbCustomer,   gkbNewCustomer, gkbDetCustomer,
        txtPONumber,  cboStatus,    cboType,         cboConfidence, lmeLocation,    gkbLocation,
        lmeShipToLoc, gkbShipToLoc, gkbDetShipToLoc, lmeShip,       gkbShip,        lmeExpiry,
        gkbExpiry,    txtDesc,      chkTranComm,     txtContact};
    for (QWidget* control : header)
        watchEvent(control, QEvent::FocusIn, [this](QEvent*) {
            Reset_TabStops();
            return false;
        });
}

// The focus reached a header control from a grid: the page's grids start again from their
// heading row. After the lines' finder the lines stay where the finder found them.
void frmMain::Reset_TabStops() {
    if (!m_bolGridMode) return;
    bool restored = false;
    const int page = sstMain->currentIndex();
    if (page == 0 && m_detailEditor->isEditing() &&
        QList<int>{5, 6, 15, 16}.contains(msfgMain->Col()))
        m_detailEditor->commit();
    const bool loading = std::exchange(m_bolLoading, true);
    switch (page) {
    case 0: {
        ui::FlexGrid& grid = *msfgMain;
        if (grid.Row() > 0 && grid.CellBackColor() == ui::highlightColour())
            grid.setCellBackColor(QColor());
        if (m_bolRestoreGrid) {
            grid.setLeftCol(m_intLeftCol);
            m_intTopRow = qMin(m_intTopRow, grid.Rows() - 1);
            if (m_intTopRow >= grid.FixedRows()) grid.setTopRow(m_intTopRow);
            if (lmeFloat->isEnabled() && lmeFloat->isVisible()) lmeFloat->setFocus();
            m_bolRestoreGrid = false;
            restored = true;
        } else {
            grid.setLeftCol(0);
            if (grid.Rows() > 1) grid.setTopRow(1);
            {
                const QSignalBlocker quiet(vsbMain);
                vsbMain->setValue(1);
            }
            m_lngTopRecord = 1;
            toHeadingRow(grid, *m_detailEditor);
            for (QAction* a : {mnuDetailSub[3], mnuPopDetSub[7], mnuDetailSub[4], mnuPopDetSub[8]})
                a->setEnabled(false);
        }
        m_bolLoading = loading;
        followGridScroll(); // the comment boxes follow the lines scrolled back
        break;
    }
    case 2:
        msfgTax->setLeftCol(0);
        toHeadingRow(*msfgTax, *m_taxEditor);
        toHeadingRow(*msfgCharge, *m_chargeEditor);
        break;
    case 3:
        toHeadingRow(*flgOption, m_optFields->editor());
        break;
    case 4:
        m_bolLoading = loading;
        Check_SalesSplitTotal();
        m_bolLoading = true;
        toHeadingRow(*msfgSSplit, *m_splitEditor);
        break;
    default:
        break;
    }
    m_bolLoading = loading;
    if (!restored && !m_bolRestoreGrid) Hide_FloatingControls();
    m_bolGridMode = false;
}
