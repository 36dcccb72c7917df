#include "SampleQuotes.h"

#include "bravanto/Globals.h"
#include "bravanto/import/ImportQuotes.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/quotedata/modGeneral_quote.h"
#include "bravanto/shell/SignedOn.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_start_signon.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/erp/Filter.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"

#include <QDate>
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace demo {
namespace {

constexpr int kQuotes = 30;      // first quotes of their families
constexpr int kRevisedEvery = 6; // every sixth open quote gets a second revision

const char* const kUsers[] = {"SALES1", "SALES2"};
const char* const kTopics[] = {"Spring restock",     "Shop fit-out",       "Site tools",
                               "Fastener reorder",   "Seasonal display",   "Contractor kit",
                               "Warehouse shelving", "Trade counter order"};
const char* const kComments[] = {"Prices include delivery to site.",
                                 "Quantities as discussed on the phone.",
                                 "Please confirm the delivery date with the warehouse."};

// The option lists the quote window offers: code, name, description. A reason has no name.
struct Option {
    const char* code;
    const char* name;
    const char* description;
};
const Option kTypes[] = {{"STD", "Standard", "Standard quote"},
                         {"PROJ", "Project", "Quote for a customer's project"},
                         {"REPL", "Replenishment", "Regular replenishment of stock"}};
const Option kConfidences[] = {{"HIGH", "High", "The customer is likely to accept"},
                               {"MED", "Medium", "The customer is comparing offers"},
                               {"LOW", "Low", "The customer is only asking prices"}};
const Option kReasons[] = {{"PRICE", nullptr, "Our price was too high"},
                           {"DELIVERY", nullptr, "The delivery time was too long"},
                           {"COMPETE", nullptr, "The customer bought from a competitor"}};

// The company's own customers and items, which the ERP does not have yet.
struct OwnCustomer {
    const char *number, *shortName, *name, *address, *city, *postal, *phone, *contact, *email,
        *group, *priceList, *terms;
};
const OwnCustomer kOwnCustomers[] = {
    {"C1001", "HARBOURSID", "Harbourside Renovations", "18 Wharf Road", "Vancouver", "V6B 1A1",
     "6045552001", "Mara Lind", "mara@harbourside.example", "RTL", "RETAIL", "N30"},
    {"C1002", "NORTHSHORE", "Northshore Builders", "240 Marine Drive", "North Vancouver", "V7M 1A3",
     "6045552002", "Tom Reyes", "tom@northshore.example", "WHL", "WHSL", "N60"}};

struct OwnItem {
    const char *number, *description, *category, *unit;
    double retail, wholesale, cost;
};
const OwnItem kOwnItems[] = {{"FA-9901", "Deck screw pack 500", "FAST", "BOX", 48.00, 41.50, 22.40},
                             {"PA-9902", "Exterior stain 4 L", "PAINT", "EA", 64.95, 55.00, 31.20}};

// Which outcome a sample has, by its place in the list: mostly open, some won, lost, expired.
enum class Outcome { Open, Won, Lost, Expired };
Outcome outcomeOf(int i) {
    static const Outcome pattern[] = {Outcome::Open, Outcome::Won,  Outcome::Open,
                                      Outcome::Lost, Outcome::Open, Outcome::Expired};
    return pattern[i % 6];
}

int statusOf(Outcome o) {
    switch (o) {
    case Outcome::Won:
        return quotestore::defaultsInt("qdStatusWon");
    case Outcome::Lost:
        return quotestore::defaultsInt("qdStatusLost");
    case Outcome::Expired:
        return quotestore::defaultsInt("qdStatusExpire");
    case Outcome::Open:
        break;
    }
    return quotestore::defaultsInt("qdStatusOpen");
}

// The first values of a column of an ERP view, in key order; only active records.
QStringList activeKeys(const QString& viewId, const QString& module, const QString& key,
                       const QString& inactiveField, const QString& inactiveValue, int most) {
    std::unique_ptr<erp::View> view = currentSession().openView(viewId, module);
    view->browse(QString(), true);
    QStringList keys;
    while (keys.size() < most && view->fetch())
        if (view->get(inactiveField).toString().trimmed() != inactiveValue)
            keys << view->get(key).toString().trimmed();
    return keys;
}

// Twelve active items of the kinds any customer may be quoted (the clearance and
// not-to-catalogue categories are offered only to some), spread over the item list.
QStringList demoItems() {
    std::unique_ptr<erp::View> view = currentSession().openView("IC0310", "IC");
    view->browse(QString(), true);
    QStringList all;
    while (view->fetch()) {
        const QString category = view->get("CATEGORY").toString().trimmed();
        if (view->get("INACTIVE").toInt() != 0 || category == "TCI" || category == "NTC") continue;
        all << view->get("ITEMNO").toString().trimmed();
    }
    QStringList items;
    const qsizetype step = std::max<qsizetype>(1, all.size() / 12);
    for (qsizetype i = 0; i < all.size() && items.size() < 12; i += step)
        items << all.at(i);
    return items;
}

// The company's row of Defaults, as the quote window loads it.
void loadDefaults(const QString& company) {
    g_rsDefaults.close();
    g_rsDefaults = quotedb::open({"sprQuoteDefaults",
                                  "SELECT * FROM Defaults WHERE Company = ?",
                                  {{"Comp", adodb::DataType::Text, 10, company}}});
    if (!modGeneral::Records_Exist(g_rsDefaults))
        throw adodb::Error(
            adodb::adErrRowNotFound,
            QStringLiteral("The quote database has no settings row of %1.").arg(company),
            "bvdemo-setup");
    g_rsDefaults.disconnect();
    g_rsDefaults.moveFirst();
}

// Inserts one row; its new key.
int newRow(const QString& statement, const QVariantList& values, const QString& key) {
    quotedb::Params params;
    for (const QVariant& v : values) {
        adodb::DataType type = adodb::DataType::Text;
        switch (v.typeId()) {
        case QMetaType::Int:
            type = adodb::DataType::Integer;
            break;
        case QMetaType::Double:
            type = adodb::DataType::Double;
            break;
        case QMetaType::QDate:
            type = adodb::DataType::Date;
            break;
        default:
            break;
        }
        params.append({QString(), type, 0, v});
    }
    return quotedb::insert(quotedb::text(statement, params), key);
}

// An option list's entries, by their order; the list's own when it has some already.
QList<int> optionList(const QString& table, const QString& key, const QString& prefix,
                      const Option (&options)[3]) {
    QList<int> ids;
    adodb::Recordset had = quoteConnection().query(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(key, table), {});
    for (; !had.eof(); had.moveNext())
        ids << had.field(0).value().toInt();
    if (!ids.isEmpty()) return ids;
    for (const Option& o : options) {
        if (o.name)
            ids << newRow(QStringLiteral("INSERT INTO %1 (%2Code, %2Name, %2Description, %2Active) "
                                         "VALUES (?, ?, ?, 1)")
                              .arg(table, prefix),
                          {QString::fromUtf8(o.code), QString::fromUtf8(o.name),
                           QString::fromUtf8(o.description)},
                          key);
        else
            ids << newRow(QStringLiteral("INSERT INTO %1 (%2Code, %2Description, %2Active) "
                                         "VALUES (?, ?, 1)")
                              .arg(table, prefix),
                          {QString::fromUtf8(o.code), QString::fromUtf8(o.description)}, key);
    }
    return ids;
}

QList<int> storeOwnCustomers() {
    QList<int> ids;
    for (const OwnCustomer& c : kOwnCustomers)
        ids << newRow(
            "INSERT INTO Customer (CustomerNumber, cuShortName, cuFullName, cuAddress1, cuCity, "
            "cuProvState, cuPCZip, cuCountry, cuPhone, cuContact, cuEmail1, cuGroupCode, "
            "cuAccountSet, cuCurCode, cuPriceList, cuTermsCode, cuTaxGroup, cuCustType, "
            "cuTaxClass1, cuTaxClass2, cuRateType, cuTerritory, Exported) VALUES (?, ?, ?, ?, ?, "
            "'BC', ?, 'Canada', ?, ?, ?, ?, 'CAD', 'CAD', ?, ?, 'BC', 1, '1', '1', 'SP', 'WEST', "
            "0)",
            {c.number, c.shortName, c.name, c.address, c.city, c.postal, c.phone, c.contact,
             c.email, c.group, c.priceList, c.terms},
            QStringLiteral("CustomerID"));
    return ids;
}

QList<int> storeOwnItems() {
    QList<int> ids;
    adodb::Connection& cnn = quoteConnection();
    for (const OwnItem& item : kOwnItems) {
        const int id = newRow(
            "INSERT INTO Items (ItemNumber, itDesc, itStructureCode, itCategory, itAccountSet, "
            "itPriceList, itLastMaintained, itStockUnit, itWeight, Exported) VALUES (?, ?, 'STD', "
            "?, 'STD', 'RETAIL', ?, ?, 1, 0)",
            {item.number, item.description, item.category, QDate::currentDate(), item.unit},
            QStringLiteral("ItemID"));
        cnn.execute("INSERT INTO IUnits (ItemID, umUnit, umConversion, umStocking) VALUES (?, ?, "
                    "1, 1)",
                    {id, item.unit});
        for (const auto& [list, price] :
             {std::pair{"RETAIL", item.retail}, std::pair{"WHSL", item.wholesale}})
            cnn.execute("INSERT INTO IPricing (ItemID, ipCurrency, ipPriceList, ipBasePrice, "
                        "ipCost) VALUES (?, 'CAD', ?, ?, ?)",
                        {id, QString::fromLatin1(list), price, item.cost});
        for (const char* authority : {"GST", "PST"})
            cnn.execute("INSERT INTO ITaxes (ItemID, txAuthority, txSalesClass, txPurchaseClass) "
                        "VALUES (?, ?, 1, 1)",
                        {id, QString::fromLatin1(authority)});
        ids << id;
    }
    return ids;
}

// What the samples are made of.
struct Stock {
    QStringList customers, items;
    QList<int> ownCustomers, ownItems, types, confidences, reasons;
    QString location;
    QSet<QString> ordersUsed; // ERP orders a transferred sample names already
};

// A quote header for an ERP customer, as the partner import builds one, with the customer's
// price list and tax group.
bvQuoteInformation erpCustomerQuote(partnerimport::ErpReads& reads, const QString& number) {
    const partnerimport::ErpRecord customer = reads.customer(number);
    if (!customer.found)
        throw adodb::Error(adodb::adErrRowNotFound,
                           QStringLiteral("The demo customer %1 is missing.").arg(number),
                           "bvdemo-setup");
    bvQuoteInformation q = partnerimport::quoteFor(reads, customer, 30);
    q.quPriceList = customer.text("PRICLIST").left(15);
    q.quTaxGroup = customer.text("CODETAXGRP").left(15);
    q.quShipVia = customer.text("SHPVIACODE").left(15);
    q.quShipViaDesc = customer.text("SHPVIADESC").left(60);
    q.quTerritory = customer.text("CODETERR").left(6);
    return q;
}

bvQuoteInformation ownCustomerQuote(int customerId, const OwnCustomer& c) {
    bvQuoteInformation q;
    q.CustFrom = 1;
    q.CustomerID = customerId;
    q.AccPacID = QStringLiteral("bv");
    q.CustContact = QString::fromUtf8(c.contact);
    q.quEmail = QString::fromUtf8(c.email);
    q.quPriceList = QString::fromUtf8(c.priceList);
    q.quTermsCode = QString::fromUtf8(c.terms);
    q.quTaxGroup = QStringLiteral("BC");
    q.quTaxClass1 = q.quTaxClass2 = QStringLiteral("1");
    q.quCustomerType = 1;
    q.quCurCode = q.quSourceCurr = QStringLiteral("CAD");
    q.quTerritory = QStringLiteral("WEST");
    q.quRateDate = QDate(1899, 12, 31).startOfDay();
    return q;
}

// The ERP order a won sample of the customer became: the customer's latest order not named by
// another sample; none when the customer has no such order.
struct ErpOrder {
    QString number;
    QDate date;
};
std::optional<ErpOrder> orderOf(const QString& customer, QSet<QString>& used) {
    std::unique_ptr<erp::View> view = currentSession().openView("OE0520", "OE");
    view->browse(erp::FilterBuilder().equals("CUSTOMER", customer).text(), true);
    std::optional<ErpOrder> latest;
    while (view->fetch()) {
        const ErpOrder o{view->get("ORDNUMBER").toString().trimmed(),
                         view->get("ORDDATE").toDate()};
        if (!used.contains(o.number) && o.date.isValid() && (!latest || o.date > latest->date))
            latest = o;
    }
    view->close();
    if (latest) used.insert(latest->number);
    return latest;
}

const std::pair<const char*, QVariant> kNewLine[] = {
    {"deDType", 20},      {"deIType", 0},      {"ItemID", 0},       {"deQtyTransfer", 0},
    {"deManualPrice", 0}, {"deConvFactor", 1}, {"deDiscount", 0},   {"deDiscPer", 0},
    {"deCost", -1},       {"deWeight", 0},     {"deHasItemCom", 0}, {"deSelected", 0}};

// A new grid line, numbered.
void startLine(int quoteId, int line) {
    g_rsDetails.addNew();
    for (const auto& [column, value] : kNewLine)
        g_rsDetails.setValue(column, value);
    g_rsDetails.setValue("QuoteID", quoteId);
    g_rsDetails.setValue("Line", line);
}

// The lines of sample i for the quote in g_udtQuote, filled from their items as the quote
// window fills a line, saved as it saves new lines. A won sample sent its quantities to the ERP,
// all of them unless it keeps a back order.
void saveLines(int i, const Stock& stock, bool transferred, bool backOrder) {
    const int quoteId = g_udtQuote.QuoteID;
    g_rsDetails = adodb::Recordset();
    if (!modGeneral::Blank_DetailRecordset())
        throw adodb::Error(adodb::adErrRowNotFound, "No line records.", "bvdemo-setup");
    const int count = 2 + i % 4;
    // Every fourth sample of a customer in the home currency quotes one of the own items.
    const bool ownItem = i % 4 == 2 && g_udtQuote.quCurCode.trimmed() == QLatin1String("CAD");
    int line = 0;
    for (int n = 1; n <= count; ++n) {
        startLine(quoteId, ++line);
        const bool filled =
            ownItem && n == count
                ? modGeneral::Get_BVItem(stock.ownItems.at((i / 4) % stock.ownItems.size()))
                : modGeneral::Get_APItem(stock.items.at((i * 3 + n) % stock.items.size()), 0);
        if (!filled)
            throw adodb::Error(adodb::adErrRowNotFound, "A sample item is missing.",
                               "bvdemo-setup");
        g_rsDetails.setValue("deDType", 20);
        const double quantity = double(1 + (i + n) % 5 * 4);
        g_rsDetails.setValue("deQuantity", quantity);
        if (transferred)
            g_rsDetails.setValue("deQtyTransfer",
                                 backOrder && n == 1 ? std::max(0.0, quantity - 1) : quantity);
        g_rsDetails.update();
    }
    if (i % 5 == 0) {
        startLine(quoteId, ++line);
        g_rsDetails.setValue("deDType", 21);
        g_rsDetails.setValue("APItem", QStringLiteral(""));
        // A comment line keeps its text where the quote window and the documents read it.
        g_rsDetails.setValue("deDesc", QStringLiteral(""));
        g_rsDetails.setValue("deComment", QString::fromLatin1(kComments[(i / 5) % 3]));
        g_rsDetails.setValue("deQuantity", 0);
        g_rsDetails.setValue("deQuotedPrice", 0);
        g_rsDetails.update();
    }
    for (g_rsDetails.moveFirst(); !g_rsDetails.eof(); g_rsDetails.moveNext())
        if (!modGeneral::AddNew_Detail())
            throw adodb::Error(adodb::adErrRowNotFound, "A sample line was not stored.",
                               "bvdemo-setup");
    g_rsDetails = adodb::Recordset();
}

// The entry date is the save's own (today); samples are dated back over recent weeks.
void backDate(int quoteId, const QDate& entered) {
    quoteConnection().execute("UPDATE Quote SET quDateEnter = ?, quDateModify = ? WHERE "
                              "QuoteID = ?",
                              {entered, entered, quoteId});
}

// The quote becomes the current one, with the tax authorities of its group, so its lines are
// filled as the quote window fills them.
void makeCurrent(const bvQuoteInformation& q) {
    g_udtQuote = q;
    modGeneral::Get_TaxAuthorities(q.quTaxGroup, g_udtTaxInfo, g_intTaxCount);
}

void datesOf(bvQuoteInformation& q, Outcome outcome, const QDate& entered, int i) {
    const QDate today = QDate::currentDate();
    q.quDateShip = entered.addDays(21).startOfDay();
    // An expired sample ran out before today; an open one is still valid, however old.
    QDate expires = entered.addDays(30);
    if (outcome == Outcome::Expired) expires = std::min(expires, today.addDays(-2));
    if (outcome == Outcome::Open) expires = std::max(expires, today.addDays(i % 7));
    q.quDateExpire = expires.startOfDay();
}

// A second revision of an open quote, entered a little after the first, stored as the window's
// revise-and-save stores it.
void storeRevision(const bvQuoteInformation& first, int i, const Stock& stock,
                   const QDate& firstEntered) {
    const QDate entered = std::min(firstEntered.addDays(2), QDate::currentDate());
    bvQuoteInformation q = first;
    q.QuoteID = 0;
    q.quRevision = 2;
    q.quDesc = first.quDesc + QStringLiteral(" (revised)");
    datesOf(q, Outcome::Open, entered, i + 1);
    q.QuoteNumber = quotestore::familyFirstNumber(first.quOriginal) +
                    quotestore::revisionSuffix(quotestore::defaultsInt("anRevSeparator"),
                                               quotestore::defaultsInt("anRevSequence"), 1);
    quotestore::insertQuote(q, false);
    makeCurrent(q);
    saveLines(i + 1, stock, false, false);
    backDate(q.QuoteID, entered);
    quotestore::Update_RevisionInfo(q.quOriginal, q.quRevision, q.QuoteID);
}

// The sample's record of its loss, as the rejected-quote page keeps it.
void recordLoss(int quoteId, int i, const Stock& stock, const QDate& entered, const QString& user) {
    const QDate lost = std::min(entered.addDays(7), QDate::currentDate());
    quotestore::recordRejection(quoteId, stock.reasons.at((i / 6) % stock.reasons.size()), lost,
                                user);
    quoteConnection().execute(
        "UPDATE LostDetail SET ldConfirm = ?, ldRefNumber = ?, ldNotes = ? WHERE QuoteID = ?",
        {QStringLiteral("Buyer"), QStringLiteral("Call %1").arg(i + 1),
         QStringLiteral("Told us on the phone."), quoteId});
}

int storeAll(const QString& company) {
    Stock stock;
    stock.customers = activeKeys("AR0024", "AR", "IDCUST", "SWACTV", "0", 10);
    stock.items = demoItems();
    // The company's default location, else the ERP's first active one.
    stock.location = g_rsDefaults.value("qdLocation").toString().trimmed();
    if (stock.location.isEmpty())
        stock.location = activeKeys("IC0370", "IC", "LOCATION", "INACTIVE", "1", 1).value(0);
    if (stock.customers.isEmpty() || stock.items.isEmpty())
        throw adodb::Error(adodb::adErrRowNotFound,
                           "The demo ERP company has no active customers or items.",
                           "bvdemo-setup");
    adodb::Transaction tx(quoteConnection());
    stock.types = optionList("QuoteType", "QuoteTypeID", "qt", kTypes);
    stock.confidences = optionList("QuoteConfidence", "QuoteConfidID", "qc", kConfidences);
    stock.reasons = optionList("Reason", "ReasonID", "re", kReasons);
    stock.ownCustomers = storeOwnCustomers();
    stock.ownItems = storeOwnItems();
    partnerimport::ErpReads reads(currentSession());
    const QDate today = QDate::currentDate();
    int stored = 0;
    for (int i = 0; i < kQuotes; ++i) {
        const Outcome outcome = outcomeOf(i);
        // Every tenth sample, from the fifth on, is for one of the own customers.
        const int own = i % 10 == 4 ? (i / 10) % int(std::size(kOwnCustomers)) : -1;
        bvQuoteInformation q =
            own >= 0 ? ownCustomerQuote(stock.ownCustomers.at(own), kOwnCustomers[own])
                     : erpCustomerQuote(reads, stock.customers.at(i % stock.customers.size()));
        QDate entered = today.addDays(-(i * 3 + 1));
        // A won sample was transferred: its order is the customer's order in the ERP, which it
        // was entered a few days before.
        std::optional<ErpOrder> order;
        if (outcome == Outcome::Won && own < 0) order = orderOf(q.AccPacID, stock.ordersUsed);
        if (order) entered = order->date.addDays(-4);
        const QString user = QString::fromLatin1(kUsers[i % 2]);
        q.QuoteStatusID = short(statusOf(outcome));
        q.QuoteTypeID = short(stock.types.at(i % stock.types.size()));
        q.QuoteConfidID = short(stock.confidences.at(i % stock.confidences.size()));
        q.quCompany = company;
        q.quUserEnter = q.quUserModify = user;
        q.quDesc = QString::fromLatin1(kTopics[i % 8]);
        q.quReference = QStringLiteral("Demo %1").arg(i + 1);
        q.quPONumber = order ? QStringLiteral("PO-%1").arg(4400 + i) : QString();
        datesOf(q, outcome, entered, i);
        q.quRevision = 1;
        q.quRateEx = 1;
        q.quHomeCurr = currentSession().company().homeCurrency;
        q.quLocation = stock.location;
        // Every other transferred sample keeps a back order of its first line.
        const bool backOrder = order && i % 12 == 1;
        q.quComplete = order && !backOrder;
        quotestore::insertQuote(q, true);
        makeCurrent(q);
        saveLines(i, stock, order.has_value(), backOrder);
        backDate(q.QuoteID, entered);
        if (order)
            quoteConnection().execute(
                "UPDATE Quote SET quDateTransfer = ?, quACCPACNum = ? WHERE QuoteID = ?",
                {order->date, order->number, q.QuoteID});
        if (outcome == Outcome::Lost) recordLoss(q.QuoteID, i, stock, entered, user);
        ++stored;
        if (outcome == Outcome::Open && i % kRevisedEvery == 0) {
            storeRevision(q, i, stock, entered);
            ++stored;
        }
    }
    tx.commit();
    g_udtQuote = bvQuoteInformation();
    return stored;
}

} // namespace

int sampleQuoteCount() {
    int revised = 0;
    for (int i = 0; i < kQuotes; ++i)
        if (outcomeOf(i) == Outcome::Open && i % kRevisedEvery == 0) ++revised;
    return kQuotes + revised;
}

int storeSampleQuotes(const adodb::ConnectionParameters& database, const QString& company) {
    signedOn::State state;
    state.connection = std::make_unique<adodb::Connection>();
    state.connection->open(database);
    state.engine = database.engine;
    bvCompanyInformation slot;
    slot.APDB = company;
    if (!modGeneral::Check_APDatabaseName(*state.connection, slot, false,
                                          QStringLiteral("bvdemo-setup")))
        throw adodb::Error(adodb::adErrRowNotFound,
                           QStringLiteral("The quote database belongs to another company."),
                           "bvdemo-setup");
    {
        adodb::Recordset had =
            state.connection->query("SELECT QuoteID FROM Quote WHERE quCompany = ?", {company});
        if (!had.eof()) return 0;
    }
    state.session = std::make_unique<erp::Session>();
    state.session->signOn("ADMIN", "ADMIN", company, QDate::currentDate());
    signedOn::takeOver(std::move(state));
    struct Release {
        ~Release() { signedOn::release(); }
    } release;
    loadDefaults(company);
    return storeAll(company);
}

} // namespace demo
