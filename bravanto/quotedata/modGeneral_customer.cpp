#include "modGeneral_customer.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_display.h"

#include "platform/runtime/Null.h"

namespace modGeneral {

std::unique_ptr<erp::View> Read_ERPRecord(const QString& viewId, const QString& moduleId,
                                          const ErpKeys& keys) {
    auto view = currentSession().openView(viewId, moduleId);
    for (const auto& [field, value] : keys) {
        const QVariant v =
            value.typeId() == QMetaType::QString ? QVariant(value.toString().trimmed()) : value;
        if (v.typeId() == QMetaType::QString && v.toString().isEmpty()) return nullptr;
        // A value its field cannot hold is no record of the ERP, not a cut-down key.
        if (!view->canHold(field, v)) return nullptr;
        view->put(field, v);
    }
    if (!view->read()) return nullptr;
    return view;
}

QString Address_Text(const AddressLines& a) {
    const QString crlf = QStringLiteral("\r\n");
    QString text =
        ' ' + a.name.trimmed() + crlf + QStringLiteral("  ") + a.streets[0].trimmed() + crlf;
    for (int i = 1; i < 4; ++i)
        if (!a.streets[i].trimmed().isEmpty())
            text += QStringLiteral("  ") + a.streets[i].trimmed() + crlf;
    text += QStringLiteral("  ") + a.city.trimmed();
    if (!a.state.trimmed().isEmpty()) text += QStringLiteral(", ") + a.state.trimmed();
    QString phone = a.phone.trimmed();
    if (!phone.isEmpty()) {
        const bool formats = g_objSession && g_objSession->company().phoneFormat != 0;
        text += crlf + QStringLiteral("  Phone: ") + (formats ? Format_PhoneFax(phone) : phone);
    }
    if (!a.contact.trimmed().isEmpty())
        text += crlf + QStringLiteral("  Contact: ") + a.contact.trimmed();
    return text;
}

AddressLines Address_OfView(const erp::View& view, const QString& nameField) {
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
