#pragma once
// Internal helpers of the reference look-ups; not for other modules.

#include "bravanto/shell/modGeneral_errors.h"

#include "platform/db/Recordset.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace modGeneral::lookups {

// "modGeneral." followed by the procedure's name, as the error boxes show it.
QString procedureText(const char* name);

// Runs an ERP or database look-up through the reporter (an ERP lock runs it again from its
// start). The body may set result before it fails: a failed call returns what it holds.
template <class R, class F> R lookUp(const char* name, R result, F&& body) {
    reporter().run(procedureText(name), [&] { body(result); });
    return result;
}

// ---- ERP views

// The signed-on session; its absence is an error of the look-up.
erp::Session& session();
std::unique_ptr<erp::View> openView(const QString& viewId, const QString& moduleId);

// One key field and its value. Texts are trimmed before use; a required text that is blank
// makes the look-up answer "not found" without touching the ERP.
struct KeyValue {
    QString field;
    QVariant value;
    bool required = true;
};
using Keys = QList<KeyValue>;

// True when a required text of the keys is blank.
bool anyBlank(const Keys& keys);
// The answer to a look-up's question: the one given before while a SharedLookUps lives, else
// what ask reads, kept for later while one lives. A read that throws keeps nothing.
QVariant sharedAnswer(const char* name, const QString& question,
                      const std::function<QVariant()>& ask);
// Keys as a question: their fields and values as the read puts them.
QString questionOf(const Keys& keys);
// Puts the keys (texts trimmed) and reads by key. A value its field cannot hold (longer than the
// field, or not of its type) is no code the ERP has: false, without reading, so a cut-down
// value never finds another record.
bool readByKey(erp::View& view, const Keys& keys);
// The record the keys name, read by key as readByKey reads it; null when there is none. While
// an open's shared reads live, every look-up of the same view and keys shares one read (see
// Read_ERPRecord), whatever field it takes.
std::shared_ptr<const erp::View> recordOf(const char* viewId, const char* moduleId,
                                          const Keys& keys);
// True when every key's field can hold its (trimmed) value.
bool fitsKeys(const erp::View& view, const Keys& keys);
// True when the field can hold the value as it stands.
bool fitsField(const erp::View& view, const QString& field, const QVariant& value);

// ---- Quote database

// True when the set holds no row (at its beginning and its end at once).
bool isEmptySet(const adodb::Recordset& rs);

} // namespace modGeneral::lookups
