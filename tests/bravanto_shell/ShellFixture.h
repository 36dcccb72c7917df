#pragma once
#include "tests/program_support/ProgramFixture.h"

#include "platform/ui/ScriptedResponder.h"

#include <QString>
#include <QStringList>
#include <memory>

class QWidget;
class frmLogin;
class frmMain;

namespace shelltest {

// Records the program's end instead of ending the test process.
class ProcessEndRecorder {
public:
    ProcessEndRecorder();
    ~ProcessEndRecorder();
    int count() const { return *m_count; }

private:
    std::shared_ptr<int> m_count;
};

// Closes every window of the program that a test left open.
void closeAllWindows();
// Lets the posted events run (activation, deferred deletes).
void settle();
// The visible top-level window of that class, or null.
QWidget* findWindow(const char* className);
// Tab as a keyboard gives it: pressed in the box, released in the one it moved the focus to.
void pressTab(QWidget* from);

// A signed-on-ready machine: company slot 1 names the demo company and the test's quote
// database through the data source "bvTEST" (on PostgreSQL with the slot's stored login),
// "Configured" is True, and table Users holds SALES1 (password SALES1, program password PROG1)
// and SALES2 (inactive). Nobody is signed on: the signed-on state is released.
class SignOnTest : public bvtest::ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    ui::ScriptedResponder& responder() { return *m_responder; }
    // Shows the sign-on window and lets its activation fill the list.
    frmLogin* showLogin();
    // Types the user and password and presses OK.
    void signOn(frmLogin& login, const QString& user, const QString& password);
    // Signs on as ADMIN and gives the quote window.
    frmMain* signOnAdmin();
    void addUser(const QString& name, const QString& erpPassword, const QString& programPassword,
                 bool active);
    int processEnds() const { return m_ends->count(); }
    // The titles of the message boxes shown so far.
    QStringList titles() const;

    std::unique_ptr<ProcessEndRecorder> m_ends;
    std::unique_ptr<ui::ScriptedResponder> m_responder;
};

} // namespace shelltest
