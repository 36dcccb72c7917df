// The exchange rate of a quote's currency for its rate date.
#include "modGeneral_totals.h"

#include "bravanto/Globals.h"

#include "platform/erp/Filter.h"
#include "platform/erp/View.h"
#include "platform/runtime/Null.h"

namespace modGeneral {

// Walks the view's rows for one home currency, rate type and source currency, and stops at the
// first that serves the date; rate and spread stay 0 when none does, so found has to be tested
// before they are used.
bvCurrencyRate Find_CurrencyRate(const QString& rateType, const QString& currency,
                                 const QDate& rateDate) {
    bvCurrencyRate result;
    auto view = currentSession().openView(QStringLiteral("CS0006"), QStringLiteral("CS"));
    view->init();
    view->order(0);
    view->browse(erp::FilterBuilder()
                     .equals("HOMECUR", currentSession().company().homeCurrency.trimmed())
                     .equals("RATETYPE", rateType.trimmed())
                     .equals("SOURCECUR", currency.trimmed())
                     .text(),
                 true);
    while (view->fetch()) {
        result.anyRow = true;
        const QDate date = view->get(QStringLiteral("RATEDATE")).toDate();
        const int match = int(runtime::toLong(view->get(QStringLiteral("DATEMATCH"))));
        // A row dated the 10th serves the 10th whatever its DATEMATCH, the 5th only with 2 and the
        // 15th only with 3.
        if (date == rateDate || (date > rateDate && match == 2) ||
            (date < rateDate && match == 3)) {
            result.found = true;
            result.rate = runtime::toNumber(view->get(QStringLiteral("RATE")));
            result.spread = runtime::toNumber(view->get(QStringLiteral("SPREAD")));
            // The first serving row wins, even if a later one carries the exact date.
            break;
        }
    }
    view->close();
    return result;
}

} // namespace modGeneral
