#pragma once
#include "dbsetup/CompanyInformation.h"
#include "platform/erp/Session.h"

#include <QString>
#include <memory>

class QComboBox;
class QLineEdit;

// What the sign-on window and the switch window share of the sign-on: the quote database's
// connection text, the stored passwords of table Users, the password and database checks, the
// loading of the option lists, and the boxes of the sign-on.
namespace modGeneral {

// The program's user who needs no row of table Users.
inline const QString kAdminUser = QStringLiteral("ADMIN");

// A user's row of table Users as the sign-on reads it.
struct UserPasswords {
    QString SAPWD; // the ERP password, unscrambled
    QString BVPWD; // the program password, unscrambled
    bool found = false;
    bool active = true; // IsActive of the row
};

// The errors of a refused sign-on or an unreachable database, which the sign-on tries once more
// at once: authentication failed, unspecified error, permission denied.
bool Is_SignOnRefusal(long number);

// Signs a new ERP session on to a company, trying once more with a new session after a
// refusal. Null when both tries were refused; other failures are thrown.
std::unique_ptr<erp::Session> SignOn_Accpac(const QString& user, const QString& password,
                                            const QString& companyId);

// The connection text of a slot's quote database. Engine 1: through DBDSN<n> with the slot's
// stored database login when one is stored, else DSN<n>; engine 2: DSN<n>. Empty for any other
// engine. position is the slot position 1-5.
QString Quote_ConnectionText(const bvCompanyInformation& slot, int position);

// The row of table Users whose UserName equals the trimmed user name, on g_cnnBV. Errors show
// the database boxes naming procedure and give an empty result.
UserPasswords Load_UserPasswords(const QString& userName, const QString& procedure);
// True when the typed password is accepted: always for ADMIN (the ERP proves it); otherwise
// compared, trimmed and in capitals, with the stored ERP password, or with the program password
// when security setting "008" is on.
bool Check_Password(const QString& userName, const QString& typed, const UserPasswords& stored,
                    const QString& procedure);
// True when the quote database of g_cnnBV belongs to the slot's company; a database whose first
// row of Defaults names no company is claimed for it. rowOneOnly: only the row with DefaultID 1
// counts (the switch).
bool Check_APDatabaseName(const bvCompanyInformation& slot, bool rowOneOnly,
                          const QString& procedure);
// The ERP option flags and the active rows of the option lists.
void Load_SignOnLists();

// The sign-on and switch windows' lists. Load_ConnectInfo restores the remembered slot number
// (a stored value that is no number is passed over) and the saved password of that slot;
// Load_DatabaseInfo reads the five slots and lists the configured companies in slot order, the
// item data being the slot number, and selects the entry of dbNumber (none when no entry has it).
void Load_ConnectInfo(short& dbNumber, QLineEdit& password, const QString& procedure);
void Load_DatabaseInfo(bvCompanyInformation (&companies)[5], QComboBox& list, short dbNumber,
                       const QString& procedure);
// OK may be pressed: a company is selected, a user id typed and a password given.
bool OK_Allowed(const QComboBox& list, const QLineEdit& user, const QLineEdit& password);
// The first slot position (1-5) whose company id is the text exactly; 0 when none.
int Find_SlotPosition(const bvCompanyInformation (&companies)[5], const QString& companyId);

// The boxes of the sign-on.
void Show_EngineNotDefined();
void Show_InvalidPassword();
void Show_InactiveUser();
// "SQL Server Connection Failed" / "Pervasive Connection Failed"; the switch writes "system"
// in lower case.
void Show_DatabaseConnectionFailed(int engine, const bvCompanyInformation& slot,
                                   bool switchWording);
void Show_AccpacConnectionFailed(const QString& companyText);
// "Incorrect Database": true when the answer is Yes (end the program).
bool Ask_IncorrectDatabase();

} // namespace modGeneral
