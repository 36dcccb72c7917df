#include "SampleQuotes.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/quotedata/modGeneral_quote.h"
#include "bravanto/shell/SignedOn.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_start_signon.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"

#include <QDate>
#include <QStringList>

namespace demo {
namespace {

constexpr int kQuotes = 30;      // first quotes of their families
constexpr int kRevisedEvery = 6; // every sixth open quote gets a second revision

const char* const kUsers[] = {"SALES1", "SALES2"};
const char* const kTopics[] = {"Spring restock",     "Shop fit-out",       "Site tools",
                               "Fastener reorder",   "Seasonal display",   "Contractor kit",
                               "Warehouse shelving", "Trade counter order"};

struct Item {
    QString number, description, unit;
};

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

QList<Item> demoItems() {
    std::unique_ptr<erp::View> view = currentSession().openView("IC0310", "IC");
    view->browse(QString(), true);
    QList<Item> items;
    while (items.size() < 12 && view->fetch()) {
        if (view->get("INACTIVE").toInt() != 0) continue;
        items.append({view->get("ITEMNO").toString().trimmed(),
                      view->get("DESC").toString().trimmed(),
                      view->get("STOCKUNIT").toString().trimmed()});
    }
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

const std::pair<const char*, QVariant> kNewLine[] = {
    {"deDType", 0},       {"deIType", 0},      {"ItemID", 0},       {"deQtyTransfer", 0},
    {"deManualPrice", 1}, {"deConvFactor", 1}, {"deDiscount", 0},   {"deDiscPer", 0},
    {"deCost", -1},       {"deWeight", 0},     {"deHasItemCom", 0}, {"deSelected", 0}};

// The lines of sample i, saved as the window saves new lines.
void saveLines(int quoteId, int i, const QList<Item>& items) {
    g_rsDetails = adodb::Recordset();
    if (!modGeneral::Blank_DetailRecordset())
        throw adodb::Error(adodb::adErrRowNotFound, "No line records.", "bvdemo-setup");
    const int count = 2 + i % 4;
    for (int line = 1; line <= count; ++line) {
        const Item& item = items.at((i * 3 + line) % items.size());
        g_rsDetails.addNew();
        // A new grid line's values: a plain item line at the quoted price, cost not known.
        for (const auto& [column, value] : kNewLine)
            g_rsDetails.setValue(column, value);
        g_rsDetails.setValue("QuoteID", quoteId);
        g_rsDetails.setValue("Line", line);
        g_rsDetails.setValue("APItem", item.number);
        g_rsDetails.setValue("deDesc", item.description);
        g_rsDetails.setValue("deUofM", item.unit);
        g_rsDetails.setValue("deQuantity", double(1 + (i + line) % 5 * 4));
        g_rsDetails.setValue("deQuotedPrice", 4.5 + double((i * 7 + line * 11) % 40) * 2.25);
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

bvQuoteInformation sample(int i, const QString& customer, const QString& company,
                          const QString& location) {
    const QDate today = QDate::currentDate();
    const QDate entered = today.addDays(-(i * 3 + 1));
    const Outcome outcome = outcomeOf(i);
    bvQuoteInformation q;
    q.CustFrom = 0;
    q.AccPacID = customer;
    q.QuoteStatusID = short(statusOf(outcome));
    q.quCompany = company;
    q.quUserEnter = q.quUserModify = QString::fromLatin1(kUsers[i % 2]);
    q.quDesc = QString::fromLatin1(kTopics[i % 8]);
    q.quReference = QStringLiteral("Demo %1").arg(i + 1);
    q.quDateShip = entered.addDays(21).startOfDay();
    // An expired sample ran out before today; the others run 30 days from entry.
    q.quDateExpire =
        (outcome == Outcome::Expired ? today.addDays(-2) : entered.addDays(30)).startOfDay();
    q.quDateTransfer = QDate(1899, 12, 31).startOfDay();
    q.quRevision = 1;
    q.quRateEx = 1;
    q.quHomeCurr = currentSession().company().homeCurrency;
    q.quLocation = location;
    return q;
}

// A second revision of an open quote, stored as the window's revise-and-save stores it.
void storeRevision(const bvQuoteInformation& first, int i, const QList<Item>& items) {
    bvQuoteInformation q = first;
    q.QuoteID = 0;
    q.quRevision = 2;
    q.quDesc = first.quDesc + QStringLiteral(" (revised)");
    q.QuoteNumber = quotestore::familyFirstNumber(first.quOriginal) +
                    quotestore::revisionSuffix(quotestore::defaultsInt("anRevSeparator"),
                                               quotestore::defaultsInt("anRevSequence"), 1);
    quotestore::insertQuote(q, false);
    saveLines(q.QuoteID, i + 1, items);
    quotestore::markFamilyRevised(q.quOriginal, q.quRevision, q.QuoteID,
                                  quotestore::defaultsInt("qdStatusOpen"),
                                  quotestore::defaultsInt("qdStatusRevise"));
}

int storeAll(const QString& company) {
    const QStringList customers = activeKeys("AR0024", "AR", "IDCUST", "SWACTV", "0", 10);
    const QList<Item> items = demoItems();
    // The company's default location, else the ERP's first active one.
    QString location = g_rsDefaults.value("qdLocation").toString().trimmed();
    if (location.isEmpty())
        location = activeKeys("IC0370", "IC", "LOCATION", "INACTIVE", "1", 1).value(0);
    if (customers.isEmpty() || items.isEmpty())
        throw adodb::Error(adodb::adErrRowNotFound,
                           "The demo ERP company has no active customers or items.",
                           "bvdemo-setup");
    adodb::Transaction tx(quoteConnection());
    int stored = 0;
    for (int i = 0; i < kQuotes; ++i) {
        bvQuoteInformation q = sample(i, customers.at(i % customers.size()), company, location);
        quotestore::insertQuote(q, true);
        saveLines(q.QuoteID, i, items);
        backDate(q.QuoteID, QDate::currentDate().addDays(-(i * 3 + 1)));
        ++stored;
        if (outcomeOf(i) == Outcome::Open && i % kRevisedEvery == 0) {
            storeRevision(q, i, items);
            ++stored;
        }
    }
    tx.commit();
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
