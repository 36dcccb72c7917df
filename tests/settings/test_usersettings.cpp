// The per-user store: application, section and key, case-insensitive, defaults, deletion.
#include "tests/common/TestEnvironment.h"
#include "platform/settings/Paths.h"
#include "platform/settings/UserSettings.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace settings;

namespace {
// Checks the settings functions through what they return and through the file they write. Values
// are saved under an application, section and key, then read back in other spellings, listed,
// overwritten or deleted, so a name that matched by exact case would show up as a default or an
// extra entry. The tests rely on starting with an empty store: one expects no settings file at
// all, and others compare exact listings and sizes.
const QString kApp = "Corvanel\\Bravanto";
class UserSettingsTest : public bvtest::TempEnvTest {};
} // namespace

TEST_F(UserSettingsTest, AbsentKeysGiveTheDefault) {
    EXPECT_EQ(getSetting(kApp, "ConnectInfo", "AutoCalc", "True"), "True");
    EXPECT_EQ(getSetting(kApp, "ConnectInfo", "AutoCalc"), "");
    // Reading with an empty section is not an error and gives the default, while saving with one
    // is refused.
    EXPECT_EQ(getSetting(kApp, "", "AutoCalc", "d"), "d");
    EXPECT_FALSE(saveSetting(kApp, "", "AutoCalc", "x"));
    // Neither the reads nor the refused save may create the file.
    EXPECT_FALSE(QFile::exists(userSettingsFile()));
}

TEST_F(UserSettingsTest, SectionsAndKeysIgnoreCase) {
    ASSERT_TRUE(saveSetting(kApp, "SAMLTD_Report", "DataPipe", "1"));
    EXPECT_TRUE(QFile::exists(userSettingsFile()));
    EXPECT_TRUE(userSettingsFile().startsWith(bvtest::userConfigDir()));
    EXPECT_EQ(getSetting(kApp, "samltd_report", "Datapipe", "0"), "1");
    ASSERT_TRUE(saveSetting(kApp, "SAMLTD_REPORT", "Datapipe", "0"));
    EXPECT_EQ(getSetting(kApp, "SAMLTD_Report", "DataPipe", "-"), "0");
    // One entry proves that the second save replaced the first value instead of adding the key
    // again in its new spelling.
    EXPECT_EQ(getAllSettings(kApp, "SAMLTD_Report").size(), 1);
    // Another application is another place.
    EXPECT_EQ(getSetting("Other\\App", "SAMLTD_Report", "DataPipe", "none"), "none");
}

TEST_F(UserSettingsTest, ListsAndDeletes) {
    ASSERT_TRUE(saveSetting(kApp, "Finders", "FinderMax", "0"));
    ASSERT_TRUE(saveSetting(kApp, "Finders", "autoSize", "1"));
    ASSERT_TRUE(saveSetting(kApp, "Finders", "DaysBack", "30"));
    ASSERT_TRUE(saveSetting(kApp, "ConnectInfo", "Save", "False"));
    // The listing is sorted by key without regard to case, not kept in saving order: FinderMax was
    // saved first but comes last. A case-sensitive sort would put autoSize after the capitals.
    const QList<QPair<QString, QString>> expected = {
        {"autoSize", "1"}, {"DaysBack", "30"}, {"FinderMax", "0"}};
    EXPECT_EQ(getAllSettings(kApp, "finders"), expected);
    EXPECT_TRUE(getAllSettings(kApp, "Nothing").isEmpty());

    EXPECT_TRUE(deleteSetting(kApp, "Finders", "AUTOSIZE"));
    EXPECT_EQ(getSetting(kApp, "Finders", "AutoSize", "gone"), "gone");
    EXPECT_EQ(getAllSettings(kApp, "Finders").size(), 2);
    EXPECT_TRUE(deleteSetting(kApp, "FINDERS"));
    EXPECT_TRUE(getAllSettings(kApp, "Finders").isEmpty());
    // Deleting a whole section must leave its neighbours in the same application alone.
    EXPECT_EQ(getSetting(kApp, "ConnectInfo", "Save", "-"), "False");
}

TEST_F(UserSettingsTest, SeveralValuesAreWrittenAtOnceAndMatchExistingKeys) {
    ASSERT_TRUE(saveSetting(kApp, "Bravanto\\MRU\\1", "Quote", "Q1"));
    ASSERT_TRUE(saveSettings(kApp, {{"BRAVANTO\\MRU\\1", "QUOTE", "Q2"},
                                    {"Bravanto\\MRU\\1", "ID", "7"},
                                    {"Bravanto\\MRU\\2", "ID", "0"}}));
    EXPECT_EQ(getSetting(kApp, "Bravanto\\MRU\\1", "Quote"), "Q2");
    // Two entries, Quote and ID: the differently spelled section and key went into the existing
    // ones.
    EXPECT_EQ(getAllSettings(kApp, "Bravanto\\MRU\\1").size(), 2);
    EXPECT_EQ(getSetting(kApp, "Bravanto\\MRU\\2", "ID"), "0");
    // A key the write itself adds takes the later values of the write in any spelling.
    ASSERT_TRUE(saveSettings(kApp, {{"Fresh\\Key\\1", "A", "1"},
                                    {"FRESH\\key\\1", "B", "2"},
                                    {"fresh\\KEY\\2", "C", "3"}}));
    EXPECT_EQ(getAllSettings(kApp, "Fresh\\Key\\1").size(), 2);
    EXPECT_EQ(getSetting(kApp, "Fresh\\Key\\2", "C"), "3");
    // A bad entry writes none of them.
    EXPECT_FALSE(saveSettings(kApp, {{"Bravanto\\MRU\\3", "ID", "1"}, {"", "ID", "2"}}));
    EXPECT_EQ(getSetting(kApp, "Bravanto\\MRU\\3", "ID", "none"), "none");
}
