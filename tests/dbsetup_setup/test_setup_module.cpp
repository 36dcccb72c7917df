// The library's helpers: error boxes, report lists, the administrator password, data sources.
#include "SetupFixture.h"

#include "dbsetup/AdminPassword.h"
#include "dbsetup/Setup.h"
#include "dbsetup/modDBSetup.h"
#include "platform/db/DataSources.h"
#include "platform/settings/KeyStore.h"
#include "platform/settings/ProfileFile.h"
#include "platform/ui/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <functional>

using namespace setuptest;

namespace {

// Opened without the text flag, so that CR LF pairs survive for the byte comparisons. A file that
// cannot be opened reads as empty.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One row of the table that drives the common list test. The operation is a pointer to a Setup
// method taking a non-const reference, so a caller must pass a named QString. A type of 0 means
// the common loop does not check the type code.
struct ListKind {
    const char* ending;
    void (Setup::*operation)(QString&);
    QStringList names;
    int type;
};

// Every list kind: the file, the names in order and the type code they carry.
const QList<ListKind>& listKinds() {
    // The order list has 0 here because its entries carry different codes (7 for the first, 8 for
    // the picking slip, 9 for the last), which the test checks on the raw bytes. The custom list
    // has 0 because it has no entries.
    static const QList<ListKind> kinds = {
        {"_QuoteReports.ini",
         &Setup::Create_QuoteINI,
         {"Quote: Show Taxes", "Quote: Item Tax included", "Quote: Show Taxes, Discounts",
          "Quote: Item Tax included, Discounts", "Quote: Show Taxes, Back Orders",
          "Quote: Item Tax included, Back Orders"},
         1},
        {"_OverviewReports.ini",
         &Setup::Create_OverviewINI,
         {"Overview Quotes", "Overview Quotes: One Customer"},
         2},
        {"_CustomerListReports.ini",
         &Setup::Create_CustomerListrINI,
         {"Bravanto Customer List"},
         3},
        {"_ItemListReports.ini", &Setup::Create_ItemListNI, {"Bravanto Item List"}, 4},
        {"_WinLossReports.ini",
         &Setup::Create_WinLossINI,
         {"Win-Loss Graph", "Win-Loss Graph: One Customer"},
         5},
        {"_LostReasonReports.ini",
         &Setup::Create_LostReasonsINI,
         {"Lost Reason Graph", "Lost Reason Graph: One Customer"},
         6},
        {"_OrderReports.ini",
         &Setup::Create_OrderINI,
         {"Order Checklist", "Picking Slip", "Confirmation: Taxes",
          "Confirmation: Taxes, Discounts", "Confirmation: Taxes, Back Orders",
          "Confirmation: Item Tax included", "Confirmation: Item Tax included, Discounts",
          "Confirmation: Item Tax included, Back Orders"},
         0},
        {"_CustomReports.ini", &Setup::Create_CustomINI, {}, 0},
        {"_ExpirationReports.ini", &Setup::Create_ExpirationINI, {"Quote Expiration"}, 10},
        {"_BackOrderReports.ini", &Setup::Create_BackOrderINI, {"Back Order Items"}, 11},
    };
    return kinds;
}

} // namespace

TEST(SetupErrorBoxes, GeneralAndDatabaseTexts) {
    // The mix of CR LF and bare LF is part of the expected text, so both must be kept exactly.
    EXPECT_EQ(modDBSetup::errorMessageText(5, "x", "frmSetup.StartOver"),
              "5; x\r\n\nIn Procedure: BV DBSetup.frmSetup.StartOver.\r\n\n"
              "Please contact Corvanel if this error occurs frequently.");
    // The fields are the description, source, number, SQL state and native error, in that order,
    // as the expected text below shows.
    adodb::ErrorEntry entry{"[Bravanto][SQLite][Engine]no such table: Users", "adodb", -2147217900,
                            "42S02", 1};
    // Each closing bracket of the description ends a line, so the three bracketed prefixes and the
    // message itself take four lines. The next line, holding only the indent, separates them from
    // the details.
    EXPECT_EQ(modDBSetup::adoErrorText(entry, "frmSetup.gkbTest_Click"),
              "[Bravanto]\r\n\t   [SQLite]\r\n\t   [Engine]\r\n\t   no such table: Users\r\n\t   "
              "\r\n\t   (Source\t\t: adodb)\r\n\t   (Number\t\t: -2147217900)"
              "\r\n\t   (SQL State\t: 42S02)\r\n\t   (NativeError\t: 1)"
              "\r\n\nIn Procedure: BV DBSetup.frmSetup.gkbTest_Click.\r\n"
              "Please contact Corvanel if this error occurs frequently.");
}

class SetupModuleTest : public SetupTest {};

TEST_F(SetupModuleTest, DatabaseErrorsShowOneBoxEachAndAnEmptyListTheGeneralBox) {
    // Three answers for three boxes: one for each of the two entries, and one for the call with an
    // empty list.
    responder().answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    // With entries in the list, the number 9 and the text "ignored" go unused; they count only
    // when the list is empty, as in the next call.
    modDBSetup::ErrorADO({{"first", "s", 1, "", 0}, {"second", "s", 2, "", 0}}, 9, "ignored",
                         "frmSetup.gkbTest_Click");
    modDBSetup::ErrorADO({}, 9, "general", "frmSetup.gkbTest_Click");
    const auto& boxes = responder().boxes();
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[0].title, "ADO Database Error");
    EXPECT_TRUE(boxes[0].prompt.startsWith("first"));
    // Each box carries its own entry alone; the texts do not pile up from box to box.
    EXPECT_FALSE(boxes[1].prompt.contains("first"));
    EXPECT_EQ(boxes[2].title, "Company Setup Error");
    EXPECT_TRUE(boxes[2].prompt.startsWith("9; general"));
    EXPECT_EQ(boxes[2].flags, ui::vbExclamation);
}

TEST_F(SetupModuleTest, EveryReportListIsWrittenWithItsDefaults) {
    for (const ListKind& kind : listKinds()) {
        SCOPED_TRACE(kind.ending);
        // The blanks must be trimmed before the file name is built, since the file is looked for
        // as "ABC" plus the ending. The variable is made anew for each kind because the operation
        // could change it through its reference.
        QString company = " ABC ";
        (::Setup().*kind.operation)(company);
        const QString file = reportsDir() + "ABC" + kind.ending;
        ASSERT_TRUE(QFile::exists(file));
        EXPECT_EQ(settings::getPrivateProfileString("Reports", "Number", "", file),
                  QString::number(kind.names.size()));
        // Sections count from 1 while the names count from 0, so "Report #1" is compared with
        // names[0].
        for (int k = 1; k <= kind.names.size(); ++k) {
            const QString section = QString("Report #%1").arg(k);
            EXPECT_EQ(settings::getPrivateProfileString(section, "Name", "", file),
                      kind.names[k - 1]);
            EXPECT_TRUE(settings::getPrivateProfileString(section, "Location", "", file)
                            .startsWith(reportsDir()));
            if (kind.type != 0) {
                EXPECT_EQ(settings::getPrivateProfileString(section, "Type", "", file),
                          QString::number(kind.type));
            }
        }
        // The section after the last one must be absent. For the six quote reports this asks for
        // "Report #7" and expects the default back.
        EXPECT_EQ(settings::getPrivateProfileString(
                      QString("Report #%1").arg(kind.names.size() + 1), "Name", "none", file),
                  "none");
    }
    // The custom list holds nothing but its header; the quote list, byte for byte.
    EXPECT_EQ(readAll(reportsDir() + "ABC_CustomReports.ini"), "[Reports]\r\nNumber=0\r\n\r\n");
    // Reading single values would not notice a change in line ends, key order or blank lines, so
    // the raw bytes are compared too. A blank line follows the header but none stands between the
    // reports, and the colon of a report's name is a comma in its file name.
    const QByteArray quote = readAll(reportsDir() + "ABC_QuoteReports.ini");
    EXPECT_TRUE(quote.startsWith("[Reports]\r\nNumber=6\r\n\r\n[Report #1]\r\nName=Quote: Show "
                                 "Taxes\r\nLocation=" +
                                 reportsDir().toUtf8() +
                                 "Quote, Show Taxes.rpt\r\nType=1\r\n"
                                 "[Report #2]\r\n"));
    EXPECT_TRUE(quote.endsWith("Location=" + reportsDir().toUtf8() +
                               "Quote, Item Tax Included, Back Orders.rpt\r\nType=1\r\n"));
    const QByteArray order = readAll(reportsDir() + "ABC_OrderReports.ini");
    EXPECT_TRUE(order.contains("Type=7\r\n[Report #2]\r\nName=Picking Slip\r\nLocation=" +
                               reportsDir().toUtf8() + "Picking Slip.rpt\r\nType=8\r\n"));
    EXPECT_TRUE(order.contains("Confirmation, Item Tax included, Back Orders.rpt\r\nType=9\r\n"));
    // No answers were scripted, and no list may have raised an error box on the way.
    EXPECT_TRUE(responder().boxes().isEmpty());
}

TEST_F(SetupModuleTest, AnExistingListIsReplacedWhole) {
    const QString file = reportsDir() + "ABC_QuoteReports.ini";
    // An old list with a seventh report is planted. The new one has six, so merging into the old
    // file instead of replacing it would leave "Report #7" behind.
    settings::writePrivateProfileString("Reports", "Number", "7", file);
    settings::writePrivateProfileString("Report #7", "Name", "Mine", file);
    QString company = "ABC";
    ::Setup().Create_QuoteINI(company);
    EXPECT_EQ(settings::getPrivateProfileString("Reports", "Number", "", file), "6");
    EXPECT_EQ(settings::getPrivateProfileString("Report #7", "Name", "gone", file), "gone");
}

TEST_F(SetupModuleTest, AMissingReportFolderIsReportedAndWritesNothing) {
    // The environment made this folder, so it has to be taken away again to make the writing fail.
    QDir(reportsDir()).removeRecursively();
    responder().answer(ui::vbOK);
    QString company = "ABC";
    ::Setup().Create_ExpirationINI(company);
    ASSERT_EQ(responder().boxes().size(), 1);
    EXPECT_EQ(responder().boxes()[0].title, "Company Setup Error");
    // The box names the procedure in modDBSetup, not the Setup method that was called.
    EXPECT_TRUE(responder().boxes()[0].prompt.contains(
        "In Procedure: BV DBSetup.modDBSetup.Create_INIExpiration."));
    EXPECT_FALSE(QFile::exists(reportsDir() + "ABC_ExpirationReports.ini"));
}

TEST_F(SetupModuleTest, TheAdministratorPasswordIsKeptAsASaltedHash) {
    // The full count is passed explicitly because the fixture has lowered the configured one to
    // 1000.
    const QString first = dbsetup::hashAdminPassword("SECRET", dbsetup::kAdminPasswordIterations);
    const QString second = dbsetup::hashAdminPassword("SECRET");
    EXPECT_TRUE(first.startsWith(QString("pbkdf2$%1$").arg(dbsetup::kAdminPasswordIterations)));
    EXPECT_GE(dbsetup::kAdminPasswordIterations, 100000);
    // Three dollar signs give four parts, the first two being the scheme and the iteration count.
    EXPECT_EQ(first.split('$').size(), 4);
    EXPECT_NE(first, second); // a salt of its own
    EXPECT_FALSE(first.contains("SECRET"));
    EXPECT_TRUE(dbsetup::adminPasswordMatches("SECRET", first));
    // Blanks around the typed password are ignored, but the rest must match in full and in case,
    // as the next two checks show.
    EXPECT_TRUE(dbsetup::adminPasswordMatches(" SECRET ", second));
    EXPECT_FALSE(dbsetup::adminPasswordMatches("SECRE", first));
    EXPECT_FALSE(dbsetup::adminPasswordMatches("secret", first));
    // A scrambled (reversible) value is never taken as the password.
    const QString scrambled = modDBSetup::Encrypt("SECRET");
    EXPECT_FALSE(dbsetup::adminPasswordMatches("SECRET", scrambled));
    // An empty stored value matches nothing, not even an empty password, so a missing password
    // does not let everyone in.
    EXPECT_FALSE(dbsetup::adminPasswordMatches("", ""));
    // An iteration count that is no number makes the stored text a plain mismatch rather than an
    // error.
    EXPECT_FALSE(dbsetup::adminPasswordMatches("SECRET", "pbkdf2$x$AAAA$AAAA"));

    // The round trip through the security store: the hash lands under the name "004", and
    // checkAdminPassword then accepts that password and no neighbour of it.
    ASSERT_TRUE(dbsetup::storeAdminPassword("ADMIN1"));
    EXPECT_TRUE(settings::securityStore().value("", "004", "").startsWith("pbkdf2$"));
    EXPECT_TRUE(dbsetup::checkAdminPassword("ADMIN1"));
    EXPECT_FALSE(dbsetup::checkAdminPassword("ADMIN2"));
}

TEST_F(SetupModuleTest, ScramblingTrimsAndDataSourcesAreListedByExactDriver) {
    EXPECT_EQ(modDBSetup::Encrypt("  PASS  "), modDBSetup::Encrypt("PASS"));
    EXPECT_EQ(modDBSetup::Decrypt(modDBSetup::Encrypt(" PASS ")), "PASS");
    EXPECT_EQ(modDBSetup::Decrypt("  "), "");

    // Two sources share the SQL Server driver and one has another, so a list without the filter
    // would hold three names.
    adodb::addDataSource({"bvONE", adodb::eDBSQLServer, "localhost", 5432, "bvONE", ""});
    adodb::addDataSource({"bvTWO", adodb::eDBPervasive, "", 0, "/tmp/bvTWO.sqlite", ""});
    adodb::addDataSource({"bvTHREE", adodb::eDBSQLServer, "db", 5432, "bvTHREE", ""});
    QListWidget list;
    modDBSetup::Load_ODBCSources(list, adodb::driverName(adodb::eDBSQLServer));
    ASSERT_EQ(list.count(), 2);
    QStringList names{list.item(0)->text(), list.item(1)->text()};
    // Sorted because the order in which the sources are listed is not part of the check.
    names.sort();
    EXPECT_EQ(names, (QStringList{"bvONE", "bvTHREE"}));
    // Emptied first, so that the count below belongs to the second call alone. A driver name
    // differing only in case must find nothing.
    list.clear();
    modDBSetup::Load_ODBCSources(list, adodb::driverName(adodb::eDBSQLServer).toLower());
    EXPECT_EQ(list.count(), 0);
}

TEST_F(SetupModuleTest, ASlotIsOpenedAsTheSignOnOpensIt) {
    // The semicolon would end the value in a connection text, so the name has to come back in
    // braces.
    setSlotValue(2, "DSN2", "bvB;x");
    // With engine 2 the text is built from DSN2 alone, and the login stored next is left out.
    setSlotValue(2, "Engine2", "2");
    setSlotValue(2, "DBUser2", modDBSetup::Encrypt("ignored"));
    EXPECT_EQ(modDBSetup::Slot_ConnectionText(2), "DSN={bvB;x}");
    // Engine 1 switches to the login's own values. DBDSN2 is not set yet, so DSN comes out empty
    // instead of falling back to DSN2.
    setSlotValue(2, "Engine2", "1");
    EXPECT_EQ(adodb::parseConnectionText(modDBSetup::Slot_ConnectionText(2)),
              (adodb::ConnectionTextPairs{{"DSN", ""}, {"UID", "ignored"}, {"PWD", ""}}))
        << "engine 1 with a login uses DBDSN";
    setSlotValue(2, "DBDSN2", "bvB");
    // The scrambled password is unscrambled for the text, and its semicolon must survive the
    // parsing as "p;w" rather than split the pair.
    setSlotValue(2, "DBPWD2", modDBSetup::Encrypt("p;w"));
    EXPECT_EQ(adodb::parseConnectionText(modDBSetup::Slot_ConnectionText(2)),
              (adodb::ConnectionTextPairs{{"DSN", "bvB"}, {"UID", "ignored"}, {"PWD", "p;w"}}));
}
