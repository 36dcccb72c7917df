// Item locations of the ERP, quantities on hand, and the location ranges of the quote database.
#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "modGeneral_lookups.h"
#include "modGeneral_lookups_support.h"

#include "common/ItemLocation.h"
#include "platform/erp/Filter.h"
#include "platform/runtime/Null.h"

namespace modGeneral {
using namespace lookups;

namespace {
// The ERP look-ups below open this one view. ITEMNO and LOCATION together name a single record in
// it, and ITEMNO alone selects all locations of an item.
const QString kItemLocations = QStringLiteral("IC0290");
const QString kInventory = QStringLiteral("IC");
const QString kItemNo = QStringLiteral("ITEMNO");
const QString kLocation = QStringLiteral("LOCATION");
} // namespace

// Gives the first stocking location in the order the view hands over the item's records. If the
// second and third records both pass isStockingLocation, the second one's code is returned. A
// blank item number gives "" without opening a view.
QString Return_DefaultLocation(const QString& itemNumber) {
    if (itemNumber.trimmed().isEmpty()) return QString();
    return lookUp("Return_DefaultLocation", QString(), [&](QString& result) {
        auto view = openView(kItemLocations, kInventory);
        // Browse only sets the selection; the first record arrives with the first fetch, so the
        // loop needs no read ahead of it.
        view->browse(erp::FilterBuilder().equals(kItemNo, itemNumber.trimmed()).text(), true);
        while (view->fetch()) {
            const QString code = runtime::toText(view->get(kLocation)).trimmed();
            if (common::isStockingLocation(code)) {
                result = code;
                break;
            }
        }
        view->close();
    });
}

bool Valid_APItemLocation(const QString& itemNumber, const QString& location) {
    if (location.trimmed().isEmpty() || itemNumber.trimmed().isEmpty()) return false;
    return lookUp("Valid_APItemLocation", false, [&](bool& result) {
        auto view = openView(kItemLocations, kInventory);
        view->browse(erp::FilterBuilder()
                         .equals(kItemNo, itemNumber.trimmed())
                         .equals(kLocation, location.trimmed())
                         .text(),
                     true);
        // One fetch settles it, because the filter names both the item and the location and
        // nothing of the record itself is needed.
        result = view->fetch();
        view->close();
    });
}

// Reads one of two cost fields of the item's location record: a taxBase of 4 takes COST1, every
// other value takes COST2. The amount comes back as trimmed text, not as a number.
QString Return_AltAmount(const QString& itemNumber, const QString& location, short taxBase) {
    if (location.trimmed().isEmpty() || itemNumber.trimmed().isEmpty()) return QString();
    return lookUp("Return_AltAmount", QString(), [&](QString& result) {
        auto view = openView(kItemLocations, kInventory);
        // readByKey trims the text keys itself and answers false for a key too long for its field,
        // so such a code leaves the result untouched.
        if (readByKey(*view, {{kItemNo, itemNumber}, {kLocation, location}}))
            result = runtime::toText(view->get(taxBase == 4 ? QStringLiteral("COST1")
                                                            : QStringLiteral("COST2")))
                         .trimmed();
        view->close();
    });
}

// Blank codes are not turned away here as in the neighbouring look-ups: they are put and read as
// they stand. A result of 0 from a record that was found differs from -1, which is set after the
// fourth read without a record.
double Return_QuantityOnHand(const QString& itemNumber, const QString& location) {
    return lookUp("Return_QuantityOnHand", 0.0, [&](double& result) {
        // A record not found is asked for again, four reads in all.
        for (int attempt = 0; attempt < 4; ++attempt) {
            // Each attempt works on a newly opened view, so nothing put or read by the previous
            // attempt carries over. The view is closed on both ways out.
            auto view = openView(kItemLocations, kInventory);
            if (readByKey(*view, {{kItemNo, itemNumber, false}, {kLocation, location, false}})) {
                result = runtime::toNumber(view->get(QStringLiteral("AQTYONHAND")));
                view->close();
                return;
            }
            view->close();
        }
        result = -1;
    });
}

// True means the record was already there. A missing record is created, but the result is not set
// then, so a caller that sees false cannot conclude that the location is still missing afterwards.
bool Check_LocationForItem(const QString& location, const QString& itemNumber) {
    if (itemNumber.trimmed().isEmpty() || location.trimmed().isEmpty()) return false;
    return lookUp("Check_LocationForItem", false, [&](bool& result) {
        const QString item = itemNumber.trimmed();
        const QString loc = location.trimmed();
        // The same trimmed codes serve the length check, the read and the insert, so what is
        // created is exactly what was looked for.
        const Keys keys{{kItemNo, item}, {kLocation, loc}};
        auto view = openView(kItemLocations, kInventory);
        // Codes too long for the ERP are no codes of it: nothing to create under a cut name.
        if (!fitsKeys(*view, keys)) {
            view->close();
            return;
        }
        if (readByKey(*view, keys)) {
            result = true;
        } else {
            // The order matters: the record is cleared and created first, the item is put and
            // processed next, and the location follows before the insert.
            view->recordClear();
            view->recordCreate(0);
            view->put(kItemNo, item);
            view->process();
            view->put(kLocation, loc);
            view->insert();
            // After the insert the key is put again and the record read back, so that the update
            // works on the record as it was stored.
            view->put(kLocation, loc, false);
            view->read();
            view->update();
        }
        view->close();
    });
}

void Get_LocationRange(adodb::Recordset& rsRange, short rangeType) {
    reporter().run(procedureText("Get_LocationRange"), [&] {
        // The caller's old rows are dropped before the query, so a failed open cannot leave the
        // ranges of another rangeType in place.
        rsRange = adodb::Recordset();
        rsRange = quotedb::open(
            quotedb::text(QStringLiteral("SELECT * FROM DLocRange WHERE (RType=?) ORDER BY DLRID"),
                          {{"RType", adodb::DataType::Integer, 0, int(rangeType)}}),
            adodb::LockType::Optimistic);
        // An empty set is left open as it came, with no row to move to. A filled one is placed on
        // its first row and then detached from the connection.
        if (isEmptySet(rsRange)) return;
        rsRange.moveFirst();
        rsRange.disconnect();
    });
}

} // namespace modGeneral
