#pragma once
#include "Finders.h"
#include "Import.h"

#include "common/ErrorReporting.h"
#include "common/QuoteDb.h"
#include "platform/db/Types.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

namespace adodb {
class Connection;
}
namespace erp {
class Session;
}

// What a window of the configuration library works with, handed over by Configure when the
// window is made. The caller owns the session and the connection; the library never opens,
// closes or replaces them, and keeps nothing of them between calls.
namespace configure {

struct Context {
    erp::Session* session = nullptr;
    adodb::Connection* connection = nullptr;
    bool winXP = false;
    int engine = adodb::eDBNone;
    // The ERP finders of the code boxes (see Finders.h); none: the finder library's.
    ErpFinder erpFinder;
    // The colour dialog; nothing when cancelled. None: the system's dialog.
    std::function<std::optional<QColor>(const QColor& start)> chooseColour;
    // The partner order import window (Import.h); none: Show_Import opens nothing.
    ImportWindow importWindow;

    erp::Session& erpSession() const;
    adodb::Connection& quoteConnection() const;
    // The quote database for the shared statement idiom.
    quotedb::Database database() const { return {quoteConnection(), engine}; }
    // The signed-on ERP company id, trimmed.
    QString companyId() const;
};

// The library's three boxes ("Configuration Error", the ERP box, the database box) over the
// context's session and connection.
common::Reporter reporter(const Context& context);

} // namespace configure
