/*
 * Reads and updates stored records by equality on named fields, building SQL from the catalogue's
 * view definitions. Values pass through the field's type on their way into a statement, and the
 * records found are converted back on the way out. Names of views and fields are checked against
 * the catalogue before they are written into SQL, and the values themselves travel as bound
 * parameters. The text of look-ups is cached by shape, so a repeated look-up only makes new
 * parameters.
 */
#include "Records.h"

#include "Catalogue.h"
#include "Store.h"
#include "Values.h"

#include <QSqlQuery>

namespace erp::sim {
namespace {

// Refuses a view that is unknown or not stored, so the callers can use its table without a check.
const ViewDef& viewOf(const QString& viewId) {
    const ViewDef* d = Catalogue::instance().view(viewId);
    if (!d || !d->stored())
        throw StoreFailure{QString("The view %1 keeps no records.").arg(viewId)};
    return *d;
}

// Appends one parameter per condition in the map's key order, the same order as the placeholders.
// Callers that have placeholders of their own before the WHERE must append those values first. An
// empty map gives no WHERE at all and so matches every record.
QString whereOf(Store& store, const ViewDef& d, const QVariantMap& equals, QVariantList* params) {
    QStringList conds;
    for (auto it = equals.begin(); it != equals.end(); ++it) {
        const FieldDef* f = d.field(it.key());
        if (!f) throw StoreFailure{QString("%1 has no field %2").arg(d.id, it.key())};
        // A value with no valid form in the field's type is compared as the field's blank, since
        // "= NULL" would match no row in SQL.
        const QVariant held = toFieldValue(*f, it.value());
        conds << store.quoted(f->name) + " = ?";
        *params << toStoreValue(*f, held.isValid() ? held : blankValue(*f));
    }
    return conds.isEmpty() ? QString() : " WHERE " + conds.join(" AND ");
}

// A look-up's statement and the fields it reads, by view, the fields compared and the limit:
// the same few shapes run over and over, so each is written once.
struct FindStatement {
    QString sql;
    QList<const FieldDef*> fields;
};

// The reference points into the cache, and adding another shape may move the entries, so it should
// not be kept across further look-ups. The cached field pointers refer to the catalogue's
// definitions, which must stay in place as long as the cache does.
const FindStatement& findStatement(Store& store, const ViewDef& d, const QVariantMap& equals,
                                   int limit, const QStringList& only) {
    static QHash<QString, FindStatement> made;
    // Whatever changes the SQL text has to be part of this key; values are left out because they
    // are bound.
    const QString shape = QStringList{d.id, equals.keys().join(','), QString::number(limit),
                                      store.isPostgres() ? "P" : "S", only.join(',')}
                              .join('|');
    if (const auto it = made.constFind(shape); it != made.cend()) return it.value();
    FindStatement s;
    QStringList cols;
    for (const FieldDef& f : d.fields)
        if (!f.transient && (only.isEmpty() || only.contains(f.name, Qt::CaseInsensitive))) {
            cols << store.quoted(f.name);
            s.fields << &f;
        }
    if (cols.isEmpty())
        throw StoreFailure{QString("%1 has none of the fields asked for").arg(d.id)};
    QVariantList unused;
    s.sql = QString("SELECT %1 FROM %2").arg(cols.join(", "), store.quoted(d.table)) +
            whereOf(store, d, equals, &unused);
    // Sorting by the first key makes a limited read predictable: with limit 1 the record lowest in
    // that key is returned.
    if (const KeyDef* k = d.key(0)) {
        QStringList order;
        for (const auto& t : k->terms)
            if (!t.field.isEmpty()) order << store.quoted(t.field);
        if (!order.isEmpty()) s.sql += " ORDER BY " + order.join(", ");
    }
    if (limit > 0) s.sql += QString(" LIMIT %1").arg(limit);
    return *made.insert(shape, s);
}

} // namespace

QList<QVariantMap> findRecords(Store& store, const QString& viewId, const QVariantMap& equals,
                               int limit, const QStringList& only) {
    const ViewDef& d = viewOf(viewId);
    QVariantList params;
    // The returned text is dropped here; the cached statement has the same conditions in the same
    // order, so these parameters fit its placeholders.
    whereOf(store, d, equals, &params); // checks the fields and makes the values
    const FindStatement& statement = findStatement(store, d, equals, limit, only);
    const std::unique_ptr<Rows> rows = store.selectPrepared(statement.sql, params);
    const auto& fields = statement.fields;
    QList<QVariantMap> out;
    while (rows->next()) {
        QVariantMap m;
        for (int i = 0; i < fields.size(); ++i)
            m.insert(fields[i]->name, fromStoreValue(*fields[i], rows->value(i)));
        out << m;
    }
    return out;
}

std::optional<QVariantMap> findRecord(Store& store, const QString& viewId,
                                      const QVariantMap& equals) {
    const auto rows = findRecords(store, viewId, equals, 1);
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
}

// At least one field must be given, because the first one compared is also the only column read.
bool recordExists(Store& store, const QString& viewId, const QVariantMap& equals) {
    Q_ASSERT(!equals.isEmpty());
    return !findRecords(store, viewId, equals, 1, {equals.firstKey()}).isEmpty();
}

qlonglong maxOf(Store& store, const QString& viewId, const QString& field,
                const QVariantMap& equals) {
    const ViewDef& d = viewOf(viewId);
    if (!d.field(field))
        throw StoreFailure{QString("The view %1 has no field \"%2\".").arg(viewId, field)};
    QVariantList params;
    const QString where = whereOf(store, d, equals, &params);
    QSqlQuery q = store.select(
        QString("SELECT MAX(%1) FROM %2%3").arg(store.quoted(field), store.quoted(d.table), where),
        params);
    // MAX over no rows still returns one row holding NULL, which converts to 0.
    return q.next() ? q.value(0).toLongLong() : 0;
}

// An empty equals map updates every record of the view.
void updateRecords(Store& store, const QString& viewId, const QVariantMap& equals,
                   const QVariantMap& values) {
    const ViewDef& d = viewOf(viewId);
    QStringList sets;
    QVariantList params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const FieldDef* f = d.field(it.key());
        if (!f) throw StoreFailure{QString("%1 has no field %2").arg(d.id, it.key())};
        const QVariant held = toFieldValue(*f, it.value());
        sets << store.quoted(f->name) + " = ?";
        params << toStoreValue(*f, held.isValid() ? held : blankValue(*f));
    }
    // The WHERE values follow the SET values because placeholders are filled by position: with one
    // field set and one compared, the new value comes first.
    const QString where = whereOf(store, d, equals, &params);
    store.execute(QString("UPDATE %1 SET %2%3").arg(store.quoted(d.table), sets.join(", "), where),
                  params);
}

} // namespace erp::sim
