#include "CommonDialogs.h"

#include "ResponderHooks.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace ui {

namespace {

QString scriptedPath(BoxKind kind, const QString& title, const QString& filter,
                     const QString& start) {
    const auto a = detail::take({kind, filter, title, 0, start, false});
    return a && !a->cancelled ? a->text : QString();
}

QString fileDialog(bool save, QWidget* parent, const QString& title, const QString& filter,
                   const QString& startFolder, const QString& fileName, int filterIndex) {
    if (detail::scripted())
        return scriptedPath(save ? BoxKind::SaveFile : BoxKind::OpenFile, title, filter,
                            startFolder);
    QFileDialog dlg(parent, title, startFolder);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = fileFilters(filter);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        dlg.selectNameFilter(filters.value(filterIndex - 1, filters.first()));
    }
    if (!fileName.isEmpty()) dlg.selectFile(fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
    return dlg.selectedFiles().first();
}

} // namespace

QStringList fileFilters(const QString& classicFilter) {
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = classicFilter.split(QLatin1Char('|'));
    QStringList out;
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
    return fileDialog(false, parent, title, filter, startFolder, fileName, filterIndex);
}

QString showSave(QWidget* parent, const QString& title, const QString& filter,
                 const QString& startFolder, const QString& fileName, int filterIndex) {
    return fileDialog(true, parent, title, filter, startFolder, fileName, filterIndex);
}

QString browseForFolder(QWidget* parent, const QString& title, const QString& startFolder) {
    if (detail::scripted()) return scriptedPath(BoxKind::Folder, title, QString(), startFolder);
    return QFileDialog::getExistingDirectory(parent, title, startFolder);
}

bool showPrinter(QWidget* parent, QPrinter& printer) {
    if (detail::scripted()) {
        const auto a =
            detail::take({BoxKind::Printer, QString(), QString(), 0, printer.printerName(), false});
        if (!a || a->cancelled) return false;
        printer.setPrinterName(a->text);
        return true;
    }
    QPrintDialog dlg(&printer, parent);
    return dlg.exec() == QDialog::Accepted;
}

QString choosePrinter(QWidget* parent, const QString& current) {
    if (detail::scripted()) {
        const auto a = detail::take({BoxKind::Printer, QString(), QString(), 0, current, false});
        return a && !a->cancelled ? a->text : QString();
    }
    QPrinter printer;
    if (!current.isEmpty()) printer.setPrinterName(current);
    QPrintDialog dlg(&printer, parent);
    if (dlg.exec() != QDialog::Accepted) return QString();
    return printer.printerName();
}

bool shellOpen(const QString& fileOrAddress) {
    const QString target = fileOrAddress.trimmed();
    if (detail::scripted()) {
        const auto a =
            detail::take({BoxKind::Shell, target, QString(), 0, QStringLiteral("open"), false});
        return a && !a->cancelled;
    }
    if (target.isEmpty()) return false;
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    QUrl url;
    if (scheme.match(target).hasMatch())
        url = QUrl(target, QUrl::StrictMode);
    else if (QFileInfo::exists(target))
        url = QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    if (!url.isValid() || url.isEmpty()) return false;
    return QDesktopServices::openUrl(url);
}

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
    if (!proc.waitForFinished(30000)) {
        proc.kill();
        proc.waitForFinished(1000);
        return false;
    }
    return proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0;
}

} // namespace ui
