// The transfer's look-ups and its log file.
#include "modGeneral_transfer.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_settings.h"

#include "platform/erp/View.h"
#include "platform/runtime/Null.h"
#include "platform/settings/Paths.h"
#include "platform/settings/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace transfer {

namespace {

// The suffix begins with the bracket that closes the time stamp logFileName opens.
// isTransferLogName spells the same text out in its pattern, so a change here must be made there
// too, or deleteAll no longer recognises the logs.
const QString kLogSuffix = QStringLiteral(") Transfer Log");
const QString kLogExtension = QStringLiteral(".txt");
// Runs of one quote within one minute, each with a log of its own.
constexpr int kRunsInAMinute = 1000;

} // namespace

bool Already_Transferred(const QString& orderName) {
    if (orderName.trimmed().isEmpty()) return false;
    bool found = false;
    modGeneral::reporter().run(QStringLiteral("frmMain.Already_Transferred"), [&] {
        adodb::Recordset rs = quotedb::open(
            quotedb::text("SELECT RName FROM MultiTrans WHERE (QuoteID=?)",
                          {{"QuoteID", adodb::DataType::Integer, 0, g_udtQuote.QuoteID}}));
        // The names are compared here and not in the query, so that both sides are trimmed first;
        // the comparison heeds capitals.
        for (; !rs.eof() && !found; rs.moveNext())
            found = runtime::toText(rs.value("RName")).trimmed() == orderName.trimmed();
    });
    return found;
}

QString Return_QuoteComments(int quoteId) {
    QString comments;
    modGeneral::reporter().run(QStringLiteral("frmMain.Return_QuoteComments"), [&] {
        adodb::Recordset rs = quotedb::open(quotedb::text(
            "SELECT deComment FROM Details WHERE (QuoteID=? AND deDType=21) ORDER BY Line",
            {{"QuoteID", adodb::DataType::Integer, 0, quoteId}}));
        // Blank comments before the first text add nothing.
        for (; !rs.eof(); rs.moveNext()) {
            // The test looks at the text gathered so far, not at the new line, so blank lines
            // after the first text are kept: "", "A", "", "B" gives "A", an empty line, then "B".
            if (!comments.trimmed().isEmpty()) comments += QStringLiteral("\r\n");
            comments += runtime::toText(rs.value("deComment")).trimmed();
        }
    });
    return comments;
}

QString Fetch_AccountSetCustomer(const QString& groupCode) {
    QString result;
    modGeneral::reporter().run(QStringLiteral("frmMain.Fetch_AccountSetCustomer"), [&] {
        auto groups = currentSession().openView("AR0025", "AR");
        // A code the field cannot hold is not put at all; the result then stays empty, as it does
        // for a group that is not found.
        if (groups->canHold("IDGRP", groupCode.trimmed())) {
            groups->put("IDGRP", groupCode.trimmed());
            if (groups->read()) result = runtime::toText(groups->get("IDACCTSET")).trimmed();
        }
        groups->close();
    });
    return result;
}

bool Load_CustNumber(const QString& customerNumber) {
    bool found = false;
    modGeneral::reporter().run(QStringLiteral("frmMain.Load_CustNumber"), [&] {
        adodb::Recordset rs = quotedb::open(
            quotedb::text("SELECT CustNum FROM CatAdd WHERE (CustNum=?)",
                          {{"CustNum", adodb::DataType::Text, 0, customerNumber.trimmed()}}));
        found = !rs.eof();
    });
    return found;
}

QString fallbackLogFolder() {
    const QString folder = settings::dataDir();
    QDir().mkpath(folder);
    return folder;
}

QString logFolder() {
    const QString standard = settings::dataDir() + QStringLiteral("/Log File");
    // The setting is kept per company: for a company id "ABC" the section is "ABC_Report".
    const QString folder = settings::getSetting(
        modGeneral::kAppName, currentSession().companyId().trimmed() + QStringLiteral("_Report"),
        QStringLiteral("LogFolder"), standard);
    // The standard folder is the program's own to make; a folder the user named is not.
    if (QDir::cleanPath(folder) == QDir::cleanPath(standard)) QDir().mkpath(standard);
    return folder;
}

// For example, quote "Q/12..3" in run 2 becomes "Q_12..3", then "Q_12__3", and the file is
// "Q_12__3 (yyyyMMdd HHmm) Transfer Log (2).txt" with the start time filled in. Run 1 gets no
// number.
QString logFileName(const QString& quoteNumber, const QDateTime& started, int run) {
    QString name = quoteNumber.trimmed();
    static const QRegularExpression refused(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    name.replace(refused, QStringLiteral("_"));
    name.replace(QStringLiteral(".."), QStringLiteral("__"));
    // Double dots are gone by now, so at most one dot can lead: ".5" becomes "_.5". A blank number
    // becomes "_", which also gives the pattern in isTransferLogName the character it needs before
    // the stamp.
    if (name.isEmpty() || name.startsWith('.')) name.prepend('_');
    const QString later = run > 1 ? QStringLiteral(" (%1)").arg(run) : QString();
    return name + " (" + started.toString(QStringLiteral("yyyyMMdd HHmm")) + kLogSuffix + later +
           kLogExtension;
}

bool isTransferLogName(const QString& fileName) {
    static const QRegularExpression pattern(
        QStringLiteral("^.+ \\(\\d{8} \\d{4}\\) Transfer Log( \\([1-9]\\d*\\))?\\.txt$"));
    return pattern.match(fileName).hasMatch();
}

TransferLog::TransferLog() = default;
TransferLog::~TransferLog() = default;

bool TransferLog::isOpen() const {
    return m_file != nullptr;
}

// m_file must be open: start() calls this just after opening it, and write() and end() test it
// first.
void TransferLog::put(const QString& text) {
    // Names with accents are kept whatever the locale: the log is always UTF-8.
    m_file->write(text.toUtf8());
    m_file->flush();
}

bool TransferLog::start(const QString& folder, const QString& fallbackFolder,
                        const QString& quoteNumber) {
    // A log still open is closed here without a trailer. Until a new file is open m_file stays
    // null, so after a failed start write() does nothing and end() returns false.
    m_file.reset();
    const QDir dir(QFileInfo(folder).isDir() ? folder : fallbackFolder);
    const QDateTime started = QDateTime::currentDateTime();
    // The log of an earlier run in the same minute, here or on another workstation, stays: this
    // run takes the next name that no file has, made by this open alone.
    auto file = std::make_unique<QFile>();
    for (int run = 1;; ++run) {
        m_path = dir.filePath(logFileName(quoteNumber, started, run));
        file->setFileName(m_path);
        // NewOnly makes the open fail when the file exists, so testing for the name and taking it
        // are one step and two runs cannot get the same file.
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Text)) break;
        // A failed open with the file present means the name is taken, and the next run number is
        // tried. With no such file the cause is another, such as a folder that cannot be written,
        // and further names would not help.
        if (!file->exists() || run == kRunsInAMinute) return false;
    }
    m_file = std::move(file);
    put("Bravanto Transfer Log\n\n\nDate: " +
        QLocale().toString(QDate::currentDate(), QLocale::LongFormat) + "\n\n");
    return true;
}

void TransferLog::write(const QString& line) {
    if (!m_file || m_path.trimmed().isEmpty()) return;
    put(line + '\n');
}

bool TransferLog::end(const QString& version) {
    if (!m_file) return false;
    put("\nCreated using BV Version: " + version + '\n');
    // Only the file is let go; m_path is kept so that path() and deleteCurrent() still work on the
    // closed log.
    m_file.reset();
    return true;
}

void TransferLog::deleteCurrent() {
    if (!m_path.isEmpty()) QFile::remove(m_path);
}

int TransferLog::deleteAll(const QString& folder) {
    int deleted = 0;
    const QDir dir(folder);
    // The wildcard only narrows the list; the stricter name pattern decides. Subfolders are not
    // entered, and a file that cannot be removed is not counted.
    for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files))
        if (isTransferLogName(name) && QFile::remove(dir.filePath(name))) ++deleted;
    return deleted;
}

} // namespace transfer
