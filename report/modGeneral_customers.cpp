// Customer names, numbers and currencies, in the ERP and among the program's own customers.
#include "modGeneral_quote.h"
#include "modGeneral_support.h"

#include "platform/erp/Filter.h"

namespace bvreport::modGeneral {
using namespace support;

// Browses with a filter and takes the first match, where Check_APCustNumber and Return_CustCurCode
// read by key. An unknown number gives "".
QString Return_AccPacName(const QString& customerNumber) {
    return lookUp("Return_AccPacName", QString(), [&](QString& result) {
        auto view = openView("AR0024", "AR");
        if (browseFirst(*view, erp::filterTerm("IDCUST", "=", customerNumber.trimmed())))
            result = text(*view, "NAMECUST");
        view->close();
    });
}

// Answers only whether the record can be read by its key; nothing of the customer is kept.
bool Check_APCustNumber(const QString& customerNumber) {
    return lookUp("Check_APCustNumber", false, [&](bool& result) {
        auto view = openView("AR0024", "AR");
        result = readByKey(*view, {{"IDCUST", customerNumber}});
        view->close();
    });
}

QString Return_BVCustomerName(int customerId) {
    return lookUp("Return_BVCustomerName", QString(), [&](QString& result) {
        adodb::Recordset rs = openDetached(
            QStringLiteral("SELECT CustomerID, cuFullName FROM Customer WHERE (CustomerID = ?)"),
            {customerId});
        if (!isEmptySet(rs)) result = rs.field("cuFullName").toString().trimmed();
    });
}

// Turns a customer number into the program's own CustomerID. 0 stands for a blank number, an
// unknown one and a failed lookup alike, so callers must not use 0 as an id.
int Check_BVCustNumber(const QString& customerNumber) {
    if (customerNumber.trimmed().isEmpty()) return 0;
    return lookUp("Check_BVCustNumber", 0, [&](int& result) {
        adodb::Recordset rs = openDetached(
            QStringLiteral("SELECT CustomerID FROM Customer WHERE (CustomerNumber = ?)"),
            {customerNumber.trimmed()});
        if (!isEmptySet(rs)) result = rs.field("CustomerID").toInt();
    });
}

QString Check_CustCurrencyCode(const QString& accountSet) {
    if (accountSet.trimmed().isEmpty()) return QString();
    return lookUp("Check_CustCurrencyCode", QString(), [&](QString& result) {
        auto view = openView("AR0013", "AR");
        if (browseFirst(*view, erp::filterTerm("IDACCTSET", "=", accountSet.trimmed())))
            result = view->get("CURNCODE").toString();
        view->close();
    });
}

QString Return_CustCurCode(const QString& customerNumber) {
    if (customerNumber.trimmed().isEmpty()) return QString();
    return lookUp("Return_CustCurCode", QString(), [&](QString& result) {
        auto view = openView("AR0024", "AR");
        if (readByKey(*view, {{"IDCUST", customerNumber}})) result = text(*view, "CODECURN");
        view->close();
    });
}

// The customer's own currency code comes first; when it is blank, the currency of the customer's
// account set is used.
QString Return_BVCustCurCode(int customerId) {
    // Lives outside the lookup because the fallback needs it after the lookup has ended.
    QString accountSet;
    const QString own = lookUp("Return_BVCustCurCode", QString(), [&](QString& result) {
        adodb::Recordset rs =
            openDetached(QStringLiteral("SELECT CustomerID, cuAccountSet, cuCurCode FROM Customer "
                                        "WHERE (CustomerID = ?)"),
                         {customerId});
        if (isEmptySet(rs)) return;
        result = rs.field("cuCurCode").toString().trimmed();
        accountSet = rs.field("cuAccountSet").toString();
    });
    if (!own.isEmpty()) return own;
    // This second lookup reports failures under its own name. When no customer was found the
    // account set is still empty, and the call returns "" without opening a view.
    return Check_CustCurrencyCode(accountSet);
}

} // namespace bvreport::modGeneral
