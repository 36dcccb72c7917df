// The run log, the progress lists, the step pictures and the archive of the import window.
#include "frmImport.h"

#include "ImportFiles.h"

#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MsgBox.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QStyle>
#include <QTabWidget>
#include <algorithm>

using namespace partnerimport;

namespace {

QString batchName(bool quenta) {
    return quenta ? QStringLiteral("Quenta Orders") : QStringLiteral("Halvorne Orders");
}

QString runTitle(bool quenta) {
    return quenta ? QStringLiteral("Bravanto Quenta Import")
                  : QStringLiteral("Bravanto Halvorne Import");
}

} // namespace

QString frmImport::logFile() const {
    return quenta() ? m_strQuentaLogFile : m_strHalvorneLogFile;
}

void frmImport::LogStart() {
    const bool q = quenta();
    QString& path = q ? m_strQuentaLogFile : m_strHalvorneLogFile;
    setLogCommandsEnabled(false);
    const common::Reporter reporter = configure::reporter(m_context);
    reporter.run("frmImport.LogStart", [&] {
        const QString folder = q ? m_strQuentaErrorLog : m_strErrorLog;
        if (folder.isEmpty())
            throw std::runtime_error("The folder for the error log files is not set.");
        if (!QDir().mkpath(folder))
            throw std::runtime_error(
                QStringLiteral("The folder %1 cannot be created.").arg(folder).toStdString());
        // A second run in the same minute gets its own log.
        const QString name =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd HHmm")) + " " +
            batchName(q) + " Import Log.txt";
        path = QDir(folder).filePath(freeName(folder, name));
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw std::runtime_error(
                QStringLiteral("The log %1 cannot be created.").arg(path).toStdString());
        m_log = file.release();
        m_bolLogOpen = true;
        const QLocale locale;
        for (const QString& line :
             {runTitle(q) + " Import Log", QString(), QString(),
              "Date: " + locale.toString(QDate::currentDate(), QLocale::LongFormat),
              "Time: " + locale.toString(QTime::currentTime(), QLocale::LongFormat), QString()})
            m_log->write((line + "\r\n").toUtf8());
    });
}

void frmImport::Show_Progress(const QString& text) {
    if (m_bolLogOpen && m_log) m_log->write((text + "\r\n").toUtf8());
    QListWidget* list = quenta() ? lstQuenta : lstProgress;
    // One item per line: the lists keep uniform item sizes, so a long run does not measure
    // every item again at each new line.
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        list->addItem(line);
    // Scrolling lays out the whole list: a few times a second, and at the end of the run.
    if (list->count() > 8 && (!m_progressScrolled.isValid() || m_progressScrolled.hasExpired(100)))
        scrollProgressDown();
}

void frmImport::scrollProgressDown() {
    (quenta() ? lstQuenta : lstProgress)->scrollToBottom();
    m_progressScrolled.start();
}

void frmImport::Set_StepPicture(bool failed, int step) {
    const QList<QLabel*> pictures =
        quenta() ? QList<QLabel*>{imgQuentaFetch, imgQuentaImport, imgQuentaMove}
                 : QList<QLabel*>{imgFetch, imgImport, imgMove};
    if (step < 0 || step > 2) return;
    QLabel* picture = pictures[step];
    const QIcon icon = style()->standardIcon(failed ? QStyle::SP_MessageBoxCritical
                                                    : QStyle::SP_DialogApplyButton);
    picture->setPixmap(icon.pixmap(16, 16));
    picture->setProperty("step", failed ? QStringLiteral("failure") : QStringLiteral("success"));
}

void frmImport::End_ImportLog() {
    const bool q = quenta();
    if (m_bolLogOpen && m_log) {
        const QString trailer[] = {QString(),
                                   "Created using " + runTitle(q) + ", version: " +
                                       QCoreApplication::applicationVersion().section('.', 0, 2),
                                   QStringLiteral("Copyright Corvanel. All rights reserved.")};
        for (const QString& line : trailer)
            m_log->write((line + "\r\n").toUtf8());
        m_log->close();
    }
    delete m_log;
    m_log = nullptr;
    m_bolLogOpen = false;
    setLogCommandsEnabled(!logFile().trimmed().isEmpty() && QFileInfo::exists(logFile()));
}

void frmImport::View_ImportLog() {
    if (m_bolLogOpen) End_ImportLog();
    if (!QFileInfo::exists(logFile())) {
        ui::MsgBox(QStringLiteral("No log file can be found."), ui::vbOKOnly | ui::vbInformation,
                   QStringLiteral("Cannot Open Log File"));
        return;
    }
    ui::shellOpen(logFile());
}

void frmImport::LogPrint() {
    if (m_bolLogOpen || !QFileInfo::exists(logFile())) return;
    ui::shellPrint(logFile());
}

void frmImport::reportRunError(const QString& procedure, const QString& description) {
    Show_Progress(QStringLiteral("** ERROR **"));
    Show_Progress(description + "\r\nIn Procedure: BV Configure.frmImport." + procedure +
                  ".\r\nPlease contact Corvanel if this error occurs frequently.");
}

void frmImport::rejectFile(std::vector<bvImportFile>& files, int index, const QString& reason) {
    bvImportFile& file = files[size_t(index)];
    file.Failed = true;
    ++m_intFileFailures;
    updateFailureCount();
    const QString dataFolder = quenta() ? m_strQuentaDataFile : m_strDataFile;
    const QString archive = quenta() ? m_strQuentaArchiveFile : m_strArchiveFile;
    QString where;
    try {
        const QString path = QDir(dataFolder).filePath(file.FileName);
        const QString folder = QDir(archive).filePath(QStringLiteral("Rejected"));
        const QFileInfo info(path);
        if (info.isFile() && !info.isSymLink()) {
            where = " Moved to " + moveInto(path, folder, file.FileName) + ".";
        } else {
            // A link or a folder is moved as it is, never what a link points to.
            if (!QDir().mkpath(folder))
                throw std::runtime_error("The Rejected folder cannot be made.");
            const QString target = QDir(folder).filePath(freeName(folder, file.FileName));
            if (!QDir().rename(path, target)) throw std::runtime_error("It cannot be renamed.");
            where = " Moved to " + target + ".";
        }
    } catch (const std::exception& e) {
        where = " It could not be moved to Rejected: " + QString::fromUtf8(e.what());
    }
    Show_Progress("   ** REJECTED ** " + file.FileName + ": " + reason + where);
}

namespace {

// Copies the imported files into the archive's month folders, then puts those folders on disk
// once: the files copied, none when the folders cannot be synced. Failures go to report.
std::vector<const bvImportFile*>
copyToArchive(const std::vector<bvImportFile>& files, const QString& dataFolder,
              const QString& archive, bool quenta,
              const std::function<void(const std::exception&)>& report) {
    std::vector<const bvImportFile*> copied;
    QStringList folders;
    for (const bvImportFile& file : files) {
        if (!file.Imported) continue;
        try {
            const QDateTime now = QDateTime::currentDateTime();
            const QString folder = QDir(archive).filePath(monthFolder(now.date()));
            const QString name = quenta ? quentaArchiveName(file.FileName, now) : file.FileName;
            copyInto(QDir(dataFolder).filePath(file.FileName), folder, name);
            copied.push_back(&file);
            if (!folders.contains(folder)) folders << folder;
        } catch (const std::exception& e) {
            report(e);
        }
    }
    try {
        for (const QString& folder : folders)
            syncFolder(folder);
    } catch (const std::exception& e) {
        report(e);
        copied.clear();
    }
    return copied;
}

} // namespace

void frmImport::Archive_ImportFiles() {
    const bool q = quenta();
    const std::vector<bvImportFile>& files = q ? m_udtQuentaFiles : m_udtHalvorneFiles;
    Show_Progress(QStringLiteral(" "));
    Show_Progress(q ? QStringLiteral("Archiving the Bravanto Quenta Import Import files.")
                    : QStringLiteral("Archiving the Halvorne Orders files."));
    const QString dataFolder = q ? m_strQuentaDataFile : m_strDataFile;
    bool failed = false;
    const auto report = [&](const std::exception& e) {
        failed = true;
        reportRunError(QStringLiteral("Archive_ImportFiles"), QString::fromUtf8(e.what()));
    };
    // An original leaves the data folder only once its copy is safely on disk.
    const std::vector<const bvImportFile*> copied =
        copyToArchive(files, dataFolder, q ? m_strQuentaArchiveFile : m_strArchiveFile, q, report);
    for (const bvImportFile* file : copied) {
        try {
            removeCopied(QDir(dataFolder).filePath(file->FileName));
            Show_Progress("   File " + file->FileName + " archived successfully.");
        } catch (const std::exception& e) {
            report(e);
        }
    }
    try {
        if (!copied.empty()) syncFolder(dataFolder);
    } catch (const std::exception& e) {
        report(e);
    }
    const bool any =
        std::any_of(files.begin(), files.end(), [](const bvImportFile& f) { return f.Imported; });
    if (any || failed) Set_StepPicture(failed, 2);
}

void frmImport::readOrderFiles(const QString& folder, const QString& batch,
                               std::vector<bvImportFile>& files,
                               const std::function<void(const QString&, int)>& read) {
    files.clear();
    Show_Progress(QStringLiteral(" "));
    if (folder.isEmpty() || !QDir(folder).exists()) {
        Show_Progress("**ERROR** Invalid XML file folder." + folder);
        ++m_intFileFailures;
        updateFailureCount();
        return;
    }
    Show_Progress("Reading orders from " + batch + " import files.");
    Show_Progress(QString());
    const QStringList names = orderFileNames(folder);
    if (names.isEmpty()) return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    for (const QString& name : names) {
        Show_Progress("Reading file: " + name);
        files.push_back({name.trimmed(), false, false});
        const int index = int(files.size()) - 1;
        try {
            checkFile(folder, name);
            read(name, index);
        } catch (const BadFile& bad) {
            rejectFile(files, index, bad.reason());
        } catch (const std::exception& e) {
            rejectFile(files, index, QString::fromUtf8(e.what()));
        }
    }
}

bool frmImport::beginGrouping(bool anyOrder) {
    if (!anyOrder) {
        Set_StepPicture(true, 0);
        Show_Progress(QStringLiteral(" "));
        Show_Progress(QStringLiteral("Unable to proceed. No orders were found."));
        m_bolNoOrders = true;
        return false;
    }
    Set_StepPicture(m_intFileFailures > 0, 0);
    return true;
}

void frmImport::endGrouping(QLabel* errors) {
    if (m_lngImportErrors != 0) {
        errors->setText(QString::number(m_lngImportErrors));
        Set_StepPicture(true, 1);
        Show_Progress(QStringLiteral(" "));
        Show_Progress("** ERROR ** " + QString::number(m_lngImportErrors) +
                      " import errors were encountered.");
    } else {
        Set_StepPicture(false, 1);
    }
    Show_Progress(QStringLiteral(" "));
    Show_Progress(QStringLiteral("Order processing complete."));
}
