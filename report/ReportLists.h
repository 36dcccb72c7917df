#pragma once
// The report-list files: one INI file per company and report kind in the report folder.

#include "ReportState.h"

#include <QString>
#include <functional>
#include <vector>

namespace bvreport::modGeneral {

// The list file of a kind for the session's company; a missing file is first written with the
// kind's default list. "" after a failure (shown in the library's box).
QString INIFile(int kind);
// One key of the kind's file, whole; "" when absent.
QString Read_INIValue(int kind, const QString& section, const QString& key);
void Write_INIValue(const QString& section, const QString& key, const QString& value, int kind);
void Delete_INISection(int kind, const QString& section);
// Hands take each entry of the kind's list file that has a name, in file order, with its
// position among them. A "Number" or "Type" that is no whole number throws, after the entries
// before it were taken; an order kind reads an entry's "Type" before its name.
void Read_ReportList(int kind,
                     const std::function<void(const bvReportInformation&, int position)>& take);
// The entries of the kind's list file (entries without a name left out); throws as above.
std::vector<bvReportInformation> Read_ReportList(int kind);
// Replaces the kind's list with these entries; the file is written whole under a
// temporary name first, so a failure leaves the old list. Keys of other sections are kept.
bool Write_ReportList(int kind, const std::vector<bvReportInformation>& list);

} // namespace bvreport::modGeneral
