/*
 * Writes a laid-out document to a file in one of seven formats. exportDocument creates a temporary
 * file beside the target, hands its path to the writer for the chosen format, and then moves the
 * result into place and sets its permissions. HTML, plain text, RTF and XML are built whole in
 * memory and saved by writeBytes, while PDF, Word and spreadsheet files go through Qt, libzip and
 * libxlsxwriter. The text-like formats regroup each band's items into lines with textLines,
 * whereas PDF and HTML keep the exact positions. Failures leave as exceptions, and the temporary
 * file's destructor then clears up.
 */
#include "Export.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QXmlStreamWriter>
#include <map>
#include <sys/stat.h>
#include <xlsxwriter.h>
#include <zip.h>

namespace reporting {

namespace {

constexpr double kTextColumnPoints = 6.0; // one character of the text export

// The texts of a band, line by line (items whose tops are within 2 points), left to right.
using TextLine = QList<const Placed*>;

// The returned lists hold pointers into band.items, so the band must outlive them and stay
// unmodified. Items without text are dropped, so a band of lines, boxes or empty fields gives no
// lines at all.
QList<TextLine> textLines(const PlacedBand& band) {
    QList<const Placed*> items;
    for (const Placed& item : band.items)
        if (item.kind == Placed::Kind::Text && !item.text.isEmpty()) items.append(&item);
    // Tops that differ by no more than 2 points count as equal here, so that small offsets between
    // neighbours do not override their left-to-right order.
    std::stable_sort(items.begin(), items.end(), [](const Placed* a, const Placed* b) {
        if (std::abs(a->rect.top() - b->rect.top()) > 2) return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QList<TextLine> lines;
    for (const Placed* item : items) {
        // The distance is measured from the first item of the current line, not from the previous
        // item, so a line cannot drift downwards. With tops 10, 11.5 and 13, the third starts a
        // new line because 13 - 10 is more than 2.
        if (lines.isEmpty() || std::abs(lines.last().first()->rect.top() - item->rect.top()) > 2)
            lines.append(TextLine());
        lines.last().append(item);
    }
    return lines;
}

// A chart's values as lines of "value: count".
QStringList chartLines(const Placed& chart) {
    // Order and number of entries follow the chart's counts; a chart with none gives an empty
    // list.
    QStringList lines;
    for (const auto& [label, count] : chart.counts)
        lines.append(QStringLiteral("%1: %2").arg(label).arg(count));
    return lines;
}

// The visitor receives a reference to the band inside the document, not a copy. Callers rely on
// this: they compare the band's address with that of the page's first band to tell where a new
// page starts. A page without bands leads to no call.
template <typename Visit> void forEachBand(const Document& document, Visit visit) {
    for (int page = 0; page < document.pages.size(); ++page)
        for (const PlacedBand& band : document.pages[page].bands)
            visit(page, band);
}

void writePdf(const Document& document, const QString& file) {
    QPdfWriter writer(file);
    writer.setResolution(600);
    // Size and margins are set before the painter begins, since they have to be in force for the
    // first page. With zero margins the painter's origin is the corner of the sheet, which is
    // where the document's coordinates start.
    writer.setPageSize(QPageSize(document.pageSize, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Bravanto"));
    QPainter painter;
    if (!painter.begin(&writer)) throw Error(QStringLiteral("The PDF file cannot be written."));
    // 600 dots per inch over 72 points per inch gives about 8.33 device pixels per point, so an
    // item 72 points wide covers 600 pixels. The 600 must match the resolution set on the writer
    // above. One PagePainter serves all pages, so repeated texts are laid out once.
    PagePainter pages(painter, 600 / 72.0);
    for (int page = 0; page < document.pages.size(); ++page) {
        // Beginning the painter already opened the first page, so a new one is started only before
        // the later pages.
        if (page > 0) writer.newPage();
        pages.paint(document, page);
    }
    painter.end();
}

// Text that XML 1.0 can hold: control characters (but tab and line ends), lone surrogates and
// the non-characters U+FFFE and U+FFFF become U+FFFD, so data never makes a file ill-formed.
QString xmlSafe(const QString& s) {
    // Each bad code unit is replaced by exactly one other, so the length never changes and the
    // loop index stays valid.
    QString out = s;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t c = out.at(i).unicode();
        // A high surrogate followed by a low one is a proper character beyond U+FFFF. Both halves
        // are skipped together; otherwise the surrogate test below would replace them.
        if (QChar::isHighSurrogate(c) && i + 1 < out.size() && out.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        const bool control = c < 0x20 && c != '\t' && c != '\n' && c != '\r';
        if (control || QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF)
            out[i] = QChar::ReplacementCharacter;
    }
    return out;
}

// A CSS string in single quotes: quotes, backslashes and line ends escaped, other controls gone.
QString cssString(const QString& s) {
    QString out = QStringLiteral("'");
    // xmlSafe runs first, so the only characters below 0x20 that can still turn up here are tab,
    // line feed and carriage return.
    for (const QChar c : xmlSafe(s)) {
        if (c == QLatin1Char('\'') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20)
            out += QStringLiteral("\\%1 ").arg(c.unicode(), 0, 16);
        else
            out += c;
    }
    return out + QLatin1Char('\'');
}

// A style attribute's value: the font family comes from the definition file and is quoted for
// CSS, then the whole for HTML.
QString cssFont(const QFont& font) {
    // The order of the two escapes matters: cssString makes the family a valid CSS string, then
    // toHtmlEscaped protects the double-quoted style attribute around it. The browser undoes them
    // in the reverse order.
    return QStringLiteral("font-family:%1;font-size:%2pt;%3%4")
        .arg(cssString(font.family()).toHtmlEscaped())
        .arg(font.pointSizeF())
        .arg(font.bold() ? QStringLiteral("font-weight:bold;") : QString())
        .arg(font.italic() ? QStringLiteral("font-style:italic;") : QString());
}

QString cssBox(const QRectF& r) {
    return QStringLiteral("left:%1pt;top:%2pt;width:%3pt;height:%4pt;")
        .arg(r.left())
        .arg(r.top())
        .arg(r.width())
        .arg(r.height());
}

// An item's rectangle is relative to its band, so origin, the band's top left corner, is added to
// get the position on the page. An item at left 10 in a band at left 36 is placed at 46pt.
QString htmlItem(const Placed& item, const QPointF& origin) {
    const QRectF r = item.rect.translated(origin);
    switch (item.kind) {
    case Placed::Kind::Text: {
        const char* align = item.align & Qt::AlignRight     ? "right"
                            : item.align & Qt::AlignHCenter ? "center"
                                                            : "left";
        // All the values go into one arg call, which fills the places in a single pass. A text
        // that itself contains "%1" is therefore left as it is, which chained calls would not
        // guarantee.
        return QStringLiteral("<div class=\"t\" style=\"%1%2text-align:%3;%4\">%5</div>\n")
            .arg(cssBox(r), cssFont(item.font), QLatin1String(align),
                 item.wrap ? QString() : QStringLiteral("overflow:hidden;white-space:nowrap;"),
                 xmlSafe(item.text).toHtmlEscaped());
    }
    case Placed::Kind::Line:
        // A horizontal or vertical line has a box of zero height or width, and an svg element
        // would normally clip its drawing to that box. The visible overflow keeps the stroke on
        // the page.
        return QStringLiteral(
                   "<svg class=\"t\" style=\"%1overflow:visible\"><line x1=\"0\" y1=\"0\" "
                   "x2=\"%2pt\" y2=\"%3pt\" stroke=\"black\" stroke-width=\"%4pt\"/></svg>\n")
            .arg(cssBox(r.normalized()))
            .arg(r.width())
            .arg(r.height())
            .arg(item.penWidth);
    case Placed::Kind::Box:
        return QStringLiteral("<div class=\"t\" style=\"%1border:%2pt solid black;\"></div>\n")
            .arg(cssBox(r))
            .arg(item.penWidth);
    case Placed::Kind::Image: {
        // The picture is encoded as PNG in memory and embedded as base64, so the HTML file needs
        // no image files next to it.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        item.image.save(&buffer, "PNG");
        return QStringLiteral("<img class=\"t\" style=\"%1\" src=\"data:image/png;base64,%2\">\n")
            .arg(cssBox(r), QString::fromLatin1(png.toBase64()));
    }
    case Placed::Kind::Chart: {
        // HTML shows a chart as a table with one row for each value and its count, not as a
        // drawing.
        QString rows;
        for (const auto& [label, count] : item.counts)
            rows += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                        .arg(xmlSafe(label).toHtmlEscaped())
                        .arg(count);
        return QStringLiteral("<table class=\"t\" style=\"%1%2\">%3</table>\n")
            .arg(cssBox(r), cssFont(item.font), rows);
    }
    }
    return QString();
}

QByteArray html(const Document& document) {
    // Each page is a relatively positioned block of the page's size, and the items in it are
    // absolutely positioned. Their coordinates therefore count from their own page's corner,
    // however many pages come before it.
    QString out =
        QStringLiteral(
            "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n"
            "<style>.p{position:relative;margin:12pt auto;border:1px solid #ccc;"
            "width:%2pt;height:%3pt}.t{position:absolute;margin:0}</style></head><body>\n")
            .arg(xmlSafe(document.title).toHtmlEscaped())
            .arg(document.pageSize.width())
            .arg(document.pageSize.height());
    for (const Page& page : document.pages) {
        out += QStringLiteral("<div class=\"p\">\n");
        for (const PlacedBand& band : page.bands)
            for (const Placed& item : band.items)
                out += htmlItem(item, band.rect.topLeft());
        out += QStringLiteral("</div>\n");
    }
    out += QStringLiteral("</body></html>\n");
    return out.toUtf8();
}

// Plain text: each line of a band as a line of characters, texts at their column.
QByteArray text(const Document& document) {
    QString out;
    forEachBand(document, [&](int page, const PlacedBand& band) {
        // A form feed separates pages. It is written ahead of the first band of each page after
        // the first, so the output does not begin with one.
        if (page > 0 && &band == &document.pages[page].bands.first()) out += QLatin1Char('\f');
        for (const TextLine& line : textLines(band)) {
            QString row;
            for (const Placed* item : line) {
                // The position on the page is turned into a character column, rounding down. A
                // band at 36 points and an item at 100 give 136 / 6, so column 22.
                const int column = int((band.rect.left() + item->rect.left()) / kTextColumnPoints);
                // A row that is still too short is padded up to the column. One that already
                // reaches or passes it gets a single blank instead, so that long neighbouring
                // texts stay apart, at the price of the later text moving right.
                if (row.size() < column)
                    row += QString(column - row.size(), QLatin1Char(' '));
                else if (!row.isEmpty())
                    row += QLatin1Char(' ');
                // Line ends inside an item become blanks, because a break here would push the
                // items to its right onto another row.
                row += QString(item->text).replace(QLatin1Char('\n'), QLatin1Char(' '));
            }
            out += row + QLatin1Char('\n');
        }
        // Chart values follow after the band's text lines, wherever the chart stands within the
        // band.
        for (const Placed& item : band.items)
            if (item.kind == Placed::Kind::Chart) out += chartLines(item).join('\n') + '\n';
    });
    return out.toUtf8();
}

// The result is pure ASCII: backslashes and braces, which have a meaning in RTF, get a backslash,
// and everything from 128 up becomes a numeric escape.
QString rtfEscaped(const QString& s) {
    QString out;
    for (const QChar c : s) {
        if (c == '\\' || c == '{' || c == '}')
            out += QLatin1Char('\\') + c;
        else if (c == '\n')
            out += QStringLiteral("\\line ");
        else if (c.unicode() < 128)
            out += c;
        else
            out += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
    }
    return out;
}

// A twip is a twentieth of a point. Adding 0.5 before the cut rounds to the nearest: 595.28 points
// give 11905.6 and so 11906.
int twips(double points) {
    return int(points * 20 + 0.5);
}

QByteArray rtf(const Document& document) {
    QString out =
        QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}\\paperw%1\\paperh%2"
                       "\\margl0\\margr0\\margt0\\margb0\n")
            .arg(twips(document.pageSize.width()))
            .arg(twips(document.pageSize.height()));
    forEachBand(document, [&](int page, const PlacedBand& band) {
        if (page > 0 && &band == &document.pages[page].bands.first())
            out += QStringLiteral("\\page\n");
        for (const TextLine& line : textLines(band)) {
            // Resetting the paragraph clears the tab stops of the line before. The line then sets
            // one stop for each item at its left edge, and each text is preceded by a tab that
            // moves to its stop.
            out += QStringLiteral("\\pard");
            for (const Placed* item : line)
                out += QStringLiteral("\\tx%1").arg(twips(band.rect.left() + item->rect.left()));
            // RTF counts font sizes in half points, so 10.5 points become 21. The size of the
            // line's first item applies to the whole line, while bold is set item by item within
            // its own braces.
            out += QStringLiteral("\\fs%1 ").arg(int(line.first()->font.pointSizeF() * 2));
            for (const Placed* item : line)
                out += QStringLiteral("\\tab %1%2%3")
                           .arg(item->font.bold() ? QStringLiteral("{\\b ") : QStringLiteral("{"),
                                rtfEscaped(item->text), QStringLiteral("}"));
            out += QStringLiteral("\\par\n");
        }
        for (const Placed& item : band.items)
            if (item.kind == Placed::Kind::Chart)
                for (const QString& l : chartLines(item))
                    out += QStringLiteral("\\pard %1\\par\n").arg(rtfEscaped(l));
    });
    out += QStringLiteral("}\n");
    // Converting to Latin-1 loses nothing, since rtfEscaped has already turned everything outside
    // ASCII into escapes.
    return out.toLatin1();
}

// Keeps the content and drops the layout: pages, bands, texts and charts are written, but no
// positions or fonts, and lines, boxes and images are left out. Fields carry the text as shown,
// not the value behind it.
QByteArray xml(const Document& document) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Report"));
    w.writeAttribute(QStringLiteral("title"), xmlSafe(document.title));
    for (int n = 0; n < document.pages.size(); ++n) {
        w.writeStartElement(QStringLiteral("Page"));
        w.writeAttribute(QStringLiteral("number"), QString::number(n + 1));
        for (const PlacedBand& band : document.pages[n].bands) {
            w.writeStartElement(QStringLiteral("Band"));
            w.writeAttribute(QStringLiteral("kind"), band.kind);
            for (const Placed& item : band.items) {
                if (item.kind == Placed::Kind::Chart) {
                    w.writeStartElement(QStringLiteral("Chart"));
                    w.writeAttribute(QStringLiteral("field"), xmlSafe(item.column));
                    for (const auto& [label, count] : item.counts) {
                        w.writeStartElement(QStringLiteral("Count"));
                        w.writeAttribute(QStringLiteral("value"), xmlSafe(label));
                        w.writeCharacters(QString::number(count));
                        w.writeEndElement();
                    }
                    w.writeEndElement();
                    continue;
                }
                if (item.kind != Placed::Kind::Text) continue;
                // An item bound to a column becomes a Field with the column's name, and a literal
                // text becomes a nameless Text. Readers can tell data from captions by the element
                // alone.
                w.writeStartElement(item.column.isEmpty() ? QStringLiteral("Text")
                                                          : QStringLiteral("Field"));
                if (!item.column.isEmpty())
                    w.writeAttribute(QStringLiteral("name"), xmlSafe(item.column));
                w.writeCharacters(xmlSafe(item.text));
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Escaping has to come before the line ends are replaced, or the inserted tags would be escaped
// too. Each line end closes the text element, adds a break and opens a new one, because Word does
// not treat a raw line feed in a text as a break.
QString docxText(const QString& s) {
    return xmlSafe(s).toHtmlEscaped().replace(
        QLatin1Char('\n'), QStringLiteral("</w:t><w:br/><w:t xml:space=\"preserve\">"));
}

QByteArray docxBody(const Document& document) {
    QString body;
    auto paragraph = [&](const QString& tabs, const QString& runs) {
        body += QStringLiteral(
                    "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\"/>%1</w:pPr>%2</w:p>")
                    .arg(tabs, runs);
    };
    forEachBand(document, [&](int page, const PlacedBand& band) {
        if (page > 0 && &band == &document.pages[page].bands.first())
            body += QStringLiteral("<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>");
        for (const TextLine& line : textLines(band)) {
            QString tabs, runs;
            for (const Placed* item : line) {
                // As in the RTF export, each item gets a tab stop at its left edge in twips and
                // its run starts with a tab. Stops and runs are collected side by side because the
                // stops belong in the paragraph's properties, ahead of all runs.
                tabs += QStringLiteral("<w:tab w:val=\"left\" w:pos=\"%1\"/>")
                            .arg(twips(band.rect.left() + item->rect.left()));
                runs += QStringLiteral("<w:r><w:rPr>%1<w:sz w:val=\"%2\"/></w:rPr><w:tab/>"
                                       "<w:t xml:space=\"preserve\">%3</w:t></w:r>")
                            .arg(item->font.bold() ? QStringLiteral("<w:b/>") : QString())
                            .arg(int(item->font.pointSizeF() * 2))
                            .arg(docxText(item->text));
            }
            paragraph(QStringLiteral("<w:tabs>%1</w:tabs>").arg(tabs), runs);
        }
        for (const Placed& item : band.items)
            if (item.kind == Placed::Kind::Chart)
                for (const QString& l : chartLines(item))
                    paragraph(QString(),
                              QStringLiteral("<w:r><w:t xml:space=\"preserve\">%1</w:t></w:r>")
                                  .arg(docxText(l)));
    });
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<w:document "
               "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
               "<w:body>%1<w:sectPr><w:pgSz w:w=\"%2\" w:h=\"%3\"/>"
               "<w:pgMar w:top=\"0\" w:right=\"0\" w:bottom=\"0\" w:left=\"0\"/></w:sectPr>"
               "</w:body></w:document>")
        .arg(body)
        .arg(twips(document.pageSize.width()))
        .arg(twips(document.pageSize.height()))
        .toUtf8();
}

void writeDocx(const Document& document, const QString& file) {
    // These three parts make up the package: the content types, the relationship that points to
    // the main document, and the document itself. The map must stay alive until zip_close, because
    // libzip is given pointers to its bytes and reads them only then.
    const std::map<const char*, QByteArray> parts{
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
         "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
        {"word/document.xml", docxBody(document)},
    };
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        throw Error(QStringLiteral("The Word file cannot be written (zip error %1).").arg(error));
    for (const auto& [name, data] : parts) {
        // The final 0 tells libzip not to free the buffer, which remains owned by the map.
        zip_source_t* source =
            zip_source_buffer(zip, data.constData(), zip_uint64_t(data.size()), 0);
        if (!source || zip_file_add(zip, name, source, ZIP_FL_ENC_UTF_8) < 0) {
            // A source passes to the archive only when zip_file_add succeeds. After a failure it
            // is still ours and has to be freed here, before the archive is discarded.
            if (source) zip_source_free(source);
            zip_discard(zip);
            throw Error(QStringLiteral("The Word file cannot be written."));
        }
    }
    if (zip_close(zip) < 0) {
        // A failed zip_close leaves the archive open. The message is copied first, because
        // zip_discard frees the archive that holds it.
        const QString why = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        throw Error(QStringLiteral("The Word file cannot be written: %1").arg(why));
    }
}

// Spreadsheet: a row per line of text, a column per distinct left edge; numbers and dates as
// values.
void writeXlsx(const Document& document, const QString& file) {
    // The first pass gathers the left edges of all texts in the whole document, so that a column
    // means the same on every page. Edges are cut to whole points: 36.2 and 36.8 share a column.
    // The second pass must compute them in just the same way, or indexOf would not find them.
    QList<int> edges;
    forEachBand(document, [&](int, const PlacedBand& band) {
        for (const Placed& item : band.items)
            if (item.kind == Placed::Kind::Text) {
                const int edge = int(band.rect.left() + item.rect.left());
                if (!edges.contains(edge)) edges.append(edge);
            }
    });
    std::sort(edges.begin(), edges.end());
    const QByteArray name = QFile::encodeName(file);
    lxw_workbook* book = workbook_new(name.constData());
    if (!book) throw Error(QStringLiteral("The spreadsheet cannot be written."));
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "yyyy-mm-dd");
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    // The row count runs on through all bands and pages, so the report becomes one continuous
    // sheet without page breaks.
    lxw_row_t row = 0;
    forEachBand(document, [&](int, const PlacedBand& band) {
        for (const TextLine& line : textLines(band)) {
            for (const Placed* item : line) {
                // The column is the edge's place in the sorted list: with edges 36, 120 and 300,
                // an item at 120 goes to column 1, the second one.
                const auto col =
                    lxw_col_t(edges.indexOf(int(band.rect.left() + item->rect.left())));
                lxw_format* format = item->font.bold() ? bold : nullptr;
                const int type = item->value.typeId();
                if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
                    // Only the date is kept; a time of day is dropped, in line with the format set
                    // above.
                    const QDate d = item->value.toDate();
                    lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                    worksheet_write_datetime(sheet, row, col, &dt, dateFormat);
                } else if (!item->column.isEmpty() && type != QMetaType::QString &&
                           type != QMetaType::Bool && item->value.canConvert<double>() &&
                           !item->value.isNull()) {
                    worksheet_write_number(sheet, row, col, item->value.toDouble(), format);
                } else {
                    worksheet_write_string(sheet, row, col,
                                           xmlSafe(item->text).toUtf8().constData(), format);
                }
            }
            ++row;
        }
        for (const Placed& item : band.items)
            if (item.kind == Placed::Kind::Chart)
                for (const auto& [label, count] : item.counts) {
                    worksheet_write_string(sheet, row, 0, xmlSafe(label).toUtf8().constData(),
                                           nullptr);
                    // The row advances only here, after the label in the first column and the
                    // count in the second have both been written to it.
                    worksheet_write_number(sheet, row++, 1, count, nullptr);
                }
    });
    // The file is produced at this point, and the workbook is freed along with its sheet and
    // formats, so none of these pointers may be used afterwards.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR)
        throw Error(
            QStringLiteral("The spreadsheet cannot be written: %1").arg(lxw_strerror(result)));
}

// The process's umask, read without changing it where the system tells it.
mode_t currentUmask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            bool ok = false;
            const mode_t mask = mode_t(line.mid(6).trimmed().toUInt(&ok, 8));
            if (line.startsWith("Umask:") && ok) return mask;
        }
    }
    // umask returns the old mask only when a new one is set, so it is set to 0 and put back at
    // once. The mask belongs to the whole process, and files created by other threads in between
    // would be affected, which is why the status file is tried first.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Replaces the file's content. A write that takes fewer bytes than given counts as a failure, just
// like a file that cannot be opened.
void writeBytes(const QByteArray& bytes, const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw Error(
            QStringLiteral("The file \"%1\" cannot be written: %2").arg(file, f.errorString()));
}

} // namespace

QString extensionOf(ExportFormat format) {
    // The format's numeric value is the index, so the entries must stay in the order of the
    // enumerators, and a new format needs its entry at the matching position.
    static const char* const extensions[] = {".pdf", ".htm", ".xlsx", ".docx",
                                             ".rtf", ".txt", ".xml"};
    return QLatin1String(extensions[int(format)]);
}

void exportDocument(const Document& document, ExportFormat format, const QString& file) {
    const QFileInfo target(file);
    // The temporary file sits in the target's own directory so that the final rename stays within
    // one file system. It is deleted when this object goes out of scope, which covers every
    // exception thrown below.
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.export-XXXXXX"));
    if (!temporary.open())
        throw Error(QStringLiteral("The file \"%1\" cannot be written: %2")
                        .arg(file, temporary.errorString()));
    const QString partial = temporary.fileName();
    // Closing keeps both the file and its name; the writers open it again by path.
    temporary.close();
    switch (format) {
    case ExportFormat::Pdf:
        writePdf(document, partial);
        break;
    case ExportFormat::Html:
        writeBytes(html(document), partial);
        break;
    case ExportFormat::Xlsx:
        writeXlsx(document, partial);
        break;
    case ExportFormat::Docx:
        writeDocx(document, partial);
        break;
    case ExportFormat::Rtf:
        writeBytes(rtf(document), partial);
        break;
    case ExportFormat::Text:
        writeBytes(text(document), partial);
        break;
    case ExportFormat::Xml:
        writeBytes(xml(document), partial);
        break;
    }
    // QFile::rename does not replace an existing file, so the old one has to go first. The result
    // is not checked, because there may be no old file, and one that could not be removed makes
    // the rename fail.
    QFile::remove(file);
    if (!QFile::rename(partial, file))
        throw Error(QStringLiteral("The file \"%1\" cannot be written.").arg(file));
    // Automatic removal is switched off only after the rename has worked, so a failed rename still
    // gets its partial file deleted.
    temporary.setAutoRemove(false);
    // The temporary file was made for its owner only; the export gets the mode any new file
    // of the user gets.
    ::chmod(QFile::encodeName(file).constData(), 0666 & ~currentUmask());
}

} // namespace reporting
