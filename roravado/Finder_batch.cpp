/*
 * Fills and moves the finder's batch of rows by browsing the view anew for every move, in
 * ascending or descending key order. FindNow builds a search filter and hands it to
 * FillFinderGrid, StartFinderWith opens the list around a given key, and the GOTO, NEXT and PREV
 * methods page or step from there. They share the keys of the first and last rows shown and those
 * of the whole set's top and bottom; each move must leave the first two matching the grid. Before
 * each browse the record is reset, and only then are start values put into it.
 */
#include "Finder.h"
#include "modGeneral.h"

#include "common/finder/SearchBar.h"
#include "platform/erp/Filter.h"
#include "platform/erp/View.h"

// Batch browsing: the grid holds one batch in the view's key order; every move browses anew
// from the order-key texts of the rows shown.
namespace roravado {
using namespace modGeneral;

namespace {
// Integer division by this height gives the batch size, so a partly visible row does not count:
// 3300 / 255 gives 12.
constexpr int kTwipsPerRow = 255;
const QString kItemView = QStringLiteral("IC0310");
// The zero-based position of CATEGORY in the item finder's columns. It has to change along with
// the FindAP_Item table.
constexpr size_t kCategoryColumn = 5;

// Matches the release text exactly; any release not listed takes the init path in resetRecord.
bool resetsByRecordCreate(const QString& release) {
    static const QStringList five = {"53A", "54A", "55A", "56A", "60A"};
    return five.contains(release);
}
} // namespace

// Comes before preset and fromTheEnd in every move, since both put values into the record that a
// later reset would discard.
void Finder::resetRecord() {
    if (resetsByRecordCreate(ModVersion)) {
        m_view->recordClear();
        m_view->recordCreate(0);
    } else {
        m_view->init();
    }
}

// Puts the preset field value, if there is one, as the starting point of an ascending browse from
// the top. Descending browses use fromTheEnd instead.
void Finder::preset() {
    if (m_presetFieldValue.isValid()) m_view->put(m_presetFieldName, m_presetFieldValue);
}

void Finder::fromTheEnd() {
    // Only where the key field can hold it: the browse below starts from the greatest key.
    if (m_view->canHold(m_orderKeyField, m_maxKeyValue))
        m_view->put(m_orderKeyField, m_maxKeyValue, false);
}

// Sets the order again before every browse. That order has to sort by the order-key column,
// because the moves compare keys with < and > and expect neighbouring rows back.
void Finder::browse(const QString& filter, bool ascending) {
    m_view->order(m_viewOrder);
    m_view->browse(filter, ascending);
}

// Needs m_orderKeyField, which FillFinderGrid and StartFinderWith set from the order-key column;
// one of them has to run before any move. For field IDCUST and operator >= it gives IDCUST >=
// followed by the quoted key.
QString Finder::keyCondition(const QString& op, const QString& key) const {
    return m_orderKeyField + QLatin1Char(' ') + op + QLatin1Char(' ') + erp::filterQuote(key);
}

// The parentheses make the key condition apply to the whole current filter. With a filter such as
// A OR B, leaving them out could let rows from the wrong side of the key through.
QString Finder::moveFilter(const QString& op, const QString& key) const {
    if (m_currentFilter.isEmpty()) return keyCondition(op, key);
    return QLatin1Char('(') + m_currentFilter + QStringLiteral(") AND ") + keyCondition(op, key);
}

// The item finder leaves out the items of the category that does not fit the customer's quota.
bool Finder::leftOut() const {
    // Only item finders with a category column are filtered; the size check also keeps the index
    // below in range. With a quota TCI items are left out and NTC items shown, without one it is
    // the other way round.
    if (!g_bolItemFinder || m_cols.size() <= kCategoryColumn) return false;
    const QString category = Pickup_Field_String(m_cols[kCategoryColumn]);
    return g_bolHasQuota ? category == QLatin1String("TCI") : category == QLatin1String("NTC");
}

// Fetches past left-out records, so that a run of them never reads as the end of the set.
bool Finder::fetchShown() {
    while (m_view->fetch())
        if (!leftOut()) return true;
    return false;
}

// Builds the row from the record the view stands on, in column order, as the tab-separated form
// AddItem splits again.
QString Finder::rowText() const {
    QStringList cells;
    for (const FinderColumn& c : m_cols)
        cells.append(Pickup_Field_String(c));
    return cells.join(QLatin1Char('\t'));
}

// Also reads the current record, so it must be called before the next fetch moves on.
QString Finder::orderKeyText() const {
    return Pickup_Field_String(m_cols.at(size_t(m_orderKeyCol)));
}

// Fetches one record ahead of what it shows, so the result tells whether more rows follow. With
// room for 12 and exactly 12 records it shows 12 and returns RanOut; with 13 it returns Full. When
// nothing comes, m_lastRowKey keeps its old value. The first-row key is left to the caller.
Finder::Fill Finder::forwardFill(int rows, int& shown) {
    shown = 0;
    bool came = fetchShown();
    while (shown < rows && came) {
        // Row 0 is the header, so the record counted as shown goes to row shown + 1 and the grid
        // needs shown + 2 rows.
        m_grid.setRows(shown + 2);
        for (size_t c = 0; c < m_cols.size(); ++c)
            m_grid.setTextMatrix(shown + 1, int(c), Pickup_Field_String(m_cols[c]));
        m_lastRowKey = orderKeyText();
        ++shown;
        came = fetchShown();
    }
    return came ? Fill::Full : Fill::RanOut;
}

// Expects a descending browse and inserts each record directly under the header, which restores
// ascending order: fetched 9, 8, 7 end up as 7, 8, 9. The last one inserted becomes the first-row
// key. The last-row key is not touched, so callers set it themselves.
int Finder::backwardFill(int rows) {
    int inserted = 0;
    while (inserted < rows && fetchShown()) {
        m_grid.AddItem(rowText(), 1);
        m_firstRowKey = orderKeyText();
        ++inserted;
    }
    return inserted;
}

// The empty row a cleared grid keeps goes once a row stands above it.
void Finder::dropTrailingEmptyRow() {
    // The last row is removed without looking at its contents, so call this only while the cleared
    // grid's empty row is still there.
    if (m_grid.Rows() > 2) m_grid.RemoveItem(m_grid.Rows() - 1);
}

void Finder::FillFinderGrid(const QString& filter) {
    guardErp(QStringLiteral("clsFinder.FillFinderGrid"), [&] {
        // An empty bottom key means the end of the set has not been seen yet.
        m_bottomKey.clear();
        m_lastRowKey.clear();
        m_orderKeyField = m_cols.at(size_t(m_orderKeyCol)).FieldName.trimmed();
        FinderResult1.clear();
        FinderResult2.clear();
        // The fixed filter always stays in force. It is not added a second time when the caller
        // passes the same text, and an empty filter leaves it standing alone.
        if (m_fixedFilter.isEmpty() || m_fixedFilter == filter)
            m_currentFilter = filter;
        else if (filter.isEmpty())
            m_currentFilter = m_fixedFilter;
        else
            m_currentFilter = m_fixedFilter + QStringLiteral(" AND ") + filter;
        resetRecord();
        preset();
        browse(m_currentFilter, true);
        m_batchSize = m_grid.heightTwips / kTwipsPerRow;
        SetupFinderGrid();
        int shown = 0;
        forwardFill(m_visibleRows, shown);
        // The browse starts at the top of the set, so the first row shown is also the set's top
        // key.
        m_firstRowKey = shown > 0 ? m_grid.TextMatrix(1, m_orderKeyCol) : QString();
        m_topKey = m_firstRowKey;
        // A batch that does not fill the window must have reached the end of the set.
        if (shown < m_visibleRows) m_bottomKey = m_lastRowKey;
    });
    updateScroll();
}

// Shows the rows from the starting value on and, if they do not fill the window, puts the rows
// before it on top. With 12 visible rows and 5 records at or after the value, 7 earlier ones are
// inserted and row 8 is selected, the first that matches or follows the value. The starting value
// also becomes FinderResult1 until the user chooses or cancels.
void Finder::StartFinderWith(const QString& filter, const QString& startingValue) {
    guardErp(QStringLiteral("clsFinder.StartFinderWith"), [&] {
        m_currentFilter = filter;
        FinderResult1 = startingValue;
        FinderResult2.clear();
        resetRecord();
        preset();
        browse(filter, true);
        m_orderKeyField = m_cols.at(size_t(m_orderKeyCol)).FieldName.trimmed();
        // This first browse only finds the top key; the next one starts in the middle of the set
        // and could not supply it.
        m_topKey = fetchShown() ? orderKeyText() : QString();
        const QString tail =
            filter.isEmpty() ? QString() : QStringLiteral(" AND (") + filter + QLatin1Char(')');
        resetRecord();
        browse(keyCondition(QStringLiteral(">="), startingValue) + tail, true);
        m_batchSize = m_grid.heightTwips / kTwipsPerRow;
        SetupFinderGrid();
        int shown = 0;
        const Fill fill = forwardFill(m_visibleRows, shown);
        if (shown > 0) m_firstRowKey = m_grid.TextMatrix(1, m_orderKeyCol);
        int inserted = 0;
        if (shown < m_visibleRows) {
            resetRecord();
            fromTheEnd();
            browse(keyCondition(QStringLiteral("<"), startingValue) + tail, false);
            inserted = backwardFill(m_visibleRows - shown);
            // Nothing lay at or after the value, so the cleared grid's empty row is still at the
            // bottom. Once it is gone, the last-row key is read from the grid, since backwardFill
            // does not set it.
            if (shown == 0 && inserted > 0) {
                dropTrailingEmptyRow();
                m_lastRowKey = m_grid.TextMatrix(m_grid.Rows() - 1, m_orderKeyCol);
            }
        }
        m_grid.selectRow(shown > 0 ? 1 + inserted : m_grid.Rows() - 1);
        // Has to follow the correction of m_lastRowKey above, or the bottom key would be a stale
        // one.
        if (fill == Fill::RanOut) m_bottomKey = m_lastRowKey;
    });
    updateScroll();
}

void Finder::GOTOTOP() {
    guardErp(QStringLiteral("clsFinder.GOTOTOP"), [&] {
        if (atTop()) return;
        // Set here because forwardFill updates only the last-row key.
        m_firstRowKey = m_topKey;
        resetRecord();
        preset();
        browse(m_currentFilter, true);
        ClearFinderGrid();
        int shown = 0;
        if (forwardFill(m_visibleRows, shown) == Fill::RanOut) m_bottomKey = m_lastRowKey;
    });
}

void Finder::GOTOBOT() {
    guardErp(QStringLiteral("clsFinder.GOTOBOT"), [&] {
        if (atBot()) return;
        resetRecord();
        fromTheEnd();
        browse(m_currentFilter, false);
        ClearFinderGrid();
        // In descending order the first record fetched is the last of the set, so it supplies the
        // bottom key as well as both row keys. The remaining m_visibleRows - 1 rows go in above
        // it.
        if (!fetchShown()) return;
        m_grid.AddItem(rowText(), 1);
        m_firstRowKey = m_lastRowKey = m_bottomKey = orderKeyText();
        dropTrailingEmptyRow();
        backwardFill(m_visibleRows - 1);
        m_grid.selectRow(m_grid.Rows() - 1);
    });
}

void Finder::NEXTBATCH() {
    guardErp(QStringLiteral("clsFinder.NEXTBATCH"), [&] {
        if (atBot()) return;
        // The old last row becomes the new first one, so batches overlap by a row: after 1 to 12
        // comes 12 to 23.
        m_firstRowKey = m_lastRowKey;
        resetRecord();
        preset();
        browse(moveFilter(QStringLiteral(">="), m_firstRowKey), true);
        ClearFinderGrid();
        int shown = 0;
        if (forwardFill(m_visibleRows, shown) == Fill::RanOut) m_bottomKey = m_lastRowKey;
        // Near the end the batch is topped up with earlier rows. With 12 visible rows, last row 12
        // and 15 records in all, 12 to 15 come forward and 4 to 11 are inserted above them.
        if (shown < m_visibleRows) {
            const QString first = m_firstRowKey;
            resetRecord();
            fromTheEnd();
            browse(moveFilter(QStringLiteral("<"), first), false);
            const int inserted = backwardFill(m_visibleRows - shown);
            if (shown == 0 && inserted > 0) dropTrailingEmptyRow();
        }
        // With the last row current, another Page Down goes straight on to the next batch.
        m_grid.selectRow(m_grid.Rows() - 1);
    });
}

void Finder::PREVBATCH() {
    guardErp(QStringLiteral("clsFinder.PREVBATCH"), [&] {
        if (atTop()) return;
        // The old first row becomes the last one of the new batch, again an overlap of one row.
        // backwardFill then sets the first-row key.
        m_lastRowKey = m_firstRowKey;
        resetRecord();
        fromTheEnd();
        browse(moveFilter(QStringLiteral("<="), m_lastRowKey), false);
        ClearFinderGrid();
        const int inserted = backwardFill(m_visibleRows);
        if (inserted > 0) dropTrailingEmptyRow();
        // Otherwise the top was reached early and later rows are appended. With 12 visible rows
        // and an old first row 5, rows 5 to 1 are inserted, then 6 to 12 are added below.
        if (inserted >= m_visibleRows) return;
        resetRecord();
        browse(moveFilter(QStringLiteral(">"), m_lastRowKey), true);
        int appended = 0;
        bool came = fetchShown();
        while (appended < m_visibleRows - inserted && came) {
            m_grid.AddItem(rowText());
            m_lastRowKey = orderKeyText();
            ++appended;
            came = fetchShown();
        }
        if (!came) m_bottomKey = m_lastRowKey;
    });
}

void Finder::NEXTLINE() {
    guardErp(QStringLiteral("clsFinder.NEXTlINE"), [&] {
        if (atBot()) return;
        resetRecord();
        preset();
        browse(moveFilter(QStringLiteral(">"), m_lastRowKey), true);
        // With no further record the grid and its keys stay as they are.
        if (!fetchShown()) return;
        const int remembered = m_grid.Row();
        // Text and key are taken now because the look-ahead fetch at the end replaces the current
        // record.
        const QString row = rowText();
        const QString key = orderKeyText();
        // Row 1 is about to be removed, so row 2 supplies the new first key; with a single data
        // row the new record is both first and last.
        m_firstRowKey = m_grid.Rows() > 2 ? m_grid.TextMatrix(2, m_orderKeyCol) : key;
        m_grid.AddItem(row);
        m_grid.RemoveItem(1);
        m_lastRowKey = key;
        // Every row moves up by one, so the selection follows its record. If row 1 was selected,
        // its record has left the grid and the selection is not moved.
        if (remembered != 1) m_grid.selectRow(remembered - 1);
        // Looks one record further, so the bottom key is known as soon as the last record is on
        // show.
        if (!fetchShown()) m_bottomKey = m_lastRowKey;
    });
}

void Finder::PREVLINE() {
    guardErp(QStringLiteral("clsFinder.PREVLINE"), [&] {
        if (atTop()) return;
        resetRecord();
        fromTheEnd();
        browse(moveFilter(QStringLiteral("<"), m_firstRowKey), false);
        if (!fetchShown()) return;
        const int remembered = m_grid.Row();
        const int last = m_grid.Rows() - 1;
        const QString key = orderKeyText();
        // The last row is about to be removed, so the one above it supplies the new last key.
        m_lastRowKey = m_grid.Rows() > 2 ? m_grid.TextMatrix(last - 1, m_orderKeyCol) : key;
        m_grid.AddItem(rowText(), 1);
        m_grid.RemoveItem(m_grid.Rows() - 1);
        m_firstRowKey = key;
        // Rows move down by one and the selection follows, except from the last row, whose record
        // is dropped.
        m_grid.selectRow(remembered == last ? remembered : remembered + 1);
    });
}

void Finder::FindNow(QString& Field, int condition, const QString& searchString) {
    static const QString procedure = QStringLiteral("clsFinder.FindNow");
    guardErp(procedure, [&] {
        // The formatted item number is searched through ITEMNO instead. Field is the caller's
        // variable and is changed with it.
        if (m_view->viewId() == kItemView && Field.trimmed() == QLatin1String("FMTITEMNO"))
            Field = QStringLiteral("ITEMNO");
    });
    QString search;
    // A refused search term lists nothing new rather than everything.
    const bool built = guardErp(procedure, [&] {
        const QString text = searchString.trimmed();
        // Leaves the search empty, which lists everything the fixed filter allows.
        if (text.isEmpty()) return;
        // Condition 0 means starts with; any other index, including -1 for no choice, means
        // contains.
        const QString pattern =
            finder::likePattern(text, condition == 0 ? finder::StartsWith : finder::Contains);
        search = erp::filterTerm(Field.trimmed(), QStringLiteral("LIKE"), pattern);
    });
    if (built) FillFinderGrid(search);
}

} // namespace roravado
