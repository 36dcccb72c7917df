#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// What the finder window shows of one batch: the grid's texts, columns and current row, and
// the search controls. The Finder writes it; the window mirrors it into its controls and hands
// back the row the user stands on.
namespace roravado {

class FinderBatch {
public:
    int Rows() const { return int(m_rows.size()) + 1; }
    // Data rows are added empty or dropped from the end; at least the header row stays.
    void setRows(int rows);
    int Cols() const { return m_cols; }
    void setCols(int cols);

    // Row 0 is the header row.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // A row whose cells are the tab-separated parts of item, inserted at index (default: at
    // the end).
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int row);

    long ColWidth(int col) const { return m_widths.value(col); }
    void setColWidth(int col, long twips);
    int ColAlignment(int col) const { return m_alignments.value(col); }
    void setColAlignment(int col, int alignment);

    int Row() const { return m_row; }
    int RowSel() const { return m_rowSel; }
    // Current row r, column 0, the selection across the whole row.
    void selectRow(int row);
    // The user's selection, from the window's grid.
    void setSelection(int row, int rowSel);

    // The grid's size in twips, as laid out by the window.
    int heightTwips = 3300;
    int widthTwips = 9255;

private:
    void checkRow(int row) const;

    int m_cols = 1;
    QStringList m_header = {QString()};
    QList<QStringList> m_rows = {QStringList{QString()}};
    QList<long> m_widths = {0};
    QList<int> m_alignments = {0};
    int m_row = 1;
    int m_rowSel = 1;
};

// The search controls above the grid.
struct FinderControls {
    QString searchText;
    bool findEnabled = true;
    QStringList findByNames; // the hidden list of field names
    QStringList findByDescs; // the visible list of their descriptions
    int findByIndex = -1;
    QStringList conditions;
    int conditionIndex = -1;
    int scrollBarHeight = 3015;
};

} // namespace roravado
