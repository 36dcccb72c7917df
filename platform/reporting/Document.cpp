#include "Document.h"

#include "platform/db/Connection.h"
#include "platform/db/ReadOnlyAccess.h"
#include "platform/db/Recordset.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextLayout>
#include <optional>
#include <unordered_map>

namespace reporting {

namespace {

QRectF scaled(const QRectF& r, double scale) {
    return {r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale};
}

void paintChart(QPainter& painter, const Placed& item, const QRectF& rect, double scale) {
    if (item.counts.isEmpty()) return;
    int most = 1;
    for (const auto& c : item.counts)
        most = std::max(most, c.second);
    const double rowHeight = rect.height() / item.counts.size();
    const double labelWidth = rect.width() * 0.35;
    const double barSpace = rect.width() - labelWidth - 40 * scale;
    for (int i = 0; i < item.counts.size(); ++i) {
        const QRectF row(rect.x(), rect.y() + i * rowHeight, rect.width(), rowHeight);
        const auto& [label, count] = item.counts[i];
        painter.drawText(QRectF(row.x(), row.y(), labelWidth - 4 * scale, row.height()),
                         Qt::AlignRight | Qt::AlignVCenter, label);
        const QRectF bar(row.x() + labelWidth, row.y() + row.height() * 0.15,
                         barSpace * count / most, row.height() * 0.7);
        painter.fillRect(bar, QColor(70, 110, 170));
        painter.drawText(QRectF(bar.right() + 4 * scale, row.y(), 40 * scale, row.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::number(count));
    }
}

// A text laid out in its box as the painter lays out a boxed text (top aligned, wrapped at
// words, cut at the box), kept to be drawn again.
struct BoxedText {
    QTextLayout layout;
    double width = 0;  // the widest line
    double height = 0; // of the lines laid out
    BoxedText(const QString& text, const QFont& font) : layout(text, font) {}
};

struct BoxedKey {
    QString text;
    QFont font;
    size_t fontHash; // of font, worked out once for each font the painter takes
    double width, height;
    bool operator==(const BoxedKey&) const = default;
};

struct BoxedKeyHash {
    size_t operator()(const BoxedKey& k) const noexcept {
        return qHashMulti(k.fontHash, k.text, k.width, k.height);
    }
};

constexpr size_t kMostBoxedTexts = 20000; // laid-out texts kept; a report of few repeats holds less

} // namespace

// Pen and font are set only when they change, and a text met again is drawn from its layout:
// shaping and breaking a text is most of the work, and a long report repeats the same few
// values, units and dates thousands of times.
class PagePainter::Impl {
public:
    Impl(QPainter& painter, double scale)
        : m_painter(painter), m_scale(scale), m_fontScale(fontScale(painter, scale)) {}
    void paint(const Placed& item, const QPointF& origin);

private:
    void usePen(double width);
    void useFont(const QFont& font);
    void drawText(const QRectF& rect, Qt::Alignment align, const QString& text);
    bool laysOutItself(Qt::Alignment align, const QString& text) const;
    const BoxedText& boxed(const QString& text, const QRectF& rect);

    // A font's points go to the device at its resolution; the page's points at the scale (a
    // preview zoomed to a whole page). Fonts are sized by how the two differ.
    static double fontScale(QPainter& painter, double scale) {
        const int dpi = painter.device() ? painter.device()->logicalDpiY() : 0;
        return dpi > 0 ? scale * 72.0 / dpi : 1.0;
    }

    QPainter& m_painter;
    double m_scale;
    double m_fontScale;
    std::optional<double> m_penWidth;
    std::optional<QFont> m_font;
    // Of the painter's font, once each time it changes.
    size_t m_fontHash = 0;
    std::optional<qreal> m_leading;
    std::unordered_map<BoxedKey, std::unique_ptr<BoxedText>, BoxedKeyHash> m_texts;
};

void PagePainter::Impl::usePen(double width) {
    if (m_penWidth == width) return;
    m_painter.setPen(QPen(Qt::black, width * m_scale));
    m_penWidth = width;
}

void PagePainter::Impl::useFont(const QFont& font) {
    if (m_font && *m_font == font) return;
    if (qFuzzyCompare(m_fontScale, 1.0)) {
        m_painter.setFont(font);
    } else {
        QFont sized = font;
        if (font.pointSizeF() > 0)
            sized.setPointSizeF(font.pointSizeF() * m_fontScale);
        else if (font.pixelSize() > 0)
            sized.setPixelSize(qMax(1, qRound(font.pixelSize() * m_fontScale)));
        m_painter.setFont(sized);
    }
    m_font = font;
    m_fontHash = qHash(m_painter.font());
    m_leading.reset();
}

// What the kept layouts do not reproduce goes to the painter as it is: right-to-left text or
// painting, alignments other than left, right and centre, text with length variants, and
// fonts that draw lines of their own.
bool PagePainter::Impl::laysOutItself(Qt::Alignment align, const QString& text) const {
    const Qt::Alignment horizontal = align & Qt::AlignHorizontal_Mask;
    if (horizontal != Qt::AlignLeft && horizontal != Qt::AlignRight &&
        horizontal != Qt::AlignHCenter)
        return false;
    if (align & ~(Qt::AlignHorizontal_Mask | Qt::AlignTop)) return false;
    if (m_painter.layoutDirection() == Qt::RightToLeft || text.isRightToLeft()) return false;
    const QFont& font = m_painter.font();
    if (font.underline() || font.overline() || font.strikeOut()) return false;
    return !text.contains(QChar(0x9c));
}

const BoxedText& PagePainter::Impl::boxed(const QString& text, const QRectF& rect) {
    BoxedKey key{text, m_painter.font(), m_fontHash, rect.width(), rect.height()};
    auto found = m_texts.find(key);
    if (found != m_texts.end()) return *found->second;
    if (m_texts.size() >= kMostBoxedTexts) m_texts.clear();

    // Line ends break lines, returns and tabs read as blanks.
    QString shown = text;
    for (QChar& c : shown) {
        if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
        else if (c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    }
    auto laid = std::make_unique<BoxedText>(shown, m_painter.font());
    QTextOption option;
    option.setTabStopDistance(0);
    option.setAlignment(Qt::AlignLeft);
    laid->layout.setTextOption(option);
    laid->layout.setCacheEnabled(true);
    // Lines at whole device pixels, one below the other, until the box is full.
    if (!m_leading) m_leading = QFontMetricsF(m_painter.font()).leading();
    const qreal leading = *m_leading;
    qreal height = -leading;
    laid->layout.beginLayout();
    for (QTextLine line = laid->layout.createLine(); line.isValid();
         line = laid->layout.createLine()) {
        line.setLineWidth(qMax<qreal>(0, rect.width()));
        height = qCeil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent() +
                  (line.leadingIncluded() ? qMax(0.0, line.leading()) : 0.0);
        laid->width = qMax(laid->width, line.naturalTextWidth());
        if (height >= rect.height()) break;
    }
    laid->layout.endLayout();
    laid->height = height;
    return *m_texts.emplace(std::move(key), std::move(laid)).first->second;
}

void PagePainter::Impl::drawText(const QRectF& rect, Qt::Alignment align, const QString& text) {
    if (text.isEmpty()) return;
    if (!laysOutItself(align, text)) {
        m_painter.drawText(rect, int(align | Qt::AlignTop | Qt::TextWordWrap), text);
        return;
    }
    const BoxedText& laid = boxed(text, rect);
    const auto offset = [&](qreal width) -> qreal {
        if (align & Qt::AlignRight) return rect.width() - width;
        if (align & Qt::AlignHCenter) return (rect.width() - width) / 2;
        return 0;
    };
    // A text that does not fit its box is cut at the box.
    const bool cut =
        !rect.contains(QRectF(rect.x() + offset(laid.width), rect.y(), laid.width, laid.height));
    if (cut) {
        m_painter.save();
        m_painter.setClipRect(rect, Qt::IntersectClip);
    }
    for (int i = 0; i < laid.layout.lineCount(); ++i) {
        const QTextLine line = laid.layout.lineAt(i);
        line.draw(&m_painter, QPointF(rect.x() + offset(line.horizontalAdvance()), rect.y()));
    }
    if (cut) m_painter.restore();
}

void PagePainter::Impl::paint(const Placed& item, const QPointF& origin) {
    const QRectF rect = scaled(item.rect.translated(origin), m_scale);
    usePen(item.penWidth);
    useFont(item.font);
    switch (item.kind) {
    case Placed::Kind::Text:
        drawText(rect, item.align, item.text);
        break;
    case Placed::Kind::Line:
        m_painter.drawLine(rect.topLeft(), rect.bottomRight());
        break;
    case Placed::Kind::Box:
        m_painter.drawRect(rect);
        break;
    case Placed::Kind::Image:
        m_painter.drawImage(rect, item.image);
        break;
    case Placed::Kind::Chart:
        paintChart(m_painter, item, rect, m_scale);
        break;
    }
}

PagePainter::PagePainter(QPainter& painter, double scale)
    : d(std::make_unique<Impl>(painter, scale)) {
    painter.setRenderHint(QPainter::Antialiasing);
}

PagePainter::~PagePainter() = default;

void PagePainter::paint(const Document& document, int page) {
    Q_ASSERT(page >= 0 && page < document.pages.size());
    for (const PlacedBand& band : document.pages[page].bands)
        for (const Placed& item : band.items)
            d->paint(item, band.rect.topLeft());
}

void paintPage(QPainter& painter, const Document& document, int page, double scale) {
    PagePainter(painter, scale).paint(document, page);
}

bool printDocument(const Document& document, QPrinter& printer) {
    printer.setPageSize(QPageSize(document.pageSize, QPageSize::Point));
    printer.setFullPage(true);
    printer.setDocName(document.title);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    PagePainter pages(painter, printer.resolution() / 72.0);
    for (int page = 0; page < document.pages.size(); ++page) {
        if (page > 0) printer.newPage();
        pages.paint(document, page);
    }
    return painter.end();
}

namespace {

// The statement of a custom report: one SELECT, with no second one after a ";".
QString reportStatement(const Definition& definition) {
    static const QRegularExpression select(QStringLiteral("^\\s*(SELECT|WITH)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString sql = definition.query.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    if (!select.match(sql).hasMatch() || sql.contains(QLatin1Char(';')))
        throw Error(QStringLiteral("A custom report may only hold one SELECT statement."));
    return sql;
}

// Runs a statement that puts the connection back when the scope ends, however it ends.
struct AtExit {
    adodb::Connection& connection;
    QString sql;
    ~AtExit() {
        try {
            connection.execute(sql);
        } catch (...) {
            // The connection is gone, and what it held with it.
        }
    }
};

[[noreturn]] void tooLong(const adodb::ReadLimits& limits) {
    throw Error(QStringLiteral("The report's query ran longer than %1 seconds and was stopped.")
                    .arg(qMax(1, limits.timeoutMs / 1000)));
}

// SQLite: on the program's own connection, in a transaction that only reads, watched by the
// engine's authorizer.
adodb::Recordset readOnSqlite(const QString& sql, adodb::Connection& connection,
                              const adodb::ReadLimits& limits) {
    adodb::Transaction transaction(connection);
    connection.execute(QStringLiteral("PRAGMA query_only = ON"));
    const AtExit off{connection, QStringLiteral("PRAGMA query_only = OFF")};
    adodb::Recordset rows;
    {
        adodb::SqliteReadGuard guard(connection, limits);
        try {
            rows = connection.query(sql);
        } catch (const adodb::Error&) {
            if (guard.timedOut()) tooLong(limits);
            throw;
        }
    }
    rows.disconnect();
    transaction.rollback();
    return rows;
}

// PostgreSQL: through a connection of the reader role, which may only read the report tables.
adodb::Recordset readOnServer(const QString& sql, const adodb::ConnectionParameters& reader,
                              const adodb::ReadLimits& limits) {
    adodb::Connection connection;
    connection.open(reader);
    // Locks and other things the statement took go before the call returns, not whenever the
    // server gets round to ending the session.
    const AtExit release{connection, QStringLiteral("DISCARD ALL")};
    connection.execute(QStringLiteral("SET statement_timeout = %1").arg(qMax(1, limits.timeoutMs)));
    adodb::Transaction transaction(connection);
    connection.execute(QStringLiteral("SET TRANSACTION READ ONLY"));
    adodb::Recordset rows;
    try {
        rows = connection.query(sql);
    } catch (const adodb::Error& e) {
        if (e.entries().value(0).sqlState == QLatin1String("57014")) tooLong(limits);
        throw;
    }
    rows.disconnect();
    transaction.rollback();
    return rows;
}

} // namespace

adodb::Recordset runQuery(const Definition& definition, adodb::Connection& connection,
                          const adodb::ReadLimits& limits,
                          const adodb::ConnectionParameters* reader) {
    const QString sql = reportStatement(definition);
    if (connection.engine() == adodb::eDBPervasive) return readOnSqlite(sql, connection, limits);
    if (!reader)
        throw Error(QStringLiteral("Custom reports on a server database read through a login of "
                                   "their own, which this database does not have."));
    return readOnServer(sql, *reader, limits);
}

} // namespace reporting
