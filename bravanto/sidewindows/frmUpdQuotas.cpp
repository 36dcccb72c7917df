/*
 * Takes the shipped quantity of each quota line and gives the unshipped part back to the
 * customer's used quota. Showing the window fills the grid from Details with shipped equal to
 * ordered, and leaving a cell refreshes the total in lblQuotaDiff. Update marks the quote, records
 * the quantities in QuotaChanges and moves the used quota in one transaction; with a blank
 * customer it records the quantities alone. The grid and that label are the working state Update
 * reads from, while g_udtQuote supplies the quote and customer and takes the new state.
 */
#include "frmUpdQuotas.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/modGeneral_quota.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modStart.h"

#include "editbox/GridEditbox.h"
#include "editbox/TeskEditbox.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"

#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace {

const QString kFormat =
    QStringLiteral("<Item Number       |<Description                                       "
                   "|>Quantity Ordered|>Quantity Shipped |Category");
// Stands in the shipped column of lines that draw no quota; quotaDifference() skips text that
// starts with a dash.
const QString kNotQuota = QStringLiteral("----------");

QString procedureText(const char* name) {
    return QStringLiteral("frmUpdQuotas.") + QLatin1String(name);
}

double number(const QString& text) {
    return runtime::val(text.trimmed());
}

} // namespace

frmUpdQuotas::frmUpdQuotas(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
    setObjectName(QStringLiteral("frmUpdQuotas"));
    setWindowTitle(QStringLiteral("Update Quotas"));
    ui::opensCentredOnScreen(*this);
    lblUpdateQuotas = new QLabel(this);
    QFont big = lblUpdateQuotas->font();
    big.setPointSizeF(12);
    lblUpdateQuotas->setFont(big);
    ui::placeTwips(*lblUpdateQuotas, 120, 120, 9000, 360);
    flgShip = new ui::FlexGrid(this);
    flgShip->setObjectName(QStringLiteral("flgShip"));
    ui::placeTwips(*flgShip, 120, 600, 9000, 3000);
    auto* caption = new QLabel(QStringLiteral("Used quota quantity to be changed"), this);
    ui::placeTwips(*caption, 120, 3780, 3000, 255);
    lblQuotaDiff = new QLabel(QStringLiteral("0"), this);
    lblQuotaDiff->setFrameShape(QFrame::Box);
    lblQuotaDiff->setAlignment(Qt::AlignCenter);
    ui::placeTwips(*lblQuotaDiff, 3240, 3740, 1200, 315);
    gkbUpdate = new QPushButton(QStringLiteral("Update"), this);
    ui::placeTwips(*gkbUpdate, 7080, 3720, 975, 375);
    gkbClose = new QPushButton(QStringLiteral("Close"), this);
    ui::placeTwips(*gkbClose, 8145, 3720, 975, 375);
    ui::resizeTwips(*this, 9240, 4240);

    // The current cell of a column that is not typed in is marked; the hidden category is not.
    QList<ui::GridColumn> columns(5, ui::GridColumn{.locked = true, .markCurrent = true});
    // Replaces the locked default, making shipped the one column that can be typed in; the cell
    // rule below locks it again on lines that are not quota lines.
    columns[colShipped] = {.editType = TeskEditbox::Numeric, .alignRight = true};
    columns[colCategory].markCurrent = false;
    m_editor = new ui::GridEditor(*flgShip, columns, editbox::gridEditor());
    m_editor->setCellRule([this](int row, int col, ui::GridColumn& column) {
        if (col == colShipped && !isQuotaLine(row)) {
            column.locked = true;
            column.markCurrent = true;
        }
    });
    m_editor->setValidator(
        [this](int row, int col, QString& text) { return checkShipped(row, col, text); });
    connect(flgShip, &ui::FlexGrid::LeaveCell, this, [this] { showDifference(); });
    m_editor->setTabRule(
        [this](int row, int col, bool backward) { return tabStop(row, col, backward); });
    connect(m_editor, &ui::GridEditor::LeaveGrid, this, [this](bool backward) {
        if (backward) {
            // Off the lines onto the heading, so that no cell stays highlighted.
            ui::GridEditor::Loading parked(*m_editor);
            flgShip->setCurrentCell(0, 0);
        }
        (backward ? gkbClose : gkbUpdate)
            ->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    });
    gkbUpdate->installEventFilter(this);
    gkbClose->installEventFilter(this);
    connect(gkbUpdate, &QPushButton::clicked, this, [this] { gkbUpdate_Click(); });
    // The result tells the caller whether the quote is marked as updated, not whether this window
    // did it.
    connect(gkbClose, &QPushButton::clicked, this,
            [this] { done(g_udtQuote.quUpdQuota ? QDialog::Accepted : QDialog::Rejected); });
    modGeneral::Set_ButtonStyle(*this);
}

frmUpdQuotas::~frmUpdQuotas() = default;

void frmUpdQuotas::showEvent(QShowEvent* event) {
    lblUpdateQuotas->setText(QStringLiteral("Update the quota amount for quote number '") +
                             m_strQuoteNum + QStringLiteral("'"));
    // Runs ahead of the fill, which asks modGeneral::Is_QuotaCategory about the lines' categories.
    modGeneral::Get_QuotaCategory();
    Fill_ShipGrid(g_udtQuote.QuoteID);
    {
        ui::GridEditor::Loading loading(*m_editor);
        flgShip->setCurrentCell(0, 0);
    }
    lblQuotaDiff->setText(QStringLiteral("0"));
    QDialog::showEvent(event);
}

// Tab and Enter: through every column of the lines, the hidden category included; from a
// shipped quantity being typed on to the next line's first column (past the last line to
// Update), and back to the line's ordered quantity.
std::optional<ui::GridCell> frmUpdQuotas::tabStop(int row, int col, bool backward) const {
    const int last = flgShip->Rows() - 1;
    if (m_editor->isEditing()) {
        if (backward) return ui::GridCell{row, colOrdered};
        if (row < last) return ui::GridCell{row + 1, colItem};
        // No cell means leaving the grid: the LeaveGrid handler then moves the focus to Update
        // going forward, or to Close going backward.
        return std::nullopt;
    }
    if (!backward) {
        // Outside editing, forward from (1, colShipped) goes to the hidden (1, colCategory) and
        // from there to (2, colItem).
        if (col < colCategory) return ui::GridCell{row, col + 1};
        if (row < last) return ui::GridCell{row + 1, colItem};
        return ui::GridCell{row, col};
    }
    if (col > colItem) return ui::GridCell{row, col - 1};
    // Going back passes over the hidden category: (2, colItem) leads to (1, colShipped).
    if (row > 1) return ui::GridCell{row - 1, colShipped};
    return std::nullopt;
}

// Tab from Close goes to the first line's first column, Shift+Tab from Update to the last
// line's shipped quantity; the other way round the buttons follow their own order.
bool frmUpdQuotas::eventFilter(QObject* watched, QEvent* event) {
    // With one row there is just the heading and no line to enter. The grid is also passed over
    // once an update has disabled it.
    if (event->type() != QEvent::KeyPress || flgShip->Rows() < 2 || !flgShip->isEnabled())
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier;
    // Qt reports Shift+Tab as Key_Backtab, so it is not looked for as Key_Tab with a modifier.
    const bool backTab = key->key() == Qt::Key_Backtab;
    if (watched == gkbClose && tab) {
        flgShip->setFocus(Qt::TabFocusReason);
        m_editor->editCell(1, colItem);
        // Returning true consumes the key; otherwise Qt's own focus move would follow and take the
        // focus out of the grid again.
        return true;
    }
    if (watched == gkbUpdate && backTab) {
        flgShip->setFocus(Qt::BacktabFocusReason);
        m_editor->editCell(flgShip->Rows() - 1, colShipped);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The shared test for the cell rule, the fill, the total and the recording, so that they agree on
// which lines count. The heading, a row out of range and a blank category are not quota lines.
bool frmUpdQuotas::isQuotaLine(int row) const {
    if (row < 1 || row >= flgShip->Rows()) return false;
    const QString category = flgShip->TextMatrix(row, colCategory).trimmed();
    if (category.isEmpty()) return false;
    return modGeneral::Is_QuotaCategory(category);
}

void frmUpdQuotas::Fill_ShipGrid(int quoteId) {
    ui::GridEditor::Loading loading(*m_editor);
    modGeneral::reporter().run(procedureText("Fill_ShipGrid"), [&] {
        flgShip->Clear();
        flgShip->setRows(1);
        flgShip->setFormatString(kFormat);
        // Width 0 hides the category, but its text stays in the cells, where isQuotaLine() reads
        // it.
        flgShip->setColWidth(colCategory, 0);
        adodb::Recordset rs = quotedb::open(quotedb::text(
            "SELECT APItem, deDesc, deQuantity, deCategory FROM Details WHERE QuoteID = ? "
            "ORDER BY QuoteID, Line",
            {{"QID", adodb::DataType::Integer, 0, quoteId}}));
        for (; !rs.eof(); rs.moveNext()) {
            const int row = flgShip->Rows();
            flgShip->setRows(row + 1);
            const QString ordered = quotedb::fieldText(rs.field("deQuantity"));
            flgShip->setTextMatrix(row, colItem, runtime::toText(rs.value("APItem")));
            flgShip->setTextMatrix(row, colDesc, runtime::toText(rs.value("deDesc")));
            flgShip->setTextMatrix(row, colOrdered, ordered);
            // The category goes in before the shipped quantity, because isQuotaLine(row) reads it
            // back from the grid; the other way round, quota lines would get the dashes too.
            flgShip->setTextMatrix(row, colCategory, runtime::toText(rs.value("deCategory")));
            flgShip->setTextMatrix(row, colShipped, isQuotaLine(row) ? ordered : kNotQuota);
        }
    });
}

// A positive quantity is taken as a whole number, halves to the even one; more than ordered
// is refused back to 0.
bool frmUpdQuotas::checkShipped(int row, int col, QString& text) {
    if (col != colShipped) return true;
    // So 2.5 becomes 2 and 3.5 becomes 4. Rounding comes before the comparison: with 2.5 ordered,
    // a typed 2.6 becomes 3 and is refused. Blank text stays blank.
    const double typed = number(text);
    if (!text.trimmed().isEmpty() && typed > 0) text = QString::number(std::nearbyint(typed));
    if (number(text) > number(flgShip->TextMatrix(row, colOrdered))) {
        ui::MsgBox(QStringLiteral("The amount entered cannot exceed the quantity ordered amount."),
                   ui::vbOKOnly, modStart::kProgramTitle);
        text = QStringLiteral("0");
    }
    // True even after the message, because the text has already been corrected to 0 and nothing is
    // left to reject.
    return true;
}

// Adds up ordered minus shipped over the quota lines: 10 ordered and 7 shipped add 3. Both are
// rounded to whole numbers first, so 2.5 ordered and 2 shipped add 0. A blank, dashed or negative
// shipped quantity adds nothing.
double frmUpdQuotas::quotaDifference() const {
    double total = 0;
    for (int row = 1; row < flgShip->Rows(); ++row) {
        const QString shipped = flgShip->TextMatrix(row, colShipped).trimmed();
        if (shipped.isEmpty() || shipped.startsWith('-') || !isQuotaLine(row)) continue;
        const double s = std::nearbyint(number(shipped));
        if (s < 0) continue;
        total += std::nearbyint(number(flgShip->TextMatrix(row, colOrdered))) - s;
    }
    return total;
}

void frmUpdQuotas::showDifference() {
    const double total = quotaDifference();
    // Fifteen digits rather than QString's default six, with which 1234567 would read 1.23457e+06;
    // Update_QuotaCustomer() turns this label back into a number. A negative total shows as 0.
    lblQuotaDiff->setText(total > 0 ? QString::number(total, 'g', 15) : QStringLiteral("0"));
}

// ---- Update --------------------------------------------------------------------------------

// The quote's rows among the customer's (among all rows when the customer is blank).
void frmUpdQuotas::Track_QuotaChanges() {
    // Recorded under the quote's last modifier, who need not be the user signed on.
    const QString user = g_udtQuote.quUserModify.trimmed();
    const QString customer = g_udtQuote.AccPacID.trimmed();
    for (int row = 1; row < flgShip->Rows(); ++row) {
        if (!isQuotaLine(row)) continue;
        const QString shippedText = flgShip->TextMatrix(row, colShipped).trimmed();
        const double ordered = number(flgShip->TextMatrix(row, colOrdered));
        // A blank shipped quantity counts as fully shipped: it is recorded as the ordered quantity
        // with 0 changed. Ordered 10 and shipped 7 are recorded as 7 and 3.
        const double shipped = shippedText.isEmpty() ? ordered : number(shippedText);
        const double changed = shippedText.isEmpty() ? 0 : std::abs(shipped - ordered);
        quotedb::Params params = {{"Shipped", adodb::DataType::Decimal, 0, shipped},
                                  {"Changed", adodb::DataType::Decimal, 0, changed},
                                  {"User", adodb::DataType::Text, 20, user},
                                  quotedb::dateParam("Date", QDate::currentDate())};
        // Parameters fill the question marks by position, so the customer has to go in between the
        // date and the quote, as in the WHERE clause.
        if (!customer.isEmpty()) params.append({"Cust", adodb::DataType::Text, 0, customer});
        // The QuoteID column of QuotaChanges is matched with the quote's number as text, not with
        // the integer g_udtQuote.QuoteID.
        params.append(
            {{"Quote", adodb::DataType::Text, 0, g_udtQuote.QuoteNumber.trimmed()},
             {"Line", adodb::DataType::Integer, 0, row},
             {"Item", adodb::DataType::Text, 0, flgShip->TextMatrix(row, colItem).trimmed()}});
        // Changes existing rows only; a line that has no row in QuotaChanges gets none here.
        quotedb::execute(quotedb::text(
            QStringLiteral("UPDATE QuotaChanges SET Quantshipped = ?, QuotaChanged = ?, "
                           "ModifiedBy = ?, DateModified = ? WHERE ") +
                (customer.isEmpty() ? QString() : QStringLiteral("CustNum = ? AND ")) +
                QStringLiteral("QuoteID = ? AND DetailLine = ? AND APItem = ?"),
            params));
    }
}

// Gives the difference back to the period that holds the quote's date; false when the customer
// has no such period.
bool frmUpdQuotas::Update_QuotaCustomer() {
    const QDate drawn = g_udtQuote.quDateEnter.date();
    // A null qaEnd means the period is still open. If several periods hold the date, the one that
    // starts last is used.
    adodb::Recordset period = quotedb::open(
        quotedb::text("SELECT QuotaID FROM CustQuota WHERE AccpacID = ? AND qaStart <= ? AND "
                      "(qaEnd IS NULL OR qaEnd >= ?) ORDER BY qaStart DESC",
                      {{"APID", adodb::DataType::Text, 20, g_udtQuote.AccPacID.trimmed()},
                       quotedb::dateParam("Start", drawn),
                       quotedb::dateParam("End", drawn)}));
    if (period.eof()) return false;
    // The label holds the amount to give back, so it is negated: "3" is passed as -3. The result
    // goes into g_udtQuote before the commit, which is why gkbUpdate_Click() keeps a copy to
    // restore.
    g_udtQuote.QuotaUsed =
        modGeneral::Move_QuotaUsed(period.field("QuotaID").toInt(), -number(lblQuotaDiff->text()),
                                   modGeneral::QuotaFill::Leave);
    return true;
}

bool frmUpdQuotas::gkbUpdate_Click() {
    // Disabled at once, so a second click cannot start another update; the paths that allow a
    // retry enable it again.
    gkbUpdate->setEnabled(false);
    // The order matters: commit() puts a quantity still being typed into the grid, then
    // showDifference() totals the grid into the label that Update_QuotaCustomer() reads.
    m_editor->commit();
    showDifference();
    // A blank customer has no quota period to give back to: the shipped quantities are
    // recorded, the quote stays unmarked.
    if (g_udtQuote.AccPacID.trimmed().isEmpty()) {
        // One transaction covers all lines, so a failure partway commits none of them. The method
        // returns false even when this succeeds, as the quote itself was not marked.
        if (modGeneral::reporter().run(procedureText("Track_QuotaChanges"), [&] {
                adodb::Transaction tx(quoteConnection());
                Track_QuotaChanges();
                tx.commit();
            }))
            flgShip->setEnabled(false);
        else
            gkbUpdate->setEnabled(true);
        return false;
    }
    const bvQuoteInformation before = g_udtQuote;
    enum class Outcome { Done, Failed, AlreadyMarked, NoPeriod };
    const Outcome outcome =
        modGeneral::reporter().run(procedureText("gkbUpdate_Click"), Outcome::Failed, [&] {
            adodb::Transaction tx(quoteConnection());
            // Marking first makes a second update (another window, another user) find nothing.
            const long long marked = quotedb::execute(quotedb::text(
                "UPDATE Quote SET quUpdQuota = 1 WHERE QuoteID = ? AND quUpdQuota = 0",
                {{"QID", adodb::DataType::Integer, 0, g_udtQuote.QuoteID}}));
            // Leaves before the history and the used quota are touched, so the same difference is
            // not given back twice.
            if (marked != 1) return Outcome::AlreadyMarked;
            Track_QuotaChanges();
            // Returns before tx.commit(), so the mark and the history rows just written are not
            // committed, and the quote can be updated once the period exists.
            if (!Update_QuotaCustomer()) return Outcome::NoPeriod;
            tx.commit();
            return Outcome::Done;
        });
    if (outcome != Outcome::Done) g_udtQuote = before;
    switch (outcome) {
    case Outcome::Done:
        break;
    case Outcome::AlreadyMarked:
        // Someone else updated it: the quote is marked, there is nothing left to do here.
        ui::MsgBox(QStringLiteral("The quotas of quote '%1' have already been updated.\r\n"
                                  "Nothing was changed.")
                       .arg(m_strQuoteNum.trimmed()),
                   ui::vbOKOnly | ui::vbInformation, QStringLiteral("Quotas Already Updated"));
        break;
    case Outcome::NoPeriod: {
        QVariant date = g_udtQuote.quDateEnter;
        ui::MsgBox(QStringLiteral("Customer %1 has no quota period that holds the quote's date, "
                                  "%2.\r\nThe used quota was not changed.\r\n\r\nAdd the "
                                  "quota period and update the quotas again.")
                       .arg(g_udtQuote.AccPacID.trimmed(), modGeneral::Display_Date(date)),
                   ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Quota Period Not Found"));
        gkbUpdate->setEnabled(true);
        return false;
    }
    case Outcome::Failed:
        gkbUpdate->setEnabled(true);
        return false;
    }
    // Reached after Done and AlreadyMarked alike: Close then ends as accepted in both cases,
    // although only Done returns true.
    g_udtQuote.quUpdQuota = true;
    flgShip->setEnabled(false);
    return outcome == Outcome::Done;
}
