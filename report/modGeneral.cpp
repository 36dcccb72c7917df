#include "modGeneral.h"

#include "cryption/Register.h"
#include "platform/db/Connection.h"
#include "platform/erp/Session.h"
#include "platform/runtime/Error.h"

namespace bvreport {

erp::Session* g_objSession = nullptr;
adodb::Connection* g_cnnBV = nullptr;
int g_intEngine = 0;
bool g_bolWinXP = false;
bool g_bolMultiCurr = false;
adodb::Recordset g_rsQuoteStatus;
adodb::Recordset g_rsQuoteType;
adodb::Recordset g_rsQuoteConfid;
adodb::Recordset g_rsReasons;
adodb::Recordset g_rsDefaults;
common::TaxInformationArray g_udtTaxInfo;
short g_intTaxCount = 0;
bvQuoteInformation g_udtQuote;
adodb::Recordset g_rsDetails;
std::vector<bvMiscChargeInformation> g_udtMiscCharge;
QString g_strVersionAR;
QString g_strVersionAP;
QString g_strVersionIC;
QString g_strVersionGL;
QString g_strVersionOE;

erp::Session& reportSession() {
    if (!g_objSession) throw runtime::Error::standard(runtime::errObjectNotSet);
    return *g_objSession;
}

adodb::Connection& reportConnection() {
    if (!g_cnnBV) throw runtime::Error::standard(runtime::errObjectNotSet);
    return *g_cnnBV;
}

namespace modGeneral {

const common::Reporter& reporter() {
    static const common::Reporter r(
        [] {
            common::ReporterStyle style;
            style.generalTitle = QStringLiteral("Reporting Error");
            style.libraryPrefix = QStringLiteral("BV Report.");
            style.erpTitle = QStringLiteral("Sage Accpac Error");
            style.erpRetry = false;
            style.adoNumberLine = false;
            style.numberSeparator = QStringLiteral(": ");
            style.adoLibraryPrefix = false;
            style.trimMessengerTexts = false;
            style.erpReporterName = QStringLiteral("modGeneral.ErrorACCPAC");
            style.adoReporterName = QStringLiteral("modGeneral.ErrorADO");
            return style;
        }(),
        [] { return g_objSession; }, [] { return g_cnnBV; });
    return r;
}

void ErrorMessenger(long number, const QString& description, const QString& procedure) {
    reporter().errorMessenger(number, description, QString(), procedure);
}

void ErrorACCPAC(long number, const QString& description, const QString& procedure) {
    reporter().errorAccpac(number, description, procedure, 0);
}

void ErrorADO(long number, const QString& description, const QString& procedure) {
    reporter().errorAdo(number, description, procedure);
}

QString AP_ModuleVersion(const QString& moduleId) {
    return reporter().run(QStringLiteral("modGeneral.AP_ModuleVersion"), QString(), [&] {
        const QString wanted = moduleId.trimmed();
        for (const erp::Application& app : reportSession().activeApplications())
            if (app.moduleId == wanted) return app.release;
        return QString();
    });
}

void Get_ModuleVersions() {
    const std::pair<const char*, QString*> modules[] = {{"AR", &g_strVersionAR},
                                                        {"AP", &g_strVersionAP},
                                                        {"IC", &g_strVersionIC},
                                                        {"GL", &g_strVersionGL},
                                                        {"OE", &g_strVersionOE}};
    // Another session, or the same one on another company, may run other releases.
    static const erp::Session* readFor = nullptr;
    static QString companyReadFor;
    const QString company = g_objSession ? g_objSession->company().id : QString();
    if (g_objSession != readFor || company != companyReadFor) {
        for (const auto& module : modules)
            module.second->clear();
        readFor = g_objSession;
        companyReadFor = company;
    }
    for (const auto& [id, version] : modules)
        if (version->trimmed().isEmpty()) *version = AP_ModuleVersion(QLatin1String(id)).trimmed();
}

QString Encrypt(const QString& clearText) {
    return reporter().run(QStringLiteral("modGeneral.Encrypt"), QString(), [&] {
        QString value = clearText;
        return Register().Set_EncryptPWD(value);
    });
}

QString Decrypt(const QString& scrambledText) {
    return reporter().run(QStringLiteral("modGeneral.Decrypt"), QString(), [&] {
        QString value = scrambledText;
        return Register().Get_DecryptPWD(value);
    });
}

} // namespace modGeneral
} // namespace bvreport
