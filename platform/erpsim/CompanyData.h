#pragma once
#include <QString>
#include <QStringList>

namespace erp::sim {

class Store;

// Loads a company's data from a folder of CSV files, one per view id (<VIEWID>.csv, a header
// row of field names, values as text), into an empty company store; ERPSETTINGS.csv holds
// settings (NAME, VALUE: module releases, counters) and ERPPASSWORDS.csv the users' password
// hashes (USERID, SALT, HASH, ITERATIONS; never passwords). One transaction; throws
// StoreFailure naming the file and line of a value that does not fit.
void loadCompanyData(Store& store, const QString& folder);

// Creates the company database <installation>/<companyId>.sqlite from a data folder. An
// existing database is replaced only when replace is set. Returns the file.
QString createCompanyFromData(const QString& installationDir, const QString& companyId,
                              const QString& dataFolder, bool replace);

// Splits CSV text into rows (quoted values may hold commas, quotes written twice, newlines).
QList<QStringList> parseCsv(const QString& text);

} // namespace erp::sim
