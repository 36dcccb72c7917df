// One order of the transfer: header, optional fields, charges, item lines with their comments,
// the commit, the record on the quote, then credit approval and warehouse hand-over.
#include "QuoteTransfer_internal.h"

#include "ErpIntent.h"
#include "ExportSupport.h"
#include "QuoteOrders.h"
#include "modGeneral_transfer.h"

#include "bravanto/Globals.h"
#include "bravanto/detaileditor/DetailFigures.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/pricing/modGeneral_pricing.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/quotedata/modGeneral_totals.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "common/NumberDisplay.h"
#include "common/ProductNames.h"
#include "common/TextDisplay.h"
#include "common/TransferChoices.h"
#include "platform/db/Batch.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/MsgBox.h"

#include <QDate>
#include <utility>

namespace transfer {

namespace {

using modGeneral::exporting::Fixed52Fields;

constexpr Fixed52Fields kOrder52Fields = {"OPTIONAL1", "OPTIONAL2", "OPTIONAL3", "OPTIONAL4",
                                          "OPTIONAL5", "OPTIONAL6", "OPTDATE",   "OPTAMT"};

QString trimmed(const QVariant& v) {
    return runtime::toText(v).trimmed();
}

// A stored "no date" goes to the ERP as its blank date, never as a day of 1899.
QDate erpDate(const QDateTime& when) {
    const QDate day = when.date();
    return common::isNoDate(day) ? QDate() : day;
}

// The window's lines take what the transfer wrote of them, found by their Line: the back-order
// quote is made from them.
void showLinesSent(const QHash<int, double>& sent) {
    if (sent.isEmpty() || !g_rsDetails.isOpen()) return;
    const int at = g_rsDetails.absolutePosition();
    for (int p = 1; p <= g_rsDetails.recordCount(); ++p) {
        const auto it = sent.constFind(int(runtime::toLong(g_rsDetails.valueAt(p, "Line"))));
        if (it == sent.constEnd() || runtime::toLong(g_rsDetails.valueAt(p, "deDType")) != 20)
            continue;
        g_rsDetails.setAbsolutePosition(p);
        g_rsDetails.setValue("deQtyTransfer", *it);
        g_rsDetails.update();
    }
    if (at >= 1) g_rsDetails.setAbsolutePosition(at);
}

const QString& taxAuthority(int n) {
    return g_udtTaxInfo[n].Authority;
}

QString quoteTaxClass(int n) {
    const QString* classes[] = {&g_udtQuote.quTaxClass1, &g_udtQuote.quTaxClass2,
                                &g_udtQuote.quTaxClass3, &g_udtQuote.quTaxClass4,
                                &g_udtQuote.quTaxClass5};
    return *classes[n - 1];
}

QString quoteRegNumber(int n) {
    const QString* numbers[] = {&g_udtQuote.quRegNumber1, &g_udtQuote.quRegNumber2,
                                &g_udtQuote.quRegNumber3, &g_udtQuote.quRegNumber4,
                                &g_udtQuote.quRegNumber5};
    return *numbers[n - 1];
}

int currencyDecimals() {
    return currentSession()
        .currency(g_udtQuote.quCurCode.trimmed().isEmpty() ? currentSession().company().homeCurrency
                                                           : g_udtQuote.quCurCode.trimmed())
        .decimals;
}

// The rate of the quote's currency for the rate type at the quote's rate date, by the quote
// window's rule. Throws when no rate serves that date, so the order stops rather than going out
// with a made-up rate.
double currencyRate(const QString& rateType) {
    const modGeneral::bvCurrencyRate found =
        modGeneral::Find_CurrencyRate(rateType, g_udtQuote.quCurCode, g_udtQuote.quRateDate.date());
    if (!found.found || found.rate <= 0)
        throw runtime::Error(runtime::errInvalidCall,
                             "No exchange rate of " + g_udtQuote.quCurCode.trimmed() +
                                 " was found for the rate type " + rateType.trimmed() + ".");
    return found.rate;
}

// The header comment: notes, the quote number when the ERP numbers the order, and the quote's
// comment lines on the first order only.
QString headerComment(bool useQuoteNumber, bool firstOrder, const QString& comments) {
    const QString notes = g_udtQuote.quNotes;
    const bool noNotes = notes.trimmed().isEmpty();
    const bool withComments = firstOrder && !comments.trimmed().isEmpty();
    if (useQuoteNumber) {
        // The notes as held, blank ones too; the first order's alone carry the comment lines.
        if (!firstOrder) return notes;
        if (noNotes) return comments.left(250);
        return withComments ? (notes + "\r\n" + comments).left(250) : notes;
    }
    const QString number = g_udtQuote.QuoteNumber.trimmed();
    const QString text =
        noNotes ? "Imported from Bravanto # " + number : notes + "\r\nQuote # " + number;
    return withComments ? (text + "\r\n" + comments).left(250) : text.left(250);
}

} // namespace

void QuoteTransfer::State::sendOrder(int index) {
    const OrderGroup& group = groups[index];
    OrderResult result{group.name, QString(), OrderOutcome::Failed};
    // An earlier order's warehouse step that the ERP refused ended with its order.
    handOverStep = false;
    quantities.clear();
    std::optional<intent::Record> pending;
    try {
        setStep("Check if order has already been transferred successfully.");
        guard([&] { pending = intent::find(intent::Kind::Order, g_udtQuote.QuoteID, group.name); });
        const bool sending = pending && pending->state == intent::State::Sending;
        if (pending && pending->state == intent::State::Made) {
            // Made and recorded by an earlier run: only the steps after the record are left.
            log("Order " + pending->number + " was made by an earlier transfer; completing it.");
            result.number = pending->number;
            result.outcome = OrderOutcome::Incomplete;
            openOrder(*pending, true);
            noteBackOrder(group);
            noteNumber(pending->number);
            followUps(group, result);
        } else if (sending && openOrder(*pending, false)) {
            // The ERP made it, but the earlier run could not record it on the quote.
            log("Order " + pending->number +
                " was made by an earlier transfer; it is recorded "
                "now.");
            result.number = pending->number;
            QDate made;
            guard([&] { made = header->get("ORDDATE").toDate(); });
            g_udtQuote.quDateTransfer =
                QDateTime(made.isValid() ? made : QDate::currentDate(), QTime());
            // What its lines sent is recorded as this run finds it.
            planQuantities(group);
            noteBackOrder(group);
            record(group);
            result.outcome = OrderOutcome::Incomplete;
            followUps(group, result);
        } else {
            if (sending)
                guard([&] { intent::remove(intent::Kind::Order, g_udtQuote.QuoteID, group.name); });
            sendNewOrder(group, result, pending);
        }
    } catch (const AbandonOrder&) {
        if (!result.number.isEmpty() && result.outcome == OrderOutcome::Failed) {
            // The ERP made the order but the quote could not record it: say which one.
            log("** ERROR **");
            log("Order " + result.number + " was created in " + common::kErpProductName +
                " but could not be recorded on the Quote.");
            ui::MsgBox("Order " + result.number + " was created in " + common::kErpProductName +
                           " but could not be recorded on the Quote.\r\nIt is recorded when the "
                           "Quote is transferred again; no other order is made.",
                       ui::vbExclamation | ui::vbOKOnly, "Order Not Recorded");
        }
    }
    results.append(result);
    // An order passed over before anything reached the views leaves nothing to cancel.
    const bool passedOver = result.outcome == OrderOutcome::AlreadyTransferred ||
                            result.outcome == OrderOutcome::NoLines;
    if (passedOver && (!pending || pending->state == intent::State::Done)) return;
    for (erp::View* v : {detail, header}) {
        try {
            if (v) v->cancel();
        } catch (...) {
            if (g_objSession) g_objSession->errors().clear();
        }
    }
}

// An order no earlier run has made (or whose making left no trace in the ERP).
void QuoteTransfer::State::sendNewOrder(const OrderGroup& group, OrderResult& result,
                                        const std::optional<intent::Record>& made) {
    if (alreadyMade(group, made)) {
        if (made) result.number = made->number;
        if (!splitRun)
            log("Order " + g_udtQuote.quACCPACNum.trimmed() + " has already been transferred.");
        else
            log(eachLoc == 0 ? "Order for Location " + group.name + " has already been transferred."
                             : "Order for " + splitLabel + " " + group.name +
                                   " has already been transferred.");
        noteBackOrder(group);
        result.outcome = OrderOutcome::AlreadyTransferred;
        return;
    }
    setStep("Prepare to transfer the order.");
    log(eachLoc == 0 ? "Preparing Order for Location " + group.name + "."
                     : "Preparing Order for " + splitLabel + " " + group.name + ".");
    if (group.lines.isEmpty()) {
        result.outcome = OrderOutcome::NoLines;
        return;
    }
    // An order is made only with a line in it: lines with nothing to send now wait, owed.
    if (!planQuantities(group)) {
        log("No item line of the Order has a quantity to transfer now; the Order is not created.");
        noteBackOrder(group);
        result.outcome = OrderOutcome::NothingToSend;
        return;
    }
    baseFactors.clear();
    priceOverrides.clear();
    formattedItems.clear();
    decimals.reset();
    addToItemLocation = common::transferAddsItemLocation();
    sendHeader(group);
    sendOptionalFields();
    if (chargeOrder == groupIndex(group) || !splitRun) sendCharges();
    sendLines(group);
    commit(group);
    result.number = orderNumber();
    record(group);
    result.outcome = OrderOutcome::Incomplete;
    followUps(group, result);
}

// What follows the record of a made order: approval, hand-over, and the end of its record.
void QuoteTransfer::State::followUps(const OrderGroup& group, OrderResult& result) {
    approve();
    handOver();
    log(" ");
    log("Sage Accpac has validated Order " + orderNumber() + ".");
    finishOrder(group);
    result.outcome = OrderOutcome::Transferred;
    log("Transfer of Order successful.");
    setStep("Transfer of Order successful.");
}

// From what the database holds: the order's record, the split rows, the number stored on the
// quote when it was claimed.
bool QuoteTransfer::State::alreadyMade(const OrderGroup& group,
                                       const std::optional<intent::Record>& record) const {
    if (record && record->state == intent::State::Done) return true;
    if (splitRun) return Already_Transferred(group.name);
    return !storedNumber.isEmpty();
}

bool QuoteTransfer::State::knownOrderRelease() const {
    static const QStringList known{"52A", "53A", "54A", "55A", "56A", "60A"};
    return known.contains(oeRelease);
}

int QuoteTransfer::State::groupIndex(const OrderGroup& group) const {
    return int(&group - groups.data());
}

QString QuoteTransfer::State::orderCustomer() const {
    const bvQuoteInformation& q = g_udtQuote;
    return q.CustFrom == 0 ? q.AccPacID.trimmed()
                           : modGeneral::Return_BVCustomerNumber(q.CustomerID).trimmed();
}

// Reads the order of an intent into the header view: true when the ERP holds it for the
// quote's customer. An order that must exist (it was recorded) and cannot be read fails.
bool QuoteTransfer::State::openOrder(const intent::Record& pending, bool mustExist) {
    setStep("Check if order has already been transferred successfully.");
    bool found = false;
    guard([&] {
        found = readRecordedOrder(*header, pending);
        if (!found && mustExist)
            throw runtime::Error(runtime::errInvalidCall, "The order " + pending.number +
                                                              " recorded on the Quote cannot "
                                                              "be found in " +
                                                              common::kErpProductName + ".");
    });
    return found;
}

// A group sent by an earlier run, or not sent, still says whether the quote keeps a back order.
void QuoteTransfer::State::noteBackOrder(const OrderGroup& group) {
    if (backOrder || defaultsInt("mdQtyVerify") != 1) return;
    for (int position : group.lines) {
        if (runtime::toLong(lines.valueAt(position, "deIType")) == 30 &&
            transferredOf(position) < runtime::toNumber(lines.valueAt(position, "deQuantity")))
            backOrder = true;
    }
}

double QuoteTransfer::State::transferredOf(int position) {
    const auto planned = quantities.constFind(position);
    return planned != quantities.constEnd()
               ? planned->transferred
               : runtime::toNumber(lines.valueAt(position, "deQtyTransfer"));
}

// A typed quantity's stock check sets what goes of it; a back-order quote's lines owe what
// their orders did not take yet, so only that is checked against the stock; a line never
// checked (an imported one, at 0) is checked now, as a typed one.
bool QuoteTransfer::State::planQuantities(const OrderGroup& group) {
    quantities.clear();
    const bool verify = defaultsInt("mdQtyVerify") == 1;
    const bool backOrderQuote = g_udtQuote.quBOfor != 0;
    bool any = false;
    for (int position : group.lines) {
        if (!verify || runtime::toLong(lines.valueAt(position, "deIType")) != 30) {
            any = true; // sent whole
            continue;
        }
        guard([&] { lines.setAbsolutePosition(position); });
        const double quantity = runtime::toNumber(lines.value("deQuantity"));
        const double transferred = runtime::toNumber(lines.value("deQtyTransfer"));
        LineQuantity line{transferred, transferred};
        if (backOrderQuote) {
            line.send = quantity > transferred ? stockCovers(quantity - transferred) : 0;
            line.transferred = transferred + line.send;
        } else if (transferred <= 0) {
            line.send = line.transferred = stockCovers(quantity);
        }
        quantities.insert(position, line);
        any = any || line.send > 0;
    }
    return any;
}

// The part of a quantity of the current line that its location's stock covers, as the quantity
// entry counts it.
double QuoteTransfer::State::stockCovers(double quantity) {
    const QString item = trimmed(lines.value("APItem"));
    const QString location = trimmed(lines.value("deLocation"));
    const QString key = item + QChar(0x1f) + location;
    auto found = onHand.constFind(key);
    if (found == onHand.constEnd())
        found = onHand.insert(key, modGeneral::Return_QuantityOnHand(item, location));
    bool shortage = false;
    return detailfigures::transferQuantity(*found, runtime::toNumber(lines.value("deConvFactor")),
                                           quantity, detailfigures::StockEntry::Quantity, shortage);
}

// ---- Header

void QuoteTransfer::State::sendHeader(const OrderGroup& group) {
    bvQuoteInformation& q = g_udtQuote;
    erp::View& h = *header;
    setStep("Start the transfer of the order header.");
    guard([&] { prepare(h); });
    q.quDateTransfer = QDateTime(QDate::currentDate(), QTime());
    if (defaultsInt("anUseQuoteNum") == 1)
        put(h, "ORDNUMBER", splitRun ? q.QuoteNumber + "-" + group.name : q.QuoteNumber);
    const QString number = orderNumber();
    status("Transferring Order " + number);
    log("Transferring Order " + number + ".");
    if (q.CustFrom == 0) {
        put(h, "CUSTOMER", q.AccPacID.trimmed());
        put(h, "CUSTGROUP", modGeneral::Return_APGroupCode(q.AccPacID));
    } else {
        put(h, "CUSTOMER", modGeneral::Return_BVCustomerNumber(q.CustomerID));
        put(h, "CUSTGROUP", modGeneral::Return_BVCustomerGroup(q.CustomerID));
    }
    struct Column {
        const char* field;
        const char* column;
    };
    static const Column billToFields[] = {{"BILNAME", "btName"},       {"BILADDR1", "btAddress1"},
                                          {"BILADDR2", "btAddress2"},  {"BILCITY", "btCity"},
                                          {"BILSTATE", "btProvState"}, {"BILZIP", "btPCZip"},
                                          {"BILCOUNTRY", "btCountry"}, {"BILPHONE", "btPhone"},
                                          {"BILFAX", "btFax"},         {"BILCONTACT", "btContact"}};
    static const Column shipToFields[] = {{"SHPNAME", "stName"},       {"SHPADDR1", "stAddress1"},
                                          {"SHPADDR2", "stAddress2"},  {"SHPCITY", "stCity"},
                                          {"SHPSTATE", "stProvState"}, {"SHPZIP", "stPCZip"},
                                          {"SHPCOUNTRY", "stCountry"}, {"SHPPHONE", "stPhone"},
                                          {"SHPFAX", "stFax"},         {"SHPCONTACT", "stContact"}};
    // Each column read as every put's value is: an address without its row fails the order.
    const auto putColumn = [&](adodb::Recordset& address, const char* field, const char* column) {
        guard([&] {
            const QVariant value = address.value(column);
            if (!runtime::isNull(value)) h.put(field, value);
        });
    };
    for (const Column& c : billToFields)
        putColumn(billTo, c.field, c.column);
    QVariant code;
    guard([&] { code = shipTo.value("stCode"); });
    put(h, "SHIPTO", runtime::isNull(code) ? QString() : code);
    for (const Column& c : shipToFields)
        putColumn(shipTo, c.field, c.column);
    put(h, "CUSTDISC", int(q.quCustomerType));
    put(h, "PRICELIST", q.quPriceList);
    put(h, "PONUMBER", q.quPONumber);
    put(h, "TERRITORY", q.quTerritory);
    put(h, "TERMS", q.quTermsCode);
    put(h, "REFERENCE", q.quReference);
    put(h, "TYPE", 1);
    put(h, "ORDDATE", q.quDateTransfer.date());
    if (defaultsInt("mdUseDLRange") > 0 && eachLoc == 3 && !group.key.isEmpty())
        put(h, "EXPDATE", QDate::fromString(group.key, Qt::ISODate));
    else
        put(h, "EXPDATE", erpDate(q.quDateShip));
    put(h, "QTEXPDATE", erpDate(q.quDateExpire));
    if (!q.quShipToLoc.trimmed().isEmpty()) put(h, "SHIPTO", q.quShipToLoc);
    put(h, "SHIPVIA", q.quShipVia);
    put(h, "VIADESC", q.quShipViaDesc);
    put(h, "FOB", q.quFOBPoint);
    put(h, "LOCATION", orderLocation(group));
    put(h, "DESC", q.quDesc);
    if (oeRelease == "55A")
        guard([&] {
            const QString group = trimmed(h.get("CUSTGROUP"));
            h.put("CUSACCTSET", Fetch_AccountSetCustomer(group));
        });
    setStep("Transfer order header comments.");
    put(h, "COMMENT", headerComment(defaultsInt("anUseQuoteNum") != 0, order == 0, quoteComments));
    const QString* people[] = {&q.quSalesperson1, &q.quSalesperson2, &q.quSalesperson3,
                               &q.quSalesperson4, &q.quSalesperson5};
    const double splits[] = {q.quPercentSS1, q.quPercentSS2, q.quPercentSS3, q.quPercentSS4,
                             q.quPercentSS5};
    for (int n = 1; n <= 5; ++n)
        put(h, "SALESPER" + QString::number(n), *people[n - 1]);
    for (int n = 1; n <= 5; ++n)
        put(h, "SALESPLT" + QString::number(n), double(float(splits[n - 1])));
    put(h, "RECALCTAX", 1);
    put(h, "TAXGROUP", q.quTaxGroup);
    for (int n = 1; n <= 5; ++n) {
        if (taxAuthority(n).trimmed().isEmpty()) continue;
        put(h, "TAUTH" + QString::number(n), taxAuthority(n));
        put(h, "TCLASS" + QString::number(n), quoteTaxClass(n));
        put(h, "TEXEMPT" + QString::number(n), quoteRegNumber(n));
    }
    put(h, "GOCALCTAX", 1);
    put(h, "ORHOMECURR", q.quHomeCurr);
    bool multicurrency = false;
    guard([&] { multicurrency = currentSession().company().multicurrency != 0; });
    if (!multicurrency) return;
    put(h, "ORSOURCURR", q.quSourceCurr);
    if (q.quHomeCurr.trimmed() == q.quSourceCurr.trimmed()) return;
    if (q.quRateType.trimmed().isEmpty()) {
        // A rate that cannot be found stops this order rather than sending a rate of 0.
        guard([&] {
            const QString type = currentSession().company().rateType;
            q.quRateEx = currencyRate(type);
            q.quRateType = type;
        });
    }
    put(h, "ORRATETYPE", q.quRateType);
    put(h, "ORRATEDATE", erpDate(q.quRateDate));
    // Whole, as the quote's amounts were figured with it: a single would change its last digits.
    put(h, "ORRATE", q.quRateEx);
}

// ---- Optional fields

void QuoteTransfer::State::sendOptionalFields() {
    setStep("Transfer order header optional fields.");
    if (defaultsInt("mdOptFieldsOE") != 1) return;
    adodb::Recordset* rows = optFields;
    const bool older = oeRelease == "52A";
    const bool newer = modGeneral::exporting::isNewScheme(oeRelease);
    if (rows && (older || newer) && modGeneral::exporting::hasRows(*rows)) {
        const int position = rows->absolutePosition();
        erp::View* values = viewIndex.value("OE0522");
        for (guard([&] { rows->moveFirst(); }); !rows->eof(); guard([&] { rows->moveNext(); })) {
            if (older) {
                guard([&] { modGeneral::exporting::putFixed52(*header, kOrder52Fields, *rows); });
                continue;
            }
            // A row added in the grid and left without a field is no field of the order.
            if (trimmed(rows->value("OptField")).isEmpty()) continue;
            guard([&] { prepare(*values); });
            put(*values, "OPTFIELD", trimmed(rows->value("OptField")));
            guard([&] { modGeneral::exporting::putOptionalValue(*values, *rows); });
            guard([&] { values->insert(); });
        }
        guard([&] {
            if (position > 0) rows->setAbsolutePosition(position);
        });
    }
    if (g_intEngine == adodb::eDBPervasive) guard([&] { header->update(); });
}

// ---- Charges and comments

void QuoteTransfer::State::sendCharges() {
    if (g_udtMiscCharge.empty()) return;
    setStep("Transfer order details, Misc. Charges.");
    const int count = int(g_udtMiscCharge.size());
    for (int k = 0; k < count; ++k) {
        const bvMiscChargeInformation& c = g_udtMiscCharge[size_t(k)];
        const QString of = QString::number(k + 1) + " of " + QString::number(count);
        status("Transferring Quote " + orderNumber() + ", Misc. Charge " + of + ".");
        log(" ");
        log("Misc. Charge " + of + ".");
        log("Misc. Charge: " + c.ChargeCode + ", " + c.ChDesc + ".");
        setStep("Transfer quote details, Misc. Charges.");
        guard([&] { prepare(*detail); });
        put(*detail, "LINETYPE", 2);
        put(*detail, "MISCCHARGE", c.ChargeCode);
        put(*detail, "DESC",
            c.ChDesc.trimmed().isEmpty() ? modGeneral::Return_APChargeDesc(c.ChargeCode)
                                         : c.ChDesc);
        // The amount goes whole: narrowed to single precision a large one would lose cents.
        put(*detail, "EXTINVMISC", c.Amount);
        for (int n = 1; n <= 5; ++n)
            if (!taxAuthority(n).trimmed().isEmpty())
                put(*detail, "TBASE" + QString::number(n), c.Amount);
        if (oeRelease == "53A" || oeRelease == "54A") put(*detail, "MISCACCT", c.GLAccount);
        setStep("Transfer and insert quote details, Misc. Charges.");
        guard([&] { detail->insert(); });
        log("Misc. Charge transfer successful.");
    }
}

void QuoteTransfer::State::sendComments() {
    setStep("Transfer order details, Item comments/instructions.");
    adodb::Recordset rows;
    guard([&] {
        rows = quotedb::open(quotedb::text(
            "SELECT CoInType, CommIns FROM CommIns WHERE (QuoteID=? AND Line=?) ORDER BY "
            "CoInType, Number",
            {{"QuoteID", adodb::DataType::Integer, 0, g_udtQuote.QuoteID},
             {"Line", adodb::DataType::Integer, 0, lines.value("Line")}}));
    });
    if (!rows.isOpen() || (rows.bof() && rows.eof())) return;
    erp::View& comments = *viewIndex.value("OE0180");
    QVariant detailNumber;
    guard([&] { detailNumber = detail->get("DETAILNUM"); });
    // The ERP keeps comments in the order they come: first to last.
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        guard([&] { prepare(comments); });
        put(comments, "DETAILNUM", detailNumber);
        put(comments, "COINTYPE", rows.value("CoInType"));
        put(comments, "COIN", trimmed(rows.value("CommIns")));
        guard([&] { comments.insert(); });
    }
}

// ---- Item lines

void QuoteTransfer::State::sendLines(const OrderGroup& group) {
    setStep("Transfer order details, Items.");
    const int count = int(group.lines.size());
    int n = 0;
    // The ERP adds each line after the last, so the order holds the quote's lines in their order.
    for (int i = 0; i < count; ++i) {
        guard([&] { lines.setAbsolutePosition(group.lines[i]); });
        sendLine(++n, count);
        if (host.progress) host.progress(n, count);
    }
    if (host.progress) host.progress(0, count);
}

void QuoteTransfer::State::sendLine(int n, int count) {
    adodb::Recordset& l = lines;
    erp::View& d = *detail;
    const QString of = QString::number(n) + " of " + QString::number(count);
    status("Exporting Quote " + orderNumber() + ", Item Detail " + of + ".");
    log(" ");
    log("Item Detail " + of + ".");
    const QString apItem = trimmed(l.value("APItem"));
    const QString formatted = formattedItem(apItem);
    const QString desc = trimmed(l.value("deDesc"));
    log(desc.isEmpty() ? "Item: " + formatted + "."
                       : "Item: " + formatted + ", " + runtime::toText(l.value("deDesc")) + ".");
    const bool erpItem = runtime::toLong(l.value("deIType")) == 30;
    guard([&] { prepare(d); });
    put(d, "LINETYPE", 1);
    put(d, "ITEM", erpItem ? QVariant(formatted) : l.value("APItem"));
    if (addToItemLocation) {
        put(d, "ADDTOILOC", 1);
        guard([&] {
            modGeneral::Check_LocationForItem(trimmed(l.value("deLocation")),
                                              trimmed(d.get("ITEM")));
        });
    }
    put(d, "DESC",
        desc.isEmpty() ? QVariant(modGeneral::Return_APItemDesc(apItem)) : l.value("deDesc"));
    put(d, "PRICELIST", l.value("dePriceList"));
    QVariant category = l.value("deCategory");
    if (defaultsInt("Configure") == 9 && Load_CustNumber(g_udtQuote.AccPacID))
        category = runtime::toText(category) + "SCL";
    put(d, "CATEGORY", category);
    put(d, "LOCATION", l.value("deLocation"));
    put(d, "PICKSEQ", l.value("dePickingSeq"));
    const QVariant shipDate = l.value("deShipDate");
    if (!runtime::isNull(shipDate) && erpDate(shipDate.toDateTime()).isValid())
        put(d, "EXPDATE", shipDate.toDate());
    const double quantity = runtime::toNumber(l.value("deQuantity"));
    const bool verify = defaultsInt("mdQtyVerify") == 1 && erpItem;
    const LineQuantity planned = quantities.value(l.absolutePosition());
    const double toTransfer = planned.send;
    if (verify && !backOrder && planned.transferred < quantity) backOrder = true;
    put(d, "QTYORDERED", verify ? toTransfer : quantity);
    put(d, "ORIGQTY", quantity);
    put(d, "ORDUNIT", l.value("deUofM"));
    put(d, "UNITCONV", l.value("deConvFactor"));
    if (!decimals) guard([&] { decimals = currencyDecimals(); });
    if (!decimals) decimals = 2; // only a value the handler lets pass leaves it unknown
    const double factor = baseFactor(apItem, trimmed(l.value("dePriceList")));
    const double quoted = runtime::toNumber(l.value("deQuotedPrice"));
    const double price =
        quoted * (runtime::toNumber(l.value("deConvFactor")) / (factor == 0 ? 1 : factor));
    put(d, "UNITPRICE", runtime::roundAway(price, *decimals));
    const double cost = runtime::toNumber(l.value("deCost"));
    if (cost > -1) {
        put(d, "UNITCOST", runtime::roundAway(cost, *decimals));
        put(d, "USERCOSTMD", 1);
        put(d, "COSTUNIT", l.value("deUofM"));
    }
    put(d, "INVDISC", runtime::roundAway(runtime::toNumber(l.value("deDiscount")), *decimals));
    const bool knownRelease = knownOrderRelease();
    if (knownRelease) put(d, "DISCPER", l.value("deDiscPer"));
    bool override = false;
    // The price is compared as the line holds it: narrowed to single precision, a price such
    // as 2.10 would never equal its list price. No answer (a blank price list, item or
    // currency) is no override.
    if (erpItem)
        guard([&] {
            override =
                priceOverride(apItem, trimmed(l.value("dePriceList")), quoted).value_or(false);
        });
    put(d, "PRICEOVER", override ? 1 : 0);
    if (override) put(d, "PRIUNTPRC", l.value("deQuotedPrice"));
    for (int t = 1; t <= 5; ++t) {
        if (taxAuthority(t).trimmed().isEmpty()) continue;
        put(d, "TAUTH" + QString::number(t), taxAuthority(t).trimmed());
        put(d, "TCLASS" + QString::number(t), l.value("deTaxClass" + QString::number(t)));
        // A line without a value keeps what the prepared record holds.
        const QVariant included = l.value("deTaxIncl" + QString::number(t));
        if (!runtime::isNull(included))
            put(d, "TINCLUDED" + QString::number(t), runtime::val(runtime::toText(included)) != 0);
    }
    put(d, "COMMINST", runtime::toBool(l.value("deHasItemCom")));
    if (knownRelease) put(d, "CUSTITEMNO", l.value("deCustItem"));
    const bool insert = !(verify && toTransfer <= 0);
    if (insert) guard([&] { d.insert(); });
    put(*header, "INVNETWTX", 0);
    // A line not inserted has no detail of its own for its comments.
    if (insert && runtime::toBool(l.value("deHasItemCom"))) sendComments();
    log("Item Detail transfer successful.");
}

double QuoteTransfer::State::baseFactor(const QString& item, const QString& priceList) {
    const QString key = item + QChar(0x1f) + priceList;
    if (auto it = baseFactors.constFind(key); it != baseFactors.constEnd()) return *it;
    modGeneral::bvPriceLine priceLine;
    QString itemCurrency = currency;
    const double factor =
        modGeneral::Return_BaseConvFactor(item, priceList, itemCurrency, false, priceLine);
    baseFactors.insert(key, factor);
    return factor;
}

QString QuoteTransfer::State::formattedItem(const QString& item) {
    if (auto it = formattedItems.constFind(item); it != formattedItems.constEnd()) return *it;
    const QString formatted = modGeneral::Return_FormatItem(item);
    formattedItems.insert(item, formatted);
    return formatted;
}

std::optional<bool> QuoteTransfer::State::priceOverride(const QString& item,
                                                        const QString& priceList, double quoted) {
    const QString key =
        item + QChar(0x1f) + priceList + QChar(0x1f) + QString::number(quoted, 'g', 17);
    if (auto it = priceOverrides.constFind(key); it != priceOverrides.constEnd()) return *it;
    const std::optional<bool> over =
        modGeneral::Check_APPriceOverRide(currency, item, priceList, quoted);
    priceOverrides.insert(key, over);
    return over;
}

// ---- Commit, record, approval, hand-over

void QuoteTransfer::State::commit(const OrderGroup& group) {
    status(common::kErpProductName + " is validating Order " + orderNumber() +
           ", this might take a few minutes ...");
    log(" ");
    log("All details completed successfully.");
    log("Committing the Order header.");
    setStep("Committing the Order header.");
    // The number the ERP gave the order is kept before the insert: a run that fails between
    // the insert and the record finds the order by it instead of making another.
    guard([&] {
        intent::write(intent::Kind::Order, g_udtQuote.QuoteID, group.name, orderNumber(),
                      orderCustomer());
    });
    // An order the ERP refused must not count as made: its failure ends the order whatever
    // the run's state.
    try {
        header->insert();
    } catch (...) {
        success = false;
        try {
            intent::remove(intent::Kind::Order, g_udtQuote.QuoteID, group.name);
        } catch (...) {
            // A record left behind finds no order next time and goes then.
        }
        handle(std::current_exception());
    }
}

void QuoteTransfer::State::record(const OrderGroup& group) {
    setStep("Update the Bravanto database.");
    const QString number = orderNumber();
    bvQuoteInformation& q = g_udtQuote;
    QHash<int, double> sent;
    // Number, date, split row, what the lines sent and the intent's new state in one
    // transaction, before the order is changed any further: a retry then only completes it.
    try {
        adodb::Transaction t(quoteConnection());
        const quotedb::Param id{"QuoteID", adodb::DataType::Integer, 0, q.QuoteID};
        const quotedb::Param date = quotedb::dateParam("quDateTransfer", q.quDateTransfer);
        if (!splitRun) {
            // A quote that records another order keeps it: the claim found none, so this
            // never happens unless something outside the program wrote one.
            const quotedb::Param recorded{"quACCPACNum", adodb::DataType::Text, 50,
                                          number.left(50)};
            if (quotedb::execute(quotedb::text(
                    "UPDATE Quote SET quDateTransfer=?, quACCPACNum=? WHERE (QuoteID=? AND "
                    "(quACCPACNum IS NULL OR quACCPACNum='' OR quACCPACNum=?))",
                    {date, recorded, id, recorded})) == 0)
                throw runtime::Error(runtime::errInvalidCall,
                                     "The Quote records another order already.");
        } else {
            quotedb::execute(
                quotedb::text("UPDATE Quote SET quDateTransfer=? WHERE (QuoteID=?)", {date, id}));
            quotedb::execute(quotedb::text("INSERT INTO MultiTrans (QuoteID, RName) VALUES (?, ?)",
                                           {id, {"RName", adodb::DataType::Text, 20, group.name}}));
        }
        sent = recordLinesSent(group);
        intent::setMade(intent::Kind::Order, q.QuoteID, group.name);
        const int version = quotestore::raiseVersion(q.QuoteID);
        t.commit();
        q.quVersion = version;
    } catch (...) {
        handle(std::current_exception());
        throw AbandonOrder{};
    }
    showLinesSent(sent);
    if (!splitRun) q.quACCPACNum = number;
    if (host.recorded) host.recorded(number, !splitRun);
    setStep("Set the last order number.");
    noteNumber(number);
}

// Quantities are verified for ERP items only: an own item goes whole, and its line records so
// beside the ERP items' lines, which record what went. What a line still owes is then read alike
// everywhere.
QHash<int, double> QuoteTransfer::State::recordLinesSent(const OrderGroup& group) {
    QHash<int, double> sent;
    if (defaultsInt("mdQtyVerify") != 1) return sent;
    adodb::Batch writes(quoteConnection());
    for (int position : group.lines) {
        const QVariant line = lines.valueAt(position, "Line");
        const double transferred = runtime::toLong(lines.valueAt(position, "deIType")) == 31
                                       ? runtime::toNumber(lines.valueAt(position, "deQuantity"))
                                       : transferredOf(position);
        if (transferred == runtime::toNumber(lines.valueAt(position, "deQtyTransfer"))) continue;
        quotedb::add(
            writes, quotedb::text("UPDATE Details SET deQtyTransfer=? WHERE (QuoteID=? AND Line=?)",
                                  {{"deQtyTransfer", adodb::DataType::Decimal, 0, transferred},
                                   {"QuoteID", adodb::DataType::Integer, 0, g_udtQuote.QuoteID},
                                   {"Line", adodb::DataType::Integer, 0, line}}));
        sent.insert(int(runtime::toLong(line)), transferred);
    }
    if (!writes.isEmpty()) writes.execute();
    return sent;
}

void QuoteTransfer::State::noteNumber(const QString& number) {
    if (firstOrder) {
        orderNumbers[0] = number;
        firstOrder = false;
    } else if (orderNumbers[0] > number) {
        orderNumbers[0] = number;
    }
    if (orderNumbers[1] < number) orderNumbers[1] = number;
}

// The order's steps are done: its record says so for good. With the quote's last order, when
// every order was made and no back order is left, the quote is marked complete in the same
// write. The approval stays with the quote: a later run, its back order's too, sends it again.
void QuoteTransfer::State::finishOrder(const OrderGroup& group) {
    const bool completes = success && order == groups.size() - 1 && !backOrder;
    try {
        adodb::Transaction t(quoteConnection());
        intent::setDone(intent::Kind::Order, g_udtQuote.QuoteID, group.name);
        if (completes)
            quotedb::execute(
                quotedb::text("UPDATE Quote SET quComplete=1 WHERE (QuoteID=?)",
                              {{"QuoteID", adodb::DataType::Integer, 0, g_udtQuote.QuoteID}}));
        const int version = quotestore::raiseVersion(g_udtQuote.QuoteID);
        t.commit();
        g_udtQuote.quVersion = version;
    } catch (...) {
        handle(std::current_exception());
        throw AbandonOrder{};
    }
    if (!completes) return;
    g_udtQuote.quComplete = true;
    completeMarked = true;
}

void QuoteTransfer::State::approve() {
    bvQuoteInformation& q = g_udtQuote;
    if (defaultsInt("ccDoCredit") != 1 || !q.quOverCredit) return;
    // An order approved by an earlier run is not approved again.
    QString approvedBy;
    guard([&] { approvedBy = trimmed(header->get("APPROVEBY")); });
    if (!approvedBy.isEmpty()) return;
    log(" ");
    log("Adding Customer Credit authorization.");
    setStep("Adding Customer Credit authorization.");
    status(common::kErpProductName + " is updating the customer credit information ...");
    put(*header, "OVERCREDIT", 1);
    put(*header, "APPROVEBY", q.quCrApproval);
    put(*header, "APPPASSWRD", q.quCrApprPwd);
    put(*header, "ONHOLD", 0);
    guard([&] { header->update(); });
    put(*header, "ONHOLD", 0);
}

void QuoteTransfer::State::handOver() {
    if (defaultsInt("mdToWMS") != 1) return;
    // An order handed over by an earlier run is not handed over again.
    long handedOver = 0;
    guard([&] { handedOver = runtime::toLong(header->get("RBMODE")); });
    if (handedOver == 1) return;
    log(" ");
    log("Sending the order to WMS.");
    setStep("Sending the order to WMS.");
    status(common::kErpProductName + " is sending the order to WMS ...");
    try {
        handOverStep = true;
        put(*header, "RBMODE", 1);
        guard([&] { header->update(); });
    } catch (const AfterHandOver&) {
    }
    handOverStep = false;
}

} // namespace transfer
