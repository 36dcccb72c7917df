#pragma once
#include <QList>
#include <QString>

class QLineEdit;
class frmMain;

namespace journey {

class User;

// Columns of the quote window's detail grid that the journeys type into or read.
enum DetailCol {
    ItemNumber = 3,
    Description = 5,
    Quantity = 6,
    UnitPrice = 10,
    BasePrice = 12,
    ItemTotal = 13,
    Discount = 14,
    Discounted = 16
};

struct LineEntry {
    QString item; // picked in the item finder by its number
    QString quantity;
};

// A new quote entered the plain way a user does it: New on the tool bar, the ERP customer and
// the location picked in their finders, each line started by Details > Add Item with its item
// picked in the item finder (F5) and its quantity typed, then Save on the tool bar. Returns the
// quote's number, empty (with a failure) when it was not stored. The item finder is the ERP's,
// or the program's own (itemFinder names its class) where the company keeps quotas and its ERP
// database is reachable.
QString enterQuote(User& user, frmMain& quotes, const QString& customer, const QString& location,
                   const QList<LineEntry>& lines, const char* itemFinder = "roravado::frmRORavado");

// The credit approval window that a customer over its limit brings up, whenever it comes, is
// left with Cancel: the quote goes on unapproved.
void cancelCreditApprovals(User& user);

// Opens a stored quote through the quote finder (the button beside the quote number).
void openQuote(User& user, frmMain& quotes, const QString& number);

// The comment box the user sees over a line of the quote window's grid, or null.
QLineEdit* commentBoxOver(const frmMain& quotes, int line);

} // namespace journey
