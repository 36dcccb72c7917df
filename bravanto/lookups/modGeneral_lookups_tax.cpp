// Tax authorities of a tax group and tax rates of an authority.
#include "bravanto/Globals.h"
#include "modGeneral_lookups.h"
#include "modGeneral_lookups_support.h"

#include "common/NumberDisplay.h"
#include "platform/runtime/Null.h"

#include <cmath>
#include <iterator>

namespace modGeneral {
using namespace lookups;

namespace {
// The group's fields of each authority position, named once rather than at every look-up.
const QString kAuthorityFields[] = {QStringLiteral("AUTHORITY1"), QStringLiteral("AUTHORITY2"),
                                    QStringLiteral("AUTHORITY3"), QStringLiteral("AUTHORITY4"),
                                    QStringLiteral("AUTHORITY5")};
const QString kTaxableFields[] = {QStringLiteral("TAXABLE1"), QStringLiteral("TAXABLE2"),
                                  QStringLiteral("TAXABLE3"), QStringLiteral("TAXABLE4"),
                                  QStringLiteral("TAXABLE5")};
static_assert(std::size(kAuthorityFields) == common::TaxInformationArray::kPositions);
} // namespace

void Get_TaxAuthorities(const QString& taxGroup, common::TaxInformationArray& taxInfo,
                        short& count) {
    QString description;
    Get_TaxAuthorities(taxGroup, taxInfo, count, description);
}

void Get_TaxAuthorities(const QString& taxGroup, common::TaxInformationArray& taxInfo, short& count,
                        QString& description) {
    description.clear();
    reporter().run(procedureText("Get_TaxAuthorities"), [&] {
        count = 0;
        if (const auto view =
                recordOf("TX0003", "TX", {{QStringLiteral("GROUPID"), taxGroup, false}})) {
            description = runtime::toText(view->get(QStringLiteral("DESC"))).trimmed();
            for (int n = 1; n <= common::TaxInformationArray::kPositions; ++n) {
                bvTaxInformation& position = taxInfo[n];
                const QString authority =
                    runtime::toText(view->get(kAuthorityFields[n - 1])).trimmed();
                if (authority.isEmpty()) {
                    position.Authority.clear();
                    position.CascadeTax = false;
                    continue;
                }
                position.Authority = authority;
                position.CascadeTax =
                    runtime::toBool(runtime::toText(view->get(kTaxableFields[n - 1])).trimmed());
                count = short(n);
            }
        } else {
            // An unknown group has no authorities: nothing of the group before may be taxed.
            for (bvTaxInformation& position : taxInfo) {
                position.Authority.clear();
                position.CascadeTax = false;
            }
        }
    });
}

double Return_TaxRate(const QString& authority, const QString& buyerClass,
                      const QString& itemClass) {
    if (buyerClass.trimmed().isEmpty() || authority.trimmed().isEmpty()) return 0;
    return lookUp("Return_TaxRate", 0.0, [&](double& result) {
        const Keys keys{{QStringLiteral("AUTHORITY"), authority},
                        {QStringLiteral("TTYPE"), 1},
                        {QStringLiteral("BUYERCLASS"), buyerClass}};
        if (const auto view = recordOf("TX0004", "TX", keys)) {
            const double itemRate = common::leadingNumber(itemClass.trimmed());
            if (itemRate >= 1 && itemRate <= 10 && itemRate == std::floor(itemRate))
                result =
                    runtime::toNumber(view->get(QStringLiteral("ITEMRATE%1").arg(int(itemRate))));
        }
    });
}

} // namespace modGeneral
