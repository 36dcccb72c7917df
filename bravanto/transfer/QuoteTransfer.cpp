// The transfer run: views, order groups, the loop over the orders, the failure handler and
// what follows the last order.
#include "QuoteTransfer_internal.h"

#include "ExportSupport.h"
#include "QuoteOrders.h"
#include "modGeneral_transfer.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/pricing/modGeneral_pricing.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/quotedata/modGeneral_quote.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "common/ErrorReporting.h"
#include "common/ProductNames.h"
#include "platform/db/Connection.h"
#include "platform/erp/Error.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/ui/MsgBox.h"

#include <algorithm>
#include <utility>

namespace transfer {

namespace {

// One view and the companions it is composed with. The position in the list is the slot the ERP
// expects the companion in, so entries can't be reordered or dropped.
struct ViewId {
    const char* id;
    QStringList companions; // "" an empty slot
};

// The sets of order entry views that the releases need; openingOrder and compositions both choose
// by it and must agree for each value.
enum class Group { A, B, C };

// Releases are matched by their exact text, and whatever is not listed, an empty one included,
// falls to group A. A further release that needs the views of B or C has to be named here.
Group groupOf(const QString& release) {
    if (release == "53A" || release == "54A" || release == "55A") return Group::B;
    if (release == "56A" || release == "60A") return Group::C;
    return Group::A;
}

// Every id that compositions names for the same group must be in this list, because openViews
// looks the views up by id and calls compose on what it finds.
QStringList openingOrder(Group g) {
    QStringList ids{"OE0520", "OE0500", "OE0740", "OE0180", "OE0680"};
    if (g == Group::B)
        ids << "OE0526"
            << "OE0522"
            << "OE0501"
            << "OE0502"
            << "OE0504"
            << "OE0503";
    if (g == Group::C)
        ids << "OE0526"
            << "OE0522"
            << "OE0508"
            << "OE0507"
            << "OE0501"
            << "OE0502"
            << "OE0504"
            << "OE0506"
            << "OE0503";
    return ids;
}

// The same view takes different slots in different groups: OE0180 has OE0500 in its third slot in
// group A and in its second in B and C. Group C opens OE0680 but composes it with nothing, and the
// header's second slot, where A and B put it, stays empty.
std::vector<ViewId> compositions(Group g) {
    switch (g) {
    case Group::A:
        return {{"OE0520", {"OE0500", "OE0680", "OE0180", "OE0740", "", "", "", "", ""}},
                {"OE0500", {"OE0520", ""}},
                {"OE0740", {"OE0520", ""}},
                {"OE0180", {"OE0520", "", "OE0500"}},
                {"OE0680", {"OE0520", "", "OE0500"}}};
    case Group::B:
        return {{"OE0520", {"OE0500", "OE0680", "OE0180", "OE0740", "OE0526", "OE0522"}},
                {"OE0500", {"OE0520", "OE0501", "OE0503", "OE0502"}},
                {"OE0740", {"OE0520"}},
                {"OE0180", {"OE0520", "OE0500"}},
                {"OE0680", {"OE0520", "OE0500"}},
                {"OE0526", {"OE0520"}},
                {"OE0522", {"OE0520"}},
                {"OE0501", {"OE0500"}},
                {"OE0502", {"OE0500", "OE0504"}},
                {"OE0504", {"OE0502"}},
                {"OE0503", {"OE0500"}}};
    case Group::C:
        return {{"OE0520", {"OE0500", "", "OE0180", "OE0740", "OE0526", "OE0522"}},
                {"OE0500", {"OE0520", "OE0501", "OE0503", "OE0502", "OE0508", "OE0507"}},
                {"OE0740", {"OE0520"}},
                {"OE0180", {"OE0520", "OE0500"}},
                {"OE0526", {"OE0520"}},
                {"OE0522", {"OE0520"}},
                {"OE0508", {"OE0500"}},
                {"OE0507", {"OE0500"}},
                {"OE0501", {"OE0500"}},
                {"OE0502", {"OE0500", "OE0504", "OE0506"}},
                {"OE0504", {"OE0502"}},
                {"OE0506", {"OE0502"}},
                {"OE0503", {"OE0500"}}};
    }
    return {};
}

QString text(const QVariant& v) {
    return runtime::toText(v).trimmed();
}

// The ship-date key of a line: its day as text, empty for no date (the days that stand for
// none included).
QString dateKey(const QVariant& v) {
    if (runtime::isNull(v)) return {};
    const QDate d = v.toDate();
    if (!d.isValid() || d == runtime::noDate() || d == runtime::missingDate()) return {};
    // The ISO form is more than a key for comparing: formValueGroups parses it back into a date to
    // name the order.
    return d.toString(Qt::ISODate);
}

// Compares as text, both ends included, and expects value already trimmed. An empty start leaves
// the range open below. The range A to C holds B and C but not C1, and the range 1 to 20 does not
// hold 3, since 3 sorts after 20. An empty end admits only an empty value.
bool inRange(const QString& value, const QString& start, const QString& end) {
    if (!start.trimmed().isEmpty() && value < start.trimmed()) return false;
    return value <= end.trimmed();
}

} // namespace

// ---- State basics

void QuoteTransfer::State::log(const QString& line) {
    // While the orders are being formed the lines are held back, because forming may take place
    // before the run itself begins; writeFormingLog passes them on later.
    if (forming)
        formingLog << line;
    else if (host.log)
        host.log(line);
}

// The list is emptied before its lines are written, so a second call writes nothing. It has to run
// with forming cleared, or log would put the lines straight back in the list.
void QuoteTransfer::State::writeFormingLog() {
    for (const QString& line : std::exchange(formingLog, {}))
        log(line);
}

void QuoteTransfer::State::status(const QString& text) const {
    if (host.status) host.status(text);
}

bool QuoteTransfer::State::newRecords() const {
    return modGeneral::exporting::isNewScheme(oeRelease);
}

void QuoteTransfer::State::prepare(erp::View& view) const {
    modGeneral::exporting::prepareRecord(view, newRecords());
}

int QuoteTransfer::State::defaultsInt(const char* column) const {
    return quotestore::defaultsInt(column);
}

// The ERP takes a new order's number when it is first read: the read can fail as any write.
QString QuoteTransfer::State::orderNumber() {
    QString number;
    // The result stays empty when no header view is open, as after the run has dropped its views.
    if (header) guard([&] { number = text(header->get("ORDNUMBER")); });
    return number;
}

void QuoteTransfer::State::put(erp::View& view, const QString& field, const QVariant& value) {
    // A null is not sent at all, so the field keeps what the view already holds for it instead of
    // being blanked.
    if (runtime::isNull(value)) return;
    guard([&] { view.put(field, value); });
}

// Sorts a failure by where it shows. Entries in the ERP's error list come first, then a failed
// hand-over, then a type mismatch or invalid null, then everything else. It returns when the run
// may go on, throws AfterHandOver when the order stands but the hand-over failed, and throws
// AbandonOrder once success is false. Callers must be ready for both exceptions.
void QuoteTransfer::State::handle(std::exception_ptr failure) {
    const auto [number, description] = common::describeFailure(failure);
    erp::ErrorList* errors = g_objSession ? &g_objSession->errors() : nullptr;
    if (errors && !errors->isEmpty()) {
        log("** TRANSFER ERRORS **");
        for (const erp::ErrorEntry& e : errors->entries()) {
            // Entries of priority 1 and 2 are passed over and do not clear success. A list with
            // priorities 2 and 3 shows one box, for the 3; a list of 2 alone shows none, and the
            // run goes on if success was still true.
            if (e.priority >= 1 && e.priority <= 2) continue;
            log(QString::number(e.priority) + ": " + e.description);
            log("Transfer error information: " + step.trimmed());
            ui::MsgBox(QString::number(e.priority) + ": " + e.description +
                           "\r\n\nThe Quote Transfer has failed. Please check the errror "
                           "messages\r\nand try to resolve them.\r\n\n" +
                           step.trimmed() +
                           "\r\n\nPlease contact Corvanel if this error occurs frequently.",
                       ui::vbCritical | ui::vbOKOnly,
                       "Transferring to " + common::kErpProductName + " Error");
            success = false;
        }
        // Emptied so that the next failure is not reported with the entries of this one.
        errors->clear();
        log(" ");
    } else if (handOverStep) {
        ui::MsgBox("An error occured while attempting to transfer the Quote to WMS OE.\r\n"
                   "Please ensure that WMS is installed and active for the current "
                   "company.\r\n\nThe transfer to Sage Accpac OE was successful.",
                   ui::vbExclamation | ui::vbOKOnly, "WMS Transfer Error");
        // Cleared before the throw, so that a later failure is not taken for one of the hand-over.
        // success is left as it is, because the ERP order itself was made.
        handOverStep = false;
        throw AfterHandOver{};
    } else if (number == erp::errTypeMismatch || number == runtime::errInvalidNull) {
        // With no ERP entry behind it, a mismatch or a null where a value was needed does not fail
        // the order: the failure is dropped and success stays untouched.
        return;
    } else {
        modGeneral::ErrorMessenger(number, description, step.trimmed(),
                                   QStringLiteral("frmMain.Transfer_Quote"));
        success = false;
    }
    if (success) return;
    // Tells an automatic run that this quote failed; it is set before the throw, which leaves the
    // function.
    if (g_bolAutoTransfer) g_bolAutoTransferError = true;
    throw AbandonOrder{};
}

// ---- Views

bool QuoteTransfer::State::openViews() {
    // The views are opened in one pass and composed in a second, since a view can only be given
    // companions that already exist. The views list owns them; viewIndex, header and detail are
    // plain pointers into it.
    const Group g = groupOf(oeRelease);
    try {
        for (const QString& id : openingOrder(g)) {
            views.push_back(currentSession().openView(id, "OE"));
            viewIndex.insert(id, views.back().get());
        }
        for (const ViewId& c : compositions(g)) {
            QList<erp::View*> companions;
            // An empty slot's id was never opened, so the lookup gives a null pointer, and the
            // companions after it keep their positions.
            for (const QString& id : c.companions)
                companions.append(viewIndex.value(id));
            viewIndex.value(c.id)->compose(companions);
        }
    } catch (...) {
        // Set before handle is called. handle ends by throwing once success is false, and as there
        // is no order to abandon yet, both of its exceptions stop here and the caller just gets
        // false.
        success = false;
        writeFormingLog();
        try {
            handle(std::current_exception());
        } catch (const AbandonOrder&) {
        } catch (const AfterHandOver&) {
        }
        return false;
    }
    header = viewIndex.value("OE0520");
    detail = viewIndex.value("OE0500");
    return true;
}

// ---- Order groups

bool QuoteTransfer::State::readLines() {
    return modGeneral::reporter().run(QStringLiteral("frmMain.Transfer_Quote"), [&] {
        lines = quotedb::open(
            quotedb::text("SELECT * FROM Details WHERE (QuoteID=? AND deDType=20) ORDER BY Line",
                          {{"QuoteID", adodb::DataType::Integer, 0, g_udtQuote.QuoteID}}));
        // Cut off from the connection, the rows can be visited again by position while the orders
        // are formed and sent, whatever else the connection does meanwhile.
        lines.disconnect();
    });
}

// Starts from nothing each time, so it can be called again for the same quote. Split modes 0 and 3
// make one order per location or per ship date found on the lines; 1 and 2 make one per configured
// location range or picking sequence range.
bool QuoteTransfer::State::formGroups() {
    groups.clear();
    withoutValue.clear();
    chargeOrder = 0;
    splitLabel.clear();
    eachLoc = defaultsInt("mdEachLoc");
    QList<int> all;
    // Groups hold positions in the lines recordset, counted from 1 as setAbsolutePosition takes
    // them, and not the values of the Line column.
    for (int i = 1; i <= lines.recordCount(); ++i)
        all << i;
    // Splitting is switched off: one order without a name takes all the lines, and eachLoc has no
    // say in it.
    if (defaultsInt("mdUseDLRange") == 0) {
        groups.append({QString(), QString(), all});
        log("One order to transfer.");
        return true;
    }
    if (eachLoc == 0 || eachLoc == 3) return formValueGroups(all);
    if (eachLoc != 1 && eachLoc != 2) {
        log("** ERROR **");
        log("The split mode " + QString::number(eachLoc) + " of the company settings is unknown.");
        ui::MsgBox("The orders cannot be formed: the split mode of the company settings is "
                   "unknown.\r\nPlease check the company defaults and try the transfer again.",
                   ui::vbExclamation | ui::vbOKOnly, "Order Split Unknown");
        return false;
    }
    return formRangeGroups(all);
}

// One order per location or expected ship date of the lines.
bool QuoteTransfer::State::formValueGroups(const QList<int>& all) {
    const bool byDate = eachLoc == 3;
    splitLabel = byDate ? QStringLiteral("expected Shipping date") : QString();
    // The quote's own value stands in for lines that have none, and it also marks which order is
    // the quote's own when the charges are placed.
    const QString quoteKey =
        byDate ? dateKey(g_udtQuote.quDateShip) : g_udtQuote.quLocation.trimmed();
    QList<int> keyless;
    // The quote's own order takes the charges only when a line after the one that made it
    // finds it among the orders.
    bool quoteGroup = false;
    for (int p : all) {
        QString key =
            byDate ? dateKey(lineValue(p, "deShipDate")) : text(lineValue(p, "deLocation"));
        // A line without its own value ships with the quote's, so it goes in the quote's
        // order: every order of a split has a name to be recorded under.
        if (key.isEmpty()) {
            key = quoteKey;
            (key.isEmpty() ? keyless : withoutValue) << p;
        }
        // Asked before this line's own group is added. With the quote at A, lines A, B turn it
        // true at the second line. Lines B, A leave it false, because A joins only after the test,
        // and chargeOrder stays 0, which is B's order.
        if (!groups.isEmpty() && !quoteGroup)
            quoteGroup = std::any_of(groups.cbegin(), groups.cend(),
                                     [&](const OrderGroup& g) { return g.key == quoteKey; });
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const OrderGroup& g) { return g.key == key; });
        if (it == groups.end()) {
            groups.append({key, key, {}});
            it = groups.end() - 1;
        }
        it->lines << p;
    }
    // A quote without item lines ends here with a subscript error, which the reporter around
    // formGroups receives, and no empty order is formed.
    if (groups.isEmpty()) throw runtime::Error::standard(runtime::errSubscript);
    // Lines without any key are accepted when they are the whole quote, since one order needs no
    // name. Two such lines form one group and pass; one such line beside a line at B makes two
    // groups and is refused.
    if (!keyless.isEmpty() && groups.size() > 1) {
        refuseLines(keyless,
                    byDate ? QStringLiteral("Expected Shipping Date") : QStringLiteral("Location"));
        return false;
    }
    chargeOrder = 0;
    for (int i = 0; quoteGroup && i < groups.size(); ++i)
        if (groups[i].key == quoteKey) chargeOrder = i;
    // By location the name is the key itself; by date it is the key without dashes, so 2030-01-05
    // becomes 20300105. An empty key parses to no date and gives an empty name.
    for (OrderGroup& g : groups)
        if (byDate) g.name = QDate::fromString(g.key, Qt::ISODate).toString("yyyyMMdd");
    if (groups.size() < 2) {
        log("One order to transfer.");
    } else {
        log(QString::number(groups.size()) + " possible orders to transfer.");
        log(byDate ? "Orders split by Item Expected Shipping Date." : "Orders split by Location.");
    }
    return true;
}

// One order per location or picking-sequence range.
bool QuoteTransfer::State::formRangeGroups(const QList<int>& all) {
    const bool locations = eachLoc == 1;
    adodb::Recordset ranges;
    modGeneral::Get_LocationRange(ranges, locations ? 0 : 1);
    splitLabel = locations ? QStringLiteral("Location Range") : QStringLiteral("Picking Sequence");
    const QString message =
        locations ? QStringLiteral("There are no Location Ranges configured or they are corrupt.")
                  : QStringLiteral(
                        "There are no Picking Sequence Ranges configured or they are corrupt.");
    // Without ranges the user may still send everything as one unnamed order. No is the default
    // button, so pressing Enter does not merge the lines by accident, and chargeOrder keeps the 0
    // that formGroups set.
    if (!ranges.isOpen() || (ranges.bof() && ranges.eof())) {
        log(message);
        const int answer = ui::MsgBox(
            message + "\r\nDo you want to continue with all details in one Order?",
            ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2,
            locations ? "Location Ranges Not Found." : "Picking Sequence Ranges Not Found.");
        if (answer != ui::vbYes) {
            log("Transfer aborted.");
            return false;
        }
        log("Continue with all details in one order.");
        groups.append({QString(), QString(), all});
        return true;
    }
    const char* column = locations ? "deLocation" : "dePickingSeq";
    // One group per range, in the order of the rows, even for ranges that get no line. The loops
    // below count r along with the rows and use it as the index into groups, so neither side may
    // be filtered or sorted alone.
    for (ranges.moveFirst(); !ranges.eof(); ranges.moveNext())
        groups.append({text(ranges.value("RName")), QString(), {}});
    if (groups.size() == 1) {
        // One range is one order of every item line, whatever the range holds.
        groups[0].lines = all;
    } else {
        // Lines outside every range would reach no order: they stop the transfer instead.
        QList<int> outside;
        for (int p : all) {
            const QString v = text(lineValue(p, column));
            int r = 0;
            // The break leaves the recordset on the matching row, so standing at its end
            // afterwards means no range held the value. With ranges A to F and D to K, a line at D
            // goes to the first.
            for (ranges.moveFirst(); !ranges.eof(); ranges.moveNext(), ++r)
                if (inRange(v, text(ranges.value("RStart")), text(ranges.value("REnd")))) break;
            if (ranges.eof())
                outside << p;
            else
                groups[r].lines << p; // a line goes to the first range that holds it
        }
        if (!outside.isEmpty()) {
            const QStringList numbers = lineNumbers(outside);
            log("** ERROR **");
            log("Detail lines outside every " + splitLabel + ": " + numbers.join(", ") + ".");
            log("Transfer aborted.");
            ui::MsgBox("The detail lines " + numbers.join(", ") + " are in no " + splitLabel +
                           ".\r\nPlease check the ranges or the lines and try the transfer again.",
                       ui::vbExclamation | ui::vbOKOnly, "Detail Lines Outside the Ranges");
            return false;
        }
    }
    chargeOrder = 0;
    bool quoteRange = false;
    if (locations) {
        int r = 0;
        // Finds the first range that holds the quote's own location. Picking sequence ranges have
        // nothing on the quote to compare, so for them chargeOrder stays 0 at this point.
        for (ranges.moveFirst(); !ranges.eof(); ranges.moveNext(), ++r) {
            if (!inRange(g_udtQuote.quLocation.trimmed(), text(ranges.value("RStart")),
                         text(ranges.value("REnd"))))
                continue;
            chargeOrder = r;
            quoteRange = true;
            break;
        }
    }
    // The charges go with an order that is made: a range that holds no line makes none.
    if (groups[chargeOrder].lines.isEmpty()) {
        const auto filled = std::find_if(groups.cbegin(), groups.cend(),
                                         [](const OrderGroup& g) { return !g.lines.isEmpty(); });
        if (filled != groups.cend()) chargeOrder = int(filled - groups.cbegin());
    }
    if (quoteRange)
        log("Any Misc. Charges will be added to " + splitLabel + " " + groups[chargeOrder].name +
            ".");
    // A single order is not a split and carries no name, the same as when splitting is off.
    if (groups.size() == 1) groups[0].name.clear();
    if (groups.size() < 2) {
        log("One order to transfer.");
    } else {
        log(QString::number(groups.size()) + " possible orders to transfer.");
        log("Orders split by " + splitLabel + ".");
    }
    return true;
}

// Moves the current row of lines, so no caller may count on the row it stood on before the call.
QVariant QuoteTransfer::State::lineValue(int position, const char* column) {
    lines.setAbsolutePosition(position);
    return lines.value(column);
}

// Turns positions into the Line values stored with the lines, for the log and the message boxes.
QStringList QuoteTransfer::State::lineNumbers(const QList<int>& positions) {
    QStringList numbers;
    for (int p : positions)
        numbers << text(lineValue(p, "Line"));
    return numbers;
}

// The location an order's lines ship from when they name none: the ERP gives such a line its
// order's.
QString QuoteTransfer::State::orderLocation(const OrderGroup& group) const {
    // Both tests are needed: eachLoc can be 0 while splitting is switched off, and then the group
    // has no location of its own. Orders split by range or by date take the quote's location too.
    const bool byLocation = defaultsInt("mdUseDLRange") > 0 && eachLoc == 0;
    return byLocation && !group.key.isEmpty() ? group.key : g_udtQuote.quLocation;
}

// Every line sent ships from a location: a line without one, in an order without one, stops the
// transfer before anything reaches the ERP.
bool QuoteTransfer::State::linesHaveLocations() {
    QList<int> without;
    for (const OrderGroup& g : groups) {
        if (!orderLocation(g).trimmed().isEmpty()) continue;
        for (int p : g.lines)
            if (text(lineValue(p, "deLocation")).isEmpty()) without << p;
    }
    if (without.isEmpty()) return true;
    std::sort(without.begin(), without.end());
    refuseLines(without, QStringLiteral("Location"));
    return false;
}

// Lines that have no value of their own to split by, in a quote that has none either.
void QuoteTransfer::State::refuseLines(const QList<int>& positions, const QString& what) {
    // Only logs and shows the refusal; the caller has to return false itself to stop the forming.
    const QStringList numbers = lineNumbers(positions);
    log("** ERROR **");
    log("Detail lines without a " + what + ": " + numbers.join(", ") + ".");
    log("Transfer aborted.");
    const bool one = numbers.size() == 1;
    ui::MsgBox((one ? "The detail line " : "The detail lines ") + numbers.join(", ") +
                   (one ? " has no " : " have no ") + what + ", and the Quote has none for " +
                   (one ? "it" : "them") +
                   " to take.\r\nPlease enter one on the lines or on the Quote and try the "
                   "transfer again.",
               ui::vbExclamation | ui::vbOKOnly, what + " Missing");
}

// ---- The run

QuoteTransfer::QuoteTransfer(Host host, QString oeRelease, adodb::Recordset* optFields)
    : d(std::make_unique<State>()) {
    d->host = std::move(host);
    d->oeRelease = std::move(oeRelease);
    // Kept as a bare pointer, so the caller's recordset has to live as long as the transfer uses
    // it.
    d->optFields = optFields;
}

// Defined here because deleting State through the unique_ptr needs its full definition, which this
// source has.
QuoteTransfer::~QuoteTransfer() = default;

Refusal QuoteTransfer::refusal() const {
    return d->refusal;
}

const QString& QuoteTransfer::refusalText() const {
    return d->refusalText;
}

// May be called before run, which calls it again: once the claim is held, a further call returns
// true without touching the database. A database failure is reported and leaves the result false.
bool QuoteTransfer::claim() {
    State& s = *d;
    if (s.claim) return true;
    bool claimed = false;
    modGeneral::reporter().run(QStringLiteral("frmMain.Transfer_Quote"),
                               [&] { claimed = s.takeClaim(); });
    return claimed;
}

// The quote is transferred only from what the database holds, read under the claim: another
// workstation's orders are never made again, and a quote changed since it was read here is not
// sent as this window holds it. The claim raises the quote's version, so a window that read
// the quote before it can no longer save over the transfer.
bool QuoteTransfer::State::takeClaim() {
    bvQuoteInformation& q = g_udtQuote;
    const QString quote = "Quote " + q.QuoteNumber.trimmed();
    // Held in a local until all the checks have passed, so every other way out of the function, an
    // exception included, gives the claim up.
    auto held = std::make_unique<intent::Claim>(intent::Kind::Order, q.QuoteID,
                                                QStringLiteral("Quote"), QStringLiteral("QuoteID"));
    if (!held->held()) {
        refuse(Refusal::UnderWayElsewhere, "Quote Being Transferred",
               quote + " is being transferred to " + common::kErpProductName +
                   " on another workstation; no order was made here.");
        return false;
    }
    const quotestore::StoredQuote stored = quotestore::storedQuote(held->row());
    // A record in state Made counts both as made and as pending: its order exists but steps are
    // left. Records Done and Sending therefore give pending and the transfer is taken up again,
    // while Done and Done on a quote with the won status count as ended.
    const bool made =
        std::any_of(held->stored().cbegin(), held->stored().cend(),
                    [](const intent::Record& r) { return r.state != intent::State::Sending; });
    const bool pending =
        std::any_of(held->stored().cbegin(), held->stored().cend(),
                    [](const intent::Record& r) { return r.state != intent::State::Done; });
    // A transfer that ended, as a quote read after it holds it (an automatic run's list is read
    // before): nothing of it is left to do, and its documents are not printed again.
    const bool ended = stored.found && !pending &&
                       stored.row.QuoteStatusID == quotestore::defaultsInt("qdStatusWon") &&
                       (made || !stored.row.quACCPACNum.trimmed().isEmpty());
    if (stored.found && !stored.changedSince(q) && !ended) {
        // The new version reaches g_udtQuote only after the commit, so a failed commit leaves the
        // quote in memory as it was read. The claim is moved to its member last, which is what
        // marks it as taken.
        const int version = quotestore::raiseVersion(q.QuoteID);
        held->commit();
        q.quVersion = version;
        storedNumber = stored.row.quACCPACNum.trimmed();
        claim = std::move(held);
        return true;
    }
    // Read while the claim is still held; the text is complete before the claim is released and
    // the box opens.
    const QString orders = stored.found ? ordersPhrase(stored.row) : QString();
    // Nothing is held while the user reads why.
    held.reset();
    if (!stored.found)
        refuse(Refusal::ChangedElsewhere, "Quote Deleted on Another Workstation",
               quote + " was deleted on another workstation; nothing was transferred.",
               QStringLiteral("The window is now cleared."));
    else if (made || ended || stored.transferredSince(q))
        refuse(Refusal::TransferredElsewhere, "Quote Already Transferred",
               quote + " was transferred to " + common::kErpProductName + orders +
                   " on another workstation; no other order was made.");
    else
        refuse(Refusal::ChangedElsewhere, "Quote Changed on Another Workstation",
               quote + " was changed on another workstation after you opened it; nothing "
                       "was transferred. Check it and transfer it again.");
    return false;
}

void QuoteTransfer::State::refuse(Refusal why, const QString& title, const QString& text,
                                  const QString& closing) {
    // The reason and text are stored before the box is shown, for refusal and refusalText to
    // return afterwards. The held-back forming lines are written first, which keeps the log in the
    // order things happened.
    refusal = why;
    refusalText = text;
    success = false;
    writeFormingLog();
    log("** ERROR **");
    log(text);
    log("Transfer aborted.");
    ui::MsgBox(text + "\r\n\r\n" + closing, ui::vbExclamation | ui::vbOKOnly, title);
    if (g_bolAutoTransfer) g_bolAutoTransferError = true;
}

const QList<OrderResult>& QuoteTransfer::orders() const {
    return d->results;
}

const QStringList& QuoteTransfer::orderNumbers() const {
    return d->orderNumbers;
}

// Can be called ahead of run, to learn how the quote splits; run calls it only when the orders are
// not formed yet. Nothing is sent to the ERP here.
bool QuoteTransfer::formOrders() {
    d->setStep("Determining the number of orders to create.");
    if (!d->readLines()) return false;
    bool formed = false;
    d->formingLog.clear();
    d->forming = true;
    modGeneral::reporter().run(QStringLiteral("frmMain.Transfer_Quote"),
                               [&] { formed = d->formGroups() && d->linesHaveLocations(); });
    d->forming = false;
    // On success the held-back lines stay in formingLog until the run writes them; on failure no
    // run follows, so they are written at once.
    d->formed = formed;
    if (!formed) d->writeFormingLog();
    return formed;
}

void QuoteTransfer::State::fetchAddresses() {
    setStep("Fetching Bill To and Ship To information.");
    log("Fetching Bill To and Ship To information.");
    writeFormingLog();
    const bvQuoteInformation& q = g_udtQuote;
    // Bill To and Ship To are chosen separately: the address picked on the quote first, then the
    // ERP customer's when CustFrom is 0, else the own customer's default. With BillToID 0,
    // ShipToID 12 and CustFrom 0, the bill goes to the ERP customer's address and the goods to
    // address 12.
    if (q.BillToID != 0)
        modGeneral::Fetch_BVBillTo(billTo, q.BillToID);
    else if (q.CustFrom == 0)
        modGeneral::Fetch_ACCPACBillTo(q.AccPacID, billTo);
    else
        modGeneral::Fetch_BVBDefaultAddress(q.CustomerID, billTo);
    if (q.ShipToID != 0)
        modGeneral::Fetch_BVShipTo(shipTo, q.ShipToID);
    else if (q.CustFrom == 0)
        modGeneral::Fetch_ACCPACShipTo(q.AccPacID, shipTo, q.quShipToLoc);
    else
        modGeneral::Fetch_BVSDefaultAddress(q.CustomerID, shipTo);
}

// Runs in a fixed order: form the orders, claim the quote, open the views, read what all orders
// share, send each order, then finish the quote. The first three return early on failure, before
// any order is sent; from there on success carries the result to the end.
bool QuoteTransfer::run(bool& split) {
    State& s = *d;
    s.success = false;
    s.completeMarked = false;
    if (!s.formed && !formOrders()) return false;
    if (!claim()) return false;
    // The orders are written; what their lines read (items, prices, the customer's addresses,
    // charges, rates) is not, and is read once for the whole quote.
    const modGeneral::SharedErpReads reads;
    if (!s.openViews()) return false;
    s.success = true;
    s.splitRun = s.groups.size() > 1;
    s.results.clear();
    try {
        s.guard([&] { s.fetchAddresses(); });
        s.guard([&] {
            s.currency = g_bolMultiCurrIC ? g_udtQuote.quCurCode.trimmed()
                                          : currentSession().company().homeCurrency;
        });
        s.setStep("Prepare Quote comments for possible export.");
        if (g_udtQuote.quCommNote == 1)
            s.guard([&] { s.quoteComments = Return_QuoteComments(g_udtQuote.QuoteID); });
        s.orderNumbers = QStringList{QString(), QString()};
        s.firstOrder = true;
        // Has to come before the first sendOrder, because it takes lines out of the groups that
        // are about to be sent.
        if (s.splitRun) s.adoptUnnamedOrder();
        s.log(" ");
        s.log("Beginning transfer of Orders...");
        s.setStep("Beginning transfer of Orders.");
    } catch (const AbandonOrder&) {
    } catch (const AfterHandOver&) {
    }
    if (s.success) {
        // The loop does not test success between orders; needAnOrder and finishQuote take it into
        // account after the last one. split is set before sendOrder, so the caller learns of a
        // split even when its first order fails.
        for (int i = 0; i < s.groups.size(); ++i) {
            s.order = i;
            s.log(" ");
            if (s.splitRun) split = true;
            s.sendOrder(i);
            if (i > 0 && i < s.groups.size() - 1) s.log("Continuing with the next Order...");
        }
        if (s.success) s.needAnOrder();
    }
    s.writeFormingLog();
    s.finishQuote();
    s.setStep("Object clean up.");
    // The plain pointers go before the views they point to are destroyed, so nothing is left
    // pointing at a closed view.
    s.header = s.detail = nullptr;
    s.viewIndex.clear();
    s.views.clear();
    return s.success;
}

// Runs before lines without a location or ship date went in the quote's order sent them in an
// order of their own without a name, which they could not record. The ERP's order of such a
// run is recorded now, and its lines are not sent again.
void QuoteTransfer::State::adoptUnnamedOrder() {
    if (withoutValue.isEmpty()) return;
    const int quote = g_udtQuote.QuoteID;
    std::optional<intent::Record> earlier;
    guard([&] { earlier = intent::find(intent::Kind::Order, quote, QString()); });
    // Only a record still Sending leaves open whether its order exists; openOrder settles that
    // below.
    if (!earlier || earlier->state != intent::State::Sending) return;
    setStep("Check if order has already been transferred successfully.");
    const bool made = openOrder(*earlier, false);
    // The header is cancelled in both cases, before the next order uses the same view. If the ERP
    // holds the order its record becomes Done; otherwise the record is removed and the lines go
    // out with the groups they are in now.
    guard([&] {
        header->cancel();
        if (made)
            intent::setDone(intent::Kind::Order, quote, QString());
        else
            intent::remove(intent::Kind::Order, quote, QString());
    });
    if (!made) return;
    log("Order " + earlier->number +
        " was made by an earlier transfer of the lines without their own " +
        (eachLoc == 3 ? "expected Shipping date" : "Location") + "; it is recorded now.");
    noteNumber(earlier->number);
    // A group that holds positions 1, 2 and 5 keeps only 1 when 2 and 5 had no value of their own.
    // A group emptied this way stays in the list, so chargeOrder still points at the same order.
    for (OrderGroup& g : groups)
        for (int p : withoutValue)
            g.lines.removeOne(p);
}

// A quote is transferred into an order: when none of its orders was made, now or before, because
// no line had anything to send, the transfer fails and says so.
void QuoteTransfer::State::needAnOrder() {
    // One result of another kind is enough to pass, so an order made by an earlier transfer counts
    // as well. An empty results list fails like one that holds nothing but orders without lines.
    for (const OrderResult& r : results)
        if (r.outcome != OrderOutcome::NoLines && r.outcome != OrderOutcome::NothingToSend) return;
    success = false;
    log(" ");
    log("** ERROR **");
    log("No order was created: no item line of the Quote has a quantity to transfer now.");
    ui::MsgBox("No item line of the Quote has a quantity to transfer now, so no order was "
               "created in " +
                   common::kErpProductName + ".\r\nThe Quote was not transferred.",
               ui::vbExclamation | ui::vbOKOnly, "Nothing to Transfer");
}

// One statement on the quote's row, by its key, raising its version.
bool QuoteTransfer::State::writeQuote(const char* sql) {
    // The statement must take one parameter, the quote's id. It commits together with the raised
    // version, and the version in memory follows only after that, so a refused write leaves the
    // two in step.
    return modGeneral::reporter().run(QStringLiteral("frmMain.Transfer_Quote"), [&] {
        adodb::Transaction t(quoteConnection());
        quotedb::execute(quotedb::text(
            sql, {{"QuoteID", adodb::DataType::Integer, 0, g_udtQuote.QuoteID}}));
        const int version = quotestore::raiseVersion(g_udtQuote.QuoteID);
        t.commit();
        g_udtQuote.quVersion = version;
    });
}

// Runs after failed transfers too, but then changes nothing on the quote and leaves its MultiTrans
// rows where they are.
void QuoteTransfer::State::finishQuote() {
    setStep("Check to create a back order quote.");
    // A quote is marked complete, or followed by its back order, only when every order was made.
    if (!success) {
    } else if (backOrder) {
        // With a back order pending and mdBackOrder other than 1, no follow-up quote is made, and
        // this quote is not marked complete either.
        if (defaultsInt("mdBackOrder") == 1) modGeneral::AddNew_BackOrderQuote();
    } else if (!completeMarked) {
        // The flag in memory changes only once the database has taken the update, so both say the
        // same after a failure.
        if (writeQuote("UPDATE Quote SET quComplete=1 WHERE (QuoteID=?)"))
            g_udtQuote.quComplete = true;
    }
    setStep("Delete the temporary split orders.");
    if (splitRun && success)
        modGeneral::reporter().run(QStringLiteral("frmMain.Transfer_Quote"), [&] {
            quotedb::execute(
                quotedb::text("DELETE FROM MultiTrans WHERE (QuoteID=?)",
                              {{"QuoteID", adodb::DataType::Integer, 0, g_udtQuote.QuoteID}}));
        });
}

} // namespace transfer
