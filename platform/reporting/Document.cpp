#include "Document.h"

#include "platform/db/Connection.h"
#include "platform/db/ReadOnlyAccess.h"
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
