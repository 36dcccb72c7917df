#pragma once
#include <QString>

// The finder options each user keeps in the section "Finders" of the per-user settings, shared
// by every finder of the system. A stored value that is no whole number reads as the key's
// default rather than failing the finder.
namespace finder {

namespace key {
inline const QString FinderMax = QStringLiteral("FinderMax");
inline const QString Settings = QStringLiteral("Settings");
inline const QString AutoSize = QStringLiteral("AutoSize");
inline const QString AutoSearch = QStringLiteral("AutoSearch");
inline const QString DaysBack = QStringLiteral("DaysBack");
inline const QString Sort = QStringLiteral("Sort");
} // namespace key

// The stored text of a key, or the default when absent.
QString settingText(const QString& key, const QString& defaultValue);
// The stored whole number of a key; the default when absent or no whole number (a stored
// decimal fraction is rounded, as the settings dialog stores its numbers).
int settingNumber(const QString& key, int defaultValue = 0);
void saveSetting(const QString& key, const QString& value);
void saveSetting(const QString& key, int value);

// The keys that remember a finder's search-by and condition positions: the prefix of the
// finder library ("BoxDesc", "BoxCond") followed by the kind's number.
QString positionKey(const QString& prefix, int kind);

} // namespace finder
