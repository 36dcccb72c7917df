// The registry-like machine stores: case-insensitive keys, defaults, deletion, listing,
// durability on disk and across processes, and failed writes reported.
#include "platform/settings/KeyStore.h"
#include "platform/settings/Paths.h"
#include "platform/settings/UserSettings.h"
#include "tests/common/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace settings;

namespace {
const QString kSlot1 = kProductKey + "\\Database1";

// Texts that an INI file could mangle if they were written raw.
const QStringList kAwkwardTexts = {
    "",           "plain",      "a, b",     "@Variant(x)",    "with = equals",
    "  blanks  ", "semi;colon", "quote\"s", "back\\slash",    "#hash",
    "[brackets]", "ünïcödé €",  "7E3",      "3032302E353720", "true",
};

class KeyStoreTest : public bvtest::TempEnvTest {};

// The file's mode in octal ("600"), "none" when it is missing.
std::string modeOf(const QString& file) {
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0) return "none";
    return QString::number(st.st_mode & 07777, 8).toStdString();
}

std::string octal(int mode) {
    return QString::number(mode, 8).toStdString();
}

bool setMode(const QString& path, int mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

// No umask for the test's span, so that a mode left to it would show as 0666.
struct NoUmask {
    mode_t old = ::umask(0);
    ~NoUmask() { ::umask(old); }
};
} // namespace

TEST_F(KeyStoreTest, NamesMatchWithoutRegardToCaseAndKeepTheirFirstSpelling) {
    KeyStore store = machineStore();
    ASSERT_TRUE(store.setValue(kSlot1, "APDB1", "SAMLTD"));
    EXPECT_EQ(store.value("software\\CORVANEL\\bravanto\\database1", "apdb1", "-"), "SAMLTD");
    EXPECT_EQ(store.value("SOFTWARE/Corvanel/Bravanto/DATABASE1", "ApDb1", "-"), "SAMLTD");

    ASSERT_TRUE(store.setValue("software\\corvanel\\bravanto\\database1", "bvdb1", "bvSAMLTD"));
    ASSERT_TRUE(store.setValue(kSlot1, "apdb1", "OTHER"));
    EXPECT_EQ(store.subKeys(kProductKey), QStringList{"Database1"});
    QStringList names = store.valueNames(kSlot1);
    names.sort();
    EXPECT_EQ(names, (QStringList{"APDB1", "bvdb1"}));
    EXPECT_EQ(store.value(kSlot1, "APDB1", "-"), "OTHER");
    EXPECT_EQ(store.subKeys(""), QStringList{"Software"});
}

TEST_F(KeyStoreTest, MissingThingsGiveTheDefaultButAnEmptyValueExists) {
    KeyStore store = machineStore();
    EXPECT_FALSE(store.exists());
    EXPECT_EQ(store.value(kSlot1, "DBUser1", "dflt"), "dflt");
    EXPECT_FALSE(store.keyExists(kProductKey));
    EXPECT_TRUE(store.subKeys(kProductKey).isEmpty());

    ASSERT_TRUE(store.setValue(kSlot1, "APDB1", ""));
    EXPECT_TRUE(store.exists());
    EXPECT_EQ(store.value(kSlot1, "APDB1", "dflt"), "");
    EXPECT_EQ(store.value(kSlot1, "APDB1"), std::optional<QString>(""));
    EXPECT_EQ(store.value(kSlot1, "DBUser1"), std::nullopt);
    EXPECT_EQ(store.value(kProductKey + "\\Database2", "APDB1", "dflt"), "dflt");
    // Names the store cannot hold are absent, and refused on writing.
    EXPECT_EQ(store.value(kSlot1, "", "dflt"), "dflt");
    EXPECT_FALSE(store.setValue(kSlot1, "a/b", "x"));
    EXPECT_FALSE(store.setValue(kSlot1, "", "x"));
}

// Reads of an unchanged file are answered from memory; every kind of change is still seen at the
// next read: a write through another store object of the same file, spelt otherwise, and a
// rewrite in place by another program that keeps the file's size.
TEST_F(KeyStoreTest, AValueReadBeforeSeesEveryLaterChange) {
    KeyStore store = machineStore();
    ASSERT_TRUE(store.setValue(kSlot1, "Mode", "A"));
    EXPECT_EQ(store.value(kSlot1, "Mode", "-"), "A");
    EXPECT_EQ(store.value(kSlot1, "Other", "-"), "-");

    KeyStore sameFile(QFileInfo(store.file()).absolutePath() + "/./machine.ini");
    ASSERT_TRUE(sameFile.setValue(kSlot1, "other", "x"));
    EXPECT_EQ(store.value(kSlot1, "Other", "-"), "x");
    EXPECT_EQ(store.value(kSlot1, "Mode", "-"), "A");

    QFile file(store.file());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    ASSERT_TRUE(bytes.contains("Mode=A"));
    bytes.replace("Mode=A", "Mode=B");
    QThread::msleep(20); // past the clock tick of the file's last write
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    EXPECT_EQ(store.value(kSlot1, "Mode", "-"), "B");
}

// The files hold scrambled passwords: never readable by others, and the machine stores by the
// folder's group only when the folder is shared (group-writable and set-group-id).
TEST_F(KeyStoreTest, FilesAreForTheirOwnerOrTheSharedFoldersGroupOnly) {
    const NoUmask noUmask;
    struct Case {
        const char* what;
        bool sharedFolders;
        int existing; // the files' mode before the writes; -1: no files yet
        int machine;  // machine.ini and security.ini after
    } cases[] = {
        {"new files", false, -1, 0600},
        {"new files in shared folders", true, -1, 0660},
        {"group-shared files keep their mode", true, 0660, 0660},
        {"older files readable by all", false, 0644, 0600},
        {"older files readable by all in shared folders", true, 0644, 0660},
        {"group-shared files in a folder no longer shared", false, 0660, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bvtest::ScopedEnvironment env;
        const QString userFolder = QFileInfo(userSettingsFile()).absolutePath();
        ASSERT_TRUE(QDir().mkpath(userFolder));
        for (const QString& folder : {machineDir(), userFolder})
            ASSERT_TRUE(setMode(folder, c.sharedFolders ? 02770 : 0755));
        const QString files[] = {machineStore().file(), securityStore().file(), userSettingsFile()};
        const int expected[] = {c.machine, c.machine, 0600};
        for (const QString& file : files) {
            if (c.existing < 0) continue;
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.close();
            ASSERT_TRUE(setMode(file, c.existing));
        }

        ASSERT_TRUE(machineStore().setValue(kSlot1, "DBPassword1", "3032302E"));
        ASSERT_TRUE(securityStore().setValue("", "AdminPassword", "3032302E"));
        ASSERT_TRUE(saveSetting("Corvanel\\Bravanto", "Login", "Password", "3032302E"));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(modeOf(files[i]), octal(expected[i])) << files[i].toStdString();

        // Deleting writes the file too.
        for (const QString& file : files)
            ASSERT_TRUE(setMode(file, 0644));
        ASSERT_TRUE(machineStore().deleteValue(kSlot1, "DBPassword1"));
        ASSERT_TRUE(securityStore().deleteKey("Unused"));
        ASSERT_TRUE(deleteSetting("Corvanel\\Bravanto", "Login", "Password"));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(modeOf(files[i]), octal(expected[i]))
                << "after deleting " << files[i].toStdString();

        // A file widened since, by hand or by an older version, is tightened by a read, also by
        // a second read of the values the first one read.
        for (const char* read : {"after reading", "after reading again"}) {
            for (const QString& file : files)
                ASSERT_TRUE(setMode(file, 0644));
            machineStore().value(kSlot1, "APDB1");
            securityStore().value("", "AdminPassword");
            securityStore().keyExists("Unused");
            getSetting("Corvanel\\Bravanto", "Login", "Password", "");
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(modeOf(files[i]), octal(expected[i]))
                    << read << " " << files[i].toStdString();
        }
    }
}

// A value read again while the file is unchanged comes from the earlier read, but the folder's
// mode still decides the file's: a folder no longer shared takes the group off at the next read.
TEST_F(KeyStoreTest, AFolderNoLongerSharedTakesTheGroupOffAtTheNextRead) {
    const NoUmask noUmask;
    ASSERT_TRUE(setMode(machineDir(), 02770));
    KeyStore store = machineStore();
    ASSERT_TRUE(store.setValue(kSlot1, "APDB1", "SAMLTD"));
    EXPECT_EQ(store.value(kSlot1, "APDB1", "-"), "SAMLTD");
    EXPECT_EQ(modeOf(store.file()), "660");

    ASSERT_TRUE(setMode(machineDir(), 0755));
    EXPECT_EQ(store.value(kSlot1, "APDB1", "-"), "SAMLTD");
    EXPECT_EQ(modeOf(store.file()), "600");
}

TEST_F(KeyStoreTest, WritingBelowMissingKeysCreatesThem) {
    KeyStore store = machineStore();
    ASSERT_TRUE(store.setValue(kProductKey + "\\Database3\\Users", "User1", ""));
    EXPECT_TRUE(store.keyExists(kProductKey + "\\Database3"));
    EXPECT_TRUE(store.keyExists(kProductKey + "\\database3\\users"));
    EXPECT_EQ(store.subKeys(kProductKey + "\\Database3"), QStringList{"Users"});
    EXPECT_TRUE(store.valueNames(kProductKey + "\\Database3").isEmpty());
}

TEST_F(KeyStoreTest, ValuesAreCutAtTheirFirstNul) {
    KeyStore store = machineStore();
    ASSERT_TRUE(store.setValue(kSlot1, "Trailing", QString("abc") + QChar(0) + QChar(0)));
    ASSERT_TRUE(store.setValue(kSlot1, "Inner", QString("abc") + QChar(0) + "def"));
    EXPECT_EQ(store.value(kSlot1, "Trailing", "-"), "abc");
    EXPECT_EQ(store.value(kSlot1, "Inner", "-"), "abc");
}

TEST_F(KeyStoreTest, DeletesValuesAndWholeKeys) {
    KeyStore store = machineStore();
    ASSERT_TRUE(store.setValue(kSlot1, "APDB1", "X"));
    ASSERT_TRUE(store.setValue(kSlot1, "BVDB1", "Y"));
    ASSERT_TRUE(store.setValue(kSlot1 + "\\Users", "User1", "ADMIN"));
    ASSERT_TRUE(store.setValue(kProductKey + "\\Database2", "APDB2", "Z"));

    EXPECT_TRUE(store.deleteValue(kSlot1, "apdb1"));
    EXPECT_EQ(store.value(kSlot1, "APDB1", "gone"), "gone");
    EXPECT_EQ(store.value(kSlot1, "BVDB1", "-"), "Y");
    EXPECT_TRUE(store.deleteValue(kSlot1, "NeverThere"));
    EXPECT_TRUE(store.deleteValue(kProductKey + "\\Database9", "APDB9"));

    EXPECT_TRUE(store.deleteKey("SOFTWARE\\corvanel\\BRAVANTO\\database1"));
    EXPECT_FALSE(store.keyExists(kSlot1));
    EXPECT_EQ(store.value(kSlot1 + "\\Users", "User1", "gone"), "gone");
    EXPECT_EQ(store.subKeys(kProductKey), QStringList{"Database2"});
    EXPECT_TRUE(store.deleteKey(kSlot1));
    EXPECT_FALSE(store.deleteKey(""));
    EXPECT_EQ(store.value(kProductKey + "\\Database2", "APDB2", "-"), "Z");
}

TEST_F(KeyStoreTest, AwkwardTextsSurviveTheFile) {
    {
        KeyStore store = machineStore();
        for (int i = 0; i < kAwkwardTexts.size(); ++i)
            ASSERT_TRUE(store.setValue(kSlot1, QString("V%1").arg(i), kAwkwardTexts[i]));
    }
    const KeyStore fresh = machineStore();
    for (int i = 0; i < kAwkwardTexts.size(); ++i)
        EXPECT_EQ(fresh.value(kSlot1, QString("V%1").arg(i), "<absent>"), kAwkwardTexts[i]);
}

TEST_F(KeyStoreTest, SecurityStoreIsItsOwnFileInTheMachineFolder) {
    KeyStore security = securityStore();
    EXPECT_FALSE(security.exists());
    ASSERT_TRUE(security.setValue("", "004", "3032"));
    ASSERT_TRUE(security.setValue("", "007", "0"));
    EXPECT_TRUE(security.exists());
    EXPECT_TRUE(security.file().startsWith(bvtest::machineDir()));
    EXPECT_EQ(securityStore().value("", "004", "-"), "3032");
    QStringList names = securityStore().valueNames("");
    names.sort();
    EXPECT_EQ(names, (QStringList{"004", "007"}));
    EXPECT_FALSE(machineStore().exists());
    EXPECT_EQ(machineStore().value("", "004", "absent"), "absent");
}

TEST_F(KeyStoreTest, FollowsTheMachineFolderOfEachCall) {
    ASSERT_TRUE(machineStore().setValue(kSlot1, "APDB1", "FIRST"));
    {
        bvtest::ScopedEnvironment other;
        EXPECT_EQ(machineStore().value(kSlot1, "APDB1", "none"), "none");
        ASSERT_TRUE(machineStore().setValue(kSlot1, "APDB1", "SECOND"));
    }
    EXPECT_EQ(machineStore().value(kSlot1, "APDB1", "none"), "FIRST");
}

TEST_F(KeyStoreTest, AWriteThatCannotBeMadeReportsFalse) {
    // A machine folder below a plain file can never be created, whatever the user's rights.
    const QString blocker = tempRoot() + "/blocker";
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    bvtest::ScopedEnvironment env;
    qputenv("BRAVANTO_MACHINE_DIR", QFile::encodeName(blocker + "/machine"));
    EXPECT_FALSE(machineStore().setValue(kSlot1, "APDB1", "X"));
    EXPECT_EQ(machineStore().value(kSlot1, "APDB1", "dflt"), "dflt");
}

// Run only as the child process of the test below: checks what the parent wrote, then writes.
TEST(KeyStoreChild, DISABLED_ReadsTheParentsValuesAndWritesOne) {
    const QByteArray dir = qgetenv("BV_TEST_PARENT_MACHINE_DIR");
    ASSERT_FALSE(dir.isEmpty());
    qputenv("BRAVANTO_MACHINE_DIR", dir);
    KeyStore store = machineStore();
    for (int i = 0; i < kAwkwardTexts.size(); ++i)
        EXPECT_EQ(store.value(kSlot1, QString("V%1").arg(i), "<absent>"), kAwkwardTexts[i]);
    ASSERT_TRUE(store.setValue(kSlot1, "FromChild", "yes"));
}

TEST_F(KeyStoreTest, AnotherProcessSeesTheWritesAndIsSeenAtOnce) {
    KeyStore store = machineStore();
    for (int i = 0; i < kAwkwardTexts.size(); ++i)
        ASSERT_TRUE(store.setValue(kSlot1, QString("V%1").arg(i), kAwkwardTexts[i]));
    EXPECT_EQ(store.value(kSlot1, "FromChild", "no"), "no");

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("BV_TEST_PARENT_MACHINE_DIR", bvtest::machineDir());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests",
                 "--gtest_filter=KeyStoreChild.DISABLED_ReadsTheParentsValuesAndWritesOne"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray out = child.readAllStandardOutput();
    ASSERT_EQ(child.exitCode(), 0) << out.toStdString();
    ASSERT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();

    EXPECT_EQ(machineStore().value(kSlot1, "FromChild", "no"), "yes");
}
