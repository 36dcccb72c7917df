#include "DemoDates.h"

#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Store.h"

#include <QSet>
#include <QSqlQuery>

namespace demo {
namespace {

using erp::sim::FieldType;

// Dates are stored as whole numbers yyyymmdd; 0 is "no date".
qlonglong movedBy(qlonglong stored, int days) {
    const QDate date(int(stored / 10000), int(stored / 100 % 100), int(stored % 100));
    const QDate moved = date.addDays(days);
    return qlonglong(moved.year()) * 10000 + moved.month() * 100 + moved.day();
}

// One column: each distinct date in turn, latest first when moving forward (earliest first when
// moving back), so a moved value never meets one not moved yet, also inside a key.
void moveColumn(erp::sim::Store& store, const QString& table, const QString& column, int days) {
    const QString order = days > 0 ? QStringLiteral("DESC") : QStringLiteral("ASC");
    QList<qlonglong> values;
    {
        QSqlQuery q = store.select(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 > 0 "
                                                  "ORDER BY %1 %3")
                                       .arg(store.quoted(column), store.quoted(table), order),
                                   {});
        while (q.next())
            values << q.value(0).toLongLong();
    }
    const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?")
                               .arg(store.quoted(table), store.quoted(column));
    for (const qlonglong value : values)
        store.execute(update, {movedBy(value, days), value});
}

} // namespace

int bringDatesTo(erp::sim::Store& store, const QDate& today) {
    const QDate day = QDate::fromString(store.setting(kDemoDaySetting), Qt::ISODate);
    if (!day.isValid()) return 0;
    const int days = int(day.daysTo(today));
    if (days == 0) return 0;
    store.inTransaction([&] {
        // Views that share a table keep the first one's columns.
        QSet<QString> tables;
        for (const erp::sim::ViewDef& view : erp::sim::Catalogue::instance().views()) {
            if (!view.stored() || tables.contains(view.table)) continue;
            tables.insert(view.table);
            for (const erp::sim::FieldDef& field : view.fields)
                if (field.type == FieldType::Date && !field.transient)
                    moveColumn(store, view.table, field.name, days);
        }
        store.setSetting(kDemoDaySetting, today.toString(Qt::ISODate));
    });
    return days;
}

} // namespace demo
