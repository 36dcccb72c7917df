#pragma once
#include "Behaviour.h"

#include <QString>
#include <QVariantMap>

namespace erp::sim {
class Session;
}

// The views whose behaviour goes beyond storing and fetching records.
namespace erp::sim::behaviours {

// AR0024: a new customer needs its number; a group gives its account set and terms.
class Customer : public ViewBehaviour {
public:
    void prepare(View& view, bool opening) override;
    void beforeInsert(View& view) override;
    void beforeUpdate(View& view) override;
};

// AR0023: a ship-to location belongs to an existing customer.
class ShipTo : public ViewBehaviour {
public:
    void beforeInsert(View& view) override;
};

// AR0400, IC0313, OE0522: VALUE holds the text of whichever typed value was put.
class OptionalFieldValue : public ViewBehaviour {
public:
    void afterPut(View& view, const QString& field) override;
    void beforeInsert(View& view) override;
};

// IC0290: a record for an existing item at a location the company has.
class ItemLocation : public ViewBehaviour {
public:
    void beforeInsert(View& view) override;
};

// IC0310: items. The item number is kept without separators; the formatted number is laid
// out from it by the item's structure code.
class Item : public ViewBehaviour {
public:
    void beforeInsert(View& view) override;
    void beforeUpdate(View& view) override;
};

// IC0274: contract prices; the ERP works out the price of item contracts of types 1 to 3.
class ContractPrice : public ViewBehaviour {
public:
    void beforeInsert(View& view) override;
    void beforeUpdate(View& view) override;
};

// IC0480: the plain and the D-prefixed price fields are one value under two names; a new
// record is in the home currency unless another is put.
class ItemPricing : public ViewBehaviour {
public:
    void prepare(View& view, bool opening) override;
    void afterPut(View& view, const QString& field) override;
    void beforeInsert(View& view) override;
    void beforeUpdate(View& view) override;
};

// IC0750: FACTOR and CONVERSION are one value under two names.
class ItemUnit : public ViewBehaviour {
public:
    void afterPut(View& view, const QString& field) override;
    void beforeInsert(View& view) override;
};

// OE0520: numbering, customer defaults, totals and taxes, credit checks and approval.
class OrderHeader : public ViewBehaviour {
public:
    void prepare(View& view, bool opening) override;
    void afterPut(View& view, const QString& field) override;
    void beforeInsert(View& view) override;
    void afterInsert(View& view) override;
    void beforeUpdate(View& view) override;
    bool acceptsUpdateOfNew() const override { return true; }
    void process(View& view) override;
};

// OE0500: line numbering, item look-up by formatted number, item location.
class OrderLine : public ViewBehaviour {
public:
    void afterPut(View& view, const QString& field) override;
    void beforeInsert(View& view) override;
};

// OE0180: comments numbered per order line.
class OrderComment : public ViewBehaviour {
public:
    void beforeInsert(View& view) override;
};

// OE0240: credit-note numbering and totals; an existing invoice's number fills the document
// and its lines from that invoice.
class CreditNote : public ViewBehaviour {
public:
    void prepare(View& view, bool opening) override;
    void afterPut(View& view, const QString& field) override;
    void beforeInsert(View& view) override;
    void process(View& view) override;
};

// OE0220: credit-note lines; line numbers given or assigned, tax classes from the item or
// charge, the amount of a charge line from its price.
class CreditNoteLine : public ViewBehaviour {
public:
    void beforeInsert(View& view) override;
    void beforeUpdate(View& view) override;
};

// OE0270: the print-state operations (3 confirmations printed, 4 picking slips printed, 13
// prepare a print session, which gives its handle); each is recorded in the session.
class PrintState : public ViewBehaviour {
public:
    void process(View& view) override;
};

// Order and credit-note totals: subtotal, charges, taxes by authority, total due.
void computeOrderTotals(View& header);
void computeCreditNoteTotals(View& header);
// The price of an item contract (PRICEBY 2) of price type 1 to 3, in the decimals of the
// customer's currency: the item's price for the contract's customer type (1), or its base
// price less DISCPER percent (2) or less DISCAMT (3). Other contracts keep CALCPRICE.
void computeContractPrice(View& contract);

// The item-number separators that the inventory options allow ("-", "/", ...).
QString allowedSeparators(Session& session);
// An item number without the separators the inventory options allow, trimmed.
QString removeSeparators(Session& session, const QString& itemNumber);
// The formatted item number: the item number laid out by the segments of its structure code
// (IC0320), with the delimiter before the first segment and after each segment when the
// inventory options allow it as a separator. Without a structure it is the item number.
QString formatItemNumber(Session& session, const QString& itemNumber, const QString& structureCode);

} // namespace erp::sim::behaviours
