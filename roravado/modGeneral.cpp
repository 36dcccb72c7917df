/*
 * Holds the state of the running finder call and turns its failures into message boxes. guardErp,
 * in the header, catches what a body throws and passes it to ErrorACCPAC, which hands it to the
 * shared reporter. The reporter asks for g_objSession through a callback, so it follows the
 * session of the current call.
 */
#include "modGeneral.h"

#include "common/ErrorReporting.h"
#include "platform/erp/Session.h"
#include "platform/runtime/Error.h"

namespace roravado::modGeneral {

erp::Session* g_objSession = nullptr;
QString g_strRegistry;
bool g_bolWinXP = false;
Finder* g_objFinder = nullptr;
bool g_bolHasQuota = false;
bool g_bolItemFinder = false;

const common::Reporter& reporter() {
    static const common::Reporter r(
        [] {
            common::ReporterStyle style;
            style.generalTitle = kGeneralTitle;
            style.erpTitle = kErpTitle;
            style.erpRetry = false; // the finder never asks its caller to run again
            return style;
        }(),
        [] { return g_objSession; }, nullptr);
    return r;
}

void ErrorMessenger(long number, const QString& description, const QString& information,
                    const QString& procedure) {
    reporter().errorMessenger(number, description, information, procedure);
}

void ErrorACCPAC(long number, const QString& description, const QString& procedure) {
    try {
        reporter().errorAccpac(number, description, procedure, 0);
    } catch (...) {
        // The reporter itself failed, for instance without a session: this second failure is
        // shown, not the one passed in.
        const FailureText f = describeFailure(std::current_exception());
        ErrorMessenger(f.number, f.description, QString(),
                       QStringLiteral("modGeneral.ErrorACCPAC"));
    }
}

QString AP_ModuleVersion(const QString& moduleId) {
    QString version;
    guardErp(QStringLiteral("modGeneral.AP_ModuleVersion"), [&] {
        // Thrown inside guardErp, so the caller gets a box and "".
        if (!g_objSession) throw runtime::Error::standard(runtime::errObjectNotSet);
        const QString id = moduleId.trimmed();
        for (const erp::Application& app : g_objSession->activeApplications()) {
            // Only the argument is trimmed, and case counts.
            if (app.moduleId != id) continue;
            version = app.release;
            return;
        }
    });
    return version;
}

} // namespace roravado::modGeneral
