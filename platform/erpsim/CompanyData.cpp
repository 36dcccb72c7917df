/*
 * Reads a folder of CSV files into a store within a single transaction, and builds a new company
 * database file that way. Each file is split into rows of text whose first row names the fields.
 * The file's base name in upper case decides where the later rows go: to the settings, to the
 * password hashes or to a stored view of the catalogue. A store failure in a row is thrown again,
 * out of the transaction's callback, with the file name and row number in front.
 */
#include "CompanyData.h"

#include "Catalogue.h"
#include "Store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariantMap>

namespace erp::sim {

// Works in one pass with two states. Inside quotes every character is kept, commas and line ends
// included, until a lone double quote closes them; a doubled one adds one quote mark. So
// a,"b,""c""" gives the two cells a and b,"c".
QList<QStringList> parseCsv(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    // Tells an empty cell from a blank line: "a," gives two cells and a line holding only "" gives
    // one empty cell, while a blank line gives no row.
    bool any = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text.at(i + 1) == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == ',') {
            row << field;
            field.clear();
            any = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n') ++i;
            if (any || !field.isEmpty()) {
                row << field;
                rows << row;
            }
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    // The last row needs no line end, and a text that ends in one gains no extra row.
    if (any || !field.isEmpty()) {
        row << field;
        rows << row;
    }
    return rows;
}

void loadCompanyData(Store& store, const QString& folder) {
    const QDir dir(folder);
    const QStringList files = dir.entryList({"*.csv"}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw StoreFailure{QString("The folder %1 holds no company data.").arg(folder)};
    store.inTransaction([&] {
        for (const QString& name : files) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                throw StoreFailure{QString("%1 cannot be read.").arg(f.fileName())};
            const QList<QStringList> rows = parseCsv(QString::fromUtf8(f.readAll()));
            if (rows.isEmpty()) continue;
            const QString id = QFileInfo(name).completeBaseName().toUpper();
            const QStringList header = rows.first();
            for (int r = 1; r < rows.size(); ++r) {
                QVariantMap values;
                // A row shorter than the header reads as empty at its missing cells; cells beyond
                // the header are dropped.
                for (int c = 0; c < header.size(); ++c)
                    values.insert(header[c].trimmed().toUpper(), rows[r].value(c));
                try {
                    if (id == "ERPSETTINGS") {
                        store.setSetting(values.value("NAME").toString(),
                                         values.value("VALUE").toString());
                    } else if (id == "ERPPASSWORDS") {
                        store.setPasswordHash(
                            values.value("USERID").toString(), values.value("SALT").toString(),
                            values.value("HASH").toString(), values.value("ITERATIONS").toInt());
                    } else {
                        const ViewDef* v = Catalogue::instance().view(id);
                        if (!v || !v->stored())
                            throw StoreFailure{
                                QString("%1 is not a view that keeps records").arg(id)};
                        // Blank cells take the field's own blank value.
                        for (auto it = values.begin(); it != values.end();)
                            it = it.value().toString().isEmpty() ? values.erase(it) : ++it;
                        if (v->keys.isEmpty())
                            store.updateOnlyRecord(*v, values);
                        else
                            store.insertRecord(*v, values);
                    }
                } catch (const StoreFailure& e) {
                    throw StoreFailure{
                        QString("%1, line %2: %3").arg(name).arg(r + 1).arg(e.description),
                        e.locked};
                }
            }
        }
    });
}

QString createCompanyFromData(const QString& installationDir, const QString& companyId,
                              const QString& dataFolder, bool replace) {
    // Trimmed and upper-cased as in Session::companyFile, so that sign-on finds the file: " acme"
    // gives ACME.sqlite.
    const QString file = QDir(installationDir).filePath(companyId.trimmed().toUpper() + ".sqlite");
    if (QFileInfo::exists(file)) {
        if (!replace)
            throw StoreFailure{QString("The company database %1 already exists.").arg(file)};
        QFile::remove(file);
        // SQLite's write-ahead log and its index belong to the database just deleted and must not
        // be left beside the new one.
        QFile::remove(file + "-wal");
        QFile::remove(file + "-shm");
    }
    Store::Options options;
    options.create = true;
    auto store = Store::openSqlite(file, options);
    loadCompanyData(*store, dataFolder);
    return file;
}

} // namespace erp::sim
