#pragma once
// The text of an output PDF, and copies of report output kept in the build for review.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

namespace bvtest {

// The text of a PDF as pdftotext lays it out, blanks collapsed.
inline QString pdfText(const QString& file) {
    QProcess p;
    p.start("pdftotext", {"-layout", file, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// Keeps a copy of the PDF and its pages as PNG images in folder, named after the definition.
inline void keepForReview(const QString& pdf, const QString& definition, const QString& folder) {
    QDir().mkpath(folder);
    const QString base = folder + "/" + QString(definition).remove(".rpt").replace(", ", "-");
    QFile::remove(base + ".pdf");
    QFile::copy(pdf, base + ".pdf");
    QProcess::execute("pdftoppm", {"-png", "-r", "60", pdf, base});
}

} // namespace bvtest
