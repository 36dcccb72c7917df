#pragma once
#include "QueryPages.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The record finders, each described once: title, search-by entries, grid columns, the words
// of its no-records box, its statement and its row cells.
namespace vevovado {

struct RecordKind {
    int kind = 0;
    QString search; // the search's part of its name: "Quotes" for Get_Quotes
    QString grid;   // the page fill's: "Quote" for Fill_QuoteGrid
    QString title;  // after the program name; "%1" stands for the caller's value
    QStringList entries;
    QString format;
    QList<int> hidden; // columns of width 0
    QString measure;   // what the grid's width is measured against
    QString noneTitle; // the no-records box
    QString noneFirstLine;
    int dateEntry = -1; // the search-by entry that searches a date range
};

// The record kind, or null for the pick lists and kinds outside the list.
const RecordKind* recordKind(int kind);

// What one search is asked for.
struct SearchInput {
    QString text; // trimmed
    int field = 0;
    int condition = 0;
    QDate from, to;
    int sort = 0; // the quote finder's 0 Forward, 1 Backward
};

// The statement of a search of the kind; throws when it cannot be built (no company defaults
// row for a status filter, no session where one is needed). The quote search names in step
// the part it is building, for the box of its failure.
FinderQuery kindQuery(const RecordKind& kind, const SearchInput& input, QString* step = nullptr);
// The grid cells of the records of one page of the kind.
PageRows kindRows(const RecordKind& kind);

// The four lines of a no-records box.
QString noRecordsText(const QString& firstLine);
// The ERP invoices finder's cut-off: six calendar months before the day, as yyyymmdd.
qint64 invoiceCutOff(const QDate& today);

} // namespace vevovado
