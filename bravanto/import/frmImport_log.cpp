// The run log, the progress lists, the step pictures and the archive of the import window.
#include "frmImport.h"

#include "ImportFiles.h"
#include "RunFolder.h"

#include "common/ErrorReporting.h"
#include "configure/modGeneral.h"
#include "dbsetup/Schema.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Error.h"

#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Hourglass.h"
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
#include <QScopeGuard>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>

using namespace partnerimport;

namespace {

// Makes the folder when it is missing, one level: the folder it lies in must exist.
void makeFolder(const QString& folder) {
    // A plain file of that name is not a folder, so mkdir fails on it and the error is thrown.
    if (QFileInfo(folder).isDir() || QDir().mkdir(folder)) return;
    throw std::runtime_error(
        QStringLiteral("The folder %1 cannot be created.").arg(folder).toStdString());
}

QString batchName(bool quenta) {
    return quenta ? QStringLiteral("Quenta Orders") : QStringLiteral("Halvorne Orders");
}

QString runTitle(bool quenta) {
    return quenta ? QStringLiteral("Bravanto Quenta Import")
                  : QStringLiteral("Bravanto Halvorne Import");
}

} // namespace

// Each partner keeps the path of its own last log, so viewing and printing follow the partner that
// quenta() names at that moment.
QString frmImport::logFile() const {
    return quenta() ? m_strQuentaLogFile : m_strHalvorneLogFile;
}

// Opens the log that Show_Progress writes to and End_ImportLog closes. A failure is handled by the
// reporter and leaves m_bolLogOpen false: progress then still reaches the list, but no file.
void frmImport::LogStart() {
    const bool q = quenta();
    // A reference to the member, so the name chosen below is the one that logFile() returns
    // afterwards.
    QString& path = q ? m_strQuentaLogFile : m_strHalvorneLogFile;
    setLogCommandsEnabled(false);
    const common::Reporter reporter = configure::reporter(m_context);
    reporter.run("frmImport.LogStart", [&] {
        const QString folder = q ? m_strQuentaErrorLog : m_strErrorLog;
        if (folder.isEmpty())
            throw std::runtime_error("The folder for the error log files is not set.");
        makeFolder(folder);
        // A second run in the same minute gets its own log.
        const QString name =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd HHmm")) + " " +
            batchName(q) + " Import Log.txt";
        path = QDir(folder).filePath(freeName(folder, name));
        auto file = std::make_unique<QFile>(path);
        // NewOnly refuses a file that exists already. If another process takes the name after
        // freeName chose it, that log is not overwritten.
        if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw std::runtime_error(
                QStringLiteral("The log %1 cannot be created.").arg(path).toStdString());
        // The window takes over the file only once it is open; until then the unique_ptr deletes
        // it on a failure. From here End_ImportLog has to delete it.
        m_log = file.release();
        m_bolLogOpen = true;
        const QLocale locale;
        // The heading is written straight to the file and so does not appear in the progress list.
        for (const QString& line :
             {runTitle(q) + " Import Log", QString(), QString(),
              "Date: " + locale.toString(QDate::currentDate(), QLocale::LongFormat),
              "Time: " + locale.toString(QTime::currentTime(), QLocale::LongFormat), QString()})
            m_log->write((line + "\r\n").toUtf8());
    });
}

void frmImport::Show_Progress(const QString& text) {
    // Control characters that reach a line (a file's name, an error's text) are shown as "?":
    // no line can rewrite a terminal that shows the log. Its line breaks stay.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // The text was split at its CR LF pairs, so those are not seen here. A line "A", an escape
    // character and "B" becomes "A?B", while a CR LF after it is put back by the join.
    for (QString& line : lines)
        std::replace_if(line.begin(), line.end(), isControl, u'?');
    const QString entry = lines.join(QStringLiteral("\r\n"));
    // Each entry reaches the file at once: a run that stops leaves its log up to that point.
    if (m_bolLogOpen && m_log) {
        m_log->write((entry + "\r\n").toUtf8());
        m_log->flush();
    }
    // The list gets the entry whether or not a log is open. An entry of several lines stays one
    // item in it.
    QListWidget* list = quenta() ? lstQuenta : lstProgress;
    list->addItem(entry);
    if (list->count() > 8) keepNewestInView(list);
}

void frmImport::keepNewestInView(QListWidget* list) {
    // Scrolling lays out the whole list: during a run a few times a second, the entries written
    // meanwhile coming into view when the window next runs its events; outside a run at once.
    if (!m_bolRunning || !m_progressScrolled.isValid() || m_progressScrolled.hasExpired(100)) {
        // Outside a run, before the first scroll, or once 100 ms have passed since the last one,
        // the list is scrolled directly.
        scrollProgressDown(list);
        return;
    }
    // One pending timer serves the entries that follow. With entries at 0, 30 and 60 ms, the first
    // scrolls, the second sets a timer for about 130 ms, and the third only relies on it.
    if (m_scrollPending) return;
    m_scrollPending = true;
    // The timer is tied to this window, so it does not fire after the window is destroyed. The
    // flag is cleared in the callback, so that a later entry can set a new timer.
    QTimer::singleShot(100, this, [this, list] {
        m_scrollPending = false;
        scrollProgressDown(list);
    });
}

void frmImport::scrollProgressDown(QListWidget* list) {
    list->scrollToBottom();
    // Restarts the 100 ms span after every scroll, whether direct or by the timer.
    m_progressScrolled.start();
}

// Step 0 is the fetch, 1 the import and 2 the move to the archive, in the order of the lists
// below. Another number changes nothing.
void frmImport::Set_StepPicture(bool failed, int step) {
    const QList<QLabel*> pictures =
        quenta() ? QList<QLabel*>{imgQuentaFetch, imgQuentaImport, imgQuentaMove}
                 : QList<QLabel*>{imgFetch, imgImport, imgMove};
    if (step < 0 || step > 2) return;
    QLabel* picture = pictures[step];
    const QIcon icon = style()->standardIcon(failed ? QStyle::SP_MessageBoxCritical
                                                    : QStyle::SP_DialogApplyButton);
    picture->setPixmap(icon.pixmap(16, 16));
    // The outcome is also kept as text on the label, since it cannot be read back from the picture
    // itself.
    picture->setProperty("step", failed ? QStringLiteral("failure") : QStringLiteral("success"));
}

// Can be called with no log open: the trailer is then skipped and deleting a null pointer does
// nothing. The log commands, switched off by LogStart, come back if a path is known.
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
    // A log that could not be made is said when it is viewed ("No log file can be found.").
    setLogCommandsEnabled(!logFile().trimmed().isEmpty());
}

void frmImport::View_ImportLog() {
    // An open log is finished first, so that the file shown has its trailer. Show_Progress writes
    // no more to it after that.
    if (m_bolLogOpen) End_ImportLog();
    if (!QFileInfo::exists(logFile())) {
        ui::MsgBox(QStringLiteral("No log file can be found."), ui::vbOKOnly | ui::vbInformation,
                   QStringLiteral("Cannot Open Log File"));
        return;
    }
    ui::shellOpen(logFile());
}

void frmImport::LogPrint() {
    // Unlike viewing, printing does not close an open log: it returns without a message, as it
    // does when the file is missing.
    if (m_bolLogOpen || !QFileInfo::exists(logFile())) return;
    ui::shellPrint(logFile());
}

namespace {

// A failure's entry in a run's progress: its number and description, then where it happened.
QString runErrorEntry(const common::FailureText& failure, const QString& procedure) {
    // The parts are joined with CR LF, which Show_Progress keeps, so the whole failure is a single
    // entry in the list and separate lines in the log.
    return QString::number(failure.number) + ", " + failure.description +
           "\r\nIn Procedure: BV Configure.frmImport." + procedure +
           ".\r\nPlease contact Corvanel if this error occurs frequently.";
}

// What the failure is about goes before its description, as in "a.xml: description"; the number
// stays as it was.
common::FailureText describe(std::exception_ptr failure, const QString& about) {
    common::FailureText f = common::describeFailure(failure);
    if (!about.isEmpty()) f.description = about + ": " + f.description;
    return f;
}

} // namespace

// Only writes to the progress list and the log. It counts nothing, so a caller whose failure must
// show in a total has to raise that total itself.
void frmImport::reportRunError(const QString& procedure, std::exception_ptr failure) {
    Show_Progress(QStringLiteral("** ERROR **"));
    Show_Progress(runErrorEntry(describe(failure, QString()), procedure));
}

void frmImport::reportReadError(std::exception_ptr failure, const QString& about) {
    // Both partners are read by the same code, so the procedure named in the message is chosen by
    // the partner.
    const QString procedure = quenta() ? QStringLiteral("Read_XMLOrderInformation")
                                       : QStringLiteral("Read_HalvorneXMLOrder");
    const common::FailureText f = describe(failure, about);
    // A reading failure goes through the reporter's errorMessenger as well as into the progress,
    // unlike the failures that reportRunError handles.
    configure::reporter(m_context).errorMessenger(f.number, f.description, QString(),
                                                  "frmImport." + procedure);
    Show_Progress(QStringLiteral("**ERROR**"));
    Show_Progress(runErrorEntry(f, procedure));
    Show_Progress(QStringLiteral(" "));
}

// Marks and counts a file that is itself at fault and moves it to the Rejected folder under the
// archive. A failed move is caught here and told in the same line, so the caller can go on with
// the next file.
void frmImport::rejectFile(std::vector<bvImportFile>& files, int index, const QString& reason) {
    bvImportFile& file = files[size_t(index)];
    file.Failed = true;
    ++m_intFileFailures;
    updateFailureCount();
    const QString archive = quenta() ? m_strQuentaArchiveFile : m_strArchiveFile;
    QString where;
    bool moved = false;
    try {
        where = " Moved to " +
                moveInto(m_runFolder->filePath(file.FileName),
                         QDir(archive).filePath(QStringLiteral("Rejected")), file.FileName) +
                ".";
        // Set only after moveInto has returned, so the "rejected" step is not announced for a file
        // that was not moved.
        moved = true;
    } catch (const std::exception& e) {
        where = " It could not be moved to Rejected: " + QString::fromUtf8(e.what());
    }
    Show_Progress("   ** REJECTED ** " + file.FileName.trimmed() + ": " + reason + where);
    if (moved) step("rejected");
}

QString frmImport::archiveFile(const QString& path, const QString& name) {
    // The time is taken once, so the month folder and the time in a Quenta file's name cannot fall
    // on two sides of midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QString archive = quenta() ? m_strQuentaArchiveFile : m_strArchiveFile;
    makeFolder(archive);
    const QString folder = QDir(archive).filePath(monthFolder(now.date()));
    // A Halvorne file keeps its name in the month folder; only a Quenta file gets a new one, built
    // from its bare name and the time.
    if (!quenta()) return moveInto(path, folder, name);
    // The name without its ".xml" and without the ERP's item-number separators.
    const QString bare =
        configure::modGeneral::Remove_Separators(m_context, name.left(name.size() - 4));
    return moveInto(path, folder, quentaArchiveName(bare, now));
}

// Moves the files that storeGroup marked as imported, after their commit. A failure on one is
// logged and the others are still tried.
void frmImport::Archive_ImportFiles() {
    const bool q = quenta();
    const std::vector<bvImportFile>& files = q ? m_udtQuentaFiles : m_udtHalvorneFiles;
    Show_Progress(QStringLiteral(" "));
    Show_Progress(q ? QStringLiteral("Archiving the Bravanto Quenta Import Import files.")
                    : QStringLiteral("Archiving the Halvorne Orders files."));
    bool failed = false;
    // Called where a failure is caught.
    const auto report = [&] {
        failed = true;
        reportRunError(QStringLiteral("Archive_ImportFiles"), std::current_exception());
    };
    QStringList folders;
    for (const bvImportFile& file : files) {
        // There is no run folder when takeOrderFiles failed, and then there is nothing to archive.
        if (!file.Imported || !m_runFolder) continue;
        try {
            const QString target = archiveFile(m_runFolder->filePath(file.FileName), file.FileName);
            // Each target folder is listed once, so it is synced once. There are two of them when
            // the month changes during the loop.
            if (!folders.contains(QFileInfo(target).path())) folders << QFileInfo(target).path();
            // The line names the file behind the path's separator.
            Show_Progress("   File /" + file.FileName.trimmed() + " archived successfully.");
            step("archived");
        } catch (const std::exception&) {
            // It stays with the run's files, which the next run archives: never imported again.
            report();
            Show_Progress("   File " + file.FileName.trimmed() +
                          " is imported; the next run archives it.");
        }
    }
    // The renames last a power failure once the folders are on disk.
    try {
        // The target folders are synced before the run folder. If only the removal from the run
        // folder had reached the disk, a power failure could leave the file without a name in
        // either place.
        for (const QString& folder : folders)
            syncFolder(folder);
        if (!folders.isEmpty()) syncFolder(m_runFolder->path());
    } catch (const std::exception&) {
        report();
    }
    // Files of orders that failed stay in the data folder: not every file was archived.
    Set_StepPicture(failed || m_lngImportErrors != 0, 2);
}

// Ends the run's use of its folder: what was not imported goes back to the data folder, where a
// later run finds it. A second call does nothing, as the pointer is reset at the end.
void frmImport::releaseRunFolder() {
    if (!m_runFolder) return;
    const std::vector<bvImportFile>& files = quenta() ? m_udtQuentaFiles : m_udtHalvorneFiles;
    bool gaveBack = false;
    for (const QString& name : m_runFolder->names()) {
        // A name that is not in the list is given back too, since only a file known to be imported
        // may be held back.
        const auto file = std::find_if(files.begin(), files.end(),
                                       [&](const bvImportFile& f) { return f.FileName == name; });
        if (file != files.end() && file->Imported) continue; // the next run archives it
        try {
            // The name that comes back can differ from the one given, and the message then tells
            // the new one.
            const QString back = m_runFolder->giveBack(name);
            gaveBack = true;
            Show_Progress("   File " + name.trimmed() + " was not imported; it stays in the data " +
                          "folder" + (back == name ? QString() : " as " + back) + ".");
            step("returned");
        } catch (const std::exception&) {
            // Logged under Archive_ImportFiles, as are the failures in recoverAbandonedRuns, so
            // that name in a log can stand for any of the three methods.
            reportRunError(QStringLiteral("Archive_ImportFiles"), std::current_exception());
        }
    }
    try {
        // Synced only when a file did go back. A failure here is logged and the run folder is
        // still finished below.
        if (gaveBack) syncFolder(quenta() ? m_strQuentaDataFile : m_strDataFile);
    } catch (const std::exception&) {
        reportRunError(QStringLiteral("Archive_ImportFiles"), std::current_exception());
    }
    m_runFolder->finish();
    m_runFolder.reset();
}

// Sorts out the files that interrupted runs left behind. The database decides: storeGroup records
// a file's key in the same transaction as its order, so a recorded key means that the order was
// stored, even if the run ended before the file was archived.
void frmImport::recoverAbandonedRuns(const QString& folder) {
    adodb::Connection& db = m_context.quoteConnection();
    for (const std::unique_ptr<RunFolder>& abandoned : RunFolder::abandoned(folder)) {
        for (const QString& name : abandoned->names()) {
            const QString path = abandoned->filePath(name);
            const QString shown = "   File " + name.trimmed() + " of an interrupted run ";
            try {
                const QFileInfo info(path);
                // The kind of entry is tested before fileKey is asked for the key, so a folder or
                // a link goes straight to the branch that gives it back.
                if (info.isFile() && !info.isSymLink() &&
                    keyRecorded(db, partner(), KeyKind::File, fileKey(path))) {
                    archiveFile(path, name);
                    Show_Progress(shown + "was imported then: archived.");
                } else {
                    const QString back = abandoned->giveBack(name);
                    Show_Progress(shown + "was not imported: back in the data folder" +
                                  (back == name ? QString() : " as " + back) + ".");
                }
                step("recovered");
            } catch (const std::exception&) {
                reportRunError(QStringLiteral("Archive_ImportFiles"), std::current_exception());
                // The error is caught for each file, so one that cannot be moved does not hold up
                // the rest.
                Show_Progress(shown + "stays where it is; the next run tries again.");
            }
        }
        abandoned->finish();
    }
}

// Returns false only when the preparation failed and there is no run folder. Single files that
// could not be taken are counted and reported, and the result is still true.
bool frmImport::takeOrderFiles(const QString& folder, std::vector<bvImportFile>& files) {
    try {
        // A quote database made before the import kept its keys gets their table now, and
        // whatever else was added since; in a large one that takes a while, said as it goes.
        QLabel* phase = quenta() ? lblQuentaProgress : lblProgress;
        // The label's present text is stored when the guard is made and put back when the block is
        // left, also when the upgrade throws.
        const auto restore =
            qScopeGuard([phase, running = phase->text()] { phase->setText(running); });
        // The upgrade must come before recoverAbandonedRuns, which already looks up keys in the
        // table that it may have to add.
        dbsetup::Schema::upgradeIfOlder(m_context.quoteConnection(), [&](int done, int total) {
            if (done == 0) Show_Progress(QStringLiteral("Updating the quote database."));
            phase->setText(dbsetup::Schema::upgradeText(done, total));
            ui::keepPainting();
        });
        // This comes before the run's own folder is made, so that folder is not among the
        // abandoned ones. It also comes before the names are listed, so files put back now are
        // taken in this same run.
        recoverAbandonedRuns(folder);
        m_runFolder = RunFolder::make(folder);
    } catch (const std::exception&) {
        ++m_intFileFailures;
        updateFailureCount();
        reportReadError(std::current_exception());
        return false;
    }
    for (const QString& name : orderFileNames(folder)) {
        try {
            // A file joins the list only when take returns true. Its key is still empty and is
            // filled in when readOrderFiles loads it.
            if (m_runFolder->take(name)) files.push_back({name, {}, false, false});
        } catch (const std::exception&) {
            ++m_intFileFailures;
            updateFailureCount();
            reportReadError(std::current_exception(), name.trimmed());
        }
    }
    // Names that are no valid text are listed by nothing else: said, not passed over.
    for (const QString& name : undecodableOrderFileNames(folder)) {
        ++m_intFileFailures;
        updateFailureCount();
        // Nothing was thrown here, so the error is wrapped by hand: reportReadError expects an
        // exception pointer, and this way the entry looks like the others.
        reportReadError(std::make_exception_ptr(runtime::Error(
                            runtime::errFileAccess,
                            QStringLiteral("the name of the file is not valid text; it stays in "
                                           "the data folder until it is renamed."))),
                        name);
    }
    step("taken");
    return true;
}

// A file's place in the list is its identity: the index is handed to read, kept with the order and
// used by storeGroup to find the key and set Imported. Entries must not be removed or reordered
// after reading.
void frmImport::readOrderFiles(
    const QString& folder, const QString& batch, const QString& root,
    std::vector<bvImportFile>& files,
    const std::function<void(const Document&, const QString&, int)>& read) {
    files.clear();
    Show_Progress(QStringLiteral(" "));
    // Quenta's folder is missing only when nothing at all has its name.
    const bool missing = quenta() ? !QFileInfo::exists(folder) : !QDir(folder).exists();
    // The empty name needs its own test, because QDir takes it for the working folder, which
    // exists.
    if (folder.isEmpty() || missing) {
        Show_Progress("**ERROR** Invalid XML file folder." + folder);
        ++m_intFileFailures;
        updateFailureCount();
        return;
    }
    Show_Progress("Reading orders from " + batch + " import files.");
    Show_Progress(QString());
    // A file of that name holds no order file.
    if (!QFileInfo(folder).isDir()) return;
    if (!takeOrderFiles(folder, files) || files.empty()) return;
    // Lets the window repaint before the reading starts, while clicks and keys stay queued.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    adodb::Connection& db = m_context.quoteConnection();
    for (size_t i = 0; i < files.size(); ++i) {
        const int index = int(i);
        const QString name = files[i].FileName;
        Show_Progress("Reading file: " + name);
        try {
            // The name is checked in the run folder before the file is loaded from there. A
            // BadFile from here, from the loading or from read itself leads to the same rejection.
            checkFile(m_runFolder->path(), name);
            const Document document(m_runFolder->filePath(name), root);
            // The key is set before the tests, because the search for a copy compares with it.
            // That search covers only the files before this one, so a file does not match itself
            // and the first has nothing to match.
            files[i].Key = document.key();
            // An early answer that spares the reading. Another run can still store the same file
            // after this test, which is why storeGroup records the key again inside its
            // transaction.
            if (keyRecorded(db, partner(), KeyKind::File, document.key()))
                throw BadFile(QStringLiteral("The same file has been imported before."));
            // A copy sent under another name in the same batch: its orders would be stored
            // twice, or its key twice in one transaction, failing both files on every run.
            const auto copy =
                std::find_if(files.begin(), files.begin() + index,
                             [&](const bvImportFile& f) { return f.Key == files[i].Key; });
            if (copy != files.begin() + index)
                throw BadFile("The file is a copy of " + copy->FileName.trimmed() +
                              " of this run.");
            read(document, name, index);
        } catch (const BadFile& bad) {
            // A file that could not be loaded gets these extra lines; one that loaded but has bad
            // content gets only its reason.
            if (bad.notLoaded()) {
                Show_Progress(QStringLiteral("** ERROR - XML FILE ** Failed to load file."));
                Show_Progress("   " + name + " is not recognized as a valid XML file.");
                Show_Progress(QStringLiteral("   Please check your XML file."));
            }
            rejectFile(files, index, bad.reason());
        } catch (const std::exception&) {
            // Not the file's fault (the database, the ERP): it stays, and the reading ends; the
            // files after it wait in the data folder for the next run.
            files[i].Failed = true;
            ++m_intFileFailures;
            updateFailureCount();
            reportReadError(std::current_exception());
            // The files not yet read are still in the run folder without Imported set, so
            // releaseRunFolder gives them back.
            return;
        }
    }
}

// Stores one group in one transaction: its keys, then its quotes, then the commit. Anything thrown
// on the way skips the commit and the Imported marks, so the group's files succeed or fail
// together and a later run can try them again.
bool frmImport::storeGroup(std::vector<bvImportFile>& files, ImportGroup& group,
                           const QString& procedure,
                           const std::function<void(ImportGroup&)>& store) {
    adodb::Connection& db = m_context.quoteConnection();
    showOrderSeparator();
    try {
        adodb::Transaction transaction(db);
        // The keys first: what another run has imported meanwhile stops here.
        try {
            for (int f : group.files)
                recordKey(db, partner(), KeyKind::File, files[size_t(f)].Key,
                          files[size_t(f)].FileName);
            // An empty reference is not recorded, in line with referenceImported, which never
            // looks one up. Several files of one reference record it once, under the first file's
            // name.
            if (!group.reference.isEmpty())
                recordKey(db, partner(), KeyKind::Reference, group.reference,
                          files[size_t(group.files.front())].FileName);
        } catch (const adodb::Error& e) {
            // The database error becomes a plain exception that keeps its description, and the
            // outer handler counts and logs it like any other failure.
            throw std::runtime_error(
                QStringLiteral("The order was imported by another run meanwhile (%1).")
                    .arg(e.description())
                    .toStdString());
        }
        store(group);
        step("stored");
        transaction.commit();
        // Set only after the commit, because archiving trusts this mark: a file marked too early
        // would be archived although its order was not stored.
        for (int f : group.files)
            files[size_t(f)].Imported = true;
        step("committed");
        return true;
    } catch (const std::exception&) {
        ++m_lngImportErrors;
        reportRunError(procedure, std::current_exception());
        reportGroupFailure();
    } catch (const OrderNotImported&) {
        reportGroupFailure(); // its errors are counted and logged
    }
    return false;
}

std::vector<const ImportGroup*>
frmImport::storeGroups(std::vector<bvImportFile>& files, std::vector<ImportGroup>& groups,
                       const QString& procedure, const std::function<void(ImportGroup&)>& store) {
    // The pointers lead into groups, so they hold only while the caller keeps that vector alive
    // and does not resize it. A failed group is left out and the next one is still tried.
    std::vector<const ImportGroup*> committed;
    for (ImportGroup& group : groups)
        if (storeGroup(files, group, procedure, store)) committed.push_back(&group);
    return committed;
}

void frmImport::showOrderSeparator() {
    Show_Progress(QStringLiteral(" "));
    Show_Progress(QStringLiteral("   ~~~~~~~"));
}

void frmImport::reportGroupFailure() {
    Show_Progress(QStringLiteral("   ** FAILURE ** The order was not imported due to errors."));
}

// On false the caller has to stop: the fetch picture shows a failure and m_bolNoOrders is set. On
// true nothing is changed.
bool frmImport::beginGrouping(bool anyOrder) {
    if (!anyOrder) {
        Set_StepPicture(true, 0);
        Show_Progress(QStringLiteral(" "));
        Show_Progress(QStringLiteral("Unable to proceed. No orders were found."));
        m_bolNoOrders = true;
        return false;
    }
    return true;
}

// The total counts errors, not orders: one Halvorne order with three unknown items adds 3. Any
// error marks the import step as failed, even if other orders were stored, and the closing line is
// written in both cases.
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
