// The ERP company's options: currencies, fractional quantities, module releases, item-number
// separators and the weight unit.
#include "bravanto/Globals.h"
#include "modGeneral_lookups.h"
#include "modGeneral_lookups_support.h"

#include "platform/runtime/Null.h"

#include <algorithm>

namespace modGeneral {
using namespace lookups;

namespace {
const QString kOptions = QStringLiteral("IC0380");
const QString kInventory = QStringLiteral("IC");

// The inventory option that allows each separator in item numbers.
QString separatorOption(QChar c) {
    switch (c.unicode()) {
    case '-':
        return QStringLiteral("HYHEN");
    case '/':
        return QStringLiteral("FWDSLASH");
    case '\\':
        return QStringLiteral("BCKSLASH");
    case '*':
        return QStringLiteral("ASTERISK");
    case '.':
        return QStringLiteral("PERIOD");
    case '(':
        return QStringLiteral("LFTPARENS");
    case ')':
        return QStringLiteral("RGTPARENS");
    case '#':
        return QStringLiteral("POUNDSGN");
    default:
        return QString();
    }
}
} // namespace

void Check_MultiCurrency() {
    reporter().run(procedureText("Check_MultiCurrency"), [&] {
        g_bolMultiCurrAR = false;
        g_bolMultiCurrIC = false;
        if (session().company().multicurrency == 0) return;
        auto receivables = openView(QStringLiteral("AR0001"), QStringLiteral("AR"));
        if (receivables->read())
            g_bolMultiCurrAR = runtime::toBool(receivables->get(QStringLiteral("SWMULTCURN")));
        receivables->close();
        auto inventory = openView(kOptions, kInventory);
        if (inventory->read())
            g_bolMultiCurrIC = runtime::toBool(inventory->get(QStringLiteral("MULTICURR")));
        inventory->close();
    });
}

void Check_FractionalQty() {
    reporter().run(procedureText("Check_FractionalQty"), [&] {
        g_bolFractQty = false;
        auto inventory = openView(kOptions, kInventory);
        inventory->setOption(0);
        if (inventory->read())
            g_bolFractQty = runtime::toBool(inventory->get(QStringLiteral("FRACTQTY")));
        inventory->close();
    });
}

QString AP_ModuleVersion(const QString& moduleId) {
    return lookUp("AP_ModuleVersion", QString(), [&](QString& result) {
        const QString wanted = moduleId.trimmed();
        for (const erp::Application& app : session().activeApplications()) {
            if (app.moduleId == wanted) {
                result = app.release;
                return;
            }
        }
    });
}

QString Remove_Separators(const QString& itemNumber) {
    // A number without any separator has nothing for the options to drop: no read (every price
    // and item look-up of a line asks this, mostly for numbers as the ERP keeps them).
    if (std::none_of(itemNumber.cbegin(), itemNumber.cend(),
                     [](QChar c) { return !separatorOption(c).isEmpty(); }))
        return itemNumber.trimmed();
    // After a failure nothing is returned: a number cut short would find another item.
    return lookUp("Remove_Separators", QString(), [&](QString& result) {
        result = sharedAnswer("Remove_Separators", itemNumber, [&] {
                     auto options = openView(kOptions, kInventory);
                     QString kept;
                     if (options->read())
                         for (const QChar c : itemNumber) {
                             const QString option = separatorOption(c);
                             if (option.isEmpty() || !runtime::toBool(options->get(option)))
                                 kept += c;
                         }
                     options->close();
                     return QVariant(kept.trimmed());
                 }).toString();
    });
}

QString Return_ItemWeightUnit() {
    return lookUp("Return_ItemWeightUnit", QString(), [&](QString& result) {
        auto options = openView(kOptions, kInventory);
        if (options->read())
            result = runtime::toText(options->get(QStringLiteral("WEIGHTUNIT"))).trimmed();
        options->close();
    });
}

} // namespace modGeneral
