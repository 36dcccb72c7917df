#pragma once
// The transfer of the open, saved quote into ERP sales orders: the orders are formed from the
// quote's stored item lines, and each is sent as explicit steps whose outcome is kept, so a
// failed order ends alone and a retry skips what was made. An order is recorded (ErpIntent.h)
// before the ERP's insert, so a retry after any later failure finds it and runs only the steps
// left on it: never a second order. The quote is claimed first: one workstation at a time
// transfers it, and only when what the database holds is what this one read.

#include "platform/db/Recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct bvQuoteInformation;

namespace transfer {

// What the run needs of the window that hosts it; each may be empty.
struct Host {
    std::function<void(const QString& line)> log;
    std::function<void(const QString& text)> status;
    std::function<void(int value, int maximum)> progress;
    // After an order was recorded on the quote (number and date for the window's labels).
    std::function<void(const QString& orderNumber, bool oneOrder)> recorded;
};

enum class OrderOutcome {
    AlreadyTransferred, // recorded in MultiTrans by an earlier run
    NoLines,            // its group selects no line
    NothingToSend,      // none of its lines has a quantity to send now: no order is made
    Transferred,
    Failed,     // reported; a retry finds an order the ERP created
    Incomplete, // created and recorded, a follow-up (approval, hand-over) failed; a retry ends it
};

// Why a transfer sent nothing, because of another workstation; the run said so in a box, and
// the window is to show the stored quote (none once the quote is gone).
enum class Refusal {
    None,
    TransferredElsewhere, // the stored quote holds orders made elsewhere
    UnderWayElsewhere,    // another workstation is transferring it now
    ChangedElsewhere,     // another workstation changed (or deleted) it since it was read here
};

struct OrderResult {
    QString name;   // the split name; empty with one order
    QString number; // the ERP order number, once known
    OrderOutcome outcome = OrderOutcome::Failed;
};

class QuoteTransfer {
public:
    // oeRelease: the Order Entry release text; optFields: the quote's order optional fields
    // (OptionalOE52 or OptFieldOE rows), may be null.
    QuoteTransfer(Host host, QString oeRelease, adodb::Recordset* optFields);
    ~QuoteTransfer();
    QuoteTransfer(const QuoteTransfer&) = delete;
    QuoteTransfer& operator=(const QuoteTransfer&) = delete;

    // Forms the orders from the quote's stored item lines. False (reported and logged) when a
    // line falls outside every range, a line has no location and its order none either, the
    // split mode is unknown, the lines cannot be read or the user declines one order without
    // ranges. Nothing is sent to the ERP. What it logs waits for the run's address line, as the
    // run forms its orders after the addresses; a failure or a refusal logs it at once.
    bool formOrders();
    // Claims the quote for this workstation until the run goes, from its stored state: false
    // (said in a box, or reported) when another workstation transferred it, is transferring it
    // or changed it since it was read here, or the claim failed. run() claims it when this
    // was not called.
    bool claim();
    Refusal refusal() const;
    // What the refusal's box said of the quote.
    const QString& refusalText() const;
    // Sends every order not yet transferred, then marks the quote complete or makes its back
    // order. True when every order succeeded and the quote has one at least (said in a box
    // otherwise); split is raised with several orders. With quantities to verify, an ERP item
    // line sends what stock covers of what it still owes: a back-order quote's line what its
    // quoted quantity exceeds the transferred one by, a line without a transfer quantity (an
    // imported one) its quoted quantity; the line then records all it has transferred.
    bool run(bool& split);

    const QList<OrderResult>& orders() const;
    // The lowest and the highest order number made by the run (text order).
    const QStringList& orderNumbers() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace transfer
