#include "modGeneral_errors.h"

#include "bravanto/Globals.h"

namespace modGeneral {

const common::Reporter& reporter() {
    static const common::Reporter r(
        common::ReporterStyle{}, [] { return g_objSession.get(); }, [] { return g_cnnBV.get(); });
    return r;
}

common::Reporter reporterFor(adodb::Connection& connection) {
    return common::Reporter(
        common::ReporterStyle{}, [] { return g_objSession.get(); },
        [&connection] { return &connection; });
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
