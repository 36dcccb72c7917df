/*
 * Checks how report lists are kept in INI files: which file a kind of report uses, which entries a
 * reader accepts and how a list is written back. INIFile() gives the path and also creates a
 * missing file, so the tests call it before they touch the file themselves. Single keys are then
 * written past the list functions to set up odd contents, and Read_ReportList shows what comes of
 * them.
 */
#include "FrontEndFixture.h"

#include "report/ReportLists.h"

#include "platform/settings/ProfileFile.h"

#include <QFileInfo>

using namespace bvreport;

namespace {

class ReportLists : public bvtest::FrontEndTest {};
BV_INSTANTIATE_ENGINES(ReportLists);

QStringList names(const std::vector<bvReportInformation>& list) {
    QStringList out;
    for (const auto& e : list)
        out.append(e.Name);
    return out;
}

} // namespace

TEST_P(ReportLists, AMissingListIsWrittenWithItsDefaults) {
    const struct {
        int kind;
        const char* file;
    } cases[] = {
        {eRptQuote, "SAMINC_QuoteReports.ini"},    {eRptOrderChecklist, "SAMINC_OrderReports.ini"},
        {eRptAllOrder, "SAMINC_OrderReports.ini"}, {eRptBackOrder, "SAMINC_BackOrderReports.ini"},
        {eRptCustom, "SAMINC_CustomReports.ini"},  {99, "SAMINC_CustomReports.ini"}};
    for (const auto& c : cases) {
        const QString path = modGeneral::INIFile(c.kind);
        EXPECT_EQ(path, programDir + "/Reports/" + c.file) << c.kind;
        // Nothing but INIFile() has run for this kind so far, so the call itself must have written
        // the file.
        EXPECT_TRUE(QFileInfo::exists(path)) << c.kind;
    }
    EXPECT_EQ(modGeneral::Read_ReportList(eRptQuote).size(), 6u);
    EXPECT_FALSE(modGeneral::Read_ReportList(eRptBackOrder).empty());
    // The custom file exists by now, but its default list has no entries.
    EXPECT_TRUE(modGeneral::Read_ReportList(eRptCustom).empty());
}

TEST_P(ReportLists, ReadsNamedEntriesWholeAndSkipsTheRest) {
    const QString file = modGeneral::INIFile(eRptCustom);
    // 313 characters in all, well past a 255 character buffer.
    const QString longPath = "/reports/" + QString(300, 'x') + ".rpt";
    // Number 4 makes the reader look at #1 to #4. #2 has a blank name and #4 is absent, so both
    // are skipped, and #5 lies beyond the number. First and Third remain, in file order.
    for (const auto& [section, key, value] :
         std::initializer_list<std::tuple<const char*, const char*, QString>>{
             {"Reports", "Number", "4"},
             {"Report #1", "Name", "First"},
             {"Report #1", "Location", longPath},
             {"Report #1", "Type", "22"},
             {"Report #2", "Name", "  "},
             {"Report #3", "Name", "Third"},
             {"Report #3", "Type", "22"},
             {"Report #5", "Name", "Beyond the number"}})
        settings::writePrivateProfileString(section, key, value, file);
    const auto list = modGeneral::Read_ReportList(eRptCustom);
    EXPECT_EQ(names(list), QStringList({"First", "Third"}));
    EXPECT_EQ(list[0].Location, longPath); // read whole, not cut at 255
    EXPECT_EQ(list[0].Type, 22);
    EXPECT_EQ(modGeneral::Read_INIValue(eRptCustom, "Report #3", "Location"), "");

    // A kind that is not a number fails the whole read; the entry is not skipped as an unnamed one
    // is.
    settings::writePrivateProfileString("Report #3", "Type", "two", file);
    EXPECT_ANY_THROW(modGeneral::Read_ReportList(eRptCustom));
}

TEST_P(ReportLists, WritingAListReplacesTheFileWhole) {
    const QString file = modGeneral::INIFile(eRptQuote);
    std::vector<bvReportInformation> list = modGeneral::Read_ReportList(eRptQuote);
    ASSERT_EQ(list.size(), 6u);
    // Six entries shrink to two, and one is added, which makes three. The old file had sections up
    // to #6, so leftovers would show from #4 on.
    list.erase(list.begin() + 1, list.end() - 1); // keep the first and the last
    list.push_back({"Mine", "/r/mine.rpt", 1});
    ASSERT_TRUE(modGeneral::Write_ReportList(eRptQuote, list));
    EXPECT_EQ(modGeneral::Read_ReportList(eRptQuote), list);
    // The fallback "gone" comes back only if the section no longer exists.
    EXPECT_EQ(settings::getPrivateProfileString("Report #4", "Name", "gone", file), "gone");
    // Hidden files are listed too, so a temporary file with a leading dot would be counted as
    // well.
    EXPECT_EQ(
        QDir(programDir + "/Reports").entryList(QDir::Files | QDir::Hidden).filter("Quote").size(),
        1)
        << "no temporary file is left";
}
