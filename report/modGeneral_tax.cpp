// Tax authorities of a tax group, their rates, and the tax classes of an item line.
#include "modGeneral_lookups.h"
#include "modGeneral_support.h"

#include "platform/erp/Filter.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"

#include <QRegularExpression>

namespace bvreport::modGeneral {
using namespace support;

// The count is the highest filled position, not the number of authorities: with AUTHORITY1 and
// AUTHORITY3 filled and the rest blank it ends as 3, and position 2 stays empty. Loops up to count
// must therefore expect blank positions.
void Get_TaxAuthorities(const QString& taxGroup, common::TaxInformationArray& list, short& count) {
    // The list describes the group asked for, or none: nothing of an earlier group stays.
    count = 0;
    for (bvTaxInformation& position : list) {
        position.Authority.clear();
        position.CascadeTax = false;
    }
    reporter().run(procedureText("Get_TaxAuthorities"), [&] {
        auto groups = openView("TX0003", "TX");
        if (browseFirst(*groups, erp::filterTerm("GROUPID", "=", taxGroup.trimmed()))) {
            for (int n = 1; n <= common::TaxInformationArray::kPositions; ++n) {
                const QString authority = text(*groups, QStringLiteral("AUTHORITY%1").arg(n));
                // Skipping instead of stopping keeps every authority at its own position in the
                // group, also behind a gap.
                if (authority.isEmpty()) continue;
                list[n].Authority = authority;
                list[n].CascadeTax =
                    runtime::toBool(groups->get(QStringLiteral("TAXABLE%1").arg(n)));
                count = short(n);
            }
        }
        groups->close();
    });
}

// Gives 0 whenever no rate can be read: blank authority, no matching record, or an item class
// outside 1 to 10. A caller cannot tell these from a true rate of 0.
double Return_TaxRate(const QString& authority, const QString& buyerClass,
                      const QString& itemClass) {
    if (authority.trimmed().isEmpty()) return 0;
    return lookUp("Return_TaxRate", 0.0, [&](double& result) {
        auto rates = openView("TX0004", "TX");
        const QString filter = erp::FilterBuilder()
                                   .equals("AUTHORITY", authority.trimmed())
                                   .equals("TTYPE", 1)
                                   .equals("BUYERCLASS", buyerClass.trimmed())
                                   .text();
        if (browseFirst(*rates, filter)) {
            // The class is read by its leading number: "02" is 2, "3A" is 3.
            static const QRegularExpression leading(QStringLiteral("^\\s*[+-]?(\\d|\\.\\d)"));
            const QString cls = itemClass.trimmed();
            const double n = leading.match(cls).hasMatch() ? runtime::val(cls) : 0;
            // The class picks the field by number, so only whole classes 1 to 10 pass: "02" reads
            // ITEMRATE2, while "11", "-2" and "2.5" leave the rate at 0. The range is tested
            // first, which keeps the cast to int within bounds.
            if (n >= 1 && n <= 10 && n == int(n))
                result = runtime::toNumber(rates->get(QStringLiteral("ITEMRATE%1").arg(int(n))));
        }
        rates->close();
    });
}

short Return_TaxBase(const QString& authority) {
    if (authority.trimmed().isEmpty()) return 0;
    return lookUp("Return_TaxBase", short(0), [&](short& result) {
        auto view = openView("TX0002", "TX");
        // An authority that is too long for its field, or that has no record, leaves the base at
        // 0.
        if (readByKey(*view, {{QStringLiteral("AUTHORITY"), authority.trimmed()}}))
            result = short(runtime::toLong(view->get(QStringLiteral("TXBASE"))));
        view->close();
    });
}

// Base 4 reads COST1; any other base, 0 included, reads COST2. A blank item or location returns 0
// before a view is opened.
double Return_AltAmount(const QString& item, const QString& location, short base) {
    if (item.trimmed().isEmpty() || location.trimmed().isEmpty()) return 0;
    return lookUp("Return_AltAmount", 0.0, [&](double& result) {
        auto view = openView("IC0290", "IC");
        if (readByKey(*view, {{QStringLiteral("ITEMNO"), item.trimmed()},
                              {QStringLiteral("LOCATION"), location.trimmed()}}))
            result = runtime::toNumber(
                view->get(base == 4 ? QStringLiteral("COST1") : QStringLiteral("COST2")));
        view->close();
    });
}

// Fills the tax class and tax-included fields of the row the set stands on. The list must already
// describe the line's tax group, and count is the last filled position as Get_TaxAuthorities gives
// it. The values are only set here; no update() is called on the row.
void Get_APItemTaxes(adodb::Recordset& line, const common::TaxInformationArray& list, short count) {
    reporter().run(procedureText("Get_APItemTaxes"), [&] {
        auto taxes = openView("IC0330", "IC");
        auto items = openView("IC0310", "IC");
        // Each view is handed to the other, so both must be open before either is composed, and
        // both are composed before the browse.
        items->compose(
            {nullptr, taxes.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
        taxes->compose({items.get(), nullptr, nullptr});
        taxes->init();
        taxes->order(0);
        taxes->browse(erp::filterTerm("ITEMNO", "=", line.field("APItem").toString().trimmed()),
                      true);
        // All five positions are blanked first, so no class from an earlier item survives when the
        // new item has no record for an authority.
        for (int k = 1; k <= 5; ++k)
            line.setValue(QStringLiteral("deTaxClass%1").arg(k), QString());
        for (int k = 1; k <= 5; ++k)
            line.setValue(QStringLiteral("deTaxIncl%1").arg(k), QString());
        // The records come in the view's order, not the group's, so each one is compared with all
        // five positions. The loop does not stop at a match: an authority listed twice gets its
        // class in both places.
        while (taxes->fetch()) {
            const QString authority = text(*taxes, "AUTHORITY");
            for (int k = 1; k <= 5; ++k)
                if (list[k].Authority.trimmed() == authority)
                    line.setValue(QStringLiteral("deTaxClass%1").arg(k),
                                  text(*taxes, "SALESTAXCL"));
        }
        taxes->close();
        // Say count is 3 and only position 1 found a class: it keeps that class and deTaxIncl1
        // becomes "0", positions 2 and 3 get class "1" with deTaxIncl left blank, and 4 and 5 are
        // not touched. The second limit holds the loop to the five fields a line has.
        for (int k = 1; k <= count && k <= 5; ++k) {
            const QString cls = QStringLiteral("deTaxClass%1").arg(k);
            if (line.field(cls).toString().trimmed().isEmpty())
                line.setValue(cls, QStringLiteral("1"));
            else
                line.setValue(QStringLiteral("deTaxIncl%1").arg(k), QStringLiteral("0"));
        }
    });
}

} // namespace bvreport::modGeneral
