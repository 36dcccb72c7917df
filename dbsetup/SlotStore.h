#pragma once
#include "CompanyInformation.h"

#include "platform/settings/KeyStore.h"

#include <QString>
#include <initializer_list>
#include <utility>

namespace dbsetup {

// The five company slots of the machine-wide product key: keys "Database<n>" (n = 1-5) with
// their values, and below each the old user list "Database<n>\Users". The one place that knows
// how a slot is stored; the program, the setup library and the tools all go through it.
class SlotStore {
public:
    static constexpr int kSlots = 5;
    static constexpr int kUserPlaces = 14;

    // The values of a slot. Every name but Number carries the slot number ("APDB3").
    enum class Value { APDB, BVDB, DSN, Engine, Number, DBDSN, DBUser, DBPWD };

    // The slot's stored server login, unscrambled. A login without a user is none: its password
    // is not read then.
    struct Login {
        QString dataSource; // DBDSN<n>, as stored
        QString user;
        QString password;
    };

    // One place of the old user list, as stored (the passwords scrambled).
    struct UserPlace {
        QString user;
        QString password;
        QString bvPassword;
    };

    SlotStore();

    static QString key(int n);
    static QString usersKey(int n);
    static QString valueName(Value value, int n);

    // One value of slot n; the default when it is absent.
    QString value(int n, Value value, const QString& defaultValue = QString()) const;
    // False when it could not be written.
    bool setValue(int n, Value value, const QString& text);

    // Slot n's company id, database, data source, Number and engine. defaultNumber stands for
    // a missing Number; a Number or engine that is no whole number throws the type-mismatch
    // error.
    bvCompanyInformation read(int n, short defaultNumber = 0) const;
    // Slot n's Number; defaultNumber when it is absent. One that is no whole number throws the
    // type-mismatch error.
    short number(int n, short defaultNumber) const;
    // Writes those five values, in that order, with slot.Number as Number.
    bool write(int n, const bvCompanyInformation& slot);

    Login login(int n) const;
    // Stores the login scrambled, in the order user, password, data source.
    bool setLogin(int n, const Login& login);

    // The connection text of slot n's quote database: through the stored login when the engine
    // is not the embedded one and a login is stored, else through DSN<n>.
    QString connectionText(int n, int engine) const;

    UserPlace userPlace(int n, int j) const;
    // Frees slot n: company id, database and data source empty, engine "0", the login empty,
    // then every place of its user list empty. Number stays.
    bool clear(int n);
    // The fourteen places of the user list, each emptied in the order user, password, program
    // password.
    bool clearUserPlaces(int n);

private:
    // Writes each value in turn, also after one that could not be written.
    bool setValues(int n, std::initializer_list<std::pair<Value, QString>> values);

    settings::KeyStore m_store;
};

} // namespace dbsetup
