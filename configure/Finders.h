#pragma once
// The ERP finders the library's code boxes open. The finder library's class is not part of
// the build yet: until it is, a window's context carries the finder to call (erpFinder), and
// without one a finder button finds nothing, as a cancelled finder does.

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
};

struct ErpFinderRequest {
    ErpFinderKind kind = ErpFinderKind::Location;
    QString currency;  // TaxGroup
    QString authority; // TaxClass
};

// What a finder returns: the chosen code and its description, both trimmed; an empty code when
// nothing was chosen.
struct ErpFinderPick {
    QString code;
    QString description;
};

using ErpFinder =
    std::function<ErpFinderPick(const Context& context, const ErpFinderRequest& request)>;

// Runs the context's finder with the hourglass; an empty pick when there is none.
ErpFinderPick findErp(const Context& context, const ErpFinderRequest& request);

// The printers the printer lists offer, by device name, in the order the system lists them.
QStringList installedPrinters();

} // namespace configure
