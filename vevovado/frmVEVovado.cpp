/*
 * Builds one finder window in code, sets it up for the kind held in state().finder, and copies the
 * chosen row into results(). The constructor creates and connects the controls first, then runs
 * the set-up, which branches into quotes, other record kinds and pick lists. The first showing or
 * a later resize lays the window out again, recomputes the page length and runs Load_TheGrid.
 * Choosing a row fills the results before the dialog accepts; closing stores the user's options. A
 * handful of flags keep events raised by the set-up, by layout and by the choice itself from
 * starting searches at the wrong moment.
 */
#include "frmVEVovado.h"

#include "FinderKinds.h"
#include "General.h"
#include "SQLFinder.h"

#include "common/finder/FinderSettings.h"
#include "common/finder/PagedGrid.h"
#include "common/finder/SearchBar.h"
#include "editbox/TeskEditbox.h"
#include "platform/erp/Session.h"
#include "platform/runtime/Error.h"
#include "platform/ui/ButtonStyle.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>

using namespace vevovado;

namespace {

// Name parts of the settings that keep the field and condition positions. They are combined with
// the kind by finder::positionKey, so each kind remembers its own pair; saving and restoring must
// use the same names.
const QString kBoxDesc = QStringLiteral("BoxDesc");
const QString kBoxCond = QStringLiteral("BoxCond");

// The range test relies on the numeric order of the kinds: a kind numbered between these two
// counts as a pick list and is set up by setUpPickList, not from a RecordKind. eMSRates lies
// outside the range and is tested by itself.
bool isPickList(int kind) {
    return (kind >= eMSUnitPrice && kind <= eMSBVCost) || kind == eMSRates;
}

// A grid cell read as a number in the user's form (group separators allowed).
double cellNumber(const QString& text) {
    // The default locale decides the separators: under US English "1,234.50" gives 1234.5. Empty
    // text is no number, so a blank cell raises the type mismatch too.
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok) throw runtime::Error::standard(runtime::errTypeMismatch);
    return value;
}

// Positions are given in twips. The vertical one is converted separately, because the screen's
// vertical resolution may differ from the horizontal.
QLabel* label(const QString& text, QWidget* parent, int left, int top) {
    auto* l = new QLabel(text, parent);
    l->adjustSize();
    l->move(ui::twipsToPixels(left), ui::twipsToPixels(top, Qt::Vertical));
    return l;
}

QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// A remembered position of the list; one that is no number, or that the list does not have,
// fails, and the set-up restores nothing after it.
int storedPosition(const QString& key, const QComboBox& list) {
    bool ok = false;
    // A setting never stored reads as "0", the first entry. The text is read as a double and
    // rounded, with halves going to the even neighbour in the default rounding mode: "2.5" gives 2
    // and "3.5" gives 4.
    const double stored = finder::settingText(key, QStringLiteral("0")).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(stored)) throw runtime::Error::standard(runtime::errTypeMismatch);
    const double position = std::nearbyint(stored);
    // -1 is accepted because it means no selection. The range is checked while the value is still
    // a double, so a huge stored number is refused before the cast to int could overflow. With an
    // empty list only -1 passes.
    if (position < -1 || position >= list.count())
        throw runtime::Error::standard(runtime::errInvalidPropertyValue);
    return int(position);
}

} // namespace

frmVEVovado::frmVEVovado(QWidget* parent) : ui::ClosingDialog(parent) {
    // The controls must exist before Form_Load, which reads and sets nearly all of them.
    buildControls();
    Form_Load();
}

frmVEVovado::~frmVEVovado() = default;

void frmVEVovado::buildControls() {
    setObjectName(QStringLiteral("frmVEVovado"));
    common::setWindowReporter(*this, reporter());
    setWindowTitle(QStringLiteral("MS SQL Finder"));
    setSizeGripEnabled(true);
    searchBar = new finder::SearchBar(this);
    searchBar->move(0, 0);
    // These pointers are shortcuts to widgets the search bar made; the bar keeps them, so they
    // must not be deleted or replaced here.
    lblFindBy = searchBar->lblFindBy;
    cboDescription = searchBar->cboDescription;
    cboCondition = searchBar->cboCondition;
    txtSearch = searchBar->txtSearch;
    chkAuto = searchBar->chkAuto;
    gkbFind = searchBar->gkbFind;

    // A little left of the designed place, clear of its list.
    lblQuoteStatus = label(QStringLiteral("Quote Status"), this, 6060, 165);
    cboQuoteStatus = new QComboBox(this);
    ui::placeTwips(*cboQuoteStatus, 7200, 120, 1935, 315);
    lblSort = label(QStringLiteral("Show Sort"), this, 6060, 525);
    cboSort = new QComboBox(this);
    cboSort->addItems({QStringLiteral("Forward"), QStringLiteral("Backward")});
    ui::placeTwips(*cboSort, 7200, 480, 1935, 315);
    // Hidden for a start; setUpQuoteFinder shows them again, as only the quote finder has a status
    // and a sort order.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblQuoteStatus, cboQuoteStatus, lblSort, cboSort})
        w->hide();

    lblFrom = label(QStringLiteral("From"), this, 300, 1125);
    lblTo = label(QStringLiteral("To"), this, 2760, 1125);
    lmeFrom = new TeskEditbox(this);
    lmeTo = new TeskEditbox(this);
    gkbFrom = button(QStringLiteral("..."), QStringLiteral("gkbFrom"), this);
    gkbTo = button(QStringLiteral("..."), QStringLiteral("gkbTo"), this);
    // The first pass places lmeFrom at 840 twips; the assignment at the end of the loop moves the
    // second pass, for lmeTo, to 3120.
    int left = 840;
    for (TeskEditbox* box : {lmeFrom, lmeTo}) {
        box->setEditType(TeskEditbox::DateMMDDYY);
        ui::placeTwips(*box, left, 1080, 1395, 315);
        left = 3120;
    }
    ui::placeTwips(*gkbFrom, 2250, 1080, 285, 315);
    ui::placeTwips(*gkbTo, 4530, 1080, 285, 315);
    for (QPushButton* b : {gkbFrom, gkbTo})
        b->setToolTip(QStringLiteral("Select Expiration Date"));
    // One calendar serves both date boxes; openCalendar is told which of them it is opened for.
    mvwMSF = new QCalendarWidget(this);
    ui::placeTwips(*mvwMSF, 5640, 1080, 2670, 2310);
    mvwMSF->hide();
    // The calendar goes when the focus leaves it (moves inside it keep it open). The calendar
    // holds the connection: the window's boxes still move the focus as they are destroyed after it.
    connect(qApp, &QApplication::focusChanged, mvwMSF, [calendar = mvwMSF](QWidget*, QWidget* now) {
        // The new focus widget is null when the application itself loses the focus, so switching
        // to another program also closes the calendar.
        if (calendar->isVisible() && !(now == calendar || (now && calendar->isAncestorOf(now))))
            calendar->hide();
    });

    pagedGrid = new finder::PagedGrid(this);
    flgFinder = pagedGrid->flgFinder;
    vsbFinder = pagedGrid->vsbFinder;
    ui::placeTwips(*pagedGrid, 120, 1560, 9000, 3405);
    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::Box);
    ui::placeTwips(*Shape1, 105, 1545, 9030, 3430);
    // The frame reaches slightly beyond the grid on each side, so it must lie behind the grid or
    // it would cover it and take its mouse clicks.
    Shape1->lower();
    chkSize = new QCheckBox(QStringLiteral("Auto Size column widths"), this);
    ui::placeTwips(*chkSize, 120, 5040, 2655, 255);
    gkbSelect = button(QStringLiteral("&Select"), QStringLiteral("gkbSelect"), this);
    ui::placeTwips(*gkbSelect, 7080, 5040, 975, 375);
    gkbCancel = button(QStringLiteral("&Cancel"), QStringLiteral("gkbCancel"), this);
    ui::placeTwips(*gkbCancel, 8160, 5040, 975, 375);
    ui::resizeTwips(*this, 9225, 5505);

    connect(searchBar, &finder::SearchBar::fieldChanged, this, [this] { cboDescription_Click(); });
    connect(searchBar, &finder::SearchBar::findRequested, this, [this] { gkbFind_Click(); });
    connect(searchBar, &finder::SearchBar::autoSearchRequested, this,
            [this] { txtSearch_Change(); });
    // The activated signal comes only from the user's own choice in the list. Setting the index in
    // code, as the set-up does for both lists, therefore starts no search.
    connect(cboQuoteStatus, &QComboBox::activated, this, [this] { cboQuoteStatus_Click(); });
    connect(cboSort, &QComboBox::activated, this, [this] { cboSort_Click(); });
    connect(gkbFrom, &QPushButton::clicked, this, [this] { openCalendar(true); });
    connect(gkbTo, &QPushButton::clicked, this, [this] { openCalendar(false); });
    for (TeskEditbox* box : {lmeFrom, lmeTo}) {
        // Captured by value in the handlers below, since they run long after the loop variable is
        // gone.
        const bool isFrom = box == lmeFrom;
        // Works together with eventFilter, which clears the flag when a date box gets the focus:
        // the flag then tells whether a date changed since that moment.
        connect(box, &TeskEditbox::Change, this, [this] { m_bolDateChanged = true; });
        connect(box, &TeskEditbox::KeyDown, this, [this, isFrom](int& key, int&) {
            if (key == Qt::Key_F5 || key == 116) openCalendar(isFrom);
        });
        // Leaving the box keeps the range in order and searches; it never refuses.
        ui::LeaveGuard::addValidator(box, this, [this, isFrom] {
            dateBoxLeft(isFrom);
            return true;
        });
        box->installEventFilter(this);
    }
    connect(mvwMSF, &QCalendarWidget::clicked, this,
            [this](const QDate& day) { mvwMSF_DateClick(day); });
    // The clicked signal covers the mouse; activated adds the Enter key, so a day can also be
    // taken from the keyboard.
    connect(mvwMSF, &QCalendarWidget::activated, this,
            [this](const QDate& day) { mvwMSF_DateClick(day); });
    // Widths are fitted again because a new page holds other texts. The focus then goes back to
    // the search box, or to the To box when the search box is hidden or disabled.
    connect(pagedGrid, &finder::PagedGrid::paged, this, [this] {
        if (chkSize->isChecked()) Size_GridColumns();
        if (txtSearch->isVisible() && txtSearch->isEnabled())
            txtSearch->setFocus();
        else
            focusIfUsable(lmeTo);
    });
    connect(flgFinder, &ui::FlexGrid::Click, this, [this] {
        if (!m_bolLoading) gkbSelect->setEnabled(true);
    });
    connect(flgFinder, &ui::FlexGrid::GotFocus, this, [this] {
        // The first focus while the loading flag is still set only clears it and leaves Select
        // disabled. This matters for the kinds where Form_Load returns before clearing the flag:
        // there Select waits for a later click or focus.
        if (m_bolLoading) {
            m_bolLoading = false;
            return;
        }
        gkbSelect->setEnabled(true);
    });
    connect(flgFinder, &ui::FlexGrid::DblClick, this, [this] { flgFinder_DblClick(); });
    connect(flgFinder, &ui::FlexGrid::KeyPress, this, [this](int& key) {
        if (key == 13) gkbSelect_Click();
    });
    // The clicked signal is not sent by setChecked, so loading the stored option in Form_Load does
    // not size the columns.
    connect(chkSize, &QCheckBox::clicked, this, [this](bool on) {
        if (on) Size_GridColumns();
    });
    connect(gkbSelect, &QPushButton::clicked, this, [this] { gkbSelect_Click(); });
    connect(gkbCancel, &QPushButton::clicked, this, [this] { gkbCancel_Click(); });
}

// ---- set-up ----

void frmVEVovado::Form_Load() {
    m_bolLoading = true;
    searchBar->setLoading(true);
    reporter().run(QStringLiteral("frmVEVovado.Form_Load"), [&] {
        // While this is set, Form_Resize lays out but does not search.
        m_bolSizing = true;
        ui::resizeTwips(*this, 9225, state().winXP ? 5610 : 5505);
        m_bolSizing = false;
        ui::setButtonStyle(*this, state().winXP);
        chkAuto->setChecked(finder::settingNumber(finder::key::AutoSearch) != 0);
        chkSize->setChecked(finder::settingNumber(finder::key::AutoSize) != 0);
        const int sort = finder::settingNumber(finder::key::Sort);
        // Any stored value other than 1 falls back to the first entry, Forward.
        cboSort->setCurrentIndex(sort == 1 ? 1 : 0);
        gkbSelect->setEnabled(false);
        pagedGrid->setPageRows(12);
        // The condition's number doubles as its position in the list, so the order of the list
        // entries must match it.
        cboCondition->setCurrentIndex(finder::StartsWith);
        showDateControls(false);
        setUpKind();
        // A start value the caller can recognise: it stays -1 after Cancel, and also for the kinds
        // whose choice returns an id or a text and no amount.
        results().amount = -1;
        if (finder::settingNumber(finder::key::FinderMax) != 0) {
            setWindowState(Qt::WindowMaximized);
            // This search only tells whether anything matches; the one the window shows at its
            // full size still starts from the seed.
            const QString seed = state().seed;
            Load_TheGrid();
            if (!m_bolNoRecords) state().seed = seed;
        }
        // This return, like the next one, leaves only the lambda; the line after the run call
        // still marks the set-up as done.
        if (m_bolNoRecords) {
            m_bolClosedInSetup = true;
            return;
        }
        // Kinds without a RecordKind stop here with both loading flags still set, and no
        // remembered positions are restored for them.
        if (!recordKind(state().finder)) return;
        m_bolLoading = false;
        searchBar->setLoading(false);
        // Comes after the loading flags are cleared, because restoring the field is meant to act
        // like a choice made by the user.
        if (finder::settingNumber(finder::key::Settings) == 1) restorePositions();
    });
    // From here on resize events reach Form_Resize. Qt holds back the resize event of a hidden
    // window until it is shown, so the first showing also brings a layout and a search.
    m_bolSetupDone = true;
}

void frmVEVovado::setUpKind() {
    const int kind = state().finder;
    if (kind == eMSQuote) {
        setUpQuoteFinder();
        return;
    }
    if (isPickList(kind)) {
        setUpPickList();
        return;
    }
    const RecordKind* k = recordKind(kind);
    // A kind that is neither a pick list nor known to recordKind leaves the title, fields and
    // columns untouched.
    if (!k) return;
    QString title = k->title;
    if (title.contains(QStringLiteral("%1")))
        title = title.arg(kind == eMSSAOEInvoice ? state().customer : state().accpacId);
    setWindowTitle(programName() + title);
    searchBar->setFields(k->entries);
    // A copy, so that hiding column 4 for this call does not change the shared description of the
    // kind.
    QList<int> hidden = k->hidden;
    if (kind == eMSDetail && state().showCust == 0) hidden.append(4);
    pagedGrid->setColumns(k->format, hidden);
}

void frmVEVovado::setUpQuoteFinder() {
    // Both calls come before the status list is filled, which reads quoteStatuses() and
    // defaultsNumber().
    Get_QuoteStatus(false);
    Get_StatusDefaults();
    const RecordKind* k = recordKind(eMSQuote);
    QStringList entries = k->entries;
    // The entry removed is simply the last one, so the order of the quote kind's entries matters.
    // The user name is compared with case: "admin" would lose the entry.
    if (state().ownOnly && state().sessUser != QStringLiteral("ADMIN")) entries.removeLast();
    setWindowTitle(programName() + QStringLiteral(" - Quote finder"));
    searchBar->setFields(entries);
    pagedGrid->setColumns(k->format, k->hidden);
    lblQuoteStatus->show();
    cboQuoteStatus->show();
    cboQuoteStatus->clear();
    cboQuoteStatus->addItem(QStringLiteral("All Quotes"));
    // The order of these columns fixes the list positions: 0 is All Quotes, 1 the open status, up
    // to 6 for on hold. state().quoteStatus holds such a position, not a status id.
    for (const char* column : {"qdStatusOpen", "qdStatusWon", "qdStatusLost", "qdStatusExpire",
                               "qdStatusRevise", "qdStatusOnHold"})
        cboQuoteStatus->addItem(
            Return_ItemName(quoteStatuses(), int(defaultsNumber(QString::fromLatin1(column)))));
    const int status = state().quoteStatus;
    // Seven entries give the positions 0 to 6; a value such as 7 leaves the list without a
    // selection instead of choosing a wrong status.
    cboQuoteStatus->setCurrentIndex(status >= 0 && status <= 6 ? status : -1);
    lblSort->show();
    cboSort->show();
}

void frmVEVovado::restorePositions() {
    const int kind = state().finder;
    // When the caller passed a seed text, the stored field is ignored and the entry at position 2
    // is used.
    const int desc = state().seed.trimmed().isEmpty()
                         ? storedPosition(finder::positionKey(kBoxDesc, kind), *cboDescription)
                         : 2;
    // storedPosition has already checked its own value, so this test is for the fixed 2: a list of
    // two entries fails here.
    if (desc >= cboDescription->count())
        throw runtime::Error::standard(runtime::errInvalidPropertyValue);
    // Setting a combo box to the index it already has sends no signal, so the handler is called
    // directly in that case.
    if (desc == cboDescription->currentIndex())
        cboDescription_Click();
    else
        cboDescription->setCurrentIndex(desc);
    cboCondition->setCurrentIndex(
        storedPosition(finder::positionKey(kBoxCond, kind), *cboCondition));
}

void frmVEVovado::disableSearchControls() {
    for (QWidget* w : std::initializer_list<QWidget*>{lblFindBy, cboDescription, cboCondition,
                                                      gkbFind, chkAuto, txtSearch})
        w->setEnabled(false);
    // Shows an empty condition. Form_QueryUnload stores this -1 like any other position when
    // positions are remembered.
    cboCondition->setCurrentIndex(-1);
}

void frmVEVovado::setUpPickList() {
    const int kind = state().finder;
    // Without a session the company is empty and the title begins with the dash.
    const QString company = state().session ? state().session->companyId().trimmed() : QString();
    searchBar->setFields({});
    vsbFinder->hide();
    switch (kind) {
    case eMSUnitPrice:
        setWindowTitle(company + QStringLiteral(" - Item Pricing"));
        disableSearchControls();
        flgFinder->setCols(6);
        break;
    case eMSUofM:
        setWindowTitle(programName() + QStringLiteral(" - Item Units of Measure finder"));
        // In the format text a bar separates columns, < and > align left and right, and the
        // trailing blanks make a column wider.
        pagedGrid->setColumns(
            QStringLiteral("<Unit                    |>Conversion Factor    |>Stocking Unit    "));
        break;
    case eMSBVPrice:
        setWindowTitle(programName() + QStringLiteral(" - Item Pricing"));
        disableSearchControls();
        // The unit price must stay in column 2, counted from 0, because gkbSelect_Click returns
        // that cell as the amount.
        pagedGrid->setColumns(
            QStringLiteral("<Customer Type  |>Percent Discount |>Unit Price     |<Pricing UOM  "
                           "|>Unit Price(Order UOM) |<Order UOM  "));
        break;
    case eMSCost:
    case eMSBVCost:
        setWindowTitle((kind == eMSCost ? company : programName()) +
                       QStringLiteral(" - Item Cost of Goods Sold finder"));
        disableSearchControls();
        pagedGrid->setColumns(
            QStringLiteral(">Item Cost             |<Costing Method                          "));
        break;
    case eMSRates:
        setWindowTitle(programName() + QStringLiteral(" - Multicurrency Exchange Rates Finder"));
        disableSearchControls();
        // gkbSelect_Click returns column 0 as the text and column 1 as the amount, so the date and
        // the rate must keep their places.
        pagedGrid->setColumns(QStringLiteral(
            "<Rate Date         |>Rate                    |>Spread                    "));
        break;
    }
}

void frmVEVovado::Form_Activate() {
    const int kind = state().finder;
    // The search box is disabled for these kinds, so Cancel gets the focus. eMSRates is disabled
    // as well but not listed: focusIfUsable then leaves the focus alone.
    if (kind == eMSUnitPrice || kind == eMSBVPrice || kind == eMSCost || kind == eMSBVCost) {
        if (gkbCancel->isEnabled()) gkbCancel->setFocus();
        return;
    }
    focusIfUsable(txtSearch);
}

void frmVEVovado::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

// ---- layout and paging ----

void frmVEVovado::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Until the set-up is done, a resize would search with a kind whose fields and columns are not
    // ready.
    if (m_bolSetupDone) Form_Resize();
}

int frmVEVovado::pageRows() const {
    return pagedGrid->pageRows();
}

void frmVEVovado::Form_Resize() {
    // Once a row is chosen the window is on its way out, and another search would be wasted.
    if (m_bolSelected) return;
    reporter().run(QStringLiteral("frmVEVovado.Form_Resize"), [&] {
        const int w = ui::pixelsToTwips(width());
        const int h = ui::pixelsToTwips(height(), Qt::Vertical);
        // All sizes are in twips: buttons 975 by 375, a margin of 120 and a gap of 105. At 9225 by
        // 5505 Cancel stands at 8130, 5010, Select at 7050, and the grid gets 8985 by 3330.
        const int cancelTop = h - 375 - 120;
        ui::placeTwips(*gkbCancel, w - 975 - 120, cancelTop, 975, 375);
        ui::placeTwips(*gkbSelect, w - 975 - 120 - 975 - 105, cancelTop, 975, 375);
        ui::placeTwips(*chkSize, 120, cancelTop, 2655, 255);
        // The lower limit of 0 keeps a very small window from giving negative sizes: at a height
        // of 2000 the grid's would come to -175.
        ui::placeTwips(*pagedGrid, 120, 1560, std::max(w - 240, 0),
                       std::max(cancelTop - 1560 - 120, 0));
        ui::placeTwips(*Shape1, 105, 1545, std::max(w - 210, 0),
                       std::max(cancelTop - 1545 - 105, 0));
        const RecordKind* k = recordKind(state().finder);
        const QString measure = k ? k->measure : QString();
        const int measureTwips =
            ui::pixelsToTwips(QFontMetrics(flgFinder->font()).horizontalAdvance(measure));
        pagedGrid->setPageRows(pagedGrid->fitPageRows(measureTwips));
    });
    // Each resize searches again, since the number of rows on a page may have changed; dragging
    // the border can therefore run many searches.
    if (!m_bolSizing) Load_TheGrid();
}

void frmVEVovado::Size_GridColumns() {
    ui::HourglassGuard busy;
    reporter().run(QStringLiteral("frmVEVovado.Size_GridColumns"),
                   [&] { pagedGrid->sizeColumns(); });
}

void frmVEVovado::sizeColumn(int col) {
    ui::HourglassGuard busy;
    reporter().run(QStringLiteral("frmVEVovado.flgFinder_DblClick"), [&] {
        if (col < 0 || col >= flgFinder->Cols()) return;
        const QFontMetrics fm(flgFinder->font());
        int widest = 0;
        // Measures the rows the grid holds now, heading included, so another page may need another
        // width. At 96 dpi a widest text of 100 pixels is 1500 twips and gives 1650, or more if
        // the heading needs it.
        for (int r = 0; r < flgFinder->Rows(); ++r)
            widest = std::max(widest, fm.horizontalAdvance(flgFinder->TextMatrix(r, col)));
        flgFinder->setColWidth(
            col, std::max(ui::pixelsToTwips(widest) + 150, flgFinder->headingFitTwips(col)));
    });
}

// ---- choosing ----

void frmVEVovado::flgFinder_DblClick() {
    if (flgFinder->MouseRow() == 0) {
        sizeColumn(flgFinder->MouseCol());
        return;
    }
    // A negative mouse row, outside the rows, does nothing. The choice itself uses the grid's
    // current row, not the row under the mouse.
    if (flgFinder->MouseRow() > 0) gkbSelect_Click();
}

void frmVEVovado::gkbSelect_Click() {
    const int r = flgFinder->Row();
    // The header row is no choice: nothing is returned and the window stays.
    if (r < 1 || r >= flgFinder->Rows()) return;
    // A cell that is no number, or a row without an entry behind it, raises an error inside this
    // run; the window then stays open and the user can choose again.
    const bool taken = reporter().run(QStringLiteral("frmVEVovado.gkbSelect_Click"), [&] {
        Results& out = results();
        auto cell = [&](int c) { return flgFinder->TextMatrix(r, c); };
        switch (state().finder) {
        case eMSQuote:
            out.id = long(cellNumber(cell(0)));
            out.text2 = cell(9);
            break;
        case eMSCustomer:
        case eMSItem:
        case eMSCharge:
        case eMSDetail:
        case eMSCreditNote:
        case eMSUsers:
            out.id = long(cellNumber(cell(0)));
            break;
        case eMSUnitPrice:
        case eMSBVPrice:
            // A float keeps about seven significant digits: 1234567.89 is returned as 1234567.875.
            out.amount = float(cellNumber(cell(2)));
            break;
        case eMSUofM:
            // Grid row 0 is the heading, so row 3 belongs to entry 2. The lists must keep the
            // order of the rows.
            if (r - 1 >= m_udtUnits.size()) throw runtime::Error::standard(runtime::errSubscript);
            out.text1 = m_udtUnits[r - 1].Unit;
            break;
        case eMSCost:
        case eMSBVCost:
            if (r - 1 >= m_udtCosts.size()) throw runtime::Error::standard(runtime::errSubscript);
            // Taken from the stored entry rather than the cell, so the way the cost is displayed
            // does not affect it.
            out.amount = m_udtCosts[r - 1].Cost;
            break;
        case eMSMapped:
            out.text1 = cell(0);
            out.text2 = cell(1);
            out.text3 = cell(2);
            break;
        case eMSRates:
            out.text1 = cell(0);
            out.amount = float(cellNumber(cell(1)));
            break;
        case eMSTerritory:
        case eMSSAOEInvoice:
        case eMSSAICItem:
            out.text1 = cell(0);
            break;
        }
    });
    if (!taken) return;
    // Set before hiding, so that a resize event arriving during the close does not search again.
    m_bolSelected = true;
    hide();
    accept();
}

void frmVEVovado::gkbCancel_Click() {
    reject();
}

// ---- close ----

bool frmVEVovado::queryUnload(int) {
    // The dialog's result is ignored: the options are stored after Cancel as well as after Select,
    // and closing is never refused.
    Form_QueryUnload();
    return true;
}

void frmVEVovado::Form_QueryUnload() {
    reporter().run(QStringLiteral("frmVEVovado.Form_QueryUnload"), [&] {
        finder::saveSetting(finder::key::AutoSearch, chkAuto->isChecked() ? 1 : 0);
        finder::saveSetting(finder::key::AutoSize, chkSize->isChecked() ? 1 : 0);
        finder::saveSetting(finder::key::Sort, cboSort->currentIndex());
        // Positions are kept only when the user asked for it; the three options above are stored
        // regardless. The return leaves the lambda, so the grid is still reset below.
        if (finder::settingNumber(finder::key::Settings) != 1) return;
        const int kind = state().finder;
        finder::saveSetting(finder::positionKey(kBoxDesc, kind), cboDescription->currentIndex());
        finder::saveSetting(finder::positionKey(kBoxCond, kind), cboCondition->currentIndex());
    });
    pagedGrid->reset();
}

// ---- focus ----

void frmVEVovado::focusIfUsable(QWidget* widget) {
    // Qt remembers setFocus on a hidden widget and applies it when the widget appears, which would
    // move the focus unexpectedly later.
    if (widget->isVisible() && widget->isEnabled()) widget->setFocus();
}

void frmVEVovado::focusSearchBox() {
    focusIfUsable(txtSearch);
}

bool frmVEVovado::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == lmeFrom || watched == lmeTo) && event->type() == QEvent::FocusIn)
        m_bolDateChanged = false;
    // The event is only observed here and goes on to the box as usual.
    return QDialog::eventFilter(watched, event);
}
