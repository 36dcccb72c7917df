#pragma once
#include "common/ErrorReporting.h"

#include <QString>
#include <exception>

namespace erp {
class Session;
}

// The ERP finder library's module: the state of the running finder call, the library's two
// error boxes and the release of an ERP module.
namespace roravado {
class Finder;

namespace modGeneral {

// Set by every finder method of BV_APF for the call it runs.
extern erp::Session* g_objSession;
extern QString g_strRegistry; // application name of the per-user settings
extern bool g_bolWinXP;
extern Finder* g_objFinder;
// True only while the item finder's window is open.
extern bool g_bolHasQuota;
extern bool g_bolItemFinder;

inline const QString kGeneralTitle = QStringLiteral("Bravanto Error");
inline const QString kErpTitle = QStringLiteral("Sage Accpac Finder Error");

// The library's boxes.
const common::Reporter& reporter();
// The general box; number 0 shows nothing.
void ErrorMessenger(long number, const QString& description, const QString& information,
                    const QString& procedure);
// The ERP's own messages (first three and last two entries of the session's error list, which
// is then cleared); the general box when the list is empty.
void ErrorACCPAC(long number, const QString& description, const QString& procedure);
// The release text of an active module ("55A"); "" when the module is not active.
QString AP_ModuleVersion(const QString& moduleId);

using common::describeFailure;
using common::FailureText;

// Runs body; a failure goes to ErrorACCPAC with the procedure text. False when it failed.
template <class F> bool guardErp(const QString& procedure, F&& body) {
    try {
        body();
        return true;
    } catch (...) {
        const FailureText f = describeFailure(std::current_exception());
        ErrorACCPAC(f.number, f.description, procedure);
        return false;
    }
}

} // namespace modGeneral
} // namespace roravado
