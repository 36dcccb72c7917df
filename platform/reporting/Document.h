#pragma once
#include "Definition.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QVariant>
#include <memory>

class QPainter;
class QPrinter;

namespace adodb {
class Connection;
struct ConnectionParameters;
struct ReadLimits;
class Recordset;
} // namespace adodb

// A report laid out on pages: what the preview shows, the printer prints and every export writes.
namespace reporting {

// One item placed on a page, in points from the page's top left corner.
struct Placed {
    enum class Kind { Text, Line, Box, Image, Chart };
    Kind kind = Kind::Text;
    QRectF rect;
    QString text;   // as shown
    QVariant value; // the value behind a field, sum or count (for exports that keep values)
    QString column; // bound column, "" for literal texts
    QFont font;
    Qt::Alignment align = Qt::AlignLeft;
    bool wrap = false;
    double penWidth = 0.5;
    QImage image;
    QList<QPair<QString, int>> counts; // chart: values and how often each occurs
    bool pageNumber = false;           // "Page N of M"
};

// One band as printed: its kind ("Detail", "GroupHeader1", ...) and its items.
struct PlacedBand {
    QString kind;
    QRectF rect;
    QList<Placed> items;
};

struct Page {
    QList<PlacedBand> bands;
};

struct Document {
    QString title;
    QSizeF pageSize;
    QList<Page> pages;
};

// Lays the rows of a record set out by the definition, from its first row to its end. Columns
// are found by name as the record set finds them (letter case aside); a column the definition
// binds that the set lacks throws Error naming it.
Document layout(const Definition& definition, adodb::Recordset& rows,
                const QDateTime& printDate = QDateTime::currentDateTime());

// Runs a custom report's query (one SELECT) without letting it change anything or read beyond
// the limits, and returns its rows. On SQLite it runs on the connection under the engine's
// authorizer; on PostgreSQL through a connection of its own with the reader's login (see
// adodb::makeReaderRole), which is required there. A query that is not a single SELECT, or runs
// past the time limit, throws Error; one the database refuses throws adodb::Error.
adodb::Recordset runQuery(const Definition& definition, adodb::Connection& connection,
                          const adodb::ReadLimits& limits,
                          const adodb::ConnectionParameters* reader = nullptr);

// Paints pages of a document on one painter, one after another; scale is device pixels per
// point. Drawing every page through one PagePainter lays out each repeated text once.
class PagePainter {
public:
    PagePainter(QPainter& painter, double scale);
    ~PagePainter();
    PagePainter(const PagePainter&) = delete;
    PagePainter& operator=(const PagePainter&) = delete;
    void paint(const Document& document, int page);

private:
    class Impl;
    std::unique_ptr<Impl> d;
};

// Paints one page; scale is device pixels per point.
void paintPage(QPainter& painter, const Document& document, int page, double scale);

// Prints every page once on the printer. False when the printer cannot be started.
bool printDocument(const Document& document, QPrinter& printer);

} // namespace reporting
