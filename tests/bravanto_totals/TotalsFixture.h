#pragma once
// The quote window on a new, open quote of the demo company in Canadian dollars, with helpers
// that put detail lines, charges and tax authorities on it directly.
#include "../bravanto_quotewindow/WindowFixture.h"

#include <QVariantMap>

namespace bvtest {

class TotalsTest : public WindowTest {
protected:
    void SetUp() override;

    // An ERP item line of FA0001 on a price list without a price record (pricing factor 1);
    // columns override the defaults. Lines are numbered in order.
    void addLine(const QVariantMap& columns);
    void addComment();
    void addCharge(double amount, const QString& taxClass1 = QString(),
                   const QString& included1 = QString());
    // The quote's tax authorities, positions from 1, and the customer's classes for them.
    void setAuthorities(const QStringList& authorities, const QStringList& customerClasses);
    // The same class of the customer for every authority.
    void setAuthoritiesFor(const QStringList& authorities, const QString& customerClass = "1") {
        setAuthorities(authorities, QStringList(authorities.size(), customerClass));
    }
    void addErpRecord(const char* view, const QVariantMap& values);
    // A run of the totals as the File menu's command, the boxes answered OK.
    void calculate();
    QString text(const char* objectName) const;
    // Opens a stored quote in the window, no box shown.
    void open(int id);
    // Drives the ERP finder window: chooses the row whose first column is the code.
};

} // namespace bvtest
