#pragma once
#include <QFont>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <stdexcept>

// A report definition: our XML format, read into the bands and items below. Every length is in
// points (1/72 inch), positions relative to the band's top left corner.
//
//   <report title="Customer List">
//     <page size="Letter|A4|Legal" orientation="portrait|landscape" margin="36"
//           left=".." top=".." right=".." bottom=".."/>          (or width=".." height="..")
//     <font family="DejaVu Sans" size="9"/>
//     <query>SELECT ...</query>                                  (custom reports only)
//     <reportHeader height="..">items</reportHeader>  <pageHeader>  <pageFooter>  <reportFooter>
//     <group by="Column" order="original|ascending"> <header height=".."/>
//            <group by="Inner">..</group> <footer/> </group>
//     <detail height="..">items</detail>                         (several: one per row kind)
//   </report>
//
// Items: <text>literal</text>, <field name=".."/>, <sum field=".."/>, <count/>, <pageNumber/>
// ("Page N of M"), <printDate/>, <line x1 y1 x2 y2/>, <box/>, <image file=".."/> (relative to the
// definition's folder), <chart field=".."/> (counts per value). Text items take x, y, width,
// height, align="left|center|right", bold, italic, size, format (run-time number or date pattern)
// and grow="true" (the item and its band grow to hold wrapped text; the fields of a detail band
// grow unless they say grow="false", so a row never prints over the next). Bands and items take
// showField=".." with showValue="..": shown only when the row's field has that value; with
// hideValue="..": shown unless it has that value. optional="true" on an item or a band lets the
// data lack the fields it binds (they read empty), so one definition serves two data sets.
// A group takes the rows as they come, a new group wherever its column changes; with
// order="ascending" it first gathers the rows of each value, in ascending order of the values,
// each value's rows in the order they came.
namespace reporting {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

struct Item {
    enum class Kind { Text, Field, Sum, Count, PageNumber, PrintDate, Line, Box, Image, Chart };
    Kind kind = Kind::Text;
    QRectF rect;
    QString text;  // literal text
    QString field; // bound column of Field, Sum, Chart
    QString format;
    Qt::Alignment align = Qt::AlignLeft;
    QFont font;
    bool grow = false;
    double penWidth = 0.5;
    QImage image;
    QString showField, showValue;
    bool hides = false; // showValue hides rather than shows
    bool optional = false;
};

struct Band {
    double height = 0;
    QList<Item> items;
    QString showField, showValue;
    bool hides = false;
    bool optional = false;
    bool present = false; // the definition has this band
};

struct Group {
    QString by;
    bool ascending = false; // the rows are gathered by the column's value first
    Band header, footer;
};

struct Definition {
    QString title;
    QSizeF pageSize{612, 792};
    QMarginsF margins{36, 36, 36, 36};
    QString query;
    Band reportHeader, pageHeader, pageFooter, reportFooter;
    QList<Group> groups; // outermost first
    QList<Band> details;

    QSizeF bodySize() const {
        return {pageSize.width() - margins.left() - margins.right(),
                pageSize.height() - margins.top() - margins.bottom()};
    }
    // Every column the definition binds, once each, in the order first used.
    QStringList boundFields() const;
    // Every column name it looks up, optional ones included, once each: all it reads of a row.
    QStringList namesUsed() const;
};

// Reads a definition; a malformed one throws Error saying what and where.
Definition parseDefinition(const QByteArray& xml, const QString& baseFolder);
Definition loadDefinition(const QString& file);

} // namespace reporting
