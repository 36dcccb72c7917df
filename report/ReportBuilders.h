#pragma once
// The report builders the Reports window runs, by the list entry's type. Each builder reads its
// data, then ends in modPrint::Output_Report; it returns true when it output anything. The
// table holds the library's builders; tests may put others in their place, and a builder that
// is not in it runs nothing.

#include <QDate>
#include <QString>
#include <functional>

namespace bvreport::modPrint {

// The criteria of the analyses and lists, as the Reports window collects them for one run.
struct RunCriteria {
    bool allDates = true;
    int customerFrom = 0; // 0 all, 1 ERP customers, 2 own customers
    QDate from, to;
    long customerId = 0;
    QString apCustomer;
    short quoteStatus = 0;
    short lostReason = 0;
};

struct Builders {
    std::function<bool(long quoteId, const QString& location, short showCust, bool preview,
                       bool exportIt)>
        Print_Quote;
    std::function<bool(const QString&location, const RunCriteria&, bool preview, bool exportIt)>
        Print_Overview, Print_WinLoss, Print_LostReason, Print_BackOrder;
    std::function<bool(const QString&location, bool preview, bool exportIt)> Print_CustomerList,
        Print_ItemList, Print_Expiration;
    std::function<bool(long quoteId, const QString&location, bool preview, bool exportIt)>
        Print_Checklist, Print_Confirmation;
    std::function<bool(long quoteId, const QString& location, bool preview, bool exportIt,
                       bool quantAsInt)>
        Print_PickingSlip;
};

// The library's one table of builders.
Builders& builders();

} // namespace bvreport::modPrint
