// A quote's order optional fields in the quote window, in both ERP schemes and on both engines:
// the ERP's automatic fields of a new quote, each type of value, Add All and Insert, the save
// inside the quote's transaction, the required-field check and the transfer's refusal.
#include "ErpSetup.h"
#include "WindowFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/optfields/OptionGrid.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "editbox/TeskEditbox.h"
#include "platform/erpsim/Store.h"
#include "platform/runtime/Dates.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StatusBar.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

using optfields::OptionGrid;

class QuoteOptFieldsTest : public bvtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cnn().execute("UPDATE Defaults SET mdOptFieldsOE = 1");
        reopenWindow();
    }
    // The window again, after the company's set-up (release, defaults) changed.
    void reopenWindow() {
        w.reset();
        w = std::make_unique<frmMain>();
        w->show();
    }
    OptionGrid& fields() { return *w->m_optFields; }
    ui::FlexGrid& cells() { return *w->flgOption; }
    // Types text into a cell and leaves it; false when the value was refused.
    bool type(int row, int col, const QString& text) {
        if (!fields().editor().editCell(row, col)) return false;
        fields().editor().editor()->setText(text);
        return fields().commit();
    }
    QVariant erpScalar(const QString& sql) {
        QSqlQuery q = g_objSession->store().select(sql, {});
        return q.next() ? q.value(0) : QVariant();
    }
    // A field of the order set-up (and its description in the optional-field catalogue).
    void addSetup(const QString& code, int type, const QVariantMap& more = {}) {
        QVariantMap setup{{"OPTFIELD", code}, {"LOCATION", 1}, {"FDESC", code + " field"},
                          {"TYPE", type},     {"LENGTH", 20},  {"INITFLAG", 0}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            setup.insert(it.key(), it.value());
        bvtest::insertErpRecord("OE0470", "OE", setup);
        if (erpScalar("SELECT COUNT(*) FROM \"CS0011\" WHERE \"OPTFIELD\" = '" + code + "'")
                .toInt() == 0)
            bvtest::insertErpRecord(
                "CS0011", "CS", {{"OPTFIELD", code}, {"FDESC", code + " field"}, {"TYPE", type}});
    }
    // Saves the open quote, a new one without lines too; its id.
    int save() {
        ui::ScriptedResponder boxes;
        if (g_udtQuote.QuoteID == 0) boxes.answer(ui::vbYes); // "No Details or Charges"
        EXPECT_TRUE(w->mnuFileSave_Click());
        return g_udtQuote.QuoteID;
    }
    void open(int id) {
        w->Reset_MainForm();
        w->Get_QuoteInfo(true, id, QString());
        ASSERT_EQ(g_udtQuote.QuoteID, id);
    }
    // The stored rows of a quote as "code=value", in code order.
    QStringList stored(int quoteId) {
        adodb::Recordset rs = cnn().query(
            "SELECT OptField, ofValue FROM OptFieldOE WHERE QuoteID = ? ORDER BY OptField",
            {quoteId});
        QStringList rows;
        for (; !rs.eof(); rs.moveNext())
            rows << rs.field(0).toString() + "=" + rs.field(1).toString();
        return rows;
    }
    // Adds a field by the Insert key with its code typed.
    void insertField(const QString& code) {
        fields().insertSingleOptionalField();
        ASSERT_TRUE(type(cells().Rows() - 1, 0, code)) << code.toStdString();
    }
    int openStatus() { return scalar("SELECT qdStatusOpen FROM Defaults").toInt(); }
    void press(int key) { emit cells().KeyDown(key, 0); }
};

TEST_P(QuoteOptFieldsTest, NewQuoteGetsTheAutomaticFieldsWhichAreSavedWithItAndReopened) {
    newQuoteFor1100("Fit-out");
    ASSERT_EQ(fields().rows().recordCount(), 1);
    EXPECT_EQ(cells().Cols(), 4);
    EXPECT_EQ(cells().TextMatrix(1, 0), "JOBREF");
    EXPECT_EQ(cells().TextMatrix(1, 1), "Job reference");
    EXPECT_TRUE(fields().changed());
    ASSERT_TRUE(type(1, 2, " J-42 "));
    EXPECT_EQ(count("OptFieldOE", "1=1"), 0) << "nothing is written before the quote has an id";

    const int id = save();
    ASSERT_GT(id, 0);
    EXPECT_EQ(stored(id), QStringList{"JOBREF=J-42"});
    EXPECT_FALSE(fields().changed());

    open(id);
    EXPECT_EQ(cells().TextMatrix(1, 2), "J-42");
    EXPECT_FALSE(fields().changed());
    ASSERT_TRUE(type(1, 2, "J-43"));
    // Leaving the tab writes the rows.
    w->sstMain->setCurrentIndex(3);
    w->sstMain->setCurrentIndex(0);
    EXPECT_EQ(stored(id), QStringList{"JOBREF=J-43"});

    // A new quote replaces it after its changes are saved, the fields' too. Without the company
    // setting the new quote gets no fields; an opened one still shows its own.
    ASSERT_TRUE(type(1, 2, "J-44"));
    setDefaults({{"mdOptFieldsOE", 0}});
    w->mnuFileNew_Click();
    EXPECT_FALSE(fields().rows().isOpen());
    EXPECT_EQ(stored(id), QStringList{"JOBREF=J-44"});
    open(id);
    EXPECT_EQ(cells().TextMatrix(1, 2), "J-44");
}

TEST_P(QuoteOptFieldsTest, EachTypeOfValueIsCheckedStoredAndShown) {
    addSetup("DUEDATE", 3);
    addSetup("OPENS", 4);
    addSetup("DEPOSIT", 100);
    addSetup("RUSH", 9, {{"DEFVAL", "1"}});
    addSetup("CIGLEVEL", 1, {{"VALIDATE", 1}, {"LENGTH", 10}});
    const int id = addQuote("Q-TYPES", {{"QuoteStatusID", openStatus()}, {"quCurCode", "CAD"}});
    open(id);
    EXPECT_EQ(fields().rows().recordCount(), 0) << "a stored quote gets no automatic fields";
    for (const char* code : {"duedate", "OPENS", "DEPOSIT", "rush", "CIGLEVEL"})
        insertField(code);
    ASSERT_EQ(fields().rows().recordCount(), 5);
    EXPECT_EQ(cells().TextMatrix(1, 0), "DUEDATE") << "the code as the ERP spells it";
    EXPECT_TRUE(fields().editor().cellSettings(1, 2).date);

    const QString date = runtime::shortDate(QDate(2031, 3, 15));
    struct Case {
        int row;
        QString typed;
        bool accepted;
        QString shown;
    } cases[] = {
        {1, date, true, date},
        {2, "09:30 AM", true, "09:30 AM"},
        {2, " 01:05 PM ", true, "01:05 PM"},
        {2, "13:05", false, "01:05 PM"},
        {3, "1234.5", true, "1,234.50"},
        {5, "PLATINUM", false, ""},
        {5, "gold", false, ""},
        {5, "GOLD", true, "GOLD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ui::ScriptedResponder responder;
        if (!c.accepted) responder.answer(ui::vbOK);
        EXPECT_EQ(type(c.row, 2, c.typed), c.accepted);
        if (!c.accepted) {
            // A refused value keeps the user in the cell with the text typed.
            EXPECT_EQ(responder.boxes().value(0).title, "Invalid Entry");
            EXPECT_TRUE(fields().editor().isEditing());
            EXPECT_EQ(fields().editor().editor()->text(), c.typed);
        }
        fields().editor().hideEditor();
        EXPECT_EQ(cells().TextMatrix(c.row, 2), c.shown);
    }
    EXPECT_EQ(cells().TextMatrix(5, 3), "Gold level");

    // A yes/no field shows what it stores: its default of yes is ticked, a click unticks it.
    cells().setCurrentCell(4, 2);
    const QImage ticked = cells().CellPicture().toImage();
    emit cells().Click();
    const QImage unticked = cells().CellPicture().toImage();
    EXPECT_NE(ticked, unticked);
    emit cells().Click();
    EXPECT_EQ(cells().CellPicture().toImage(), ticked);
    emit cells().Click();

    save();
    EXPECT_EQ(stored(id), (QStringList{"CIGLEVEL=GOLD", "DEPOSIT=1234.5",
                                       "DUEDATE=", "OPENS=130500", "RUSH=0"}));
    EXPECT_EQ(scalar("SELECT ofVDate FROM OptFieldOE WHERE OptField = 'DUEDATE'").toDate(),
              QDate(2031, 3, 15));
    open(id);
    EXPECT_EQ(cells().TextMatrix(3, 0), "DUEDATE") << "stored rows come back in code order";
    EXPECT_EQ(cells().TextMatrix(3, 2), date);
    EXPECT_EQ(cells().TextMatrix(4, 2), "1:05 PM");
}

TEST_P(QuoteOptFieldsTest, AddAllAddsOnlyMissingFieldsInsertShowsTheTabAndDeleteRemovesTheRow) {
    addSetup("PROJECT", 1, {{"INITFLAG", 1}, {"DEFVAL", "P1"}});
    const int id = addQuote("Q-ADD", {{"QuoteStatusID", openStatus()}});
    open(id);
    w->mnuFileOFAll_Click();
    w->mnuFileOFAll_Click();
    EXPECT_EQ(fields().rows().recordCount(), 2);
    EXPECT_EQ(w->sstMain->currentIndex(), 0) << "Add All stays on the tab shown";

    addSetup("COLOUR", 1);
    w->mnuFileOFsingle_Click();
    EXPECT_EQ(w->sstMain->currentIndex(), 3);
    ASSERT_TRUE(type(3, 0, "colour"));
    // The accepted code is the row's: typing over it in the editor still open changes nothing.
    fields().editor().editor()->setText("OTHER");
    EXPECT_TRUE(fields().commit());
    EXPECT_EQ(cells().TextMatrix(3, 0), "COLOUR");
    ASSERT_TRUE(type(3, 2, "Red"));
    save();
    EXPECT_EQ(stored(id), (QStringList{"COLOUR=Red", "JOBREF=", "PROJECT=P1"}));

    // Delete asks first and acts on the grid's current row, stored at once.
    cells().setCurrentCell(2, 0);
    ui::ScriptedResponder responder;
    responder.answer(ui::vbNo).answer(ui::vbYes);
    press(46);
    EXPECT_EQ(stored(id).size(), 3);
    cells().setCurrentCell(2, 0);
    press(46);
    EXPECT_EQ(stored(id), (QStringList{"COLOUR=Red", "JOBREF="}));
    EXPECT_EQ(cells().TextMatrix(1, 0), "JOBREF");
    EXPECT_EQ(cells().TextMatrix(2, 0), "COLOUR");

    // After a removal the first row is entered in the column the cursor was in: a value cell
    // opens its editor, a read-only cell is marked.
    const struct {
        int col;
        bool editing;
    } removals[] = {{2, true}, {1, false}};
    addSetup("RUSH", 9);
    for (const auto& r : removals) {
        SCOPED_TRACE(r.col);
        w->mnuFileOFsingle_Click();
        ASSERT_TRUE(type(cells().Rows() - 1, 0, "RUSH"));
        fields().editor().hideEditor();
        cells().setCurrentCell(cells().Rows() - 1, r.col == 2 ? 2 : 1);
        ASSERT_FALSE(fields().editor().isEditing());
        responder.answer(ui::vbYes);
        press(46);
        EXPECT_EQ(cells().Row(), 1);
        EXPECT_EQ(cells().Col(), r.col);
        EXPECT_EQ(fields().editor().isEditing(), r.editing);
        if (!r.editing) EXPECT_EQ(cells().CellBackColor(), ui::highlightColour());
        fields().editor().hideEditor();
    }
}

// Insert, "Insert Single Optional Field" and "Add All Optional Fields" go on past a value being
// edited that is refused: its box shows, the value is dropped and the row or the fields go in. A
// good value is taken first.
TEST_P(QuoteOptFieldsTest, TheFieldCommandsGoOnPastARefusedValue) {
    addSetup("CIGLEVEL", 1, {{"VALIDATE", 1}, {"LENGTH", 10}});
    addSetup("PROJECT", 1, {{"INITFLAG", 1}, {"DEFVAL", "P1"}});
    const int id = addQuote("Q-RFV", {{"QuoteStatusID", openStatus()}});
    const struct {
        const char* name;
        std::function<void()> run;
        int rows; // afterwards
    } commands[] = {
        {"Insert", [&] { QTest::keyClick(fields().editor().editor(), Qt::Key_Insert); }, 2},
        {"Insert Single Optional Field", [&] { w->mnuFileOF->actions().at(1)->trigger(); }, 2},
        {"Add All Optional Fields", [&] { w->mnuFileOF->actions().at(0)->trigger(); }, 3},
    };
    for (const auto& command : commands) {
        for (const bool good : {false, true}) {
            SCOPED_TRACE(std::string(command.name) + (good ? ", a good value" : ", refused"));
            open(id);
            QApplication::setActiveWindow(w.get());
            w->sstMain->setCurrentIndex(3);
            insertField("CIGLEVEL");
            ASSERT_TRUE(fields().editor().editCell(1, 2));
            QTest::keyClicks(fields().editor().editor(), good ? "GOLD" : "PLATINUM");
            ui::ScriptedResponder boxes;
            if (!good) boxes.answer(ui::vbOK);
            command.run();
            EXPECT_EQ(bvtest::boxTitles(boxes),
                      good ? QStringList() : QStringList{"Invalid Entry"});
            EXPECT_EQ(fields().rows().recordCount(), command.rows);
            EXPECT_EQ(cells().TextMatrix(1, 0), "CIGLEVEL");
            EXPECT_EQ(cells().TextMatrix(1, 2), good ? "GOLD" : "");
            fields().rows().moveFirst();
            EXPECT_EQ(fields().rows().field("ofValue").toString().trimmed(), good ? "GOLD" : "");
            fields().editor().hideEditor();
            fields().setChanged(false);
        }
    }
}

TEST_P(QuoteOptFieldsTest, KeysColoursAndAMistypedDateInTheGrid) {
    addSetup("DUEDATE", 3);
    const int id = addQuote("Q-KEYS", {{"QuoteStatusID", openStatus()}});
    open(id);
    QApplication::setActiveWindow(w.get());
    // Insert on the tab control adds a field as in the grid; on another page it does nothing.
    w->sstMain->setCurrentIndex(0);
    QTest::keyClick(w->sstMain->tabBar(), Qt::Key_Insert);
    EXPECT_EQ(fields().rows().recordCount(), 0);
    w->sstMain->setCurrentIndex(3);
    QTest::keyClick(w->sstMain->tabBar(), Qt::Key_Insert);
    ASSERT_EQ(fields().rows().recordCount(), 1);
    EXPECT_TRUE(fields().editor().isEditing());
    EXPECT_EQ(cells().Row(), 1);
    EXPECT_EQ(cells().Col(), 0);
    ASSERT_TRUE(type(1, 0, "DUEDATE"));
    // Insert in a cell being edited adds the next field; the typed code is committed first.
    fields().editor().editCell(1, 2);
    QTest::keyClick(fields().editor().editor(), Qt::Key_Insert);
    EXPECT_EQ(fields().rows().recordCount(), 2);
    EXPECT_EQ(cells().Row(), 2);
    EXPECT_EQ(cells().TextMatrix(1, 0), "DUEDATE");
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbYes);
        press(46);
    }
    EXPECT_EQ(fields().rows().recordCount(), 1);

    // A date the edit box cannot read is refused with a beep and no message, the typed text kept.
    const QString date = runtime::shortDate(QDate(2031, 3, 15));
    ASSERT_TRUE(type(1, 2, date));
    int beeps = 0;
    QObject::connect(qobject_cast<TeskEditbox*>(fields().editor().editor()), &TeskEditbox::beeped,
                     [&beeps] { ++beeps; });
    for (const char* typed : {"02/30/2031", "13/45/2031"}) {
        ui::ScriptedResponder responder;
        ASSERT_TRUE(fields().editor().editCell(1, 2));
        fields().editor().editor()->clear();
        QTest::keyClicks(fields().editor().editor(), typed);
        const int before = beeps;
        EXPECT_FALSE(fields().commit()) << typed;
        EXPECT_TRUE(responder.boxes().isEmpty()) << typed;
        EXPECT_EQ(beeps, before + 1) << typed;
        EXPECT_EQ(fields().editor().editor()->text(), typed);
        EXPECT_EQ(cells().TextMatrix(1, 2), date);
        fields().editor().editor()->setText(date);
    }

    // A cell that cannot be edited is marked while current; the mark goes when it is left.
    const auto colourOf = [&](int row, int col) {
        const QSignalBlocker quiet(cells());
        const int r = cells().Row(), c = cells().Col();
        cells().setCurrentCell(row, col);
        const QColor colour = cells().CellBackColor();
        cells().setCurrentCell(r, c);
        return colour;
    };
    for (int col : {1, 3}) {
        cells().setCurrentCell(1, col);
        EXPECT_EQ(cells().CellBackColor(), ui::highlightColour()) << col;
        cells().setCurrentCell(1, 2);
        EXPECT_NE(colourOf(1, col), ui::highlightColour()) << col;
        EXPECT_NE(cells().CellBackColor(), ui::highlightColour()) << "an editable cell";
    }
    cells().setCurrentCell(1, 1);
    ASSERT_TRUE(cells().hasFocus());
    w->txtDesc->setFocus();
    EXPECT_NE(colourOf(1, 1), ui::highlightColour()) << "the focus went elsewhere";

    // Shift+Tab from the first cell puts the cursor on the heading row and the focus on the
    // tab control.
    cells().setCurrentCell(1, 0);
    cells().setFocus();
    ASSERT_TRUE(cells().hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(cells().Row(), 0);
    EXPECT_TRUE(w->sstMain->tabBar()->hasFocus());
    EXPECT_FALSE(fields().editor().isEditing());
}

// The fields' finder button names what it finds when the mouse is over it.
TEST_P(QuoteOptFieldsTest, TheFindersButtonGivesItsHint) {
    w->pdsMain->setPanelText(1, QString());
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(fields().editor().finderButton(), &move);
    EXPECT_EQ(w->pdsMain->panelText(1), "Click the finder to select a new Optional Code.");
}

TEST_P(QuoteOptFieldsTest, AQuoteThatIsNoLongerOpenKeepsItsFieldsAsTheyAre) {
    const int won = scalar("SELECT qdStatusWon FROM Defaults").toInt();
    addSetup("RUSH", 9);
    const int id = addQuote("Q-WON", {{"QuoteStatusID", won}});
    addRow(
        "OptFieldOE",
        {{"QuoteID", id}, {"OptField", "RUSH"}, {"ofType", 9}, {"ofValue", "1"}, {"ofLength", 0}});
    open(id);
    ASSERT_EQ(fields().rows().recordCount(), 1);
    EXPECT_TRUE(fields().editor().cellSettings(1, 2).locked);
    ui::ScriptedResponder responder; // any box would be unexpected
    cells().setCurrentCell(1, 2);
    EXPECT_NE(cells().CellBackColor(), ui::highlightColour()) << "nothing is marked";
    emit cells().Click();
    press(45);
    press(46);
    EXPECT_EQ(responder.boxes().size(), 0);
    EXPECT_EQ(fields().rows().recordCount(), 1);
    EXPECT_FALSE(fields().changed());
    EXPECT_EQ(stored(id), QStringList{"RUSH=1"});
}

TEST_P(QuoteOptFieldsTest, AFailedFieldWriteStoresNothingOfTheSaveAndTheNextSaveWritesAll) {
    addSetup("PROJECT", 1, {{"INITFLAG", 1}, {"DEFVAL", "P1"}});
    const int id = addQuote("Q-FAIL", {{"QuoteStatusID", openStatus()}});
    open(id);
    w->mnuFileOFAll_Click();
    ASSERT_EQ(fields().rows().recordCount(), 2);
    w->txtDesc->setText("Changed with the fields");
    w->m_bolQuoteChanged = true;
    // Another user stored the second field meanwhile: its insert fails on the key.
    addRow("OptFieldOE", {{"QuoteID", id},
                          {"OptField", "PROJECT"},
                          {"ofType", 1},
                          {"ofValue", "THEIRS"},
                          {"ofLength", 20}});
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK).answer(ui::vbOK);
        EXPECT_FALSE(w->mnuFileSave_Click());
        EXPECT_EQ(responder.boxes().size(), 2) << responder.prompts().join("\n").toStdString();
    }
    EXPECT_EQ(stored(id), QStringList{"PROJECT=THEIRS"}) << "the first field is rolled back";
    EXPECT_EQ(scalar("SELECT quDesc FROM Quote WHERE QuoteID = ?", {id}).toString(), "")
        << "the header with it";
    EXPECT_TRUE(fields().changed());

    cnn().execute("DELETE FROM OptFieldOE");
    EXPECT_TRUE(w->mnuFileSave_Click());
    EXPECT_EQ(stored(id), (QStringList{"JOBREF=", "PROJECT=P1"}));
    EXPECT_FALSE(fields().changed());
}

TEST_P(QuoteOptFieldsTest, TheRequiredCheckWalksTheQuotesOwnFields) {
    addSetup("REQ", 1, {{"SWREQUIRED", 1}});
    addSetup("DUE", 3, {{"SWREQUIRED", 1}});
    const int id = addQuote("Q-REQ", {{"QuoteStatusID", openStatus()}});
    open(id);
    EXPECT_FALSE(w->Still_OptFieldRequiredOE()) << "a quote without fields has none to fill";
    insertField("REQ");
    insertField("DUE");
    insertField("JOBREF");
    adodb::Recordset& rows = fields().rows();
    struct Case {
        QString req;
        QVariant due;
        bool missing;
    } cases[] = {
        {"x", runtime::missingDate(), true},
        {"x", QDate(1850, 1, 1), true},
        {" ", QDate(2031, 1, 1), true},
        {"x", QDate(2031, 1, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.req.toStdString() + " " + c.due.toString().toStdString());
        rows.setAbsolutePosition(1);
        rows.setValue("ofValue", c.req);
        rows.update();
        rows.setAbsolutePosition(2);
        rows.setValue("ofVDate", c.due);
        rows.update();
        EXPECT_EQ(w->Still_OptFieldRequiredOE(), c.missing);
        EXPECT_EQ(rows.absolutePosition(), 2) << "the check keeps the row";
    }
    // A field is looked up by its code alone, wherever the set-up keeps it.
    addSetup("DETAIL", 1, {{"LOCATION", 2}, {"SWREQUIRED", 1}});
    insertField("DETAIL");
    EXPECT_TRUE(w->Still_OptFieldRequiredOE());
}

TEST_P(QuoteOptFieldsTest, TheTransferRefusesAQuoteWhoseRequiredFieldHasNoValueAndSendsTheFields) {
    const QString logs = tempRoot() + "/logs";
    QDir().mkpath(logs);
    settings::saveSetting(modGeneral::kAppName, demoCompanyId() + "_Report", "LogFolder", logs);
    addSetup("REQ", 1, {{"SWREQUIRED", 1}});
    // An open quote with one line of FA0001.
    const auto quoteWithLine = [&](const QString& number) {
        const int quote = addQuote(
            number, {{"QuoteStatusID", openStatus()}, {"quLocation", "1"}, {"quCurCode", "CAD"}});
        addRow("Details", {{"QuoteID", quote},
                           {"Line", 1},
                           {"deDType", 20},
                           {"deIType", 30},
                           {"APItem", "FA0001"},
                           {"deQuantity", 2},
                           {"deQuotedPrice", 9.5},
                           {"deLocation", "1"},
                           {"deUofM", "EA"},
                           {"dePriceList", "RETAIL"}});
        return quote;
    };
    const int before = erpScalar("SELECT COUNT(*) FROM \"OE0520\"").toInt();
    const auto transfer = [&](const char* step) {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbYes);
        w->mnuFileTransfer_Click();
        EXPECT_EQ(boxes.unexpectedCount(), 0) << step << boxes.prompts().join("\n").toStdString();
    };
    // A quote without fields has no required one to fill: it goes.
    open(quoteWithLine("Q-BARE"));
    transfer("without fields");
    EXPECT_EQ(erpScalar("SELECT COUNT(*) FROM \"OE0520\"").toInt(), before + 1);

    open(quoteWithLine("Q-TR"));
    insertField("REQ");
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbYes).answer(ui::vbOK); // ready to transfer; required value missing
        w->mnuFileTransfer_Click();
        EXPECT_EQ(boxes.boxes().value(1).title, "Required Information Missing");
    }
    EXPECT_EQ(erpScalar("SELECT COUNT(*) FROM \"OE0520\"").toInt(), before + 1);

    ASSERT_TRUE(type(1, 2, "Needed"));
    // A row added by Insert and left without a field goes nowhere.
    fields().insertSingleOptionalField();
    fields().editor().hideEditor();
    transfer("with the value");
    EXPECT_EQ(erpScalar("SELECT COUNT(*) FROM \"OE0520\"").toInt(), before + 2);
    EXPECT_EQ(erpScalar("SELECT \"VALIFTEXT\" FROM \"OE0522\" WHERE \"OPTFIELD\" = 'REQ'")
                  .toString()
                  .trimmed(),
              "Needed");

    // Release 53A checks no required field: the quote goes with its field empty.
    bvtest::setErpRelease("OE", "53A");
    reopenWindow();
    open(quoteWithLine("Q-53A"));
    insertField("REQ");
    transfer("53A");
    EXPECT_EQ(erpScalar("SELECT COUNT(*) FROM \"OE0520\"").toInt(), before + 3);
}

TEST_P(QuoteOptFieldsTest, OlderReleaseBuildsTheFixedFieldsChecksCodesAndCompletesStoredRows) {
    bvtest::setErpRelease("OE", "52A");
    bvtest::insertErpRecord("OE0480", "OE",
                            {{"OPT002ACTV", 1},
                             {"OPT002NAME", " Region "},
                             {"OPT002TBL", "REG"},
                             {"OPTDATACTV", 1},
                             {"OPTDATNAME", "Due"},
                             {"OPTAMTACTV", 1},
                             {"OPTAMTNAME", "Deposit"}});
    bvtest::insertErpRecord("CS0007", "CS", {{"TABLE", "REG"}, {"CODE", "EA"}, {"DATA", "East"}});
    reopenWindow();
    newQuoteFor1100("Older release");
    ASSERT_EQ(fields().rows().recordCount(), 3);
    EXPECT_EQ(cells().Rows(), 9);
    EXPECT_EQ(cells().TextMatrix(1, 0), "Region");
    EXPECT_TRUE(fields().editor().cellSettings(1, 1).finder);
    EXPECT_TRUE(fields().editor().cellSettings(2, 1).date);
    {
        // A field tied to an optional table needs its code before a transfer.
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        EXPECT_TRUE(w->Check_OptFieldsRequired());
        EXPECT_EQ(responder.boxes().value(0).title, "Required Information Missing");
    }
    ASSERT_TRUE(type(1, 1, "EA"));
    EXPECT_EQ(cells().TextMatrix(1, 2), "East");
    {
        // A code the table refuses empties its cell; the field keeps its code.
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        QLineEdit* box = fields().editor().editor();
        ASSERT_TRUE(fields().editor().editCell(1, 1));
        box->selectAll();
        QTest::keyClicks(box, "XX");
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(responder.boxes().value(0).title, "Invalid Entry");
        EXPECT_EQ(cells().Col(), 1);
        EXPECT_EQ(box->text(), "");
        EXPECT_EQ(cells().TextMatrix(1, 1), "");
        EXPECT_EQ(fields().rows().field("optValue").toString(), "EA");
    }
    EXPECT_FALSE(w->Check_OptFieldsRequired());
    ASSERT_TRUE(type(3, 1, "12.5"));
    EXPECT_EQ(cells().TextMatrix(3, 1), "12.50");
    EXPECT_EQ(fields().editor().cellSettings(1, 1).toolTip,
              "Bravanto Optional Fields Value Finder");
    // The amount may be a deduction: a minus sign is taken as typed.
    ASSERT_TRUE(fields().editor().editCell(3, 1));
    fields().editor().editor()->selectAll();
    QTest::keyClicks(fields().editor().editor(), "-7.25");
    QTest::keyClick(fields().editor().editor(), Qt::Key_Tab);
    EXPECT_EQ(cells().TextMatrix(3, 1), "-7.25");
    // Down stops on the last field; the rows below it hold none.
    ASSERT_TRUE(fields().editor().editCell(3, 1));
    QTest::keyClick(fields().editor().editor(), Qt::Key_Down);
    EXPECT_EQ(cells().Row(), 3);
    fields().editor().hideEditor();
    const int id = save();
    ASSERT_GT(id, 0);
    EXPECT_EQ(count("OptionalOE52", "QuoteID = ?", {id}), 3);
    EXPECT_EQ(scalar("SELECT optValue FROM OptionalOE52 WHERE optNumber = 8").toString(), "-7.25");
    EXPECT_EQ(scalar("SELECT optDesc FROM OptionalOE52 WHERE optNumber = 1").toString(), "East");

    // A field newly in use joins the stored ones at the end and is inserted at the next save.
    bvtest::insertErpRecord("OE0480", "OE", {{"OPT003ACTV", 1}, {"OPT003NAME", "Route"}});
    open(id);
    ASSERT_EQ(fields().rows().recordCount(), 4);
    EXPECT_EQ(cells().TextMatrix(4, 0), "Route");
    EXPECT_EQ(cells().TextMatrix(1, 1), "EA");
    EXPECT_TRUE(fields().changed());
    save();
    EXPECT_EQ(count("OptionalOE52", "QuoteID = ?", {id}), 4);
}

// The older scheme's amount of an order, emptied, is the number 0, shown in the quote's currency.
TEST_P(QuoteOptFieldsTest, AnOlderAmountEmptiedIsStoredAsZero) {
    bvtest::setErpRelease("OE", "52A");
    bvtest::insertErpRecord("OE0480", "OE", {{"OPTAMTACTV", 1}, {"OPTAMTNAME", "Deposit"}});
    reopenWindow();
    newQuoteFor1100("Older amount");
    ASSERT_EQ(fields().rows().recordCount(), 1);
    ASSERT_TRUE(type(1, 1, "12.5"));
    ASSERT_TRUE(fields().editor().editCell(1, 1));
    QLineEdit* box = fields().editor().editor();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(cells().TextMatrix(1, 1), "0.00");
    fields().editor().hideEditor();
    const int id = save();
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar("SELECT optValue FROM OptionalOE52 WHERE QuoteID = ? AND optNumber = 8", {id})
                  .toString()
                  .trimmed(),
              "0");
}

BV_INSTANTIATE_ENGINES(QuoteOptFieldsTest);

// A date field's first write keeps the ERP's default as it is; an update writes a date that
// shows as none as the empty date, 31 December 1899.
// A date cell left empty keeps the date it had, in both schemes: no box, and the grid moves on.
TEST_P(QuoteOptFieldsTest, ADateCellLeftEmptyKeepsItsDate) {
    const QDate day(2031, 3, 15);
    const QString date = runtime::shortDate(day);
    const auto typeDateThenNothing = [&](int row, int col) {
        ui::ScriptedResponder boxes;
        ASSERT_TRUE(type(row, col, date));
        EXPECT_TRUE(type(row, col, ""));
        fields().editor().hideEditor();
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join("\n").toStdString();
        EXPECT_EQ(cells().TextMatrix(row, col), date);
    };
    addSetup("DUEDATE", 3);
    open(addQuote("Q-DATE", {{"QuoteStatusID", openStatus()}}));
    insertField("DUEDATE");
    typeDateThenNothing(1, 2);
    EXPECT_EQ(fields().rows().field("ofVDate").toDate(), day);

    bvtest::setErpRelease("OE", "52A");
    bvtest::insertErpRecord("OE0480", "OE", {{"OPTDATACTV", 1}, {"OPTDATNAME", "Due"}});
    reopenWindow();
    newQuoteFor1100("Older release");
    ASSERT_EQ(fields().rows().recordCount(), 1);
    typeDateThenNothing(1, 1);
    EXPECT_EQ(fields().rows().field("optValue").toString(), date);
}

TEST_P(QuoteOptFieldsTest, AnUpdateStoresADateShownAsNoneAsTheEmptyDate) {
    addSetup("DUEBY", 3, {{"DVIFDATE", QDate(1899, 12, 30)}});
    newQuoteFor1100("Fit-out");
    const int id = save();
    ASSERT_GT(id, 0);
    insertField("DUEBY");
    const auto storedDate = [&] {
        return scalar(QString("SELECT ofVDate FROM OptFieldOE WHERE QuoteID = %1 AND "
                              "OptField = 'DUEBY'")
                          .arg(id))
            .toDate();
    };
    ASSERT_EQ(save(), id);
    EXPECT_EQ(storedDate(), QDate(1899, 12, 30));
    fields().setChanged(true);
    ASSERT_EQ(save(), id);
    EXPECT_EQ(storedDate(), QDate(1899, 12, 31));
    EXPECT_EQ(cells().TextMatrix(cells().Rows() - 1, 2), "");
}
