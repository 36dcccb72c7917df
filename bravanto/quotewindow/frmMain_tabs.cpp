// The tab pages: leaving a page saves or offers to save its data, the page entered explains
// itself in the status bar. Only the header and the page shown take the Tab key: Qt leaves the
// controls of hidden pages out of the focus chain.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_display.h"

#include "editbox/TeskEditbox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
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
    // A quantity, price or amount being typed into the lines' cell editor is taken as the lines
    // page goes, before the editor goes with it, however the page was changed: a click or the
    // Alt key of a tab, Ctrl+Tab or code. The tab control hides the page it leaves before it
    // tells of the change, so the page's save or question then includes the entry. A refused
    // entry stays as it was.
    watchEvent(sstMain->widget(0), QEvent::Hide, [this](QEvent* event) {
        const bool pageChanged =
            !event->spontaneous() && sstMain->isVisible() && sstMain->currentIndex() != 0;
        if (pageChanged && m_detailEditor && m_detailEditor->isEditing() &&
            QList<int>{5, 6, 15, 16}.contains(msfgMain->Col()))
            m_detailEditor->commit();
        return false;
    });
    sstMain->tabBar()->setMouseTracking(true);
    sstMain->tabBar()->installEventFilter(this);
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
    if (m_bolLoading || entered < 0) return;
    if (!autoNumbering() && m_bolNewQuote) {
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
        if (!pending) break;
        if (stored) {
            saveAll(false);
            break;
        }
        const QString what = left == 0 ? "You have at least one unsaved detail line."
                                       : "You have at leat one unsaved Misc. Charge.";
        if (ui::MsgBox(what + "\r\nDo you want to save this new Quote at this time?",
                       ui::vbYesNo | ui::vbInformation,
                       left == 0 ? "Save New Quote" : "Add New Quote") == ui::vbYes)
            saveAll(false);
        break;
    }
    case 1:
    case 4:
        if (stored && m_bolQuoteChanged) Save_QuoteInfo();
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
        {
            const bool loading = std::exchange(m_bolLoading, true);
            const ui::GridEditor::Loading quiet(*m_chargeEditor);
            msfgCharge->setRow(0);
            m_bolLoading = loading;
        }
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
