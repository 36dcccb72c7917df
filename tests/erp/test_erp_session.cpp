/*
 * Exercises the session that surrounds the views: signing on and being refused, company and user
 * look-ups, the calls reported to an observer, and the views a release offers. These tests build a
 * company file in a temporary installation folder and sign a Session on to it, which must happen
 * before anything is looked up or opened. The lock tests use the engine fixture's session instead
 * and repeat a look-up while the error list names a lock. Failures are checked both as exceptions
 * and as entries in the session's error list.
 */
#include "ErpFixture.h"

#include "platform/erpsim/Catalogue.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace erptest;

namespace {

// A company "SAMLTD" in an installation folder of its own.
class ErpSession : public bvtest::TempEnvTest {
protected:
    void makeCompany(const QString& release) {
        // The folder must be set first, because companyFile() works out the path of the new store
        // from it.
        erp::Session::setInstallationDir(tempRoot() + "/erp");
        erp::sim::Store::Options o;
        o.create = true;
        auto store = erp::sim::Store::openSqlite(erp::Session::companyFile("SAMLTD"), o);
        fillTinyCompany(*store, release);
    }
    void SetUp() override {
        TempEnvTest::SetUp();
        makeCompany("60A");
    }
    void TearDown() override {
        // The folder is a static setting shared by all sessions of the process, so it must not go
        // on pointing into this test's temporary folder.
        erp::Session::setInstallationDir(QString());
        TempEnvTest::TearDown();
    }
};

TEST_F(ErpSession, signsOnAndGivesTheCompanyRecords) {
    erp::Session s;
    // User and company are typed in small letters here and come back in capitals from the session.
    s.signOn("jsmith", "SECRET1", "samltd", QDate(2024, 3, 15), 0);
    EXPECT_EQ(s.userId(), "JSMITH");
    EXPECT_EQ(s.companyId(), "SAMLTD");
    EXPECT_EQ(s.sessionDate(), QDate(2024, 3, 15));
    const erp::Company c = s.company();
    EXPECT_EQ(c.name, "Sample Company Ltd.");
    EXPECT_EQ(c.homeCurrency, "CAD");
    EXPECT_EQ(c.multicurrency, 1);
    EXPECT_EQ(c.phoneFormat, 1);
    EXPECT_EQ(c.rateType, "SP");
    const erp::Currency yen = s.currency("JPY");
    EXPECT_EQ(yen.decimals, 0);
    EXPECT_EQ(yen.symbolPosition, 4);
    EXPECT_EQ(yen.negativeDisplay, 3);
    EXPECT_EQ(yen.description, "Japanese Yen");
    EXPECT_THROW(s.currency("XYZ"), erp::Error);
    // The failed currency look-up is the first entry, which also shows that the sign-on and the
    // look-ups before it left no errors behind.
    EXPECT_EQ(s.errors().count(), 1);
    EXPECT_TRUE(s.errors().item(0).description.contains("XYZ"));
    EXPECT_EQ(s.release("OE"), "60A");
    // A module that is not active has an empty release and raises no error; it is missing from the
    // list of applications below as well.
    EXPECT_EQ(s.release("AP"), "");
    QStringList modules;
    for (const auto& a : s.activeApplications())
        modules << a.moduleId + ":" + a.release;
    EXPECT_EQ(modules, (QStringList{"AR:60A", "GL:60A", "IC:60A", "MW:60A", "OE:60A"}));
    EXPECT_TRUE(s.validateUser("KLEE", "KLEE"));
    EXPECT_FALSE(s.validateUser("KLEE", "wrong"));
    // The same user and password bring the "disabled" message at sign-on, so a matching password
    // alone is not enough.
    EXPECT_FALSE(s.validateUser("OLDUSER", "old"));
    EXPECT_TRUE(s.hasResource("JSMITH", "OE", "OECREDIT"));
    EXPECT_FALSE(s.hasResource("KLEE", "OE", "OEORDER"));
    EXPECT_TRUE(s.hasResource("ADMIN", "OE", "OECREDIT"));

    // Views stop working once the session signs off.
    auto v = s.openView("AR0024", "AR");
    s.signOff();
    EXPECT_THROW(v->read(), erp::Error);
}

// Each call the observer is handed, as "kind view text" (views numbered as first seen).
class SessionCallLog final : public erp::TraceObserver {
public:
    void called(const erp::TraceCall& call) override {
        QString line = QString::number(int(call.kind));
        if (call.view) {
            // Numbering starts at 1, which leaves 0 free for a view that has no number.
            if (!m_views.contains(call.view)) m_views.insert(call.view, int(m_views.size()) + 1);
            line += QString(" v%1").arg(m_views.value(call.view));
        }
        if (!call.text.isEmpty()) line += ' ' + call.text;
        if (call.kind == erp::TraceCall::Kind::Put) line += '=' + call.value.toString();
        if (call.kind == erp::TraceCall::Kind::Hold) line += call.flag ? " taken" : " let go";
        // The look-up does not add the companion, so one without a number gives the default 0: the
        // null companion in the test below appears as +v0.
        for (const erp::View* companion : call.companions)
            line += QString(" +v%1").arg(m_views.value(companion));
        lines << line;
    }
    QStringList lines;

private:
    QHash<const erp::View*, int> m_views;
};

TEST_F(ErpSession, handsEachViewCallAndEachReadOfTheErpToItsObserver) {
    using K = erp::TraceCall::Kind;
    const auto at = [](K kind, const QString& rest = QString()) {
        return QString::number(int(kind)) + (rest.isEmpty() ? QString() : ' ' + rest);
    };
    erp::Session s;
    s.signOn("ADMIN", "ADMIN", "SAMLTD", QDate(2024, 3, 15));
    auto before = s.openView("AR0024", "AR"); // opened before the observer was set
    SessionCallLog log;
    s.setTraceObserver(&log);
    before->put("IDCUST", "1100");
    before->read();
    before->get("NAMECUST");
    {
        // The views and holds in this block end in reverse order of declaration: the inner hold,
        // the outer hold, then shipTo. That is why the log shows "let go" before the line that v2
        // is gone.
        auto shipTo = s.openView("AR0023", "AR");
        shipTo->compose({before.get(), nullptr});
        shipTo->browse("", true);
        shipTo->fetch();
        // Holds may be nested, and the observer hears of the outermost alone: one "taken" and one
        // "let go" for the two objects.
        const erp::Session::ReadsHold outer(s);
        const erp::Session::ReadsHold inner(s);
        s.company();
        s.company(); // answered from the hold
        s.currency("CAD");
        s.currency("CAD");
    }
    // The answers kept by the hold ended with it, so this call reads the company again and is
    // logged.
    s.company();
    // The log is declared after the session and the first view and is therefore destroyed before
    // them. Taking it off here keeps the end of that view from being reported to an object that no
    // longer exists.
    s.setTraceObserver(nullptr);
    before->read();
    s.company();

    // The whole list is compared, so an extra line fails as surely as a missing one. The repeated
    // company and currency reads, the inner hold and the two calls after the observer was removed
    // must leave no trace.
    EXPECT_EQ(log.lines, (QStringList{
                             at(K::Put, "v1 IDCUST=1100"),
                             at(K::Read, "v1"),
                             at(K::Get, "v1 NAMECUST"),
                             at(K::Open, "v2 AR0023"),
                             at(K::Compose, "v2 +v1 +v0"),
                             at(K::Browse, "v2"),
                             at(K::Fetch, "v2"),
                             at(K::Hold, "taken"),
                             at(K::Company),
                             at(K::Currency, "CAD"),
                             at(K::Hold, "let go"),
                             at(K::Gone, "v2"),
                             at(K::Company),
                         }));
}

TEST_F(ErpSession, refusesABadSignOn) {
    struct Case {
        const char* user;
        const char* password;
        const char* company;
        const char* phrase;
    };
    // A wrong password and an unknown user get the same phrase, so the message does not tell which
    // user IDs exist. The company given as a path is refused like a missing one, although a SAMLTD
    // company does exist.
    const Case cases[] = {
        {"ADMIN", "wrong", "SAMLTD", "user ID or password is not valid"},
        {"NOBODY", "admin", "SAMLTD", "user ID or password is not valid"},
        {"ADMIN", "admin", "NOCO", "\"NOCO\" does not exist"},
        {"ADMIN", "admin", "../SAMLTD", "does not exist"},
        {"OLDUSER", "old", "SAMLTD", "disabled"},
        {"", "", "SAMLTD", "user ID or password is not valid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user + std::string("/") + c.company);
        // A new session for each case makes the count of one below belong to this refusal, and
        // shows that the error list works without a completed sign-on.
        erp::Session s;
        const erp::Error e =
            expectErpError([&] { s.signOn(c.user, c.password, c.company, QDate::currentDate()); });
        EXPECT_FALSE(s.isSignedOn());
        ASSERT_EQ(s.errors().count(), 1);
        EXPECT_TRUE(s.errors().item(0).description.contains(c.phrase))
            << s.errors().item(0).description.toStdString();
    }
    // Passwords ignore letter case: the program sends other users' passwords in capitals.
    erp::Session s;
    s.signOn("ADMIN", "ADMIN", "SAMLTD", QDate::currentDate());
    EXPECT_TRUE(s.isSignedOn());
}

TEST_F(ErpSession, releasesChooseTheViewsAndFields) {
    struct Case {
        const char* release;
        bool oldOptionalFields; // AR0024 TEXTOPFL1, OE0480, AR0005
        bool newOptionalFields; // AR0400, OE0522
        bool definedUnits;      // IC0380 DEFUOM
        bool groupC;            // OE0506
    };
    // The two kinds of optional fields exclude each other: 52A has the old ones, and from 53A on
    // the new ones take their place. 55A adds DEFUOM and 60A adds OE0506.
    const Case cases[] = {
        {"52A", true, false, false, false},
        {"53A", false, true, false, false},
        {"55A", false, true, true, false},
        {"60A", false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release);
        // SetUp or the pass before has left a company of this name; its file is removed so that
        // the next release is filled into a new store and not on top of existing records.
        QFile::remove(erp::Session::companyFile("SAMLTD"));
        makeCompany(c.release);
        erp::Session s;
        s.signOn("ADMIN", "admin", "SAMLTD", QDate::currentDate());
        auto cust = s.openView("AR0024", "AR");
        cust->put("IDCUST", "1100");
        ASSERT_TRUE(cust->read());
        EXPECT_EQ(cust->hasField("TEXTOPFL1"), c.oldOptionalFields);
        if (c.oldOptionalFields) {
            EXPECT_EQ(cust->get("TEXTOPFL1").toString(), "old");
        }
        // Turns the exception of a refused view into false. The module is taken from the first two
        // letters of the view id, OE for OE0480.
        auto opens = [&](const char* id) {
            try {
                s.openView(id, QString(id).left(2));
                return true;
            } catch (const erp::Error&) {
                return false;
            }
        };
        EXPECT_EQ(opens("OE0480"), c.oldOptionalFields);
        EXPECT_EQ(opens("AR0005"), c.oldOptionalFields);
        EXPECT_EQ(opens("AR0400"), c.newOptionalFields);
        EXPECT_EQ(opens("OE0522"), c.newOptionalFields);
        EXPECT_EQ(opens("OE0506"), c.groupC);
        EXPECT_EQ(s.openView("IC0380", "IC")->hasField("DEFUOM"), c.definedUnits);
        EXPECT_EQ(s.openView("OE0520", "OE")->hasField("OPTIONAL1"), c.oldOptionalFields);
    }
    // A module that is not active opens none of its views.
    {
        erp::sim::Store::Options o;
        // This works on the 60A company left by the last pass. The release is taken away before
        // the next session signs on, so that session finds MW inactive from the start.
        erp::sim::Store::openSqlite(erp::Session::companyFile("SAMLTD"), o)->setRelease("MW", "");
    }
    erp::Session s;
    s.signOn("ADMIN", "admin", "SAMLTD", QDate::currentDate());
    EXPECT_THROW(s.openView("MW0200", "MW"), erp::Error);
    EXPECT_TRUE(s.errors().item(0).description.contains("not active"));
}

// The lock retry of the look-ups: the first attempt meets the lock, the second succeeds.
class ErpLock : public ErpEngineTest {
protected:
    // A look-up as the program runs it: open, put, read, close; run again while the error
    // list names the lock, at most four times.
    bool lookUp(const std::function<void()>& betweenAttempts, int* attempts) {
        for (int retry = 0;; ++retry) {
            ++*attempts;
            try {
                // The view is opened inside the try block, so it is closed again before the error
                // is handled, and each attempt starts with a fresh one.
                auto v = open("AR0018");
                v->put("CODESLSP", "JS");
                // A missing record makes read() return false and does not throw, so it leads to
                // the insert and is not taken for a lock.
                const bool found = v->read();
                if (!found) {
                    v->init();
                    v->put("CODESLSP", "JS");
                    v->insert();
                }
                return true;
            } catch (const erp::Error& e) {
                bool locked = false;
                for (const auto& entry : session().errors().entries())
                    locked = locked || erp::isLockDescription(entry.description);
                // Emptied before the next attempt; otherwise an old lock entry would make a
                // different failure look like a lock and be retried.
                session().errors().clear();
                // With retry at 0, 1 or 2 a lock leads to another attempt; at 3, the fourth
                // attempt, the look-up gives up.
                if (!locked || retry >= 3) return false;
                EXPECT_TRUE(e.isLocked());
                betweenAttempts();
            }
        }
    }
};

TEST_P(ErpLock, aLookUpSucceedsOnItsRetry) {
    // The test switch.
    int attempts = 0;
    store().simulateLocks(1);
    EXPECT_TRUE(lookUp([] {}, &attempts));
    EXPECT_EQ(attempts, 2);
    // A lock that stays gives up after four attempts.
    attempts = 0;
    // Ten simulated locks outlast the four attempts, and the switch is set back to 0 at the end
    // because some may be left.
    store().simulateLocks(10);
    EXPECT_FALSE(lookUp([] {}, &attempts));
    EXPECT_EQ(attempts, 4);
    store().simulateLocks(0);
}

TEST_P(ErpLock, anotherConnectionHoldingTheDataLocksIt) {
    // A second task takes the table: on SQLite a pending write, on PostgreSQL an exclusive
    // table lock (which also holds readers).
    QSqlDatabase other = db().openQt();
    QSqlQuery q(other);
    if (engine() == bvtest::Engine::SQLite) {
        // BEGIN IMMEDIATE takes SQLite's write lock at once; a plain BEGIN would wait for the
        // first statement that needs it.
        ASSERT_TRUE(q.exec("BEGIN IMMEDIATE")) << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec("INSERT INTO \"AR0018\" (\"CODESLSP\") VALUES ('XX')"));
    } else {
        ASSERT_TRUE(q.exec("BEGIN"));
        ASSERT_TRUE(q.exec("LOCK TABLE \"AR0018\" IN ACCESS EXCLUSIVE MODE"));
    }
    int attempts = 0;
    // The lock is released by this same thread, between the attempts. The first attempt therefore
    // has to fail by itself: if it waited for the lock without limit, the COMMIT would never be
    // reached.
    EXPECT_TRUE(lookUp([&] { ASSERT_TRUE(q.exec("COMMIT")); }, &attempts));
    EXPECT_EQ(attempts, 2);
    // One row shows that the refused attempt left nothing behind and the second one was stored.
    EXPECT_EQ(countRows("AR0018", "\"CODESLSP\" = 'JS'"), 1);
}

BV_INSTANTIATE_ENGINES(ErpLock);

} // namespace
