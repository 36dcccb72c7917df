// The company slots: found at load, added, recorded and removed; the report lists and report
// settings of a new company.
#include "SetupFixture.h"

#include "dbsetup/SlotStore.h"
#include "dbsetup/frmSetup.h"
#include "dbsetup/modDBSetup.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Types.h"
#include "platform/runtime/Error.h"
#include "platform/settings/KeyStore.h"
#include "platform/settings/Paths.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace setuptest;

namespace {

// Slot values have to be written before Load_CompanyInfo runs, since the wizard takes its
// companies from the machine settings at that point.
class SlotsTest : public SetupTest {
protected:
    // Fills each given slot n with the id "COn" and its own number, so slot 3 holds "CO3" and 3.
    void useSlots(std::initializer_list<int> used) {
        for (int n : used) {
            setSlotValue(n, QString("APDB%1").arg(n), QString("CO%1").arg(n));
            setSlotValue(n, "Number", QString::number(n));
        }
    }
    // Adds the company as the wizard does once its database exists.
    void add(frmSetup& wizard, const QString& id) {
        // Save_CompanyInfo takes the id from this box, so the text has to be set first.
        wizard.txtNewDB->setText(id);
        wizard.Save_CompanyInfo();
    }
};

} // namespace

TEST_F(SlotsTest, LoadingCountsUsedSlotsAndNumbersMissingOnes) {
    setSlotValue(1, "APDB1", "CO1");
    setSlotValue(2, "APDB2", " "); // blank: free for the count
    setSlotValue(4, "APDB4", "CO4");
    setSlotValue(4, "Number", "4");
    // SlotStore::read throws on such an engine, but loading the wizard must get past it.
    setSlotValue(4, "Engine4", "x"); // only a bad Number stops the load
    frmSetup wizard;
    wizard.Load_CompanyInfo();
    // Slots 1 and 4 count. The blank in slot 2 and the missing slot 3 do not.
    EXPECT_EQ(wizard.companies(), 2);
    EXPECT_EQ(wizard.company(0).Number, 1);
    EXPECT_EQ(wizard.company(1).Number, 2);
    // Index 2 is slot 3. Only slot 1 has been counted by then, so its missing Number becomes 1 + 1
    // = 2, the same as for slot 2.
    EXPECT_EQ(wizard.company(2).Number, 2) << "one more than the companies counted so far";
    EXPECT_EQ(wizard.company(3).Number, 4);
    EXPECT_EQ(wizard.company(3).APDB, "CO4");
}

TEST_F(SlotsTest, ANewCompanyTakesTheFirstFreeSlotOnce) {
    useSlots({1, 3});
    // A blank id is not counted as a company, yet it does not make the slot free for a new one
    // either.
    setSlotValue(2, "APDB2", " ");
    frmSetup wizard;
    wizard.Load_CompanyInfo();
    add(wizard, " NEWCO ");
    // Slot 2 holds a blank, not an empty id: the new company goes to slot 4.
    EXPECT_EQ(slotValue(4, "APDB4"), "NEWCO");
    EXPECT_EQ(slotValue(4, "Number"), "4");
    EXPECT_EQ(productValue("Configured"), "True");
    // Slots 1, 3 and 4 are now in use; slot 2 still does not count.
    EXPECT_EQ(wizard.companies(), 3);
    // The same company again keeps its slot.
    add(wizard, "NEWCO");
    // The dash is the default slotValue returns for a value that was never written, so slot 5 was
    // left alone.
    EXPECT_EQ(slotValue(5, "APDB5"), "-");
    EXPECT_EQ(wizard.companies(), 3);

    // A truly empty id frees the slot. A second wizard loads the changed settings, and slot 2 now
    // comes before slot 5.
    setSlotValue(2, "APDB2", "");
    frmSetup second;
    second.Load_CompanyInfo();
    add(second, "OTHER");
    EXPECT_EQ(slotValue(2, "APDB2"), "OTHER");
    EXPECT_EQ(slotValue(2, "Number"), "2");
}

TEST_F(SlotsTest, FiveCompaniesLeaveNoRoom) {
    useSlots({1, 2, 3, 4, 5});
    frmSetup wizard;
    wizard.Load_CompanyInfo();
    // No answer is scripted, so the sixth company has to be turned down without a box.
    add(wizard, "SIXTH");
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(slotValue(n, QString("APDB%1").arg(n)), QString("CO%1").arg(n));
    EXPECT_EQ(wizard.companies(), 5);
    // The report lists are written only for a company that got a slot.
    EXPECT_FALSE(QFile::exists(reportsDir() + "SIXTH_QuoteReports.ini"));
}

TEST_F(SlotsTest, TheDatabaseIsRecordedInTheSlotOfExactlyThatCompany) {
    // The ids differ only in case. The database "bvABC" belongs to "ABC", so slot 2 must be filled
    // and slot 1 left without a BVDB1.
    setSlotValue(1, "APDB1", "abc");
    setSlotValue(2, "APDB2", "ABC");
    frmSetup wizard;
    wizard.Load_CompanyInfo();
    // Save_DatabaseInfo takes the database name from this global, which the fixture empties before
    // each test.
    modDBSetup::g_strDBName = "bvABC";
    wizard.Save_DatabaseInfo();
    EXPECT_EQ(slotValue(1, "BVDB1"), "-");
    EXPECT_EQ(slotValue(2, "BVDB2"), "bvABC");
    EXPECT_EQ(slotValue(2, "DSN2"), "bvABC");
    EXPECT_EQ(slotValue(2, "Engine2"), "0");
}

TEST_F(SlotsTest, RemovingFreesTheSlotAndClearsConfiguredWithTheLastOne) {
    useSlots({1, 4});
    setSlotValue(1, "DBUser1", "X");
    // The slot's users are kept under a key of their own, which removal has to clear as well.
    settings::machineStore().setValue(dbsetup::SlotStore::usersKey(1), "User12", "KLEE");
    frmSetup wizard;
    wizard.Load_CompanyInfo();
    EXPECT_TRUE(wizard.Remove_Database(1));
    // Removal writes empty values instead of deleting them: an absent value would read as the
    // dash. The slot's Number stays.
    EXPECT_EQ(slotValue(1, "APDB1"), "");
    EXPECT_EQ(slotValue(1, "Engine1"), "0");
    EXPECT_EQ(slotValue(1, "DBUser1"), "");
    EXPECT_EQ(slotValue(1, "Number"), "1");
    EXPECT_EQ(settings::machineStore().value(dbsetup::SlotStore::usersKey(1), "User12", "-"), "");
    // The dash shows that Configured was not written at all. It turns to "False" only when slot 4,
    // the last one used, is removed.
    EXPECT_EQ(productValue("Configured"), "-") << "slot 4 is still used";
    EXPECT_EQ(wizard.companies(), 1);
    EXPECT_TRUE(wizard.Remove_Database(4));
    EXPECT_EQ(productValue("Configured"), "False");

    // Slot 0 is refused quietly, while slot 6, past the last of the five, also raises one error
    // box. The count of one box below covers both calls.
    EXPECT_FALSE(wizard.Remove_Database(0));
    responder().answer(ui::vbOK);
    EXPECT_FALSE(wizard.Remove_Database(6));
    ASSERT_EQ(responder().boxes().size(), 1);
    EXPECT_TRUE(responder().boxes()[0].prompt.contains("frmSetup.Remove_Database"));
}

TEST_F(SlotsTest, ANewCompanyGetsNineListsAndItsReportSettings) {
    // Both settings exist beforehand: the new company's defaults blank the SMTP server but keep
    // the Priority.
    settings::saveSetting(modDBSetup::kAppName, "NEWCO_Report", "SMTP", "mail.example.com");
    settings::saveSetting(modDBSetup::kAppName, "NEWCO_Report", "Priority", "2");
    frmSetup wizard;
    wizard.Load_CompanyInfo();
    add(wizard, "NEWCO ");
    const QStringList lists = QDir(reportsDir()).entryList(QDir::Files, QDir::Name);
    // Ten kinds of list exist, but a new company gets nine; the back order list is not among them.
    EXPECT_EQ(lists, (QStringList{"NEWCO_CustomReports.ini", "NEWCO_CustomerListReports.ini",
                                  "NEWCO_ExpirationReports.ini", "NEWCO_ItemListReports.ini",
                                  "NEWCO_LostReasonReports.ini", "NEWCO_OrderReports.ini",
                                  "NEWCO_OverviewReports.ini", "NEWCO_QuoteReports.ini",
                                  "NEWCO_WinLossReports.ini"}));
    // The default "missing" tells a setting that is absent from one stored as an empty text.
    const auto value = [](const char* key) {
        return settings::getSetting(modDBSetup::kAppName, "NEWCO_Report", key, "missing");
    };
    EXPECT_EQ(value("SMTP"), "");
    EXPECT_EQ(value("Priority"), "2");
    EXPECT_EQ(value("Datapipe"), "");
    EXPECT_EQ(value("Default"), "True");
    EXPECT_EQ(value("Quote0"), "True");
    EXPECT_EQ(value("Quote2"), "False");
    EXPECT_EQ(value("Format"), "0");
    EXPECT_EQ(value("Export"), settings::dataDir() + "/Export");
    EXPECT_TRUE(QFileInfo(settings::dataDir() + "/Export").isDir()) << "the export makes none";
    EXPECT_EQ(value("LogFolder"), settings::dataDir() + "/Log File");
    // The total catches a setting added or dropped that the single checks above do not name.
    EXPECT_EQ(settings::getAllSettings(modDBSetup::kAppName, "NEWCO_Report").size(), 20);
}

TEST_F(SlotsTest, AMissingReportFolderGivesNineBoxesAndTheSettingsStillCome) {
    QDir(reportsDir()).removeRecursively();
    // One answer for each list, since a list that fails must not stop the ones after it or the
    // report settings.
    for (int i = 0; i < 9; ++i)
        responder().answer(ui::vbOK);
    frmSetup wizard;
    wizard.Load_CompanyInfo();
    add(wizard, "NEWCO");
    EXPECT_EQ(responder().boxes().size(), 9);
    EXPECT_EQ(slotValue(1, "APDB1"), "NEWCO");
    EXPECT_EQ(settings::getSetting(modDBSetup::kAppName, "NEWCO_Report", "Quote0"), "True");
}

TEST_F(SlotsTest, TheSlotStoreKeepsASlotAndItsLoginUnderTheirOwnNames) {
    dbsetup::SlotStore store;
    const bvCompanyInformation written{"SAMLTD", "bvSAMLTD", "Quotes SAM", 3, adodb::eDBSQLServer};
    ASSERT_TRUE(store.write(3, written));
    // The blanks around the password are there to be lost: it is trimmed when scrambled and reads
    // back as "p;w".
    ASSERT_TRUE(store.setLogin(3, {"bvSAMLTD", "sa", " p;w "}));
    const bvCompanyInformation read = store.read(3);
    EXPECT_EQ(read.APDB, written.APDB);
    EXPECT_EQ(read.BVDB, written.BVDB);
    EXPECT_EQ(read.DSN, written.DSN);
    EXPECT_EQ(read.Number, 3);
    EXPECT_EQ(read.WhichEngine, adodb::eDBSQLServer);
    // The names every reader of the machine settings knows; the login only scrambled.
    EXPECT_EQ(slotValue(3, "APDB3"), "SAMLTD");
    EXPECT_EQ(slotValue(3, "Engine3"), "1");
    // The login's data source has a name of its own, DBDSN3, apart from the slot's DSN3.
    EXPECT_EQ(slotValue(3, "DBDSN3"), "bvSAMLTD");
    EXPECT_EQ(modDBSetup::Decrypt(slotValue(3, "DBPWD3")), "p;w");
    EXPECT_NE(slotValue(3, "DBUser3"), "sa");
    const dbsetup::SlotStore::Login login = store.login(3);
    EXPECT_EQ(login.user, "sa");
    EXPECT_EQ(login.password, "p;w");
    EXPECT_EQ(login.dataSource, "bvSAMLTD");

    // Clearing empties the company and its login together, so no old user is left for the next
    // company in this slot.
    ASSERT_TRUE(store.clear(3));
    const bvCompanyInformation freed = store.read(3);
    EXPECT_TRUE(freed.APDB.isEmpty());
    EXPECT_EQ(freed.WhichEngine, adodb::eDBNone);
    EXPECT_EQ(freed.Number, 3) << "the slot keeps its number";
    EXPECT_TRUE(store.login(3).user.isEmpty());
}

TEST_F(SlotsTest, TheSlotStoreRefusesANumberOrEngineThatIsNoWholeNumber) {
    dbsetup::SlotStore store;
    // Has to run before the cases below, which write a Number into this same slot.
    EXPECT_EQ(store.read(2, 7).Number, 7) << "a missing Number reads as the default";
    // Digits alone are not enough: 70000 is refused with the same type mismatch as the letter x.
    // Each case has its own slot, so the first bad value cannot cause the second error.
    const struct {
        int slot;
        const char* name;
        const char* text;
    } cases[] = {{2, "Number", "70000"}, {4, "Engine4", "x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setSlotValue(c.slot, c.name, c.text);
        try {
            // Reaching the line after this one means nothing was thrown, which is a failure here.
            store.read(c.slot);
            ADD_FAILURE() << "read without an error";
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.number(), runtime::errTypeMismatch);
        }
    }
}
