#pragma once
// The report and e-mail settings of the signed-on company: section g_strSection of the per-user
// settings of the application "Corvanel\Bravanto". Keys match without regard to case.

#include <QString>

namespace bvreport {

// The stored text of a key, or the key's default when absent (keys not in the table: "").
QString Get_ReportSetting(const QString& key);
QString Get_ReportSetting(const QString& key, const QString& defaultValue);
void Save_ReportSetting(const QString& key, const QString& value);
// A stored Boolean word as truth: "True" or "False" in any case, or a number, non-zero being
// true; any other text is a type mismatch.
bool settingTruth(const QString& text);
// The default of a key when it is absent; "Export" has the options window's default.
QString reportSettingDefault(const QString& key);

} // namespace bvreport
