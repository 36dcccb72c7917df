#pragma once
#include "PageSource.h"

#include <QWidget>
#include <memory>

class QScrollBar;
class QTimer;
namespace ui {
class FlexGrid;
}

// A finder's result grid: one page of a result at a time, with its own vertical scroll bar laid
// over the grid's right edge. Row 0 is the header; row r shows record topRecord() + r - 1. A
// page holds up to pageRows() + 1 records, one more than the scroll bar's page step, so the last
// one lies at the lower edge and is reached by moving down in the grid.
//
// The scroll bar's range comes from the count. A search first shows its first page, painted,
// and only then counts, and only as far as a scroll bar of 32767 steps reaches, so the page comes
// at once and the bar is sized at once however large the result; the bar then stops at 32767,
// and when the user moves it there the count is finished and the bar reaches every record.
namespace finder {

class PagedGrid : public QWidget {
    Q_OBJECT
public:
    explicit PagedGrid(QWidget* parent = nullptr);
    ~PagedGrid() override;

    ui::FlexGrid* flgFinder = nullptr;
    QScrollBar* vsbFinder = nullptr;

    // The columns of the kind: header texts and alignments as a format string; the columns
    // given are hidden (width 0), such as an id column. Empties the grid to its header.
    void setColumns(const QString& formatString, const QList<int>& hiddenColumns = {});
    // Empties the grid to its header, keeping the columns.
    void clearRows();

    // Takes a new result and shows its first page; false (grid emptied, source kept) when it
    // holds no record. The scroll bar is reset to the top and sized before this returns; a bar
    // that stood lower raises paged() once the page is shown.
    bool setSource(std::unique_ptr<PageSource> source);
    PageSource* source() const { return m_source.get(); }
    // Drops the result and empties the grid.
    void reset();

    // Fills the page that starts at the 1-based record top (below 1 counts as 1); the first
    // record of the page becomes the current row.
    void showPage(qint64 top);

    // Rows of a page step; the window sets it from its layout (fitPageRows).
    int pageRows() const { return m_pageRows; }
    void setPageRows(int rows) { m_pageRows = rows; }
    // Page rows that the grid's present height holds: data rows shown minus the header, one
    // less when a horizontal scroll bar shows (columns, or the measuring width in twips, wider
    // than the grid).
    int fitPageRows(int measuringTwips) const;

    // The records counted so far: all of them once countExact().
    qint64 recordCount() const { return m_count; }
    bool countExact() const { return m_exact; }
    // How far a search counts at first with the page rows given.
    static qint64 firstCountLimit(int pageRows);
    qint64 topRecord() const { return m_top; }
    qint64 pages() const { return m_pages; }
    // The record a grid row shows; 0 for the header or a row beyond the page.
    qint64 recordAt(int gridRow) const;

    // Every column as wide as its widest text (header included) plus 150 twips; hidden
    // columns stay hidden.
    void sizeColumns();
    // The scroll bar stops above the grid's horizontal scroll bar when the columns are wider.
    void placeScrollBar();

signals:
    // The scroll bar moved (by the user, or back to the top for a new result) and the new page
    // is shown.
    void paged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onScroll(int value);
    // Shows rows as the page from the record top on.
    void fillPage(qint64 top, const QList<QStringList>& rows);
    void setScrollRange();
    void finishCount();
    int columnsTwips() const;

    std::unique_ptr<PageSource> m_source;
    QString m_format;
    QList<int> m_hidden;
    QTimer* m_timer = nullptr;
    int m_pageRows = 12;
    qint64 m_count = 0;
    qint64 m_top = 0;
    qint64 m_pages = 0;
    bool m_exact = true;
    bool m_filling = false;
};

} // namespace finder
