/*
 * Carries the business rules of the customer, item, pricing, order and credit-note views: defaults
 * for a new record, lookups after a put, checks and numbering before a write. A hook reads and
 * sets fields on its View, finds other records in the session's Store, and refuses through
 * Session::fail(), which the code relies on not to return. Lines entered under a header not yet
 * inserted are held by that header, so totals and line numbers count stored and held details
 * together. Orders and credit notes share the tax helpers, which gather tax by authority in
 * TaxTotals before rounding it to the currency.
 */
#include "Behaviours.h"

#include "Records.h"
#include "Session.h"
#include "Store.h"
#include "View.h"
#include "ViewSchema.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace erp::sim::behaviours {
namespace {

// Reads a field as a string; the checks for missing values below test this for being empty.
QString text(View& v, const QString& field) {
    return v.get(field).toString();
}

// Gives a held record the same form as a stored one, keyed by field name. The values lie in the
// order of the schema's fields, so one index serves both lists.
QVariantMap heldAsMap(const View::HeldRecord& r) {
    QVariantMap m;
    for (int i = 0; i < r.schema->fields.size(); ++i)
        m.insert(r.schema->fields[i]->name, r.values[i]);
    return m;
}

// Rounded as decimals, a half away from zero: 450.655 held as 450.65499... still gives 450.66.
double roundTo(double v, int decimals) {
    // Scaling moves the last kept decimal to the units place, where std::round already takes
    // halves away from zero.
    const double f = std::pow(10.0, decimals);
    const double scaled = v * f;
    // The nudge lifts a value that binary arithmetic left just under a half. It grows with the
    // value, because the error does: for 45065.5 it is about 0.000000045, while small values get
    // at least 0.000000001. It is subtracted below zero, so that -x rounds to the mirror image of
    // x.
    const double nudge = std::max(1e-9, std::abs(scaled) * 1e-12);
    return std::round(scaled + (scaled < 0 ? -nudge : nudge)) / f;
}

// A currency without a record counts as having two decimals, so totals can still be computed.
int currencyDecimals(Session& s, const QString& code) {
    const auto c = findRecord(s.store(), "CS0003", {{"CURID", code}});
    return c ? c->value("DECIMALS").toInt() : 2;
}

// The lines of a header: those already stored and those held for its insert.
QList<QVariantMap> linesOf(View& header, const QString& lineView, const QString& link) {
    QList<QVariantMap> lines;
    // A new header has no stored lines, and its link may not be assigned yet: ORDUNIQ and CRDUNIQ
    // are given out in beforeInsert.
    if (!header.isNew())
        lines = findRecords(header.session().store(), lineView, {{link, header.get(link)}});
    // A header can hold details of several views, such as order lines and their comments, so they
    // are picked by view ID.
    for (const auto& h : header.heldDetails())
        if (h.schema->def->id == lineView) lines << heldAsMap(h);
    return lines;
}

// A document's taxes by authority: each line's tax is held to four decimals, each authority's
// sum is rounded once, and the document's totals are made of the rounded sums, so that the tax
// total and the total due agree.
struct TaxTotals {
    // Index 0 to 4 stands for the fields numbered 1 to 5. The base is the amount taxed, without
    // any tax already contained in it.
    double base[5] = {};
    // The whole tax of an authority, the sum of its excluded and included parts.
    double amount[5] = {};
    // Tax that comes on top of the line amounts and so raises the total due.
    double excluded[5] = {};
    // Tax already contained in the line amounts; adding it to the total due would charge it twice.
    double included[5] = {};

    // Rounds before adding. With two decimals, two authorities at 1.005 each give 1.01 + 1.01 =
    // 2.02, which matches the amounts written on the header; rounding their plain sum would give
    // 2.01.
    double roundedSum(const double (&by)[5], int dec) const {
        double sum = 0;
        for (double v : by)
            sum += roundTo(v, dec);
        return sum;
    }
};

// Writes the base and amount of each authority on a document header; returns the total tax.
double writeTaxTotals(View& h, const TaxTotals& taxes, int dec) {
    // Unused authorities are written too, as zero, which clears amounts left from an earlier
    // computation.
    for (int a = 0; a < 5; ++a) {
        const QString n = QString::number(a + 1);
        h.setValue("TBASE" + n, roundTo(taxes.base[a], dec));
        h.setValue("TAMOUNT" + n, roundTo(taxes.amount[a], dec));
    }
    return taxes.roundedSum(taxes.amount, dec);
}

// Taxes of one amount by the header's authorities: rate of the item class for the buyer class.
void addTaxes(Session& s, View& header, const QVariantMap& line, double amount, TaxTotals* t) {
    // Adds one line's taxes to the running sums, so the caller runs it for each line with the same
    // TaxTotals. Every authority taxes the same amount; the tax of one is not part of the base of
    // the next.
    for (int a = 0; a < 5; ++a) {
        const QString n = QString::number(a + 1);
        const QString authority = header.get("TAUTH" + n).toString();
        // A blank authority is skipped and not taken as the end, so a later one still counts.
        if (authority.isEmpty()) continue;
        const int buyerClass = header.get("TCLASS" + n).toInt();
        int itemClass = line.value("TCLASS" + n).toInt();
        // A line without a tax class is taxed as class 1.
        if (itemClass <= 0) itemClass = 1;
        double rate = 0;
        // The rate record has its rates by item class 1 to 10. A higher class, or a missing rate
        // record, leaves the rate at zero: the amount still enters the base, but no tax results.
        if (itemClass <= 10)
            if (const auto r = findRecord(
                    s.store(), "TX0004",
                    {{"AUTHORITY", authority}, {"TTYPE", 1}, {"BUYERCLASS", buyerClass}}))
                rate = r->value("ITEMRATE" + QString::number(itemClass)).toDouble();
        const auto auth = findRecord(s.store(), "TX0002", {{"AUTHORITY", authority}});
        // Both sides must agree: the line says that its price contains the tax, and the authority
        // allows that. Otherwise the tax is added on top.
        const bool included =
            line.value("TINCLUDED" + n).toInt() != 0 && auth && auth->value("INCLUDABLE").toInt();
        double tax, base;
        if (included) {
            // Takes the tax out of a price that contains it. At 10 percent an amount of 110 gives
            // 110 - 110 / 1.1 = 10 tax on a base of 100.
            tax = roundTo(amount - amount / (1 + rate / 100), 4);
            base = amount - tax;
            t->included[a] += tax;
        } else {
            // Here the amount is itself the base: at 10 percent, 110 gives 11 tax on top.
            tax = roundTo(amount * rate / 100, 4);
            base = amount;
            t->excluded[a] += tax;
        }
        t->base[a] += base;
        t->amount[a] += tax;
    }
}

// The tax authorities of a group (sales), put on a header.
void applyTaxGroup(View& v, const QString& group) {
    // Without a group the authorities already on the header stay as they are.
    if (group.isEmpty()) return;
    const auto g = findRecord(v.session().store(), "TX0003", {{"GROUPID", group}, {"TTYPE", 1}});
    // The lines below read the record, so they depend on fail() leaving the function.
    if (!g) v.session().fail(QString("The tax group \"%1\" does not exist.").arg(group));
    // All five are replaced, so an authority that the new group lacks does not survive from the
    // old one.
    for (int a = 1; a <= 5; ++a)
        v.setValue("TAUTH" + QString::number(a), g->value("AUTHORITY" + QString::number(a)));
}

// Expects the number as it is stored, without separators; a formatted number is not found here.
void requireItem(Session& s, const QString& item) {
    if (!recordExists(s.store(), "IC0310", {{"ITEMNO", item}}))
        s.fail(QString("The item \"%1\" does not exist.").arg(item));
}

// Pairs of field names that stand for one value. ItemPricing keeps them alike after a put and
// fills a missing partner before a write.
const char* const kMirrored[][2] = {
    {"BASEPRICE", "DBASEPRICE"}, {"SALEPRICE", "DSALEPRICE"}, {"SALESTART", "DSALESTART"},
    {"SALEEND", "DSALEEND"},     {"BASEUNIT", "DBASEUNIT"},   {"BASECONV", "DBASECONV"},
    {"SALEUNIT", "DSALEUNIT"},   {"SALECONV", "DSALECONV"},
};

// Copies a put value to its partner, whichever of the two names was used, and a blank is copied as
// well, so clearing one clears both. It must use setValue(): a store that ran afterPut again would
// send the two names back and forth without end.
void mirror(View& v, const QString& field, const char* const pairs[][2], int count) {
    for (int i = 0; i < count; ++i) {
        if (field == pairs[i][0])
            v.setValue(pairs[i][1], v.get(field));
        else if (field == pairs[i][1])
            v.setValue(pairs[i][0], v.get(field));
    }
}

// Fills the blank one of each pair from the other, so both names read the same value.
void completePairs(View& v, const char* const pairs[][2], int count) {
    for (int i = 0; i < count; ++i) {
        // Both are read before either is set, so the two tests below judge the same state. A pair
        // with both sides filled, or neither, is left alone.
        const QVariant a = v.get(pairs[i][0]);
        const QVariant b = v.get(pairs[i][1]);
        // What counts as blank depends on the type: an empty string, an invalid date, or zero for
        // other values. A price of zero is thus taken as not given.
        const auto blank = [](const QVariant& x) {
            return x.typeId() == QMetaType::QString ? x.toString().isEmpty()
                   : x.typeId() == QMetaType::QDate ? !x.toDate().isValid()
                                                    : x.toDouble() == 0;
        };
        if (blank(a) && !blank(b))
            v.setValue(pairs[i][0], b);
        else if (blank(b) && !blank(a))
            v.setValue(pairs[i][1], a);
    }
}

} // namespace

// ---------------------------------------------------------------- AR

void Customer::prepare(View& v, bool) {
    // A default for new records and a freshly opened view; a later put can replace it.
    v.setValue("CODECURN", v.session().homeCurrency());
}

// The customer group is optional, but if one is named it must exist. It then supplies the account
// set and terms, and just where the caller left them blank.
void Customer::beforeInsert(View& v) {
    Session& s = v.session();
    if (text(v, "IDCUST").isEmpty()) s.fail("A customer needs a customer number.");
    const QString group = text(v, "IDGRP");
    if (!group.isEmpty()) {
        const auto g = findRecord(s.store(), "AR0025", {{"IDGRP", group}});
        if (!g) s.fail(QString("The customer group \"%1\" does not exist.").arg(group));
        if (text(v, "IDACCTSET").isEmpty()) v.setValue("IDACCTSET", g->value("IDACCTSET"));
        if (text(v, "CODETERM").isEmpty()) v.setValue("CODETERM", g->value("CODETERM"));
    }
    // The maintenance date is the session's date, which need not be today's.
    v.setValue("DATELASTMN", s.sessionDate());
}

void Customer::beforeUpdate(View& v) {
    v.setValue("DATELASTMN", v.session().sessionDate());
}

void ShipTo::beforeInsert(View& v) {
    Session& s = v.session();
    // Looked up by the customer number on the record itself, so the customer must be inserted
    // before its ship-to locations.
    if (!recordExists(s.store(), "AR0024", {{"IDCUST", text(v, "IDCUST")}}))
        s.fail(QString("The customer \"%1\" does not exist.").arg(text(v, "IDCUST")));
    if (text(v, "IDCUSTSHPT").isEmpty()) s.fail("A ship-to location needs its code.");
}

// Keeps the general VALUE and TYPE fields in step with the typed field that was put. If several
// typed fields are put, the last one decides.
void OptionalFieldValue::afterPut(View& v, const QString& field) {
    static const QHash<QString, int> types{{"VALIFTEXT", 1},   {"VALIFDATE", 3}, {"VALIFTIME", 4},
                                           {"VALIFNUM", 6},    {"VALIFLONG", 8}, {"VALIFBOOL", 9},
                                           {"VALIFMONEY", 100}};
    const auto it = types.constFind(field);
    // Puts of other fields, VALUE and TYPE among them, are kept as they come.
    if (it == types.constEnd()) return;
    const QVariant value = v.get(field);
    QString t;
    // A date becomes digits, 5 March 2024 giving 20240305; a blank date becomes empty text.
    if (value.typeId() == QMetaType::QDate)
        t = value.toDate().isValid() ? value.toDate().toString("yyyyMMdd") : QString();
    else if (value.typeId() == QMetaType::Double)
        t = QString::number(value.toDouble(), 'f', field == "VALIFMONEY" ? 3 : 5);
    else
        t = value.toString();
    v.setValue("VALUE", t);
    v.setValue("TYPE", *it);
}

void OptionalFieldValue::beforeInsert(View& v) {
    if (text(v, "OPTFIELD").isEmpty())
        v.session().fail("An optional field value needs its optional field.");
}

// ---------------------------------------------------------------- IC

void ItemLocation::beforeInsert(View& v) {
    Session& s = v.session();
    const QString item = text(v, "ITEMNO");
    const QString location = text(v, "LOCATION");
    // Both records are fetched and not just tested for, because the unit and the description are
    // taken from them below.
    const auto i = findRecord(s.store(), "IC0310", {{"ITEMNO", item}});
    if (!i) s.fail(QString("The item \"%1\" does not exist.").arg(item));
    const auto l = findRecord(s.store(), "IC0370", {{"LOCATION", location}});
    if (!l) s.fail(QString("The location \"%1\" does not exist.").arg(location));
    // Follows the location even if the caller put another description, unlike the two cost fields,
    // which are filled only when left out.
    v.setValue("LOCDESC", l->value("DESC"));
    if (text(v, "COSTUNIT").isEmpty()) v.setValue("COSTUNIT", i->value("STOCKUNIT"));
    // Zero counts as not given; the default of 1 leaves quantities unchanged when multiplied by
    // it.
    if (v.get("COSTCONV").toDouble() == 0) v.setValue("COSTCONV", 1);
}

namespace {

// Delimiter codes of item structures and the option that allows each character.
struct Separator {
    const char* character;
    // The field of the options record that switches the character on; null for the entry that
    // stands for no delimiter.
    const char* option;
};
// The position carries meaning: a structure's delimiter code minus one is the index here, so code
// 2 is the hyphen and code 9 the number sign. Reordering the entries would change how item numbers
// are formatted.
const Separator kSeparators[] = {
    {"", nullptr},   {"-", "HYHEN"},     {"/", "FWDSLASH"},  {"\\", "BCKSLASH"}, {"*", "ASTERISK"},
    {".", "PERIOD"}, {"(", "LFTPARENS"}, {")", "RGTPARENS"}, {"#", "POUNDSGN"},
};

} // namespace

// Gathers the characters that the inventory options switch on. Without an options record none is
// allowed: removeSeparators() then only trims, and formatItemNumber() adds no delimiters.
QString allowedSeparators(Session& s) {
    const auto options = findRecord(s.store(), "IC0380", {});
    QString out;
    if (!options) return out;
    for (const Separator& sep : kSeparators)
        if (sep.option && options->value(sep.option).toInt() != 0) out += sep.character;
    return out;
}

// Brings a typed number to its stored form. With only the hyphen allowed, A1-200/B becomes
// A1200/B: a character whose option is off belongs to the number. Spaces go at the two ends but
// stay inside.
QString removeSeparators(Session& s, const QString& itemNumber) {
    const QString allowed = allowedSeparators(s);
    QString out;
    for (const QChar c : itemNumber)
        if (!allowed.contains(c)) out += c;
    return out.trimmed();
}

// Cuts the stored number into the structure's segments and puts the delimiters between them. With
// lengths 2 and 3 and a hyphen after the first segment, A1200 becomes A1-200.
QString formatItemNumber(Session& s, const QString& itemNumber, const QString& structureCode) {
    const auto structure = structureCode.isEmpty()
                               ? std::nullopt
                               : findRecord(s.store(), "IC0320", {{"ITEMBRKID", structureCode}});
    // Without a known structure there is nothing to cut by, so the number is its own formatted
    // form.
    if (!structure || itemNumber.isEmpty()) return itemNumber;
    const QString allowed = allowedSeparators(s);
    // Gives the delimiter after segment n, where 0 stands for the one before the first segment.
    const auto delimiter = [&](int n) {
        const int code = structure->value("DELIM" + QString::number(n)).toInt();
        // Keeps the index within the table; code 1 and codes outside it mean no delimiter.
        if (code < 2 || code > 9) return QString();
        const QString c = QLatin1String(kSeparators[code - 1].character);
        // A delimiter switched off in the options is left out and the segments run together. That
        // way removeSeparators() can take out what is added here.
        return allowed.contains(c) ? c : QString();
    };
    QString out;
    int used = 0;
    bool first = true;
    // Ends after ten segments or as soon as the number is used up, so a short number fills only
    // its first segments.
    for (int n = 1; n <= 10 && used < itemNumber.size(); ++n) {
        const QString k = QString::number(n);
        // An unused segment is passed over together with its delimiter and takes no characters.
        if (structure->value("SEGMENT" + k).toInt() == 0) continue;
        // The leading delimiter goes before the first segment in use, which need not be segment 1.
        if (first) out += delimiter(0);
        first = false;
        const QString part = itemNumber.mid(used, structure->value("LENGTH" + k).toInt());
        out += part;
        // Counts the characters really taken. mid() stops at the end of the number, so a last
        // segment that is not full cannot push the position past it.
        used += int(part.size());
        // No delimiter follows the number's last character.
        if (used < itemNumber.size()) out += delimiter(n);
    }
    // Characters beyond the structure's total length are kept: with lengths 2 and 3, A12009
    // becomes A1-2009 if no delimiter follows the second segment.
    return out + itemNumber.mid(used);
}

// Settles the stored number first, since both the formatted number and its check are derived from
// it.
void Item::beforeInsert(View& v) {
    Session& s = v.session();
    // A number typed with its separators is kept without them; reads compare it as put.
    const QString item = removeSeparators(s, text(v, "ITEMNO"));
    // Tested after the separators are gone, so a number made only of separators is refused too.
    if (item.isEmpty()) s.fail("An item needs an item number.");
    v.setValue("ITEMNO", item);
    const QString structure = text(v, "ITEMBRKID");
    // The structure is optional, but a code that is given must exist.
    if (!structure.isEmpty() && !findRecord(s.store(), "IC0320", {{"ITEMBRKID", structure}}))
        s.fail(QString("The item structure \"%1\" does not exist.").arg(structure));
    const QString formatted = text(v, "FMTITEMNO");
    // A blank formatted number is built from the structure. One that was given may place its
    // separators freely, as long as the same number remains without them: A1-200 and A-1200 both
    // fit A1200 where the hyphen is allowed.
    if (formatted.isEmpty())
        v.setValue("FMTITEMNO", formatItemNumber(s, item, structure));
    else if (removeSeparators(s, formatted) != item)
        s.fail(QString("The formatted item number \"%1\" is not the item number \"%2\".")
                   .arg(formatted, item));
    v.setValue("DATELASTMN", s.sessionDate());
}

void Item::beforeUpdate(View& v) {
    v.setValue("DATELASTMN", v.session().sessionDate());
}

// Works out CALCPRICE from the item's price-list record when a contract price is inserted or
// updated.
void computeContractPrice(View& v) {
    const int type = v.get("PRICETYPE").toInt();
    // Applies to prices set by item with one of the three price types handled below; for others
    // CALCPRICE keeps its value.
    if (v.get("PRICEBY").toInt() != 2 || type < 1 || type > 3) return;
    Session& s = v.session();
    Store& store = s.store();
    const QString home = s.homeCurrency();
    QString currency = home;
    // Starts from the home currency and changes only if the customer is found and has a currency
    // of its own.
    if (const auto c = findRecord(store, "AR0024", {{"IDCUST", text(v, "CUSTNO")}}))
        if (!c->value("CODECURN").toString().isEmpty()) currency = c->value("CODECURN").toString();
    // The customer's currency, else the home currency.
    auto p = findRecord(store, "IC0480",
                        {{"CURRENCY", currency},
                         {"ITEMNO", text(v, "ITEMNO")},
                         {"PRICELIST", text(v, "PRICELIST")}});
    if (!p && currency != home) {
        // The currency is switched along with the lookup, because the rounding at the end must use
        // the decimals of the price actually found.
        currency = home;
        p = findRecord(store, "IC0480",
                       {{"CURRENCY", home},
                        {"ITEMNO", text(v, "ITEMNO")},
                        {"PRICELIST", text(v, "PRICELIST")}});
    }
    // Stays zero if neither currency has a price record for the item on that list.
    double price = 0;
    if (p) {
        const QVariantMap& r = *p;
        // The base price is stored under two names; the second is used when the first is zero.
        const double base = r.value("BASEPRICE").toDouble() != 0 ? r.value("BASEPRICE").toDouble()
                                                                 : r.value("DBASEPRICE").toDouble();
        // The item's price for a customer type (0 the base price), without quantity breaks.
        const auto priceFor = [&](int customerType) -> double {
            if (customerType == 0) return base;
            // Customer types 1 to 5 have levels only where PRICEBASE is 1; anything else has no
            // price here and gives zero.
            if (r.value("PRICEBASE").toInt() != 1 || customerType < 0 || customerType > 5) return 0;
            const QString n = QString::number(customerType);
            const double percent = r.value("PRCNTLVL" + n).toDouble();
            const double amount = r.value("AMOUNTLVL" + n).toDouble();
            const double markupCost = r.value("MARKUPCOST").toDouble();
            const bool percentages = r.value("PRICEFMT").toInt() == 1;
            // One price type discounts from the base price: base 200 at 10 percent gives 180. The
            // other marks up from a cost: 80 at 25 percent gives 100. PRICEFMT decides whether the
            // level holds a percentage or an amount.
            if (r.value("PRICETYPE").toInt() == 1)
                return percentages ? base * (100 - percent) / 100 : base - amount;
            return percentages ? markupCost + markupCost * percent / 100 : markupCost + amount;
        };
        if (type == 1) {
            // The price the list itself gives for the customer type on the contract.
            price = priceFor(v.get("CUSTTYPE").toInt());
        } else if (type == 2) {
            // A percentage off the base price: 200 at 15 percent gives 170.
            price = base - base * (v.get("DISCPER").toDouble() / 100);
        } else {
            // A fixed amount off the base price, in the currency of the price record.
            price = base - v.get("DISCAMT").toDouble();
        }
    }
    v.setValue("CALCPRICE", roundTo(price, currencyDecimals(s, currency)));
}

// Checks the customer and the way the price is set before computing, so that the computation finds
// the records it needs.
void ContractPrice::beforeInsert(View& v) {
    Session& s = v.session();
    const QString customer = text(v, "CUSTNO");
    if (!recordExists(s.store(), "AR0024", {{"IDCUST", customer}}))
        s.fail(QString("The customer \"%1\" does not exist.").arg(customer));
    const int by = v.get("PRICEBY").toInt();
    if (by != 1 && by != 2)
        s.fail(
            QString("A contract price is set by category (1) or by item (2), not by %1.").arg(by));
    // A price by category names no single item, so none is asked for.
    if (by == 2) requireItem(s, text(v, "ITEMNO"));
    computeContractPrice(v);
}

void ContractPrice::beforeUpdate(View& v) {
    // Computed anew, because the discount or the price list may have changed since the insert.
    computeContractPrice(v);
}

void ItemPricing::prepare(View& v, bool) {
    v.setValue("CURRENCY", v.session().homeCurrency());
}

// Runs after each checked put, so a caller can write one name and read the other at once.
void ItemPricing::afterPut(View& v, const QString& field) {
    mirror(v, field, kMirrored, int(std::size(kMirrored)));
}

void ItemPricing::beforeInsert(View& v) {
    requireItem(v.session(), text(v, "ITEMNO"));
    // The currency is part of the key by which computeContractPrice() finds a price, so it is not
    // left blank.
    if (text(v, "CURRENCY").isEmpty()) v.setValue("CURRENCY", v.session().homeCurrency());
    // Catches pairs where only one side has a value, such as one set without a checked put.
    completePairs(v, kMirrored, int(std::size(kMirrored)));
}

void ItemPricing::beforeUpdate(View& v) {
    completePairs(v, kMirrored, int(std::size(kMirrored)));
}

namespace {
// Two names of one conversion factor, treated like the price pairs above.
const char* const kUnitPairs[][2] = {{"FACTOR", "CONVERSION"}};
}

void ItemUnit::afterPut(View& v, const QString& field) {
    mirror(v, field, kUnitPairs, 1);
}

void ItemUnit::beforeInsert(View& v) {
    if (text(v, "UNIT").isEmpty()) v.session().fail("An item unit of measure needs its unit.");
    // Must come before the check of FACTOR: a caller may have given only CONVERSION, and FACTOR
    // would still be zero.
    completePairs(v, kUnitPairs, 1);
    if (v.get("FACTOR").toDouble() <= 0)
        v.session().fail(QString("The conversion factor of the unit \"%1\" must be above zero.")
                             .arg(text(v, "UNIT")));
}

// ---------------------------------------------------------------- OE orders

void OrderHeader::prepare(View& v, bool opening) {
    Session& s = v.session();
    // One read of the company supplies the currency and rate type used as defaults below.
    const QVariantMap company = s.company({"HOMECUR", "RATETYPE"});
    const QString home = company.value("HOMECUR").toString();
    // A new order's number is readable before the order is inserted; it is taken when first
    // needed, and no other session gets it. Opening the view begins no order.
    if (!opening)
        v.deferValue("ORDNUMBER", [](View& order) {
            // This runs when the number is first read, not while the record is prepared, so it
            // works on the order passed in. A refusal therefore reaches the caller at that read.
            Store& numbers = order.session().store();
            if (auto refused = numbers.takeRefusal("OE0520", "number"))
                order.session().fail(*refused);
            QString number;
            do { // one an order was given by hand is stepped past
                // Padded with zeros to six digits: 42 gives ORD000042. A longer number is not cut.
                number = QString("ORD%1").arg(numbers.takeNumber("ORDER"), 6, 10, QChar('0'));
            } while (recordExists(numbers, "OE0520", {{"ORDNUMBER", number}}));
            return number;
        });
    // The order starts in the home currency at a rate of 1, dated with the session's date. Putting
    // a customer later can change the currency and the rate type.
    v.setValue("ORDDATE", s.sessionDate());
    v.setValue("ORHOMECURR", home);
    v.setValue("ORSOURCURR", home);
    v.setValue("ORRATETYPE", company.value("RATETYPE"));
    v.setValue("ORRATEDATE", s.sessionDate());
    v.setValue("ORRATE", 1);
    v.setValue("ENTEREDBY", s.userId());
}

// Three fields pull in further data: the customer, the tax group and the ship-to location. The
// copied values are set without running this hook again, so what depends on them is applied here
// by name.
void OrderHeader::afterPut(View& v, const QString& field) {
    Session& s = v.session();
    if (field == "CUSTOMER") {
        const QString id = text(v, "CUSTOMER");
        const auto c = findRecord(s.store(), "AR0024", {{"IDCUST", id}});
        if (!c) s.fail(QString("The customer \"%1\" does not exist.").arg(id));
        // An inactive customer is refused at the put, before anything is copied to the order.
        if (c->value("SWACTV").toInt() == 0)
            s.fail(QString("The customer \"%1\" is inactive.").arg(id));
        const QVariantMap& r = *c;
        // Each pair is the order's field and then the customer's. The customer's own address
        // serves for billing and shipping alike.
        const QPair<const char*, const char*> copies[] = {
            {"CUSTGROUP", "IDGRP"},
            {"BILNAME", "NAMECUST"},
            {"BILADDR1", "TEXTSTRE1"},
            {"BILADDR2", "TEXTSTRE2"},
            {"BILADDR3", "TEXTSTRE3"},
            {"BILADDR4", "TEXTSTRE4"},
            {"BILCITY", "NAMECITY"},
            {"BILSTATE", "CODESTTE"},
            {"BILZIP", "CODEPSTL"},
            {"BILCOUNTRY", "CODECTRY"},
            {"BILPHONE", "TEXTPHON1"},
            {"BILFAX", "TEXTPHON2"},
            {"BILCONTACT", "NAMECTAC"},
            {"SHPNAME", "NAMECUST"},
            {"SHPADDR1", "TEXTSTRE1"},
            {"SHPADDR2", "TEXTSTRE2"},
            {"SHPADDR3", "TEXTSTRE3"},
            {"SHPADDR4", "TEXTSTRE4"},
            {"SHPCITY", "NAMECITY"},
            {"SHPSTATE", "CODESTTE"},
            {"SHPZIP", "CODEPSTL"},
            {"SHPCOUNTRY", "CODECTRY"},
            {"SHPPHONE", "TEXTPHON1"},
            {"SHPFAX", "TEXTPHON2"},
            {"SHPCONTACT", "NAMECTAC"},
            {"PRICELIST", "PRICLIST"},
            {"TERMS", "CODETERM"},
            {"TERRITORY", "CODETERR"},
            {"SHIPVIA", "SHPVIACODE"},
            {"VIADESC", "SHPVIADESC"},
            {"FOB", "FOB"},
            {"TAXGROUP", "CODETAXGRP"},
            {"SHIPTO", "PRIMSHIPTO"},
        };
        for (const auto& [to, from] : copies)
            v.setValue(to, r.value(from));
        // The tax class copied here is the buyer class by which addTaxes() finds the rate.
        for (int i = 1; i <= 5; ++i) {
            const QString n = QString::number(i);
            v.setValue("SALESPER" + n, r.value("CODESLSP" + n));
            v.setValue("SALESPLT" + n, r.value("PCTSASPLT" + n));
            v.setValue("TCLASS" + n, r.value("TAXSTTS" + n));
            v.setValue("TEXEMPT" + n, r.value("IDTAXREGI" + n));
        }
        const QVariantMap company = s.company({"HOMECUR", "RATETYPE"});
        const QString currency = r.value("CODECURN").toString();
        // A customer without a currency or rate type of its own is billed with the company's.
        v.setValue("ORSOURCURR", currency.isEmpty() ? company.value("HOMECUR") : currency);
        const QString rateType = r.value("IDRATETYPE").toString();
        v.setValue("ORRATETYPE", rateType.isEmpty() ? company.value("RATETYPE") : rateType);
        v.setValue("ONHOLD", r.value("SWHOLD"));
        // Needed although TAXGROUP was copied above: that copy does not bring in the group's
        // authorities.
        applyTaxGroup(v, r.value("CODETAXGRP").toString());
    } else if (field == "TAXGROUP") {
        applyTaxGroup(v, text(v, "TAXGROUP"));
    } else if (field == "SHIPTO") {
        const QString code = text(v, "SHIPTO");
        // Clearing the code keeps the shipping address already on the order.
        if (code.isEmpty()) return;
        // A ship-to code is unique only within its customer, so the customer must be put before
        // the code.
        const auto st = findRecord(s.store(), "AR0023",
                                   {{"IDCUST", text(v, "CUSTOMER")}, {"IDCUSTSHPT", code}});
        if (!st)
            s.fail(QString("The ship-to location \"%1\" of customer \"%2\" does not exist.")
                       .arg(code, text(v, "CUSTOMER")));
        const QPair<const char*, const char*> copies[] = {
            {"SHPNAME", "NAMELOCN"},   {"SHPADDR1", "TEXTSTRE1"}, {"SHPADDR2", "TEXTSTRE2"},
            {"SHPADDR3", "TEXTSTRE3"}, {"SHPADDR4", "TEXTSTRE4"}, {"SHPCITY", "NAMECITY"},
            {"SHPSTATE", "CODESTTE"},  {"SHPZIP", "CODEPSTL"},    {"SHPCOUNTRY", "CODECTRY"},
            {"SHPPHONE", "TEXTPHON1"}, {"SHPFAX", "TEXTPHON2"},   {"SHPCONTACT", "NAMECTAC"},
        };
        // Replaces the shipping address alone; the billing address stays the customer's.
        for (const auto& [to, from] : copies)
            v.setValue(to, st->value(from));
    }
}

// Recomputes the header's totals from its lines and sets them on the view without writing the
// record. Insert, update and process share it, so they arrive at the same figures.
void computeOrderTotals(View& h) {
    Session& s = h.session();
    const QString currency = text(h, "ORSOURCURR");
    // A blank order currency takes the decimals of the home currency.
    const int dec = currencyDecimals(s, currency.isEmpty() ? s.homeCurrency() : currency);
    double subtotal = 0, misc = 0;
    TaxTotals taxes;
    for (const QVariantMap& line : linesOf(h, "OE0500", "ORDUNIQ")) {
        double ext;
        // A miscellaneous charge carries its own extended amount; quantity, price and discount
        // play no part, and it is summed apart from the items.
        if (line.value("LINETYPE").toInt() == 2) {
            ext = line.value("EXTINVMISC").toDouble();
            misc += ext;
        } else {
            ext = line.value("QTYORDERED").toDouble() * line.value("UNITPRICE").toDouble();
            double discount = line.value("INVDISC").toDouble();
            // A discount amount goes before a percentage, and zero means none was given. 3 at
            // 19.99 less 10 percent is 59.97 - 5.997 = 53.973, held as 53.97.
            if (discount == 0) discount = ext * line.value("DISCPER").toDouble() / 100;
            ext = roundTo(ext - discount, dec);
            subtotal += ext;
        }
        // The tax is worked out on the amount after the discount.
        addTaxes(s, h, line, ext, &taxes);
    }
    const double taxTotal = writeTaxTotals(h, taxes, dec);
    h.setValue("INVSUBTOT", roundTo(subtotal, dec));
    h.setValue("INVMISC", roundTo(misc, dec));
    h.setValue("INVTAXTOT", roundTo(taxTotal, dec));
    // The net amount leaves out the tax that the prices already contain: a line of 110 with 10
    // included tax gives 100.
    h.setValue("INVNETWTX", roundTo(subtotal + misc - taxes.roundedSum(taxes.included, dec), dec));
    // Only tax on top is added. A line of 100 with 10 excluded and a line of 110 with 10 included
    // both come to 110 due.
    h.setValue("TERMTTLDUE", roundTo(subtotal + misc + taxes.roundedSum(taxes.excluded, dec), dec));
}

// Settles the number and key first, then the totals, then the credit check, which needs the total
// due.
void OrderHeader::beforeInsert(View& v) {
    Session& s = v.session();
    Store& store = s.store();
    // Either of the two rights is enough to enter orders.
    if (!s.hasResource(s.userId(), "OE", "OEORDER") && !s.hasResource(s.userId(), "OE", "OEORD"))
        s.fail(QString("The user %1 may not enter sales orders.").arg(s.userId()));
    const QString customer = text(v, "CUSTOMER");
    const auto c = findRecord(store, "AR0024", {{"IDCUST", customer}});
    if (!c) s.fail(QString("The customer \"%1\" does not exist.").arg(customer));
    QString number = text(v, "ORDNUMBER");
    // If the number was left or made blank, preparing again defers a new one, and reading it takes
    // it.
    if (number.isEmpty()) {
        prepare(v, false);
        number = text(v, "ORDNUMBER");
    }
    // Matters for numbers entered by hand; a generated one has already stepped past those in use.
    if (recordExists(store, "OE0520", {{"ORDNUMBER", number}}))
        s.fail(QString("The order number \"%1\" is already in use.").arg(number));
    // The internal key by which the order's lines are found; one above the highest stored.
    v.setValue("ORDUNIQ", maxOf(store, "OE0520", "ORDUNIQ") + 1);
    if (v.get("COMPLETE").toInt() == 0) v.setValue("COMPLETE", 1);
    computeOrderTotals(v);
    // Credit check: an order that takes the customer over the limit waits on hold.
    const double limit = c->value("AMTCRLIMT").toDouble();
    // What the customer already owes plus this order: a balance of 900 and an order of 150 go over
    // a limit of 1000, while exactly 1000 does not.
    const double exposure = c->value("AMTBALDUET").toDouble() + v.get("TERMTTLDUE").toDouble();
    // A customer on hold comes first, so an over-credit mark on the order does not lift that hold.
    if (c->value("SWHOLD").toInt() != 0) {
        v.setValue("ONHOLD", 1);
        // A warning and not a refusal: the order is still inserted, but on hold.
        s.warn(QString("Customer \"%1\" is on hold; the order is on hold.").arg(customer));
    } else if (limit > 0 && exposure > limit && v.get("OVERCREDIT").toInt() == 0) {
        v.setValue("ONHOLD", 1);
        s.warn(QString("The order takes customer \"%1\" over the credit limit; the order is on "
                       "hold.")
                   .arg(customer));
    }
}

void OrderHeader::afterInsert(View& v) {
    // Quantities on sales order, in stocking units, at each line's location.
    Store& store = v.session().store();
    // The lines are in the store by now, so they are read from there and no longer from the held
    // details.
    for (const QVariantMap& line : findRecords(store, "OE0500", {{"ORDUNIQ", v.get("ORDUNIQ")}})) {
        // Only item lines reserve stock; charges have no location quantity.
        if (line.value("LINETYPE").toInt() != 1) continue;
        const QVariantMap key{{"ITEMNO", line.value("ITEM")}, {"LOCATION", line.value("LOCATION")}};
        // Read afresh for each line, so two lines for one item and location both count. A line
        // without such a record is passed over.
        if (const auto il = findRecord(store, "IC0290", key)) {
            // The conversion turns the ordered unit into stocking units: 3 cartons of 12 add 36.
            const double qty =
                line.value("QTYORDERED").toDouble() * line.value("UNITCONV").toDouble();
            updateRecords(store, "IC0290", key,
                          {{"QTYSALORDR", il->value("QTYSALORDR").toDouble() + qty}});
        }
    }
}

void OrderHeader::beforeUpdate(View& v) {
    Session& s = v.session();
    // The warehouse add-on takes the hand-over only where it is active (module "WM"); without
    // it the call fails before the ERP has anything to say, so the error list stays empty.
    if (v.get("RBMODE").toInt() != 0 && s.release("WM").isEmpty())
        throw Refusal{Refusal::Refused, "The warehouse add-on is not active for the company."};
    if (v.get("OVERCREDIT").toInt() != 0 && !text(v, "APPROVEBY").isEmpty()) {
        // User IDs are compared and stored in upper case, whichever way the approver was typed.
        const QString approver = text(v, "APPROVEBY").toUpper();
        const QString pwd = text(v, "APPPASSWRD");
        // Cleared before the update writes the record, so the password is not stored with the
        // order.
        v.setValue("APPPASSWRD", QString());
        if (!s.validateUser(approver, pwd))
            s.fail(QString("The approval of user %1 is refused: the user ID or password is not "
                           "valid.")
                       .arg(approver));
        // The right is asked of the approver, who may be someone other than the session's user.
        if (!s.hasResource(approver, "OE", "OECREDIT"))
            s.fail(
                QString("The user %1 may not approve orders over the credit limit.").arg(approver));
        v.setValue("APPROVEBY", approver);
    } else if (v.get("OVERCREDIT").toInt() != 0) {
        // The over-credit mark alone is not enough; it needs a named approver.
        s.fail("An order over the credit limit needs the user who approves it.");
    }
    // Lines may have changed since the insert, so the totals are brought up to date before the
    // header is written.
    computeOrderTotals(v);
}

// Lets a caller see the totals of the order as it stands, held lines included, before inserting
// it.
void OrderHeader::process(View& v) {
    computeOrderTotals(v);
}

// Turns whatever form of the number was put into the stored one and takes defaults from the item.
void OrderLine::afterPut(View& v, const QString& field) {
    if (field != "ITEM") return;
    Session& s = v.session();
    const QString item = text(v, "ITEM");
    if (item.isEmpty()) return;
    // The formatted number is accepted; the line keeps the number as the ERP keeps it.
    auto i = findRecord(s.store(), "IC0310", {{"ITEMNO", item}});
    // Tried from exact to loose: the number as typed, then as a formatted number, then with
    // separators removed. The first match wins.
    if (!i) i = findRecord(s.store(), "IC0310", {{"FMTITEMNO", item}});
    if (!i) i = findRecord(s.store(), "IC0310", {{"ITEMNO", removeSeparators(s, item)}});
    if (!i) s.fail(QString("The item \"%1\" does not exist.").arg(item));
    // The checks at insert look the item up by its stored number only, so the typed form must not
    // remain.
    v.setValue("ITEM", i->value("ITEMNO"));
    // Only blanks are filled, so a description, category or unit the caller set earlier stays.
    if (text(v, "DESC").isEmpty()) v.setValue("DESC", i->value("DESC"));
    if (text(v, "CATEGORY").isEmpty()) v.setValue("CATEGORY", i->value("CATEGORY"));
    if (text(v, "ORDUNIT").isEmpty()) v.setValue("ORDUNIT", i->value("STOCKUNIT"));
}

// Numbers the line first, then checks what it refers to. A charge line leaves early; an item line
// needs its item, location, unit and item-location record.
void OrderLine::beforeInsert(View& v) {
    Session& s = v.session();
    Store& store = s.store();
    View* h = v.header();
    // Detail numbers run on within the order, held lines included.
    qlonglong last = 0;
    // Under a header the count covers stored and held lines. Without one, the line's own ORDUNIQ
    // says which order it belongs to.
    if (h) {
        if (!h->isNew())
            last = maxOf(store, "OE0500", "DETAILNUM", {{"ORDUNIQ", h->get("ORDUNIQ")}});
        // Lines held for the insert are not in the store yet; without them two new lines would get
        // the same number.
        for (const auto& held : h->heldDetails())
            if (held.schema->def->id == "OE0500")
                last = qMax(last, View::fieldOf(held, "DETAILNUM").toLongLong());
    } else {
        last = maxOf(store, "OE0500", "DETAILNUM", {{"ORDUNIQ", v.get("ORDUNIQ")}});
    }
    v.setValue("DETAILNUM", last + 1);
    // Line numbers run in steps of 32: detail 1 gets 32 and detail 3 gets 96.
    v.setValue("LINENUM", (last + 1) * 32);
    if (v.get("LINETYPE").toInt() == 2) {
        const QString charge = text(v, "MISCCHARGE");
        if (!recordExists(store, "OE0440", {{"MISCCHARGE", charge}}))
            s.fail(QString("The miscellaneous charge \"%1\" does not exist.").arg(charge));
        // What follows concerns items; a charge has no unit or stock to check.
        return;
    }
    const QString item = text(v, "ITEM");
    if (item.isEmpty()) s.fail("An item line needs an item.");
    const auto i = findRecord(store, "IC0310", {{"ITEMNO", item}});
    if (!i) s.fail(QString("The item \"%1\" does not exist.").arg(item));
    // A line without a location takes the order's, which is then checked like one the caller put.
    if (text(v, "LOCATION").isEmpty() && h) v.setValue("LOCATION", h->get("LOCATION"));
    const QString location = text(v, "LOCATION");
    if (!recordExists(store, "IC0370", {{"LOCATION", location}}))
        s.fail(QString("The location \"%1\" does not exist.").arg(location));
    const QString unit = text(v, "ORDUNIT");
    // The unit must be defined for this very item, since its factor is specific to the item.
    const auto u = findRecord(store, "IC0750", {{"ITEMNO", item}, {"UNIT", unit}});
    if (!u)
        s.fail(
            QString("The unit of measure \"%1\" is not defined for item \"%2\".").arg(unit, item));
    // A conversion that the caller put is kept unless it is zero; otherwise the unit's factor is
    // used. afterInsert() relies on it for the quantity in stocking units.
    if (!v.wasPut("UNITCONV") || v.get("UNITCONV").toDouble() == 0)
        v.setValue("UNITCONV", u->value("FACTOR"));
    // The item-location record is added when the line asks for it.
    if (!recordExists(store, "IC0290", {{"ITEMNO", item}, {"LOCATION", location}})) {
        if (v.get("ADDTOILOC").toInt() == 0)
            s.fail(
                QString("The item \"%1\" is not stocked at location \"%2\".").arg(item, location));
        const auto l = findRecord(store, "IC0370", {{"LOCATION", location}});
        // Filled with the defaults that ItemLocation::beforeInsert gives. afterInsert() later
        // finds this record and adds the ordered quantity to it.
        store.insertRecord(*Catalogue::instance().view("IC0290"),
                           {{"ITEMNO", item},
                            {"LOCATION", location},
                            {"LOCDESC", l->value("DESC")},
                            {"COSTUNIT", i->value("STOCKUNIT")},
                            {"COSTCONV", 1}});
    }
    // Remembers the quantity first ordered, unless the caller gave one.
    if (v.get("ORIGQTY").toDouble() == 0) v.setValue("ORIGQTY", v.get("QTYORDERED"));
}

void OrderComment::beforeInsert(View& v) {
    Session& s = v.session();
    View* h = v.header();
    // Comments are numbered within one order line, so DETAILNUM must be set before the comment is
    // inserted.
    const qlonglong detail = v.get("DETAILNUM").toLongLong();
    qlonglong last = 0;
    if (h) {
        if (!h->isNew())
            last = maxOf(s.store(), "OE0180", "COINUNIQ",
                         {{"ORDUNIQ", h->get("ORDUNIQ")}, {"DETAILNUM", detail}});
        // Counts held comments of the same order line only; those of other lines have a sequence
        // of their own.
        for (const auto& held : h->heldDetails())
            if (held.schema->def->id == "OE0180" &&
                View::fieldOf(held, "DETAILNUM").toLongLong() == detail)
                last = qMax(last, View::fieldOf(held, "COINUNIQ").toLongLong());
    }
    v.setValue("COINUNIQ", last + 1);
}

// ---------------------------------------------------------------- OE credit notes

// The next free credit-note number, taken: no other session gets it.
static QString nextCreditNoteNumber(Store& store) {
    QString number;
    // A number already used by a stored note is stepped past, and each try uses up one from the
    // counter.
    do {
        // Padded to six digits, so 7 gives CN000007.
        number = QString("CN%1").arg(store.takeNumber("CREDITNOTE"), 6, 10, QChar('0'));
    } while (recordExists(store, "OE0240", {{"CRDNUMBER", number}}));
    return number;
}

void CreditNote::prepare(View& v, bool opening) {
    // A new note's number is known before the note is inserted, and taken, as an order's is.
    if (!opening)
        v.deferValue("CRDNUMBER",
                     [](View& note) { return nextCreditNoteNumber(note.session().store()); });
    // The date and currency are set on opening as well; only the number waits for a new record.
    v.setValue("CRDDATE", v.session().sessionDate());
    v.setValue("CRDCURR", v.session().homeCurrency());
}

// Works like the order totals but knows no discounts. It sets the fields on the view and leaves
// writing to the caller.
void computeCreditNoteTotals(View& h) {
    Session& s = h.session();
    const int dec = currencyDecimals(s, text(h, "CRDCURR"));
    double subtotal = 0, misc = 0;
    TaxTotals taxes;
    for (const QVariantMap& line : linesOf(h, "OE0220", "CRDUNIQ")) {
        double ext;
        if (line.value("LINETYPE").toInt() == 2) {
            ext = line.value("EXTCRDMISC").toDouble();
            misc += ext;
        } else {
            // Rounded line by line, so the subtotal is the sum of the amounts that the lines show.
            ext = roundTo(line.value("QTYRETURN").toDouble() * line.value("UNITPRICE").toDouble(),
                          dec);
            subtotal += ext;
        }
        addTaxes(s, h, line, ext, &taxes);
    }
    const double taxTotal = writeTaxTotals(h, taxes, dec);
    h.setValue("CRDSUBTOT", roundTo(subtotal, dec));
    h.setValue("CRDMISC", roundTo(misc, dec));
    h.setValue("CRDTAXTOT", roundTo(taxTotal, dec));
    // Unlike an order's INVNETWTX this figure carries the tax on top: 2 returned at 50 with 10
    // percent excluded tax give 110.
    h.setValue("CRDNETWTX", roundTo(subtotal + misc + taxes.roundedSum(taxes.excluded, dec), dec));
}

namespace {

// The document filled from an invoice: the header as the invoice has it and the invoice's
// lines as the credit note's lines, each credited in full until the caller changes it.
void fillFromInvoice(View& v, const QVariantMap& invoice) {
    Session& s = v.session();
    for (const char* f : {"ORDNUMBER", "CUSTOMER", "PONUMBER", "REFERENCE", "LOCATION", "DESC",
                          "INVDATE", "SHIPTO", "TAXGROUP"})
        v.setValue(f, invoice.value(f));
    // Authorities and classes come from the invoice and not from its tax group, so the credit is
    // taxed as the sale was, even if the group has changed since.
    for (int i = 1; i <= 5; ++i) {
        const QString n = QString::number(i);
        v.setValue("TAUTH" + n, invoice.value("TAUTH" + n));
        v.setValue("TCLASS" + n, invoice.value("TCLASS" + n));
    }
    const QString currency = invoice.value("INSOURCURR").toString();
    v.setValue("CRDCURR", currency.isEmpty() ? s.homeCurrency() : currency);
    // A return date that the caller put earlier is kept.
    if (!v.get("RETDATE").toDate().isValid()) v.setValue("RETDATE", s.sessionDate());
    // Drops lines held from an invoice number put before; otherwise a second number would credit
    // both invoices.
    v.dropHeldDetails("OE0220");
    for (const QVariantMap& l :
         findRecords(s.store(), "OE0400", {{"INVUNIQ", invoice.value("INVUNIQ")}})) {
        QVariantMap line;
        for (const char* f : {"LINENUM", "LINETYPE", "ITEM", "MISCCHARGE", "DESC", "PRICELIST",
                              "CATEGORY", "LOCATION", "QTYSHIPPED", "UNITCONV", "UNITPRICE"})
            line.insert(f, l.value(f));
        // The full shipped quantity is the starting point; the caller lowers it for a partial
        // return.
        line.insert("QTYRETURN", l.value("QTYSHIPPED"));
        line.insert("CRDUNIT", l.value("INVUNIT"));
        line.insert("PRIUNTPRC", l.value("UNITPRICE"));
        line.insert("COSUNTCST", l.value("UNITCOST"));
        line.insert("EXTCRDMISC", l.value("EXTINVMISC"));
        // With the classes and included flags of the invoice line, addTaxes() treats the returned
        // amount like the sold one.
        for (int i = 1; i <= 5; ++i) {
            const QString n = QString::number(i);
            line.insert("TCLASS" + n, l.value("TCLASS" + n));
            line.insert("TINCLUDED" + n, l.value("TINCLUDED" + n));
        }
        // Held and not stored, because the note has no CRDUNIQ yet. The lines keep the invoice's
        // line numbers, so a line added later is numbered after them.
        v.holdDetail("OE0220", line);
    }
}

} // namespace

void CreditNote::afterPut(View& v, const QString& field) {
    if (field == "INVNUMBER") {
        // Another number is a credit note of its own, which keeps the number as a reference.
        const QString number = text(v, "INVNUMBER");
        // A stored note is not filled again, as that would replace what was already credited.
        if (!v.isNew() || number.isEmpty()) return;
        if (const auto invoice = findRecord(v.session().store(), "OE0420", {{"INVNUMBER", number}}))
            fillFromInvoice(v, *invoice);
        return;
    }
    if (field != "CUSTOMER") return;
    Session& s = v.session();
    const QString customer = text(v, "CUSTOMER");
    const auto c = findRecord(s.store(), "AR0024", {{"IDCUST", customer}});
    // Unlike an invoice number, an unknown customer is refused.
    if (!c) s.fail(QString("The customer \"%1\" does not exist.").arg(customer));
    // Sets group, authorities and buyer classes together, as the tax computation needs all three
    // to fit the same customer. This replaces what an invoice put earlier had filled in.
    v.setValue("TAXGROUP", c->value("CODETAXGRP"));
    applyTaxGroup(v, text(v, "TAXGROUP"));
    for (int i = 1; i <= 5; ++i)
        v.setValue("TCLASS" + QString::number(i), c->value("TAXSTTS" + QString::number(i)));
}

void CreditNote::beforeInsert(View& v) {
    Session& s = v.session();
    Store& store = s.store();
    const QString customer = text(v, "CUSTOMER");
    if (!recordExists(store, "AR0024", {{"IDCUST", customer}}))
        s.fail(QString("The customer \"%1\" does not exist.").arg(customer));
    // The internal key that links the lines to the note, one above the highest stored.
    v.setValue("CRDUNIQ", maxOf(store, "OE0240", "CRDUNIQ") + 1);
    QString number = text(v, "CRDNUMBER");
    // A number blanked by the caller is replaced at once; there is no later read to wait for.
    if (number.isEmpty()) {
        number = nextCreditNoteNumber(store);
        v.setValue("CRDNUMBER", number);
    }
    if (recordExists(store, "OE0240", {{"CRDNUMBER", number}}))
        s.fail(QString("The credit note number \"%1\" is already in use.").arg(number));
    // Counts the held lines, those filled from an invoice included.
    computeCreditNoteTotals(v);
}

// Shows the totals of the note as it stands, before it is inserted.
void CreditNote::process(View& v) {
    computeCreditNoteTotals(v);
}

namespace {

// What the ERP fills in on a credit-note line that the caller left out: the amount of a charge
// line from its price, the tax classes of the item or charge for the header's authorities.
void completeCreditNoteLine(View& v) {
    Session& s = v.session();
    const bool charge = v.get("LINETYPE").toInt() == 2;
    // Looks at what was put and not at the value, so an amount of zero given on purpose is not
    // replaced.
    if (charge && v.wasPut("UNITPRICE") && !v.wasPut("EXTCRDMISC")) {
        const double qty = v.get("QTYRETURN").toDouble();
        // A charge without a quantity counts as one: a price of 25 gives 25, and with a quantity
        // of 3 it gives 75.
        v.setValue("EXTCRDMISC", v.get("UNITPRICE").toDouble() * (qty != 0 ? qty : 1));
    }
    View* h = v.header();
    // The authorities stand on the header, so without one the classes cannot be looked up.
    if (!h) return;
    for (int a = 1; a <= 5; ++a) {
        const QString n = QString::number(a);
        const QString authority = h->get("TAUTH" + n).toString();
        // A class the caller put is kept, even zero, and so is one carried over from an invoice.
        if (authority.isEmpty() || v.wasPut("TCLASS" + n) || v.get("TCLASS" + n).toInt() != 0)
            continue;
        // Charges have their classes by currency, charge and authority; items have theirs by item
        // and authority.
        const auto c = charge ? findRecord(s.store(), "OE0460",
                                           {{"CURRENCY", h->get("CRDCURR")},
                                            {"MISCCHARGE", text(v, "MISCCHARGE")},
                                            {"AUTHORITY", authority}})
                              : findRecord(s.store(), "IC0330",
                                           {{"ITEMNO", text(v, "ITEM")}, {"AUTHORITY", authority}});
        // Without a record the class stays zero, which addTaxes() takes as class 1.
        if (c) v.setValue("TCLASS" + n, c->value(charge ? "TAXCLASS" : "SALESTAXCL"));
    }
}

} // namespace

void CreditNoteLine::beforeUpdate(View& v) {
    completeCreditNoteLine(v);
}

void CreditNoteLine::beforeInsert(View& v) {
    // Comes before the line-number test, so lines that bring their own number are completed too.
    completeCreditNoteLine(v);
    // Lines put with their own numbers (also negative ones) keep them.
    if (v.get("LINENUM").toLongLong() != 0) return;
    Session& s = v.session();
    View* h = v.header();
    qlonglong last = 0;
    if (h) {
        if (!h->isNew())
            last = maxOf(s.store(), "OE0220", "LINENUM", {{"CRDUNIQ", h->get("CRDUNIQ")}});
        // Held lines count as well, so a line added to a note filled from an invoice goes after
        // the invoice's lines.
        for (const auto& held : h->heldDetails())
            if (held.schema->def->id == "OE0220")
                last = qMax(last, View::fieldOf(held, "LINENUM").toLongLong());
    }
    // Goes to the next multiple of 32 above the last number: after 70 comes 96, and the first line
    // gets 32.
    v.setValue("LINENUM", (last / 32 + 1) * 32);
}

// Passes the print range and operation on to the session as one change; the operation is checked
// first, so an unknown one records nothing.
void PrintState::process(View& v) {
    Session& s = v.session();
    const int operation = v.get("OPTYPE").toInt();
    if (operation != 3 && operation != 4 && operation != 13)
        s.fail(QString("Order print state: the operation %1 is not known.").arg(operation));
    // This operation takes a new session number. It must be set before the fields are gathered, so
    // that the recorded state and the view agree; the other operations pass on the number the
    // caller put.
    if (operation == 13) v.setValue("SESHNDL", s.store().takeNumber("PRINTSESSION"));
    QVariantMap change;
    for (const char* field : {"OPTYPE", "FROMORDER", "TOORDER", "FROMLOC", "TOLOC", "SESHNDL"})
        change.insert(field, v.get(field));
    s.recordPrintState(change);
}

} // namespace erp::sim::behaviours
