#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace erp::sim {

class Store;

// Plain reads of stored records for the view behaviours and the session: the records of a view
// whose fields equal the values given, as field name -> value (in the view's value types); only
// the fields named in only when it is not empty.
QList<QVariantMap> findRecords(Store& store, const QString& viewId, const QVariantMap& equals,
                               int limit = 0, const QStringList& only = {});
std::optional<QVariantMap> findRecord(Store& store, const QString& viewId,
                                      const QVariantMap& equals);
// Whether such a record exists, without reading the rest of it.
bool recordExists(Store& store, const QString& viewId, const QVariantMap& equals);
// The greatest value of a numeric field among the records matching equals (0 when none).
qlonglong maxOf(Store& store, const QString& viewId, const QString& field,
                const QVariantMap& equals = {});
// Sets fields of the records matching equals.
void updateRecords(Store& store, const QString& viewId, const QVariantMap& equals,
                   const QVariantMap& values);

} // namespace erp::sim
