// The own item created in the ERP as a non-stock item (IC0310 with units IC0750, tax classes
// IC0330, optional fields IC0313 or the item's fixed fields, prices IC0480), then marked
// exported. The AR release decides the views and the price fields, the IC release the
// optional-field scheme.
#include "ExportSupport.h"
#include "OwnExport.h"
#include "modGeneral_export.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/QuoteStore.h"

#include "platform/runtime/Null.h"

#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

namespace modGeneral {
using namespace exporting;

namespace {

// Picked once per run by groupOf from the AR release. It steers which views are opened and how
// they are composed, the second argument of prepareRecord (false for Short), and whether prices go
// into the D-prefixed fields (Full).
enum class Group { Short, V53, Full };

// The exact text 53A is tested first, so it gets its own group whatever isNewScheme would answer.
// A release that is neither 53A nor of the new scheme falls back to Short.
Group groupOf(const QString& arRelease) {
    if (arRelease == QLatin1String("53A")) return Group::V53;
    return isNewScheme(arRelease) ? Group::Full : Group::Short;
}

// The id serves twice: it is handed to openView and it is the key under which ItemViews finds the
// view again, so the names in compositionsOf must match it exactly.
struct ViewId {
    const char* id;
    const char* module;
};

// Views in the order they are opened, per group.
std::vector<ViewId> viewsOf(Group group) {
    switch (group) {
    case Group::Short:
        return {{"IC0310", "IC"},
                {"IC0750", "IC"},
                {"IC0330", "IC"},
                {"IC0480", "IC"},
                {"IC0490", "IC"}};
    case Group::V53:
        return {{"IC0310", "IC"}, {"IC0750", "IC"}, {"IC0330", "IC"},
                {"IC0480", "IC"}, {"IC0490", "IC"}, {"IC0313", "IC"}};
    // IC0320, IC0210, IC0100, IC0758, the two TX views and GL0021 get no composition of their own;
    // they are opened because other views name them as companions.
    case Group::Full:
        return {{"IC0310", "IC"}, {"IC0750", "IC"}, {"IC0330", "IC"}, {"IC0340", "IC"},
                {"IC0320", "IC"}, {"IC0210", "IC"}, {"IC0100", "IC"}, {"IC0313", "IC"},
                {"IC0319", "IC"}, {"IC0480", "IC"}, {"IC0490", "IC"}, {"IC0390", "IC"},
                {"IC0395", "IC"}, {"IC0481", "IC"}, {"IC0482", "IC"}, {"IC0758", "IC"},
                {"IC0392", "IC"}, {"IC0290", "IC"}, {"IC0370", "IC"}, {"TX0002", "TX"},
                {"TX0001", "TX"}, {"GL0021", "GL"}};
    }
    return {};
}

// Companions count by position, so a slot that a group leaves out still has to be kept. IC0313 is
// the eighth companion of IC0310 in both V53 and Full; dropping the five placeholders under V53
// would move it to third place.
struct Composition {
    const char* view;
    QStringList companions; // "" is an empty slot
};

// The compositions per group, in the order they are made.
std::vector<Composition> compositionsOf(Group group) {
    switch (group) {
    case Group::Short:
        return {{"IC0310", {"IC0750", "IC0330", "", "", "", "", ""}},
                {"IC0750", {"IC0310"}},
                {"IC0330", {"IC0310", "", ""}},
                {"IC0480", {"IC0490", "", "", "", "", ""}},
                {"IC0490", {"IC0480", "", ""}}};
    case Group::V53:
        return {{"IC0310", {"IC0750", "IC0330", "", "", "", "", "", "IC0313"}},
                {"IC0750", {"IC0310"}},
                {"IC0330", {"IC0310", "", ""}},
                {"IC0480", {"IC0490", "", "", "", "", ""}},
                {"IC0490", {"IC0480", "", ""}},
                {"IC0313", {"IC0310"}}};
    case Group::Full:
        return {{"IC0310",
                 {"IC0750", "IC0330", "IC0340", "IC0320", "IC0210", "IC0100", "IC0390", "IC0313",
                  "IC0319"}},
                {"IC0750", {"IC0310"}},
                {"IC0330", {"IC0310", "TX0002", "TX0001"}},
                {"IC0340", {"IC0310", "", "IC0750"}},
                {"IC0313", {"IC0310"}},
                {"IC0319", {"IC0310", "", "IC0750"}},
                {"IC0480",
                 {"IC0490", "IC0310", "IC0390", "IC0750", "IC0395", "TX0002", "IC0481", "IC0482",
                  "IC0758", "IC0392", "IC0290"}},
                {"IC0490", {"IC0480", "TX0002", "TX0001"}},
                {"IC0390", {"IC0395", "IC0392"}},
                {"IC0395", {"IC0390", "TX0002", "TX0001"}},
                {"IC0481", {"IC0480"}},
                {"IC0482", {"IC0480", "IC0750"}},
                {"IC0392", {"IC0390"}},
                {"IC0290", {"IC0310", "IC0370", "IC0750"}},
                {"IC0370", {"GL0021", "IC0290"}}};
    }
    return {};
}

constexpr Fixed52Fields kItem52Fields = {"OPTFLD1", "OPTFLD2", "OPTFLD3", "OPTFLD4",
                                         "OPTFLD5", "OPTFLD6", "OPTDATE", "OPTAMT"};

// The views of one run, by id; released in the order of opening.
class ItemViews {
public:
    // The vector's own destructor promises no order for its elements, so the views are released by
    // hand, first opened first.
    ~ItemViews() {
        for (auto& v : m_views)
            v.reset();
    }
    // Opens all views before composing any, because the compositions point both ways: IC0310 names
    // IC0750 and IC0750 names IC0310. It must run before at or find is of use.
    void open(Steps& step, Group group) {
        for (const ViewId& v : viewsOf(group)) {
            step([&] { m_views.push_back(currentSession().openView(v.id, v.module)); });
            // The plain pointer stays good while the vector grows, since growing moves the
            // unique_ptr and not the view it owns.
            m_index.insert(QLatin1String(v.id), m_views.back().get());
        }
        for (const Composition& c : compositionsOf(group)) {
            QList<erp::View*> companions;
            // find gives null for a view that is not open, and the null is appended too, so that
            // the companions after it keep their places.
            for (const QString& id : c.companions)
                companions.append(find(id));
            step([&] { at(c.view).compose(companions); });
        }
    }
    erp::View* find(const QString& id) const { return m_index.value(id, nullptr); }
    erp::View& at(const QString& id) const {
        erp::View* v = find(id);
        // A view the group does not open (IC0313 under a short group) fails as the ERP would.
        if (!v) throw runtime::Error::standard(runtime::errObjectNotSet);
        return *v;
    }

private:
    // Owns the views; m_index borrows pointers to them, so nothing may be removed here while the
    // index is in use.
    std::vector<std::unique_ptr<erp::View>> m_views;
    QHash<QString, erp::View*> m_index;
};

struct ItemField {
    const char* erp;
    const char* column;
    bool trimmed;
};

// Put in this order, one step apiece. A further plain field needs just a row here; STOCKITEM and
// STOCKUNIT are put differently and have their own lines in putHeader.
constexpr ItemField kItemFields[] = {
    {"ITEMNO", "ItemNumber", true},         {"DESC", "itDesc", true},
    {"ITEMBRKID", "itStructureCode", true}, {"CATEGORY", "itCategory", true},
    {"CNTLACCT", "itAccountSet", true},     {"DEFPRICLST", "itPriceList", true},
    {"PICKINGSEQ", "itPickingSeq", true},   {"UNITWGT", "itWeight", false},
};

// ERP field first, column second. The numbering is shifted by one: COMMENT1 takes itAdditional
// without a digit, and COMMENT4 takes itAdditional3.
constexpr const char* kComments[][2] = {{"COMMENT1", "itAdditional"},
                                        {"COMMENT2", "itAdditional1"},
                                        {"COMMENT3", "itAdditional2"},
                                        {"COMMENT4", "itAdditional3"}};

// Walks a set from its first row, one step per move.
template <class F> void eachRow(Steps& step, adodb::Recordset& rs, F&& body) {
    // An empty set has no first row to move to, so it is left before moveFirst.
    if (!hasRows(rs)) return;
    step([&] { rs.moveFirst(); });
    while (!rs.eof()) {
        // A return inside body ends the work on that row alone; the move below still follows.
        // putPrices relies on this to pass over a price.
        body();
        step([&] { rs.moveNext(); });
    }
}

// The ERP holds the item under its number, as the ERP keeps it (without the structure's
// separators).
bool heldByErp(erp::View& item, const QString& number) {
    // With a hyphen as separator, A-100 is looked up as A100. An empty key, or one that ITEMNO
    // cannot hold, counts as not held and is not read.
    const QString key = Remove_Separators(number);
    if (key.isEmpty() || !item.canHold("ITEMNO", key)) return false;
    item.put("ITEMNO", key, false);
    // A successful read leaves the view on the item's record, and Export_Item then takes ITEMNO
    // from there for the prices.
    return item.read();
}

void putHeader(Steps& step, erp::View& item, adodb::Recordset& rsItem) {
    for (const ItemField& f : kItemFields)
        step([&] {
            if (f.trimmed)
                putTrimmed(item, f.erp, rsItem.value(f.column));
            else
                putStored(item, f.erp, rsItem.value(f.column));
        });
    // A fixed value, not taken from rsItem: what is sent from here is a non-stock item.
    step([&] { item.put("STOCKITEM", QStringLiteral("0")); });
    step([&] { putTrimmed(item, "STOCKUNIT", rsItem.value("itStockUnit"), false); });
    for (const auto& c : kComments)
        step([&] { putTrimmed(item, c[0], rsItem.value(c[1])); });
}

void putOptionalFields(Steps& step, ItemViews& views, adodb::Recordset& rows, bool clearCreate) {
    // Two gates: the option mdOptFieldsIC must be 1 and there must be rows. The scheme then
    // follows the IC release, not the AR group; a release that is neither old nor new puts
    // nothing.
    if (quotestore::defaultsInt("mdOptFieldsIC") != 1 || !hasRows(rows)) return;
    if (isOldScheme(g_strVersionIC)) {
        // The old scheme keeps the values in fields of the item record itself, so nothing is
        // inserted here; the insert at the end of insertItem carries them.
        eachRow(step, rows,
                [&] { step([&] { putFixed52(views.at("IC0310"), kItem52Fields, rows); }); });
    } else if (isNewScheme(g_strVersionIC)) {
        // In the new scheme a row becomes a record of its own in IC0313, inserted before the item
        // itself is.
        eachRow(step, rows, [&] {
            step([&] { prepareRecord(views.at("IC0313"), clearCreate); });
            step([&] { putTrimmed(views.at("IC0313"), "OPTFIELD", rows.value("OptField")); });
            step([&] { putOptionalValue(views.at("IC0313"), rows); });
            step([&] { views.at("IC0313").insert(); });
        });
    }
}

// The prices name the item as the ERP stored it: its number without the structure's separators.
// heldSkipped: the item was sent by an earlier run, which may have sent some of its prices.
void putPrices(Steps& step, erp::View& prices, adodb::Recordset& rsItem, const QString& itemNumber,
               adodb::Recordset& rows, Group group, bool heldSkipped) {
    // Full writes DBASEPRICE, DBASEUNIT and DSALEUNIT; the other two groups write the same values
    // to the names without the D. MARKUPUNIT is the same for all three.
    const bool dFields = group == Group::Full;
    // A Null unit is not put: the price record keeps the unit the view gives it.
    const QVariant stockUnit = rsItem.value("itStockUnit");
    eachRow(step, rows, [&] {
        // Starts as false for each row, so a price found for one list does not cause the next one
        // to be skipped.
        bool held = false;
        // If an earlier run stored two of three prices, the reads for those two succeed and they
        // are passed over, while the third is inserted. For a new item the look-up is left out.
        if (heldSkipped)
            step([&] {
                prepareRecord(prices, group != Group::Short);
                // The currency is put under the same condition as for the insert below, so the
                // look-up and the insert name the same price record.
                if (g_bolMultiCurrIC) putTrimmed(prices, "CURRENCY", rows.value("ipCurrency"));
                putTrimmed(prices, "ITEMNO", itemNumber);
                putTrimmed(prices, "PRICELIST", rows.value("ipPriceList"));
                held = prices.read();
            });
        if (held) return;
        // The look-up may have put key values and tried a read on this same view, so the record is
        // prepared afresh before it is filled.
        step([&] { prepareRecord(prices, group != Group::Short); });
        if (g_bolMultiCurrIC)
            step([&] { putTrimmed(prices, "CURRENCY", rows.value("ipCurrency")); });
        step([&] { putTrimmed(prices, "ITEMNO", itemNumber); });
        step([&] { putTrimmed(prices, "PRICELIST", rows.value("ipPriceList")); });
        step([&] { putTrimmed(prices, "DESC", rsItem.value("itDesc")); });
        step([&] {
            putStored(prices, dFields ? "DBASEPRICE" : "BASEPRICE", rows.value("ipBasePrice"));
        });
        step([&] { putTrimmed(prices, dFields ? "DBASEUNIT" : "BASEUNIT", stockUnit); });
        step([&] { putTrimmed(prices, dFields ? "DSALEUNIT" : "SALEUNIT", stockUnit); });
        step([&] { putTrimmed(prices, "MARKUPUNIT", stockUnit); });
        // These four settings are the same for each price row; nothing in the sets changes them.
        step([&] {
            prices.put("PRICETYPE", 2);
            prices.put("PRICEFMT", 2);
            prices.put("PRICEBASE", 1);
            prices.put("ROUNDMETHD", 1);
        });
        step([&] { prices.insert(); });
        step([&] {
            prices.finish();
            prices.cancel();
        });
    });
}

// The item header with its optional fields, units and tax classes, inserted.
void insertItem(Steps& step, ItemViews& views, bool clearCreate, adodb::Recordset& rsItem,
                adodb::Recordset& rsUnits, adodb::Recordset& rsTaxes,
                adodb::Recordset& rsOptFields) {
    // The header is filled first but inserted last; its optional fields, units and tax classes are
    // placed in between.
    erp::View& item = views.at("IC0310");
    step([&] { prepareRecord(item, clearCreate); });
    putHeader(step, item, rsItem);
    putOptionalFields(step, views, rsOptFields, clearCreate);
    eachRow(step, rsUnits, [&] {
        erp::View& units = views.at("IC0750");
        step([&] { prepareRecord(units, clearCreate); });
        step([&] { putTrimmed(units, "UNIT", rsUnits.value("umUnit")); });
        step([&] { putStored(units, "CONVERSION", rsUnits.value("umConversion")); });
        step([&] { units.insert(); });
    });
    // With any value other than 1 the tax rows are ignored, even when rsTaxes has some.
    if (runtime::toLong(rsItem.value("itTaxAdded")) == 1)
        eachRow(step, rsTaxes, [&] {
            erp::View& taxes = views.at("IC0330");
            step([&] { prepareRecord(taxes, clearCreate); });
            step([&] { putTrimmed(taxes, "AUTHORITY", rsTaxes.value("txAuthority")); });
            step([&] { putStored(taxes, "SALESTAXCL", rsTaxes.value("txSalesClass")); });
            step([&] { putStored(taxes, "PURCHTAXCL", rsTaxes.value("txPurchaseClass")); });
            step([&] { taxes.insert(); });
        });
    // If this or an earlier step throws, Export_Item does not reach the line that sets inErp, and
    // the item is not recorded as exported.
    step([&] { item.insert(); });
}

} // namespace

// Takes one of three ways: refused by start, already exported (just the local mark is set), or
// sent to the ERP and then recorded. The sets belong to the caller, and those that are walked are
// left where the walk ended.
transfer::ownexport::Outcome Export_Item(adodb::Recordset& rsItem, adodb::Recordset& rsUnits,
                                         adodb::Recordset& rsTaxes, adodb::Recordset& rsPrices,
                                         adodb::Recordset& rsOptFields) {
    const QString procedure = QStringLiteral("modGeneral.Export_Item");
    const int id = runtime::toLong(rsItem.value("ItemID"));
    const QString number = runtime::toText(rsItem.value("ItemNumber")).trimmed();
    transfer::ownexport::Export run(transfer::ownexport::Record::Item, id, number);
    if (!run.start(procedure)) return run.outcome(false);
    const auto marks = [&] { Update_ItemExport(id); };
    if (run.exported()) {
        // The row in hand may be older than what run knows; the notice is given when its own flag
        // still says 0.
        if (runtime::toLong(rsItem.value("Exported")) == 0) run.tellExportedElsewhere();
        return run.outcome(run.record(QStringLiteral("modGeneral.Update_ItemExport"), marks));
    }
    Steps step(procedure);
    const Group group = groupOf(g_strVersionAR);
    const bool clearCreate = group != Group::Short;
    // Declared outside the steps, so the views stay open until the function returns, after the
    // recording.
    ItemViews views;
    // Tells, once the steps have ended, whether there is an item to record. The result of step.run
    // cannot tell this, since a price that fails after the insert makes it false too.
    bool inErp = false;
    bool sentBefore = false; // by an earlier run that stopped
    const bool done = step.run([&] {
        views.open(step, group);
        erp::View& item = views.at("IC0310");
        // The ERP is asked when an earlier run noted a sending. Without such a note an item of the
        // same number is not taken over; the insert is tried.
        if (run.sent()) step([&] { sentBefore = heldByErp(item, number); });
        inErp = sentBefore;
        if (!sentBefore) {
            // Noted before the insert: if the program stops in between, the next run learns of it
            // through run.sent() and looks in the ERP before inserting again.
            step([&] { run.sending(Remove_Separators(number)); });
            insertItem(step, views, clearCreate, rsItem, rsUnits, rsTaxes, rsOptFields);
            // Set before made() is called, so a failure there still counts as an item held by the
            // ERP.
            inErp = true;
            // Its prices are still to come: a run stopped before them sends them next time.
            step([&] { run.made(); });
            step([&] { item.update(); });
        }
        QString stored;
        // Read back from the view, which stands on the item whether it was just inserted or found
        // by heldByErp.
        step([&] { stored = runtime::toText(item.get("ITEMNO")); });
        putPrices(step, views.at("IC0480"), rsItem, stored, rsPrices, group, sentBefore);
    });
    if (!inErp) {
        run.notSent();
        return run.outcome(false);
    }
    // The ERP keeps an item once inserted, so it is recorded even when a later step failed:
    // a second export would only be refused.
    return run.outcome(run.record(QStringLiteral("modGeneral.Update_ItemExport"), marks) && done);
}

// Setting the flag again changes nothing, so the path for an item already exported can call this
// too.
void Update_ItemExport(int itemId) {
    quotedb::execute(quotedb::text(QStringLiteral("UPDATE Items SET Exported=1 WHERE (ItemID=?)"),
                                   {{"ItemID", adodb::DataType::Integer, 0, itemId}}));
}

} // namespace modGeneral
