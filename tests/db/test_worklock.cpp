#include "DbFixture.h"

#include "platform/db/WorkLock.h"

#include <QDeadlineTimer>
#include <QThread>

#include <memory>

namespace {

class WorkLockTest : public DbFixture {};

// Two connections stand for two workstations: one piece of work has one holder at a time, and
// it is free again when its holder lets go or its connection ends.
TEST_P(WorkLockTest, OneHolderAtATimeUntilItLetsGo) {
    adodb::Connection other;
    other.open(parameters());
    auto first = std::make_unique<adodb::WorkLock>(cnn, 7, 42);
    ASSERT_TRUE(first->held());
    EXPECT_FALSE(adodb::WorkLock(other, 7, 42).held());
    EXPECT_TRUE(adodb::WorkLock(other, 7, 43).held());
    EXPECT_TRUE(adodb::WorkLock(other, 8, 42).held());
    first.reset();
    auto second = std::make_unique<adodb::WorkLock>(other, 7, 42);
    EXPECT_TRUE(second->held());
    EXPECT_FALSE(adodb::WorkLock(cnn, 7, 42).held());
    second.reset();
    if (!isPg()) return; // a killed program frees it too: the transfer's tests end processes
    // The end of the holder's session frees it, as it does when the program is killed.
    adodb::WorkLock kept(other, 7, 42);
    ASSERT_TRUE(kept.held());
    other.close();
    // The server ends the session a moment after its client has gone.
    const QDeadlineTimer limit(30000);
    bool freed = false;
    while (!(freed = adodb::WorkLock(cnn, 7, 42).held()) && !limit.hasExpired())
        QThread::msleep(10);
    EXPECT_TRUE(freed);
}

// Asking whether another holds a lock answers for the holder's own connection as for another
// session, and takes nothing from anyone.
TEST_P(WorkLockTest, HeldElsewhereAsksWithoutTaking) {
    adodb::Connection other;
    other.open(parameters());
    EXPECT_FALSE(adodb::WorkLock::heldElsewhere(cnn, 7, 42));
    {
        adodb::WorkLock held(cnn, 7, 42);
        ASSERT_TRUE(held.held());
        EXPECT_FALSE(adodb::WorkLock::heldElsewhere(cnn, 7, 42));
        EXPECT_TRUE(adodb::WorkLock::heldElsewhere(other, 7, 42));
        EXPECT_FALSE(adodb::WorkLock::heldElsewhere(other, 7, 43));
        EXPECT_FALSE(adodb::WorkLock::heldElsewhere(other, 8, 42));
        EXPECT_TRUE(held.held());
    }
    EXPECT_FALSE(adodb::WorkLock::heldElsewhere(other, 7, 42));
    EXPECT_TRUE(adodb::WorkLock(other, 7, 42).held());
}

BV_INSTANTIATE_ENGINES(WorkLockTest);

} // namespace
