#include "SlotStore.h"

#include "modDBSetup.h"

#include "platform/db/DataSources.h"
#include "platform/db/Types.h"
#include "platform/runtime/Error.h"

#include <QtGlobal>
#include <climits>

namespace dbsetup {
namespace {

int wholeNumber(const QString& text, int low, int high) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (!ok || number < low || number > high)
        throw runtime::Error::standard(runtime::errTypeMismatch);
    return number;
}

} // namespace

SlotStore::SlotStore() : m_store(settings::machineStore()) {}

QString SlotStore::key(int n) {
    return settings::kProductKey + QStringLiteral("\\Database") + QString::number(n);
}

QString SlotStore::usersKey(int n) {
    return key(n) + QStringLiteral("\\Users");
}

QString SlotStore::valueName(Value value, int n) {
    const QString number = QString::number(n);
    switch (value) {
    case Value::APDB:
        return QStringLiteral("APDB") + number;
    case Value::BVDB:
        return QStringLiteral("BVDB") + number;
    case Value::DSN:
        return QStringLiteral("DSN") + number;
    case Value::Engine:
        return QStringLiteral("Engine") + number;
    case Value::Number:
        return QStringLiteral("Number");
    case Value::DBDSN:
        return QStringLiteral("DBDSN") + number;
    case Value::DBUser:
        return QStringLiteral("DBUser") + number;
    case Value::DBPWD:
        return QStringLiteral("DBPWD") + number;
    }
    Q_UNREACHABLE();
    return QString();
}

QString SlotStore::value(int n, Value value, const QString& defaultValue) const {
    return m_store.value(key(n), valueName(value, n), defaultValue);
}

bool SlotStore::setValue(int n, Value value, const QString& text) {
    return m_store.setValue(key(n), valueName(value, n), text);
}

bvCompanyInformation SlotStore::read(int n, short defaultNumber) const {
    bvCompanyInformation slot;
    slot.APDB = value(n, Value::APDB);
    slot.BVDB = value(n, Value::BVDB);
    slot.DSN = value(n, Value::DSN);
    slot.Number =
        short(wholeNumber(value(n, Value::Number, QString::number(defaultNumber)), -32768, 32767));
    slot.WhichEngine = wholeNumber(value(n, Value::Engine, QStringLiteral("0")), INT_MIN, INT_MAX);
    return slot;
}

bool SlotStore::write(int n, const bvCompanyInformation& slot) {
    bool ok = setValue(n, Value::APDB, slot.APDB);
    ok = setValue(n, Value::BVDB, slot.BVDB) && ok;
    ok = setValue(n, Value::DSN, slot.DSN) && ok;
    ok = setValue(n, Value::Engine, QString::number(slot.WhichEngine)) && ok;
    return setValue(n, Value::Number, QString::number(slot.Number)) && ok;
}

SlotStore::Login SlotStore::login(int n) const {
    Login login;
    login.user = modDBSetup::Decrypt(value(n, Value::DBUser));
    if (login.user.isEmpty()) return login;
    login.password = modDBSetup::Decrypt(value(n, Value::DBPWD).trimmed());
    login.dataSource = value(n, Value::DBDSN);
    return login;
}

bool SlotStore::setLogin(int n, const Login& login) {
    bool ok = setValue(n, Value::DBUser, modDBSetup::Encrypt(login.user));
    ok = setValue(n, Value::DBPWD, modDBSetup::Encrypt(login.password)) && ok;
    return setValue(n, Value::DBDSN, login.dataSource) && ok;
}

QString SlotStore::connectionText(int n, int engine) const {
    if (engine != adodb::eDBPervasive) {
        // A server data source holds no login of its own: the slot's goes with it.
        const Login stored = login(n);
        if (!stored.user.isEmpty())
            return adodb::dataSourceConnectionText(stored.dataSource, stored.user, stored.password);
    }
    return adodb::buildConnectionText({{QStringLiteral("DSN"), value(n, Value::DSN)}});
}

SlotStore::UserPlace SlotStore::userPlace(int n, int j) const {
    Q_ASSERT(j >= 1 && j <= kUserPlaces);
    const QString users = usersKey(n);
    const QString place = QString::number(j);
    return {m_store.value(users, QStringLiteral("User") + place, QString()),
            m_store.value(users, QStringLiteral("Password") + place, QString()),
            m_store.value(users, QStringLiteral("BVPwd") + place, QString())};
}

bool SlotStore::clear(int n) {
    bool ok = setValue(n, Value::APDB, QString());
    ok = setValue(n, Value::BVDB, QString()) && ok;
    ok = setValue(n, Value::DSN, QString()) && ok;
    ok = setValue(n, Value::Engine, QStringLiteral("0")) && ok;
    ok = setValue(n, Value::DBUser, QString()) && ok;
    ok = setValue(n, Value::DBPWD, QString()) && ok;
    ok = setValue(n, Value::DBDSN, QString()) && ok;
    return clearUserPlaces(n) && ok;
}

bool SlotStore::clearUserPlaces(int n) {
    const QString users = usersKey(n);
    bool ok = true;
    for (int j = 1; j <= kUserPlaces; ++j) {
        const QString place = QString::number(j);
        ok = m_store.setValue(users, QStringLiteral("User") + place, QString()) && ok;
        ok = m_store.setValue(users, QStringLiteral("Password") + place, QString()) && ok;
        ok = m_store.setValue(users, QStringLiteral("BVPwd") + place, QString()) && ok;
    }
    return ok;
}

} // namespace dbsetup
