#pragma once
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

// The common dialogs, the printers and the desktop's way of opening or printing a file. Each
// dialog is answered by the scripted responder in tests (ScriptedResponder.h).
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

// The print dialog on the printer; false when cancelled. (A scripted answer can only name a
// printer the machine has; tests use choosePrinter.)
bool showPrinter(QWidget* parent, QPrinter& printer);
// The print dialog to choose a printer by name, starting on the given one; returns the chosen
// printer's name, "" when cancelled.
QString choosePrinter(QWidget* parent, const QString& current = QString());

// Opens a file (local path) or an address ("https://…", "mailto:…") with the desktop's program
// for it. False when the desktop could not.
bool shellOpen(const QString& fileOrAddress);
// Prints a file with the system's print command (lp). False when there is none or it failed.
bool shellPrint(const QString& file);

} // namespace ui
