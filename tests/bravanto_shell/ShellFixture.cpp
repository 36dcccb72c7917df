/*
 * Prepares a machine on which the sign-on window can run, drives that window with real key events
 * and counts requests to end the program. SetUp installs the recorder and the responder, then
 * writes the data source, slot, settings and users; TearDown closes the windows while the
 * responder can still take their boxes. The process-end handler is global to modGeneral, so the
 * recorder and closeAllWindows both replace it, and whichever sets it last wins.
 */
#include "ShellFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/quotewindow/frmMain.h"
#include "bravanto/shell/SignedOn.h"
#include "bravanto/shell/frmLogin.h"
#include "bravanto/shell/modGeneral_start.h"
#include "cryption/modCryption.h"
#include "dbsetup/SlotStore.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/DataSources.h"
#include "platform/settings/KeyStore.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace shelltest {

// The handler holds its own share of the counter, so it never points into a recorder that is gone.
ProcessEndRecorder::ProcessEndRecorder() : m_count(std::make_shared<int>(0)) {
    modGeneral::Set_ProcessEnd([count = m_count] { ++*count; });
}

ProcessEndRecorder::~ProcessEndRecorder() {
    modGeneral::Set_ProcessEnd([] {});
}

void settle() {
    // processEvents leaves deferred deletes alone, so they are sent explicitly; the further rounds
    // take events posted by the earlier ones.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void closeAllWindows() {
    // The program is ending: windows close without their unload handlers ending anything more.
    modGeneral::Set_ProcessEnd([] {});
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (w->isVisible()) w->close();
    // The list is read anew because closing can open or delete windows. The named classes are
    // deleted even when hidden, which the loop above passes over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->testAttribute(Qt::WA_DeleteOnClose) || w->inherits("frmLogin") ||
            w->inherits("frmMain") || w->inherits("frmUsers") || w->inherits("frmAbout"))
            w->deleteLater();
    settle();
}

QWidget* findWindow(const char* className) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits(className) && w->isVisible()) return w;
    return nullptr;
}

void SignOnTest::SetUp() {
    ProgramTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function. TearDown still runs after
    // this return, which is why it checks m_responder.
    if (IsSkipped() || HasFatalFailure()) return;
    m_ends = std::make_unique<ProcessEndRecorder>();
    m_responder = std::make_unique<ui::ScriptedResponder>();

    const adodb::ConnectionParameters p = quoteDatabaseParameters();
    adodb::addDataSource(adodb::dataSourceFor("bvTEST", p));

    dbsetup::SlotStore store;
    store.write(1, {demoCompanyId(), "bvTEST", "bvTEST", 1, p.engine});
    if (p.engine == adodb::eDBSQLServer) store.setLogin(1, {"bvTEST", p.user, p.password});
    settings::machineStore().setValue(settings::kProductKey, "Configured", "True");
    // "0" has the sign-on compare the typed password with the ERP password; the tests that write
    // "1" need the program password.
    settings::securityStore().setValue("", "008", "0");

    addUser("SALES1", "SALES1", "PROG1", true);
    addUser("SALES2", "SALES2", "SALES2", false);

    signedOn::release();
    g_bolLoginExit = false;
}

void SignOnTest::TearDown() {
    closeAllWindows();
    if (m_responder) {
        EXPECT_EQ(m_responder->pendingCount(), 0) << "answers left unused";
        EXPECT_EQ(m_responder->unexpectedCount(), 0) << "boxes nobody expected";
    }
    m_responder.reset();
    m_ends.reset();
    ProgramTest::TearDown();
}

void SignOnTest::addUser(const QString& name, const QString& erpPassword,
                         const QString& programPassword, bool active) {
    adodb::Connection c;
    c.open(quoteDatabaseParameters());
    c.execute("INSERT INTO Users (UserName, UserSAPWD, UserBVPWD, PriceOveride, IsActive) "
              "VALUES (?, ?, ?, 0, ?)",
              {name, modCryption::EncryptPWD(erpPassword), modCryption::EncryptPWD(programPassword),
               active ? 1 : 0});
}

void pressTab(QWidget* from) {
    QTest::keyPress(from, Qt::Key_Tab);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
}

frmLogin* SignOnTest::showLogin() {
    // The window deletes itself after closing, so the pointer must not be used once a close has
    // been settled.
    auto* login = new frmLogin();
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
    settle();
    return login;
}

void SignOnTest::signOn(frmLogin& login, const QString& user, const QString& password) {
    login.lmeUser->clear();
    login.lmeUser->setFocus();
    // Keys are typed rather than text set, because only a key in the password box enables OK. If
    // OK stays disabled, no sign-on starts.
    QTest::keyClicks(login.lmeUser, user);
    login.lmePassword->setFocus();
    QTest::keyClicks(login.lmePassword, password);
    if (login.gkbOK->isEnabled()) login.gkbOK->click();
}

frmMain* SignOnTest::signOnAdmin() {
    frmLogin* login = showLogin();
    login->cboDatabase->setCurrentIndex(0);
    signOn(*login, "ADMIN", "ADMIN");
    settle();
    // Null when the sign-on did not get as far as the quote window, so callers must check it.
    return static_cast<frmMain*>(findWindow("frmMain"));
}

QStringList SignOnTest::titles() const {
    QStringList t;
    for (const ui::RecordedBox& b : m_responder->boxes())
        if (b.kind == ui::BoxKind::MsgBox) t << b.title;
    return t;
}

} // namespace shelltest
