#include "modGeneral_errors.h"

#include "bravanto/Globals.h"

namespace modGeneral {

namespace {
// Without a session or connection the ERP and database boxes cannot read their list: the
// general box tells that failure of theirs.
const common::ReporterStyle& programStyle() {
    static const common::ReporterStyle style = [] {
        common::ReporterStyle s;
        s.erpReporterName = QStringLiteral("modGeneral.ErrorACCPAC");
        s.adoReporterName = QStringLiteral("modGeneral.ErrorADO");
        return s;
    }();
    return style;
}
} // namespace

const common::Reporter& reporter() {
    static const common::Reporter r(
        programStyle(), [] { return g_objSession.get(); }, [] { return g_cnnBV.get(); });
    return r;
}

common::Reporter reporterFor(adodb::Connection& connection) {
    return common::Reporter(
        programStyle(), [] { return g_objSession.get(); }, [&connection] { return &connection; });
}

void Report_Uncaught(std::exception_ptr failure, QObject* receiver) {
    common::reportUncaught(std::move(failure), receiver, reporter());
}

void ErrorMessenger(long number, const QString& description, const QString& information,
                    const QString& procedure) {
    reporter().errorMessenger(number, description, information, procedure);
}

bool ErrorACCPAC(long number, const QString& description, const QString& procedure, int retry) {
    return reporter().errorAccpac(number, description, procedure, retry);
}

void ErrorADO(long number, const QString& description, const QString& procedure) {
    reporter().errorAdo(number, description, procedure);
}

} // namespace modGeneral
