#pragma once
#include <QDate>

namespace erp::sim {
class Store;
}

// The demo ERP company's data is written for one day, kept in its setting "DEMO.DAY". A demo
// set up later moves every date of the company by the days since then, so that its invoices,
// contract prices and exchange rates keep their age: recent invoices stay recent, contracts
// stay valid.
namespace demo {

inline constexpr char kDemoDaySetting[] = "DEMO.DAY";

// Moves the company's dates to `today` and stores today as its day. A company without the
// setting, or already on that day, is left as it is. Returns the days moved. Throws
// erp::sim::StoreFailure.
int bringDatesTo(erp::sim::Store& store, const QDate& today);

} // namespace demo
