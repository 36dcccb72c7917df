#pragma once
#include "SignedOn.h"

#include "dbsetup/CompanyInformation.h"
#include "platform/db/Connection.h"
#include "platform/erp/Session.h"

#include <QString>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class TeskEditbox;

// The sign-on that the sign-on window and the switch window share: one run from the chosen
// company to an open connection and ERP session, the stored passwords and the checks it makes,
// the loading of the option lists, and the boxes of the sign-on.
namespace modGeneral {

// The program's user who needs no row of table Users.
inline const QString kAdminUser = QStringLiteral("ADMIN");

// How a sign-on run ended. Every outcome but SignedOn has shown its box already.
enum class SignOnOutcome {
    SignedOn,            // the result's state holds what was opened, for the window to take over
    Stopped,             // the engine was not defined, or an error was shown
    PasswordRefused,     // "Warning - Invalid Password" or "Warning - Inactive User"
    ErpRefused,          // the ERP refused the sign-on twice
    DatabaseUnreachable, // the quote database refused the connection twice
    EndProgram,          // "Incorrect Database" was answered Yes
};

// What the window asks of a run, and where the window's wording differs.
struct SignOnRequest {
    QString form;           // "frmLogin" / "frmSwitch": names the procedures in error boxes
    QString procedure;      // the run's own name in the general error box
    bool switching = false; // the switch's box wording, and only row 1 of Defaults counts
    QString companyText;    // the text of the selected company list entry
    int slotNumber = 0;     // its item data: the slot "Number", where the engine goes back to
    QString user;           // as typed
    QString password;       // as typed
    std::function<void()> remember; // run once the ERP session is open (Save_ConnectInfo)
    // Told what the run is doing while it brings an older quote database up to date, and
    // told an empty text when that is done.
    std::function<void(const QString&)> status;
};

// A request from a sign-on window's boxes: the selected company entry, the user and the
// password as typed. The window adds its names, its wording and its remember step.
SignOnRequest Typed_Request(const QComboBox& list, const QLineEdit& user,
                            const QLineEdit& password);

struct SignOnResult {
    SignOnOutcome outcome = SignOnOutcome::Stopped;
    signedOn::State state;
};

// The sign-on run: the slot of the chosen company, its engine (confirmed and written back when
// unknown), the quote database (one retry), the user's stored passwords and the password check,
// the ERP session (one retry), request.remember, and the check that the quote database belongs
// to the company. Touches nothing of the program's signed-on state; on SignedOn the caller takes
// the state over and then loads the option lists (Load_SignOnLists). companies may get the
// confirmed engine.
SignOnResult Run_SignOn(bvCompanyInformation (&companies)[5], const SignOnRequest& request);

// After a refused password or ERP sign-on, makes the window ready for another try: the focus in
// the password box, with OK off and the password selected after a refused password, the
// password emptied after a refused ERP sign-on. False for any other outcome.
bool Prepare_Retry(SignOnOutcome outcome, QPushButton& ok, TeskEditbox& password);

// A user's row of table Users as the sign-on reads it.
struct UserPasswords {
    QString SAPWD; // the ERP password, unscrambled
    QString BVPWD; // the program password, unscrambled
    bool found = false;
    bool active = true; // IsActive of the row
};

// The row of table Users whose UserName equals the trimmed user name. Errors show the database
// boxes naming procedure and give an empty result.
UserPasswords Load_UserPasswords(adodb::Connection& connection, const QString& userName,
                                 const QString& procedure);
// True when the typed password is accepted: always for ADMIN (the ERP proves it); otherwise
// compared by the system's password rule with the stored ERP password, or with the program
// password when security setting "008" is on.
bool Check_Password(const QString& userName, const QString& typed, const UserPasswords& stored,
                    const QString& procedure);
// True when the quote database belongs to the slot's company; a database whose first row of
// Defaults names no company is claimed for it. rowOneOnly: only the row with DefaultID 1 counts
// (the switch).
bool Check_APDatabaseName(adodb::Connection& connection, const bvCompanyInformation& slot,
                          bool rowOneOnly, const QString& procedure);
// The ERP option flags and the active rows of the option lists, of the signed-on company.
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
// Runs evaluate after each key typed in the password box (Enter as it goes down, before it signs
// on), and on no other event: the release of a key pressed elsewhere (the Tab that brought the
// focus in) does not count.
void Watch_PasswordKeys(TeskEditbox& password, std::function<void()> evaluate);

} // namespace modGeneral
