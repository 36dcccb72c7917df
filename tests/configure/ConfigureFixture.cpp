/*
 * Builds the surroundings of a configuration test and offers helpers to drive its windows. SetUp
 * opens the test database, installs the demo company, signs a session on and puts pointers to both
 * into the context that the tests pass on. TearDown undoes this in reverse, so the context never
 * points at a session or connection already destroyed.
 */
#include "ConfigureFixture.h"

#include "platform/db/Recordset.h"
#include "tests/common/DemoCompany.h"
#include "tests/common/QuoteSchema.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace bvtest {
namespace {

const QString kCompany = QStringLiteral("SAMINC");

} // namespace

void ConfigureTest::SetUp() {
    DbEngineTest::SetUp();
    // A skip or fatal failure in the base only leaves the base's own SetUp, so it has to be
    // checked here before the database is used.
    if (IsSkipped() || HasFatalFailure()) return;

    m_connection = std::make_unique<adodb::Connection>();
    m_connection->open(db().connectionParameters());
    // The sign-on gives the row its company.
    m_connection->execute("UPDATE Defaults SET Company = ? WHERE DefaultID = 1", {kCompany});

    const QString erpDir = tempRoot() + "/erp";
    QDir().mkpath(erpDir);
    erp::Session::setInstallationDir(erpDir);
    ASSERT_TRUE(bvtest::installDemoCompany(kCompany));
    m_session = std::make_unique<erp::Session>();
    m_session->signOn("ADMIN", "ADMIN", kCompany, QDate::currentDate());

    m_context.session = m_session.get();
    m_context.connection = m_connection.get();
    m_context.engine = m_connection->engine();
}

const DatabaseTemplate* ConfigureTest::databaseTemplate() const {
    return &quoteSchema();
}

void ConfigureTest::TearDown() {
    m_context = configure::Context();
    m_session.reset();
    m_connection.reset();
    erp::Session::setInstallationDir(QString());
    DbEngineTest::TearDown();
}

std::unique_ptr<adodb::Connection> ConfigureTest::openSecond() {
    auto second = std::make_unique<adodb::Connection>();
    second->open(db().connectionParameters());
    return second;
}

// No row gives an invalid QVariant, which reads as null and as 0 through toInt(), just as a stored
// Null or zero might.
QVariant ConfigureTest::scalar(const QString& sql) {
    adodb::Recordset rs;
    rs.open(sql, cnn());
    return rs.eof() ? QVariant() : rs.field(0).value();
}

void ConfigureTest::pickInErpFinder(configure::ErpFinderKind kind, const QString& code,
                                    const QString& description) {
    // The captures are copies, since the finder is called after this function has returned.
    m_context.erpFinder = [=](const configure::Context&, const configure::ErpFinderRequest& r) {
        if (r.kind == kind) return configure::ErpFinderPick{code, description};
        return configure::ErpFinderPick{};
    };
}

bool ConfigureTest::showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

QString ConfigureTest::enterCustomer(QLineEdit& box, const QString& number) {
    box.setFocus();
    box.selectAll();
    QTest::keyClicks(&box, number);
    // Read before Enter, whose handling may change the text.
    const QString typed = box.text();
    QTest::keyClick(&box, Qt::Key_Return);
    return typed;
}

void ConfigureTest::expectCtrlShiftTabForward(const QList<TabStep>& steps) {
    for (const TabStep& step : steps)
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            SCOPED_TRACE(step.from->objectName().toStdString() + " " + std::to_string(key));
            // Set again for each key, as the key before has moved the focus.
            step.from->setFocus();
            QTest::keyClick(step.from, key, Qt::ControlModifier | Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), step.to);
        }
}

} // namespace bvtest
