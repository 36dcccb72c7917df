#include "ErpFixture.h"

#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Records.h"
#include "platform/erpsim/View.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

using namespace erptest;

namespace {

class ErpView : public ErpEngineTest {};

TEST_P(ErpView, readsByKeyIncludingPartialAndUntrimmedKeys) {
    auto cust = open("AR0024");
    cust->put("IDCUST", "1200   ");
    ASSERT_TRUE(cust->read());
    EXPECT_EQ(cust->get("NAMECUST").toString(), "Birch \"Best\" Supplies");
    EXPECT_EQ(cust->get("AMTCRLIMT").toDouble(), 5000.0);
    cust->put("IDCUST", "7777");
    EXPECT_FALSE(cust->read());

    // A tax group read with its group alone.
    auto group = open("TX0003");
    group->put("GROUPID", "BC");
    ASSERT_TRUE(group->read());
    EXPECT_EQ(group->get("AUTHORITY2").toString(), "PST");

    // A one-record view is read with no key.
    auto options = open("IC0380");
    ASSERT_TRUE(options->read());
    EXPECT_EQ(options->get("MULTICURR").toInt(), 1);

    // Key order 1 of the customers sorts by name.
    cust->order(1);
    cust->browse("IDCUST < 2000", true);
    ASSERT_TRUE(cust->fetch());
    EXPECT_EQ(cust->get("IDCUST").toString(), "1100");
    EXPECT_THROW(cust->order(7), erp::Error);
}

TEST_P(ErpView, insertsUpdatesAndDeletes) {
    auto v = open("AR0018");
    v->init();
    v->put("CODESLSP", "MK");
    v->put("NAMEEMPL", "Mary Kent");
    v->insert();
    EXPECT_EQ(countRows("AR0018", "\"CODESLSP\" = 'MK'"), 1);

    v->init();
    v->put("CODESLSP", "MK");
    ASSERT_TRUE(v->read());
    v->put("NAMEEMPL", "Mary Kent-Lee");
    v->update();
    EXPECT_EQ(countRows("AR0018", "\"NAMEEMPL\" = 'Mary Kent-Lee'"), 1);

    v->remove();
    EXPECT_EQ(countRows("AR0018"), 0);
    EXPECT_EQ(session().errors().count(), 0);
}

TEST_P(ErpView, valuesKeepTheirTypes) {
    auto v = open("OE0420");
    v->init();
    v->put("INVUNIQ", "7");
    v->put("INVNUMBER", "IN000007");
    v->put("INVDATE", QDate(2024, 2, 29));
    v->put("ORDDATE", "2024-02-01");
    v->put("TERMTTLDUE", "1,234.50");
    v->insert();
    // The plain table keeps dates as yyyymmdd numbers.
    EXPECT_EQ(countRows("OEINVH", "\"INVDATE\" = 20240229 AND \"ORDDATE\" = 20240201"), 1);
    v->order(6);
    v->put("INVNUMBER", "IN000007");
    ASSERT_TRUE(v->read());
    EXPECT_EQ(v->get("INVDATE").toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(v->get("TERMTTLDUE").toDouble(), 1234.5);
    EXPECT_EQ(v->get("TERMTTLDUE").toString(), "1234.5");
    EXPECT_TRUE(v->get("SHIPTO").toString().isEmpty());
    v->browse("INVDATE >= 2024-02-15", true);
    EXPECT_TRUE(v->fetch());
    v->browse("INVDATE >= " + QLocale().toString(QDate(2024, 3, 1), QLocale::ShortFormat), true);
    EXPECT_FALSE(v->fetch());
    // Field metadata: the finder lists text fields only.
    const int i = v->fieldIndex(" reference ");
    ASSERT_GE(i, 0);
    EXPECT_EQ(v->field(i).type, erp::FieldType::Text);
    EXPECT_EQ(v->field(v->fieldIndex("INVDATE")).type, erp::FieldType::Date);
}

TEST_P(ErpView, aComposedDetailWorksWithinItsHeader) {
    auto terms = open("AR0016");
    auto schedule = open("AR0017");
    terms->compose({schedule.get()});
    schedule->compose({terms.get()});
    terms->init();
    terms->order(0);
    terms->browse("CODETERM = N60", true);
    ASSERT_TRUE(terms->fetch());
    schedule->browse("CODETERM = N60", true);
    QList<int> days;
    while (schedule->fetch())
        days << schedule->get("DUEDAYS").toInt();
    EXPECT_EQ(days, (QList<int>{45, 60}));

    // A fetch without a browse walks the current header's details, and starts again when the
    // header moves.
    terms->browse("", true);
    ASSERT_TRUE(terms->fetch());
    EXPECT_TRUE(schedule->fetch());
    EXPECT_EQ(schedule->get("DUEDAYS").toInt(), 30);
    EXPECT_FALSE(schedule->fetch());
    ASSERT_TRUE(terms->fetch());
    int count = 0;
    while (schedule->fetch())
        ++count;
    EXPECT_EQ(count, 2);
    // Companion views open and take lists with empty slots.
    auto c1 = open("AR0033");
    auto c2 = open("AR0034");
    auto batches = open("AR0031");
    auto entries = open("AR0032");
    batches->compose({entries.get()});
    entries->compose({batches.get(), c1.get(), c2.get(), nullptr});
    c1->compose({entries.get(), batches.get(), nullptr});
    batches->browse("(BTCHSTTS = 1 OR BTCHSTTS = 7)", true);
    EXPECT_FALSE(batches->fetch());
    EXPECT_FALSE(c1->fetch());
    EXPECT_FALSE(c1->read());
}

// A view that closes is forgotten by the views composed with it, also when views that never
// met another close meanwhile.
TEST_P(ErpView, aClosedViewIsForgottenByTheViewsComposedWithIt) {
    auto terms = simulator().openView("AR0016", "AR");
    auto schedule = simulator().openView("AR0017", "AR");
    auto single = simulator().openView("AR0024", "AR");
    terms->compose({schedule.get()});
    schedule->compose({terms.get()});
    ASSERT_EQ(schedule->header(), terms.get());
    single.reset();
    EXPECT_EQ(schedule->header(), terms.get());
    terms.reset();
    EXPECT_EQ(schedule->header(), nullptr);
}

TEST_P(ErpView, badInputIsAnErpErrorAndWritesNothing) {
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* phrase;
    };
    auto cust = open("AR0024");
    auto sp = open("AR0018");
    const Case cases[] = {
        {"unknown view", [&] { session().openView("XX9999", "XX"); }, "XX9999 does not exist"},
        {"unknown field", [&] { cust->put("NOSUCHFIELD", "1"); }, "no field \"NOSUCHFIELD\""},
        {"empty field name", [&] { cust->get(""); }, "no field"},
        {"malformed filter", [&] { cust->browse("IDCUST = \"1100", true); }, "filter"},
        {"existing key",
         [&] {
             cust->init();
             cust->put("IDCUST", "1100");
             cust->put("NAMECUST", "Copy");
             cust->insert();
         },
         "already exists"},
        {"update without a read",
         [&] {
             sp->init();
             sp->put("CODESLSP", "ZZ");
             sp->update();
         },
         "no current record"},
        {"delete without a read",
         [&] {
             sp->init();
             sp->remove();
         },
         "no current record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session().errors().clear();
        const erp::Error e = expectErpError(c.run);
        EXPECT_EQ(e.number(), erp::errViewFailed);
        ASSERT_EQ(session().errors().count(), 1);
        EXPECT_EQ(session().errors().item(0).priority, erp::priError);
        EXPECT_TRUE(session().errors().item(0).description.contains(c.phrase))
            << session().errors().item(0).description.toStdString();
    }
    EXPECT_EQ(countRows("AR0024"), 6);
    EXPECT_EQ(countRows("AR0024", "\"NAMECUST\" = 'Copy'"), 0);
    EXPECT_EQ(countRows("AR0018"), 0);

    // A value of the wrong type (Null included) is a type mismatch with an empty list.
    session().errors().clear();
    for (const auto& [field, value] : QList<QPair<QString, QVariant>>{{"AMTCRLIMT", "lots"},
                                                                      {"CUSTTYPE", "1.5"},
                                                                      {"DATELASTMN", "31/31/2024"},
                                                                      {"NAMECUST", QVariant()},
                                                                      {"SWHOLD", "maybe"}}) {
        SCOPED_TRACE(field.toStdString());
        const erp::Error e = expectErpError([&] { cust->put(field, value); });
        EXPECT_EQ(e.number(), erp::errTypeMismatch);
        EXPECT_TRUE(e.description().contains(field));
    }
    EXPECT_EQ(session().errors().count(), 0);
}

TEST_P(ErpView, detailsInsertedWhileTheHeaderIsNewWaitForItsInsert) {
    auto item = open("IC0310");
    auto units = open("IC0750");
    item->compose({units.get(), nullptr, nullptr});
    units->compose({item.get()});
    item->recordClear();
    item->recordCreate(0);
    item->put("ITEMNO", "C500");
    item->put("DESC", "Cable");
    item->put("STOCKUNIT", "M", false);
    units->recordClear();
    units->recordCreate(0);
    units->put("UNIT", "M");
    units->put("CONVERSION", 1);
    units->insert();
    units->recordClear();
    units->recordCreate(0);
    units->put("UNIT", "ROLL");
    units->put("CONVERSION", 50);
    units->insert();
    EXPECT_EQ(countRows("IC0750", "\"ITEMNO\" = 'C500'"), 0);
    item->insert();
    EXPECT_EQ(countRows("IC0750", "\"ITEMNO\" = 'C500'"), 2);
    EXPECT_EQ(countRows("IC0750", "\"ITEMNO\" = 'C500' AND \"FACTOR\" = 50"), 1);
    // A taken item number fails at the header insert, with its held details dropped.
    item->init();
    item->put("ITEMNO", "A100");
    units->init();
    units->put("UNIT", "PK");
    units->insert();
    EXPECT_THROW(item->insert(), erp::Error);
    item->cancel();
    EXPECT_EQ(countRows("IC0750", "\"UNIT\" = 'PK'"), 0);
}

// Reads by key run on statements kept prepared: each read still sees what other tasks wrote
// since, holds no lock after it, and tells apart the keys it compares.
TEST_P(ErpView, repeatedReadsSeeOtherTasksWrites) {
    auto cust = open("AR0024");
    cust->put("IDCUST", "7000");
    EXPECT_FALSE(cust->read());
    QSqlDatabase other = db().openQt();
    QSqlQuery q(other);
    ASSERT_TRUE(q.exec("INSERT INTO \"AR0024\" (\"IDCUST\", \"NAMECUST\") VALUES ('7000', "
                       "'Written Elsewhere')"))
        << q.lastError().text().toStdString();
    ASSERT_TRUE(cust->read());
    EXPECT_EQ(cust->get("NAMECUST").toString(), "Written Elsewhere");
    ASSERT_TRUE(q.exec("UPDATE \"AR0024\" SET \"NAMECUST\" = 'Changed' WHERE \"IDCUST\" = "
                       "'7000'"))
        << q.lastError().text().toStdString();
    ASSERT_TRUE(cust->read());
    EXPECT_EQ(cust->get("NAMECUST").toString(), "Changed");
    // The same statement with other values, and a read by another key order.
    cust->put("IDCUST", "1100");
    ASSERT_TRUE(cust->read());
    EXPECT_EQ(cust->get("NAMECUST").toString(), "Acme Corp");
    auto terms = open("AR0017");
    terms->put("CODETERM", "N60");
    ASSERT_TRUE(terms->read());
    EXPECT_EQ(terms->get("CNTPAYM").toInt(), 1);
    terms->put("CNTPAYM", 2);
    ASSERT_TRUE(terms->read());
    EXPECT_EQ(terms->get("DUEDAYS").toInt(), 60);
}

// Browses run on statements kept prepared too: two views walking the same records at once each
// get the whole walk, and a walk given up half-way leaves the statement for the next.
TEST_P(ErpView, browsesOfTheSameRecordsAtOnceEachWalkThemAll) {
    auto first = open("AR0024");
    auto second = open("AR0024");
    const auto walk = [](erp::View& v, int steps) {
        QStringList ids;
        while (steps-- != 0 && v.fetch())
            ids << v.get("IDCUST").toString().trimmed();
        return ids;
    };
    first->browse(QString(), true);
    const QStringList firstHalf = walk(*first, 2);
    second->browse(QString(), true);
    const QStringList all = walk(*second, -1);
    const QStringList rest = walk(*first, -1);
    ASSERT_GE(all.size(), 3);
    EXPECT_EQ(firstHalf + rest, all);

    first->browse(QString(), true);
    EXPECT_EQ(walk(*first, 1), all.mid(0, 1));
    second->browse(QString(), true); // the first walk is still open
    first->browse(QString(), false); // given up half-way
    EXPECT_EQ(walk(*second, -1), all);
    QStringList backwards = all;
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(walk(*first, -1), backwards);
}

// A filter's condition and an order are made once per view and kept: the same filter walks
// in each key order and direction, more filters than are kept each still select their own
// records, and a malformed filter fails each time it is given.
TEST_P(ErpView, keptFiltersAndOrdersSelectAsNewOnes) {
    auto cust = open("AR0024");
    const auto walk = [&](const QString& filter, int order, bool ascending) {
        cust->order(order);
        cust->browse(filter, ascending);
        QStringList ids;
        while (cust->fetch())
            ids << cust->get("IDCUST").toString().trimmed();
        return ids;
    };
    const QString filter = "IDCUST < 2000";
    const QStringList byNumber = walk(filter, 0, true);
    ASSERT_GE(byNumber.size(), 2);
    QStringList backwards = byNumber;
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(walk(filter, 0, false), backwards);
    const QStringList byName = walk(filter, 1, true);
    EXPECT_EQ(QSet<QString>(byName.begin(), byName.end()),
              QSet<QString>(byNumber.begin(), byNumber.end()));
    EXPECT_EQ(walk(filter, 0, true), byNumber);

    for (int i = 0; i < 300; ++i) {
        const QString& id = byNumber[i % byNumber.size()];
        ASSERT_EQ(walk(QString("IDCUST = \"%1\" AND IDCUST < \"9%2\"").arg(id).arg(i), 0, true),
                  QStringList{id})
            << i;
    }
    EXPECT_EQ(walk(filter, 0, true), byNumber);

    for (int i = 0; i < 2; ++i)
        EXPECT_THROW(cust->browse("IDCUST = \"1100", true), erp::Error) << i;
}

// A look-up may read only the fields it needs; the home currency is read so, and afresh.
TEST_P(ErpView, aLookUpReadsOnlyTheFieldsAskedFor) {
    const auto name = simulator().lookUp("AR0024", {{"IDCUST", "1100"}}, {"NAMECUST"});
    ASSERT_TRUE(name);
    EXPECT_EQ(name->keys(), QStringList{"NAMECUST"});
    EXPECT_EQ(name->value("NAMECUST").toString(), "Acme Corp");
    EXPECT_GT(simulator().lookUp("AR0024", {{"IDCUST", "1100"}})->size(), 10);
    EXPECT_FALSE(simulator().lookUp("AR0024", {{"IDCUST", "7777"}}, {"NAMECUST"}));
    EXPECT_EQ(simulator().homeCurrency(), "CAD");
    store().updateOnlyRecord(*erp::sim::Catalogue::instance().view("CS0001"), {{"HOMECUR", "USD"}});
    EXPECT_EQ(simulator().homeCurrency(), "USD");
}

// While a hold lives the company (also as the ERP reads it itself) and each currency are read
// once; a change shows after the last hold ends.
TEST_P(ErpView, aReadsHoldAnswersFromTheFirstRead) {
    const auto rename = [&](const char* company, const char* yen, const char* home) {
        store().updateOnlyRecord(*erp::sim::Catalogue::instance().view("CS0001"),
                                 {{"CONAME", company}, {"HOMECUR", home}});
        erp::sim::updateRecords(store(), "CS0003", {{"CURID", "JPY"}}, {{"CURNAME", yen}});
    };
    rename("Before", "Yen before", "CAD");
    {
        const erp::Session::ReadsHold hold(session());
        EXPECT_EQ(session().company().name, "Before");
        EXPECT_EQ(session().currency("JPY").description, "Yen before");
        // A new customer takes the home currency: the ERP's own reads are held too.
        EXPECT_EQ(open("AR0024")->get("CODECURN").toString(), "CAD");
        rename("During", "Yen during", "USD");
        EXPECT_EQ(open("AR0024")->get("CODECURN").toString(), "CAD");
        // A new order asks for other fields of the company: they come from the same read.
        const auto order = open("OE0520");
        order->init();
        EXPECT_EQ(order->get("ORHOMECURR").toString(), "CAD");
        {
            const erp::Session::ReadsHold inner(session());
            EXPECT_EQ(session().company().name, "Before");
        }
        EXPECT_EQ(session().company().name, "Before");
        EXPECT_EQ(session().currency("JPY").description, "Yen before");
        EXPECT_THROW(session().currency("XYZ"), erp::Error); // an unknown code stays an error
        EXPECT_THROW(session().currency("XYZ"), erp::Error);
    }
    EXPECT_EQ(session().company().name, "During");
    EXPECT_EQ(session().currency("JPY").description, "Yen during");
    EXPECT_EQ(open("AR0024")->get("CODECURN").toString(), "USD");
}

TEST_P(ErpView, canHoldTellsWhetherAPutKeepsTheValueAsItStands) {
    auto cust = open("AR0024");
    struct Case {
        const char* field;
        QVariant value;
        bool holds;
    };
    const Case cases[] = {
        {"IDCUST", "1100", true},
        {"IDCUST", QString(12, 'X'), true},
        {"IDCUST", QString(13, 'X'), false},
        {"AMTCRLIMT", "1,234.50", true},
        {"AMTCRLIMT", "lots", false},
        {"SWHOLD", true, true},
        {"DATELASTMN", "2024-02-29", true},
        {"DATELASTMN", "2024-02-30", false},
        {"NOSUCHFIELD", "1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cust->canHold(c.field, c.value), c.holds) << c.field;
}

// A text longer than its field is cut between characters: a character of two UTF-16 units at
// the field's end goes whole, never its first half alone.
TEST_P(ErpView, longTextsAreCutBetweenCharacters) {
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two units
    const struct {
        QString put, stored;
    } cases[] = {
        {QString(59, 'a') + face + "b", QString(59, 'a')},
        {QString(58, 'a') + face + "b", QString(58, 'a') + face},
    };
    auto v = open("AR0018");
    for (const auto& c : cases) {
        v->init();
        v->put("CODESLSP", "EM");
        v->put("NAMEEMPL", c.put);
        EXPECT_EQ(v->get("NAMEEMPL").toString(), c.stored);
        v->insert();
        v->init();
        v->put("CODESLSP", "EM");
        ASSERT_TRUE(v->read());
        EXPECT_EQ(v->get("NAMEEMPL").toString(), c.stored);
        v->remove();
    }
}

BV_INSTANTIATE_ENGINES(ErpView);

} // namespace
