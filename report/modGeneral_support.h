#pragma once
// Internal helpers of the report library's modGeneral; not for the builders.

#include "modGeneral.h"

#include "platform/db/Recordset.h"
#include "platform/erp/View.h"
#include "platform/runtime/Error.h"

#include <QString>
#include <QVariantList>
#include <memory>
#include <utility>

namespace bvreport::modGeneral::support {

// "modGeneral." followed by the procedure's name, as the error boxes show it.
QString procedureText(const char* name);

// Runs a look-up through the reporter; the body may set result before it fails, and a failed
// call returns what it holds.
template <class R, class F> R lookUp(const char* name, R result, F&& body) {
    reporter().run(procedureText(name), [&] { body(result); });
    return result;
}

// ---- Quote database: one parameterised statement, alike on both engines.

// The rows of a statement on g_cnnBV, detached from the connection (an Optimistic set keeps
// changes in memory). Any engine code but 1 and 2 opens nothing: adErrObjectClosed.
adodb::Recordset openDetached(const QString& sql, const QVariantList& parameters,
                              adodb::LockType lock = adodb::LockType::ReadOnly);
// True when the set holds no row.
bool isEmptySet(const adodb::Recordset& rs);
// True for a failure that the own-database look-ups end on without a box: a statement that
// cannot run (adErrCommand) or a database closed to them (adErrObjectClosed). The connection's
// error list is cleared then.
bool endsQuietly(const runtime::Error& failure);
// A look-up on the quote database as lookUp, ending without a box on the failures above.
template <class R, class F> R ownLookUp(const char* name, R result, F&& body) {
    return lookUp(name, std::move(result), [&](R& r) {
        try {
            body(r);
        } catch (const runtime::Error& e) {
            if (!endsQuietly(e)) throw;
        }
    });
}

// ---- ERP views through g_objSession

std::unique_ptr<erp::View> openView(const char* viewId, const char* moduleId);
// Initialises the view, selects key order 0, browses ascending with the filter and fetches:
// true when a record came back.
bool browseFirst(erp::View& view, const QString& filter);
// Puts the keys (texts trimmed) and reads. A value its field cannot hold is no key the ERP has:
// false without reading, so a cut-down value never finds another record.
bool readByKey(erp::View& view, const QList<std::pair<QString, QVariant>>& keys);
// A field's value as text, trimmed.
QString text(const erp::View& view, const QString& field);

} // namespace bvreport::modGeneral::support
