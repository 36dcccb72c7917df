// Enabling and locking the quote window's controls by the state of its quote.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "editbox/TeskEditbox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/WidgetTree.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

#include <array>
#include <optional>
#include <utility>

namespace {

void enableAll(std::initializer_list<QAction*> actions, bool enabled,
               const QList<const QObject*>& setAfter = {}) {
    for (QAction* a : actions)
        if (a && !setAfter.contains(a)) a->setEnabled(enabled);
}

void enableAll(std::initializer_list<QWidget*> widgets, bool enabled) {
    for (QWidget* w : widgets)
        w->setEnabled(enabled);
}

// A palette that sets the base colour and nothing else. Most boxes set no other colour of their
// own, and handing them one made beforehand spares a copy of the whole palette per box.
const QPalette& baseOnly(const QColor& base) {
    static std::array<std::pair<QColor, QPalette>, 2> made; // the two colours a window switches
    static size_t next = 0;
    for (const auto& [colour, palette] : made)
        if (colour == base) return palette;
    auto& slot = made[next++ % made.size()];
    slot.first = base;
    slot.second = QPalette();
    slot.second.setColor(QPalette::Base, base);
    return slot.second;
}

// The box has the base colour of its own in every state. Setting a palette is costly even when
// it changes nothing, as on each opened quote.
bool holdsBase(const QWidget& box, const QColor& base) {
    const QPalette& current = box.palette();
    const auto holds = [&](QPalette::ColorGroup group) {
        return current.isBrushSet(group, QPalette::Base) &&
               current.color(group, QPalette::Base) == base;
    };
    return holds(QPalette::Active) && holds(QPalette::Inactive) && holds(QPalette::Disabled);
}

// Text boxes, lists and edit boxes show the window colour when usable, the button face when not,
// as a plain widget's palette gives them.
void paintBox(QWidget* box, const QColor& base) {
    if (holdsBase(*box, base)) return;
    const QPalette& current = box->palette();
    const QPalette& only = baseOnly(base);
    if ((current.resolveMask() & ~only.resolveMask()) == 0) {
        box->setPalette(only);
        return;
    }
    QPalette palette = current; // keeps the colours the box sets itself
    palette.setColor(QPalette::Base, base);
    box->setPalette(palette);
}

// What the walks over the window do with a widget goes by its class. The kind is worked out once
// per class: casting every widget through its class chain, up to four times, was most of a walk.
enum class Kind : unsigned char { Other, Label, Button, Box, Grid };

Kind kindOf(const QWidget& w) {
    static QHash<const QMetaObject*, Kind> kinds;
    const QMetaObject* type = w.metaObject();
    if (const auto known = kinds.constFind(type); known != kinds.cend()) return known.value();
    Kind kind = Kind::Other;
    if (qobject_cast<const QLabel*>(&w))
        kind = Kind::Label;
    else if (qobject_cast<const QAbstractButton*>(&w))
        kind = Kind::Button;
    else if (qobject_cast<const QLineEdit*>(&w) || qobject_cast<const QComboBox*>(&w) ||
             qobject_cast<const QPlainTextEdit*>(&w))
        kind = Kind::Box;
    else if (qobject_cast<const ui::FlexGrid*>(&w))
        kind = Kind::Grid;
    kinds.insert(type, kind);
    return kind;
}

// The text of a box in the colour given, or in the plain one of its kind (an invalid colour).
void paintText(QWidget* box, const QColor& colour) {
    QPalette palette = box->palette();
    const QPalette plain = QApplication::palette(box);
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText})
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, role, colour.isValid() ? colour : plain.color(group, role));
    box->setPalette(palette);
}

QColor grayText() {
    return ui::oleColor(ui::vbGrayText);
}

} // namespace

// What the walks over the window look for, sorted out of the central widget's widgets once for
// each time they are walked.
struct frmMain::Controls {
    explicit Controls(const QWidget& central) : widgets(central) {}

    ui::WidgetIndex widgets;
    quint64 sorted = 0;                        // the walk the lists below come from
    QList<std::pair<QWidget*, Kind>> controls; // those of a kind the window switches on and off
    QList<QLineEdit*> plainBoxes;              // text boxes that are not edit boxes

    void sort() {
        const QList<QWidget*>& all = widgets.widgets();
        if (sorted == widgets.walks()) return;
        sorted = widgets.walks();
        controls.clear();
        plainBoxes.clear();
        for (QWidget* w : all) {
            const Kind kind = kindOf(*w);
            if (kind != Kind::Other) controls.append({w, kind});
            if (auto* box = qobject_cast<QLineEdit*>(w); box && !qobject_cast<TeskEditbox*>(box))
                plainBoxes.append(box);
        }
    }
};

frmMain::Controls& frmMain::controls() {
    if (!m_controls) m_controls = std::make_shared<Controls>(*centralWidget());
    m_controls->sort();
    return *m_controls;
}

const QList<QLineEdit*>& frmMain::plainTextBoxes() {
    return controls().plainBoxes;
}

void frmMain::Enable_AllControls(bool enabled, bool force, const QList<const QObject*>& setAfter) {
    // A plain widget's colours: the application's palette for its class.
    const QColor base =
        QApplication::palette("QWidget").color(enabled ? QPalette::Base : QPalette::Button);
    // A copy: a handler the change reaches may have the lists sorted again.
    const QList<std::pair<QWidget*, Kind>> shown = controls().controls;
    for (const auto& [w, kind] : shown) {
        // What setEnabled would leave as it is (most controls, from one quote to the next).
        if ((enabled ? !w->isEnabled() : !w->testAttribute(Qt::WA_ForceDisabled)) &&
            !setAfter.contains(w))
            w->setEnabled(enabled);
        // The cell editor's box keeps its own colour, set below.
        if (kind == Kind::Box && w != lmeFloat) paintBox(w, base);
        if (kind == Kind::Grid) {
            auto* grid = static_cast<ui::FlexGrid*>(w);
            const QColor text = enabled ? QColor() : grayText();
            if (grid->ForeColorFixed() != text) grid->setForeColorFixed(text);
            grid->setForeColor(text);
        }
    }
    setQuotePageEnabled(enabled);
    vsbMain->setEnabled(enabled);
    if (!holdsBase(*lmeFloat, ui::highlightColour())) lmeFloat->setBackColor(ui::highlightColour());
    Check_ExpiryDateLocking(force);
}

void frmMain::Enable_QuoteMenus(bool enabled, const QList<const QObject*>& setAfter) {
    enableAll({mnuFileRefresh, mnuFileCalculate, mnuFileSave}, enabled, setAfter);
    if (g_bolTransferAllow) {
        mnuFileTransfer->setEnabled(enabled);
        mnuFileLogView->setEnabled(false);
    }
    enableAll({mnuFilePrint,
               mnuFilePrintOrder->menuAction(),
               mnuFilePrintOrderChecklist,
               mnuFilePrintOrderPickSlip,
               mnuFilePrintOrderConfirm,
               mnuFileExport,
               mnuFileEmail,
               mnuFileBravantoCustomer,
               mnuFileAccPacCustomer,
               mnuFileNewCustomer,
               mnuDetails->menuAction(),
               mnuDetailSub[0],
               mnuDetailSub[8],
               mnuDetailSub[1],
               mnuDetailSub[3],
               mnuDetailSub[4],
               mnuPopupSub[0],
               mnuPopupSub[1],
               mnuPopupSub[4],
               mnuPopupSub[8],
               mnuPopupSub[11],
               mnuPopupSub[12],
               mnuPopDetSub[0],
               mnuPopDetSub[1],
               mnuPopDetSub[5],
               mnuPopDetSub[7],
               mnuPopDetSub[8],
               mnuPopMiscSub[0], // a locked quote turned it off; the next quote has it again
               mnuPopMiscSub[4],
               tlbButton[1],
               tlbButton[3],
               tlbButton[4],
               tlbButton[5]},
              enabled, setAfter);
    if (g_bolTransferAllow) enableAll({mnuPopupSub[6], tlbButton[6]}, enabled, setAfter);
}

void frmMain::Enable_QuoteNumberOnly() {
    Enable_AllControls(false, false);
    Enable_QuoteMenus(false);
    enableInWindowColour({lblMain[0], txtQuote, gkbQuote});
}

// Controls the window switched off, enabled again one by one: a box gets the window colour back
// with its use.
void frmMain::enableInWindowColour(std::initializer_list<QWidget*> widgets) {
    const QColor window = QApplication::palette("QWidget").color(QPalette::Base);
    for (QWidget* w : widgets) {
        w->setEnabled(true);
        if (kindOf(*w) == Kind::Box) paintBox(w, window);
    }
}

// The text of every cell of the grid from the row down in the colour given (invalid: the
// grid's own); the current cell stays where it is.
void frmMain::paintGridText(ui::FlexGrid& grid, int fromRow, const QColor& colour) {
    if (grid.Rows() <= fromRow) return;
    const bool loading = std::exchange(m_bolLoading, true);
    std::optional<ui::GridEditor::Loading> quiet;
    if (&grid == msfgMain && m_detailEditor) quiet.emplace(*m_detailEditor);
    const int row = grid.Row(), col = grid.Col();
    grid.setCurrentCell(fromRow, 0);
    grid.setRowSel(grid.Rows() - 1);
    grid.setColSel(grid.Cols() - 1);
    grid.setFillStyle(ui::flexFillRepeat);
    grid.setCellForeColor(colour);
    grid.setFillStyle(ui::flexFillSingle);
    grid.setCurrentCell(row, col);
    m_bolLoading = loading;
}

// A quote waiting for its typed number shows its header's own fields greyed.
void frmMain::Enable_QuoteHeader(bool enabled) {
    const QColor text = enabled ? QColor() : grayText();
    for (QWidget* box : std::initializer_list<QWidget*>{txtPONumber, cboStatus, cboType,
                                                        cboConfidence, lmeLocation, lmeShipToLoc,
                                                        lmeShip, lmeExpiry, txtDesc, txtReference})
        paintText(box, text);
    msfgMain->setForeColorFixed(text);
    paintGridText(*msfgMain, 1, text);
    paintGridText(*msfgLocation, 0, text);
    enableAll({lblQuote[0], lblQuote[1], lblQuoteDate, lblQuote[2], lblQuote[3], lblLocName,
               lblQuote[4], lblQuote[5], lblQuote[6], lblQuote[7], lblQuote[8], lblQuote[9],
               lblQuSubtotal},
              enabled);
    enableAll({gkbLocation, gkbDetShipToLoc, gkbShipToLoc, gkbShip, gkbExpiry, gkbItemTax},
              enabled);
    enableAll({mnuFileNew, mnuPopupSub[3], tlbButton[2], mnuFileSave, mnuPopupSub[4], tlbButton[3],
               mnuFilePrint, mnuPopupSub[8], mnuFilePrintOrderChecklist, mnuFilePrintOrderPickSlip,
               mnuFilePrintOrderConfirm, mnuFileExport, mnuFileEmail, tlbButton[5], mnuFileRefresh,
               mnuPopupSub[0], tlbButton[1]},
              enabled);
    if (g_bolTransferAllow) setTransferCommands(enabled);
    setQuotePageEnabled(enabled);
}

void frmMain::setQuotePageEnabled(bool enabled) {
    sstMain->setEnabled(enabled);
    for (QWidget* holder : m_quotePageFields)
        holder->setEnabled(enabled);
}

void frmMain::Lock_Controls(bool rejected) {
    modGeneral::reporter().run(QStringLiteral("frmMain.Lock_Controls"), [&] {
        const QList<std::pair<QWidget*, Kind>> shown = controls().controls;
        for (const auto& [w, kind] : shown) {
            if (kind != Kind::Grid) {
                w->setEnabled(false);
                continue;
            }
            // Grids stay to be scrolled and read, their text greyed.
            auto* grid = static_cast<ui::FlexGrid*>(w);
            grid->setForeColorFixed(grayText());
            grid->setForeColor(grayText());
        }
        if (modGeneral::Records_Exist(g_rsDetails)) paintGridText(*msfgMain, 1, grayText());
        enableAll({gkbQuote, gkbDetCustomer, gkbDetShipToLoc, gkbItemTax, gkbMiscTax, gkbCreditInfo,
                   gkbQuota},
                  true);
        enableAll({mnuFileSave, mnuPopupSub[4], tlbButton[3], mnuFileAccPacCustomer,
                   mnuPopupSub[12], mnuFileBravantoCustomer, mnuPopupSub[11], mnuDetailSub[0],
                   mnuPopDetSub[0], mnuDetailSub[1], mnuPopDetSub[1], mnuDetailSub[3],
                   mnuPopDetSub[7], mnuDetailSub[4], mnuPopDetSub[8], mnuPopMiscSub[0]},
                  false);
        if (g_bolTransferAllow) setTransferCommands(false);
        enableAll({lblMain[0], txtQuote, lblACCPACNum, lblDateTransfer, lblQuote[1], cboStatus},
                  true);
        const bool lost = quotestore::defaultsInt("qdStatusLost") == g_udtQuote.QuoteStatusID;
        if (!rejected && !lost) return;
        // The rejected page stays usable: its labels and every box of the rejection record.
        for (QWidget* w : ui::widgetsBelow(*sstMain->widget(7)))
            if (const Kind kind = kindOf(*w); kind == Kind::Label || kind == Kind::Box)
                w->setEnabled(true);
    });
}

void frmMain::Check_ExpiryDateLocking(bool force) {
    modGeneral::reporter().run(QStringLiteral("frmMain.Check_ExpiryDateLocking"), [&] {
        if (!force && g_udtQuote.QuoteID <= 0) return;
        const auto unlock = [&](bool on) { enableAll({lblQuote[6], lmeExpiry, gkbExpiry}, on); };
        if (quotestore::defaultsInt("mdExpireLock") != 1) return unlock(true);
        const QString user = g_objSession ? g_objSession->userId().trimmed() : QString();
        const bool admin = user == QStringLiteral("ADMIN");
        switch (quotestore::defaultsInt("mdExpLockType")) {
        case 0:
            return unlock(admin);
        case 1:
            return unlock(admin || g_udtQuote.quUserEnter.trimmed() == user);
        case 2:
            return unlock(false);
        default:
            return;
        }
    });
}

void frmMain::setTransferCommands(bool enabled) {
    enableAll({mnuFileTransfer, tlbButton[6], mnuPopupSub[6]}, enabled);
}

// The commands a stored quote has, after its first save or when it is opened.
void frmMain::setStoredQuoteCommands() {
    enableAll({mnuFileNew, tlbButton[2], mnuPopupSub[3], mnuFileReviseCurrent, mnuFileDelete,
               mnuFileClose},
              true);
    if (g_bolTransferAllow) setTransferCommands(true);
}
