#include "modGeneral_settings.h"

#include "modGeneral_errors.h"

#include "cryption/Register.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/settings/KeyStore.h"

namespace modGeneral {

QString Slot_UserSection(int n) {
    return QStringLiteral("Database") + QString::number(n);
}

QString Get_SecurityValue(const QString& name, const QString& defaultValue) {
    return settings::securityStore().value(QString(), name, defaultValue);
}

bool Security_Switch(const QString& name) {
    return runtime::toBool(Get_SecurityValue(name, QStringLiteral("0")));
}

QString Encrypt(const QString& text) {
    QString value = text;
    return Register().Set_EncryptPWD(value);
}

QString Decrypt(const QString& text) {
    if (text.trimmed().isEmpty()) return QString();
    QString value = text;
    return Register().Get_DecryptPWD(value);
}

const modCryption::ErrorReporter& cryptionReporter() {
    static const modCryption::ErrorReporter report = [](long number, const QString& description,
                                                        const QString& procedure) {
        ErrorMessenger(number, description, QString(), procedure);
    };
    return report;
}

} // namespace modGeneral
