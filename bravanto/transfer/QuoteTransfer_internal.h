#pragma once
// The state of one transfer run, shared by the run's sources.

#include "ErpIntent.h"
#include "QuoteTransfer.h"

#include "platform/db/Recordset.h"
#include "platform/erp/View.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace transfer {

// One order of the run: its name and its item lines (positions in State::lines).
struct OrderGroup {
    QString name;
    QString key; // the location or ship-date text the lines share
    QList<int> lines;
};

// What an ERP item line of the current order sends under quantity verification, and what it has
// transferred then (with what earlier orders of its back-order chain took).
struct LineQuantity {
    double send = 0;
    double transferred = 0;
};

// Thrown by the failure handler to end the current order at its cancel step.
struct AbandonOrder {};
// Thrown by the failure handler after a failed warehouse hand-over: the order goes on after it.
struct AfterHandOver {};

struct QuoteTransfer::State {
    Host host;
    QString oeRelease;
    adodb::Recordset* optFields = nullptr;

    // Views by id, released in the order of opening.
    std::vector<std::unique_ptr<erp::View>> views;
    QHash<QString, erp::View*> viewIndex;
    erp::View* header = nullptr; // OE0520
    erp::View* detail = nullptr; // OE0500

    adodb::Recordset lines; // the quote's item lines in Line order
    QList<OrderGroup> groups;
    bool formed = false;
    // Lines of a location or ship-date split without a value of their own, in the quote's order.
    QList<int> withoutValue;
    int chargeOrder = 0; // the order that takes the charges; -1: none
    QString splitLabel;
    int eachLoc = 0;
    // What forming the orders logged: it goes to the log after the run's address line, as the
    // run forms its orders after fetching the addresses.
    QStringList formingLog;
    bool forming = false;
    bool splitRun = false;

    adodb::Recordset billTo, shipTo;
    QString currency;
    QString quoteComments;

    // What the ERP's pricing says of the order's items, asked once per item, price list and
    // price: nothing writes prices while an order is sent. Emptied at each order's start.
    QHash<QString, double> baseFactors;
    QHash<QString, std::optional<bool>> priceOverrides;
    QHash<QString, QString> formattedItems;
    std::optional<int> decimals;    // of the quote's currency
    bool addToItemLocation = false; // the lines' items are added to their locations; per order

    // The current order's ERP item lines under quantity verification, by position in lines.
    QHash<int, LineQuantity> quantities;
    QHash<QString, double> onHand; // by item and location, asked once per run

    std::unique_ptr<intent::Claim> claim; // held from the claim to the run's end
    QString storedNumber;                 // the quote's order number as stored when claimed
    Refusal refusal = Refusal::None;
    QString refusalText;

    bool success = false;
    QString step;
    bool handOverStep = false;
    bool backOrder = false;
    bool completeMarked = false; // quComplete written with the last order's finish
    bool firstOrder = true;
    int order = 0;
    QStringList orderNumbers{QString(), QString()};
    QList<OrderResult> results;

    void log(const QString& line);
    void writeFormingLog();
    void status(const QString& text) const;
    void setStep(const QString& text) { step = text; }
    bool newRecords() const; // records prepared by clear and create
    void prepare(erp::View& view) const;

    // Runs one statement of the run under the failure handler.
    template <class F> void guard(F&& statement) {
        try {
            statement();
        } catch (const AbandonOrder&) {
            throw;
        } catch (const AfterHandOver&) {
            throw;
        } catch (...) {
            handle(std::current_exception());
        }
    }
    // Puts a value; a Null value is not put (the field keeps the view's value).
    void put(erp::View& view, const QString& field, const QVariant& value);
    // Reports a failure; returns to go on after the statement, else throws AbandonOrder or
    // AfterHandOver.
    void handle(std::exception_ptr failure);

    // The steps.
    bool takeClaim();
    // Says why nothing is sent, and what the window shows then: the stored quote (closing),
    // which is none once the quote is gone.
    void refuse(Refusal why, const QString& title, const QString& text,
                const QString& closing = QStringLiteral("The window now shows the stored Quote."));
    bool openViews();
    bool readLines();
    bool formGroups();
    bool formValueGroups(const QList<int>& all);
    bool formRangeGroups(const QList<int>& all);
    QVariant lineValue(int position, const char* column);
    QStringList lineNumbers(const QList<int>& positions); // their Line values
    void refuseLines(const QList<int>& positions, const QString& what);
    QString orderLocation(const OrderGroup& group) const;
    bool linesHaveLocations();
    void fetchAddresses();
    void adoptUnnamedOrder();
    void sendOrder(int index);
    void sendNewOrder(const OrderGroup& group, OrderResult& result,
                      const std::optional<intent::Record>& made);
    void followUps(const OrderGroup& group, OrderResult& result);
    bool alreadyMade(const OrderGroup& group, const std::optional<intent::Record>& record) const;
    int groupIndex(const OrderGroup& group) const;
    bool knownOrderRelease() const; // an Order Entry release the order views know
    QString orderCustomer() const;
    bool openOrder(const intent::Record& pending, bool mustExist);
    void noteBackOrder(const OrderGroup& group);
    // The quantities of the group's lines; false when no line has any to send.
    bool planQuantities(const OrderGroup& group);
    double stockCovers(double quantity);
    double transferredOf(int position);
    // Writes what the group's lines have transferred where it changed (own items: all they
    // quote); the written values by Line.
    QHash<int, double> recordLinesSent(const OrderGroup& group);
    void noteNumber(const QString& number);
    void finishOrder(const OrderGroup& group);
    void sendHeader(const OrderGroup& group);
    void sendOptionalFields();
    void sendCharges();
    void sendLines(const OrderGroup& group);
    void sendLine(int n, int count);
    double baseFactor(const QString& item, const QString& priceList);
    QString formattedItem(const QString& item);
    std::optional<bool> priceOverride(const QString& item, const QString& priceList, double quoted);
    void sendComments();
    void commit(const OrderGroup& group);
    void record(const OrderGroup& group);
    void approve();
    void handOver();
    void needAnOrder();
    void finishQuote();
    bool writeQuote(const char* sql);
    QString orderNumber();
    int defaultsInt(const char* column) const;
};

} // namespace transfer
