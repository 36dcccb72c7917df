/*
 * Runs the finder's record searches and answers its search controls. The handlers gather the
 * search text, the dates and the combo choices into a SearchInput, and searchRecords turns it into
 * a query for the current kind and gives the grid a source that reads the result page by page.
 * Load_TheGrid fills the grid for whichever kind the state names and sends prices, units, costs
 * and rates to their own loaders. Quote searches do more than the others: they set the window
 * title, use up the seed text and record which step failed. The combo handlers do nothing while
 * m_bolLoading is up, and the date handlers move the other date along when the range would run
 * backwards.
 */
#include "frmVEVovado.h"

#include "FinderKinds.h"
#include "General.h"
#include "QueryPages.h"
#include "SQLFinder.h"

#include "common/finder/FinderSettings.h"
#include "common/finder/PagedGrid.h"
#include "common/finder/SearchBar.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace vevovado;

namespace {

// A missing connection becomes a runtime error that the searches' error handling can report,
// instead of a null dereference.
adodb::Connection& connection() {
    if (!state().conn) throw runtime::Error::standard(runtime::errObjectNotSet);
    return *state().conn;
}

// Indexed by quoteStatus, which cboQuoteStatus_Click takes straight from the combo's index, so the
// order here has to match the entries of that combo.
const QStringList kStatusCaptions = {QStringLiteral(" - Quote Finder, All Quotes"),
                                     QStringLiteral(" - Quote Finder, Open Quotes"),
                                     QStringLiteral(" - Quote Finder, Accepted Quotes"),
                                     QStringLiteral(" - Quote Finder, Rejected Quotes"),
                                     QStringLiteral(" - Quote Finder, Expired Quotes"),
                                     QStringLiteral(" - Quote Finder, Revised Quotes"),
                                     QStringLiteral(" - Quote Finder, On Hold Quotes")};

} // namespace

// ---- the record searches ----

SearchInput frmVEVovado::currentInput(const QString& text, const QDate& from,
                                      const QDate& to) const {
    // The combos are passed on as plain indexes, and -1 stands for no choice, as with the
    // condition during date entry. The dates come from the caller because many searches have none.
    SearchInput in;
    in.text = text.trimmed();
    in.field = cboDescription->currentIndex();
    in.condition = cboCondition->currentIndex();
    in.from = from;
    in.to = to;
    in.sort = cboSort->currentIndex();
    return in;
}

void frmVEVovado::noRecordsBox(const QString& title, const QString& firstLine) {
    ui::MsgBox(noRecordsText(firstLine), ui::vbInformation, title);
}

namespace {

// While the quote search runs, names its step of reading the result: the open of the first
// page, the count that tells whether records exist, the pages that fill the grid.
class StepNaming : public finder::PageSource {
public:
    // Owns the inner source but only borrows the step text, which is a local of searchRecords.
    // That is why detach has to be called before that method ends.
    StepNaming(std::unique_ptr<finder::PageSource> inner, QString& step)
        : m_inner(std::move(inner)), m_step(&step) {}
    // The search is over: later pages are the scroll bar's.
    void detach() { m_step = nullptr; }

    // In all three reads the step is named before the inner call, so that if the call throws, the
    // text already tells where.
    qint64 count(qint64 limit) override {
        name(QStringLiteral("records exist"));
        return m_inner->count(limit);
    }
    QList<QStringList> fetch(qint64 first, int rows) override {
        name(QStringLiteral("Filling the grid."));
        return m_inner->fetch(first, rows);
    }
    QList<QStringList> firstRows(int rows) override {
        name(QStringLiteral("Opening the recordset."));
        return m_inner->firstRows(rows);
    }

private:
    void name(const QString& text) {
        if (m_step) *m_step = text;
    }
    std::unique_ptr<finder::PageSource> m_inner;
    QString* m_step;
};

} // namespace

// Searches one record kind and hands the grid a source for the result. A kind without a record
// description, such as a price or cost list, is ignored.
void frmVEVovado::searchRecords(int kind, const SearchInput& input) {
    const RecordKind* k = recordKind(kind);
    if (!k) return;
    ui::HourglassGuard busy;
    const QString procedure = QStringLiteral("frmVEVovado.Get_") + k->search;
    // Builds the page source for a query. The procedure name is put together from the kind's grid
    // name, so that it tells one kind's grid from another's.
    auto pages = [&](FinderQuery query) {
        return std::make_unique<QueryPages>(connection(), std::move(query), kindRows(*k),
                                            QStringLiteral("frmVEVovado.Fill_") + k->grid +
                                                QStringLiteral("Grid"));
    };
    const auto none = [&] {
        noRecordsBox(k->noneTitle, k->noneFirstLine);
        m_bolNoRecords = true;
    };
    if (kind != eMSQuote) {
        reporter().run(procedure, [&] {
            // A false result from setSource means that nothing matched, which is told in a box of
            // its own and is not an error.
            if (!pagedGrid->setSource(pages(kindQuery(*k, input)))) none();
        });
        return;
    }
    // The seed serves the first quote search only, whether or not it succeeds.
    state().seed.clear();
    // The quote search names the step that failed before the database's own box, and a
    // failed search leaves no result behind: the grid keeps its header alone.
    QString step;
    // Ownership goes to the grid in the setSource call, so this plain pointer is kept to reach the
    // object again for detach.
    StepNaming* naming = nullptr;
    try {
        // The query builder gets the step text as well, so a failure before any row is read is
        // named too.
        FinderQuery query = kindQuery(*k, input, &step);
        auto named = std::make_unique<StepNaming>(pages(std::move(query)), step);
        naming = named.get();
        const bool found = pagedGrid->setSource(std::move(named));
        // The grid goes on using the source when the user scrolls. Without this call, a later page
        // would write its step into a string that no longer exists.
        naming->detach();
        if (!found) none();
    } catch (...) {
        if (naming) naming->detach();
        pagedGrid->reset();
        // Everything is caught so that the step can go along with the error; current_exception
        // gives the exception only while this handler is running.
        reporter().reportStep(std::current_exception(), procedure, step);
    }
}

void frmVEVovado::setQuoteCaption() {
    // A status outside the list, such as -1 when the combo has no choice, leaves the window title
    // as it was.
    const int status = state().quoteStatus;
    if (status >= 0 && status < kStatusCaptions.size())
        setWindowTitle(programName() + kStatusCaptions[status]);
}

// The title comes from the status in the state, not from the combo, so a caller that changes the
// status has to store it before calling this.
void frmVEVovado::Get_Quotes(const QString& text, const QDate& from, const QDate& to) {
    setQuoteCaption();
    searchRecords(eMSQuote, currentInput(text, from, to));
}

void frmVEVovado::Get_Customers(const QString& text) {
    searchRecords(eMSCustomer, currentInput(text, {}, {}));
}

void frmVEVovado::Get_Items(const QString& text) {
    searchRecords(eMSItem, currentInput(text, {}, {}));
}

void frmVEVovado::Get_Charges(const QString& text) {
    searchRecords(eMSCharge, currentInput(text, {}, {}));
}

void frmVEVovado::Get_MappedItem(const QString& text) {
    searchRecords(eMSMapped, currentInput(text, {}, {}));
}

void frmVEVovado::Get_Details(const QString& text) {
    searchRecords(eMSDetail, currentInput(text, {}, {}));
}

void frmVEVovado::Get_CreditNotes(const QString& text, const QDate& from, const QDate& to) {
    searchRecords(eMSCreditNote, currentInput(text, from, to));
}

void frmVEVovado::Get_Territories(const QString& text) {
    searchRecords(eMSTerritory, currentInput(text, {}, {}));
}

void frmVEVovado::Get_OEInvoice(const QString& text) {
    searchRecords(eMSSAOEInvoice, currentInput(text, {}, {}));
}

void frmVEVovado::Get_ICItems(const QString& text) {
    searchRecords(eMSSAICItem, currentInput(text, {}, {}));
}

void frmVEVovado::Get_Users(const QString& text) {
    searchRecords(eMSUsers, currentInput(text, {}, {}));
}

// Returns the prefix only when the defaults have anQuote set to 1. A missing record, another
// setting or a failed query gives an empty text.
QString frmVEVovado::Return_QuotePrefix() {
    QString prefix;
    reporter().run(QStringLiteral("frmVEVovado.Return_QuotePrefix"), [&] {
        adodb::Recordset rs =
            connection().query(QStringLiteral("SELECT anQuote,anQuotePrefix FROM Defaults"));
        if (rs.eof()) return;
        if (runtime::toLong(rs.value(QStringLiteral("anQuote"))) != 1) return;
        prefix = runtime::toText(rs.value(QStringLiteral("anQuotePrefix"))).trimmed();
    });
    return prefix;
}

// ---- dispatch ----

void frmVEVovado::runKindSearch(const QString& text, const QDate& from, const QDate& to) {
    // Quotes must go through Get_Quotes, which sets the window title as well; kinds without a case
    // of their own go straight to the search.
    switch (state().finder) {
    case eMSQuote:
        Get_Quotes(text, from, to);
        break;
    case eMSCreditNote:
        Get_CreditNotes(text, from, to);
        break;
    default:
        searchRecords(state().finder, currentInput(text, from, to));
        break;
    }
}

// Prices and costs are read first and listed only if m_bolNoRecords is down. The flag is not
// lowered here, so it has to be down on entry, or a list that was found would not be shown.
void frmVEVovado::Load_TheGrid() {
    reporter().run(QStringLiteral("frmVEVovado.Load_TheGrid"), [&] {
        QString text = txtSearch->text().trimmed();
        switch (state().finder) {
        case eMSQuote:
            // A seed takes precedence over what is in the search box. The quote search then clears
            // it, so the next search goes by the box again.
            if (!state().seed.trimmed().isEmpty()) text = state().seed.trimmed();
            Get_Quotes(text, fromDate(), toDate());
            return;
        case eMSCreditNote:
            Get_CreditNotes(text, fromDate(), toDate());
            return;
        case eMSUnitPrice:
            Get_UnitPrice();
            if (!m_bolNoRecords) Load_UnitPrice();
            return;
        case eMSBVPrice:
            Get_BVPrice();
            if (!m_bolNoRecords) Load_UnitPrice();
            return;
        case eMSUofM:
            Get_UofM();
            return;
        case eMSCost:
            Get_Cost();
            if (!m_bolNoRecords) Load_Cost();
            return;
        case eMSBVCost:
            Get_BVCost();
            if (!m_bolNoRecords) Load_Cost();
            return;
        case eMSRates:
            Get_Rates();
            return;
        default:
            // The remaining record kinds are searched without dates, whatever the date boxes hold.
            searchRecords(state().finder, currentInput(text, {}, {}));
            return;
        }
    });
}

// ---- search controls ----

void frmVEVovado::showDateControls(bool show) {
    // Shown controls are also raised, so that nothing stacked in the same place covers them.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblFrom, lmeFrom, gkbFrom, lblTo, lmeTo, gkbTo}) {
        w->setVisible(show);
        if (show) w->raise();
    }
}

void frmVEVovado::setConditionLook(bool enabled) {
    cboCondition->setEnabled(enabled);
    // Both colour roles are set because, depending on the style and on whether it can be edited, a
    // combo paints its background with one or the other.
    QPalette palette = cboCondition->palette();
    const QColor back = ui::oleColor(enabled ? ui::vbWindowBackground : ui::vbButtonFace);
    palette.setColor(QPalette::Button, back);
    palette.setColor(QPalette::Base, back);
    cboCondition->setPalette(palette);
}

// Prepares the entry controls for the chosen search field and then, if chkAuto is checked,
// searches at once. For quotes and credit notes, entry 1 swaps the search box for the date range.
void frmVEVovado::cboDescription_Click() {
    if (m_bolLoading) return;
    const int kind = state().finder;
    const int entry = cboDescription->currentIndex();
    if (kind == eMSQuote || kind == eMSCreditNote) {
        if (entry == 1) {
            txtSearch->hide();
            showDateControls(true);
            // The range ends today and reaches back the set number of days, 30 if there is no
            // setting: on 31 March it starts on 1 March.
            const int days = finder::settingNumber(finder::key::DaysBack, 30);
            const QDate today = runtime::today();
            lmeFrom->setText(runtime::shortDate(today.addDays(-days)));
            lmeTo->setText(runtime::shortDate(today));
            // The dates just filled in do not count as the user's change, so dateBoxLeft does not
            // act on them.
            m_bolDateChanged = false;
            // A date range uses no condition, so the choice is emptied and the combo greyed; the
            // other branch puts both back.
            cboCondition->setCurrentIndex(-1);
            setConditionLook(false);
        } else {
            txtSearch->show();
            showDateControls(false);
            cboCondition->setCurrentIndex(finder::StartsWith);
            setConditionLook(true);
            if (entry == 0) {
                // The prefix is filled in as the start of a number, and the caret goes behind it
                // without selecting, so that typing adds to the prefix instead of replacing it.
                txtSearch->setText(Return_QuotePrefix());
                focusSearchBox();
                txtSearch->end(false);
            } else {
                txtSearch->setText(state().seed.trimmed());
                focusSearchBox();
            }
        }
    } else if (kind == eMSSAOEInvoice) {
        // Setting the combo's index below can bring this handler up again. The flag makes that
        // inner call return at once, so the text is set and the search run only by the outer one.
        if (m_bolPreset) return;
        if (!state().customer.trimmed().isEmpty()) {
            m_bolPreset = true;
            cboDescription->setCurrentIndex(2);
            m_bolPreset = false;
            txtSearch->setText(state().customer);
        } else {
            txtSearch->clear();
        }
        focusSearchBox();
    } else if (recordKind(kind)) {
        // Territories keep their search text and are not searched automatically on a change of
        // field.
        if (kind == eMSTerritory) return;
        txtSearch->clear();
        focusSearchBox();
    } else {
        // The pick lists have no search to prepare, so they leave before the automatic search as
        // well.
        return;
    }
    if (chkAuto->isChecked()) gkbFind_Click();
}

void frmVEVovado::afterControlSearch() {
    if (chkSize->isChecked()) Size_GridColumns();
}

void frmVEVovado::cboQuoteStatus_Click() {
    if (m_bolLoading) return;
    {
        ui::HourglassGuard busy;
        // Stored before the search because Get_Quotes takes the window title from it.
        state().quoteStatus = cboQuoteStatus->currentIndex();
        Get_Quotes(txtSearch->text().trimmed(), fromDate(), toDate());
        afterControlSearch();
    }
    // A hidden or disabled box cannot take the focus, so the date box gets it only when the date
    // entry is really in use. The inner block has ended by then, and the busy cursor with it.
    if (cboDescription->currentIndex() == 1 && lmeFrom->isVisible() && lmeFrom->isEnabled())
        lmeFrom->setFocus();
    else
        focusSearchBox();
}

void frmVEVovado::cboSort_Click() {
    if (m_bolLoading) return;
    {
        ui::HourglassGuard busy;
        // A new order means a new query, since the grid gets its rows from the source page by page
        // and does not hold the whole result to sort.
        Get_Quotes(txtSearch->text().trimmed(), fromDate(), toDate());
        afterControlSearch();
    }
    if (cboDescription->currentIndex() == 1 && lmeFrom->isVisible() && lmeFrom->isEnabled())
        lmeFrom->setFocus();
    else
        focusSearchBox();
}

// The pick lists load at once and search nothing; their columns are still sized on request.
void frmVEVovado::gkbFind_Click() {
    const int kind = state().finder;
    ui::HourglassGuard busy;
    if (recordKind(kind)) {
        QString text = txtSearch->text().trimmed();
        // A seed that has not been used yet wins over the search box here too, as in Load_TheGrid.
        if (kind == eMSQuote && !state().seed.trimmed().isEmpty()) text = state().seed.trimmed();
        runKindSearch(text, fromDate(), toDate());
    }
    afterControlSearch();
}

// Searches on every change of the text, whether chkAuto is checked or not. The seed is not looked
// at, so the typed text counts, though a quote search clears the seed all the same.
void frmVEVovado::txtSearch_Change() {
    ui::HourglassGuard busy;
    // The date clause belongs to the date entry, whose boxes replace the search box.
    if (recordKind(state().finder)) runKindSearch(txtSearch->text().trimmed(), QDate(), QDate());
    afterControlSearch();
}

// ---- date range ----

QDate frmVEVovado::fromDate() const {
    QString text = lmeFrom->text();
    return Return_LMEDate(text);
}

QDate frmVEVovado::toDate() const {
    QString text = lmeTo->text();
    return Return_LMEDate(text);
}

void frmVEVovado::openCalendar(bool forFrom) {
    // Remembers which box the calendar serves, because mvwMSF_DateClick is told only the day.
    m_bolFromDate = forFrom;
    TeskEditbox* box = forFrom ? lmeFrom : lmeTo;
    mvwMSF->move(box->x(), box->y() + box->height());
    // Text that cannot be read as a date opens the calendar on today.
    const std::optional<QDateTime> date = runtime::toDateTime(box->text().trimmed());
    mvwMSF->setSelectedDate(date ? date->date() : runtime::today());
    mvwMSF->raise();
    mvwMSF->show();
    mvwMSF->setFocus();
}

void frmVEVovado::mvwMSF_DateClick(const QDate& day) {
    const QString text = Display_Date(QVariant(day));
    if (m_bolFromDate) {
        lmeFrom->setText(text);
        // Keeps the range in order by moving the other end: with To on 5 May, choosing 10 May as
        // From sets To to 10 May as well. The branch below does the same the other way round.
        if (fromDate() > toDate()) lmeTo->setText(lmeFrom->text());
        lmeFrom->setFocus();
    } else {
        lmeTo->setText(text);
        if (toDate() < fromDate()) lmeFrom->setText(lmeTo->text());
        lmeTo->setFocus();
    }
    if (chkAuto->isChecked()) searchDates();
    mvwMSF->hide();
    // The chosen date has been dealt with, so leaving the box does not set off a second search.
    m_bolDateChanged = false;
}

void frmVEVovado::dateBoxLeft(bool isFrom) {
    // Without a change there is nothing to put in order, so merely passing through a date box
    // costs no search.
    if (!m_bolDateChanged) return;
    if (isFrom && fromDate() > toDate()) lmeTo->setText(lmeFrom->text());
    if (!isFrom && toDate() < fromDate()) lmeFrom->setText(lmeTo->text());
    // The flag stays raised until a date box gets the focus again.
    m_bolDateChanged = true;
    if (chkAuto->isChecked()) searchDates();
}

// Searches by the dates alone, with an empty text, because the date entry hides the search box.
// For kinds other than quotes and credit notes, only the columns may be sized again.
void frmVEVovado::searchDates() {
    ui::HourglassGuard busy;
    if (state().finder == eMSQuote)
        Get_Quotes(QString(), fromDate(), toDate());
    else if (state().finder == eMSCreditNote)
        Get_CreditNotes(QString(), fromDate(), toDate());
    afterControlSearch();
}
