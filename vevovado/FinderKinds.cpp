/*
 * Supplies what a finder window needs for each kind of record: its texts and grid layout, the
 * statement that searches it, and the builder that turns a result row into grid cells. A caller
 * gets the kind from recordKind, hands it with the user's input to kindQuery for a FinderQuery,
 * and asks kindRows for the page's row builder. The parts are tied by position and by name: the
 * place of a search name in kinds() is the in.field its query function tests, the row functions
 * read the columns the query selects by name, and their cells follow the order of the grid format.
 * The connection, the ERP session, the open quote, the customer and the user all come from the
 * shared state(). Only the quote search chooses between several ways of reading, and it may ask
 * the database for that while its statement is being composed.
 */
#include "FinderKinds.h"

#include "General.h"
#include "PickLists.h"
#include "TextIndex.h"

#include "common/finder/SearchBar.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/erp/Filter.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"

#include "SQLFinder.h"

namespace vevovado {

namespace {

using Key = FinderQuery::Key;

// The measuring line of the grids whose width is judged by their header texts.
QString bareFormat(QString format) {
    // The bars between the columns stay, so the measuring line has as many columns as the grid:
    // "<CustID|<Customer Number " becomes "CustID|Customer Number ".
    return format.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
}

// The list is built on the first call and kept for the life of the program. recordKind hands out
// pointers into it, so it must not change after that. The kinds whose first grid column is a
// record id carry {0} after their format, the others {}.
const QList<RecordKind>& kinds() {
    static const QList<RecordKind> list = [] {
        QList<RecordKind> k;
        auto add = [&](RecordKind r) { k.append(std::move(r)); };
        const QString quoteFormat = QStringLiteral(
            "<QuoteID|<Quote Number |<Quote Date        |<Status        |<Customer Number   "
            "|<Customer                       |<Contact                 |<PO Number      "
            "|<Description                  |<Reference Number   |<UserName       ");
        // Quote Date stands at position 1 of the search names, the one quoteQuery answers with a
        // day range instead of a text pattern. Moving a name here means moving its column in
        // quoteQuery as well.
        add({eMSQuote,
             QStringLiteral("Quotes"),
             QStringLiteral("Quote"),
             QString(),
             {QStringLiteral("Quote Number"), QStringLiteral("Quote Date"),
              QStringLiteral("Customer Number"), QStringLiteral("Customer Name"),
              QStringLiteral("Contact Name"), QStringLiteral("PO Number"),
              QStringLiteral("Description"), QStringLiteral("Refernece Number"),
              QStringLiteral("User Name")},
             quoteFormat,
             {0},
             bareFormat(quoteFormat),
             QStringLiteral("No Quotes Found"),
             QStringLiteral("There are currently no Quotes in the database"),
             1});
        const QString customerFormat = QStringLiteral(
            "<CustID|<Customer Number |<Short Name    |<Full Name             "
            "|<Contact                   |<Address 1                 |<Address 2                 "
            "|<Address 3                 |<Address 4                 |<City            "
            "|<Province/State  |<Phone                           ");
        // The search names hold one "Address" for four address columns in the grid; customerQuery
        // looks for it in the first address line only.
        add({eMSCustomer,
             QStringLiteral("Customers"),
             QStringLiteral("Customer"),
             QStringLiteral(" - Customer finder"),
             {QStringLiteral("Customer Number"), QStringLiteral("Short Name"),
              QStringLiteral("Full Name"), QStringLiteral("Contact"), QStringLiteral("Address"),
              QStringLiteral("City"), QStringLiteral("Province/State"), QStringLiteral("Phone")},
             customerFormat,
             {0},
             bareFormat(customerFormat),
             QStringLiteral("No Customers Found"),
             QStringLiteral("There are currently no customers in the database")});
        const QString itemFormat = QStringLiteral(
            "<ItemID|<Item Number  |<Description                   |<Structure Code  "
            "|<Category  |<Account Set  |<Price List  |<Stocking Unit  "
            "|<Comment 1                   |<Comment 2                   "
            "|<Comment 3                   |<Comment 4                   ");
        add({eMSItem,
             QStringLiteral("Items"),
             QStringLiteral("Item"),
             QStringLiteral(" - Item finder"),
             {QStringLiteral("Item Number"), QStringLiteral("Structure Code"),
              QStringLiteral("Category"), QStringLiteral("Account Set"),
              QStringLiteral("Price List")},
             itemFormat,
             {0},
             bareFormat(itemFormat),
             QStringLiteral("No Items Found"),
             QStringLiteral("There are currently no Items in the database")});
        const QString chargeFormat = QStringLiteral(
            "<Line    |<Charge Code     |<Description                       |>Amount     "
            "|<G/L Account       |<G/L Account Description              ");
        // The first column is the charge's line number and not a record id, so nothing is listed
        // after the format. The two account columns at the end do not come from the finder's
        // statement: chargeCells looks them up in the ERP for each row.
        add({eMSCharge,
             QStringLiteral("Charges"),
             QStringLiteral("Charge"),
             QStringLiteral(" - Misc. Charge finder"),
             {QStringLiteral("Line"), QStringLiteral("Charge Code"), QStringLiteral("Description")},
             chargeFormat,
             {},
             bareFormat(chargeFormat),
             QStringLiteral("No Misc. Charges Found"),
             QStringLiteral("There are currently no Misc. Charges in the database")});
        const QString mappedFormat =
            QStringLiteral("<Customer Item Number |<ACCPAC Item Number  "
                           "|<Description                                                      ");
        add({eMSMapped,
             QStringLiteral("MappedItem"),
             QStringLiteral("Mapped"),
             QStringLiteral(" - %1, Mapped Customer Item Finder"),
             {QStringLiteral("Customer Item"), QStringLiteral("Sage Accpac Item"),
              QStringLiteral("Description")},
             mappedFormat,
             {},
             bareFormat(mappedFormat),
             QStringLiteral("No Mapped Items Found"),
             QStringLiteral("There are currently no Mapped Customer Items in the database")});
        const QString detailFormat = QStringLiteral(
            "<Line |<Detail Type |<Item Type |<Item Number   |<Customer Item  "
            "|<Description                   |<Quantity  |<UOM   |>Unit Price  |>Unit Total "
            "|<Price List |<Location  |<Category  ");
        // The search names follow another order than the grid columns: Customer Item is the fourth
        // name but the fifth column. detailQuery follows the names, detailRow the columns.
        add({eMSDetail,
             QStringLiteral("Details"),
             QStringLiteral("Detail"),
             QStringLiteral(" - Detail Item Finder"),
             {QStringLiteral("Line"), QStringLiteral("Item Number"), QStringLiteral("Description"),
              QStringLiteral("Customer Item"), QStringLiteral("Location")},
             detailFormat,
             {},
             bareFormat(detailFormat),
             QStringLiteral("No Detail Items Found"),
             QStringLiteral("There are currently no Detail Items in the database")});
        // As with quotes, the date is the search name at position 1, and creditNoteQuery tests for
        // that number.
        add({eMSCreditNote,
             QStringLiteral("CreditNotes"),
             QStringLiteral("CreditNotes"),
             QStringLiteral(" - Credit Note Finder"),
             {QStringLiteral("Credit Note Number"), QStringLiteral("Credit Note Date"),
              QStringLiteral("Customer"), QStringLiteral("Invoice Number"),
              QStringLiteral("PO Number"), QStringLiteral("Description"),
              QStringLiteral("Reference")},
             QStringLiteral(
                 "<CNID|<Credit Note Number |<Credit Note Date   |<Customer Number "
                 "|<Customer                       |<Return Date   |<Invoice Number      "
                 "|<PO Number      |<Description                  |<Reference         "
                 "|<UserName       "),
             {0},
             QString(),
             QStringLiteral("No Credit Notes Found"),
             QStringLiteral("There are currently no Credit Notes in the database"),
             1});
        add({eMSTerritory,
             QStringLiteral("Territories"),
             QStringLiteral("Territory"),
             QStringLiteral(" - %1, Valid Territory Finder"),
             {QStringLiteral("Territory Code")},
             QStringLiteral("<Territory Code            "),
             {},
             QString(),
             QStringLiteral("No Territories Found"),
             QStringLiteral("There are currently no valid Territories in the database")});
        // The measuring line is written out in full because several of its columns have other
        // widths than the grid's line. Both hold the same nine columns in the same order, so a
        // column added to one belongs in the other too.
        add({eMSSAOEInvoice,
             QStringLiteral("OEInvoice"),
             QStringLiteral("OEInvoice"),
             QStringLiteral(" - %1, Valid OE Invoice Finder"),
             {QStringLiteral("Invoice Number"), QStringLiteral("Invoice Description"),
              QStringLiteral("Customer Number")},
             QStringLiteral(
                 "Invoice Number        |Description                       |Invoice Date     "
                 "|Customer               |Bill Name                               "
                 "|Order Number           |Order Date       |PO Number      "
                 "|Reference                               "),
             {},
             QStringLiteral(
                 "Invoice Number    |Description                       |Invoice Date     "
                 "|Customer               |Bill Name              |Order Number        "
                 "|Order Date       |PO Number      |Reference                               "),
             QStringLiteral("No Invoices Found"),
             QStringLiteral("There are currently no Invoices in the database")});
        const QString icFormat = QStringLiteral(
            "Item Number     |Formatted Item Number   |Description                          "
            "|Size       |Active     |Structure Code  |Category   |Stocking UoM   "
            "|Price List    |Picking Sequence  |Comment 1                  "
            "|Comment 2                 |Comment 3                 |Comment 4                ");
        // This format has no alignment marks to strip, so the same text serves as the measuring
        // line.
        add({eMSSAICItem,
             QStringLiteral("ICItems"),
             QStringLiteral("ICItems"),
             QStringLiteral(" - %1, Valid IC Item Finder"),
             {QStringLiteral("Item Number"), QStringLiteral("Formatted Item Number"),
              QStringLiteral("Description")},
             icFormat,
             {},
             icFormat,
             QStringLiteral("No Items Found"),
             QStringLiteral("There are currently no Items in the database")});
        const QString userFormat =
            QStringLiteral("<UserID|<UserName             |<Price Overide    |<Is Active  ");
        add({eMSUsers,
             QStringLiteral("Users"),
             QStringLiteral("Users"),
             QStringLiteral(" - User Item Finder"),
             {QStringLiteral("User Name")},
             userFormat,
             {0},
             userFormat,
             QStringLiteral("No Users Found"),
             QStringLiteral("There are currently no users in the database")});
        return k;
    }();
    return list;
}

// ---- statements ----

// The dialect is the connection's own: the ERP finders run on the ERP company's database.
bool onServer() {
    // Without a connection the engine noted in the state decides, so the dialect is known before
    // one is open.
    return state().conn ? state().conn->engine() == adodb::eDBSQLServer
                        : state().engine == adodb::eDBSQLServer;
}

// A LIKE condition on a column with the user's text: the user's % and _ stay wildcards, and a
// backslash is an ordinary character on both engines. The server compares lower-cased texts, as
// its case-insensitive columns do, in the form its pattern indexes serve.
QString likeOn(const QString& column) {
    // PostgreSQL's LIKE takes a backslash as its escape unless the ESCAPE clause says otherwise,
    // so a server pattern needs the clause. Both forms hold exactly one placeholder, so a caller
    // binds one pattern for each use of the result.
    if (onServer()) return QStringLiteral("lower(%1::text) LIKE lower(?) ESCAPE ''").arg(column);
    return column + QStringLiteral(" LIKE ?");
}

// The upper-casing matters on the embedded engine, which gets the pattern as it is made here. On
// the server likeOn lower-cases both sides afterwards.
QString patternOf(const SearchInput& in, bool upper) {
    return finder::likePattern(upper ? in.text.toUpper() : in.text, in.condition);
}

// Wildcards alone match every value: the column need only hold one, which an index can tell
// without reading each value.
bool onlyWildcards(const QString& pattern) {
    // "%%" counts 2 of 2 and passes, "A%" counts 1 of 2 and does not. An underscore is not
    // counted, because it demands a character and so does not match an empty value. An empty
    // pattern passes too, with 0 of 0.
    return pattern.count(QLatin1Char('%')) == pattern.size();
}

// The search of the finders whose condition is "Starts with" at its first position and
// "Contains" at any other, none chosen included.
SearchInput startsOrContains(SearchInput in) {
    // The quote, credit note, territory, invoice, IC item and user searches go through here. The
    // customer, item, charge, mapped item and detail searches hand the chosen condition on
    // unchanged.
    if (in.condition != finder::StartsWith) in.condition = finder::Contains;
    return in;
}

// The column is SQL text from this code and goes into the statement as it stands; the user's text
// only travels as a bound value. A Null never satisfies a LIKE, so the IS NOT NULL written for a
// pattern of wildcards alone finds the same rows as the LIKE would.
void addLike(FinderQuery& q, const QString& column, const SearchInput& in, bool upper = false) {
    const QString pattern = patternOf(in, upper);
    if (onlyWildcards(pattern)) {
        q.add(column + QStringLiteral(" IS NOT NULL"));
        return;
    }
    q.add(likeOn(column), {pattern});
}

// On the embedded engine a quote search by a text whose pattern holds a run of three characters
// asks the column's trigram index first (TextIndex.h). Where it names fewer quotes than this,
// the search reads those quotes by key. Where it names more, reading the quotes in the finder's
// order soon fills a page, and the count that sizes the bar reads the quotes the trigram index
// names, as far as the bar reaches, which is fewer than the table holds. A text this engine also
// indexes by its start (below), searched by its start, is asked of that index instead: few
// quotes are read from it, as before; for many, the page compares the text as an expression,
// "+column", which keeps the engine from reading all of them from that index to sort them, and
// the count reads the index. The server's trigram indexes need none of this: its planner weighs
// them by its statistics.
constexpr int kFewQuotes = 200;

// The quote texts an index of this engine reads by their start, in another order than the
// finder's (the number's own index is its order).
bool indexedByStart(const QString& column) {
    // The names are compared whole, with the table's prefix, so they must be spelled as in the
    // column list of quoteQuery. A name that differs only in form falls through to the trigram
    // index.
    return column == QLatin1String("Quote.CustName") ||
           column == QLatin1String("Quote.quReference");
}

// Table leaves the statement with its plain condition. Keys reads just the quotes a keys statement
// names. InOrder walks the quotes in the finder's order and uses the keys statement for the count
// alone.
enum class TextPlan { Table, Keys, InOrder };

// How the embedded engine reads the quotes of a pattern of the column, and the keys statement
// with its values when by key.
TextPlan quoteTextPlan(const QString& column, const QString& pattern, QString& keys,
                       QVariantList& values) {
    // The keys statement and its values are filled only when the answer is Keys; on each way out
    // with Table they stay as the caller passed them. InOrder is never decided here, because that
    // takes a count, which settle makes.
    if (onServer() || !state().conn) return TextPlan::Table;
    // An empty match means the pattern gives the trigram index nothing to look for, such as a text
    // of two characters, so the condition has to be tested without it.
    const QString match = trigramQuery(pattern);
    if (match.isEmpty()) return TextPlan::Table;
    const QString index = quoteTextKeys(*state().conn, column);
    if (index.isEmpty()) return TextPlan::Table;
    keys = index;
    // The keys statement has one placeholder, and this is its value. Statements built around it
    // add their own values before or after this one, in the order of their placeholders.
    values = {match};
    return TextPlan::Keys;
}

// The plan once the index is asked how many quotes it names (probe: its keys statement, or one
// that may name a quote twice but stops at the bound).
TextPlan settle(TextPlan plan, const QString& probe, const QVariantList& values) {
    // A Table plan returns before the probe is looked at, so callers may pass an empty or
    // half-built one with it. A Keys plan comes only from quoteTextPlan, which has checked that
    // there is a connection, so the next line can use it.
    if (plan != TextPlan::Keys) return plan;
    return fewerKeys(*state().conn, probe, values, kFewQuotes) ? TextPlan::Keys : TextPlan::InOrder;
}

// The values must stand in the order of the placeholders in the keys statement. On its own this
// makes both the page and the count read by key; a caller that wants the keys for the count alone
// sets keysCountOnly afterwards.
void readByKeys(FinderQuery& q, const QString& keys, const QVariantList& values) {
    q.keys = keys;
    q.keyParams = values;
    q.keyColumn = QStringLiteral("Quote.QuoteID");
}

// Adds the condition for one text column of the quotes and picks how it is read. The first choice
// is the index by the start of the text, then the trigram index, then the plain condition.
// Whichever is picked, the same pattern on the same column decides which quotes match; the plans
// differ only in how the rows are reached.
void addQuoteText(FinderQuery& q, const QString& column, const SearchInput& in, bool upper) {
    const QString pattern = patternOf(in, upper);
    // After startsOrContains the condition is either StartsWith or Contains, so "not Contains"
    // means a search by the start of the text. A pattern of wildcards alone is kept out, since it
    // would name every quote with a value and addLike has a shorter condition for it.
    if (!onServer() && state().conn && in.condition != finder::Contains && indexedByStart(column) &&
        !onlyWildcards(pattern)) {
        // This runs a small query while the finder's statement is still being composed. It stops
        // mattering at 200: with 40 matching customers the condition is left to the index, with
        // 5000 the page gets its second form below.
        const bool few = fewerKeys(
            *state().conn, QStringLiteral("SELECT QuoteID AS k FROM Quote WHERE ") + likeOn(column),
            {pattern}, kFewQuotes);
        q.add(likeOn(column), {pattern});
        // The page form is given no values of its own, so it has to keep the single placeholder of
        // the condition added just before it. The plus sign leaves the text unchanged and only
        // stops the engine from using the column's index.
        if (!few) q.addPageForm(likeOn(QLatin1Char('+') + column));
        return;
    }
    QString keys;
    QVariantList values;
    // The number's own index reads the numbers that start with a text in the finder's order.
    const bool numberPrefix =
        column == QLatin1String("Quote.QuoteNumber") && in.condition != finder::Contains;
    // Wildcards alone and a number searched by its start never ask the trigram index. Both end in
    // addLike, which writes IS NOT NULL for the first and the plain LIKE for the second.
    const TextPlan plan = onlyWildcards(pattern) || numberPrefix
                              ? TextPlan::Table
                              : quoteTextPlan(column, pattern, keys, values);
    // The LIKE is added under both index plans as well, so the index only narrows what is read and
    // the condition still has the last word on what matches.
    switch (settle(plan, keys, values)) {
    case TextPlan::Table:
        addLike(q, column, in, upper);
        return;
    case TextPlan::Keys:
        readByKeys(q, keys, values);
        q.add(likeOn(column), {pattern});
        return;
    // Many quotes match, so the first page fills soon when walking in number order. Without
    // keysCountOnly the page too would collect all the named quotes and sort them before showing
    // the first.
    case TextPlan::InOrder:
        q.add(likeOn(column), {pattern});
        readByKeys(q, keys, values);
        q.keysCountOnly = true;
        return;
    }
}

// The ids of the own customers whose number matches and who have quotes, as an array of the
// server. Those without quotes match none: leaving them out keeps the array, and the planning of
// the quotes' statement that weighs each id, to the customers that count, however many the
// company has made over the years.
QString ownCustomerIds(const QString& pattern) {
    // The query runs at once, on the open connection, while the quotes' statement is being
    // composed. Its result is bound there as one value.
    QStringList ids;
    adodb::Recordset rs = state().conn->query(
        QStringLiteral("SELECT CustomerID FROM Customer WHERE ") +
            likeOn(QStringLiteral("CustomerNumber")) +
            QStringLiteral(
                " AND CustomerID IN (SELECT CustomerID FROM Quote WHERE CustomerID <> 0)"),
        {pattern});
    // Each id passes through a number, so the array text holds nothing but whole numbers. Ids 12
    // and 57 give "{12,57}"; no match gives "{}", which ANY compares with nothing, so the
    // own-customer half of the condition then finds no quote.
    for (; !rs.eof(); rs.moveNext())
        ids << QString::number(rs.field(0).toLongLong());
    return QLatin1Char('{') + ids.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Either customer number of the quote: the ERP's, or its own customer's. The own customers are
// found first, so that their quotes are read from an index of the quotes (a condition on the
// joined customer would leave the server only the whole table); a quote without one has 0. The
// server is handed their ids, whose quotes its statistics count.
void addCustomerNumber(FinderQuery& q, const SearchInput& in) {
    // Customer numbers are searched in upper case, on both sides of the condition: the ERP number
    // kept in the quote and the number of the own customer.
    const QString pattern = patternOf(in, true);
    if (onServer()) {
        // The two placeholders take the pattern first and the id array second. The array is
        // computed before this statement runs, so the server plans with the ids already known.
        q.add(likeOn(QStringLiteral("Quote.AccPacID")) +
                  QStringLiteral(" OR (Quote.CustomerID <> 0 AND Quote.CustomerID = "
                                 "ANY(CAST(? AS integer[])))"),
              {pattern, ownCustomerIds(pattern)});
        return;
    }
    // The embedded engine gets the quotes of matching own customers as a subquery, used in the
    // probe, in the keys statement and in the final condition. It has one placeholder, for the
    // pattern.
    const QString own = QStringLiteral("SELECT QuoteID FROM Quote WHERE CustomerID <> 0 AND "
                                       "CustomerID IN (SELECT CustomerID FROM Customer WHERE "
                                       "CustomerNumber LIKE ?)");
    QString keys;
    QVariantList values;
    TextPlan plan = quoteTextPlan(QStringLiteral("Quote.AccPacID"), pattern, keys, values);
    // The match value is kept apart before the pattern joins the list, because the statement for
    // many quotes names the trigram keys a second time at its end and needs the value again there.
    const QVariantList match = values;
    // The probe is the keys statement followed by the own customers' quotes, so its values are the
    // trigram match and then the pattern. With a Table plan the list stays empty and the probe is
    // not run.
    if (plan == TextPlan::Keys) values << pattern;
    // The probe stops at its bound where a union would first gather all.
    plan = settle(plan, keys + QStringLiteral(" UNION ALL ") + own, values);
    // UNION and not UNION ALL here: a quote named by both halves would otherwise be listed twice
    // among the keys. The probe may count it twice, which at worst makes the plan InOrder a little
    // early.
    if (plan == TextPlan::Keys) readByKeys(q, keys + QStringLiteral(" UNION ") + own, values);
    if (plan == TextPlan::InOrder) {
        // A frequent number is counted from the quotes the index names, then from the own
        // customers' quotes it does not name: each quote once, and the count stops where the bar
        // ends without a union gathering them all first.
        readByKeys(q,
                   keys + QStringLiteral(" UNION ALL ") + own +
                       QStringLiteral(" AND QuoteID NOT IN (") + keys + QLatin1Char(')'),
                   values + match);
        q.keysCountOnly = true;
    }
    // The condition is the same under each plan and binds the pattern twice, once for the ERP
    // number and once inside the subquery. With a Table plan it is all the statement has.
    q.add(QStringLiteral("Quote.AccPacID LIKE ? OR Quote.QuoteID IN (") + own + QLatin1Char(')'),
          {pattern, pattern});
}

// Dates compare as a half-open day range, so a stored time of day on the last day is inside.
void addDateRange(FinderQuery& q, const QString& column, const QDate& from, const QDate& to) {
    // A range from 1 March to 31 March ends before 1 April, so a quote entered on 31 March at
    // 17:45 is found and one of 1 April at midnight is not.
    const QDate end = to.addDays(1);
    // The server is given timestamps at the start of each day. The embedded engine is given ISO
    // texts such as "2024-04-01", whose order as text is also their order as dates.
    if (onServer())
        q.add(column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ?"),
              {from.startOfDay(), end.startOfDay()});
    else
        q.add(column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ?"),
              {from.toString(Qt::ISODate), end.toString(Qt::ISODate)});
}

// Users other than ADMIN see only their own records when the caller asks for that.
bool ownOnly() {
    return state().ownOnly && state().sessUser != QStringLiteral("ADMIN");
}

// The position is the quote status chosen in the state, 1 to 6, and the entry names the default
// that holds the id of that status. Position 0 has no name, and quoteQuery adds no status
// condition for it. The order must agree with the status names in quoteStep.
const QStringList kStatusColumns = {QString(),
                                    QStringLiteral("qdStatusOpen"),
                                    QStringLiteral("qdStatusWon"),
                                    QStringLiteral("qdStatusLost"),
                                    QStringLiteral("qdStatusExpire"),
                                    QStringLiteral("qdStatusRevise"),
                                    QStringLiteral("qdStatusOnHold")};

// The part of the quote statement being built, as each engine's search names it in the box of
// its failure.
void quoteStep(QString* step, int part, const SearchInput& in) {
    // A caller that does not report failures passes null. Otherwise the text is set before a part
    // is built, so when that part fails the caller still holds the name of the part that was under
    // way.
    if (!step) return;
    static const QStringList statusNames = {
        QStringLiteral("eQSAll"),   QStringLiteral("eQSOpen"),   QStringLiteral("eQSWon"),
        QStringLiteral("eQSLost"),  QStringLiteral("eQSExpire"), QStringLiteral("eQSRevise"),
        QStringLiteral("eQSOnHold")};
    // A status outside the list gives an empty name on the server, since value() answers an
    // unknown position with an empty text instead of failing.
    const int status = state().quoteStatus;
    switch (part) {
    case 0:
        *step = onServer() ? QStringLiteral("Select statement.") : QString();
        return;
    case 1:
        if (onServer())
            *step = statusNames.value(status);
        else
            *step = status == eQSOpen ? QStringLiteral("Open Quotes")
                                      : QStringLiteral("find quote start where clause: ") +
                                            QString::number(status);
        return;
    case 2:
        *step = onServer() ? QStringLiteral("Description, Case: ") + QString::number(in.field)
                           : QStringLiteral("Clause 2, description");
        return;
    case 3:
        *step = QStringLiteral("Own Quotes");
        return;
    default:
        *step = onServer() ? QStringLiteral("Order By") : QStringLiteral("Order by clause");
        return;
    }
}

// Each step is announced before its part, because building a part can itself reach the database:
// the status id, the probes of the text indexes and the ids of the own customers are read here.
// The order of the q.add calls is the order in which the bound values are collected.
FinderQuery quoteQuery(const SearchInput& in, QString* step) {
    quoteStep(step, 0, in);
    FinderQuery q;
    q.columns = QStringLiteral(
        "Quote.QuoteID,Quote.QuoteNumber,Quote.CustFrom,Quote.AccPacID,Quote.CustomerID,"
        "Quote.CustName,Quote.QuoteStatusID,Quote.quDateEnter,Quote.quUserEnter,"
        "Quote.quReference,Customer.CustomerNumber,Quote.CustContact,Quote.quPONumber,"
        "Quote.quDesc");
    // The outer join keeps quotes without an own customer, whose CustomerID is 0. An inner join
    // would drop them from the finder.
    q.from =
        QStringLiteral("Quote LEFT OUTER JOIN Customer ON Customer.CustomerID = Quote.CustomerID");
    const int status = state().quoteStatus;
    const bool byStatus = status >= 1 && status <= 6;
    // In number order the server reads a status's quotes from the index that holds both. As an
    // equality the status would drop out of the order, and the planner could walk the number
    // index instead, passing over other statuses' quotes as if the status's own were spread
    // evenly among them (the open ones are the newest); as a range leading the order it cannot.
    const bool statusLeads = byStatus && onServer() && in.field != 1;
    quoteStep(step, 1, in);
    if (byStatus) {
        // The id of a status is set in the company's defaults and is not the status number itself,
        // so it has to be read before it can be compared. The range used on the server has the
        // same id at both ends and so means the same as the equality.
        const qlonglong id = defaultsNumber(kStatusColumns[status]);
        if (statusLeads)
            q.add(QStringLiteral("Quote.QuoteStatusID BETWEEN ? AND ?"), {id, id});
        else
            q.add(QStringLiteral("Quote.QuoteStatusID=?"), {id});
    }
    // The entries stand at the positions of the quote's search names. Positions 1 and 2 are
    // answered by the date and customer number branches below, and their places keep the later
    // columns at the right number.
    static const QStringList columns = {
        QStringLiteral("Quote.QuoteNumber"), QString(),
        QStringLiteral("Quote.AccPacID"),    QStringLiteral("Quote.CustName"),
        QStringLiteral("Quote.CustContact"), QStringLiteral("Quote.quPONumber"),
        QStringLiteral("Quote.quDesc"),      QStringLiteral("Quote.quReference"),
        QStringLiteral("Quote.quUserEnter")};
    quoteStep(step, 2, in);
    // A field outside the list, such as -1, adds no condition, and the finder then shows all
    // quotes the status and the user allow. Only the user name at position 8 is searched in upper
    // case through addQuoteText.
    const SearchInput like = startsOrContains(in);
    if (in.field == 1) {
        addDateRange(q, QStringLiteral("Quote.quDateEnter"), in.from, in.to);
    } else if (in.field == 2) {
        addCustomerNumber(q, like);
    } else if (in.field >= 0 && in.field < columns.size()) {
        addQuoteText(q, columns[in.field], like, in.field == 8);
    }
    quoteStep(step, 3, in);
    // This comes on top of whatever was searched for, so a user restricted to own records cannot
    // widen the result with another user's name at position 8: both conditions must hold.
    if (ownOnly()) q.add(QStringLiteral("Quote.quUserEnter=?"), {state().sessUser.trimmed()});
    quoteStep(step, 4, in);
    // The own customer only adds its number.
    q.countFrom = QStringLiteral("Quote");
    // One direction is applied to all the keys. Mixed directions would keep an index on status and
    // number from being walked from one end to the other.
    const bool back = in.sort != 0;
    // At most one key stands before the number, since statusLeads is off for a date search. A date
    // search is sorted by date and then number, a server search within one status by status and
    // then number, and the rest by number alone.
    if (in.field == 1) q.order.append(Key{QStringLiteral("Quote.quDateEnter"), back});
    if (statusLeads) q.order.append(Key{QStringLiteral("Quote.QuoteStatusID"), back});
    q.order.append(Key{QStringLiteral("Quote.QuoteNumber"), back});
    return q;
}

// Only customers not yet marked as exported are offered. customerRow asks for the columns by name,
// so a name dropped from the list here breaks the row even though the order of the list does not
// matter.
FinderQuery customerQuery(const SearchInput& in) {
    FinderQuery q;
    q.columns = QStringLiteral("CustomerID,CustomerNumber,cuShortName,cuFullName,cuAddress1,"
                               "cuAddress2,cuAddress3,cuAddress4,cuCity,cuProvState,cuPhone,"
                               "cuContact");
    q.from = QStringLiteral("Customer");
    q.add(QStringLiteral("Exported = 0"));
    static const QStringList columns = {
        QStringLiteral("CustomerNumber"), QStringLiteral("cuShortName"),
        QStringLiteral("cuFullName"),     QStringLiteral("cuContact"),
        QStringLiteral("cuAddress1"),     QStringLiteral("cuCity"),
        QStringLiteral("cuProvState"),    QStringLiteral("cuPhone")};
    if (in.field >= 0 && in.field < columns.size()) addLike(q, columns[in.field], in);
    // The id comes second so that customers with the same number still have one fixed order, and a
    // page neither repeats nor skips one of them.
    q.order = {Key{QStringLiteral("CustomerNumber")}, Key{QStringLiteral("CustomerID")}};
    return q;
}

// The search leaves out exported items, as the customer search does for customers. The rows come
// in the order of their ids and not of their item numbers.
FinderQuery itemQuery(const SearchInput& in) {
    FinderQuery q;
    q.columns = QStringLiteral("ItemID,ItemNumber,itDesc,itStructureCode,itCategory,"
                               "itAccountSet,itPriceList,itStockUnit,itAdditional,"
                               "itAdditional1,itAdditional2,itAdditional3");
    q.from = QStringLiteral("Items");
    static const QStringList columns = {
        QStringLiteral("ItemNumber"), QStringLiteral("itStructureCode"),
        QStringLiteral("itCategory"), QStringLiteral("itAccountSet"),
        QStringLiteral("itPriceList")};
    if (in.field >= 0 && in.field < columns.size()) addLike(q, columns[in.field], in);
    q.add(QStringLiteral("Exported = 0"));
    q.order = {Key{QStringLiteral("ItemID")}};
    return q;
}

// Lists the charges of the open quote alone. The quote is joined for its currency, which
// chargeCells needs to format the amount. ChargeID is not shown in the grid but is selected
// because it is a sort key.
FinderQuery chargeQuery(const SearchInput& in) {
    FinderQuery q;
    q.columns = QStringLiteral("DMiscCharge.Line,DMiscCharge.ChargeCode,DMiscCharge.ChDesc,"
                               "DMiscCharge.Amount,Quote.quSourceCurr,DMiscCharge.ChargeID");
    q.from = QStringLiteral("DMiscCharge INNER JOIN Quote ON DMiscCharge.QuoteID = Quote.QuoteID");
    q.add(QStringLiteral("DMiscCharge.QuoteID=?"), {qlonglong(state().quoteId)});
    static const QStringList columns = {QStringLiteral("CAST(DMiscCharge.Line AS TEXT)"),
                                        QStringLiteral("DMiscCharge.ChargeCode"),
                                        QStringLiteral("DMiscCharge.ChDesc")};
    if (in.field >= 0 && in.field < columns.size()) addLike(q, columns[in.field], in);
    q.order = {Key{QStringLiteral("DMiscCharge.Line")},
               Key{QStringLiteral("DMiscCharge.ChargeID")}};
    return q;
}

// Only the item numbers mapped for the customer in the state are searched. One customer item may
// be mapped more than once, so MapID settles the order among equal ones.
FinderQuery mappedQuery(const SearchInput& in) {
    FinderQuery q;
    q.columns = QStringLiteral("CustItem,APItem,Description,MapID");
    q.from = QStringLiteral("CustItemMap");
    q.add(QStringLiteral("AccpacID=?"), {state().accpacId});
    static const QStringList columns = {QStringLiteral("CustItem"), QStringLiteral("APItem"),
                                        QStringLiteral("Description")};
    if (in.field >= 0 && in.field < columns.size()) addLike(q, columns[in.field], in);
    q.order = {Key{QStringLiteral("CustItem")}, Key{QStringLiteral("MapID")}};
    return q;
}

// Lists the lines of the open quote. Comment lines have no item to join, and the outer join to
// Items keeps them in the result.
FinderQuery detailQuery(const SearchInput& in) {
    FinderQuery q;
    q.columns = QStringLiteral(
        "Details.Line,Details.ItemID,Details.deDType,Details.deIType,Details.APItem,"
        "Details.deCustItem,Details.deDesc,Details.deQuantity,Details.deUofM,"
        "Details.deQuotedPrice,Details.dePriceList,Details.deLocation,Details.deCategory,"
        "Details.deComment,Details.deConvFactor,Items.ItemNumber AS BVItem,Quote.quSourceCurr");
    // The count leaves Items out, since an outer join cannot remove a line. That holds as long as
    // each search column and condition stays on Details or Quote; one on Items would fail in the
    // count.
    q.countFrom = QStringLiteral("Details INNER JOIN Quote ON Details.QuoteID = Quote.QuoteID");
    q.from =
        q.countFrom + QStringLiteral(" LEFT OUTER JOIN Items ON Details.ItemID = Items.ItemID");
    q.add(QStringLiteral("Details.QuoteID = ?"), {qlonglong(state().quoteId)});
    static const QStringList columns = {
        QStringLiteral("CAST(Details.Line AS TEXT)"), QStringLiteral("Details.APItem"),
        QStringLiteral("Details.deDesc"), QStringLiteral("Details.deCustItem"),
        QStringLiteral("Details.deLocation")};
    if (in.field >= 0 && in.field < columns.size()) addLike(q, columns[in.field], in);
    q.order = {Key{QStringLiteral("Details.Line")}};
    return q;
}

// Works like the quote search with its date at position 1, but without a choice of plans. An empty
// name fills that position in the list, so the text columns after it keep their numbers.
FinderQuery creditNoteQuery(const SearchInput& in) {
    FinderQuery q;
    q.columns = QStringLiteral("CNID,CNNumber,CustNumber,InvNumber,PONumber,CNDate,ReturnDate,"
                               "Description,Reference,Exported,EnteredBy");
    q.from = QStringLiteral("CreditNote");
    static const QStringList columns = {QStringLiteral("CNNumber"),   QString(),
                                        QStringLiteral("CustNumber"), QStringLiteral("InvNumber"),
                                        QStringLiteral("PONumber"),   QStringLiteral("Description"),
                                        QStringLiteral("Reference")};
    const SearchInput like = startsOrContains(in);
    if (in.field == 1)
        addDateRange(q, QStringLiteral("CNDate"), in.from, in.to);
    else if (in.field >= 0 && in.field < columns.size())
        addLike(q, columns[in.field], like);
    if (ownOnly()) q.add(QStringLiteral("EnteredBy=?"), {state().sessUser.trimmed()});
    // A date search is sorted by date, any other by number; the id settles ties in both, for
    // instance among several notes of one day.
    q.order = {Key{in.field == 1 ? QStringLiteral("CNDate") : QStringLiteral("CNNumber")},
               Key{QStringLiteral("CNID")}};
    return q;
}

// Limits the list to the territories whose TerrUser is the customer in the state. There is one
// search name, at position 0; any other field leaves that list unfiltered.
FinderQuery territoryQuery(const SearchInput& in) {
    FinderQuery q;
    q.columns = QStringLiteral("TerrValue,TerritoryID");
    q.from = QStringLiteral("TerrVal");
    q.add(QStringLiteral("TerrUser=?"), {state().accpacId});
    if (in.field == 0) addLike(q, QStringLiteral("TerrValue"), startsOrContains(in));
    q.order = {Key{QStringLiteral("TerrValue")}, Key{QStringLiteral("TerritoryID")}};
    return q;
}

// The ERP company's own tables keep upper-case names, quoted on both engines.
FinderQuery invoiceQuery(const SearchInput& in) {
    FinderQuery q;
    q.columns = QStringLiteral("\"INVNUMBER\",\"DESC\",\"INVDATE\",\"CUSTOMER\",\"BILNAME\","
                               "\"ORDNUMBER\",\"ORDDATE\",\"PONUMBER\",\"REFERENCE\",\"INVUNIQ\"");
    q.from = QStringLiteral("\"OEINVH\"");
    // The quotation marks are part of the names. PostgreSQL folds a bare name to lower case and
    // would not find these columns, and DESC without them is read as a keyword.
    static const QStringList columns = {QStringLiteral("\"INVNUMBER\""), QStringLiteral("\"DESC\""),
                                        QStringLiteral("\"CUSTOMER\"")};
    // The credit note's customer only seeds the search: a note follows the customer of the
    // invoice chosen.
    if (in.field >= 0 && in.field < columns.size())
        addLike(q, columns[in.field], startsOrContains(in));
    // The bound applies to each search, also one by an exact invoice number: an invoice older than
    // the cut-off is not offered. The column holds whole numbers of the form yyyymmdd, which
    // compare in date order.
    q.add(QStringLiteral("\"INVDATE\" >= ?"), {invoiceCutOff(runtime::today())});
    q.order = {Key{QStringLiteral("\"INVNUMBER\"")}, Key{QStringLiteral("\"INVUNIQ\"")}};
    return q;
}

// An item appears only if it has a SIZE option, because the inner join needs a matching option
// row; that row's VALUE is what the grid shows as the size.
FinderQuery icItemQuery(const SearchInput& in) {
    FinderQuery q;
    q.columns =
        QStringLiteral("\"ICITEM\".\"ITEMNO\",\"ICITEM\".\"FMTITEMNO\",\"ICITEM\".\"DESC\","
                       "\"ICITEMO\".\"VALUE\",\"ICITEM\".\"INACTIVE\",\"ICITEM\".\"ITEMBRKID\","
                       "\"ICITEM\".\"CATEGORY\",\"ICITEM\".\"STOCKUNIT\",\"ICITEM\".\"DEFPRICLST\","
                       "\"ICITEM\".\"PICKINGSEQ\",\"ICITEM\".\"COMMENT1\",\"ICITEM\".\"COMMENT2\","
                       "\"ICITEM\".\"COMMENT3\",\"ICITEM\".\"COMMENT4\"");
    q.from = QStringLiteral(
        "\"ICITEM\" INNER JOIN \"ICITEMO\" ON \"ICITEM\".\"ITEMNO\" = \"ICITEMO\".\"ITEMNO\"");
    // Without the test on OPTFIELD an item would come once for each of its options. The test on
    // INACTIVE is what lets icItemRow write "Active" without reading the column. The condition
    // after it lets Null categories in by name, since a comparison with Null is not true and would
    // drop them. A customer with a quota does not see category TCI, one without does not see NTC.
    q.add(QStringLiteral("\"ICITEMO\".\"OPTFIELD\" = 'SIZE' AND \"ICITEM\".\"INACTIVE\" = 0"));
    // The category the customer may not quote is left out here, so every page is full.
    q.add(QStringLiteral("\"ICITEM\".\"CATEGORY\" IS NULL OR TRIM(\"ICITEM\".\"CATEGORY\") <> ?"),
          {state().hasQuota ? QStringLiteral("TCI") : QStringLiteral("NTC")});
    static const QStringList columns = {QStringLiteral("\"ICITEM\".\"ITEMNO\""),
                                        QStringLiteral("\"ICITEM\".\"FMTITEMNO\""),
                                        QStringLiteral("\"ICITEM\".\"DESC\"")};
    if (in.field >= 0 && in.field < columns.size())
        addLike(q, columns[in.field], startsOrContains(in));
    q.order = {Key{QStringLiteral("\"ICITEM\".\"ITEMNO\"")}};
    return q;
}

// Ignores in.field, as the user name is the one thing to search by. It does not use likeOn but
// upper-cases the text and the column itself, so that both engines compare in the same way.
FinderQuery userQuery(const SearchInput& in) {
    FinderQuery q;
    // Only what the grid shows: never the password columns.
    q.columns = QStringLiteral("UserID,UserName,PriceOveride,IsActive");
    q.from = QStringLiteral("Users");
    // User names are plain text on both engines, not the server's case-blind text: they are
    // found without regard to case on both, as the users window finds them.
    const QString pattern = finder::likePattern(in.text.toUpper(), startsOrContains(in).condition);
    q.add(onServer() ? QStringLiteral("upper(UserName) LIKE ? ESCAPE ''")
                     : QStringLiteral("upper(UserName) LIKE ?"),
          {pattern});
    q.order = {Key{QStringLiteral("UserName")}, Key{QStringLiteral("UserID")}};
    return q;
}

// ---- cells ----

// A text cell: a Null value shows as one blank.
QString blankNull(adodb::Recordset& rs, const QString& name) {
    // Null becomes a single blank here, while an empty stored text stays empty, so the two remain
    // different cells.
    const QVariant v = rs.value(name);
    return runtime::isNull(v) ? QStringLiteral(" ") : runtime::toText(v);
}

// Leaves a Null to runtime::toText. The row functions use it for ids, numbers and for values they
// go on to test or convert, where a blank would get in the way.
QString plain(adodb::Recordset& rs, const QString& name) {
    return runtime::toText(rs.value(name));
}

// A Null date gives an empty cell and not the blank that text cells show. Date and date-time
// values are recognised by their type and a time of day is dropped; a value of another type, such
// as a date held as text, is left to Display_Date.
QString shortDateOf(const QVariant& v) {
    if (runtime::isNull(v)) return QString();
    if (v.typeId() == QMetaType::QDate) return runtime::shortDate(v.toDate());
    if (v.typeId() == QMetaType::QDateTime) return runtime::shortDate(v.toDateTime().date());
    return Display_Date(v);
}

// Builds the eleven cells in the order of the quote format. CustFrom decides whose number is
// shown: when it is not 0 the customer is the company's own and the number comes from the joined
// Customer row, otherwise it is the ERP number kept in the quote.
QStringList quoteRow(adodb::Recordset& rs) {
    const bool ownCustomer = runtime::toLong(rs.value(QStringLiteral("CustFrom"))) != 0;
    return {
        plain(rs, QStringLiteral("QuoteID")),
        plain(rs, QStringLiteral("QuoteNumber")),
        shortDateOf(rs.value(QStringLiteral("quDateEnter"))),
        Return_ItemName(quoteStatuses(),
                        runtime::toLong(rs.value(QStringLiteral("QuoteStatusID")))),
        blankNull(rs, ownCustomer ? QStringLiteral("CustomerNumber") : QStringLiteral("AccPacID")),
        blankNull(rs, QStringLiteral("CustName")),
        blankNull(rs, QStringLiteral("CustContact")),
        blankNull(rs, QStringLiteral("quPONumber")),
        blankNull(rs, QStringLiteral("quDesc")),
        blankNull(rs, QStringLiteral("quReference")),
        blankNull(rs, QStringLiteral("quUserEnter"))};
}

// The grid shows the contact before the address, while the statement selects it last. Reading by
// name keeps the two orders independent.
QStringList customerRow(adodb::Recordset& rs) {
    QStringList cells = {plain(rs, QStringLiteral("CustomerID")),
                         plain(rs, QStringLiteral("CustomerNumber"))};
    for (const char* c : {"cuShortName", "cuFullName", "cuContact", "cuAddress1", "cuAddress2",
                          "cuAddress3", "cuAddress4", "cuCity", "cuProvState"})
        cells.append(blankNull(rs, QString::fromLatin1(c)));
    const QVariant phone = rs.value(QStringLiteral("cuPhone"));
    // A phone number is formatted only when there is an ERP session whose company has a phone
    // format set; otherwise it is shown as stored.
    if (runtime::isNull(phone))
        cells.append(QStringLiteral(" "));
    else if (state().session && state().session->company().phoneFormat != 0)
        cells.append(Format_PhoneFax(runtime::toText(phone)));
    else
        cells.append(runtime::toText(phone));
    return cells;
}

// The four itAdditional columns fill the grid's Comment 1 to Comment 4, which is why they come
// last and in this order.
QStringList itemRow(adodb::Recordset& rs) {
    QStringList cells = {plain(rs, QStringLiteral("ItemID")),
                         plain(rs, QStringLiteral("ItemNumber"))};
    for (const char* c :
         {"itDesc", "itStructureCode", "itCategory", "itAccountSet", "itPriceList", "itStockUnit",
          "itAdditional", "itAdditional1", "itAdditional2", "itAdditional3"})
        cells.append(blankNull(rs, QString::fromLatin1(c)));
    return cells;
}

// The ERP's miscellaneous charges, opened once for a page with the tax classes they compose
// with, and released with the page's builder.
struct ChargeViews {
    explicit ChargeViews(erp::Session& session)
        : charges(session.openView(QStringLiteral("OE0440"), QStringLiteral("OE"))),
          taxes(session.openView(QStringLiteral("OE0460"), QStringLiteral("OE"))) {
        // Each view is composed with the other by plain pointer, so ownership stays with the two
        // members. Holding both in one object keeps either from being released while the other is
        // still in use.
        charges->compose({taxes.get()});
        taxes->compose({charges.get()});
    }
    std::unique_ptr<erp::View> charges;
    std::unique_ptr<erp::View> taxes;
};

// Gives six cells: four from the finder's row and two from the ERP's charge record. Without a view
// the last two stay empty, so the row still has as many cells as the grid has columns.
QStringList chargeCells(adodb::Recordset& rs, erp::View* charges) {
    const QString code = plain(rs, QStringLiteral("ChargeCode"));
    QStringList cells = {
        plain(rs, QStringLiteral("Line")), code, plain(rs, QStringLiteral("ChDesc")),
        Display_AccpacCurrency(runtime::toNumber(rs.value(QStringLiteral("Amount"))),
                               plain(rs, QStringLiteral("quSourceCurr")), false)};
    QString account, description;
    if (charges) {
        // One view serves all rows of the page, so each lookup starts with init and ends with
        // cancel and does not lean on the row before it. The filter asks for the charge code in
        // the currency of the state, and only the first record found is used.
        charges->init();
        charges->order(0);
        charges->browse(erp::FilterBuilder()
                            .equals(QStringLiteral("CURRENCY"), state().currency.trimmed())
                            .equals(QStringLiteral("MISCCHARGE"), code.trimmed())
                            .text(),
                        true);
        // When the ERP no longer has the charge in that currency, the account and its description
        // stay empty and the charge itself is still listed.
        if (charges->fetch()) {
            account = charges->get(QStringLiteral("MISCACCT")).toString().trimmed();
            description = charges->get(QStringLiteral("MISCACDESC")).toString().trimmed();
        }
        charges->cancel();
    }
    return cells << account << description;
}

// Called once for each page. Without a session the rows are built without accounts; with one, the
// views are opened here and shared with the returned builder, so they live until its last copy is
// gone.
RowBuilder chargeRows() {
    erp::Session* session = state().session;
    if (!session) return [](adodb::Recordset& rs) { return chargeCells(rs, nullptr); };
    auto views = std::make_shared<ChargeViews>(*session);
    return [views](adodb::Recordset& rs) { return chargeCells(rs, views->charges.get()); };
}

// The ERP item number is stored without its display form, so it is formatted for the grid here,
// row by row.
QStringList mappedRow(adodb::Recordset& rs) {
    return {plain(rs, QStringLiteral("CustItem")),
            Return_FormatItem(plain(rs, QStringLiteral("APItem"))),
            plain(rs, QStringLiteral("Description"))};
}

// The unit price and line total of a detail line in the quote's currency; 0 when the line
// has no item to price.
QPair<double, double> detailAmounts(adodb::Recordset& rs) {
    // The item type decides both which number must be present, APItem for an ERP item and BVItem
    // for an own one, and how the conversion factor enters the price.
    const bool erpItem = runtime::toLong(rs.value(QStringLiteral("deIType"))) == 30;
    const QString apItem = plain(rs, QStringLiteral("APItem"));
    double factor = 1;
    if (erpItem) {
        QString item = apItem, list = plain(rs, QStringLiteral("dePriceList")),
                currency = state().currency;
        factor = Return_BaseConvFactor(item, list, currency);
        if (apItem.trimmed().isEmpty()) return {0, 0};
    } else if (plain(rs, QStringLiteral("BVItem")).trimmed().isEmpty()) {
        return {0, 0};
    }
    // The quote's currency comes first, then the company's home currency. Its number of decimals
    // needs a session; without one, two decimals are used.
    QString code = plain(rs, QStringLiteral("quSourceCurr")).trimmed();
    if (code.isEmpty() && state().session) code = state().session->company().homeCurrency;
    const int decimals = state().session ? state().session->currency(code).decimals : 2;
    const double price = runtime::toNumber(rs.value(QStringLiteral("deQuotedPrice")));
    const double conv = runtime::toNumber(rs.value(QStringLiteral("deConvFactor")));
    const double quantity = runtime::toNumber(rs.value(QStringLiteral("deQuantity")));
    // For an ERP item at 2.50 with a line factor of 12 and a base factor of 6, the unit price is
    // 2.50 * (12 / 6) = 5.00, and a quantity of 3 totals 15.00. An own item has no base factor, so
    // the same line would be 2.50 * 12 = 30.00.
    const double unit = erpItem ? price * (conv / factor) : price * conv;
    // The total is taken from the full unit price and not from the one shown. At 0.125 with a
    // quantity of 8 it is 1.00, whatever two-decimal price stands beside it.
    return {decimalsValue(unit, decimals), decimalsValue(quantity * unit, decimals)};
}

// Item and comment lines share the thirteen columns. A comment line shows its comment in the
// description column, and its item type stays empty.
QStringList detailRow(adodb::Recordset& rs) {
    const bool itemLine = runtime::toLong(rs.value(QStringLiteral("deDType"))) == 20;
    const bool erpItem = runtime::toLong(rs.value(QStringLiteral("deIType"))) == 30;
    const auto [unit, total] = detailAmounts(rs);
    const QString currency = plain(rs, QStringLiteral("quSourceCurr"));
    // An amount of 0 gives an empty cell. This is how lines without an item, for which
    // detailAmounts returns 0 twice, stay free of prices; an item priced at 0 looks the same.
    auto amount = [&](double v) {
        return v == 0 ? QString() : Display_AccpacCurrency(v, currency, false);
    };
    const double quantity = runtime::toNumber(rs.value(QStringLiteral("deQuantity")));
    QString itemType;
    if (itemLine) itemType = erpItem ? QStringLiteral("Sage Accpac") : QStringLiteral("Bravanto");
    return {plain(rs, QStringLiteral("Line")),
            itemLine ? QStringLiteral("Item") : QStringLiteral("Comment"),
            itemType,
            erpItem ? plain(rs, QStringLiteral("APItem")) : plain(rs, QStringLiteral("BVItem")),
            blankNull(rs, QStringLiteral("deCustItem")),
            blankNull(rs, itemLine ? QStringLiteral("deDesc") : QStringLiteral("deComment")),
            quantity == 0 ? QString() : runtime::numberText(quantity),
            blankNull(rs, QStringLiteral("deUofM")),
            amount(unit),
            amount(total),
            blankNull(rs, QStringLiteral("dePriceList")),
            blankNull(rs, QStringLiteral("deLocation")),
            blankNull(rs, QStringLiteral("deCategory"))};
}

// The credit note stores only the customer's number, so the name is looked up for each row. A Null
// number skips the lookup and shows a blank instead.
QStringList creditNoteRow(adodb::Recordset& rs) {
    const QVariant customer = rs.value(QStringLiteral("CustNumber"));
    return {plain(rs, QStringLiteral("CNID")),
            plain(rs, QStringLiteral("CNNumber")),
            shortDateOf(rs.value(QStringLiteral("CNDate"))),
            blankNull(rs, QStringLiteral("CustNumber")),
            runtime::isNull(customer) ? QStringLiteral(" ")
                                      : Return_AccPacName(runtime::toText(customer)),
            shortDateOf(rs.value(QStringLiteral("ReturnDate"))),
            blankNull(rs, QStringLiteral("InvNumber")),
            blankNull(rs, QStringLiteral("PONumber")),
            blankNull(rs, QStringLiteral("Description")),
            blankNull(rs, QStringLiteral("Reference")),
            blankNull(rs, QStringLiteral("EnteredBy"))};
}

// TerritoryID is selected as a sort key only and has no cell.
QStringList territoryRow(adodb::Recordset& rs) {
    return {plain(rs, QStringLiteral("TerrValue"))};
}

// For ERP columns that may be padded with spaces. A Null gives one blank, while a value made only
// of spaces is trimmed to an empty cell.
QString trimmedOrBlank(adodb::Recordset& rs, const QString& name) {
    const QVariant v = rs.value(name);
    return runtime::isNull(v) ? QStringLiteral(" ") : runtime::toText(v).trimmed();
}

// The invoice and order dates are shown as stored, so an invoice of 15 February 2024 reads
// 20240215 in the grid.
QStringList invoiceRow(adodb::Recordset& rs) {
    return {plain(rs, QStringLiteral("INVNUMBER")),
            blankNull(rs, QStringLiteral("DESC")),
            blankNull(rs, QStringLiteral("INVDATE")),
            trimmedOrBlank(rs, QStringLiteral("CUSTOMER")),
            trimmedOrBlank(rs, QStringLiteral("BILNAME")),
            blankNull(rs, QStringLiteral("ORDNUMBER")),
            blankNull(rs, QStringLiteral("ORDDATE")),
            blankNull(rs, QStringLiteral("PONUMBER")),
            trimmedOrBlank(rs, QStringLiteral("REFERENCE"))};
}

// The fifth cell is a fixed word because icItemQuery lets only items with INACTIVE = 0 through. If
// that condition is ever loosened, this cell has to read the column.
QStringList icItemRow(adodb::Recordset& rs) {
    return {plain(rs, QStringLiteral("ITEMNO")),
            blankNull(rs, QStringLiteral("FMTITEMNO")),
            blankNull(rs, QStringLiteral("DESC")),
            trimmedOrBlank(rs, QStringLiteral("VALUE")),
            QStringLiteral("Active"),
            blankNull(rs, QStringLiteral("ITEMBRKID")),
            blankNull(rs, QStringLiteral("CATEGORY")),
            blankNull(rs, QStringLiteral("STOCKUNIT")),
            trimmedOrBlank(rs, QStringLiteral("DEFPRICLST")),
            blankNull(rs, QStringLiteral("PICKINGSEQ")),
            blankNull(rs, QStringLiteral("COMMENT1")),
            blankNull(rs, QStringLiteral("COMMENT2")),
            blankNull(rs, QStringLiteral("COMMENT3")),
            blankNull(rs, QStringLiteral("COMMENT4"))};
}

// The two flags are shown as Yes or No by way of runtime::toBool, so the cells do not depend on
// how an engine stores a flag.
QStringList userRow(adodb::Recordset& rs) {
    auto yesNo = [&](const char* c) {
        return runtime::toBool(rs.value(QString::fromLatin1(c))) ? QStringLiteral("Yes")
                                                                 : QStringLiteral("No");
    };
    return {plain(rs, QStringLiteral("UserID")), plain(rs, QStringLiteral("UserName")),
            yesNo("PriceOveride"), yesNo("IsActive")};
}

} // namespace

// The pointer leads into the fixed list of kinds, so it stays valid and the caller must not delete
// it. A number that is not a kind gives null, which the caller has to test before passing the kind
// on.
const RecordKind* recordKind(int kind) {
    for (const RecordKind& k : kinds())
        if (k.kind == kind) return &k;
    return nullptr;
}

// Only the quote search reports its steps; for the other kinds the text behind step is left as the
// caller set it.
FinderQuery kindQuery(const RecordKind& kind, const SearchInput& input, QString* step) {
    switch (kind.kind) {
    case eMSQuote:
        return quoteQuery(input, step);
    case eMSCustomer:
        return customerQuery(input);
    case eMSItem:
        return itemQuery(input);
    case eMSCharge:
        return chargeQuery(input);
    case eMSMapped:
        return mappedQuery(input);
    case eMSDetail:
        return detailQuery(input);
    case eMSCreditNote:
        return creditNoteQuery(input);
    case eMSTerritory:
        return territoryQuery(input);
    case eMSSAOEInvoice:
        return invoiceQuery(input);
    case eMSSAICItem:
        return icItemQuery(input);
    case eMSUsers:
        return userQuery(input);
    }
    // Reached only by a kind added to the list without a case here. A debug build stops on it; a
    // release build goes on with an empty query.
    Q_ASSERT_X(false, "kindQuery", "not a record kind");
    return {};
}

namespace {

// Charges have no case here because their builder needs ERP views opened for the page. kindRows
// takes them out first, and calling this with that kind ends at the assertion.
RowBuilder rowsOf(const RecordKind& kind) {
    switch (kind.kind) {
    case eMSQuote:
        return quoteRow;
    case eMSCustomer:
        return customerRow;
    case eMSItem:
        return itemRow;
    case eMSMapped:
        return mappedRow;
    case eMSDetail:
        return detailRow;
    case eMSCreditNote:
        return creditNoteRow;
    case eMSTerritory:
        return territoryRow;
    case eMSSAOEInvoice:
        return invoiceRow;
    case eMSSAICItem:
        return icItemRow;
    case eMSUsers:
        return userRow;
    }
    Q_ASSERT_X(false, "kindRows", "not a record kind");
    return {};
}

} // namespace

// The result is called once for a page and returns the builder that is then called for each row.
// For charges each call opens fresh ERP views through chargeRows; for the other kinds it returns
// the same plain function each time.
PageRows kindRows(const RecordKind& kind) {
    if (kind.kind == eMSCharge) return chargeRows;
    return [build = rowsOf(kind)] { return build; };
}

// The first line is given without a line end, as in "No Quotes Found", and the sentence runs on
// from it in the next line.
QString noRecordsText(const QString& firstLine) {
    return firstLine + QStringLiteral("\r\nthat match the search criteria you have given.\r\n"
                                      "Check your criteria and try again. Remember to\r\n"
                                      "use the correct case for all letters.");
}

// Gives the date six months back as a whole number yyyymmdd, the form INVDATE is compared in. From
// 31 August 2024, addMonths lands on 29 February, the last day that month has, and the result is
// 2024 * 10000 + 2 * 100 + 29 = 20240229.
qint64 invoiceCutOff(const QDate& today) {
    const QDate cut = today.addMonths(-6);
    return qint64(cut.year()) * 10000 + cut.month() * 100 + cut.day();
}

} // namespace vevovado
