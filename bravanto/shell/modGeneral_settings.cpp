#include "modGeneral_settings.h"

#include "modGeneral_errors.h"

#include "cryption/Register.h"
#include "platform/runtime/Error.h"
#include "platform/settings/KeyStore.h"

namespace modGeneral {

QString Slot_Key(int n) {
    return settings::kProductKey + QStringLiteral("\\Database") + QString::number(n);
}

QString Slot_UsersKey(int n) {
    return Slot_Key(n) + QStringLiteral("\\Users");
}

bvCompanyInformation Read_CompanySlot(int n) {
    const settings::KeyStore store = settings::machineStore();
    const QString key = Slot_Key(n);
    bvCompanyInformation slot;
    slot.APDB = store.value(key, QStringLiteral("APDB%1").arg(n), QString());
    slot.BVDB = store.value(key, QStringLiteral("BVDB%1").arg(n), QString());
    slot.DSN = store.value(key, QStringLiteral("DSN%1").arg(n), QString());
    bool ok = false;
    const int number =
        store.value(key, QStringLiteral("Number"), QStringLiteral("0")).trimmed().toInt(&ok);
    if (!ok || number < -32768 || number > 32767)
        throw runtime::Error::standard(runtime::errTypeMismatch);
    slot.Number = short(number);
    const int engine = store.value(key, QStringLiteral("Engine%1").arg(n), QStringLiteral("0"))
                           .trimmed()
                           .toInt(&ok);
    if (!ok) throw runtime::Error::standard(runtime::errTypeMismatch);
    slot.WhichEngine = engine;
    return slot;
}

QString Get_SecurityValue(const QString& name, const QString& defaultValue) {
    return settings::securityStore().value(QString(), name, defaultValue);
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
