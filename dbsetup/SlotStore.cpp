/*
 * Maps the values of a company slot to names under the machine store's keys and converts them
 * between stored text and typed fields. Reads and writes pass through key or usersKey for the
 * place, and single values through valueName for the name. The compound methods build on value and
 * setValue, while the user list goes straight to m_store. Nothing is cached here, so a method asks
 * the store again on each call. Writes are separate steps: a false result can leave some values
 * new and others old.
 */
#include "SlotStore.h"

#include "modDBSetup.h"

#include "platform/db/DataSources.h"
#include "platform/db/Types.h"
#include "platform/runtime/Error.h"

#include <QtGlobal>
#include <climits>
#include <iterator>

namespace dbsetup {
namespace {

// The stored names of a slot's values, in the order of SlotStore::Value.
struct StoredName {
    const char* stem;
    bool numbered; // followed by the slot number
};
constexpr StoredName kValueNames[] = {{"APDB", true},   {"BVDB", true},    {"DSN", true},
                                      {"Engine", true}, {"Number", false}, {"DBDSN", true},
                                      {"DBUser", true}, {"DBPWD", true}};
// Catches a value added to the enum without a name here, or the reverse: 8 names against DBPWD at
// index 7, plus 1. It relies on DBPWD staying the last enumerator, and it does not notice two
// names in the wrong order.
static_assert(std::size(kValueNames) == std::size_t(SlotStore::Value::DBPWD) + 1);

// A place of the user list: its values, each followed by the place number, in the order of
// SlotStore::UserPlace.
constexpr const char* kPlaceNames[] = {"User", "Password", "BVPwd"};

// Blanks around the number are accepted, so " 3 " gives 3. Empty text, "2.5" and a number outside
// low to high all throw the same type-mismatch error.
int wholeNumber(const QString& text, int low, int high) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (!ok || number < low || number > high)
        throw runtime::Error::standard(runtime::errTypeMismatch);
    return number;
}

} // namespace

SlotStore::SlotStore() : m_store(settings::machineStore()) {}

// Slot 3 gives the product key followed by "\Database3". The number is not checked against kSlots,
// so callers keep it within 1-5.
QString SlotStore::key(int n) {
    return settings::kProductKey + QStringLiteral("\\Database") + QString::number(n);
}

QString SlotStore::usersKey(int n) {
    return key(n) + QStringLiteral("\\Users");
}

// For slot 3, APDB becomes "APDB3" while Number stays "Number"; the slot's own key keeps the
// Numbers of different slots apart.
QString SlotStore::valueName(Value value, int n) {
    const StoredName& name = kValueNames[int(value)];
    const QString stem = QString::fromLatin1(name.stem);
    return name.numbered ? stem + QString::number(n) : stem;
}

QString SlotStore::value(int n, Value value, const QString& defaultValue) const {
    return m_store.value(key(n), valueName(value, n), defaultValue);
}

bool SlotStore::setValue(int n, Value value, const QString& text) {
    return m_store.setValue(key(n), valueName(value, n), text);
}

bool SlotStore::setValues(int n, std::initializer_list<std::pair<Value, QString>> values) {
    bool ok = true;
    // The write stands before "&& ok" on purpose: the other way round, the first failure would
    // short-circuit the writes after it.
    for (const auto& [value, text] : values)
        ok = setValue(n, value, text) && ok;
    return ok;
}

bvCompanyInformation SlotStore::read(int n, short defaultNumber) const {
    bvCompanyInformation slot;
    slot.APDB = value(n, Value::APDB);
    slot.BVDB = value(n, Value::BVDB);
    slot.DSN = value(n, Value::DSN);
    slot.Number = number(n, defaultNumber);
    // A missing engine counts as "0", which is eDBNone. Any whole number that fits an int passes,
    // so callers must be ready for values that are no known engine.
    slot.WhichEngine = wholeNumber(value(n, Value::Engine, QStringLiteral("0")), INT_MIN, INT_MAX);
    return slot;
}

// The range check comes before the cast, so the cast loses nothing: a stored "40000" throws
// instead of wrapping to a negative number.
short SlotStore::number(int n, short defaultNumber) const {
    return short(
        wholeNumber(value(n, Value::Number, QString::number(defaultNumber)), -32768, 32767));
}

bool SlotStore::write(int n, const bvCompanyInformation& slot) {
    return setValues(n, {{Value::APDB, slot.APDB},
                         {Value::BVDB, slot.BVDB},
                         {Value::DSN, slot.DSN},
                         {Value::Engine, QString::number(slot.WhichEngine)},
                         {Value::Number, QString::number(slot.Number)}});
}

SlotStore::Login SlotStore::login(int n) const {
    Login login;
    login.user = modDBSetup::Decrypt(value(n, Value::DBUser));
    // Returns with all three fields empty, the data source too, so testing the user is enough to
    // tell whether a login is stored.
    if (login.user.isEmpty()) return login;
    login.password = modDBSetup::Decrypt(value(n, Value::DBPWD).trimmed());
    login.dataSource = value(n, Value::DBDSN);
    return login;
}

bool SlotStore::setLogin(int n, const Login& login) {
    return setValues(n, {{Value::DBUser, modDBSetup::Encrypt(login.user)},
                         {Value::DBPWD, modDBSetup::Encrypt(login.password)},
                         {Value::DBDSN, login.dataSource}});
}

QString SlotStore::connectionText(int n, int engine) const {
    // The engine is the caller's argument, not the slot's stored one. Every value but
    // eDBPervasive, eDBNone included, tries the stored login first and falls back to DSN<n> when
    // there is none.
    if (engine != adodb::eDBPervasive) {
        // A server data source holds no login of its own: the slot's goes with it.
        const Login stored = login(n);
        if (!stored.user.isEmpty())
            return adodb::dataSourceConnectionText(stored.dataSource, stored.user, stored.password);
    }
    return adodb::buildConnectionText({{QStringLiteral("DSN"), value(n, Value::DSN)}});
}

SlotStore::UserPlace SlotStore::userPlace(int n, int j) const {
    // Places count from 1, not 0. Place 3 reads User3, Password3 and BVPwd3.
    Q_ASSERT(j >= 1 && j <= kUserPlaces);
    const QString users = usersKey(n);
    const QString place = QString::number(j);
    QString values[std::size(kPlaceNames)];
    for (std::size_t i = 0; i < std::size(kPlaceNames); ++i)
        values[i] = m_store.value(users, QString::fromLatin1(kPlaceNames[i]) + place, QString());
    // Filled by position, so kPlaceNames and the fields of UserPlace must keep the same order.
    return {values[0], values[1], values[2]};
}

bool SlotStore::clear(int n) {
    const bool ok = setValues(n, {{Value::APDB, QString()},
                                  {Value::BVDB, QString()},
                                  {Value::DSN, QString()},
                                  {Value::Engine, QStringLiteral("0")},
                                  {Value::DBUser, QString()},
                                  {Value::DBPWD, QString()},
                                  {Value::DBDSN, QString()}});
    // The user list is emptied even when one of the seven writes above failed; with ok first, it
    // would be skipped then.
    return clearUserPlaces(n) && ok;
}

bool SlotStore::clearUserPlaces(int n) {
    const QString users = usersKey(n);
    bool ok = true;
    for (int j = 1; j <= kUserPlaces; ++j)
        for (const char* name : kPlaceNames)
            ok = m_store.setValue(users, QString::fromLatin1(name) + QString::number(j),
                                  QString()) &&
                 ok;
    return ok;
}

} // namespace dbsetup
