/*
 * Keeps named data sources in one ini file and converts connection texts to and from lists of key
 * and value pairs. Each source has its own group, whose key is derived from the name, so adding,
 * finding and removing all reach the same entry however the name is capitalised. Every operation
 * opens the file afresh and no state is kept in between. The parser and the builder of connection
 * texts share one quoting rule for braces and have to change together.
 */
#include "DataSources.h"

#include "ConnectionState.h"
#include "platform/settings/FileModes.h"
#include "platform/settings/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace adodb {
namespace {
const QString kSource = QStringLiteral("adodb.DataSources");

[[noreturn]] void invalid(const QString& text) {
    detail::throwError(adErrInvalidArgument, "[Bravanto][Data Sources] " + text, kSource);
}

// One group per data source, keyed by the folded name so look-ups ignore case.
QString groupOf(const QString& name) {
    // Hex digits keep characters with a meaning in settings keys, such as "/", out of the group
    // name. "Ab" folds to "ab" and gives "DataSource_6162". Changing this scheme would make
    // existing entries impossible to find by name.
    return "DataSource_" + name.toCaseFolded().toUtf8().toHex();
}

// True for values the parser would refuse or alter when written bare: it splits at ";", rejects
// "=" and braces, and trims blanks at the ends. An empty value stays bare, and the emptiness test
// also guards front() and back().
bool needsBraces(const QString& value) {
    return value.contains(';') || value.contains('=') || value.contains('{') ||
           value.contains('}') ||
           (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
}
} // namespace

QString dataSourcesFile() {
    return QDir(settings::machineDir()).filePath("datasources.ini");
}

namespace {
// The file is kept as the machine's settings files are (settings/FileModes.h): a new one would
// otherwise take the umask's mode.
bool writeSources(QSettings& ini) {
    // QSettings holds changes back, so sync must come first: it writes them out and makes status()
    // tell how that went. The file's mode is dealt with only after a good write.
    ini.sync();
    return ini.status() == QSettings::NoError && settings::securePrivateFile(dataSourcesFile());
}
} // namespace

// These texts are what the file stores under "Driver", so engineFromDriver must recognise each of
// them.
QString driverName(Engine engine) {
    switch (engine) {
    case eDBSQLServer:
        return QStringLiteral("PostgreSQL");
    case eDBPervasive:
        return QStringLiteral("SQLite");
    default:
        return QString();
    }
}

Engine engineFromDriver(const QString& driver) {
    const QString d = driver.trimmed();
    if (d.compare("PostgreSQL", Qt::CaseInsensitive) == 0) return eDBSQLServer;
    if (d.compare("SQLite", Qt::CaseInsensitive) == 0) return eDBPervasive;
    // An unknown driver is not an error, so an entry read from the file can come back with the
    // engine eDBNone.
    return eDBNone;
}

void addDataSource(const DataSource& source) {
    // Trimming serves only this test. The name is stored and keyed with its outer blanks, so "
    // Sales" and "Sales" are two entries.
    if (source.name.trimmed().isEmpty()) invalid("A data source needs a name.");
    if (source.engine != eDBSQLServer && source.engine != eDBPervasive)
        invalid(QString("The data source \"%1\" names no engine.").arg(source.name));
    // The folder is prepared before the settings are opened, since the file is to be written into
    // it.
    settings::makePrivateFolder(settings::machineDir());
    QSettings ini(dataSourcesFile(), QSettings::IniFormat);
    ini.beginGroup(groupOf(source.name));
    // The name is stored in its own spelling because the group key keeps only the folded form. All
    // six values are written each time, so nothing of a replaced entry survives.
    ini.setValue("Name", source.name);
    ini.setValue("Driver", driverName(source.engine));
    ini.setValue("Server", source.server);
    ini.setValue("Port", source.port);
    ini.setValue("Database", source.database);
    ini.setValue("Description", source.description);
    ini.endGroup();
    if (!writeSources(ini))
        invalid(QString("The data source \"%1\" could not be saved in \"%2\".")
                    .arg(source.name, dataSourcesFile()));
}

bool removeDataSource(const QString& name) {
    QSettings ini(dataSourcesFile(), QSettings::IniFormat);
    const QString group = groupOf(name);
    // False means that no entry bears this name; the file is then left as it is.
    if (!ini.childGroups().contains(group)) return false;
    ini.remove(group);
    writeSources(ini);
    return true;
}

namespace {
// Leaves the settings at the level where it found them, because the listing calls it repeatedly on
// the same object. For that reason endGroup comes before the test that can return early. A group
// without a stored name counts as no data source.
std::optional<DataSource> readGroup(QSettings& ini, const QString& group) {
    ini.beginGroup(group);
    DataSource s;
    s.name = ini.value("Name").toString();
    s.engine = engineFromDriver(ini.value("Driver").toString());
    s.server = ini.value("Server").toString();
    s.port = ini.value("Port").toInt();
    s.database = ini.value("Database").toString();
    s.description = ini.value("Description").toString();
    ini.endGroup();
    if (s.name.isEmpty()) return std::nullopt;
    return s;
}
} // namespace

std::optional<DataSource> findDataSource(const QString& name) {
    if (name.trimmed().isEmpty()) return std::nullopt;
    QSettings ini(dataSourcesFile(), QSettings::IniFormat);
    const QString group = groupOf(name);
    // Without this check a missing group would simply read as empty values.
    if (!ini.childGroups().contains(group)) return std::nullopt;
    return readGroup(ini, group);
}

QList<DataSource> listDataSources() {
    QSettings ini(dataSourcesFile(), QSettings::IniFormat);
    QList<DataSource> out;
    for (const QString& group : ini.childGroups()) {
        if (!group.startsWith("DataSource_")) continue;
        if (auto s = readGroup(ini, group)) out.append(*s);
    }
    // The groups are keyed by hex codes, so their order means little to a reader; sorting goes by
    // the stored names.
    std::sort(out.begin(), out.end(), [](const DataSource& a, const DataSource& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return out;
}

// Each pass of the loop consumes one segment up to and including its ";". Pairs are returned in
// the order written, and a repeated key appears as often as it was given.
ConnectionTextPairs parseConnectionText(const QString& text) {
    ConnectionTextPairs out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // Key: up to "=".
        const qsizetype eq = text.indexOf('=', i);
        const qsizetype semi = text.indexOf(';', i);
        // No "=" before the next ";" means a segment without a key. Blank ones are skipped, so
        // "A=1;;B=2;" is accepted, while "A=1;B" fails on "B".
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            const QString part = text.mid(i, (semi < 0 ? n : semi) - i).trimmed();
            if (!part.isEmpty())
                invalid(QString("Malformed connection text: \"%1\" has no \"=\".").arg(part));
            i = semi < 0 ? n : semi + 1;
            continue;
        }
        const QString key = text.mid(i, eq - i).trimmed().toUpper();
        if (key.isEmpty()) invalid("Malformed connection text: a key is empty.");
        if (key.contains('{') || key.contains('}'))
            invalid(QString("Malformed connection text: the key \"%1\" is not valid.").arg(key));
        i = eq + 1;
        while (i < n && text.at(i).isSpace())
            ++i;
        QString value;
        if (i < n && text.at(i) == '{') {
            // Braced: everything up to the closing brace; "}}" stands for one "}".
            ++i;
            bool closed = false;
            while (i < n) {
                if (text.at(i) == '}') {
                    // The doubled brace has to be recognised before a single one may close the
                    // value: "{a}}b}" yields "a}b". Blanks, ";" and "=" inside braces are kept as
                    // they stand.
                    if (i + 1 < n && text.at(i + 1) == '}') {
                        value += '}';
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                value += text.at(i++);
            }
            if (!closed)
                invalid(QString("Malformed connection text: the value of %1 has no closing "
                                "\"}\".")
                            .arg(key));
            while (i < n && text.at(i).isSpace())
                ++i;
            if (i < n && text.at(i) != ';')
                invalid(QString("Malformed connection text: unexpected text after the value "
                                "of %1.")
                            .arg(key));
            // Steps over the ";". At the end of the text this puts i one past n, which the loop
            // condition still handles.
            ++i;
        } else {
            const qsizetype end = text.indexOf(';', i);
            value = text.mid(i, (end < 0 ? n : end) - i).trimmed();
            // Such characters in a bare value are refused rather than guessed at: "X=a=b" has to
            // be written "X={a=b}".
            if (value.contains('{') || value.contains('}') || value.contains('='))
                invalid(
                    QString("Malformed connection text: the value of %1 must be braced.").arg(key));
            i = end < 0 ? n : end + 1;
        }
        out.append({key, value});
    }
    return out;
}

QString buildConnectionText(const ConnectionTextPairs& pairs) {
    QStringList parts;
    for (const auto& [key, value] : pairs) {
        // Keys have no quoting of their own, so one that would break the syntax can't be written
        // at all.
        if (key.trimmed().isEmpty() || key.contains(';') || key.contains('=') ||
            key.contains('{') || key.contains('}'))
            invalid(QString("\"%1\" is not a valid connection text key.").arg(key));
        if (needsBraces(value)) {
            QString escaped = value;
            // Only the closing brace is doubled, since an opening one has no meaning to the parser
            // inside braces. The value "a}b" is written as "{a}}b}".
            escaped.replace("}", "}}");
            parts << key + "={" + escaped + "}";
        } else {
            parts << key + "=" + value;
        }
    }
    return parts.join(';');
}

// SQLite needs only the file, kept in the database member; for other engines the host, port and
// database name are taken over. The description stays empty.
DataSource dataSourceFor(const QString& name, const ConnectionParameters& parameters) {
    DataSource source;
    source.name = name;
    source.engine = parameters.engine;
    if (parameters.engine == eDBPervasive) {
        source.database = parameters.file;
    } else {
        source.server = parameters.host;
        source.port = parameters.port;
        source.database = parameters.database;
    }
    return source;
}

namespace {
// Gives an unset port its real number, so that entries with port 0 and port 5432 compare as equal
// and are described alike.
int portOf(const DataSource& source) {
    return source.port > 0 ? source.port : 5432;
}
} // namespace

bool sameDatabase(const DataSource& a, const DataSource& b) {
    if (a.engine != b.engine) return false;
    // QFileInfo compares the files meant rather than the spelling, so a relative and an absolute
    // path to one file are equal.
    if (a.engine == eDBPervasive) return QFileInfo(a.database) == QFileInfo(b.database);
    return a.server.trimmed().compare(b.server.trimmed(), Qt::CaseInsensitive) == 0 &&
           portOf(a) == portOf(b) &&
           a.database.trimmed().compare(b.database.trimmed(), Qt::CaseInsensitive) == 0;
}

QString describeDatabase(const DataSource& source) {
    if (source.engine == eDBPervasive) return QDir::toNativeSeparators(source.database);
    return QStringLiteral("%1 on %2:%3").arg(source.database, source.server).arg(portOf(source));
}

QString dataSourceConnectionText(const QString& dataSource, const QString& user,
                                 const QString& password) {
    // Going through the builder braces any value that needs it: the user "a;b" becomes "UID={a;b}"
    // and can't start a new pair.
    return buildConnectionText({{"DSN", dataSource}, {"UID", user}, {"PWD", password}});
}

} // namespace adodb
