/*
 * Opens the detached record sets and ERP views that look-ups read, and sorts out which database
 * failures end without a box. Statements run on the shared report connection, and their rows are
 * cut loose from it before they are handed back. View reads go through the shared ERP session: a
 * view is opened first, then positioned by filter or by key, and only then are its fields read.
 */
#include "modGeneral_support.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Types.h"
#include "platform/erp/Session.h"
#include "platform/runtime/Null.h"

namespace bvreport::modGeneral::support {

QString procedureText(const char* name) {
    return QStringLiteral("modGeneral.") + QLatin1String(name);
}

adodb::Recordset openDetached(const QString& sql, const QVariantList& parameters,
                              adodb::LockType lock) {
    adodb::Connection& connection = reportConnection();
    if (g_intEngine != adodb::eDBSQLServer && g_intEngine != adodb::eDBPervasive)
        throw adodb::Error(adodb::adErrObjectClosed,
                           QStringLiteral("Operation is not allowed when the object is closed."));
    adodb::Recordset rs;
    rs.open(sql, connection, lock, parameters);
    rs.disconnect();
    return rs;
}

bool isEmptySet(const adodb::Recordset& rs) {
    return rs.bof() && rs.eof();
}

bool endsQuietly(const runtime::Error& failure) {
    // Other numbers give false, so ownLookUp rethrows them to the reporter.
    if (failure.number() != adodb::adErrCommand && failure.number() != adodb::adErrObjectClosed)
        return false;
    if (g_cnnBV) g_cnnBV->clearErrors();
    return true;
}

std::unique_ptr<erp::View> openView(const char* viewId, const char* moduleId) {
    return reportSession().openView(QLatin1String(viewId), QLatin1String(moduleId));
}

bool browseFirst(erp::View& view, const QString& filter) {
    view.init();
    view.order(0);
    view.browse(filter, true);
    return view.fetch();
}

bool readByKey(erp::View& view, const QList<std::pair<QString, QVariant>>& keys) {
    const auto trimmed = [](const QVariant& v) {
        return v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v;
    };
    // All keys are checked before the first is put, so a refused second key leaves the view
    // without a half-set key.
    for (const auto& [field, value] : keys)
        if (!view.canHold(field, trimmed(value))) return false;
    for (const auto& [field, value] : keys)
        view.put(field, trimmed(value));
    return view.read();
}

QString text(const erp::View& view, const QString& field) {
    return runtime::toText(view.get(field)).trimmed();
}

} // namespace bvreport::modGeneral::support
