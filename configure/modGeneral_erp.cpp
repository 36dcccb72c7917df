// ERP look-ups and code checks of the library. Each call opens the view it needs, reads one
// record and closes it; nothing is cached.
#include "modGeneral.h"

#include "platform/erp/Filter.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/ui/MsgBox.h"

#include <QVariant>
#include <memory>

namespace configure::modGeneral {

namespace {

struct Key {
    QString field;
    QVariant value; // texts are trimmed before use
};
using Keys = QList<Key>;

QVariant trimmedValue(const QVariant& value) {
    if (value.typeId() == QMetaType::QString) return value.toString().trimmed();
    return value;
}

QString procedureText(const char* name) {
    return QStringLiteral("modGeneral.") + QLatin1String(name);
}

// Runs an ERP body through the library's ERP box (a lock runs it again); the body may set the
// result before it fails, and a failed call returns what it holds.
template <class R, class F> R onErp(const Context& context, const char* name, R result, F&& body) {
    reporter(context).run(procedureText(name), [&] { body(result); });
    return result;
}

std::unique_ptr<erp::View> openView(const Context& context, const char* viewId,
                                    const char* module) {
    return context.erpSession().openView(QLatin1String(viewId), QLatin1String(module));
}

// A key the view cannot hold is no code the ERP has: nothing is read, so a cut-down code
// never finds another record.
bool readByKey(erp::View& view, const Keys& keys) {
    for (const Key& k : keys)
        if (view.hasField(k.field) && !view.canHold(k.field, trimmedValue(k.value))) return false;
    for (const Key& k : keys)
        view.put(k.field, trimmedValue(k.value));
    return view.read();
}

// A typed value as the field holds it: a number for a numeric field. Null when the field
// cannot hold it, so that the value finds nothing.
QVariant fieldValue(const erp::View& view, const Key& key) {
    const QVariant value = trimmedValue(key.value);
    const int index = view.fieldIndex(key.field);
    if (index < 0 || view.field(index).type == erp::FieldType::Text || !value.canConvert<QString>())
        return view.canHold(key.field, value) ? value : QVariant();
    bool ok = false;
    const double number = value.toString().toDouble(&ok);
    if (!ok) return QVariant();
    const QVariant typed = view.field(index).type == erp::FieldType::Decimal
                               ? QVariant(number)
                               : QVariant(qlonglong(number));
    return view.canHold(key.field, typed) ? typed : QVariant();
}

// Inits the view, browses with the terms joined by AND (values quoted by the filter
// helper) and fetches the first record. A value the view cannot hold fetches nothing.
bool fetchFiltered(erp::View& view, const Keys& terms, bool setOrder = true) {
    erp::FilterBuilder filter;
    for (const Key& term : terms) {
        const QVariant value = fieldValue(view, term);
        if (value.isNull()) return false;
        filter.equals(term.field, value);
    }
    view.init();
    if (setOrder) view.order(0);
    view.browse(filter.text(), true);
    return view.fetch();
}

QString fieldText(const erp::View& view, const char* field) {
    return view.get(QLatin1String(field)).toString().trimmed();
}

void invalidEntry(const QString& text) {
    ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Invalid Entry"));
}

// A check by key: true when found; the box for a code the ERP lacks.
bool checkByKey(const Context& context, const char* name, const char* viewId, const char* module,
                const Keys& keys, const QString& boxText) {
    return onErp(context, name, false, [&](bool& found) {
        auto view = openView(context, viewId, module);
        found = readByKey(*view, keys);
        view->close();
        if (!found && !boxText.isEmpty()) invalidEntry(boxText);
    });
}

// A look-up by key: one field, trimmed; "" when not found.
QString lookUpByKey(const Context& context, const char* name, const char* viewId,
                    const char* module, const Keys& keys, const char* field) {
    return onErp(context, name, QString(), [&](QString& result) {
        auto view = openView(context, viewId, module);
        if (readByKey(*view, keys)) result = fieldText(*view, field);
        view->close();
    });
}

// A look-up by filter: the first record meeting the filter.
QString lookUpByFilter(const Context& context, const char* name, const char* viewId,
                       const char* module, const Keys& filter, const char* field) {
    return onErp(context, name, QString(), [&](QString& result) {
        auto view = openView(context, viewId, module);
        if (fetchFiltered(*view, filter)) result = fieldText(*view, field);
        view->close();
    });
}

bool blank(const QString& code) {
    return code.trimmed().isEmpty();
}

} // namespace

QString invalidEntryText(const QString& name) {
    return QStringLiteral("The ") + name + QStringLiteral(" that was entered is not a valid\r\n") +
           QStringLiteral("Sage Accpac ") + name + QStringLiteral(". Please re-enter the ") + name +
           QStringLiteral("\r\nor use the finder.");
}

// ---- Checks

bool Check_AccountSet(const Context& context, const QString& accountSet) {
    if (blank(accountSet)) return false;
    return checkByKey(context, "Check_AccountSet", "AR0013", "AR", {{"IDACCTSET", accountSet}},
                      invalidEntryText(QStringLiteral("Account Set")));
}

bool Check_APCustNumber(const Context& context, const QString& customer) {
    if (blank(customer)) return false;
    return checkByKey(context, "Check_APCustNumber", "AR0024", "AR", {{"IDCUST", customer}},
                      QString());
}

bool Check_Category(const Context& context, const QString& category) {
    if (blank(category)) return false;
    return checkByKey(context, "Check_Category", "IC0210", "IC", {{"CATEGORY", category}},
                      invalidEntryText(QStringLiteral("Category")));
}

bool Check_GroupCode(const Context& context, const QString& groupCode) {
    if (blank(groupCode)) return false;
    return checkByKey(context, "Check_GroupCode", "AR0025", "AR", {{"IDGRP", groupCode}},
                      invalidEntryText(QStringLiteral("Group Code")));
}

bool Check_ItemAccountSet(const Context& context, const QString& accountSet) {
    if (blank(accountSet)) return false;
    return checkByKey(
        context, "Check_ItemAccountSet", "IC0100", "IC", {{"CNTLACCT", accountSet}},
        QStringLiteral("The Item Account Set Code that was entered is not a valid\r\n"
                       "Sage Accpac Item Account Set Code. Please re-enter the Item\r\n"
                       "Account Set Code or use the finder."));
}

bool Check_Location(const Context& context, const QString& location) {
    if (blank(location)) return false;
    return checkByKey(context, "Check_Location", "IC0370", "IC", {{"LOCATION", location}},
                      invalidEntryText(QStringLiteral("Location Code")));
}

bool Check_PriceList(const Context& context, const QString& priceList) {
    if (blank(priceList)) return false;
    return checkByKey(context, "Check_PriceList", "IC0390", "IC", {{"PRICELIST", priceList}},
                      invalidEntryText(QStringLiteral("Price List")));
}

bool Check_StructureCode(const Context& context, const QString& structureCode) {
    if (blank(structureCode)) return false;
    return checkByKey(context, "Check_StructureCode", "IC0320", "IC",
                      {{"ITEMBRKID", structureCode}},
                      invalidEntryText(QStringLiteral("Structure Code")));
}

bool Check_TaxClass(const Context& context, const QString& authority, int classType, int classAxis,
                    const QString& taxClass) {
    if (blank(taxClass) || blank(authority)) return false;
    return checkByKey(context, "Check_TaxClass", "TX0001", "TX",
                      {{"AUTHORITY", authority},
                       {"CLASSTYPE", classType},
                       {"CLASSAXIS", classAxis},
                       {"CLASS", taxClass}},
                      invalidEntryText(QStringLiteral("Tax Class")));
}

bool Check_TaxGroup(const Context& context, const QString& taxGroup, const QString& accountSet) {
    if (blank(taxGroup)) return false;
    const QString currency = Check_CustCurrencyCode(context, accountSet).trimmed();
    return onErp(context, "Check_TaxGroup", false, [&](bool& found) {
        auto view = openView(context, "TX0003", "TX");
        found = fetchFiltered(*view, {{"GROUPID", taxGroup}, {"SRCCURN", currency}});
        view->close();
        if (!found)
            invalidEntry(
                QStringLiteral("The Tax Group that was entered is not a valid\r\n"
                               "Sage Accpac Tax Group for the current Account Set. Please\r\n"
                               "re-enter the Tax Group or use the finder."));
    });
}

bool Check_TermsCode(const Context& context, const QString& termsCode) {
    if (blank(termsCode)) return false;
    return checkByKey(context, "Check_TermsCode", "AR0016", "AR", {{"CODETERM", termsCode}},
                      invalidEntryText(QStringLiteral("Terms Code")));
}

// ---- Look-ups

QString Check_CustCurrencyCode(const Context& context, const QString& accountSet) {
    return onErp(context, "Check_CustCurrencyCode", QString(), [&](QString& currency) {
        auto view = openView(context, "AR0013", "AR");
        if (fetchFiltered(*view, {{"IDACCTSET", accountSet}}, false))
            currency = view->get(QStringLiteral("CURNCODE")).toString();
        view->close();
    });
}

QString Return_AccountSetDesc(const Context& context, const QString& accountSet) {
    if (blank(accountSet)) return QString();
    return lookUpByKey(context, "Return_AccountSetDesc", "IC0100", "IC", {{"CNTLACCT", accountSet}},
                       "DESC");
}

QString Return_AccPacName(const Context& context, const QString& customer) {
    if (blank(customer)) return QString();
    return lookUpByKey(context, "Return_AccPacName", "AR0024", "AR", {{"IDCUST", customer}},
                       "NAMECUST");
}

QString Return_CategoryDesc(const Context& context, const QString& category) {
    if (blank(category)) return QString();
    return lookUpByKey(context, "Return_CategoryDesc", "IC0210", "IC", {{"CATEGORY", category}},
                       "DESC");
}

QString Return_CostingMethod(const Context& context, const QString& accountSet) {
    if (blank(accountSet)) return QString();
    const QString method = lookUpByKey(context, "Return_CostingMethod", "IC0100", "IC",
                                       {{"CNTLACCT", accountSet}}, "COSTMETHOD");
    static const char* const names[] = {
        "Moving Average", "FIFO", "LIFO", "Standard Cost", "Most Recent Cost", "User-Specified"};
    bool ok = false;
    const int code = method.toInt(&ok);
    if (!ok || code < 1 || code > 6) return QString();
    return QLatin1String(names[code - 1]);
}

QString Return_CustAccountSetDesc(const Context& context, const QString& accountSet) {
    if (blank(accountSet)) return QString();
    return lookUpByKey(context, "Return_CustAccountSetDesc", "AR0013", "AR",
                       {{"IDACCTSET", accountSet}}, "TEXTDESC");
}

QString Return_FormatItem(const Context& context, const QString& itemNumber) {
    return lookUpByKey(context, "Return_FormatItem", "IC0310", "IC", {{"ITEMNO", itemNumber}},
                       "FMTITEMNO");
}

QString Return_GroupCodeDesc(const Context& context, const QString& groupCode) {
    if (blank(groupCode)) return QString();
    return lookUpByKey(context, "Return_GroupCodeDesc", "AR0025", "AR", {{"IDGRP", groupCode}},
                       "TEXTDESC");
}

QString Return_LocationName(const Context& context, const QString& location) {
    if (blank(location)) return QString();
    return lookUpByFilter(context, "Return_LocationName", "IC0370", "IC", {{"LOCATION", location}},
                          "DESC");
}

QString Return_PriceListDesc(const Context& context, const QString& priceList) {
    if (blank(priceList)) return QString();
    return lookUpByKey(context, "Return_PriceListDesc", "IC0390", "IC", {{"PRICELIST", priceList}},
                       "DESC");
}

QString Return_StructureCode(const Context& context, const QString& structureCode) {
    if (blank(structureCode)) return QString();
    return lookUpByKey(context, "Return_StructureCode", "IC0320", "IC",
                       {{"ITEMBRKID", structureCode}}, "DESC");
}

QString Return_TaxClassDesc(const Context& context, const QString& authority, int classType,
                            int classAxis, const QString& taxClass) {
    if (blank(taxClass) || blank(authority)) return QString();
    return lookUpByFilter(context, "Return_TaxClassDesc", "TX0001", "TX",
                          {{"AUTHORITY", authority},
                           {"CLASSTYPE", classType},
                           {"CLASSAXIS", classAxis},
                           {"CLASS", taxClass}},
                          "DESC");
}

QString Return_TaxGroupDesc(const Context& context, const QString& taxGroup) {
    if (blank(taxGroup)) return QString();
    return lookUpByFilter(context, "Return_TaxGroupDesc", "TX0003", "TX", {{"GROUPID", taxGroup}},
                          "DESC");
}

QString Return_TermsCodeDesc(const Context& context, const QString& termsCode) {
    if (blank(termsCode)) return QString();
    return onErp(context, "Return_TermsCodeDesc", QString(), [&](QString& result) {
        auto terms = openView(context, "AR0016", "AR");
        auto due = openView(context, "AR0017", "AR");
        terms->compose({due.get()});
        due->compose({terms.get()});
        if (fetchFiltered(*terms, {{"CODETERM", termsCode}}))
            result = fieldText(*terms, "TEXTDESC");
        terms->close();
    });
}

// ---- Others

void Get_TaxAuthorities(const Context& context, const QString& taxGroup,
                        common::TaxInformationArray& taxes, int& count) {
    count = 0;
    onErp(context, "Get_TaxAuthorities", 0, [&](int&) {
        auto view = openView(context, "TX0003", "TX");
        if (!readByKey(*view, {{"GROUPID", taxGroup}})) {
            view->close();
            return;
        }
        for (int n = 1; n <= common::TaxInformationArray::kPositions; ++n) {
            const QString authority =
                view->get(QStringLiteral("AUTHORITY%1").arg(n)).toString().trimmed();
            bvTaxInformation& tax = taxes[n];
            if (authority.isEmpty()) {
                tax.Authority.clear();
                tax.CascadeTax = false;
                continue;
            }
            tax.Authority = authority;
            tax.CascadeTax = view->get(QStringLiteral("TAXABLE%1").arg(n)).toBool();
            count = n;
        }
        view->close();
    });
}

QString Remove_Separators(const Context& context, const QString& itemNumber) {
    static const struct {
        QChar separator;
        const char* field;
    } separators[] = {{u'-', "HYHEN"},     {u'/', "FWDSLASH"}, {u'\\', "BCKSLASH"},
                      {u'*', "ASTERISK"},  {u'.', "PERIOD"},   {u'(', "LFTPARENS"},
                      {u')', "RGTPARENS"}, {u'#', "POUNDSGN"}};
    return onErp(context, "Remove_Separators", QString(), [&](QString& result) {
        auto view = openView(context, "IC0380", "IC");
        if (!view->read()) {
            view->close();
            return;
        }
        QString kept;
        for (const QChar c : itemNumber) {
            bool drop = false;
            for (const auto& s : separators)
                if (c == s.separator) drop = view->get(QLatin1String(s.field)).toBool();
            if (!drop) kept.append(c);
        }
        view->close();
        result = kept.trimmed();
    });
}

QString AP_ModuleVersion(const Context& context, const QString& applicationId) {
    return onErp(context, "AP_ModuleVersion", QString(), [&](QString& release) {
        const QString id = applicationId.trimmed();
        for (const erp::Application& app : context.erpSession().activeApplications()) {
            if (app.moduleId == id) {
                release = app.release;
                return;
            }
        }
    });
}

} // namespace configure::modGeneral
