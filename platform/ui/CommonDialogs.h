#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// The common dialogs, the printers and the desktop's way of opening or printing a file. Each
// dialog is answered by the scripted responder in tests (ScriptedResponder.h).
//
// The file and folder dialogs never open a file they list (QuietFileIcons.h), never start in a
// folder that holds a database in use and never hand one of its files back
// (runtime/HeldFiles.h): an open and close of such a file elsewhere in the process drops
// SQLite's locks on it.
namespace ui {

// A filter text in the classic form "Text Files (*.txt)|*.txt|All Files (*.*)|*.*" (pairs of
// description and patterns, patterns joined by ";") as a Qt name filter list.
QStringList fileFilters(const QString& classicFilter);

// The open-file and save-file dialogs: title, classic filter, the filter chosen first (from 1),
// the start folder and the proposed file name. Return the chosen path, "" when cancelled.
QString showOpen(QWidget* parent, const QString& title, const QString& filter,
                 const QString& startFolder = QString(), const QString& fileName = QString(),
                 int filterIndex = 1);
QString showSave(QWidget* parent, const QString& title, const QString& filter,
                 const QString& startFolder = QString(), const QString& fileName = QString(),
                 int filterIndex = 1);

// Lets the user choose a folder; "" when cancelled.
QString browseForFolder(QWidget* parent, const QString& title,
                        const QString& startFolder = QString());

// Where the print dialog sends a print: a printer by its name, or a PDF file.
struct PrintTarget {
    QString printer; // "" when printing to a file
    QString file;    // the PDF file to write, "" when printing on a printer
    bool chosen() const { return !printer.isEmpty() || !file.isEmpty(); }
};

// The print dialog: one of the printers, or "Print to File (PDF)" with the file to write.
// It starts on the current printer, or on the file (proposed path) when there is none. An
// empty target when cancelled.
PrintTarget choosePrinter(QWidget* parent, const QStringList& printers, const QString& current,
                          const QString& proposedFile);

// Opens a file (local path) or an address ("https://…", "mailto:…") with the desktop's program
// for it. False when the desktop could not.
bool shellOpen(const QString& fileOrAddress);
// Starts a program file, without a shell and without arguments, in a window of its own.
// False when it could not be started.
bool startProgram(const QString& program);
// Prints a file with the system's print command (lp). False when there is none or it failed.
bool shellPrint(const QString& file);

} // namespace ui
