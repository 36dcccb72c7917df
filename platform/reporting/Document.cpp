#include "Document.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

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

void paintItem(QPainter& painter, const Placed& item, const QPointF& origin, double scale) {
    const QRectF rect = scaled(item.rect.translated(origin), scale);
    painter.setPen(QPen(Qt::black, item.penWidth * scale));
    painter.setFont(item.font);
    switch (item.kind) {
    case Placed::Kind::Text: {
        painter.save();
        if (!item.wrap) painter.setClipRect(rect.adjusted(0, 0, 0, scale)); // a fixed box cuts
        painter.drawText(rect, int(item.align | Qt::AlignTop | Qt::TextWordWrap), item.text);
        painter.restore();
        break;
    }
    case Placed::Kind::Line:
        painter.drawLine(rect.topLeft(), rect.bottomRight());
        break;
    case Placed::Kind::Box:
        painter.drawRect(rect);
        break;
    case Placed::Kind::Image:
        painter.drawImage(rect, item.image);
        break;
    case Placed::Kind::Chart:
        paintChart(painter, item, rect, scale);
        break;
    }
}

} // namespace

void paintPage(QPainter& painter, const Document& document, int page, double scale) {
    Q_ASSERT(page >= 0 && page < document.pages.size());
    painter.setRenderHint(QPainter::Antialiasing);
    for (const PlacedBand& band : document.pages[page].bands)
        for (const Placed& item : band.items)
            paintItem(painter, item, band.rect.topLeft(), scale);
}

bool printDocument(const Document& document, QPrinter& printer) {
    printer.setPageSize(QPageSize(document.pageSize, QPageSize::Point));
    printer.setFullPage(true);
    printer.setDocName(document.title);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const double scale = printer.resolution() / 72.0;
    for (int page = 0; page < document.pages.size(); ++page) {
        if (page > 0) printer.newPage();
        paintPage(painter, document, page, scale);
    }
    return painter.end();
}

adodb::Recordset runQuery(const Definition& definition, adodb::Connection& connection) {
    // One statement, reading only: no second statement after a ";", and the engine itself
    // refuses writes while it runs.
    static const QRegularExpression select(QStringLiteral("^\\s*(SELECT|WITH)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString sql = definition.query.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    if (!select.match(sql).hasMatch() || sql.contains(QLatin1Char(';')))
        throw Error(QStringLiteral("A custom report may only hold one SELECT statement."));
    const bool sqlite = connection.engine() == adodb::eDBPervasive;
    adodb::Transaction transaction(connection);
    connection.execute(sqlite ? QStringLiteral("PRAGMA query_only = ON")
                              : QStringLiteral("SET TRANSACTION READ ONLY"));
    struct QueryOnlyOff {
        adodb::Connection& c;
        bool on;
        ~QueryOnlyOff() {
            try {
                if (on) c.execute(QStringLiteral("PRAGMA query_only = OFF"));
            } catch (...) {
                // The connection is gone; nothing is left to restore.
            }
        }
    } off{connection, sqlite};
    adodb::Recordset rows = connection.query(sql);
    rows.disconnect();
    transaction.rollback();
    return rows;
}

} // namespace reporting
