/*
 * Reads ERP records by key and lays out addresses as panel text. Read_ERPRecord trims the keys,
 * then either reads through the session at once or, while a SharedRecordReads lives, looks first
 * in the hash behind g_sharedReads. Address_OfView takes the address fields from such a record,
 * and Address_Text turns them into lines.
 */
#include "modGeneral_customer.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_display.h"

#include "platform/runtime/Null.h"

#include <QHash>

namespace modGeneral {

namespace {
// The answers of Read_ERPRecord while a SharedRecordReads lives, by view, module and keys.
QHash<QString, std::shared_ptr<const erp::View>>* g_sharedReads = nullptr;

// The 0x1f before each part keeps neighbours apart: without it, view "AB" with module "C" would
// give the same key as "A" with "BC". The order of the keys counts, so the same pairs in another
// order are read and kept separately.
QString readKey(const QString& viewId, const QString& moduleId, const ErpKeys& keys) {
    // Built in one buffer: every shared read asks for its key. The value's type id takes two
    // characters of the key, so that 1 and "1" stay apart.
    QString key;
    // Thirty-two characters per key is an estimate; a longer key just makes the string grow.
    key.reserve(viewId.size() + moduleId.size() + 1 + keys.size() * 32);
    key += viewId;
    key += QChar(0x1f);
    key += moduleId;
    for (const auto& [field, value] : keys) {
        key += QChar(0x1f);
        key += field;
        const auto type = uint(value.typeId());
        key += QChar(char16_t(type & 0xffff));
        key += QChar(char16_t(type >> 16));
        key += value.toString();
    }
    return key;
}

std::shared_ptr<const erp::View> readRecord(const QString& viewId, const QString& moduleId,
                                            const ErpKeys& keys) {
    std::shared_ptr<erp::View> view = currentSession().openView(viewId, moduleId);
    for (const auto& [field, value] : keys) {
        // A value its field cannot hold is no record of the ERP, not a cut-down key.
        if (!view->canHold(field, value)) return nullptr;
        view->put(field, value);
    }
    // A failed read gives null, the same answer as a value that does not fit its field.
    if (!view->read()) return nullptr;
    return view;
}
} // namespace

std::shared_ptr<const erp::View> Read_ERPRecord(const QString& viewId, const QString& moduleId,
                                                const ErpKeys& keys) {
    ErpKeys trimmed;
    for (const auto& [field, value] : keys) {
        // Trimming comes before the lookup key is built, so " 1200 " and "1200" share one kept
        // answer.
        const QVariant v =
            value.typeId() == QMetaType::QString ? QVariant(value.toString().trimmed()) : value;
        // A blank text ends the call before a view is opened; a numeric 0 is not blank and is
        // looked up.
        if (v.typeId() == QMetaType::QString && v.toString().isEmpty()) return nullptr;
        trimmed.append({field, v});
    }
    if (!g_sharedReads) return readRecord(viewId, moduleId, trimmed);
    const QString key = readKey(viewId, moduleId, trimmed);
    // The iterator is tested, not the pointer, because a kept answer may be null: a record found
    // missing is not asked for again.
    if (const auto it = g_sharedReads->constFind(key); it != g_sharedReads->cend())
        return it.value();
    // If this read throws, nothing is inserted and the next call tries again.
    auto record = readRecord(viewId, moduleId, trimmed);
    g_sharedReads->insert(key, record);
    return record;
}

SharedRecordReads::SharedRecordReads() {
    // An inner object leaves m_owner false, so its end does not drop the answers the outer one
    // still uses.
    if (g_sharedReads) return;
    g_sharedReads = new QHash<QString, std::shared_ptr<const erp::View>>;
    m_owner = true;
}

SharedRecordReads::~SharedRecordReads() {
    if (!m_owner) return;
    // Records already handed out stay valid, as their callers hold shared pointers to them.
    delete g_sharedReads;
    g_sharedReads = nullptr;
}

QString Address_Text(const AddressLines& a) {
    const QString crlf = QStringLiteral("\r\n");
    QString text =
        ' ' + a.name.trimmed() + crlf + QStringLiteral("  ") + a.streets[0].trimmed() + crlf;
    // Blank streets leave no gap: with streets 1 and 3 filled, the city follows on the third line
    // after the name.
    for (int i = 1; i < 4; ++i)
        if (!a.streets[i].trimmed().isEmpty())
            text += QStringLiteral("  ") + a.streets[i].trimmed() + crlf;
    text += QStringLiteral("  ") + a.city.trimmed();
    if (!a.state.trimmed().isEmpty()) text += QStringLiteral(", ") + a.state.trimmed();
    QString phone = a.phone.trimmed();
    if (!phone.isEmpty()) {
        // Without a session the phone is shown as stored.
        const bool formats = g_objSession && g_objSession->company().phoneFormat != 0;
        text += crlf + QStringLiteral("  Phone: ") + (formats ? Format_PhoneFax(phone) : phone);
    }
    if (!a.contact.trimmed().isEmpty())
        text += crlf + QStringLiteral("  Contact: ") + a.contact.trimmed();
    return text;
}

AddressLines Address_OfView(const erp::View& view, const QString& nameField) {
    // A field the view lacks reads as empty text, so views with different fields can be used;
    // nameField is read without that test and must exist in the view.
    const auto text = [&](const char* field) {
        return view.hasField(QLatin1String(field))
                   ? runtime::toText(view.get(QLatin1String(field))).trimmed()
                   : QString();
    };
    AddressLines a;
    a.name = runtime::toText(view.get(nameField)).trimmed();
    a.streets[0] = text("TEXTSTRE1");
    a.streets[1] = text("TEXTSTRE2");
    a.streets[2] = text("TEXTSTRE3");
    a.streets[3] = text("TEXTSTRE4");
    a.city = text("NAMECITY");
    a.state = text("CODESTTE");
    a.phone = text("TEXTPHON1");
    a.contact = text("NAMECTAC");
    return a;
}

} // namespace modGeneral
