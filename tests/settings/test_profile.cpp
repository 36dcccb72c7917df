// Report-list INI files: profile-string reading rules and in-place writing that keeps the file.
#include "tests/common/TestEnvironment.h"
#include "platform/settings/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace settings;

namespace {
// The irregular spacing, both kinds of quotes, the indented header and the line without an equals
// sign are deliberate input: the reading test depends on them, and the writing tests expect
// untouched lines back byte for byte. Tidying this text would break those expectations.
const QByteArray kFixture = "; report list written by hand\r\n"
                            "[Reports]\r\n"
                            "Number = 2 \r\n"
                            "\r\n"
                            "[Report #1]\r\n"
                            "Name=\"Quote: Show Taxes\"\r\n"
                            "Location= 'C:\\Reports\\Quote.rpt' \r\n"
                            "Type=1\r\n"
                            "  [ report #2 ]  \r\n"
                            "Name=  \r\n"
                            "Odd=\"unbalanced\r\n"
                            "NoEquals\r\n"
                            "Expr=a=b\r\n"
                            ";Commented=1\r\n";

// Each test works on files below the temporary root, so the names can repeat from test to test.
class ProfileTest : public bvtest::TempEnvTest {
protected:
    QString path(const QString& name = "SAMLTD_QuoteReports.ini") const {
        return tempRoot() + "/" + name;
    }
    // ASSERT_TRUE needs a function returning void and leaves only put, so a test runs on after a
    // failed open, though it is marked as failed. The QFile closes at the end of the scope, which
    // puts the bytes on disk before the code under test reads them.
    void put(const QByteArray& bytes, const QString& name = "SAMLTD_QuoteReports.ini") const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The marker text keeps a file that can't be opened distinct from an empty one in a
    // comparison.
    QByteArray bytes(const QString& name = "SAMLTD_QuoteReports.ini") const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};
} // namespace

// Section and key match without regard to case or outer blanks. A value starts after the first
// equals sign, so Expr gives "a=b", and loses its outer blanks and one matching pair of quotes; a
// lone quote stays. A key that is present but empty, or has no equals sign, gives empty text
// rather than the default. A default loses its trailing blanks as well.
TEST_F(ProfileTest, ReadsValuesByTheProfileRules) {
    put(kFixture);
    struct Case {
        const char *section, *key, *dflt, *expected;
    } cases[] = {
        {"Reports", "Number", "-", "2"},
        {"REPORTS", "number", "-", "2"},
        {" Reports ", " Number ", "-", "2"},
        {"Report #1", "Name", "-", "Quote: Show Taxes"},
        {"Report #1", "Location", "-", "C:\\Reports\\Quote.rpt"},
        {"report #1", "TYPE", "-", "1"},
        {"Report #2", "Name", "-", ""},
        {"Report #2", "Odd", "-", "\"unbalanced"},
        {"Report #2", "NoEquals", "-", ""},
        {"Report #2", "Expr", "-", "a=b"},
        {"Report #2", ";Commented", "-", "-"},
        {"Report #2", "Type", "dflt  ", "dflt"},
        {"Report #3", "Name", "", ""},
        {"Reports", "Missing", "x", "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getPrivateProfileString(c.section, c.key, c.dflt, path()), c.expected)
            << c.section << " / " << c.key;
    EXPECT_EQ(getPrivateProfileString("Reports", "Number", "none", path("missing.ini")), "none");
}

// Replacing a value rewrites its whole line but keeps the key's spelling in the file: "Number = 2
// " becomes "Number=3" although NUMBER was passed. A new key goes after the last filled line of
// its section, so Kind lands before the blank line that separates the sections.
TEST_F(ProfileTest, WritesInPlaceKeepingCommentsAndLineEnds) {
    put(kFixture);
    ASSERT_TRUE(writePrivateProfileString("reports", "NUMBER", "3", path()));
    ASSERT_TRUE(writePrivateProfileString("Report #1", "Extra", " spaced ", path()));
    ASSERT_TRUE(writePrivateProfileString("Reports", "Kind", "Quote", path()));
    // A missing section is added at the end of the file, and the next call must find it there
    // instead of adding a second one.
    ASSERT_TRUE(writePrivateProfileString("Report #3", "Name", "Added", path()));
    ASSERT_TRUE(writePrivateProfileString("Report #3", "Type", "22", path()));
    EXPECT_EQ(bytes(), "; report list written by hand\r\n"
                       "[Reports]\r\n"
                       "Number=3\r\n"
                       "Kind=Quote\r\n"
                       "\r\n"
                       "[Report #1]\r\n"
                       "Name=\"Quote: Show Taxes\"\r\n"
                       "Location= 'C:\\Reports\\Quote.rpt' \r\n"
                       "Type=1\r\n"
                       "Extra= spaced \r\n"
                       "  [ report #2 ]  \r\n"
                       "Name=  \r\n"
                       "Odd=\"unbalanced\r\n"
                       "NoEquals\r\n"
                       "Expr=a=b\r\n"
                       ";Commented=1\r\n"
                       "[Report #3]\r\n"
                       "Name=Added\r\n"
                       "Type=22\r\n");
    // The blanks around the value are in the file as given, but reading strips them, so an
    // unquoted value doesn't come back with its outer blanks.
    EXPECT_EQ(getPrivateProfileString("Report #1", "Extra", "-", path()), "spaced");
}

TEST_F(ProfileTest, DeletesKeysAndSections) {
    put(kFixture);
    ASSERT_TRUE(deletePrivateProfileKey("Report #1", "location", path()));
    // A section goes with everything up to the next header or the end of the file, including lines
    // that aren't keys, such as NoEquals and the commented one.
    ASSERT_TRUE(deletePrivateProfileSection("REPORT #2", path()));
    // Deleting what isn't there succeeds and leaves the file as it was.
    ASSERT_TRUE(deletePrivateProfileKey("Report #9", "Name", path()));
    ASSERT_TRUE(deletePrivateProfileSection("Report #9", path()));
    EXPECT_EQ(bytes(), "; report list written by hand\r\n"
                       "[Reports]\r\n"
                       "Number = 2 \r\n"
                       "\r\n"
                       "[Report #1]\r\n"
                       "Name=\"Quote: Show Taxes\"\r\n"
                       "Type=1\r\n");
    // The blank line after Number belongs to the section and goes too; the comment at the top
    // stands before any header and stays.
    ASSERT_TRUE(deletePrivateProfileSection("Reports", path()));
    EXPECT_EQ(bytes(), "; report list written by hand\r\n"
                       "[Report #1]\r\n"
                       "Name=\"Quote: Show Taxes\"\r\n"
                       "Type=1\r\n");
}

TEST_F(ProfileTest, NewFilesGetLineFeedsAndAFileWithoutFinalBreakStaysSo) {
    ASSERT_TRUE(writePrivateProfileString("Reports", "Number", "0", path()));
    EXPECT_EQ(bytes(), "[Reports]\nNumber=0\n");
    // The old last line has no break, so one must be put before the new key, or the two would run
    // together as "x=1y=2".
    put("[A]\nx=1", "nobreak.ini");
    ASSERT_TRUE(writePrivateProfileString("A", "y", "2", path("nobreak.ini")));
    EXPECT_EQ(bytes("nobreak.ini"), "[A]\nx=1\ny=2");
}

// Each refused text would read back as something else: the key "a=b" would become key a, a line
// feed would start a new line, and "]" would end the header early. Blank names are refused as
// well.
TEST_F(ProfileTest, RefusesWhatWouldBreakTheFileAndReportsFailedWrites) {
    put(kFixture);
    EXPECT_FALSE(writePrivateProfileString("Reports", "a=b", "1", path()));
    EXPECT_FALSE(writePrivateProfileString("Reports", "Name", "two\nlines", path()));
    EXPECT_FALSE(writePrivateProfileString("Re]ports", "Name", "x", path()));
    EXPECT_FALSE(writePrivateProfileString("", "Name", "x", path()));
    EXPECT_FALSE(writePrivateProfileString("Reports", " ", "x", path()));
    // The refusals must come before the file is touched, so it still equals the fixture.
    EXPECT_EQ(bytes(), kFixture);
    EXPECT_FALSE(
        writePrivateProfileString("Reports", "Number", "1", tempRoot() + "/no/such/x.ini"));
    // The failed write must not leave a newly created folder behind either.
    EXPECT_FALSE(QDir(tempRoot() + "/no").exists());
}

// The bytes E9 and 80 stand for é and € in Windows-1252 and, placed like this, aren't valid UTF-8.
// A write whose characters fit that page must keep those bytes as they are.
TEST_F(ProfileTest, OldSingleByteFilesAreReadAndWrittenInTheirCodePage) {
    put("[Report #1]\r\nName=Caf\xE9 \x80 list\r\n");
    EXPECT_EQ(getPrivateProfileString("Report #1", "Name", "", path()),
              QString::fromUtf8("Café € list"));
    ASSERT_TRUE(writePrivateProfileString("Report #1", "Type", "1", path()));
    EXPECT_EQ(bytes(), "[Report #1]\r\nName=Caf\xE9 \x80 list\r\nType=1\r\n");
    // A character the old page lacks turns the file into UTF-8 rather than losing it.
    ASSERT_TRUE(writePrivateProfileString("Report #1", "Type", "Ω", path()));
    // The whole file changes encoding, not just the new line: é grows from E9 to C3 A9 and € from
    // 80 to E2 82 AC. Mixing both encodings would leave the older name unreadable.
    EXPECT_EQ(bytes(), "[Report #1]\r\nName=Caf\xC3\xA9 \xE2\x82\xAC list\r\nType=\xCE\xA9\r\n");
    EXPECT_EQ(getPrivateProfileString("Report #1", "Name", "", path()),
              QString::fromUtf8("Café € list"));
}
