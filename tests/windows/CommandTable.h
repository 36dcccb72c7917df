#pragma once
// The table of a window's commands: each menu entry, tool bar button, pop-up entry and short-cut
// key, how the user reaches it and what must follow. An entry without an action says so, and
// must bring no box and no window.
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>

class QAction;
class QDialog;
class QMenuBar;
class QTabWidget;
class QToolBar;
class QWidget;
namespace optfields {
class OptionGrid;
}

namespace bvtest {

struct Command {
    QString entry;                                                // as the user finds it
    std::function<void()> use = {};                               // what the user does
    std::function<void(ui::ScriptedResponder&)> answers = {};     // the boxes and windows it brings
    std::function<void(const ui::ScriptedResponder&)> check = {}; // none: no action
};

// Runs the commands in order, each under a responder of its own.
void runCommands(const QList<Command>& commands);

// What the user does.
std::function<void()> chooseMenu(QAction* entry);
std::function<void()> clickTool(QToolBar* bar, QAction* button);
std::function<void()> pressKeys(QWidget* window, const QKeySequence& keys);

// What follows: a window shown modally whose title ends with the text (closed with Cancel, or
// by the driver given); a message box of that title answered so; the address handed to the
// desktop.
std::function<void(ui::ScriptedResponder&)> closeWindow(std::function<void(QDialog&)> driver = {});
std::function<void(const ui::ScriptedResponder&)> opened(const QString& titleEnding);
std::function<void(const ui::ScriptedResponder&)> asked(const QString& title);
// The window of that object name shown modally.
std::function<void(const ui::ScriptedResponder&)> openedWindow(const QString& objectName);
std::function<void(const ui::ScriptedResponder&)> handedToDesktop(const QString& address);

// The Help entries the record windows share: the maker's web site handed to the desktop, the
// About box shown, owned by the window.
Command visitWebsite(QAction* entry);
Command aboutBox(QAction* entry, QWidget* owner);
// The optional-field entries of a record window, File > Optional Fields and the grid's pop-up:
// Add All brings the ERP's automatic field back to the record (made to have none first); Insert
// adds a row, the File entry after showing the fields' page where insertShowsPage (else the page
// shown stays).
QList<Command> optionalFieldCommands(QAction* fileAddAll, QAction* fileInsert,
                                     optfields::OptionGrid& fields, QTabWidget& pages,
                                     int fieldsPage, bool insertShowsPage,
                                     const QString& automaticField,
                                     std::function<void()> withoutFields);

// The entries of a menu bar ("File > Optional Fields > Add All Optional Fields") and the buttons
// of a tool bar ("Tool bar > New") that no entry of the table names: a new one must join it.
QStringList notInTable(const QMenuBar* bar, const QList<Command>& commands);
QStringList notInTable(const QToolBar* bar, const QList<Command>& commands);

} // namespace bvtest
