// bvdemo-setup: makes the demo ready to sign on: the demo ERP companies with their dates brought
// to today, each with the data source named like it (the direct way into its database), and two
// company slots, one on each of the first two companies, each with its own quote database, data
// source, settings row (configured, so no first screen asks for the configuration) and the
// program users of the demo. Slot 1 also gets the sample quotes; slot 2 is the variant with
// quotas and the partner import (Defaults.Configure 2) with the partner item codes of customer
// 1100 and a quota of its own to draw on, and the partners' sample files are copied into the
// data folder. The third company has no
// slot: it waits for the company setup. Each step is skipped when what it makes is already there,
// so running it again changes nothing. What someone changed since (a data source or slot the
// company setup pointed elsewhere) is left as it is and named; the run still ends well, so the
// program starts with what is there. Only a step that could not be done ends it with 1.
//
//   bvdemo-setup [--data FOLDER] [--server HOST[:PORT] --login USER]
//
// Everything goes where the program looks: the ERP installation folder, the data folder and
// the machine settings (see the README's table of locations). The quote databases are SQLite
// files in the data folder, or with --server databases of that PostgreSQL server, reached with
// the login (its password from PGPASSWORD) that the slots then keep.
#include "SampleQuotes.h"

#include "bravanto/shell/modStart.h"
#include "tools/demodates/DemoDates.h"

#include "cryption/modCryption.h"
#include "dbsetup/Schema.h"
#include "dbsetup/SlotStore.h"
#include "dbsetup/modDBSetup.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSources.h"
#include "platform/db/EngineAdmin.h"
#include "platform/db/Error.h"
#include "platform/erp/Session.h"
#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/CompanyData.h"
#include "platform/erpsim/Store.h"
#include "platform/settings/FileModes.h"
#include "platform/settings/KeyStore.h"
#include "platform/settings/Paths.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

namespace {

// The demo's ERP companies: the same data under their own ids and names, so the sign-on list
// and the quote window tell them apart.
struct DemoCompany {
    QString id;
    QString name;
};
const DemoCompany kCompanies[] = {
    {QStringLiteral("SAMINC"), QStringLiteral("Sample Industries Inc.")},
    {QStringLiteral("SAMLTD"), QStringLiteral("Sample Trading Ltd.")},
    {QStringLiteral("SAMCON"), QStringLiteral("Sample Contracting Co.")},
};

// The two slots.
struct DemoSlot {
    int number;
    QString company;
    QString database;
    int configure; // the settings row's variant
};
const DemoSlot kMainSlot{1, kCompanies[0].id, QStringLiteral("bv") + kCompanies[0].id, 1};
// The variant with quotas and the partner import.
const DemoSlot kImportSlot{2, kCompanies[1].id, QStringLiteral("bv") + kCompanies[1].id, 2};

// The location of new quotes: the demo ERP's main warehouse (data/demo/IC0370.csv).
const char kDefaultLocation[] = "1";
const char kDefaultStructure[] = "STD";

// The Halvorne partner's item codes of the demo customer 1100 (data/demo/partner).
const char* const kPartnerItems[][3] = {{"123456", "FA0001", "Wood screw M"},
                                        {"234567", "TO0002", "Claw hammer L"},
                                        {"345678", "PW0003", "Cordless drill XL"}};

// The quotas of slot 2: customer 1100 may draw kQuota units in the twelve months from the first
// day of the month of the set-up; a unit ordered of these categories draws so many units.
const char kQuotaCustomer[] = "1100";
const int kQuota = 500;
const std::pair<const char*, int> kQuotaCategories[] = {{"TOOL", 1}, {"POWR", 2}};

// The demo's program users; their program password is their ERP password.
const char* const kUsers[] = {"SALES1", "SALES2"};

// Where the quote databases go: the data folder, or a PostgreSQL server under a login.
struct Target {
    std::optional<adodb::ServerLogin> server;
    adodb::Engine engine() const { return server ? adodb::eDBSQLServer : adodb::eDBPervasive; }
};

void say(const QString& text) {
    std::printf("bvdemo-setup: %s\n", qPrintable(text));
}

bool fail(const QString& text) {
    std::fprintf(stderr, "bvdemo-setup: %s\n", qPrintable(text));
    return false;
}

// What a step found: done (or already there), something of someone else's left as it was, or a
// failure.
enum class Outcome { Ready, LeftAlone, Failed };

Outcome leftAlone(const QString& text) {
    std::fprintf(stderr, "bvdemo-setup: %s; it was left alone\n", qPrintable(text));
    return Outcome::LeftAlone;
}

Outcome outcome(bool ok) {
    return ok ? Outcome::Ready : Outcome::Failed;
}

// The data is written for one company; a company made from it under another id takes that id
// and its own name, and its users keep their rights in it.
void renameCompany(erp::sim::Store& store, const DemoCompany& company) {
    const erp::sim::Catalogue& views = erp::sim::Catalogue::instance();
    store.inTransaction([&] {
        store.execute(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?")
                          .arg(store.quoted(views.view("CS0001")->table), store.quoted("ORGID"),
                               store.quoted("CONAME")),
                      {company.id, company.name});
        store.execute(
            QStringLiteral("UPDATE %1 SET %2 = ?")
                .arg(store.quoted(views.view("AS0002")->table), store.quoted("COMPANYID")),
            {company.id});
    });
}

bool makeErpCompany(const DemoCompany& company, const QString& dataFolder) {
    const QString file = erp::Session::companyFile(company.id);
    if (QFileInfo::exists(file)) return true;
    settings::makePrivateFolder(erp::Session::installationDir());
    erp::sim::createCompanyFromData(erp::Session::installationDir(), company.id, dataFolder, false);
    const auto store = erp::sim::Store::openSqlite(file, {});
    renameCompany(*store, company);
    const int days = demo::bringDatesTo(*store, QDate::currentDate());
    say(QStringLiteral("made the demo ERP company %1 (dates moved by %2 days)")
            .arg(file)
            .arg(days));
    return true;
}

Outcome makeSqliteDatabase(const QString& database, adodb::ConnectionParameters& p) {
    const QString folder = settings::dataDir();
    settings::makePrivateFolder(folder);
    p.engine = adodb::eDBPervasive;
    p.file = adodb::sqliteFilePath(folder, database);
    p.mustExist = true;
    if (QFileInfo::exists(p.file)) {
        adodb::Connection connection;
        connection.open(p);
        if (dbsetup::Schema::inspect(connection) != dbsetup::SchemaState::Complete)
            return leftAlone(
                QStringLiteral("%1 is there but is not a complete quote database").arg(p.file));
        return Outcome::Ready;
    }
    const dbsetup::SchemaResult made = dbsetup::Schema::createSqliteDatabase(folder, database);
    if (!made.ok())
        return outcome(
            fail(QStringLiteral("the quote database could not be made: ") + made.message));
    say(QStringLiteral("made the quote database %1").arg(p.file));
    return Outcome::Ready;
}

Outcome makeServerDatabase(const adodb::ServerLogin& login, const QString& database,
                           adodb::ConnectionParameters& p) {
    const dbsetup::SchemaResult made = dbsetup::Schema::createServerDatabase(login, database);
    if (!made.ok())
        return outcome(
            fail(QStringLiteral("the quote database could not be made: ") + made.message));
    if (made.outcome == dbsetup::SchemaResult::Created)
        say(QStringLiteral("made the quote database %1 on %2").arg(database, login.host));
    p = adodb::serverParameters(login, database);
    return Outcome::Ready;
}

// The quote database of a slot; p is what opens it.
Outcome makeQuoteDatabase(const Target& target, const QString& database,
                          adodb::ConnectionParameters& p) {
    return target.server ? makeServerDatabase(*target.server, database, p)
                         : makeSqliteDatabase(database, p);
}

Outcome makeDataSource(const QString& name, const adodb::ConnectionParameters& p) {
    adodb::DataSource source = adodb::dataSourceFor(name, p);
    if (const auto found = adodb::findDataSource(name)) {
        if (adodb::sameDatabase(*found, source)) return Outcome::Ready;
        return leftAlone(QStringLiteral("the data source %1 leads to another database (%2)")
                             .arg(name, adodb::describeDatabase(*found)));
    }
    source.description = QStringLiteral("Bravanto ODBC link to ") + name;
    adodb::addDataSource(source);
    say(QStringLiteral("made the data source %1").arg(name));
    return Outcome::Ready;
}

// The data source named like the company that reaches the ERP company's own database, for the
// finders that search it directly when the quote database is on a server.
Outcome makeErpDataSource(const DemoCompany& company) {
    adodb::ConnectionParameters p;
    p.engine = adodb::eDBPervasive;
    p.file = erp::Session::companyFile(company.id);
    return makeDataSource(company.id, p);
}

Outcome makeSlot(const DemoSlot& demoSlot, const Target& target) {
    dbsetup::SlotStore store;
    const int number = demoSlot.number;
    const QString current = store.value(number, dbsetup::SlotStore::Value::APDB).trimmed();
    if (current == demoSlot.company) return Outcome::Ready;
    if (!current.isEmpty())
        return leftAlone(
            QStringLiteral("company slot %1 holds the company %2").arg(number).arg(current));
    // The program's own first-start values, so the slot is set up like any other machine's.
    if (modDBSetup::Get_RegistryValue(settings::kProductKey, "Configured", "False")
            .compare("True", Qt::CaseInsensitive) != 0)
        modStart::Set_DefaultSettings();
    bvCompanyInformation slot;
    slot.APDB = demoSlot.company;
    slot.BVDB = demoSlot.database;
    slot.DSN = demoSlot.database;
    slot.Number = short(number);
    slot.WhichEngine = target.engine();
    bool ok = store.write(number, slot);
    if (target.server)
        ok = store.setLogin(number,
                            {demoSlot.database, target.server->user, target.server->password}) &&
             ok;
    ok = modDBSetup::Set_RegistryValue(settings::kProductKey, "Configured", "True") && ok;
    if (!ok) return outcome(fail(QStringLiteral("the machine settings could not be written")));
    say(QStringLiteral("stored %1 in company slot %2").arg(demoSlot.company).arg(number));
    return Outcome::Ready;
}

// The settings row belongs to the company and is configured, as after the company defaults
// window saved it once; a row already configured keeps its variant. New quotes ship from the
// demo's main warehouse, so a line of an own item, which takes the quote's location, has one;
// a location the user chose or cleared since stays.
bool makeSettingsRow(adodb::Connection& connection, const DemoSlot& slot) {
    connection.execute(QStringLiteral("UPDATE Defaults SET Company = ? WHERE Company IS NULL"),
                       {slot.company});
    connection.execute(
        QStringLiteral(
            "UPDATE Defaults SET qdLocation = ? WHERE Company = ? AND qdLocation IS NULL"),
        {QString::fromLatin1(kDefaultLocation), slot.company});
    // A new own item takes the demo ERP's item-number structure, so its number box has a mask.
    connection.execute(QStringLiteral("UPDATE Defaults SET idStructureCode = ? WHERE Company = ? "
                                      "AND (idStructureCode IS NULL OR idStructureCode = '')"),
                       {QString::fromLatin1(kDefaultStructure), slot.company});
    if (slot.configure == 2)
        connection.execute(QStringLiteral("UPDATE Defaults SET Configure = 2 WHERE Company = ?"),
                           {slot.company});
    else
        connection.execute(QStringLiteral("UPDATE Defaults SET Configure = ? WHERE Company = ? "
                                          "AND Configure = 0"),
                           {slot.configure, slot.company});
    return true;
}

bool makeUsers(adodb::Connection& connection) {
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

// The partner item codes of customer 1100.
bool makePartnerItems(adodb::Connection& connection) {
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

// The quota categories and customer 1100's quota, once: what the user changed since stays.
bool makeQuotas(adodb::Connection& connection) {
    const QDate today = QDate::currentDate();
    for (const auto& [category, drawDown] : kQuotaCategories) {
        adodb::Recordset found =
            connection.query(QStringLiteral("SELECT CatQuotaID FROM CateQuota WHERE Category = ?"),
                             {QString::fromLatin1(category)});
        if (!found.eof()) continue;
        connection.execute(QStringLiteral("INSERT INTO CateQuota (Category, DrawDown, UserEnter, "
                                          "DateEnter) VALUES (?, ?, 'ADMIN', ?)"),
                           {QString::fromLatin1(category), drawDown, today});
    }
    const QString customer = QString::fromLatin1(kQuotaCustomer);
    adodb::Recordset found = connection.query(
        QStringLiteral("SELECT QuotaID FROM CustQuota WHERE AccpacID = ?"), {customer});
    if (!found.eof()) return true;
    const QDate start(today.year(), today.month(), 1);
    connection.execute(QStringLiteral("INSERT INTO CustQuota (AccpacID, qaStart, qaEnd, qaValue, "
                                      "qaUsed, qaUserEnter, qaDateEnter) VALUES (?, ?, ?, ?, 0, "
                                      "'ADMIN', ?)"),
                       {customer, start, start.addYears(1).addDays(-1), kQuota, today});
    say(QStringLiteral("gave customer %1 a quota of %2").arg(customer).arg(kQuota));
    return true;
}

// The partners' sample order files, copied where the import of slot 2 can read, answer, log
// and archive them without touching the checkout: partner/<name>/new, xml, log and archive in
// the data folder. Made once; what an import archived is not brought back.
bool makePartnerFolders(const QString& dataFolder) {
    const QDir partner(settings::dataDir() + QStringLiteral("/partner"));
    if (partner.exists()) return true;
    for (const char* name : {"halvorne", "quenta"}) {
        const QString root = partner.filePath(QString::fromLatin1(name));
        for (const char* sub : {"new", "xml", "log", "archive"})
            if (!settings::makePrivateFolder(root + '/' + QString::fromLatin1(sub)))
                return fail(QStringLiteral("the folder %1 could not be made").arg(root));
        const QDir samples(dataFolder + QStringLiteral("/partner/") + QString::fromLatin1(name));
        for (const QString& file : samples.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
            const QString copy = root + QStringLiteral("/new/") + file;
            if (!QFile::copy(samples.filePath(file), copy) || !settings::tightenPrivateFile(copy))
                return fail(QStringLiteral("the sample file %1 could not be copied").arg(file));
        }
    }
    say(QStringLiteral("copied the partners' sample files to %1").arg(partner.path()));
    return true;
}

// The company's first report settings for the user who runs the set-up, as the company setup
// writes them for the user who adds a company: the export then has its format and folder. Once:
// what the user chose since in the report options stays.
Outcome makeReportSettings(const QString& company) {
    const QString section = company + QStringLiteral("_Report");
    if (!settings::getAllSettings(modDBSetup::kAppName, section).isEmpty()) return Outcome::Ready;
    modDBSetup::Write_ReportSettings(company);
    say(QStringLiteral("wrote the report settings of %1 for this user").arg(company));
    return Outcome::Ready;
}

// A slot whose database, data source or slot place someone else took is left as it is, and so is
// what goes into its database.
Outcome makeSlotComplete(const DemoSlot& slot, const Target& target) {
    adodb::ConnectionParameters p;
    for (const auto& step : std::initializer_list<std::function<Outcome()>>{
             [&] { return makeQuoteDatabase(target, slot.database, p); },
             [&] { return makeDataSource(slot.database, p); },
             [&] { return makeSlot(slot, target); },
             [&] { return makeReportSettings(slot.company); }})
        if (const Outcome o = step(); o != Outcome::Ready) return o;
    {
        adodb::Connection connection;
        connection.open(p);
        if (!makeSettingsRow(connection, slot) || !makeUsers(connection)) return Outcome::Failed;
        if (slot.configure == 2 && (!makePartnerItems(connection) || !makeQuotas(connection)))
            return Outcome::Failed;
    }
    if (slot.number == kMainSlot.number) {
        const int stored = demo::storeSampleQuotes(p, slot.company);
        if (stored > 0) say(QStringLiteral("stored %1 sample quotes").arg(stored));
    }
    return Outcome::Ready;
}

// --server HOST[:PORT] with --login USER; the password comes from PGPASSWORD, never from the
// command line.
bool readTarget(const QCommandLineParser& p, Target& target) {
    if (!p.isSet("server")) return true;
    const QStringList parts = p.value("server").split(':');
    adodb::ServerLogin login;
    login.host = parts.value(0).trimmed();
    bool ok = true;
    if (parts.size() > 1) login.port = parts.value(1).toInt(&ok);
    if (login.host.isEmpty() || !ok || parts.size() > 2)
        return fail(QStringLiteral("--server takes HOST or HOST:PORT"));
    login.user = p.value("login").trimmed();
    if (login.user.isEmpty()) return fail(QStringLiteral("--server needs --login"));
    login.password = qEnvironmentVariable("PGPASSWORD");
    target.server = login;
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
    p.addOption({"server", "PostgreSQL server of the quote databases.", "host[:port]"});
    p.addOption({"login", "Login on that server (password from PGPASSWORD).", "user"});
    p.process(app);
    Target target;
    if (!readTarget(p, target)) return 1;
    try {
        bool failed = false;
        for (const DemoCompany& company : kCompanies) {
            if (!makeErpCompany(company, p.value("data"))) return 1;
            failed = makeErpDataSource(company) == Outcome::Failed || failed;
        }
        for (const DemoSlot& slot : {kMainSlot, kImportSlot})
            failed = makeSlotComplete(slot, target) == Outcome::Failed || failed;
        failed = !makePartnerFolders(p.value("data")) || failed;
        return failed ? 1 : 0;
    } catch (const erp::sim::StoreFailure& f) {
        fail(f.description);
    } catch (const runtime::Error& e) {
        fail(e.description());
    }
    return 1;
}
