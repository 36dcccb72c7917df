#pragma once
// Records put into the signed-on demo ERP company for a case: optional-field set-ups, the older
// scheme's options and optional tables, and module releases.
#include <QString>
#include <QVariantMap>

namespace bvtest {

// Inserts one record into a view of the signed-on session.
void insertErpRecord(const QString& viewId, const QString& module, const QVariantMap& fields);
// Changes the release of an ERP module and signs on again so the session sees it.
void setErpRelease(const QString& module, const QString& release);
// A stored own customer with that number; its CustomerID.
int addOwnCustomer(const QString& number, const QVariantMap& columns = {});

} // namespace bvtest
