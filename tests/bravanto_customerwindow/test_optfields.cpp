// The optional fields of own customers and items in both ERP schemes: loading with the ERP's
// defaults, cell checks, saving, reloading and removal, on both engines.
#include "ErpSetup.h"

#include "bravanto/Globals.h"
#include "bravanto/optfields/OptionGrid.h"
#include "bravanto/optfields/modGeneral_optfields.h"
#include "bravanto/shell/modGeneral_display.h"
#include "editbox/TeskEditbox.h"
#include "platform/runtime/Dates.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/program_support/ProgramFixture.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDate>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>
#include <tuple>

using optfields::OptionGrid;
using optfields::RecordKind;

// Runs an OptionGrid on a real FlexGrid and compares three views of the same data: the cells
// shown, the rows held in memory and the rows in the database. A test sets up ERP records, calls
// make() for a record kind and release, loads, edits cells through type() and saves. The owner
// member ties these together, because the grid asks for it through a callback and a test can
// therefore store the customer after loading. Message boxes are answered in advance by a
// ScriptedResponder, which also records them. Each test is parameterized over the database engine.
class OptFieldsTest : public bvtest::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The base set-up may have skipped or failed, and ASSERT and SKIP leave only the function
        // they stand in. Without this return the widgets would be built for a test that is not
        // going to run.
        if (IsSkipped() || HasFatalFailure()) return;
        window = std::make_unique<QWidget>();
        grid = new ui::FlexGrid(window.get());
        grid->resize(600, 300);
        window->resize(640, 340);
        window->show();
    }
    void TearDown() override {
        // The OptionGrid holds a reference to the grid, which the window owns, so it has to go
        // before the window does.
        options.reset();
        window.reset();
        ProgramTest::TearDown();
    }

    // Builds a fresh OptionGrid on the shared grid and replaces the one before. A reference
    // returned by an earlier call is dead after the next one, so a test that changes release must
    // go on with the new reference.
    OptionGrid& make(RecordKind kind, const QString& release) {
        optfields::GridHost host;
        // Reads the member at each call instead of copying it now: a test may set owner after
        // make() and the next save or load uses it.
        host.ownerId = [this] { return owner; };
        host.currency = [] { return QString(); };
        options = std::make_unique<OptionGrid>(*grid, kind, host, window.get());
        options->setRelease(release);
        return *options;
    }
    // Types text into a cell and leaves it; false when the value was refused.
    bool type(int row, int col, const QString& text) {
        // A cell that takes no editor also gives false, so a false result alone does not prove
        // that the value was checked. Tests that expect a refusal look at the recorded box as
        // well.
        if (!options->editor().editCell(row, col)) return false;
        options->editor().editor()->setText(text);
        return options->commit();
    }
    // The stored rows of the owner as "code=value" texts in code order.
    QStringList stored(const QString& table = "OptFieldAR") {
        // The table name is joined into the SQL text, so pass a fixed name of a table that has
        // CustomerID, OptField and ofValue. The owner is bound as a parameter.
        adodb::Recordset rs = cnn().query("SELECT OptField, ofValue FROM " + table +
                                              " WHERE CustomerID = ? ORDER BY OptField",
                                          {owner});
        QStringList rows;
        for (; !rs.eof(); rs.moveNext())
            rows << rs.field(0).toString() + "=" + rs.field(1).toString();
        return rows;
    }
    // more: further fields of the customer set-up; ofField: of the field itself.
    void addSetup(const QString& code, int type, const QVariantMap& more = {},
                  const QVariantMap& ofField = {}) {
        QVariantMap fields{{"OPTFIELD", code}, {"LOCATION", 0}, {"FDESC", code + " field"},
                           {"TYPE", type},     {"LENGTH", 20},  {"INITFLAG", 0}};
        // Inserting a map replaces the values of keys already there, so a test can override a
        // default: {"LENGTH", 5} turns the 20 above into 5.
        fields.insert(more);
        bvtest::insertErpRecord("AR0500", "AR", fields);
        QVariantMap field{{"OPTFIELD", code}, {"FDESC", code + " field"}, {"TYPE", type}};
        field.insert(ofField);
        bvtest::insertErpRecord("CS0011", "CS", field);
    }
    // Adds a field by the Insert path with its code typed.
    void insertField(const QString& code) {
        options->insertSingleOptionalField();
        // The added row is the last one of the grid. A failed ASSERT here ends this helper only;
        // the calling test runs on.
        ASSERT_TRUE(type(grid->Rows() - 1, 0, code));
    }

    std::unique_ptr<QWidget> window;
    // Owned by the window as its Qt parent, so it is never deleted here and is invalid once the
    // window is reset.
    ui::FlexGrid* grid = nullptr;
    std::unique_ptr<OptionGrid> options;
    // Stays an invalid QVariant until a test stores a record, which is how a new customer without
    // an id is represented.
    QVariant owner;
};

// Follows one default value from the first display through a refused save, an insert and an
// update. CIGLEVEL is already part of the ERP set-up, as the test adds no field itself.
TEST_P(OptFieldsTest, NewCustomerGetsTheErpDefaultsWhichAreSavedOnceItIsStored) {
    OptionGrid& o = make(RecordKind::Customer, "60A");
    o.load(true);
    ASSERT_EQ(o.rows().recordCount(), 1);
    // The defaults count as unsaved changes although nobody typed them; otherwise the customer's
    // first save would leave them out.
    EXPECT_TRUE(o.changed());
    EXPECT_EQ(grid->TextMatrix(1, 0), "CIGLEVEL");
    EXPECT_EQ(grid->TextMatrix(1, 1), "Customer price level");
    EXPECT_EQ(grid->TextMatrix(1, 2), "BRONZE");

    EXPECT_FALSE(o.save(true)) << "nothing is written while the customer has no id";
    EXPECT_TRUE(o.changed());
    // Setting owner is enough for the same rows to be saved now, because the grid asks for the id
    // again.
    owner = bvtest::addOwnCustomer("C100");
    EXPECT_TRUE(o.save(true));
    EXPECT_FALSE(o.changed());
    EXPECT_EQ(stored(), QStringList{"CIGLEVEL=BRONZE"});

    // The row is stored by now, so this save has to change it: the list below holds one CIGLEVEL
    // row with GOLD, not a second one beside BRONZE.
    ASSERT_TRUE(type(1, 2, "GOLD"));
    EXPECT_TRUE(o.save(true));
    o.load(false);
    EXPECT_FALSE(o.changed());
    EXPECT_EQ(grid->TextMatrix(1, 2), "GOLD");
    EXPECT_EQ(stored(), QStringList{"CIGLEVEL=GOLD"});
}

// A cell finder works under the hourglass, and its pick is taken as if typed.
TEST_P(OptFieldsTest, ACellFinderShowsTheHourglassAndItsPickIsTaken) {
    addSetup("NOTE", 1);
    owner = bvtest::addOwnCustomer("C150");
    OptionGrid& o = make(RecordKind::Customer, "55A");
    o.load(false);
    bool busy = false;
    optfields::GridFinders finders;
    finders.optFields = [&](RecordKind) {
        // Noted inside the finder, since the hourglass is gone again by the time click() returns.
        busy = ui::hourglassShown();
        // The pick is in lower case on purpose: the cell must end up with the ERP's spelling,
        // NOTE, as a typed code would.
        return std::pair<QString, QString>("note", "");
    };
    o.setFinders(finders);
    o.insertSingleOptionalField();
    ASSERT_TRUE(o.editor().isEditing());
    o.editor().finderButton()->click();
    EXPECT_TRUE(busy);
    EXPECT_FALSE(ui::hourglassShown());
    EXPECT_EQ(grid->TextMatrix(grid->Rows() - 1, 0), "NOTE");
    EXPECT_FALSE(o.newFieldPending());
}

// A value picked from the field's list is the field's value as the list holds it: it is not
// checked again as if typed, neither at once nor when the cell is left.
TEST_P(OptFieldsTest, AValuePickedFromTheListIsTakenAsTheListHoldsIt) {
    addSetup("OPENS", 4, {}, {{"VALUES", 1}});
    bvtest::insertErpRecord("CS0012", "CS",
                            {{"OPTFIELD", "OPENS"}, {"VALUE", "150500"}, {"VDESC", "Afternoon"}});
    owner = bvtest::addOwnCustomer("C160");
    // The stored value is empty, so 150500 in the cell can come from nowhere but the pick.
    cnn().execute("INSERT INTO OptFieldAR (CustomerID, OptField, ofType, ofValue, ofLength) "
                  "VALUES (?, 'OPENS', 4, '', 8)",
                  {owner});
    OptionGrid& o = make(RecordKind::Customer, "60A");
    o.load(false);
    optfields::GridFinders finders;
    finders.optFieldValues = [](const QString& field) {
        return field == "OPENS" ? std::pair<QString, QString>("150500", "Afternoon")
                                : std::pair<QString, QString>();
    };
    o.setFinders(finders);
    ASSERT_TRUE(o.editor().editCell(1, 2));
    ASSERT_TRUE(o.editor().finderButton()->isVisible());
    // No answer is queued: the pick and the commit must both pass without a box, which the empty
    // list below confirms.
    ui::ScriptedResponder responder;
    o.editor().finderButton()->click();
    EXPECT_TRUE(o.commit());
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_EQ(o.editor().editor()->text(), "150500");
    EXPECT_EQ(grid->TextMatrix(1, 2), "150500");
    // The value is read from the current record, so the cursor is put on the field's row first.
    o.rows().moveFirst();
    EXPECT_EQ(o.rows().field("ofValue").toString(), "150500");
    EXPECT_TRUE(o.changed());
    EXPECT_TRUE(o.save(true));
    EXPECT_EQ(stored(), QStringList{"OPENS=150500"});
}

// Adds one field of each tested type and follows its value through three forms: as typed, as shown
// in the cell and as stored. Rows stand in the order of insertion until the reload, and in code
// order after it.
TEST_P(OptFieldsTest, ValueCellsCheckAndStoreEachTypeAsTheTableSays) {
    addSetup("DUEDATE", 3);
    addSetup("OPENS", 4);
    addSetup("RATING", 6, {{"DECIMALS", 2}});
    addSetup("DEPOSIT", 100);
    addSetup("TAXEXEMPT", 9);
    addSetup("NOTE", 1, {{"LENGTH", 5}});
    owner = bvtest::addOwnCustomer("C200");
    OptionGrid& o = make(RecordKind::Customer, "55A");
    o.load(false);
    // The insertion order gives the row numbers used below: DUEDATE 1, OPENS 2, RATING 3, DEPOSIT
    // 4, TAXEXEMPT 5, NOTE 6. The first code is typed in lower case with a trailing blank to show
    // that both are put right.
    for (const char* code : {"duedate ", "OPENS", "RATING", "DEPOSIT", "TAXEXEMPT", "NOTE"})
        insertField(code);
    ASSERT_EQ(o.rows().recordCount(), 6);
    EXPECT_EQ(grid->TextMatrix(1, 0), "DUEDATE") << "the code as the ERP spells it";
    EXPECT_EQ(o.editor().cellSettings(3, 2).decimals, 2);

    const QString date = runtime::shortDate(QDate(2026, 3, 15));
    struct Case {
        int row;
        QString typed;
        bool accepted;
        QString shown;
    } cases[] = {
        {1, "not a date", true, ""},       {1, date, true, date},
        {2, "09:30 AM", true, "09:30 AM"}, {2, "09:05 PM", true, "09:05 PM"},
        {2, "21:05", false, "09:05 PM"},   {3, "4.25", true, "4.25"},
        {4, "1234.5", true, "1,234.50"},   {6, "short", true, "short"},
    };
    // The cases build on each other: the refused "21:05" must leave "09:05 PM" from the case
    // before it. Text that is no date is accepted without a box and leaves the cell empty, while a
    // time in the wrong form is refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ui::ScriptedResponder responder;
        if (!c.accepted) responder.answer(ui::vbOK);
        EXPECT_EQ(type(c.row, 2, c.typed), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(responder.boxes().value(0).title, "Invalid Entry");
        }
        // After a refusal the editor may still be open with the refused text. Hiding it without a
        // commit makes the check look at the cell's own value.
        options->editor().hideEditor();
        EXPECT_EQ(grid->TextMatrix(c.row, 2), c.shown);
    }
    // A yes/no value is toggled by a click on its cell.
    grid->setCurrentCell(5, 2);
    // The signal stands in for a mouse click on the current cell. It sets the empty yes/no value
    // to the 1 that is expected in the table.
    emit grid->Click();
    {
        // An over-long text is cut after telling the user.
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        ASSERT_TRUE(o.editor().editCell(6, 2));
        // The field has LENGTH 5, so the seven letters become "toolo" as soon as they are set,
        // before any commit. The editor is then hidden without a commit, which is why the save
        // below still writes "short".
        o.editor().editor()->setText("toolong");
        EXPECT_EQ(o.editor().editor()->text(), "toolo");
        EXPECT_EQ(responder.boxes().value(0).title, "Optional Field value Too Long");
        o.editor().hideEditor();
    }
    EXPECT_TRUE(o.save(true));
    // The stored form differs from the display: 1,234.50 is kept as 1234.5 and 09:05 PM as 210500.
    // DUEDATE has an empty ofValue because a date goes into the column ofVDate, checked next.
    EXPECT_EQ(stored(), (QStringList{"DEPOSIT=1234.5", "DUEDATE=", "NOTE=short", "OPENS=210500",
                                     "RATING=4.25", "TAXEXEMPT=1"}));
    EXPECT_EQ(
        cnn().query("SELECT ofVDate FROM OptFieldAR WHERE OptField = 'DUEDATE'").field(0).toDate(),
        QDate(2026, 3, 15));

    // An emptied date keeps it; a cell shows what is stored after a reload.
    ASSERT_TRUE(type(1, 2, ""));
    EXPECT_TRUE(o.save(true));
    o.load(false);
    EXPECT_EQ(grid->TextMatrix(1, 0), "DEPOSIT");
    EXPECT_EQ(grid->TextMatrix(2, 2), date);
    // The time is built again from the stored 210500, so it comes back without the leading zero
    // that was typed.
    EXPECT_EQ(grid->TextMatrix(4, 2), "9:05 PM");
}

// Checks both columns that take entries: a code must exist in the ERP and be new to the record,
// and a value must be in the field's list. In each refusal the row keeps what it had.
TEST_P(OptFieldsTest, FieldCodesAreCheckedAgainstTheRecordAndTheErp) {
    owner = bvtest::addOwnCustomer("C300");
    OptionGrid& o = make(RecordKind::Customer, "60A");
    o.load(true);
    ASSERT_EQ(o.rows().recordCount(), 1);
    {
        ui::ScriptedResponder responder;
        // The answers are used up in order: OK leaves the added row open for another code, Cancel
        // on the second box gives the row up.
        responder.answer(ui::vbOK).answer(ui::vbCancel);
        o.insertSingleOptionalField();
        EXPECT_FALSE(type(2, 0, "NOSUCH"));
        // The blanks and the lower case show that the code is normalized before it is compared
        // with the CIGLEVEL already in row 1.
        EXPECT_FALSE(type(2, 0, " ciglevel "));
        // Lets events still queued after the Cancel run before the row count is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(responder.prompts().value(0), "The entered Optional Field is not a valid "
                                                "field.\r\n\nPlease check your entry or use the "
                                                "finder.");
        EXPECT_EQ(responder.prompts().value(1),
                  "The entered Optional Field already exists for this Customer.\r\n\nPlease "
                  "enter a different Optional Field or use the finder.");
    }
    EXPECT_EQ(o.rows().recordCount(), 1) << "Cancel drops the added row";
    EXPECT_FALSE(o.newFieldPending());
    // A value outside the list is refused, an emptied one too: the list has no empty value.
    for (const char* typed : {"PLATINUM", ""}) {
        SCOPED_TRACE(typed);
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        EXPECT_FALSE(type(1, 2, typed));
        EXPECT_EQ(responder.prompts().value(0),
                  "The entered Optional Field Value is not a valid value.\r\n\nPlease check "
                  "your entry or use the finder.");
        o.editor().hideEditor();
        EXPECT_EQ(o.rows().field("ofValue").toString(), "BRONZE");
    }
}

// Covers the two commands that change the set of fields. Adding waits for a save, while a
// confirmed removal deletes the stored row at once.
TEST_P(OptFieldsTest, AddAllAddsOnlyMissingFieldsAndRemovalDeletesTheStoredRow) {
    addSetup("REGION", 1, {{"INITFLAG", 1}, {"DEFVAL", "EAST"}});
    owner = bvtest::addOwnCustomer("C400");
    OptionGrid& o = make(RecordKind::Customer, "60A");
    o.load(false);
    EXPECT_EQ(o.rows().recordCount(), 0) << "a stored customer gets no automatic fields";
    o.addAllOptionalFields();
    // The second call finds nothing missing: the count must stay at 2 and not grow to 4.
    o.addAllOptionalFields();
    EXPECT_EQ(o.rows().recordCount(), 2);
    EXPECT_TRUE(o.save(true));
    EXPECT_EQ(stored(), (QStringList{"CIGLEVEL=BRONZE", "REGION=EAST"}));

    // Row 2 is REGION, so CIGLEVEL has to be the row that is left.
    grid->setCurrentCell(2, 0);
    ui::ScriptedResponder responder;
    // No to the first question must leave both stored rows; Yes to the second deletes REGION
    // without a call of save().
    responder.answer(ui::vbNo).answer(ui::vbYes);
    o.deleteCurrentField();
    EXPECT_EQ(stored().size(), 2);
    o.deleteCurrentField();
    EXPECT_EQ(stored(), QStringList{"CIGLEVEL=BRONZE"});
    EXPECT_EQ(o.rows().recordCount(), 1);
    EXPECT_EQ(grid->TextMatrix(1, 0), "CIGLEVEL");
}

// A display parks the grid on its heading row in the column it was in; a yes/no row shown
// leaves it in the first column.
TEST_P(OptFieldsTest, ADisplayKeepsTheColumnUnlessItShowsAYesNoRow) {
    OptionGrid& o = make(RecordKind::Customer, "60A");
    o.load(true);
    QAction* addAll = o.popupMenu().actions().value(0);
    ASSERT_TRUE(addAll);
    ASSERT_TRUE(type(1, 2, "GOLD"));
    ASSERT_EQ(grid->Col(), 2);
    // Nothing is missing yet, but the command still displays the rows again, which is what moves
    // the grid from row 1 to its heading.
    addAll->trigger();
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_EQ(grid->Col(), 2);
    // Gives the next trigger a yes/no field to add, so that the display contains such a row.
    addSetup("TAXABLE", 9, {{"INITFLAG", 1}});
    // Stands in column 2 again, so the column 0 expected afterwards can only come from the
    // display.
    ASSERT_TRUE(o.editor().editCell(1, 2));
    addAll->trigger();
    ASSERT_EQ(o.rows().recordCount(), 2);
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_EQ(grid->Col(), 0);

    bvtest::setErpRelease("AR", "52A");
    bvtest::insertErpRecord("AR0005", "AR", {{"SWOPFLC3", 1}, {"TEXTOPFLC3", "Notes"}});
    // The first OptionGrid is destroyed here, so o must not be used from this line on, nor the
    // action taken from its menu.
    OptionGrid& older = make(RecordKind::Customer, "52A");
    older.load(true);
    // The older scheme has its value in column 1, where the newer one has the description.
    ASSERT_TRUE(type(1, 1, "NOTE"));
    older.load(true);
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_EQ(grid->Col(), 1);
}

// A row whose insert failed must still be treated as new. If the failed save marked it as stored,
// the next one would try to change a row that does not exist and the default would be lost.
TEST_P(OptFieldsTest, AFailedInsertStaysChangedAndIsInsertedAgainLater) {
    owner = bvtest::addOwnCustomer("C500");
    OptionGrid& o = make(RecordKind::Customer, "60A");
    o.load(true);
    // Someone else stored the same field meanwhile: the insert fails on the key.
    cnn().execute("INSERT INTO OptFieldAR (CustomerID, OptField, ofType, ofValue, ofLength) "
                  "VALUES (?, 'CIGLEVEL', 1, 'SILVER', 10)",
                  {owner});
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    EXPECT_FALSE(o.save(true));
    EXPECT_TRUE(o.changed());
    EXPECT_EQ(responder.boxes().size(), 1);
    // Removes the row in the way. The table is now empty, so BRONZE can get there only by an
    // insert.
    cnn().execute("DELETE FROM OptFieldAR");
    EXPECT_TRUE(o.save(true));
    EXPECT_EQ(stored(), QStringList{"CIGLEVEL=BRONZE"});
}

// The older scheme takes its fields from switches in the ERP's option record instead of a field
// list. Here four switches are on, giving rows 1 to 4: Region, Notes, Since and Limit.
TEST_P(OptFieldsTest, OlderSchemeFillsFromTheOptionsChecksCodesAndSaves) {
    bvtest::setErpRelease("AR", "52A");
    bvtest::insertErpRecord("AR0005", "AR",
                            {{"SWOPFLC1", 1},
                             {"TEXTOPFLC1", " Region "},
                             {"CODEOPFLC1", "REG"},
                             {"SWOPFLC3", 1},
                             {"TEXTOPFLC3", "Notes"},
                             {"SWDATEC", 1},
                             {"TEXTDATEC", "Since"},
                             {"SWAMTC", 1},
                             {"TEXTAMTC", "Limit"}});
    // Region names the code table REG, so EA is the one code made valid for it here, and East is
    // the description shown in column 2.
    bvtest::insertErpRecord("CS0007", "CS", {{"TABLE", "REG"}, {"CODE", "EA"}, {"DATA", "East"}});
    OptionGrid& o = make(RecordKind::Customer, "52A");
    o.load(true);
    ASSERT_EQ(o.rows().recordCount(), 4);
    // A customer's amount is a number without a sign.
    EXPECT_EQ(o.editor().cellSettings(4, 1).editType, TeskEditbox::Numeric);
    // The heading and eight rows, although four fields exist. Rows 5 to 8 hold no field and must
    // be locked, or a user could type where nothing can be saved.
    EXPECT_EQ(grid->Rows(), 9);
    EXPECT_EQ(grid->TextMatrix(1, 0), "Region");
    EXPECT_TRUE(o.editor().cellSettings(1, 1).finder);
    EXPECT_TRUE(o.editor().cellSettings(3, 1).date);
    EXPECT_TRUE(o.editor().cellSettings(5, 1).locked) << "a grid row without a field";
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        // Region has a code table and XX is not in it. Notes has none, so its cell takes free
        // text.
        EXPECT_FALSE(type(1, 1, "XX"));
        EXPECT_EQ(responder.boxes().value(0).title, "Invalid Entry");
    }
    ASSERT_TRUE(type(1, 1, "EA"));
    EXPECT_EQ(grid->TextMatrix(1, 2), "East");
    {
        // Field 3 takes four characters.
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        // Unlike an unknown code, an over-long text is not refused: the user is told, "free text"
        // is cut to "free" and the commit succeeds.
        ASSERT_TRUE(type(2, 1, "free text"));
        EXPECT_EQ(responder.boxes().value(0).title, "Optional Code Too Long");
    }
    owner = bvtest::addOwnCustomer("C600");
    EXPECT_TRUE(o.save(true));
    o.load(false);
    EXPECT_FALSE(o.changed());
    EXPECT_EQ(grid->TextMatrix(1, 1), "EA");
    EXPECT_EQ(grid->TextMatrix(2, 1), "free");
    // Emptying a code is saved too.
    ASSERT_TRUE(type(1, 1, ""));
    EXPECT_TRUE(o.save(true));
    EXPECT_EQ(cnn()
                  .query("SELECT optValue, optDesc FROM OptionalAR52 WHERE optNumber = 1")
                  .field(0)
                  .toString(),
              "");
}

// The calendar of a date field opens on today in the newer scheme, on the field's date in the
// older one (today when it holds none, whatever was typed), and a picked day is what the cell
// shows.
TEST_P(OptFieldsTest, TheCalendarOpensOnTodayOrTheOlderSchemesDate) {
    const QDate stored(2026, 3, 15);
    owner = bvtest::addOwnCustomer("C700");
    addSetup("DUEDATE", 3);
    cnn().execute("INSERT INTO OptFieldAR (CustomerID, OptField, ofType, ofValue, ofVDate) "
                  "VALUES (?, 'DUEDATE', 3, '', ?)",
                  {owner, stored});
    OptionGrid& o = make(RecordKind::Customer, "60A");
    o.load(false);
    ASSERT_TRUE(o.editor().editCell(1, 2));
    o.editor().openCalendar();
    // The field holds 15 March 2026 in ofVDate; the newer scheme opens on today regardless.
    EXPECT_EQ(o.editor().calendar()->selectedDate(), QDate::currentDate());
    // Emits the calendar's own signal in place of a mouse click on a day.
    emit o.editor().calendar()->clicked(QDate(2026, 4, 2));
    EXPECT_EQ(grid->TextMatrix(1, 2), runtime::shortDate(QDate(2026, 4, 2)));

    // The older scheme keeps the date as its display text.
    bvtest::setErpRelease("AR", "52A");
    bvtest::insertErpRecord("AR0005", "AR", {{"SWDATEC", 1}, {"TEXTDATEC", "Since"}});
    OptionGrid& older = make(RecordKind::Customer, "52A");
    older.load(true);
    ASSERT_EQ(older.rows().recordCount(), 1);
    // setValue writes to the current record, so the cursor goes to the single row first.
    // Show_Optional52 then has to be called, as the change is made behind the grid's back.
    older.rows().moveFirst();
    QVariant date = stored;
    older.rows().setValue("optValue", modGeneral::Display_Date(date));
    older.rows().update();
    older.Show_Optional52();
    ASSERT_TRUE(older.editor().editCell(1, 1));
    // The stored date, not one typed since.
    older.editor().editor()->setText(runtime::shortDate(QDate(2026, 5, 5)));
    older.editor().openCalendar();
    EXPECT_EQ(older.editor().calendar()->selectedDate(), stored);
    older.editor().calendar()->hide();
    // Text that cannot be read as a date stands for a field holding none, so the calendar falls
    // back to today.
    older.rows().setValue("optValue", QString("not a date"));
    older.rows().update();
    older.Show_Optional52();
    ASSERT_TRUE(older.editor().editCell(1, 1));
    older.editor().openCalendar();
    EXPECT_EQ(older.editor().calendar()->selectedDate(), QDate::currentDate());
}

// Items read their set-up from IC0377 and save to OptFieldIC by ItemID, where customers use AR0500
// and OptFieldAR by CustomerID. A mix-up of the two would show as BRONZE, the customer default, or
// as a missing row.
TEST_P(OptFieldsTest, ItemFieldsUseTheirOwnTablesAndShowTheValueDescription) {
    bvtest::insertErpRecord("IC0377", "IC",
                            {{"OPTFIELD", "CIGLEVEL"},
                             {"LOCATION", 0},
                             {"TYPE", 1},
                             {"LENGTH", 10},
                             {"INITFLAG", 1},
                             {"DEFVAL", "GOLD"}});
    cnn().execute("INSERT INTO Items (ItemNumber, itDesc, itStructureCode, itCategory, "
                  "itAccountSet, itPriceList) VALUES ('IT1', 'Item', 'S', 'C', 'A', 'P')");
    owner = cnn().query("SELECT ItemID FROM Items").field(0).value();
    OptionGrid& o = make(RecordKind::Item, "60A");
    o.load(true);
    // An item has a fourth column for the description of the value: the default GOLD is shown
    // there as "Gold level".
    ASSERT_EQ(grid->Cols(), 4);
    EXPECT_EQ(grid->TextMatrix(1, 3), "Gold level");
    EXPECT_TRUE(o.save(true));
    EXPECT_EQ(
        cnn().query("SELECT ofValue FROM OptFieldIC WHERE ItemID = ?", {owner}).field(0).toString(),
        "GOLD");
}

// Each load shows the record's own fields with the ERP's descriptions (none for a code the ERP
// lacks); a record without fields shows none of the one before, and the headings keep their
// widths however the user sized them.
TEST_P(OptFieldsTest, EachLoadShowsOnlyItsRecordsFields) {
    addSetup("REMIND", 9);
    const int first = bvtest::addOwnCustomer("C700");
    const int empty = bvtest::addOwnCustomer("C701");
    // The codes are already in alphabetical order and so take rows 1 to 3. NOSUCHFIELD has no
    // set-up record, which leaves its description empty.
    for (const auto& [code, type, value] :
         {std::tuple{"CIGLEVEL", 1, "GOLD"}, {"NOSUCHFIELD", 1, "X"}, {"REMIND", 9, "1"}})
        cnn().execute("INSERT INTO OptFieldAR (CustomerID, OptField, ofType, ofValue, ofLength) "
                      "VALUES (?, ?, ?, ?, 10)",
                      {first, code, type, value});
    OptionGrid& o = make(RecordKind::Customer, "60A");
    // Taken before the first load, as the width that every later load has to restore.
    const int width = grid->ColWidth(1);
    owner = first;
    o.load(false);
    ASSERT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(1, 1), "Customer price level");
    EXPECT_EQ(grid->TextMatrix(2, 1), "");
    EXPECT_EQ(grid->TextMatrix(3, 1), "REMIND field");
    // CellPicture looks at the current cell, so the yes/no cell is made current before its picture
    // is read.
    grid->setCurrentCell(3, 2);
    EXPECT_FALSE(grid->CellPicture().isNull());
    grid->setColWidth(1, width * 2);

    owner = empty;
    o.load(false);
    // The rows of the previous record are still there for an empty one, but must be blank in every
    // column.
    ASSERT_EQ(grid->Rows(), 4);
    for (int row = 1; row < grid->Rows(); ++row)
        for (int col = 0; col < grid->Cols(); ++col)
            EXPECT_EQ(grid->TextMatrix(row, col), "") << row << "," << col;
    // The yes/no picture is kept apart from the cell text, so an empty TextMatrix does not show
    // that it is gone.
    grid->setCurrentCell(3, 2);
    EXPECT_TRUE(grid->CellPicture().isNull());
    EXPECT_EQ(grid->TextMatrix(0, 1).trimmed(), "Optional Field Description");
    EXPECT_EQ(grid->ColWidth(1), width);
}

// A save of the current row while the grid stands on its heading row writes nothing and keeps
// the rows changed, so the record's save still writes the edit.
TEST_P(OptFieldsTest, ARowSaveOnTheHeadingRowKeepsTheEditForTheRecordsSave) {
    owner = bvtest::addOwnCustomer("C800");
    cnn().execute("INSERT INTO OptFieldAR (CustomerID, OptField, ofType, ofValue, ofLength) "
                  "VALUES (?, 'CIGLEVEL', 1, 'BRONZE', 10)",
                  {owner});
    for (const char* release : {"60A", "52A"}) {
        SCOPED_TRACE(release);
        // The second pass moves the same customer to the older scheme, with its own set-up and
        // table. Only option 6 is switched on, so it is shown in row 1.
        if (QLatin1String(release) == QLatin1String("52A")) {
            bvtest::setErpRelease("AR", "52A");
            bvtest::insertErpRecord("AR0005", "AR", {{"SWOPFLC6", 1}, {"TEXTOPFLC6", "Notes"}});
            cnn().execute("INSERT INTO OptionalAR52 (CustomerID, optNumber, optName, optValue) "
                          "VALUES (?, 6, 'Notes', 'old')",
                          {owner});
        }
        OptionGrid& o = make(RecordKind::Customer, release);
        o.load(false);
        ASSERT_FALSE(o.changed());
        // The value is in column 1 in the older scheme and in column 2 in the newer one.
        const int col = o.scheme() == optfields::Scheme::Optional52 ? 1 : 2;
        ASSERT_TRUE(type(1, col, "GOLD"));
        grid->setCurrentCell(0, 0);
        // With false only the current row is meant, and the heading is no field. Clearing the
        // changed mark here would make the full save below skip GOLD.
        o.save(false);
        EXPECT_TRUE(o.changed());
        EXPECT_TRUE(o.save(true));
        o.load(false);
        EXPECT_EQ(grid->TextMatrix(1, col), "GOLD");
    }
}

// The right button over the grid opens its menu whatever the release; any other button does not.
TEST_P(OptFieldsTest, TheRightButtonOpensTheMenuInEveryRelease) {
    for (const char* release : {"52A", "60A", "51A"}) {
        SCOPED_TRACE(release);
        OptionGrid& o = make(RecordKind::Customer, release);
        // The first argument is the button: 1 must leave the menu closed, 2 opens it. Nothing has
        // been loaded, so the menu does not depend on rows being there.
        emit grid->MouseUp(1, 0, 10, 10);
        EXPECT_FALSE(o.popupMenu().isVisible());
        emit grid->MouseUp(2, 0, 10, 10);
        EXPECT_TRUE(o.popupMenu().isVisible());
        o.popupMenu().hide();
    }
}

// TEST_P bodies run only for the parameters of an instantiation; this one supplies the database
// engines.
BV_INSTANTIATE_ENGINES(OptFieldsTest);
