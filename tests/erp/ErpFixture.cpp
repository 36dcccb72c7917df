/*
 * Fills a simulator store with a small fixed company and manages the life of the engine tests that
 * use it. For each test the store is opened on the database engine in use, filled, and then signed
 * on to as ADMIN, in that order, because the user comes from the filled data. The session under
 * test and the optional simulator session share that one store, and both are released before it.
 * Row counts take another way, through a plain Qt connection to the same database.
 */
#include "ErpFixture.h"

#include "platform/erpsim/Catalogue.h"

#include <QSqlQuery>

namespace erptest {
namespace {

// Inserts one record through the view with the given id, which must be one the catalogue knows
// because the lookup result is dereferenced at once. Fields missing from the map are not set here.
void add(erp::sim::Store& s, const char* view, const QVariantMap& values) {
    s.insertRecord(*erp::sim::Catalogue::instance().view(view), values);
}

} // namespace

// The records refer to one another by key: the customers name group RTL, terms N30 and tax group
// BC, and the rights name the company SAMLTD. Changing a key means changing it in each place that
// uses it.
void fillTinyCompany(erp::sim::Store& s, const QString& release) {
    using erp::sim::Catalogue;
    s.updateOnlyRecord(*Catalogue::instance().view("CS0001"), {{"ORGID", "SAMLTD"},
                                                               {"CONAME", "Sample Company Ltd."},
                                                               {"ADDR1", "100 Main Street"},
                                                               {"CITY", "Vancouver"},
                                                               {"STATE", "BC"},
                                                               {"POSTAL", "V6B 1A1"},
                                                               {"COUNTRY", "Canada"},
                                                               {"PHONE", "6045550100"},
                                                               {"PHONEFMT", 1},
                                                               {"HOMECUR", "CAD"},
                                                               {"RATETYPE", "SP"}});
    for (const char* m : {"AR", "IC", "OE", "GL", "MW"})
        s.setRelease(m, release);
    s.setMulticurrency(true);
    add(s, "CS0003",
        {{"CURID", "CAD"},
         {"CURNAME", "Canadian Dollars"},
         {"SYMBOL", "$"},
         {"DECIMALS", 2},
         {"SYMBOLPOS", 2},
         {"THOUSSEP", ","},
         {"DECSEP", "."},
         {"NEGDISP", 2}});
    // Differs from CAD in decimals (0 against 2), symbol position and negative display, so code
    // that assumes the home currency's format gives a visibly different result.
    add(s, "CS0003",
        {{"CURID", "JPY"},
         {"CURNAME", "Japanese Yen"},
         {"SYMBOL", "Y"},
         {"DECIMALS", 0},
         {"SYMBOLPOS", 4},
         {"THOUSSEP", ","},
         {"DECSEP", "."},
         {"NEGDISP", 3}});
    add(s, "TX0002", {{"AUTHORITY", "GST"}, {"DESC", "Goods and Services Tax"}});
    add(s, "TX0002", {{"AUTHORITY", "PST"}, {"DESC", "Provincial Sales Tax"}, {"INCLUDABLE", 1}});
    // Authority 1 of the group is GST and authority 2 is PST; the numbered fields TAXABLE1 and
    // TAXABLE2 follow the same order.
    add(s, "TX0003",
        {{"GROUPID", "BC"},
         {"TTYPE", 1},
         {"SRCCURN", "CAD"},
         {"DESC", "British Columbia"},
         {"AUTHORITY1", "GST"},
         {"AUTHORITY2", "PST"},
         {"TAXABLE1", 1},
         {"TAXABLE2", 1}});
    add(s, "TX0004",
        {{"AUTHORITY", "GST"},
         {"TTYPE", 1},
         {"BUYERCLASS", 1},
         {"ITEMRATE1", 5},
         {"ITEMRATE2", 0}});
    add(s, "TX0004",
        {{"AUTHORITY", "PST"},
         {"TTYPE", 1},
         {"BUYERCLASS", 1},
         {"ITEMRATE1", 7},
         {"ITEMRATE2", 0}});
    add(s, "AR0016", {{"CODETERM", "N30"}, {"TEXTDESC", "Net 30"}});
    add(s, "AR0016", {{"CODETERM", "N60"}, {"TEXTDESC", "Net 60"}});
    add(s, "AR0017", {{"CODETERM", "N30"}, {"CNTPAYM", 1}, {"DUEDAYS", 30}, {"PCTDUE", 100}});
    // N60 is paid in two parts whose percentages add up to 100: of 1000, 500 falls due after 45
    // days and 500 after 60. N30 has a single payment of 100 percent.
    add(s, "AR0017", {{"CODETERM", "N60"}, {"CNTPAYM", 1}, {"DUEDAYS", 45}, {"PCTDUE", 50}});
    add(s, "AR0017", {{"CODETERM", "N60"}, {"CNTPAYM", 2}, {"DUEDAYS", 60}, {"PCTDUE", 50}});
    add(s, "AR0025",
        {{"IDGRP", "RTL"}, {"TEXTDESC", "Retail"}, {"IDACCTSET", "CAD"}, {"CODETERM", "N30"}});
    struct Cust {
        const char* id;
        const char* name;
        int hold;
        double limit, balance;
        const char* city;
    };
    // The names hold double quotes and the words AND and OR, which trip a filter parser that takes
    // them for syntax. The amounts give different room for credit: 1200 has 5000 - 1000 = 4000
    // left, 1400 only 1000 - 950 = 50. Customer 1300 is the one on hold.
    const Cust custs[] = {
        {"1100", "Acme Corp", 0, 0, 0, "Vancouver"},
        {"1200", "Birch \"Best\" Supplies", 0, 5000, 1000, "Burnaby"},
        {"1300", "Cedar AND Sons", 1, 0, 0, "Richmond"},
        {"1400", "Douglas Fir Ltd", 0, 1000, 950, "Surrey"},
        {"2000", "Elm OR Oak Inc", 0, 0, 0, "Victoria"},
    };
    for (const Cust& c : custs)
        add(s, "AR0024",
            {{"IDCUST", c.id},
             {"NAMECUST", c.name},
             {"IDGRP", "RTL"},
             {"CODECURN", "CAD"},
             {"SWHOLD", c.hold},
             {"AMTCRLIMT", c.limit},
             {"AMTBALDUET", c.balance},
             {"NAMECITY", c.city},
             {"TEXTSTRE1", QString("%1 Main St").arg(c.id)},
             {"CODETERM", "N30"},
             {"PRICLIST", "RETAIL"},
             {"CODETAXGRP", "BC"},
             {"TAXSTTS1", 1},
             {"TAXSTTS2", 1},
             {"CODESLSP1", "JS"},
             {"PCTSASPLT1", 100},
             {"TEXTOPFL1", "old"}});
    // Kept out of the loop because it has only an id, a name and the inactive flag, with no group,
    // terms or tax group.
    add(s, "AR0024", {{"IDCUST", "9000"}, {"NAMECUST", "Inactive Customer"}, {"SWACTV", 0}});
    add(s, "AR0023",
        {{"IDCUST", "1100"},
         {"IDCUSTSHPT", "WH1"},
         {"NAMELOCN", "Acme Warehouse"},
         {"NAMECITY", "Delta"}});
    add(s, "IC0370", {{"LOCATION", "1"}, {"DESC", "Main Warehouse"}});
    add(s, "IC0370", {{"LOCATION", "2"}, {"DESC", "East Warehouse"}});
    add(s, "IC0370", {{"LOCATION", "3"}, {"DESC", "Showroom"}});
    for (const char* item : {"A100", "A200", "B300"}) {
        // Puts a hyphen after the first character, so A100 becomes A-100. The stored and the
        // formatted number always differ, and mixing them up finds nothing.
        const QString fmt = QString(item).left(1) + "-" + QString(item).mid(1);
        // B300 is marked inactive but still gets its units and stock below, so only the flag sets
        // it apart.
        add(s, "IC0310",
            {{"ITEMNO", item},
             {"FMTITEMNO", fmt},
             {"DESC", QString("Item %1").arg(item)},
             {"CATEGORY", "GEN"},
             {"STOCKUNIT", "EA"},
             {"INACTIVE", QString(item) == "B300" ? 1 : 0}});
        add(s, "IC0750", {{"ITEMNO", item}, {"UNIT", "EA"}, {"FACTOR", 1}, {"CONVERSION", 1}});
        // A box is 12 EA, so the 100 on hand below make 8 full boxes with 4 left over.
        add(s, "IC0750", {{"ITEMNO", item}, {"UNIT", "BOX"}, {"FACTOR", 12}, {"CONVERSION", 12}});
        // Stock exists at location 1 only; locations 2 and 3 have no record for these items.
        add(s, "IC0290",
            {{"ITEMNO", item},
             {"LOCATION", "1"},
             {"LOCDESC", "Main Warehouse"},
             {"AQTYONHAND", 100},
             {"COSTUNIT", "EA"},
             {"COSTCONV", 1}});
    }
    add(s, "OE0440",
        {{"CURRENCY", "CAD"}, {"MISCCHARGE", "FRT"}, {"DESC", "Freight"}, {"AMOUNT", 25}});
    add(s, "OE0460",
        {{"CURRENCY", "CAD"}, {"MISCCHARGE", "FRT"}, {"AUTHORITY", "GST"}, {"TAXCLASS", 1}});
    // The same charge is in class 2 for PST but class 1 for GST, so the two authorities can treat
    // it differently.
    add(s, "OE0460",
        {{"CURRENCY", "CAD"}, {"MISCCHARGE", "FRT"}, {"AUTHORITY", "PST"}, {"TAXCLASS", 2}});
    // Users and rights.
    add(s, "AS0003", {{"USERID", "ADMIN"}, {"USERNAME", "Administrator"}});
    add(s, "AS0003", {{"USERID", "JSMITH"}, {"USERNAME", "John Smith"}});
    add(s, "AS0003", {{"USERID", "KLEE"}, {"USERNAME", "Kim Lee"}});
    // Disabled, yet given a password below like the others, so a sign-on with the right password
    // still meets the flag.
    add(s, "AS0003", {{"USERID", "OLDUSER"}, {"USERNAME", "Former User"}, {"DISABLED", 1}});
    s.setPassword("ADMIN", "admin", 10);
    s.setPassword("JSMITH", "Secret1", 10);
    s.setPassword("KLEE", "klee", 10);
    s.setPassword("OLDUSER", "old", 10);
    add(s, "AS0001", {{"PGMID", "OE"}, {"PROFILEID", "SALES"}, {"RESOURCEID", "OEORDER"}});
    add(s, "AS0001", {{"PGMID", "OE"}, {"PROFILEID", "CREDIT"}, {"RESOURCEID", "OECREDIT"}});
    // Rights take two steps: AS0001 ties a profile to a resource, AS0002 ties a user to a profile
    // within a company. JSMITH gets both profiles, while KLEE gets none and serves as the user
    // without rights.
    add(s, "AS0002",
        {{"USERID", "JSMITH"}, {"COMPANYID", "SAMLTD"}, {"PGMID", "OE"}, {"PROFILEID", "SALES"}});
    add(s, "AS0002",
        {{"USERID", "JSMITH"}, {"COMPANYID", "SAMLTD"}, {"PGMID", "OE"}, {"PROFILEID", "CREDIT"}});
}

std::shared_ptr<erp::sim::Store> openStore(bvtest::TestDatabase& db) {
    erp::sim::Store::Options options;
    options.create = true;
    // A short wait, so a test that meets a locked database goes on after about a third of a
    // second.
    options.busyTimeoutMs = 300;
    if (db.engine() == bvtest::Engine::SQLite)
        return erp::sim::Store::openSqlite(db.sqliteFile(), options);
    return erp::sim::Store::open(db.connectionParameters(), options);
}

void ErpEngineTest::SetUp() {
    DbEngineTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // asked for here before the database is used.
    if (IsSkipped() || HasFatalFailure()) return;
    try {
        m_store = openStore(db());
        fillTinyCompany(*m_store);
        m_session = std::make_unique<erp::Session>();
        m_session->signOn(m_store, "ADMIN", "admin", QDate(2024, 3, 15));
    } catch (const erp::sim::StoreFailure& f) {
        // Turns the exception into a fatal failure that carries its description, and the test body
        // does not run.
        FAIL() << "the tiny company cannot be made: " << f.description.toStdString();
    } catch (const erp::Error& e) {
        FAIL() << "the tiny company cannot be signed on: " << e.description().toStdString();
    }
}

// Signs on at the first call and returns the same session afterwards. It needs the store from
// SetUp, and the reference is valid until TearDown.
erp::sim::Session& ErpEngineTest::simulator() {
    if (!m_simulator) {
        m_simulator = std::make_unique<erp::sim::Session>();
        m_simulator->signOn(m_store, "ADMIN", "admin", QDate(2024, 3, 15));
    }
    return *m_simulator;
}

void ErpEngineTest::TearDown() {
    // Sessions go before the store, and the store before the base class winds up. Resetting an
    // empty pointer does nothing, so this also works after a SetUp that stopped early or when
    // simulator() was never called.
    m_simulator.reset();
    m_session.reset();
    m_store.reset();
    DbEngineTest::TearDown();
}

// The condition is passed without the word WHERE; an empty one counts the whole table.
long long ErpEngineTest::countRows(const QString& table, const QString& where) {
    QSqlQuery q(db().openQt());
    // The quotes make the table name match in its exact case. Passing both texts to one arg() call
    // fills them in a single pass, so a %1 inside the condition is left alone.
    const QString sql = QString("SELECT COUNT(*) FROM \"%1\"%2")
                            .arg(table, where.isEmpty() ? QString() : " WHERE " + where);
    if (!q.exec(sql) || !q.next()) {
        // FAIL() cannot be used in a function that returns a value, so the failure is recorded and
        // -1 returned, which no real count can equal.
        ADD_FAILURE() << "cannot count " << sql.toStdString();
        return -1;
    }
    return q.value(0).toLongLong();
}

} // namespace erptest
