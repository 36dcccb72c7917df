#pragma once
// The ERP finders the library's code boxes open: the finder library's methods, on a new finder
// object for each search, unless the window's context names another finder (erpFinder).

#include <QString>
#include <QStringList>
#include <functional>

namespace configure {

struct Context;

enum class ErpFinderKind {
    Location,
    PriceList,
    GroupCode,
    CustAccountSet,
    TermsCode,
    TaxGroup, // of one currency
    StructureCode,
    Category,
    AccountSet,
    TaxClass, // customer tax classes of one authority
    Customer, // active customers
    Item,     // active items: code unformatted, description the formatted number
};

struct ErpFinderRequest {
    ErpFinderKind kind = ErpFinderKind::Location;
    QString currency;  // TaxGroup
    QString authority; // TaxClass
    // Customer: the finder opens at the numbers that begin with seed.
    bool byNumber = false;
    QString seed = {};
};

// What a finder returns: the chosen code and its description, both trimmed; an empty code when
// nothing was chosen.
struct ErpFinderPick {
    QString code;
    QString description;
};

using ErpFinder =
    std::function<ErpFinderPick(const Context& context, const ErpFinderRequest& request)>;

// Runs the finder with the hourglass; an empty code when nothing was chosen.
ErpFinderPick findErp(const Context& context, const ErpFinderRequest& request);

// The printers the printer lists offer, by device name, in the order the system lists them.
QStringList installedPrinters();

} // namespace configure
