#include "modGeneral_lookups_support.h"

#include "bravanto/Globals.h"

#include "platform/db/Error.h"
#include "platform/runtime/Numbers.h"

#include <QRegularExpression>

namespace modGeneral::lookups {

QString procedureText(const char* name) {
    return QStringLiteral("modGeneral.") + QLatin1String(name);
}

erp::Session& session() {
    return currentSession();
}

std::unique_ptr<erp::View> openView(const QString& viewId, const QString& moduleId) {
    return session().openView(viewId, moduleId);
}

namespace {
QVariant trimmedValue(const QVariant& value) {
    if (value.typeId() == QMetaType::QString) return value.toString().trimmed();
    return value;
}
} // namespace

bool anyBlank(const Keys& keys) {
    for (const KeyValue& k : keys)
        if (k.required && k.value.typeId() == QMetaType::QString &&
            k.value.toString().trimmed().isEmpty())
            return true;
    return false;
}

bool fitsField(const erp::View& view, const QString& field, const QVariant& value) {
    // An unknown field is left to the put, which reports it.
    return !view.hasField(field) || view.canHold(field, value);
}

bool fitsKeys(const erp::View& view, const Keys& keys) {
    for (const KeyValue& k : keys)
        if (!fitsField(view, k.field, trimmedValue(k.value))) return false;
    return true;
}

bool readByKey(erp::View& view, const Keys& keys) {
    if (!fitsKeys(view, keys)) return false;
    for (const KeyValue& k : keys)
        view.put(k.field, trimmedValue(k.value));
    return view.read();
}

bool isEmptySet(const adodb::Recordset& rs) {
    return rs.bof() && rs.eof();
}

double leadingNumber(const QString& text) {
    return beginsWithNumber(text) ? runtime::val(text) : 0;
}

bool beginsWithNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d|\\.\\d)"));
    return number.match(text).hasMatch();
}

} // namespace modGeneral::lookups
