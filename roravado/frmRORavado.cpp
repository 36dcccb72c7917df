/*
 * Shows the Finder's batch in a dialog and turns buttons, scroll bar and keys into Finder moves.
 * Each move follows one path: the grid's selection goes to the Finder, the Finder browses, and
 * showFinderState copies the result back into the controls. The scroll bar is a direction switch
 * rather than a position, put back to top, middle or bottom after a move. Several flags keep the
 * window's own changes to its controls from being taken for user actions. A choice or cancellation
 * leaves its result in the Finder before the dialog closes.
 */
#include "frmRORavado.h"

#include "Finder.h"
#include "modGeneral.h"

#include "common/ErrorReporting.h"
#include "common/finder/SearchBar.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/ButtonStyle.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

namespace roravado {
using namespace modGeneral;

namespace {
const QString kFinders = QStringLiteral("Finders");
// The design's inner size; the themed look is one button row taller.
constexpr int kDesignWidth = 9495;
constexpr int kDesignHeight = 5535;
// Added to the height only when g_bolWinXP is set.
constexpr int kThemedExtra = 105;
constexpr int kMargin = 120;
constexpr int kColumnPadding = 150;
// Below this many grid rows (header included) the grid keeps the browsing keys itself.
constexpr int kHandOverRows = 12;

// The window's handlers report what the Finder does not: the general box, then the handler ends.
template <class F>
void windowStep(const QString& procedure, F&& body, const QString& information = QString()) {
    // An exception ends here, so the code after a windowStep call still runs. A return inside the
    // body likewise leaves only the step, not the handler around it.
    try {
        body();
    } catch (const runtime::Error& e) {
        if (e.number() == runtime::errInvalidPropertyValue) return; // a window too small
        ErrorMessenger(e.number(), e.description(), information, procedure);
    } catch (...) {
        const FailureText f = describeFailure(std::current_exception());
        ErrorMessenger(f.number, f.description, information, procedure);
    }
}

// A setting never saved reads as "0", which the callers treat as switched off.
QString setting(const QString& key) {
    return settings::getSetting(g_strRegistry, kFinders, key, QStringLiteral("0"));
}
void saveSetting(const QString& key, int value) {
    settings::saveSetting(g_strRegistry, kFinders, key, QString::number(value));
}
// The search field and condition are remembered only for the item finder, and only while the
// Settings value is 1.
bool itemSettingsKept() {
    return g_bolItemFinder && runtime::toNumber(setting(QStringLiteral("Settings"))) == 1;
}
} // namespace

frmRORavado::frmRORavado(Finder& finder, QWidget* parent)
    : QDialog(parent), finderInstance(finder) {
    // While this is set, a resize lays out the controls but does not ask the Finder for a list.
    m_bolInitializing = true;
    setObjectName(QStringLiteral("frmRORavado"));
    common::setWindowReporter(*this, modGeneral::reporter());
    setWindowTitle(QStringLiteral("ACCPAC Finder Form"));
    m_intLastScroll = 0;
    buildControls();
    gkbFind->raise();
    ui::resizeTwips(*this, kDesignWidth, kDesignHeight + (g_bolWinXP ? kThemedExtra : 0));
    m_bolInitializing = false;
}

frmRORavado::~frmRORavado() = default;

void frmRORavado::buildControls() {
    searchBar = new finder::SearchBar(this);
    searchBar->move(0, 0);
    cboFindDesc = searchBar->cboDescription;
    cboFindDesc->setObjectName(QStringLiteral("cboFindDesc"));
    cboCondition = searchBar->cboCondition;
    cboCondition->clear(); // filled when the Finder prepares the window
    txtSearch = searchBar->txtSearch;
    chkAuto = searchBar->chkAuto;
    gkbFind = searchBar->gkbFind;
    searchBar->lblFindBy->setObjectName(QStringLiteral("FindByLabel"));

    // The hidden combo holds the field names in the same order as the visible descriptions. The
    // two are linked by index alone, so both lists must be filled together and have the same
    // length.
    cboFindby = new QComboBox(this);
    cboFindby->setObjectName(QStringLiteral("cboFindby"));
    ui::placeTwips(*cboFindby, 6480, 120, 2895, 315);
    cboFindby->hide();

    // This field exists to hold the keyboard focus at the ends of a batch, where the event filter
    // turns its keys into moves. It is lowered behind its siblings rather than hidden, because Qt
    // gives no focus to a hidden widget.
    txtScroll = new QLineEdit(this);
    txtScroll->setObjectName(QStringLiteral("txtScroll"));
    txtScroll->setFrame(false);
    ui::placeTwips(*txtScroll, 4560, 240, 255, 165);
    txtScroll->lower();
    txtScroll->installEventFilter(this);

    // The frame lies 15 twips outside the grid; layoutControls keeps that distance with its 210
    // against 240 and 105 against 120.
    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::Box);
    ui::placeTwips(*Shape1, 105, 1545, 9285, 3335);

    FinderGrid = new ui::FlexGrid(this);
    FinderGrid->setObjectName(QStringLiteral("FinderGrid"));
    ui::placeTwips(*FinderGrid, 120, 1560, 9255, 3300);
    FinderGrid->setFlexSelectionMode(ui::flexSelectionByRow);

    ScrollBar1 = new QScrollBar(Qt::Vertical, this);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    // The range says nothing about the number of records. The steps of 1 and 10 only let
    // ScrollBar1_Change tell a line from a page.
    ScrollBar1->setRange(0, 100);
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setPageStep(10);
    ui::placeTwips(*ScrollBar1, 9120, 1560, 250, 3015);
    ScrollBar1->installEventFilter(this);

    chkSize = new QCheckBox(QStringLiteral("Auto Size column widths"), this);
    chkSize->setObjectName(QStringLiteral("chkSize"));
    ui::placeTwips(*chkSize, 120, 5040, 2655, 255);
    gkbSelect = new QPushButton(QStringLiteral("&Select"), this);
    gkbSelect->setObjectName(QStringLiteral("gkbSelect"));
    ui::placeTwips(*gkbSelect, 7320, 5040, 975, 375);
    gkbCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    gkbCancel->setObjectName(QStringLiteral("gkbCancel"));
    ui::placeTwips(*gkbCancel, 8400, 5040, 975, 375);

    connect(gkbFind, &QPushButton::clicked, this, [this] {
        Reset_ScrollBar();
        search();
    });
    connect(searchBar, &finder::SearchBar::autoSearchRequested, this, [this] {
        Reset_ScrollBar();
        search();
    });
    // Ignored while showFinderState refills the combos, since clearing them changes the index too.
    connect(cboFindDesc, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_mirroring) cboFindby->setCurrentIndex(index);
    });
    connect(chkAuto, &QCheckBox::toggled, this, [this] { chkAuto_Click(); });
    connect(chkSize, &QCheckBox::toggled, this, [this](bool on) {
        if (on) Size_GridColumns();
    });
    connect(gkbSelect, &QPushButton::clicked, this, [this] { Select_FinderRow(); });
    connect(gkbCancel, &QPushButton::clicked, this, [this] { gkbCancel_Click(); });
    // Select stays disabled after opening until the user clicks or enters the grid.
    connect(FinderGrid, &ui::FlexGrid::Click, this, [this] { gkbSelect->setEnabled(true); });
    connect(FinderGrid, &ui::FlexGrid::GotFocus, this, [this] { gkbSelect->setEnabled(true); });
    connect(FinderGrid, &ui::FlexGrid::DblClick, this, [this] { FinderGrid_DblClick(); });
    connect(FinderGrid, &ui::FlexGrid::KeyPress, this, [this](int& keyAscii) {
        if (keyAscii == ui::vbKeyReturn) Select_FinderRow();
    });
    connect(FinderGrid, &ui::FlexGrid::EnterCell, this, [this] { FinderGrid_EnterCell(); });
    connect(ScrollBar1, &QScrollBar::valueChanged, this,
            [this](int value) { ScrollBar1_Change(value); });
}

void frmRORavado::setButtonLook(bool themed) {
    ui::setButtonStyle(*this, themed);
}

void frmRORavado::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The saved settings are applied on the first show only; showing the window again keeps what
    // the user has set.
    if (!m_bolActivated) Form_Activate();
}

void frmRORavado::Form_Activate() {
    m_bolActivated = true;
    // Restoring a checked AutoSearch fires chkAuto_Click; this flag keeps that from starting a
    // search.
    m_bolActivating = true;
    chkAuto->setChecked(runtime::toNumber(setting(QStringLiteral("AutoSearch"))) == 1);
    chkSize->setChecked(runtime::toNumber(setting(QStringLiteral("AutoSize"))) == 1);
    gkbSelect->setEnabled(false);
    txtSearch->setFocus();
    m_bolActivating = false;
}

void frmRORavado::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Resize events may come before the controls exist or while the window is closing.
    if (m_bolClosing || !FinderGrid) return;
    windowStep(QStringLiteral("frmRORavado.Form_Resize"), [&] { layoutControls(); });
    // Qt delivers a hidden window's pending resize before showing it, so the first list is
    // normally prepared by this path. Layout has to run first, because prepare reads the grid's
    // new size.
    if (m_bolInitializing) return;
    windowStep(
        QStringLiteral("frmRORavado.Form_Resize"), [&] { prepare(); },
        QStringLiteral("Finder Prepare"));
}

// Works in twips from the bottom right corner: the buttons are placed first and the grid takes the
// height left above them. At the design size Cancel goes to 9495 - 975 - 120 = 8400 across and
// 5535 - 375 - 120 = 5040 down, as in buildControls.
void frmRORavado::layoutControls() {
    const int scaleWidth = ui::pixelsToTwips(width());
    const int scaleHeight = ui::pixelsToTwips(height(), Qt::Vertical);
    auto twips = [](const QWidget* w, bool across) {
        return across ? ui::pixelsToTwips(w->width())
                      : ui::pixelsToTwips(w->height(), Qt::Vertical);
    };
    auto left = [](const QWidget* w) { return ui::pixelsToTwips(w->x()); };
    auto top = [](const QWidget* w) { return ui::pixelsToTwips(w->y(), Qt::Vertical); };
    const int buttonTop = scaleHeight - twips(gkbCancel, false) - kMargin;
    const int cancelLeft = scaleWidth - twips(gkbCancel, true) - kMargin;
    ui::placeTwips(*gkbCancel, cancelLeft, buttonTop, twips(gkbCancel, true),
                   twips(gkbCancel, false));
    ui::placeTwips(*gkbSelect, cancelLeft - twips(gkbSelect, true) - 105, buttonTop,
                   twips(gkbSelect, true), twips(gkbSelect, false));
    ui::placeTwips(*chkSize, left(chkSize), buttonTop, twips(chkSize, true), twips(chkSize, false));
    // A window narrower than the margins keeps the present width instead of getting a negative
    // one.
    const int gridWidth = scaleWidth >= 240 ? scaleWidth - 240 : twips(FinderGrid, true);
    const int shapeWidth = scaleWidth >= 210 ? scaleWidth - 210 : twips(Shape1, true);
    const int gridHeight = qMax(0, buttonTop - top(FinderGrid) - kMargin);
    ui::placeTwips(*FinderGrid, left(FinderGrid), top(FinderGrid), gridWidth, gridHeight);
    ui::placeTwips(*Shape1, left(Shape1), top(Shape1), shapeWidth,
                   qMax(0, buttonTop - top(Shape1) - 105));
    const int barWidth = twips(ScrollBar1, true);
    // The bar covers the grid's right edge, so it has to be raised above the grid afterwards.
    ui::placeTwips(*ScrollBar1, left(FinderGrid) + gridWidth - barWidth, top(FinderGrid), barWidth,
                   gridHeight);
    ScrollBar1->raise();
}

void frmRORavado::prepare() {
    ui::HourglassGuard hourglass;
    FinderBatch& model = finderInstance.grid();
    // The Finder derives its batch size from this height, so the size must be passed on before the
    // list is prepared.
    model.heightTwips = ui::pixelsToTwips(FinderGrid->height(), Qt::Vertical);
    model.widthTwips = ui::pixelsToTwips(FinderGrid->width());
    finderInstance.PrepareFinder(txtSearch->text(), 0);
    showFinderState();
    gkbFind->setEnabled(finderInstance.controls().findEnabled);
}

void frmRORavado::showFinderState() {
    const FinderBatch& model = finderInstance.grid();
    const FinderControls& controls = finderInstance.controls();
    // Set while the controls are refilled, so that the grid's EnterCell and the description combo
    // do not react to it.
    m_mirroring = true;
    {
        const QSignalBlocker blockSearch(txtSearch);
        searchBar->setLoading(true);
        // Setting the same text again would still move the cursor to the end, which would disturb
        // a user who is typing.
        if (txtSearch->text() != controls.searchText) txtSearch->setText(controls.searchText);
        cboFindDesc->clear();
        cboFindDesc->addItems(controls.findByDescs);
        cboFindby->clear();
        cboFindby->addItems(controls.findByNames);
        // Both combos are set by hand, because the connection that links them is silent while
        // mirroring.
        cboFindDesc->setCurrentIndex(controls.findByIndex);
        cboFindby->setCurrentIndex(controls.findByIndex);
        cboCondition->clear();
        cboCondition->addItems(controls.conditions);
        cboCondition->setCurrentIndex(controls.conditionIndex);
        searchBar->setLoading(false);
    }
    FinderGrid->setRedraw(false);
    FinderGrid->setCols(model.Cols());
    FinderGrid->setRows(model.Rows());
    for (int c = 0; c < model.Cols(); ++c) {
        FinderGrid->setColAlignment(c, model.ColAlignment(c));
        for (int r = 0; r < model.Rows(); ++r)
            FinderGrid->setTextMatrix(r, c, model.TextMatrix(r, c));
        // A shown column is wide enough for its heading.
        const int width = int(model.ColWidth(c));
        // Width 0 has to stay 0, or a hidden column such as the item finder's first would appear.
        FinderGrid->setColWidth(c,
                                width == 0 ? 0 : std::max(width, FinderGrid->headingFitTwips(c)));
    }
    FinderGrid->setRedraw(true);
    selectGridRow(model.Row());
    const int barHeight = qMax(0, ui::twipsToPixels(controls.scrollBarHeight, Qt::Vertical));
    ScrollBar1->resize(ScrollBar1->width(), qMin(barHeight, FinderGrid->height()));
    m_mirroring = false;
}

void frmRORavado::takeGridSelection() {
    // The header row is never handed over as a selection; row 0 counts as row 1. Rows the Finder's
    // batch does not have are ignored.
    const int row = qMax(1, FinderGrid->Row());
    const int rowSel = qMax(1, FinderGrid->RowSel());
    FinderBatch& model = finderInstance.grid();
    if (row < model.Rows() && rowSel < model.Rows()) model.setSelection(row, rowSel);
}

// Selects one whole row in the grid and in the Finder's batch, so the two agree. The row is
// limited to the data rows.
void frmRORavado::selectGridRow(int row) {
    // The old value is restored at the end rather than false, because showFinderState calls this
    // while it is still mirroring.
    const bool was = m_mirroring;
    m_mirroring = true;
    row = qBound(1, row, FinderGrid->Rows() - 1);
    FinderGrid->setCurrentCell(row, 0);
    FinderGrid->setRowSel(row);
    FinderGrid->setColSel(FinderGrid->Cols() - 1);
    m_mirroring = was;
    if (row < finderInstance.grid().Rows()) finderInstance.grid().selectRow(row);
}

// The selection must be taken before the step, since NEXTLINE and PREVLINE shift the selected row
// by one to follow its record. Within this class the name hides QWidget::move.
template <class Move> void frmRORavado::move(Move&& step) {
    takeGridSelection();
    step();
    showFinderState();
}

void frmRORavado::search() {
    ui::HourglassGuard hourglass;
    // A local copy, because FindNow may replace the field name through its reference; the combo
    // keeps the user's choice.
    QString field = cboFindby->currentText();
    move([&] { finderInstance.FindNow(field, cboCondition->currentIndex(), txtSearch->text()); });
}

void frmRORavado::Reset_ScrollBar() {
    // Set before the value, so that the change signal sees a difference of 0 and starts no move.
    m_intLastScroll = ScrollBar1->minimum();
    ScrollBar1->setValue(ScrollBar1->minimum());
}

void frmRORavado::ScrollBar1_Change(int value) {
    windowStep(QStringLiteral("frmRORavado.ScrollBar1_Change"), [&] {
        // The difference is taken from where the bar was last put, not from a row number. Resting
        // at 50, an arrow gives 51 and one line, a page click gives 60 and a batch, and dragging
        // to 0 or 100 goes to the top or bottom.
        const int d = value - m_intLastScroll;
        if (d != 0) {
            ui::HourglassGuard hourglass;
            // The two ends are tested before the step size, so a single step that lands on an end
            // also jumps to the top or bottom of the set.
            if (value == ScrollBar1->minimum()) {
                move([&] { finderInstance.GOTOTOP(); });
                m_intLastScroll = ScrollBar1->minimum();
                return;
            }
            if (value == ScrollBar1->maximum()) {
                move([&] { finderInstance.GOTOBOT(); });
                updateScroll();
                return;
            }
            if (d == 1)
                move([&] { finderInstance.NEXTLINE(); });
            else if (d == -1)
                move([&] { finderInstance.PREVLINE(); });
            else if (d < -1)
                move([&] { finderInstance.PREVBATCH(); });
            else
                move([&] { finderInstance.NEXTBATCH(); });
            // Returns the bar to its resting place, leaving room to scroll either way again.
            updateScroll();
        }
        if (chkSize->isChecked()) Size_GridColumns();
        if (txtSearch->isEnabled() && isVisible()) txtSearch->setFocus();
    });
}

void frmRORavado::updateScroll() {
    if (finderInstance.atTop() && finderInstance.atBot()) {
        // The whole set is shown; the bar stays still from now on and the keys browse.
        m_intLastScroll = 0;
        // m_intLastScroll is already 0 here, so the value change this may cause starts no move.
        ScrollBar1->setMaximum(0);
        return;
    }
    // Rests the bar at 0 when the top is shown, at 100 when the bottom is, and otherwise in the
    // middle at 50.
    if (finderInstance.atTop())
        m_intLastScroll = ScrollBar1->minimum();
    else if (finderInstance.atBot())
        m_intLastScroll = ScrollBar1->maximum();
    else
        m_intLastScroll = qRound((ScrollBar1->maximum() - ScrollBar1->minimum()) / 2.0);
    // The handler runs again if the value changes, but finds no difference from m_intLastScroll
    // and does not browse. Setting the value first would start another move.
    ScrollBar1->setValue(m_intLastScroll);
    if (chkSize->isChecked()) Size_GridColumns();
}

void frmRORavado::FinderGrid_EnterCell() {
    if (m_mirroring) return;
    // While the scroll bar has the focus, only its browsing keys may pass the focus on, not a
    // change caused by the mouse.
    if (scrollbarFocus && !scrollkey) return;
    const int row = FinderGrid->Row();
    // At the first or last row the focus goes to txtScroll, so that the next key can bring in
    // further rows instead of stopping at the grid's edge.
    if (FinderGrid->Rows() > kHandOverRows && (row == 1 || row == FinderGrid->Rows() - 1))
        txtScroll->setFocus();
}

// The browsing keys at the batch's ends (and anywhere from the scroll bar).
void frmRORavado::browsingKey(int keyCode, bool fromScrollBar) {
    const int last = FinderGrid->Rows() - 1;
    const int row = FinderGrid->Row();
    const bool first = row == 1;
    // A single data row counts as the first, not the last, so Down and Page Down do not fetch from
    // it.
    const bool atLast = row == last && !first;
    // From txtScroll the keys act at the ends of the batch only; from the scroll bar they act on
    // any row.
    if (!fromScrollBar && !first && !atLast) return;
    auto oneRow = [&](int delta) {
        selectGridRow(qBound(1, row + delta, last));
        FinderGrid->setFocus();
    };
    switch (keyCode) {
    case ui::vbKeyPageDown:
        // Page Down goes to the last row first and fetches the next batch only from there. Page Up
        // does the same towards the top.
        if (atLast)
            move([&] { finderInstance.NEXTBATCH(); });
        else
            selectGridRow(last);
        break;
    case ui::vbKeyPageUp:
        if (first)
            move([&] { finderInstance.PREVBATCH(); });
        else
            selectGridRow(1);
        break;
    case ui::vbKeyUp:
        if (first) {
            move([&] { finderInstance.PREVLINE(); });
            // PREVLINE keeps the selection on the old record, now in row 2; this puts it on the
            // row just brought in. Down does the same at the bottom.
            selectGridRow(1);
        } else {
            oneRow(-1);
        }
        break;
    case ui::vbKeyDown:
        if (atLast) {
            move([&] { finderInstance.NEXTLINE(); });
            selectGridRow(FinderGrid->Rows() - 1);
        } else {
            oneRow(1);
        }
        break;
    default:
        // Skips the scroll bar update below, as nothing was moved.
        return;
    }
    updateScroll();
}

bool frmRORavado::eventFilter(QObject* watched, QEvent* event) {
    // Focus changes are only noted here and still reach the bar.
    if (watched == ScrollBar1 && event->type() == QEvent::FocusIn) scrollbarFocus = true;
    if (watched == ScrollBar1 && event->type() == QEvent::FocusOut) scrollbarFocus = false;
    if (event->type() != QEvent::KeyPress || (watched != ScrollBar1 && watched != txtScroll))
        return QDialog::eventFilter(watched, event);
    const int key = ui::vbKeyCode(*static_cast<QKeyEvent*>(event));
    // Other keys, such as Tab, keep their normal effect.
    if (key != ui::vbKeyPageDown && key != ui::vbKeyPageUp && key != ui::vbKeyUp &&
        key != ui::vbKeyDown)
        return QDialog::eventFilter(watched, event);
    if (watched == txtScroll) {
        browsingKey(key, false);
        return true;
    }
    // Lets FinderGrid_EnterCell act although the scroll bar still has the focus.
    scrollkey = true;
    browsingKey(key, true);
    scrollkey = false;
    // The keyboard leaves the bar for the grid, or for txtScroll when the row is at an end, so the
    // next key continues from the selected row.
    FinderGrid->setFocus();
    const int row = FinderGrid->Row();
    if (row == 1 || row == FinderGrid->Rows() - 1) txtScroll->setFocus();
    // The key ends here; if the bar handled it as well, its value would change and start a second
    // move.
    return true;
}

void frmRORavado::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape goes the way of the Cancel button, which also saves the settings, instead of
        // QDialog's own reject.
        gkbCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmRORavado::FinderGrid_DblClick() {
    windowStep(QStringLiteral("frmRORavado.FinderGrid_DblClick"), [&] {
        // A double click on a heading fits that column to its trimmed texts; on any other row it
        // chooses the row.
        if (FinderGrid->MouseRow() == 0)
            sizeColumn(FinderGrid->MouseCol(), true);
        else
            Select_FinderRow();
    });
}

void frmRORavado::Select_FinderRow() {
    takeGridSelection();
    // Only one row can be returned, so a selection over several rows is refused and the window
    // stays open.
    if (FinderGrid->RowSel() != FinderGrid->Row()) {
        ui::MsgBox(QStringLiteral("Please make only one selection."), ui::vbExclamation,
                   QStringLiteral("Invalid Selection"));
        return;
    }
    const int row = FinderGrid->Row();
    // The result fields hold column numbers as text; the values are read from the grid, so a
    // hidden column can supply them too.
    finderInstance.FinderResult1 = FinderGrid->TextMatrix(row, finderInstance.ResultField1.toInt());
    finderInstance.FinderResult2 = FinderGrid->TextMatrix(row, finderInstance.ResultField2.toInt());
    Close_Finder();
}

void frmRORavado::gkbCancel_Click() {
    // Close_Finder ends the dialog as accepted even here, so the empty results are what tells the
    // caller that nothing was chosen.
    finderInstance.FinderResult1.clear();
    finderInstance.FinderResult2.clear();
    Close_Finder();
}

// A resize prepares the list again with the typed text as its starting value, which the Finder
// holds as its result: leaving without a choice must not hand it back.
void frmRORavado::reject() {
    finderInstance.FinderResult1.clear();
    finderInstance.FinderResult2.clear();
    QDialog::reject();
}

void frmRORavado::chkAuto_Click() {
    // Find is needed when automatic search is off or no field is selected; otherwise it is
    // disabled and the search starts at once.
    if (!chkAuto->isChecked() || cboFindby->currentText().isEmpty()) {
        gkbFind->setEnabled(true);
        return;
    }
    gkbFind->setEnabled(false);
    Reset_ScrollBar();
    if (!m_bolActivating) search();
}

void frmRORavado::Close_Finder() {
    // Set first, so that a resize during closing does not prepare the list again.
    m_bolClosing = true;
    Reset_ScrollBar();
    saveSetting(QStringLiteral("AutoSearch"), chkAuto->isChecked() ? 1 : 0);
    saveSetting(QStringLiteral("AutoSize"), chkSize->isChecked() ? 1 : 0);
    if (itemSettingsKept()) {
        saveSetting(QStringLiteral("BoxDescAPItem"), cboFindDesc->currentIndex());
        saveSetting(QStringLiteral("BoxCondAPItem"), cboCondition->currentIndex());
    }
    accept();
}

void frmRORavado::Size_GridColumns() {
    windowStep(QStringLiteral("frmRORavado.Size_GridColumns"), [&] {
        ui::HourglassGuard hourglass;
        // A first column of width 0 is skipped, because fitting would make the hidden key visible.
        // The other columns are fitted whatever their width.
        for (int c = 0; c < FinderGrid->Cols(); ++c)
            if (c != 0 || FinderGrid->ColWidth(0) != 0) sizeColumn(c, false);
    });
}

// Picks the text with the most characters, heading included, and measures only that one. Of
// several equally long texts the topmost is used.
void frmRORavado::sizeColumn(int col, bool trimmed) {
    QString longest;
    for (int r = 0; r < FinderGrid->Rows(); ++r) {
        const QString text =
            trimmed ? FinderGrid->TextMatrix(r, col).trimmed() : FinderGrid->TextMatrix(r, col);
        if (text.size() > longest.size()) longest = text;
    }
    QFont font = FinderGrid->font();
    // The rows are measured in the regular weight; the heading's needs are covered by
    // headingFitTwips, the lower limit for the width.
    font.setBold(false);
    const QFontMetrics metrics(font);
    FinderGrid->setColWidth(
        col, std::max(ui::pixelsToTwips(metrics.horizontalAdvance(longest)) + kColumnPadding,
                      FinderGrid->headingFitTwips(col)));
}

} // namespace roravado
