#include "modGeneral_start_signon.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "modGeneral_errors.h"
#include "modGeneral_settings.h"
#include "modStart.h"

#include "common/ProductNames.h"
#include "cryption/modCryption.h"
#include "dbsetup/Schema.h"
#include "dbsetup/Setup.h"
#include "dbsetup/SlotStore.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Numbers.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>

namespace modGeneral {
namespace {

const QString& kErpName = common::kErpProductName;
const QString kContact = QStringLiteral("Please contact Corvanel if this error occurs frequently.");

constexpr long kAuthenticationFailed = -2147217843; // 0x80040e4d
constexpr long kUnspecifiedError = -2147467259;     // 0x80004005
constexpr long kPermissionDenied = -2147217911;     // 0x80040e09

// The engine a user sees named: the shared server engine or the embedded one.
QString engineName(int engine) {
    return engine == adodb::eDBSQLServer ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}

bool Is_SignOnRefusal(long number) {
    return number == kAuthenticationFailed || number == kUnspecifiedError ||
           number == kPermissionDenied;
}

// Runs open on a new object; a refusal is tried once more at once with another new object.
// Null when both were refused.
template <class T, class Open> std::unique_ptr<T> Open_WithRetry(Open open) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto object = std::make_unique<T>();
        try {
            open(*object);
            return object;
        } catch (const runtime::Error& e) {
            if (!Is_SignOnRefusal(e.number())) throw;
        }
    }
    return nullptr;
}

std::unique_ptr<erp::Session> SignOn_Accpac(const QString& user, const QString& password,
                                            const QString& companyId) {
    return Open_WithRetry<erp::Session>([&](erp::Session& session) {
        session.signOn(user, password, companyId, QDate::currentDate(), 0);
    });
}

std::unique_ptr<adodb::Connection> Open_QuoteDatabase(const bvCompanyInformation& slot,
                                                      int position) {
    const QString text = dbsetup::SlotStore().connectionText(position, slot.WhichEngine);
    return Open_WithRetry<adodb::Connection>(
        [&](adodb::Connection& connection) { connection.open(text); });
}

// A slot whose engine is not known yet asks for it and keeps the answer, in the slot and in
// the machine settings of the slot numbered slotNumber.
void Confirm_SlotEngine(bvCompanyInformation& slot, int slotNumber) {
    if (slot.WhichEngine != adodb::eDBNone) return;
    bool winXP = g_bolWinXP;
    QString name = slot.BVDB;
    slot.WhichEngine = Setup().Confirm_Engine(winXP, name);
    dbsetup::SlotStore().setValue(slotNumber, dbsetup::SlotStore::Value::Engine,
                                  QString::number(slot.WhichEngine));
}

// The slot position (1-5) of the chosen list entry: the slot carrying its number and company
// id. Several slots may name the same ERP company (each with its own quote database), so the
// company id alone cannot tell them apart; it only decides where no slot carries the number.
// 0 when no slot names the company.
int Find_SlotPosition(const bvCompanyInformation (&companies)[5], const SignOnRequest& request) {
    for (int i = 0; i < 5; ++i)
        if (companies[i].Number == request.slotNumber && companies[i].APDB == request.companyText)
            return i + 1;
    for (int i = 0; i < 5; ++i)
        if (companies[i].APDB == request.companyText) return i + 1;
    return 0;
}

void Show_EngineNotDefined() {
    ui::MsgBox(QStringLiteral("The Bravanto database has not been defined.\r\n\n"
                              "Please define which database engine the database\r\n"
                              "needs to use and try again."),
               ui::vbExclamation | ui::vbOKOnly, QStringLiteral("Database Engine Not Defined"));
}

void Show_InvalidPassword() {
    ui::MsgBox(QStringLiteral("Your Password is incorrect.\r\nPlease enter your password again."),
               ui::vbExclamation | ui::vbOKOnly, QStringLiteral("Warning - Invalid Password"));
}

void Show_InactiveUser() {
    ui::MsgBox(QStringLiteral("Your User Name is not active in Bravanto.\r\n"
                              "Please contact your Bravanto administrator."),
               ui::vbExclamation | ui::vbOKOnly, QStringLiteral("Warning - Inactive User"));
}

// "SQL Server Connection Failed" / "Pervasive Connection Failed"; the switch writes "system"
// in lower case.
void Show_DatabaseConnectionFailed(int engine, const bvCompanyInformation& slot,
                                   bool switchWording) {
    const QString name = engineName(engine);
    const QString system = switchWording ? QStringLiteral("system") : QStringLiteral("System");
    const QString indent =
        engine == adodb::eDBSQLServer ? QStringLiteral("  ") : QStringLiteral("    ");
    const QString text =
        modStart::kProgramTitle + QStringLiteral(" was unable to connect to the ") + name +
        QStringLiteral(" database.\r\n\nPlease ensure the following:\r\n  - ") + name +
        QStringLiteral(" is running\r\n  - the current Windows user has a valid ") + name +
        QStringLiteral(" login and user rights\r\n  - check that you have a valid ODBC ") + system +
        QStringLiteral(" DSN named '") + slot.DSN + QStringLiteral("',\r\n") + indent +
        QStringLiteral("that is connected to the Bravanto database named '") + slot.BVDB +
        QStringLiteral("'\r\n\n") + kContact;
    ui::MsgBox(text, ui::vbCritical | ui::vbOKOnly, name + QStringLiteral(" Connection Failed"));
}

void Show_AccpacConnectionFailed(const QString& companyText) {
    const QString text =
        modStart::kProgramTitle + QStringLiteral(" was unable to connect to ") + companyText +
        QStringLiteral(".\r\n\nPlease ensure the following:\r\n  - the ") + kErpName +
        QStringLiteral(" System Manager is installed locally\r\n"
                       "  - at least one IAP User is available\r\n"
                       "  - your username and password are valid\r\n"
                       "  - all the proper ") +
        kErpName + QStringLiteral(" modules are installed\r\n\n") + kContact;
    ui::MsgBox(text, ui::vbCritical | ui::vbOKOnly,
               kErpName + QStringLiteral(" Connection Failed"));
}

// "Incorrect Database": true when the answer is Yes (end the program).
bool Ask_IncorrectDatabase() {
    const QString text =
        QStringLiteral("The database opened does not belong to the ") + kErpName +
        QStringLiteral("\r\ncompany that it was created for. To avoid data corruption\r\n"
                       "it is recommended that the Bravanto program be terminated.\r\n\n"
                       "Terminate the program now?");
    return ui::MsgBox(text, ui::vbExclamation | ui::vbYesNo,
                      QStringLiteral("Incorrect Database")) == ui::vbYes;
}

// The run without its error handler: each step ends the run with its outcome.
SignOnOutcome Run_Steps(bvCompanyInformation (&companies)[5], const SignOnRequest& request,
                        signedOn::State& state) {
    const int position = Find_SlotPosition(companies, request);
    if (position == 0) throw runtime::Error::standard(runtime::errSubscript);
    bvCompanyInformation& slot = companies[position - 1];
    Confirm_SlotEngine(slot, request.slotNumber);
    if (slot.WhichEngine != adodb::eDBSQLServer && slot.WhichEngine != adodb::eDBPervasive) {
        Show_EngineNotDefined();
        return SignOnOutcome::Stopped;
    }

    std::unique_ptr<adodb::Connection> connection = Open_QuoteDatabase(slot, position);
    if (!connection) {
        Show_DatabaseConnectionFailed(slot.WhichEngine, slot, request.switching);
        return SignOnOutcome::DatabaseUnreachable;
    }

    // The password, against the users of the company chosen.
    const UserPasswords stored = Load_UserPasswords(
        *connection, request.user, request.form + QStringLiteral(".Load_UserPasswords"));
    if (!Check_Password(request.user, request.password, stored,
                        request.form + QStringLiteral(".Check_Password"))) {
        Show_InvalidPassword();
        return SignOnOutcome::PasswordRefused;
    }
    if (stored.found && !stored.active) {
        Show_InactiveUser();
        return SignOnOutcome::PasswordRefused;
    }

    ui::HourglassGuard busy;
    // A quote database made by an earlier version gets the tables and indexes added since,
    // which in a large one takes a while: the window says so.
    bool upgrading = false;
    const auto told = [&](int done, int total) {
        upgrading = true;
        if (request.status) request.status(dbsetup::Schema::upgradeText(done, total));
    };
    try {
        const auto upgraded = qScopeGuard([&] {
            if (upgrading && request.status) request.status(QString());
        });
        dbsetup::Schema::upgradeIfOlder(*connection, told);
    } catch (const adodb::Error& e) {
        ErrorMessenger(e.number(), e.description(), QString(),
                       request.form + QStringLiteral(".Upgrade_QuoteDatabase"));
    }
    // The ERP session: ADMIN with the typed password, every other user with the stored one.
    const QString user = request.user.trimmed();
    const QString password =
        user == kAdminUser ? request.password.trimmed() : stored.SAPWD.toUpper();
    std::unique_ptr<erp::Session> session = SignOn_Accpac(user, password, slot.APDB);
    if (!session) {
        busy.release();
        Show_AccpacConnectionFailed(request.companyText);
        return SignOnOutcome::ErpRefused;
    }

    if (request.remember) request.remember();
    if (!Check_APDatabaseName(*connection, slot, request.switching,
                              request.form + QStringLiteral(".Check_APDatabaseName"))) {
        busy.release();
        if (Ask_IncorrectDatabase()) return SignOnOutcome::EndProgram;
    }
    state.connection = std::move(connection);
    state.session = std::move(session);
    state.engine = slot.WhichEngine;
    state.dbIndex = short(position - 1);
    return SignOnOutcome::SignedOn;
}

} // namespace

SignOnRequest Typed_Request(const QComboBox& list, const QLineEdit& user,
                            const QLineEdit& password) {
    SignOnRequest request;
    request.companyText = list.currentText();
    request.slotNumber = list.currentData().toInt();
    request.user = user.text();
    request.password = password.text();
    return request;
}

SignOnResult Run_SignOn(bvCompanyInformation (&companies)[5], const SignOnRequest& request) {
    SignOnResult result;
    try {
        result.outcome = Run_Steps(companies, request, result.state);
    } catch (const runtime::Error& e) {
        result = SignOnResult();
        if (e.number() != adodb::adErrObjectOpen)
            ErrorMessenger(e.number(), e.description(), QString(), request.procedure);
    }
    return result;
}

bool Prepare_Retry(SignOnOutcome outcome, QPushButton& ok, TeskEditbox& password) {
    switch (outcome) {
    case SignOnOutcome::PasswordRefused:
        ok.setEnabled(false);
        password.setFocus();
        password.HighlightText();
        return true;
    case SignOnOutcome::ErpRefused:
        password.clear();
        password.setFocus();
        return true;
    default:
        return false;
    }
}

UserPasswords Load_UserPasswords(adodb::Connection& connection, const QString& userName,
                                 const QString& procedure) {
    UserPasswords result;
    reporterFor(connection).run(procedure, [&] {
        adodb::Recordset rs = connection.query(
            QStringLiteral("SELECT UserSAPWD, UserBVPWD, IsActive FROM Users WHERE UserName = ?"),
            {userName.trimmed()});
        if (!rs.eof()) {
            result.found = true;
            if (!rs.field(QStringLiteral("UserSAPWD")).isNull())
                result.SAPWD = Decrypt(rs.field(QStringLiteral("UserSAPWD")).toString());
            if (!rs.field(QStringLiteral("UserBVPWD")).isNull())
                result.BVPWD = Decrypt(rs.field(QStringLiteral("UserBVPWD")).toString());
            result.active = rs.field(QStringLiteral("IsActive")).toInt() != 0;
        }
    });
    return result;
}

bool Check_Password(const QString& userName, const QString& typed, const UserPasswords& stored,
                    const QString& procedure) {
    return reporter().run(procedure, false, [&] {
        if (userName.trimmed() == kAdminUser) return true;
        bool ok = false;
        const int programPasswords =
            Get_SecurityValue(QStringLiteral("008"), QStringLiteral("0")).trimmed().toInt(&ok);
        if (!ok) throw runtime::Error::standard(runtime::errTypeMismatch);
        return modCryption::passwordsMatch(typed,
                                           programPasswords == 0 ? stored.SAPWD : stored.BVPWD);
    });
}

bool Check_APDatabaseName(adodb::Connection& connection, const bvCompanyInformation& slot,
                          bool rowOneOnly, const QString& procedure) {
    return reporterFor(connection).run(procedure, false, [&] {
        adodb::Recordset rs;
        rs.open(rowOneOnly ? QStringLiteral("SELECT DefaultID, Company FROM Defaults "
                                            "WHERE DefaultID = 1")
                           : QStringLiteral("SELECT DefaultID, Company FROM Defaults "
                                            "ORDER BY DefaultID"),
                connection, adodb::LockType::Optimistic);
        if (rs.eof()) return false;
        const QString company = slot.APDB.trimmed();
        if (rs.field(QStringLiteral("Company")).isNull()) {
            // A new quote database belongs to the first company that signs on to it.
            rs.field(QStringLiteral("Company")).setValue(company);
            rs.update();
            return true;
        }
        for (; !rs.eof(); rs.moveNext())
            if (rs.field(QStringLiteral("Company")).toString().trimmed() == company) return true;
        return false;
    });
}

void Load_SignOnLists() {
    Check_MultiCurrency();
    Check_FractionalQty();
    Get_QuoteStatus(false);
    Get_QuoteType(false);
    Get_QuoteConfid(false);
    Get_Reasons(false);
}

void Load_ConnectInfo(short& dbNumber, QLineEdit& password, const QString& procedure) {
    reporter().run(procedure, [&] {
        bool ok = false;
        const double number =
            settings::getSetting(kAppName, QStringLiteral("ConnectInfo"),
                                 QStringLiteral("APDatabase"), QStringLiteral("0"))
                .trimmed()
                .toDouble(&ok);
        // A remembered slot that is no number is passed over; one beyond 16 bits is an error.
        if (ok) dbNumber = runtime::CInt(number);
        password.setText(Decrypt(settings::getSetting(kAppName, Slot_UserSection(dbNumber),
                                                      QStringLiteral("SavedPWD"), QString())));
    });
}

void Load_DatabaseInfo(bvCompanyInformation (&companies)[5], QComboBox& list, short dbNumber,
                       const QString& procedure) {
    reporter().run(procedure, [&] {
        const dbsetup::SlotStore store;
        for (int n = 1; n <= dbsetup::SlotStore::kSlots; ++n)
            companies[n - 1] = store.read(n);
        int noted = -1;
        {
            // Only the final selection counts as a pick.
            const QSignalBlocker quiet(&list);
            list.clear();
            for (const bvCompanyInformation& company : companies) {
                if (company.APDB.trimmed().isEmpty()) continue;
                list.addItem(company.APDB, int(company.Number));
                if (company.Number == dbNumber) noted = list.count() - 1;
            }
            list.setCurrentIndex(-1);
        }
        list.setCurrentIndex(noted);
    });
}

bool OK_Allowed(const QComboBox& list, const QLineEdit& user, const QLineEdit& password) {
    return list.currentIndex() >= 0 && !user.text().trimmed().isEmpty() &&
           !password.text().isEmpty();
}

void Watch_PasswordKeys(TeskEditbox& password, std::function<void()> evaluate) {
    auto typed = std::make_shared<bool>(false);
    auto check = std::make_shared<std::function<void()>>(std::move(evaluate));
    // Enter changes no text and signs on at once: it is checked as it goes down, so that it
    // finds the state as it is now, and its release leaves OK as the sign-on left it.
    QObject::connect(&password, &TeskEditbox::KeyDown, &password, [typed, check](int& key, int&) {
        if (key == ui::vbKeyReturn) {
            *typed = false;
            (*check)();
            return;
        }
        *typed = true;
    });
    QObject::connect(&password, &TeskEditbox::KeyUp, &password, [typed, check](int&, int&) {
        if (!*typed) return;
        *typed = false;
        (*check)();
    });
}

} // namespace modGeneral
