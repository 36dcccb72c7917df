#pragma once
#include "Behaviour.h"

#include <QString>
#include <QVariantMap>

// The views whose behaviour goes beyond storing and fetching records.
namespace erp::behaviours {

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

// IC0310: items.
class Item : public ViewBehaviour {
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

private:
    QString m_generatedNumber;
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

// OE0240: credit-note numbering and totals.
class CreditNote : public ViewBehaviour {
public:
    void prepare(View& view, bool opening) override;
    void afterPut(View& view, const QString& field) override;
    void beforeInsert(View& view) override;
    void process(View& view) override;
};

// OE0220: credit-note lines; line numbers given or assigned.
class CreditNoteLine : public ViewBehaviour {
public:
    void beforeInsert(View& view) override;
};

// OE0270: the print-state operations; preparing a print session gives its handle.
class PrintState : public ViewBehaviour {
public:
    void process(View& view) override;
};

// Order and credit-note totals: subtotal, charges, taxes by authority, total due.
void computeOrderTotals(View& header);
void computeCreditNoteTotals(View& header);

} // namespace erp::behaviours
