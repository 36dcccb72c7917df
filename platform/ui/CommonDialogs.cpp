/*
 * Shows the file, folder and print dialogs and hands files, addresses and programs to the desktop.
 * Every public function that shows or starts something first asks whether a scripted responder is
 * active and, if so, takes its answer without opening a window or starting a process. The three
 * file choosers share fileDialog, which picks a permitted start folder and refuses held files on
 * acceptance. The print dialog reuses the save chooser for its Browse button and applies its own
 * checks to a typed name. Cancelling gives an empty result, never an error.
 */
#include "CommonDialogs.h"

#include "MsgBox.h"
#include "QuietFileIcons.h"
#include "ResponderHooks.h"

#include "platform/runtime/HeldFiles.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace ui {

namespace {

// A missing answer counts as cancelled, like an explicit one.
QString scriptedPath(BoxKind kind, const QString& title, const QString& filter,
                     const QString& start) {
    const auto a = detail::take({kind, filter, title, 0, start, false});
    return a && !a->cancelled ? a->text : QString();
}

// Where a dialog opens: the folder asked for (the home folder when none), or the nearest one
// above it that exists and holds no database in use. Never empty: Qt would open its last
// visited folder instead.
QString startFolderFor(const QString& wanted) {
    const QString home = QDir::homePath();
    QString folder = wanted.trimmed().isEmpty() ? home : QDir(wanted.trimmed()).absolutePath();
    folder = QDir::cleanPath(folder);
    // Climbs one level at a time: if /a/b/c does not exist and /a/b holds a database in use, the
    // dialog opens in /a. The root is its own parent, which ends the loop with the home folder.
    while (!QFileInfo(folder).isDir() || runtime::holdsHeldFiles(folder)) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder) return home;
        folder = parent;
    }
    return folder;
}

// A chosen file that the process must not open.
bool refuseHeldFile(const QString& path, const QString& title) {
    if (!runtime::isHeldFile(path)) return false;
    MsgBox(QStringLiteral("\"%1\" is a file of a database in use.\r\nPlease choose another file.")
               .arg(QDir::toNativeSeparators(path)),
           vbExclamation, title);
    return true;
}

// Qt's dialog drawn by Qt (a desktop's own dialog would read the files it lists), with icons
// that read nothing, refusing the files of a database in use.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget* parent, const QString& title, const QString& folder, QuietFileIcons& icons)
        : QFileDialog(parent, title, folder) {
        setOption(QFileDialog::DontUseNativeDialog);
        setOption(QFileDialog::DontUseCustomDirectoryIcons);
        setIconProvider(&icons);
    }

    // Runs before Qt's own accept, so a held file is refused before any question about replacing
    // it. Returning without the base call keeps the dialog open for another choice.
    void accept() override {
        for (const QString& file : selectedFiles())
            if (refuseHeldFile(file, windowTitle())) return;
        QFileDialog::accept();
    }
};

enum class Pick { Open, Save, Folder };

QString fileDialog(Pick pick, QWidget* parent, const QString& title, const QString& filter,
                   const QString& startFolder, const QString& fileName, int filterIndex) {
    if (detail::scripted()) {
        const BoxKind kind = pick == Pick::Open   ? BoxKind::OpenFile
                             : pick == Pick::Save ? BoxKind::SaveFile
                                                  : BoxKind::Folder;
        return scriptedPath(kind, title, filter, startFolder);
    }
    QuietFileIcons icons; // outlives the dialog's file list
    FileDialog dlg(parent, title, startFolderFor(startFolder), icons);
    switch (pick) {
    case Pick::Open:
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        break;
    case Pick::Save:
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        break;
    case Pick::Folder:
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    const QStringList filters = fileFilters(filter);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        // filterIndex counts from 1, so 2 selects the second filter; 0 or a number past the end
        // falls back to the first.
        dlg.selectNameFilter(filters.value(filterIndex - 1, filters.first()));
    }
    if (!fileName.isEmpty()) dlg.selectFile(fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
    return dlg.selectedFiles().first();
}

} // namespace

// "Text Files (*.txt)|*.txt|All Files (*.*)|*.*" becomes "Text Files (*.txt)" and "All Files (*)".
// The patterns already written in the description are removed first, as they would otherwise
// appear twice.
QStringList fileFilters(const QString& classicFilter) {
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = classicFilter.split(QLatin1Char('|'));
    QStringList out;
    // Steps by pairs; a last description without patterns is ignored, so an empty filter text
    // gives an empty list.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        description.remove(trailingPatterns);
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            p = p.trimmed();
        // "*.*" means every file, also those without a dot.
        for (QString& p : patterns)
            if (p == QLatin1String("*.*")) p = QStringLiteral("*");
        out << QStringLiteral("%1 (%2)").arg(description.trimmed(), patterns.join(' '));
    }
    return out;
}

QString showOpen(QWidget* parent, const QString& title, const QString& filter,
                 const QString& startFolder, const QString& fileName, int filterIndex) {
    return fileDialog(Pick::Open, parent, title, filter, startFolder, fileName, filterIndex);
}

QString showSave(QWidget* parent, const QString& title, const QString& filter,
                 const QString& startFolder, const QString& fileName, int filterIndex) {
    return fileDialog(Pick::Save, parent, title, filter, startFolder, fileName, filterIndex);
}

QString browseForFolder(QWidget* parent, const QString& title, const QString& startFolder) {
    return fileDialog(Pick::Folder, parent, title, QString(), startFolder, QString(), 1);
}

namespace {

const QString kPrintToFile = QStringLiteral("Print to File (PDF)");

// The printers and the PDF file; the file's box and its Browse serve the file only.
class PrintDialog : public QDialog {
public:
    PrintDialog(QWidget* parent, const QStringList& printers, const QString& current,
                const QString& proposedFile)
        : QDialog(parent) {
        setObjectName(QStringLiteral("dlgPrint"));
        setWindowTitle(QStringLiteral("Print"));
        cboPrinter = new QComboBox(this);
        cboPrinter->setObjectName(QStringLiteral("cboPrinter"));
        cboPrinter->addItems(printers);
        cboPrinter->addItem(kPrintToFile);
        const int at = printers.indexOf(current);
        // With printers A and B, current B selects index 1, and an unknown current selects index
        // 2, the file entry. Without printers the file entry is the only one, at index 0.
        cboPrinter->setCurrentIndex(at >= 0              ? at
                                    : printers.isEmpty() ? 0
                                                         : cboPrinter->count() - 1);
        txtFile = new QLineEdit(QDir::toNativeSeparators(proposedFile), this);
        txtFile->setObjectName(QStringLiteral("txtFile"));
        txtFile->setMinimumWidth(320);
        gkbBrowse = new QPushButton(QStringLiteral("&Browse..."), this);
        gkbBrowse->setObjectName(QStringLiteral("gkbBrowse"));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

        auto* grid = new QGridLayout(this);
        grid->addWidget(new QLabel(QStringLiteral("&Name:"), this), 0, 0);
        grid->addWidget(cboPrinter, 0, 1, 1, 2);
        lblFile = new QLabel(QStringLiteral("&File:"), this);
        lblFile->setBuddy(txtFile);
        grid->addWidget(lblFile, 1, 0);
        grid->addWidget(txtFile, 1, 1);
        grid->addWidget(gkbBrowse, 1, 2);
        grid->addWidget(buttons, 2, 0, 1, 3);
        // The label was not kept in a variable, so it is fetched back from its cell; moving it in
        // the grid means changing this position too.
        static_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget())->setBuddy(cboPrinter);

        // Connected after the first selection was made, which is why showFileBox is called once by
        // hand below.
        connect(cboPrinter, &QComboBox::currentIndexChanged, this, [this] { showFileBox(); });
        connect(gkbBrowse, &QPushButton::clicked, this, [this] { browse(); });
        // textEdited comes from typing only, not from setText. Any typing withdraws the consent to
        // replace, even if the same name is typed again.
        connect(txtFile, &QLineEdit::textEdited, this, [this] { m_confirmed.clear(); });
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        showFileBox();
    }

    // Exactly one side is filled in: the printer's name, or the file that accept has already
    // checked.
    PrintTarget target() const {
        if (!toFile()) return {cboPrinter->currentText(), QString()};
        return {QString(), file()};
    }

    void accept() override {
        if (toFile() && !fileWillDo()) return;
        QDialog::accept();
    }

private:
    // Decided by position, not by text, so a printer that happens to bear the same name is still a
    // printer. The file entry must stay last in the list.
    bool toFile() const { return cboPrinter->currentIndex() == cboPrinter->count() - 1; }

    // The file typed, a relative name taken in the home folder.
    QString file() const {
        const QString typed = QDir::fromNativeSeparators(txtFile->text().trimmed());
        if (typed.isEmpty()) return QString();
        // "out.pdf" becomes the file of that name in the home folder, while an absolute path stays
        // where it is. Cleaning gives one spelling per path, which the comparison with m_confirmed
        // relies on.
        return QDir::cleanPath(QDir::home().absoluteFilePath(typed));
    }

    void showFileBox() {
        for (QWidget* w : {static_cast<QWidget*>(lblFile), static_cast<QWidget*>(txtFile),
                           static_cast<QWidget*>(gkbBrowse)})
            w->setEnabled(toFile());
    }

    void browse() {
        // With nothing typed, QFileInfo would report the working directory as the folder; an empty
        // start folder is passed instead, which opens the home folder.
        const QFileInfo now(file());
        const QString chosen =
            showSave(this, QStringLiteral("Print To File"),
                     QStringLiteral("PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*"),
                     now.filePath().isEmpty() ? QString() : now.absolutePath(), now.fileName());
        if (chosen.isEmpty()) return;
        txtFile->setText(QDir::toNativeSeparators(chosen));
        // Stored through file(), not as chosen, so that it has the same form as the path
        // fileWillDo compares it with.
        m_confirmed = file(); // the save dialog asked about replacing it
    }

    // A file the print can be written to, or the user is told why not.
    bool fileWillDo() {
        // The checks go from what can never be written to what only needs consent, so the user is
        // not asked about replacing a file that would be refused anyway.
        const QString path = file();
        const QString title = windowTitle();
        if (path.isEmpty()) {
            MsgBox(QStringLiteral("Please enter the name of the file to print to."), vbExclamation,
                   title);
            return false;
        }
        if (refuseHeldFile(path, title)) return false;
        const QFileInfo info(path);
        const QString shown = QDir::toNativeSeparators(path);
        if (info.isDir()) {
            MsgBox(QStringLiteral("\"%1\" is a folder.\r\nPlease enter the name of a file.")
                       .arg(shown),
                   vbExclamation, title);
            return false;
        }
        if (!QFileInfo(info.absolutePath()).isDir()) {
            MsgBox(QStringLiteral("The folder of \"%1\" does not exist.").arg(shown), vbExclamation,
                   title);
            return false;
        }
        // A path already agreed to in the save dialog is not asked about twice. No is the default
        // button, so a hasty Enter does not replace the file.
        if (info.exists() && path != m_confirmed &&
            MsgBox(
                QStringLiteral("\"%1\" already exists.\r\nDo you want to replace it?").arg(shown),
                vbYesNo | vbQuestion | vbDefaultButton2, title) != vbYes)
            return false;
        return true;
    }

    QComboBox* cboPrinter = nullptr;
    QLabel* lblFile = nullptr;
    QLineEdit* txtFile = nullptr;
    QPushButton* gkbBrowse = nullptr;
    QString m_confirmed;
};

} // namespace

// An empty target, for which chosen() is false, stands for cancelling in the scripted and the
// shown dialog alike.
PrintTarget choosePrinter(QWidget* parent, const QStringList& printers, const QString& current,
                          const QString& proposedFile) {
    if (detail::scripted()) {
        const auto a = detail::take({BoxKind::Printer, QString(), QString(), 0, current, false});
        if (!a || a->cancelled) return {};
        // The answer's text is a file path with this result and a printer's name with any other.
        if (a->result == detail::kPrintToFileAnswer) return {QString(), a->text};
        return {a->text, QString()};
    }
    PrintDialog dlg(parent, printers, current, proposedFile);
    if (dlg.exec() != QDialog::Accepted) return {};
    return dlg.target();
}

bool shellOpen(const QString& fileOrAddress) {
    const QString target = fileOrAddress.trimmed();
    if (detail::scripted()) {
        const auto a =
            detail::take({BoxKind::Shell, target, QString(), 0, QStringLiteral("open"), false});
        return a && !a->cancelled;
    }
    if (target.isEmpty()) return false;
    // Needs at least two characters before the colon, so "C:\x.txt" is not taken for an address
    // while "mailto:" is. A match decides before the disk is looked at.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    QUrl url;
    if (scheme.match(target).hasMatch())
        url = QUrl(target, QUrl::StrictMode);
    else if (QFileInfo::exists(target))
        url = QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    // The address stays empty when the text is neither an address nor an existing file; strict
    // parsing makes a malformed address invalid. Both end here, before the desktop is asked.
    if (!url.isValid() || url.isEmpty()) return false;
    return QDesktopServices::openUrl(url);
}

bool startProgram(const QString& program) {
    if (detail::scripted()) {
        const auto a =
            detail::take({BoxKind::Shell, program, QString(), 0, QStringLiteral("run"), false});
        return a && !a->cancelled;
    }
    // Turns away a folder, an empty name and a bare command name that is no file in the working
    // directory.
    if (!QFileInfo(program).isFile()) return false;
    // The program is detached: it outlives this process, and true says only that it started, not
    // how it ended.
    return QProcess::startDetached(program, {});
}

// Blocks the caller until lp ends, for at most about 31 seconds: 30 for the command and one more
// after killing it.
bool shellPrint(const QString& file) {
    if (detail::scripted()) {
        const auto a =
            detail::take({BoxKind::Shell, file, QString(), 0, QStringLiteral("print"), false});
        return a && !a->cancelled;
    }
    const QFileInfo info(file);
    if (!info.isFile()) return false;
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty()) return false;
    QProcess proc;
    proc.setProgram(lp);
    // "--" ends the options, so a file name can never be read as one.
    proc.setArguments({QStringLiteral("--"), info.absoluteFilePath()});
    proc.start();
    // Also false when lp could not be started at all; the kill then has nothing to act on.
    if (!proc.waitForFinished(30000)) {
        proc.kill();
        // Gives the killed process time to end before proc is destroyed.
        proc.waitForFinished(1000);
        return false;
    }
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0;
}

} // namespace ui
