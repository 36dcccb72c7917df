// bvdemo-setup: makes the demo ready to sign on, once: the demo ERP company, its SQLite quote
// database with its data source, company slot 1, and the program users of the demo; then
// company slot 2 on the same ERP company with a quote database of the variant with quotas and
// the partner import (Defaults.Configure 2). Each step
// is skipped when what it makes is already there, so running it again changes nothing.
//
//   bvdemo-setup [--data FOLDER]
//
// Everything goes where the program looks: the ERP installation folder, the data folder and
// the machine settings (see the README's table of locations). Last come the demo company's
// sample quotes, stored once.
#include "SampleQuotes.h"

#include "bravanto/shell/modStart.h"

#include "cryption/modCryption.h"
#include "dbsetup/Schema.h"
#include "dbsetup/SlotStore.h"
#include "dbsetup/modDBSetup.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSources.h"
#include "platform/db/EngineAdmin.h"
#include "platform/db/Error.h"
#include "platform/erp/Session.h"
#include "platform/erpsim/CompanyData.h"
#include "platform/erpsim/Store.h"
#include "platform/settings/FileModes.h"
#include "platform/settings/KeyStore.h"
#include "platform/settings/Paths.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

const QString kCompany = QStringLiteral("SAMINC");
const QString kDatabase = QStringLiteral("bv") + kCompany;
constexpr int kSlot = 1;
// The variant with quotas and the partner import, on the same ERP company.
const QString kImportDatabase = QStringLiteral("bv") + kCompany + QStringLiteral("IMP");
constexpr int kImportSlot = 2;
// The Halvorne partner's item codes of the demo customer 1100 (data/demo/partner).
const char* const kPartnerItems[][3] = {{"123456", "FA0001", "Wood screw M"},
                                        {"234567", "TO0002", "Claw hammer L"},
                                        {"345678", "PW0003", "Cordless drill XL"}};

// The demo's program users; their program password is their ERP password.
const char* const kUsers[] = {"SALES1", "SALES2"};

void say(const QString& text) {
    std::printf("bvdemo-setup: %s\n", qPrintable(text));
}

bool fail(const QString& text) {
    std::fprintf(stderr, "bvdemo-setup: %s\n", qPrintable(text));
    return false;
}

bool makeErpCompany(const QString& dataFolder) {
    const QString file = erp::Session::companyFile(kCompany);
    if (QFileInfo::exists(file)) return true;
    settings::makePrivateFolder(erp::Session::installationDir());
    erp::sim::createCompanyFromData(erp::Session::installationDir(), kCompany, dataFolder, false);
    say(QStringLiteral("made the demo ERP company %1").arg(file));
    return true;
}

bool makeQuoteDatabase(QString& file, const QString& database = kDatabase) {
    const QString folder = settings::dataDir();
    settings::makePrivateFolder(folder);
    file = adodb::sqliteFilePath(folder, database);
    if (QFileInfo::exists(file)) {
        adodb::ConnectionParameters p;
        p.engine = adodb::eDBPervasive;
        p.file = file;
        p.mustExist = true;
        adodb::Connection connection;
        connection.open(p);
        if (dbsetup::Schema::inspect(connection) != dbsetup::SchemaState::Complete)
            return fail(QStringLiteral("%1 is there but is not a complete quote database; "
                                       "it was left alone")
                            .arg(file));
        return true;
    }
    const dbsetup::SchemaResult made = dbsetup::Schema::createSqliteDatabase(folder, database);
    if (!made.ok())
        return fail(QStringLiteral("the quote database could not be made: ") + made.message);
    say(QStringLiteral("made the quote database %1").arg(file));
    return true;
}

bool makeDataSource(const QString& file, const QString& database = kDatabase) {
    if (const auto source = adodb::findDataSource(database)) {
        if (source->engine == adodb::eDBPervasive && QFileInfo(source->database) == QFileInfo(file))
            return true;
        return fail(QStringLiteral("the data source %1 names another database; it was left "
                                   "alone")
                        .arg(database));
    }
    adodb::DataSource source;
    source.name = database;
    source.engine = adodb::eDBPervasive;
    source.database = file;
    source.description = QStringLiteral("Bravanto ODBC link to ") + database;
    adodb::addDataSource(source);
    say(QStringLiteral("made the data source %1").arg(database));
    return true;
}

bool makeSlot(int number = kSlot, const QString& database = kDatabase) {
    dbsetup::SlotStore store;
    const QString current = store.value(number, dbsetup::SlotStore::Value::APDB).trimmed();
    if (current == kCompany) return true;
    if (!current.isEmpty())
        return fail(QStringLiteral("company slot %1 holds the company %2; it was left alone")
                        .arg(number)
                        .arg(current));
    // The program's own first-start values, so the slot is set up like any other machine's.
    if (modDBSetup::Get_RegistryValue(settings::kProductKey, "Configured", "False")
            .compare("True", Qt::CaseInsensitive) != 0)
        modStart::Set_DefaultSettings();
    bvCompanyInformation slot;
    slot.APDB = kCompany;
    slot.BVDB = database;
    slot.DSN = database;
    slot.Number = number;
    slot.WhichEngine = adodb::eDBPervasive;
    bool ok = store.write(number, slot);
    ok = modDBSetup::Set_RegistryValue(settings::kProductKey, "Configured", "True") && ok;
    if (!ok) return fail(QStringLiteral("the machine settings could not be written"));
    say(QStringLiteral("stored %1 in company slot %2").arg(kCompany).arg(number));
    return true;
}

void openQuoteDatabase(adodb::Connection& connection, const QString& file) {
    adodb::ConnectionParameters p;
    p.engine = adodb::eDBPervasive;
    p.file = file;
    p.mustExist = true;
    connection.open(p);
}

bool makeUsers(const QString& file) {
    adodb::Connection connection;
    openQuoteDatabase(connection, file);
    for (const char* name : kUsers) {
        const QString user = QString::fromLatin1(name);
        adodb::Recordset found =
            connection.query(QStringLiteral("SELECT UserID FROM Users WHERE UserName = ?"), {user});
        if (!found.eof()) continue;
        const QString scrambled = modCryption::EncryptPWD(user);
        connection.execute(QStringLiteral("INSERT INTO Users (UserName, UserSAPWD, UserBVPWD, "
                                          "PriceOveride, IsActive) VALUES (?, ?, ?, 0, 1)"),
                           {user, scrambled, scrambled});
        say(QStringLiteral("added the program user %1").arg(user));
    }
    return true;
}

bool makeSampleQuotes(const QString& file) {
    const int stored = demo::storeSampleQuotes(file, kCompany);
    if (stored > 0) say(QStringLiteral("stored %1 sample quotes").arg(stored));
    return true;
}

// The import variant's settings row and the partner item codes of customer 1100.
bool makeImportVariant(const QString& file) {
    adodb::Connection connection;
    openQuoteDatabase(connection, file);
    connection.execute(QStringLiteral("UPDATE Defaults SET Configure = 2"));
    for (const auto& item : kPartnerItems) {
        adodb::Recordset found =
            connection.query(QStringLiteral("SELECT MapID FROM CustItemMap WHERE AccpacID = "
                                            "'1100' AND CustItem = ?"),
                             {QString::fromLatin1(item[0])});
        if (!found.eof()) continue;
        connection.execute(QStringLiteral("INSERT INTO CustItemMap (AccpacID, CustItem, APItem, "
                                          "Description) VALUES ('1100', ?, ?, ?)"),
                           {QString::fromLatin1(item[0]), QString::fromLatin1(item[1]),
                            QString::fromLatin1(item[2])});
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // The program's save functions report through message boxes; this tool shows no window, so
    // a box is printed as text and answered with its default button.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::ScriptedResponder::setStrict(true);
    ui::ScriptedResponder::setFailureHandler([](const QString& message) { fail(message); });
    QCommandLineParser p;
    p.setApplicationDescription("Makes the demo company ready to sign on.");
    p.addHelpOption();
    p.addOption(
        {"data", "Folder of the demo ERP company's data files.", "folder", BV_DEMO_DATA_DIR});
    p.process(app);
    try {
        QString file;
        QString importFile;
        const bool ok = makeErpCompany(p.value("data")) && makeQuoteDatabase(file) &&
                        makeDataSource(file) && makeSlot() && makeUsers(file) &&
                        makeSampleQuotes(file) && makeQuoteDatabase(importFile, kImportDatabase) &&
                        makeDataSource(importFile, kImportDatabase) &&
                        makeSlot(kImportSlot, kImportDatabase) && makeUsers(importFile) &&
                        makeImportVariant(importFile);
        return ok ? 0 : 1;
    } catch (const erp::sim::StoreFailure& f) {
        fail(f.description);
    } catch (const runtime::Error& e) {
        fail(e.description());
    }
    return 1;
}
