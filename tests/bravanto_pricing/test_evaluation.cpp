// Contract validity by release, apart from the ERP.
#include "bravanto/pricing/modGeneral_pricing.h"

#include <gtest/gtest.h>

using namespace modGeneral::pricing;

TEST(ContractValidity, ByReleaseAndBlankDates) {
    const QDate q(2025, 6, 15);
    const QDate none;
    struct Row {
        QDate start, expire;
        const char* release;
        bool valid;
    } rows[] = {
        {q, q, "60A", true},
        {q.addDays(-30), q.addDays(30), "53A", true},
        {q.addDays(1), q.addDays(30), "60A", false},
        {q.addDays(-30), q.addDays(-1), "60A", false},
        {none, none, "60A", true},
        {none, q, "55A", true},
        {none, q.addDays(-1), "55A", false},
        // A contract with a start date and no expiry runs from its start on.
        {q.addDays(-30), none, "60A", true},
        {q.addDays(1), none, "60A", false},
        // "50A": the expiry alone counts.
        {q.addDays(10), none, "50A", true},
        {q.addDays(10), q, "50A", true},
        {none, q.addDays(-1), "50A", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(contractValid(r.start, r.expire, q, r.release), r.valid)
            << r.start.toString(Qt::ISODate).toStdString() << " "
            << r.expire.toString(Qt::ISODate).toStdString() << " " << r.release;
}
