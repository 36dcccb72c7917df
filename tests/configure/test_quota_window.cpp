#include "ConfigureFixture.h"

#include "configure/Configure.h"
#include "configure/frmQuota.h"
#include "editbox/TeskEditbox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

using configure::frmQuota;

namespace {

class QuotaWindowTest : public bvtest::ConfigureTest {
protected:
    static bool typeCell(ui::GridEditor& editor, int row, int col, const QString& text) {
        if (!editor.editCell(row, col)) return false;
        editor.editor()->setText(text);
        return editor.commit();
    }
    QDate dateOf(const QString& sql) {
        const QVariant v = scalar(sql);
        return v.typeId() == QMetaType::QDateTime
                   ? v.toDateTime().date()
                   : QDate::fromString(v.toString().left(10), Qt::ISODate);
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }
    // Customer 1100 with one quota, one category; the window shown and active.
    std::unique_ptr<frmQuota> openWithAQuotaAndACategory() {
        cnn().execute("INSERT INTO CustQuota (AccpacID, qaValue, qaUsed) VALUES ('1100', 100, 0)");
        cnn().execute("INSERT INTO CateQuota (Category, DrawDown) VALUES ('FAST', 1)");
        auto w = std::make_unique<frmQuota>(context(), "1100");
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
};

TEST_P(QuotaWindowTest, CustomerQuotasAddSameAndDateFilled) {
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK); // no quota yet
    frmQuota w(context(), "1100");
    w.show();
    EXPECT_EQ(responder.boxes().last().title, "No Quota");
    EXPECT_EQ(w.sstQuota->currentIndex(), frmQuota::tabCustomers);
    EXPECT_FALSE(w.gkbSame->isEnabled()) << "nothing to copy";
    w.gkbAdd->click(); // written at once
    EXPECT_TRUE(w.gkbSame->isEnabled());
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(w.flgQuota->TextMatrix(1, col), "") << col; // every cell of the new quota blank
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustQuota WHERE AccpacID = '1100'"), 1);
    EXPECT_EQ(scalar("SELECT qaUserEnter FROM CustQuota").toString(), "ADMIN");
    EXPECT_TRUE(typeCell(*w.m_quotaEditor, 1, 0, "2023-03-01"));
    EXPECT_TRUE(typeCell(*w.m_quotaEditor, 1, 1, "2024-02-29"));
    EXPECT_TRUE(typeCell(*w.m_quotaEditor, 1, 2, "1500.50"));
    EXPECT_TRUE(typeCell(*w.m_quotaEditor, 1, 4, "2024-06-01"));

    EXPECT_TRUE(w.Save_QuotaInfo(frmQuota::tabCustomers));
    EXPECT_EQ(dateOf("SELECT qaFilled FROM CustQuota"), QDate(2024, 6, 1));
    // An emptied Date Filled is the day shown blank, not a Null.
    EXPECT_TRUE(typeCell(*w.m_quotaEditor, 1, 4, ""));
    EXPECT_EQ(w.flgQuota->TextMatrix(1, 4), "");
    EXPECT_TRUE(w.Save_QuotaInfo(frmQuota::tabCustomers));
    EXPECT_EQ(dateOf("SELECT qaFilled FROM CustQuota"), QDate(1899, 12, 31));
    EXPECT_EQ(responder.boxes().size(), 1);
}

// A date or a figure that the cell's text does not give is reported, and the quota and the
// cell keep what they had.
TEST_P(QuotaWindowTest, AnEmptiedOrUnreadableCellIsReportedAndKept) {
    cnn().execute("INSERT INTO CustQuota (AccpacID, qaStart, qaEnd, qaValue, qaUsed) VALUES "
                  "('1100', ?, ?, 800, 100)",
                  {QDate(2024, 1, 1), QDate(2024, 12, 31)});
    ui::ScriptedResponder responder;
    frmQuota w(context(), "1100");
    w.show();
    const struct {
        int col;
        const char* typed;
    } cases[] = {{0, ""}, {1, "31/31/2024"}, {2, ""}, {3, ""}};
    qsizetype boxes = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        const QString shown = w.flgQuota->TextMatrix(1, c.col);
        responder.answer(ui::vbOK);
        EXPECT_TRUE(typeCell(*w.m_quotaEditor, 1, c.col, c.typed));
        ASSERT_EQ(responder.boxes().size(), ++boxes);
        EXPECT_EQ(responder.boxes().last().title, "Configuration Error");
        EXPECT_TRUE(responder.prompts().last().contains("frmQuota.flgQuota_LeaveCell"));
        EXPECT_EQ(w.flgQuota->TextMatrix(1, c.col), shown);
    }
    w.gkbSave->click();
    EXPECT_EQ(dateOf("SELECT qaStart FROM CustQuota"), QDate(2024, 1, 1));
    EXPECT_EQ(dateOf("SELECT qaEnd FROM CustQuota"), QDate(2024, 12, 31));
    EXPECT_DOUBLE_EQ(scalar("SELECT qaValue FROM CustQuota").toDouble(), 800);
    EXPECT_DOUBLE_EQ(scalar("SELECT qaUsed FROM CustQuota").toDouble(), 100);
}

// Add Same, at once after the list is read, copies the last quota one year later, its figure
// a whole number, and opens the editor on the copy's start date; a second copies the copy.
TEST_P(QuotaWindowTest, AddSameCopiesTheLastQuotaOneYearLater) {
    cnn().execute("INSERT INTO CustQuota (AccpacID, qaStart, qaEnd, qaValue, qaUsed, qaFilled) "
                  "VALUES ('1100', ?, ?, 900, 900, ?), ('1100', ?, ?, 1500.50, 20, NULL)",
                  {QDate(2022, 3, 1), QDate(2023, 2, 28), QDate(2022, 9, 1), QDate(2023, 3, 1),
                   QDate(2024, 2, 29)});
    ui::ScriptedResponder responder;
    frmQuota w(context(), "1100");
    w.show();
    ASSERT_TRUE(w.gkbSame->isEnabled());
    QTest::mouseClick(w.gkbSame, Qt::LeftButton);
    const QString latest = "SELECT %1 FROM CustQuota WHERE QuotaID = (SELECT MAX(QuotaID) FROM "
                           "CustQuota)";
    ASSERT_EQ(count("SELECT COUNT(*) FROM CustQuota"), 3);
    EXPECT_EQ(dateOf(latest.arg("qaStart")), QDate(2024, 3, 1));
    EXPECT_EQ(dateOf(latest.arg("qaEnd")), QDate(2025, 2, 28));
    EXPECT_DOUBLE_EQ(scalar(latest.arg("qaValue")).toDouble(), 1500);
    EXPECT_DOUBLE_EQ(scalar(latest.arg("qaUsed")).toDouble(), 0);
    EXPECT_TRUE(scalar(latest.arg("qaFilled")).isNull());
    EXPECT_EQ(scalar(latest.arg("qaUserEnter")).toString(), "ADMIN");
    EXPECT_EQ(dateOf(latest.arg("qaDateEnter")), QDate::currentDate());
    EXPECT_EQ(w.flgQuota->TextMatrix(3, 0), frmQuota::Display_Date(QDate(2024, 3, 1)));
    EXPECT_EQ(w.flgQuota->TextMatrix(3, 2), "1500");
    EXPECT_EQ(w.flgQuota->TextMatrix(3, 3), "");
    EXPECT_EQ(w.flgQuota->TextMatrix(3, 4), "");
    EXPECT_EQ(w.flgQuota->Row(), 3);
    EXPECT_EQ(w.flgQuota->Col(), 0);
    EXPECT_TRUE(w.m_quotaEditor->isEditing());
    QTest::mouseClick(w.gkbSame, Qt::LeftButton);
    EXPECT_EQ(dateOf(latest.arg("qaStart")), QDate(2025, 3, 1));
    // Closing writes the quota being typed without a question.
    EXPECT_TRUE(w.m_quotaEditor->editCell(4, 2));
    w.m_quotaEditor->editor()->setText("1750");
    w.gkbClose->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_DOUBLE_EQ(scalar(latest.arg("qaValue")).toDouble(), 1750);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// A save writes the figures typed in the window and leaves the others as stored: what another
// workstation's quote drew on the quota meanwhile stays drawn.
TEST_P(QuotaWindowTest, ASaveKeepsWhatAnotherWorkstationDrewMeanwhile) {
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK); // no quota yet
    frmQuota w(context(), "1100");
    w.show();
    w.gkbAdd->click();
    EXPECT_TRUE(typeCell(*w.m_quotaEditor, 1, 0, "2024-01-01"));
    EXPECT_TRUE(typeCell(*w.m_quotaEditor, 1, 1, "2024-12-31"));
    EXPECT_TRUE(typeCell(*w.m_quotaEditor, 1, 2, "1000"));
    w.gkbSave->click();
    const auto other = openSecond();

    EXPECT_TRUE(typeCell(*w.m_quotaEditor, 1, 2, "1200"));
    other->execute("UPDATE CustQuota SET qaUsed = qaUsed + 250");
    w.gkbSave->click();
    EXPECT_DOUBLE_EQ(scalar("SELECT qaValue FROM CustQuota").toDouble(), 1200);
    EXPECT_DOUBLE_EQ(scalar("SELECT qaUsed FROM CustQuota").toDouble(), 250);
    EXPECT_EQ(responder.boxes().size(), 1) << responder.prompts().join("\n").toStdString();
}

// A figure another workstation changed since the window read it is not written over: the
// save is refused and told, and the stored figure stays. So on both tabs, for a number and a
// date.
TEST_P(QuotaWindowTest, AFigureAnotherWorkstationChangedMeanwhileIsNotWrittenOver) {
    cnn().execute("INSERT INTO CustQuota (AccpacID, qaStart, qaEnd, qaValue, qaUsed) VALUES "
                  "('1100', ?, ?, 800, 100)",
                  {QDate(2024, 1, 1), QDate(2024, 12, 31)});
    cnn().execute("INSERT INTO CateQuota (Category, DrawDown) VALUES ('FAST', 1)");
    const struct {
        int tab;
        int col;
        const char* typed;
        const char* otherWrites;
        QVariant otherValue;
        const char* stored;
    } cases[] = {
        {frmQuota::tabCustomers, 3, "150", "UPDATE CustQuota SET qaUsed = ?", 250.0,
         "SELECT qaUsed FROM CustQuota"},
        {frmQuota::tabCustomers, 1, "2024-11-30", "UPDATE CustQuota SET qaEnd = ?",
         QDate(2025, 6, 30), "SELECT qaEnd FROM CustQuota"},
        {frmQuota::tabCategories, 2, "3", "UPDATE CateQuota SET DrawDown = ?", 2.5,
         "SELECT DrawDown FROM CateQuota"},
    };
    const auto other = openSecond();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.otherWrites);
        ui::ScriptedResponder responder;
        frmQuota w(context(), "1100");
        w.show();
        w.sstQuota->setCurrentIndex(c.tab);
        ui::GridEditor& editor =
            c.tab == frmQuota::tabCustomers ? *w.m_quotaEditor : *w.m_catEditor;
        EXPECT_TRUE(typeCell(editor, 1, c.col, c.typed));
        other->execute(c.otherWrites, {c.otherValue});
        const QVariant before = scalar(c.stored);
        responder.answer(ui::vbOK);
        w.gkbSave->click();
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_TRUE(responder.prompts()[0].contains("changed"))
            << responder.prompts()[0].toStdString();
        EXPECT_TRUE(responder.prompts()[0].contains("frmQuota.Save_QuotaInfo"));
        EXPECT_EQ(scalar(c.stored), before);
        w.close(); // tries nothing again
    }
    EXPECT_DOUBLE_EQ(scalar("SELECT qaUsed FROM CustQuota").toDouble(), 250);
    EXPECT_DOUBLE_EQ(scalar("SELECT DrawDown FROM CateQuota").toDouble(), 2.5);
}

// A quota that Add New or Add Same cannot store is told under the button that stored it. Add
// Same goes on past the quota left that it cannot store (Add New's, still pending) to its copy.
TEST_P(QuotaWindowTest, AnAddThatCannotBeStoredIsToldUnderItsButton) {
    cnn().execute("INSERT INTO CustQuota (AccpacID, qaStart, qaEnd, qaValue) VALUES "
                  "('1100', '2024-01-01', '2024-12-31', 100)");
    ASSERT_TRUE(db().refuseWrites("CustQuota", {"INSERT"}));
    frmQuota w(context(), "1100");
    w.show();
    const struct {
        QPushButton* button;
        const char* procedure;
        int boxes;
    } cases[] = {{w.gkbAdd, "frmQuota.gkbAdd_Click", 1}, {w.gkbSame, "frmQuota.gkbSame_Click", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.procedure);
        ui::ScriptedResponder responder;
        for (int i = 0; i < c.boxes; ++i)
            responder.answer(ui::vbOK);
        QTest::mouseClick(c.button, Qt::LeftButton);
        ASSERT_EQ(responder.boxes().size(), c.boxes);
        for (const QString& prompt : responder.prompts())
            EXPECT_TRUE(prompt.contains("In Procedure: BV Configure." + QString(c.procedure) + "."))
                << prompt.toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustQuota"), 1);
}

TEST_P(QuotaWindowTest, CategoriesAndTheirDrawDown) {
    ui::ScriptedResponder responder;
    cnn().execute("CREATE UNIQUE INDEX uxCategory ON CateQuota (Category)");
    Configure configure;
    responder.answerModal([&](QDialog& d) {
        auto& w = static_cast<frmQuota&>(d);
        EXPECT_EQ(w.sstQuota->currentIndex(), frmQuota::tabCategories);
        EXPECT_EQ(w.gkbSame->text(), "&Remove");
        EXPECT_FALSE(w.gkbSame->isEnabled());
        // Add New on the customer tab needs a customer.
        w.sstQuota->setCurrentIndex(frmQuota::tabCustomers);
        responder.answer(ui::vbOK);
        w.gkbAdd->click();
        EXPECT_EQ(responder.boxes().last().title, "No Customer");
        w.sstQuota->setCurrentIndex(frmQuota::tabCategories);

        w.gkbAdd->click();
        responder.answer(ui::vbOK);
        EXPECT_FALSE(typeCell(*w.m_catEditor, 1, 0, "NOPE"));
        EXPECT_EQ(responder.boxes().last().title, "Invalid Entry");
        w.m_catEditor->editor()->setText("fast");
        EXPECT_TRUE(w.m_catEditor->commit());
        EXPECT_EQ(w.flgCat->TextMatrix(1, 1), "Fasteners");
        EXPECT_TRUE(typeCell(*w.m_catEditor, 1, 2, "2.5"));
        w.gkbAdd->click();
        EXPECT_TRUE(typeCell(*w.m_catEditor, 2, 0, "FAST")); // the same category again
        responder.answer(ui::vbOK);
        EXPECT_FALSE(w.Save_QuotaInfo(frmQuota::tabCategories));
        EXPECT_TRUE(w.m_categories->rows()[1].changed);
        EXPECT_TRUE(typeCell(*w.m_catEditor, 2, 0, "TOOL"));
        EXPECT_TRUE(w.Save_QuotaInfo(frmQuota::tabCategories));

        // Remove asks nothing.
        w.flgCat->setRow(1);
        EXPECT_TRUE(w.gkbSame->isEnabled());
        QTest::mouseClick(w.gkbSame, Qt::LeftButton);
        EXPECT_EQ(w.m_categories->rows().size(), 1);
        EXPECT_FALSE(w.gkbSame->isEnabled());
        // A new row left without a category goes without a word.
        w.gkbAdd->click();
        ASSERT_EQ(w.flgCat->Rows(), 3);
        w.flgCat->setCurrentCell(1, 2);
        EXPECT_EQ(w.flgCat->Rows(), 2);
        EXPECT_EQ(w.m_categories->rows().size(), 1);
        w.gkbClose->click();
    });
    configure.Show_Quota(session(), cnn(), false, context().engine, "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CateQuota"), 1);
    EXPECT_EQ(scalar("SELECT Category FROM CateQuota").toString(), "TOOL");
    EXPECT_DOUBLE_EQ(scalar("SELECT DrawDown FROM CateQuota").toDouble(), 1.0);
}

// Another customer, typed with Enter or picked with F5, first writes the quota being edited,
// without a question.
TEST_P(QuotaWindowTest, ChoosingAnotherCustomerWritesTheQuotaBeingEdited) {
    cnn().execute("INSERT INTO CustQuota (AccpacID, qaValue, qaUsed) VALUES ('1100', 100, 0)");
    pickInErpFinder(configure::ErpFinderKind::Customer, "1100", "Alder");
    ui::ScriptedResponder responder;
    frmQuota w(context(), "1100");
    ASSERT_TRUE(showActive(w));
    ASSERT_TRUE(w.m_quotaEditor->editCell(1, 2));
    w.m_quotaEditor->editor()->selectAll();
    QTest::keyClicks(w.m_quotaEditor->editor(), "700");
    QTest::mouseClick(w.lmeCustomer, Qt::LeftButton);
    w.lmeCustomer->selectAll();
    QTest::keyClicks(w.lmeCustomer, "1110");
    responder.answer(ui::vbOK); // 1110 has no quota
    QTest::keyClick(w.lmeCustomer, Qt::Key_Return);
    EXPECT_EQ(w.m_APCust, "1110");
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "No Quota");
    EXPECT_EQ(QApplication::focusWidget(), w.gkbSearch);
    EXPECT_EQ(scalar("SELECT qaValue FROM CustQuota WHERE AccpacID = '1100'").toDouble(), 700);
    // F5 in the box opens the finder.
    QTest::mouseClick(w.lmeCustomer, Qt::LeftButton);
    QTest::keyClick(w.lmeCustomer, Qt::Key_F5);
    EXPECT_EQ(w.m_APCust, "1100");
    EXPECT_EQ(w.flgQuota->Rows(), 2);
    EXPECT_EQ(responder.boxes().size(), 1);
}

// Entering cells allows no save; the first keystroke that changes one does. A category chosen
// in the finder is committed at once and moves on to its description.
TEST_P(QuotaWindowTest, AChangingKeystrokeOrAChosenCategoryAllowsSave) {
    cnn().execute("INSERT INTO CustQuota (AccpacID, qaStart, qaValue, qaUsed) "
                  "VALUES ('1100', '2024-03-01', 100, 0)");
    pickInErpFinder(configure::ErpFinderKind::Category, "FAST", "Fasteners");
    ui::ScriptedResponder responder;
    frmQuota w(context(), "1100");
    ASSERT_TRUE(showActive(w));
    for (int col : {0, 2, 3, 4}) {
        ASSERT_TRUE(w.m_quotaEditor->editCell(1, col)) << col;
        EXPECT_FALSE(w.gkbSave->isEnabled()) << col;
    }
    ASSERT_TRUE(w.m_quotaEditor->editCell(1, 2));
    QTest::keyClick(w.m_quotaEditor->editor(), Qt::Key_End);
    QTest::keyClick(w.m_quotaEditor->editor(), Qt::Key_5);
    EXPECT_TRUE(w.gkbSave->isEnabled());
    EXPECT_EQ(w.flgQuota->TextMatrix(1, 2), "100"); // not committed yet

    w.sstQuota->setCurrentIndex(frmQuota::tabCategories);
    w.gkbSave->setEnabled(false);
    w.gkbAdd->click();
    w.gkbSave->setEnabled(false);
    ASSERT_EQ(w.flgCat->Row(), 1);
    emit w.m_catEditor->FinderClicked(1, 0);
    EXPECT_TRUE(w.gkbSave->isEnabled());
    EXPECT_EQ(w.flgCat->Col(), 1);
    EXPECT_EQ(w.flgCat->TextMatrix(1, 0), "FAST");
    EXPECT_EQ(w.flgCat->TextMatrix(1, 1), "Fasteners");
    EXPECT_EQ(w.flgCat->TextMatrix(1, 2), "1");
    EXPECT_TRUE(w.Save_QuotaInfo(frmQuota::tabCategories));
    EXPECT_EQ(scalar("SELECT Category FROM CateQuota").toString(), "FAST");
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// Tab walks every column, the description's too; past the last cell of the last row the quota is
// saved and the focus goes to the first button enabled, before the first cell to the customer.
TEST_P(QuotaWindowTest, TabPastARowsEndsSavesAndLeavesTheGrid) {
    ui::ScriptedResponder responder;
    auto window = openWithAQuotaAndACategory();
    frmQuota& w = *window;
    ASSERT_TRUE(w.m_quotaEditor->editCell(1, 3));
    w.m_quotaEditor->editor()->selectAll();
    QTest::keyClicks(w.m_quotaEditor->editor(), "40");
    QTest::keyClick(w.m_quotaEditor->editor(), Qt::Key_Tab);
    EXPECT_EQ(w.flgQuota->Col(), 4);
    QTest::keyClick(w.m_quotaEditor->editor(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.gkbSame);
    EXPECT_EQ(w.flgQuota->Row(), 0);
    EXPECT_DOUBLE_EQ(scalar("SELECT qaUsed FROM CustQuota").toDouble(), 40);
    ASSERT_TRUE(w.m_quotaEditor->editCell(1, 0));
    QTest::keyClick(w.m_quotaEditor->editor(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.gkbCustomer);

    w.sstQuota->setCurrentIndex(frmQuota::tabCategories);
    ASSERT_TRUE(w.m_catEditor->editCell(1, 0));
    QTest::keyClick(w.m_catEditor->editor(), Qt::Key_Tab);
    EXPECT_EQ(w.flgCat->Col(), 1);
    EXPECT_EQ(w.flgCat->CellBackColorAt(1, 1), ui::highlightColour()); // marked while current
    ASSERT_TRUE(w.m_catEditor->editCell(1, 0));
    QTest::keyClick(w.m_catEditor->editor(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.sstQuota->tabBar());
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// Tab and Shift+Tab go round the customer controls, the buttons and the tabs in the window's
// order, entering a grid on its first row.
TEST_P(QuotaWindowTest, TabGoesRoundTheControlsInTheWindowsOrder) {
    ui::ScriptedResponder responder;
    auto window = openWithAQuotaAndACategory();
    frmQuota& w = *window;
    const auto key = [](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
        return QApplication::focusWidget();
    };
    QWidget* tabs = w.sstQuota->tabBar();
    ASSERT_TRUE(w.gkbSame->isEnabled());
    ASSERT_FALSE(w.gkbSave->isEnabled());
    w.gkbClose->setFocus();
    EXPECT_EQ(key(Qt::Key_Tab), tabs);
    EXPECT_EQ(key(Qt::Key_Tab), w.lmeCustomer);
    EXPECT_EQ(key(Qt::Key_Return, Qt::ShiftModifier), tabs);
    EXPECT_EQ(key(Qt::Key_Tab), w.lmeCustomer);
    EXPECT_EQ(key(Qt::Key_Return), w.gkbSearch);
    w.lmeCustomer->setFocus();
    EXPECT_EQ(key(Qt::Key_Tab, Qt::ShiftModifier), tabs);
    EXPECT_EQ(key(Qt::Key_Tab, Qt::ShiftModifier), w.gkbClose);
    EXPECT_EQ(key(Qt::Key_Tab, Qt::ShiftModifier), w.gkbAdd); // Save is disabled
    EXPECT_EQ(key(Qt::Key_Tab, Qt::ShiftModifier), w.gkbSame);
    EXPECT_EQ(key(Qt::Key_Tab, Qt::ShiftModifier), w.m_quotaEditor->editor());
    EXPECT_EQ(w.flgQuota->Row(), 1);
    EXPECT_EQ(w.flgQuota->Col(), 0);
    EXPECT_FALSE(w.gkbSave->isEnabled()); // an empty date cell entered is no change
    w.gkbSearch->setFocus();
    EXPECT_EQ(key(Qt::Key_Tab), w.gkbCustomer);
    EXPECT_EQ(key(Qt::Key_Tab), w.m_quotaEditor->editor());
    w.gkbSame->setFocus();
    EXPECT_EQ(key(Qt::Key_Tab), w.gkbAdd);
    EXPECT_EQ(key(Qt::Key_Tab), w.gkbClose);
    // On the categories tab the tabs lead into the first category.
    w.sstQuota->setCurrentIndex(frmQuota::tabCategories);
    tabs->setFocus();
    EXPECT_EQ(key(Qt::Key_Tab), w.m_catEditor->editor());
    EXPECT_EQ(w.flgCat->Row(), 1);
    w.gkbAdd->setFocus();
    EXPECT_EQ(key(Qt::Key_Tab, Qt::ShiftModifier), w.gkbSame); // Remove, a row being entered
    EXPECT_EQ(key(Qt::Key_Tab, Qt::ShiftModifier), w.m_catEditor->editor());
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// Add New alone allows no save, and closing drops a new category row still without a category.
TEST_P(QuotaWindowTest, AddNewAloneAllowsNoSave) {
    ui::ScriptedResponder responder;
    auto window = openWithAQuotaAndACategory();
    frmQuota& w = *window;
    ASSERT_FALSE(w.gkbSave->isEnabled());
    w.gkbAdd->click(); // a quota, written at once
    EXPECT_FALSE(w.gkbSave->isEnabled());
    w.sstQuota->setCurrentIndex(frmQuota::tabCategories);
    w.gkbAdd->click();
    EXPECT_FALSE(w.gkbSave->isEnabled());
    ASSERT_EQ(w.flgCat->Row(), 2);
    w.gkbClose->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustQuota"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CateQuota"), 1);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// Leaving the categories tab puts its grid on the title row, so a row entered again allows
// Remove; a write that fails as the tab is left is told and the tab goes all the same. Draw
// Down shows what was typed; a category or a customer longer than the ERP's codes is typed
// whole and refused.
TEST_P(QuotaWindowTest, LeavingTheCategoriesTab) {
    cnn().execute("CREATE UNIQUE INDEX uxCategory ON CateQuota (Category)");
    cnn().execute("INSERT INTO CateQuota (Category, DrawDown) VALUES ('TOOL', 1)");
    ui::ScriptedResponder responder;
    auto window = openWithAQuotaAndACategory();
    frmQuota& w = *window;
    w.sstQuota->setCurrentIndex(frmQuota::tabCategories);
    ASSERT_TRUE(w.m_catEditor->editCell(1, 2));
    EXPECT_TRUE(w.gkbSame->isEnabled());
    w.sstQuota->setCurrentIndex(frmQuota::tabCustomers);
    w.sstQuota->setCurrentIndex(frmQuota::tabCategories);
    EXPECT_EQ(w.flgCat->Row(), 0);
    EXPECT_FALSE(w.gkbSame->isEnabled());
    ASSERT_TRUE(w.m_catEditor->editCell(1, 2));
    EXPECT_TRUE(w.gkbSame->isEnabled());
    EXPECT_TRUE(typeCell(*w.m_catEditor, 1, 2, "2.50"));
    EXPECT_EQ(w.flgCat->TextMatrix(1, 2), "2.50");

    QLineEdit* box = w.m_catEditor->editor();
    ASSERT_TRUE(w.m_catEditor->editCell(2, 0));
    box->selectAll();
    QTest::keyClicks(box, "FASTENERSANDBOLTS");
    EXPECT_EQ(box->text(), "FASTENERSANDBOLTS");
    // Refused as the tab is left: the tab comes back with the editor on the cell.
    responder.answer(ui::vbOK);
    QTabBar* tabs = w.sstQuota->tabBar();
    const auto toCustomers = [tabs] {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(frmQuota::tabCustomers).center());
    };
    toCustomers();
    EXPECT_EQ(responder.boxes().last().title, "Invalid Entry");
    EXPECT_EQ(w.sstQuota->currentIndex(), frmQuota::tabCategories);
    ASSERT_TRUE(w.m_catEditor->isEditing());
    EXPECT_EQ(w.flgCat->Row(), 2);
    EXPECT_EQ(box->text(), "FAST");
    box->selectAll();
    QTest::keyClicks(box, "TOOL"); // the category of row 1
    responder.answer(ui::vbOK);
    toCustomers();
    EXPECT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes().last().title, "ADO Database Error");
    EXPECT_EQ(w.sstQuota->currentIndex(), frmQuota::tabCustomers);
    EXPECT_TRUE(w.m_categories->rows()[1].changed);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CateQuota WHERE Category = 'TOOL'"), 1);

    EXPECT_EQ(enterCustomer(*w.lmeCustomer, "11000000000000"), "11000000000000");
    EXPECT_EQ(w.lmeCustomer->text(), "1100");
    EXPECT_EQ(responder.boxes().size(), 2);
}

// Any key but Tab on a push button is its click; Shift pressed alone (as for Shift+Tab) is none.
TEST_P(QuotaWindowTest, AnyKeyButTabOnAButtonClicksIt) {
    ui::ScriptedResponder responder;
    auto window = openWithAQuotaAndACategory();
    frmQuota& w = *window;
    cnn().execute("UPDATE CustQuota SET qaStart = '2024-01-01', qaEnd = '2024-12-31'");
    w.lmeCustomer->setFocus();
    QTest::keyClick(w.lmeCustomer, Qt::Key_Return); // read again, with its dates
    ASSERT_TRUE(w.gkbSame->isEnabled());
    w.gkbSame->setFocus();
    QTest::keyClick(w.gkbSame, Qt::Key_X); // Add Same
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustQuota"), 2);
    w.gkbClose->setFocus();
    QTest::keyClick(w.gkbClose, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(w.gkbClose, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// Save and a tab change go on past a category the ERP lacks: its box shows, the row keeps its
// category and is written with what else was typed; the tab change then comes back to the cell.
TEST_P(QuotaWindowTest, SaveAndATabChangeGoOnPastARefusedCategory) {
    ui::ScriptedResponder responder;
    auto window = openWithAQuotaAndACategory();
    frmQuota& w = *window;
    w.sstQuota->setCurrentIndex(frmQuota::tabCategories);
    QTabBar* tabs = w.sstQuota->tabBar();
    const struct {
        const char* command;
        std::function<void()> run;
        const char* drawDown;
    } cases[] = {
        {"Save", [&] { QTest::mouseClick(w.gkbSave, Qt::LeftButton); }, "3"},
        {"tab change",
         [&] {
             QTest::mouseClick(tabs, Qt::LeftButton, {},
                               tabs->tabRect(frmQuota::tabCustomers).center());
         },
         "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(typeCell(*w.m_catEditor, 1, 2, c.drawDown));
        ASSERT_TRUE(w.m_catEditor->editCell(1, 0));
        w.m_catEditor->editor()->selectAll();
        QTest::keyClicks(w.m_catEditor->editor(), "NOPE");
        const qsizetype boxes = responder.boxes().size();
        responder.answer(ui::vbOK);
        c.run();
        ASSERT_EQ(responder.boxes().size(), boxes + 1);
        EXPECT_EQ(responder.boxes().last().title, "Invalid Entry");
        EXPECT_DOUBLE_EQ(scalar("SELECT DrawDown FROM CateQuota").toDouble(),
                         QString(c.drawDown).toDouble());
        EXPECT_EQ(scalar("SELECT Category FROM CateQuota").toString(), "FAST");
        EXPECT_FALSE(w.m_categories->rows()[0].changed);
        EXPECT_EQ(w.sstQuota->currentIndex(), frmQuota::tabCategories);
        ASSERT_TRUE(w.m_catEditor->isEditing());
        EXPECT_EQ(w.flgCat->Row(), 1);
        EXPECT_EQ(w.flgCat->Col(), 0);
        EXPECT_EQ(w.m_catEditor->editor()->text(), "FAST");
        EXPECT_EQ(w.flgCat->TextMatrix(1, 0), "FAST");
    }
}

// A click on Add New or Close is the command, not a move out of the cell: the refused category's
// box shows, the row keeps its category, and the command goes on.
TEST_P(QuotaWindowTest, AddNewAndCloseGoOnPastARefusedCategory) {
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "Close" : "Add New");
        cnn().execute("DELETE FROM CateQuota");
        cnn().execute("DELETE FROM CustQuota");
        ui::ScriptedResponder responder;
        auto window = openWithAQuotaAndACategory();
        frmQuota& w = *window;
        w.sstQuota->setCurrentIndex(frmQuota::tabCategories);
        ASSERT_TRUE(typeCell(*w.m_catEditor, 1, 2, "5"));
        ASSERT_TRUE(w.m_catEditor->editCell(1, 0));
        w.m_catEditor->editor()->selectAll();
        QTest::keyClicks(w.m_catEditor->editor(), "NOPE");
        responder.answer(ui::vbOK);
        QTest::mouseClick(close ? w.gkbClose : w.gkbAdd, Qt::LeftButton);
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes().last().title, "Invalid Entry");
        EXPECT_EQ(scalar("SELECT Category FROM CateQuota").toString(), "FAST");
        EXPECT_DOUBLE_EQ(scalar("SELECT DrawDown FROM CateQuota").toDouble(), 5);
        if (close) {
            EXPECT_FALSE(w.isVisible());
            continue;
        }
        EXPECT_EQ(w.flgCat->TextMatrix(1, 0), "FAST");
        EXPECT_EQ(w.m_categories->rows().size(), 2);
        EXPECT_EQ(w.flgCat->Row(), 2);
        EXPECT_TRUE(w.m_catEditor->isEditing());
    }
}

// Add Same goes on past the quota left that cannot be written: that one is told and stays
// pending, and the copy is stored.
TEST_P(QuotaWindowTest, AddSameGoesOnPastAQuotaItCannotWrite) {
    cnn().execute("INSERT INTO CustQuota (AccpacID, qaStart, qaEnd, qaValue) VALUES "
                  "('1100', '2024-01-01', '2024-12-31', 100)");
    ASSERT_TRUE(db().refuseWrites("CustQuota", {"UPDATE"}));
    ui::ScriptedResponder responder;
    frmQuota w(context(), "1100");
    ASSERT_TRUE(showActive(w));
    ASSERT_TRUE(typeCell(*w.m_quotaEditor, 1, 2, "250"));
    responder.answer(ui::vbOK);
    QTest::mouseClick(w.gkbSame, Qt::LeftButton);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.prompts()[0].contains("frmQuota.gkbSame_Click"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustQuota"), 2);
    const QString quota = "SELECT qaValue FROM CustQuota WHERE QuotaID = (SELECT %1(QuotaID) FROM "
                          "CustQuota)";
    EXPECT_DOUBLE_EQ(scalar(quota.arg("MIN")).toDouble(), 100);
    EXPECT_DOUBLE_EQ(scalar(quota.arg("MAX")).toDouble(), 250); // the copy of what was typed
    ASSERT_EQ(w.m_quotas->rows().size(), 2);
    EXPECT_TRUE(w.m_quotas->rows()[0].changed);
    EXPECT_EQ(w.flgQuota->Row(), 2);
}

// The quota's dates are typed: no calendar button, and F5 does nothing in a date or an amount
// cell; in a category cell it opens the category finder.
TEST_P(QuotaWindowTest, F5OpensOnlyTheCategoryFinder) {
    pickInErpFinder(configure::ErpFinderKind::Category, "TOOL", "Tools");
    ui::ScriptedResponder responder;
    auto window = openWithAQuotaAndACategory();
    frmQuota& w = *window;
    for (int col = 0; col < 5; ++col) {
        SCOPED_TRACE(col);
        ASSERT_TRUE(w.m_quotaEditor->editCell(1, col));
        EXPECT_FALSE(w.m_quotaEditor->calendarButton()->isVisible());
        QTest::keyClick(w.m_quotaEditor->editor(), Qt::Key_F5);
        EXPECT_EQ(w.m_quotaEditor->calendar(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), w.m_quotaEditor->editor());
    }
    w.sstQuota->setCurrentIndex(frmQuota::tabCategories);
    ASSERT_TRUE(w.m_catEditor->editCell(1, 2));
    QTest::keyClick(w.m_catEditor->editor(), Qt::Key_F5);
    EXPECT_EQ(w.flgCat->TextMatrix(1, 0), "FAST");
    ASSERT_TRUE(w.m_catEditor->editCell(1, 0));
    QTest::keyClick(w.m_catEditor->editor(), Qt::Key_F5);
    EXPECT_EQ(w.flgCat->TextMatrix(1, 0), "TOOL");
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// Only Shift alone makes Tab go back: Ctrl+Shift+Tab goes where Tab goes.
TEST_P(QuotaWindowTest, CtrlShiftTabGoesForward) {
    ui::ScriptedResponder responder;
    auto window = openWithAQuotaAndACategory();
    frmQuota& w = *window;
    expectCtrlShiftTabForward({
        {w.gkbClose, w.sstQuota->tabBar()},
        {w.gkbSame, w.gkbAdd},
        {w.gkbSearch, w.gkbCustomer},
        {w.lmeCustomer, w.gkbSearch},
    });
    EXPECT_TRUE(responder.boxes().isEmpty());
}

BV_INSTANTIATE_ENGINES(QuotaWindowTest);

} // namespace
