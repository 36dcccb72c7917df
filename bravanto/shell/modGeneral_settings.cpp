#include "modGeneral_settings.h"

#include "modGeneral_errors.h"

#include "cryption/Register.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/settings/KeyStore.h"

#include <algorithm>

namespace modGeneral {

QString Slot_UserSection(int n) {
    return QStringLiteral("Database") + QString::number(n);
}

QString Get_SecurityValue(const QString& name, const QString& defaultValue) {
    return settings::securityStore().value(QString(), name, defaultValue);
}

bool Security_Switch(const QString& name) {
    // Only a hand-edited setting holds other text: it is an error, not a switch silently off.
    const QString value = Get_SecurityValue(name, QStringLiteral("0")).trimmed();
    bool number = value.isEmpty();
    if (!number) value.toDouble(&number);
    if (!number && value.compare(QLatin1String("true"), Qt::CaseInsensitive) != 0 &&
        value.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0)
        throw runtime::Error::standard(runtime::errTypeMismatch);
    return runtime::toBool(value);
}

QString Encrypt(const QString& text) {
    QString value = text;
    return Register().Set_EncryptPWD(value);
}

QString Decrypt(const QString& text) {
    // Only blanks are no stored value; other white space is for the library to refuse.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == QLatin1Char(' '); }))
        return QString();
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
