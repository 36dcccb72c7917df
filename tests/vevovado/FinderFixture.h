#pragma once
#include "tests/program_support/ProgramFixture.h"

#include "platform/ui/ScriptedResponder.h"
#include "vevovado/frmVEVovado.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace bvtest {

// A signed-on program with the finders' fixture in its quote database: 300 quotes (numbers
// Q0001..Q0300, entered one a day back from today, statuses and users in turn), 300 own
// customers, 250 own items, 40 users, the lines and charges of quote Q0001, territories,
// mapped items and credit notes. Every box and window is answered by the test's responder.
class FinderTest : public ProgramTest {
public:
    // The grid's data rows, column col of each.
    static QStringList column(frmVEVovado& w, int col);
    // Searches by entry and condition with the text through the Find button.
    static void find(frmVEVovado& w, int field, int condition, const QString& text);

protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a finder call with the driver acting on its window; boxes: the OK answers for the
    // boxes the window shows on its way.
    void drive(const std::function<void(frmVEVovado&)>& driver, const std::function<void()>& call,
               int boxes = 0);
    long quoteId(const QString& number);
    // Rewrites fields of the ERP item's price record of the list and currency.
    void setPriceRecord(const QString& item, const QString& list, const QString& currency,
                        const QList<QPair<QString, QVariant>>& fields);
    // The ERP module's release, as the session reads it when it signs on again.
    void setModuleRelease(const QString& module, const QString& release);
    long firstQuoteId() { return quoteId("Q0001"); }

    std::unique_ptr<ui::ScriptedResponder> m_responder;
    bool m_winXP = false;
    int m_engine = 0;
};

} // namespace bvtest

// Texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
