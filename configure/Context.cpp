#include "Context.h"

#include "platform/db/Connection.h"
#include "platform/erp/Session.h"
#include "platform/runtime/Error.h"

namespace configure {

erp::Session& Context::erpSession() const {
    if (!session) throw runtime::Error::standard(runtime::errObjectNotSet);
    return *session;
}

adodb::Connection& Context::quoteConnection() const {
    if (!connection) throw runtime::Error::standard(runtime::errObjectNotSet);
    return *connection;
}

QString Context::companyId() const {
    return erpSession().company().id.trimmed();
}

common::Reporter reporter(const Context& context) {
    common::ReporterStyle style;
    style.generalTitle = QStringLiteral("Configuration Error");
    style.libraryPrefix = QStringLiteral("BV Configure.");
    style.numberSeparator = QStringLiteral(": ");
    style.erpTitle = QStringLiteral("Sage Accpac Error");
    style.adoNumberLine = false;
    style.trimMessengerTexts = false;
    style.erpReporterName = QStringLiteral("modGeneral.ErrorACCPAC");
    style.adoReporterName = QStringLiteral("modGeneral.ErrorADO");
    return common::Reporter(
        style, [session = context.session] { return session; },
        [connection = context.connection] { return connection; });
}

} // namespace configure
