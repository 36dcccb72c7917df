// The header's code, date and text boxes: their leave checks, finders and hints.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_settings.h"

#include "editbox/TeskEditbox.h"
#include "platform/runtime/Dates.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "roravado/BV_APF.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Wires the quote header's boxes to change marks, focus hints, leave checks and finders, then runs
// them. Typing sets m_bolQuoteChanged and, for boxes with a code or value to look up,
// m_bolValueChanged. That second flag is shared between the boxes, so it is cleared on focus and
// read again when the box is left. Codes reach the quote either typed, through a leave check, or
// picked, through a finder that writes box and description itself. connectHeaderBoxes has to run
// before any of this responds, and the boxes, buttons and labels it uses must exist by then.
const QString kErpName = QStringLiteral("Sage Accpac ERP");

// A finder's choice: code and description, both trimmed; an empty code is no choice.
struct Choice {
    QString code;
    QString description;
};

// Reads the results left in the finder object, so it belongs after the finder's FindAP call.
// Trimming turns a result of blanks into an empty code, which the callers treat as no choice.
Choice chosen(const BV_APF& finder) {
    return {finder.Result1().trimmed(), finder.Result2().trimmed()};
}

} // namespace

void frmMain::connectHeaderBoxes() {
    // Connects one box to the change flags. The value argument says whether typing there must also
    // set m_bolValueChanged, which makes the leave check do its lookup.
    const auto markChanges = [this](QWidget* box, bool value) {
        const auto mark = [this, value] {
            m_bolQuoteChanged = true;
            if (value) m_bolValueChanged = true;
        };
        // The date boxes are filled while the window loads; that is no change.
        const bool date = box == lmeShip || box == lmeExpiry;
        if (auto* edit = qobject_cast<TeskEditbox*>(box))
            connect(edit, &TeskEditbox::Change, this, [this, mark, date] {
                // The load flag is read when the signal fires, not when it is connected, so the
                // same connection ignores loading and later reports the user's edits.
                if (!date || !m_bolFormLoad) mark();
            });
        else if (auto* text = qobject_cast<QLineEdit*>(box))
            connect(text, &QLineEdit::textChanged, this, mark);
    };
    // Hints on focus; the boxes whose leave check reads m_bolValueChanged start it afresh, and
    // some select their whole text, however the focus came.
    struct FocusRule {
        // The select flag may be true only for a box that really is a QLineEdit, because the focus
        // handler casts on the strength of it without a check.
        QWidget* box;
        const char* hint;
        bool value;
        bool select;
    };
    // The value column must agree with the leave checks. A check that reads m_bolValueChanged
    // needs true here; with false, typing in the box would never set the flag and the check could
    // act on what another box left in it.
    const FocusRule boxes[] = {
        {txtPONumber, "PO Number provided for this quote by the customer.", false, true},
        {txtDesc, "A brief description of the Quote.", false, true},
        {txtReference, "Quote reference number.", false, true},
        {lmeLocation, "Default Item location.", true, false},
        {lmeShip, "Date the Quote items are to be shipped.", true, false},
        {lmeExpiry, "Date the Quote expires.", false, false},
        {txtContact, "The main contact person for this Quote.", true, true},
        {txtEmail, "Customer's Email Address.", false, false},
        {txtFOB, "Customer's 'Free on Board' location.", false, false},
        {lmeShipVia, "Ship Via Code, how the items are to be shipped.", true, false},
        {txtShipViaDesc, "Description of the Ship Via Code.", false, true},
        {txtTerritory, "Customer Territory.", true, true},
        {lmePriceList, "Customer's Price List.", true, false},
        {lmeTaxGroup, "Customer's Tax Group.", true, false},
        {lmeTermsCode, "Customer's Terms Code..", true, false}};
    for (const FocusRule& rule : boxes) {
        markChanges(rule.box, rule.value);
        // The rule and the hint are captured by value because the table is a local array that is
        // gone once this method returns.
        watchEvent(rule.box, QEvent::FocusIn, [this, rule, hint = QString(rule.hint)](QEvent*) {
            // The reference leads into the lines: the grid stands on its heading row.
            if (rule.box == txtReference) msfgMain->setRow(0);
            // Example: entering the terms code clears the flag, typing sets it, and leaving then
            // looks the code up. Tabbing through without typing leaves it false, and the check
            // passes without a lookup.
            if (rule.value) m_bolValueChanged = false;
            if (rule.select) modGeneral::Select_AllText(*static_cast<QLineEdit*>(rule.box));
            showStatus(hint);
            return false;
        });
    }
    // The five code boxes share one check, which tells them apart by pointer. The pointer is
    // captured by value, as the loop variable changes with each pass.
    for (TeskEditbox* box : {lmeLocation, lmePriceList, lmeShipVia, lmeTaxGroup, lmeTermsCode})
        ui::LeaveGuard::addValidator(box, this, [this, box] { return codeBox_Validate(box); });
    ui::LeaveGuard::addValidator(txtTerritory, this, [this] { return txtTerritory_Validate(); });
    ui::LeaveGuard::addValidator(txtEmail, this, [this] { return txtEmail_Validate(); });
    ui::LeaveGuard::addValidator(txtContact, this, [this] { return txtContact_Validate(); });
    ui::LeaveGuard::addValidator(txtPONumber, this, [this] { return txtPONumber_Validate(); });
    ui::LeaveGuard::addValidator(lmeShip, this, [this] { return lmeShip_Validate(); });

    const std::pair<QPushButton*, void (frmMain::*)()> finders[] = {
        {gkbLocation, &frmMain::gkbLocation_Click},   {gkbPriceList, &frmMain::gkbPriceList_Click},
        {gkbShipVia, &frmMain::gkbShipVia_Click},     {gkbTaxGroup, &frmMain::gkbTaxGroup_Click},
        {gkbTermsCode, &frmMain::gkbTermsCode_Click}, {gkbTerritory, &frmMain::gkbTerritory_Click}};
    // The member pointer is copied into the lambda under its own name because C++17 does not allow
    // a structured binding to be captured directly.
    for (const auto& [button, click] : finders)
        connect(button, &QPushButton::clicked, this, [this, click = click] { (this->*click)(); });
    // F5 in a code box opens the same finder as its button. The territory has no row here because
    // it takes its F5 from a watched key event further down.
    const std::pair<TeskEditbox*, void (frmMain::*)()> f5[] = {
        {lmeLocation, &frmMain::gkbLocation_Click},
        {lmePriceList, &frmMain::gkbPriceList_Click},
        {lmeShipVia, &frmMain::gkbShipVia_Click},
        {lmeTaxGroup, &frmMain::gkbTaxGroup_Click},
        {lmeTermsCode, &frmMain::gkbTermsCode_Click}};
    for (const auto& [box, click] : f5)
        connect(box, &TeskEditbox::KeyDown, this, [this, click = click](int& key, int&) {
            if (key == Qt::Key_F5 || key == 116) (this->*click)();
        });
    watchEvent(txtReference, QEvent::KeyPress, [this](QEvent* event) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Qt usually reports Shift+Tab as Key_Backtab rather than Key_Tab, so both keys are taken.
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
        // Back only with Shift alone.
        const Qt::KeyboardModifiers held =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // Other modifiers, such as the keypad's, are masked out before the comparison. Shift+Tab
        // gives exactly Shift and goes back; Ctrl+Shift+Tab gives two modifiers, is not equal, and
        // goes forward.
        txtReference_Tab(held == Qt::ShiftModifier);
        return true; // a Tab is never typed into the reference
    });
    watchEvent(txtTerritory, QEvent::KeyPress, [this](QEvent* event) {
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_F5) return false;
        gkbTerritory_Click();
        return true;
    });
}

// ---- Leave checks.

bool frmMain::codeBox_Validate(TeskEditbox* box) {
    // Checks the code in one of the five code boxes and refreshes the description beside it. True
    // accepts the value; false refuses it and leaves the text highlighted. The location and price
    // list codes are also stored in the quote here, while the other three only have their
    // description updated.
    bvQuoteInformation& q = g_udtQuote;
    const QString code = box->text().trimmed();
    // The description shown beside the box; the ship via's goes into its own text box.
    const auto describe = [&](const QString& text) {
        if (box == lmeLocation) lblLocName->setText(text.isEmpty() ? text : ' ' + text);
        if (box == lmePriceList) lblPLDetail->setText(text.isEmpty() ? text : ' ' + text);
        if (box == lmeTaxGroup) lblTGDetail->setText(text.isEmpty() ? text : ' ' + text);
        if (box == lmeTermsCode) lblTCDetail->setText(text.isEmpty() ? text : ' ' + text);
        // This box is itself watched for changes, so a description that differs from the text
        // already there marks the quote as changed.
        if (box == lmeShipVia) txtShipViaDesc->setText(text);
    };
    // An empty code is accepted before the changed flag is looked at, so a stale description is
    // cleared even if nothing was typed.
    if (code.isEmpty()) {
        describe(QString());
        return true;
    }
    // An untouched code is not looked up again, so passing through the box costs no lookup.
    if (!m_bolValueChanged) return true;
    bool valid = false;
    if (box == lmeLocation) {
        valid = modGeneral::Check_Location(code);
        if (valid) {
            q.quLocation = code;
            describe(modGeneral::Return_LocationName(code));
        } else {
            // A refused location is replaced by the one the quote holds. The other boxes keep the
            // refused text for the user to correct.
            box->setText(q.quLocation);
        }
    } else if (box == lmePriceList) {
        valid = modGeneral::Check_PriceList(code);
        if (valid) {
            q.quPriceList = code;
            // The callback may be unset, hence the test. The new price list is stored first
            // because the call passes the quote's own field.
            if (checkDetailsPriceList) checkDetailsPriceList(q.quPriceList, false);
            describe(modGeneral::Return_PriceListDesc(code));
        }
    } else if (box == lmeShipVia) {
        valid = modGeneral::Check_ShipVia(code);
        if (valid) describe(modGeneral::Return_ShipViaDesc(code));
    } else if (box == lmeTaxGroup) {
        // A tax group is checked together with the quote's currency, so the same code can pass for
        // one quote and fail for another. The finder is given the currency as well.
        valid = modGeneral::Check_TaxGroup(code, q.quCurCode);
        if (valid) describe(modGeneral::Return_TaxGroupDesc(code));
    } else if (box == lmeTermsCode) {
        valid = modGeneral::Check_TermsCode(code);
        if (valid) describe(modGeneral::Return_TermsCodeDesc(code));
    }
    // The result starts as false, so a box that matches none of the branches would be refused.
    if (!valid) box->HighlightText();
    return valid;
}

bool frmMain::txtTerritory_Validate() {
    const QString typed = txtTerritory->text().trimmed();
    if (typed.isEmpty() || !m_bolValueChanged) return true;
    // The territory is looked up only when this setting is 1; with any other value whatever was
    // typed is accepted.
    if (quotestore::defaultsInt("mdTerritory") != 1) return true;
    if (modGeneral::Valid_Territory(typed)) {
        markCaption(territoryCaption(), false);
        return true;
    }
    modGeneral::Invalid_TerritoryBox();
    // The quote's own territory goes back into the box, selected so that typing replaces it.
    txtTerritory->setText(g_udtQuote.quTerritory);
    txtTerritory->selectAll();
    return false;
}

bool frmMain::txtEmail_Validate() {
    // This check does not read the changed flag, so an address that came with the quote is tested
    // too when the user passes through. The text is not trimmed: a single space is not empty and
    // goes to the address check.
    if (txtEmail->text().isEmpty() || modGeneral::IsValid_Email(txtEmail->text())) return true;
    txtEmail->selectAll();
    return false;
}

bool frmMain::txtContact_Validate() {
    // Never refuses. A new contact is stored trimmed and the company line is rebuilt from it:
    // customer "Mill" with contact "Desk" shows as " Mill, Desk". An empty box leaves both as they
    // were.
    const QString contact = txtContact->text().trimmed();
    if (contact.isEmpty() || !m_bolValueChanged) return true;
    g_udtQuote.CustContact = contact;
    lblCompany->setText(' ' + m_strCustName.trimmed() + ", " + contact);
    return true;
}

bool frmMain::txtPONumber_Validate() {
    // Never refuses; a filled number only returns its caption to the normal colour.
    if (!txtPONumber->text().trimmed().isEmpty()) markCaption(lblQuote[0], false);
    return true;
}

void frmMain::markCaption(QLabel* caption, bool red) {
    // territoryCaption gives null when it finds no label, and its result is passed straight in
    // here.
    if (!caption) return;
    QPalette colours = caption->palette();
    // The normal colour is taken from the parent, not from the caption, whose own palette may
    // still hold the red. The caption therefore needs a parent when red is false.
    colours.setColor(QPalette::WindowText,
                     red ? QColor(255, 0, 0)
                         : caption->parentWidget()->palette().color(QPalette::WindowText));
    caption->setPalette(colours);
}

QLabel* frmMain::territoryCaption() const {
    // The caption is found by its exact text among the labels under the box's parent. If that text
    // is changed or translated, the result is null and the colouring silently stops.
    for (QLabel* label : txtTerritory->parentWidget()->findChildren<QLabel*>())
        if (label->text() == QLatin1String("Territory")) return label;
    return nullptr;
}

bool frmMain::lmeShip_Validate() {
    // Stores a changed ship date in the quote as the start of its day. Text that cannot be read is
    // refused, and the box goes back to the date held.
    if (!m_bolValueChanged) return true;
    bvQuoteInformation& q = g_udtQuote;
    const QString typed = lmeShip->text().trimmed();
    // Both an empty box and unreadable text leave this without a value, so the empty case has to
    // be handled before the validity test below.
    const std::optional<QDateTime> read =
        typed.isEmpty() ? std::nullopt : runtime::toDateTime(typed);
    const QDateTime date = read.value_or(QDateTime());
    if (typed.isEmpty()) {
        // 31 December 1899 stands for no date; the year test further down relies on it.
        q.quDateShip = QDate(1899, 12, 31).startOfDay();
        return true;
    }
    if (!date.isValid()) {
        // A day that does not exist would empty the date without a word: the held one stays.
        ui::MsgBox("The Ship Date that was entered is not a valid date.\nPlease re-enter the "
                   "Ship Date or use the calendar.",
                   ui::vbExclamation, "Invalid Entry");
        // With 31 December 1899 held, 1899 > 1899 is false and the box is emptied instead of
        // showing that day.
        const bool held = q.quDateShip.isValid() && q.quDateShip.date().year() > 1899;
        QVariant shown(q.quDateShip.date());
        lmeShip->setText(held ? modGeneral::Display_Date(shown) : QString());
        lmeShip->selectAll();
        // The restored text is not the user's entry. With the flag cleared, the next attempt to
        // leave passes unless something has been typed since.
        m_bolValueChanged = false;
        return false;
    }
    // Only the day is compared, so a different time on the same day neither stores the date again
    // nor runs the callback. The callback comes after the store, when the quote already holds the
    // new date.
    if (date.date() != q.quDateShip.date()) {
        q.quDateShip = date.date().startOfDay();
        if (checkDetailShipDate) checkDetailShipDate();
    }
    return true;
}

// ---- Finders.

void frmMain::gkbLocation_Click() {
    // The guard is a local of the method, so it lasts until the finder has closed and its choice
    // has been written.
    ui::HourglassGuard wait;
    showStatus("Preparing the " + kErpName + " Location Finder...");
    modGeneral::reporter().run(QStringLiteral("frmMain.gkbLocation_Click"), [&] {
        BV_APF finder;
        finder.FindAP_Location(currentSession(), modGeneral::kAppName, g_bolWinXP);
        const Choice c = chosen(finder);
        // This return leaves only the lambda. Box, quote and description stay as they were.
        if (c.code.isEmpty()) return;
        lmeLocation->setText(c.code);
        // The finder writes the quote itself, so a picked location does not depend on the leave
        // check to be stored.
        g_udtQuote.quLocation = c.code;
        lblLocName->setText(' ' + c.description);
    });
}

void frmMain::gkbPriceList_Click() {
    ui::HourglassGuard wait;
    showStatus("Preparing the Price List finder...");
    modGeneral::reporter().run(QStringLiteral("frmMain.gkbPriceList_Click"), [&] {
        BV_APF finder;
        finder.FindAP_PriceList(currentSession(), modGeneral::kAppName, g_bolWinXP);
        const Choice c = chosen(finder);
        if (c.code.isEmpty()) return;
        lmePriceList->setText(c.code);
        lblPLDetail->setText(' ' + c.description);
        g_udtQuote.quPriceList = c.code;
        // The same call as in codeBox_Validate, so a picked price list reaches the callback just
        // as a typed one does. It must follow the store above.
        if (checkDetailsPriceList) checkDetailsPriceList(g_udtQuote.quPriceList, false);
    });
}

void frmMain::gkbShipVia_Click() {
    ui::HourglassGuard wait;
    showStatus("Preparing the Ship Via code finder...");
    modGeneral::reporter().run(QStringLiteral("frmMain.gkbShipVia_Click"), [&] {
        BV_APF finder;
        finder.FindAP_ShipVia(currentSession(), modGeneral::kAppName, g_bolWinXP);
        const Choice c = chosen(finder);
        if (c.code.isEmpty()) return;
        lmeShipVia->setText(c.code);
        // The ship via's description goes into an editable box, so it gets no leading space as the
        // labels do.
        txtShipViaDesc->setText(c.description);
    });
}

void frmMain::gkbTaxGroup_Click() {
    ui::HourglassGuard wait;
    showStatus("Preparing the Tax Group finder...");
    modGeneral::reporter().run(QStringLiteral("frmMain.gkbTaxGroup_Click"), [&] {
        BV_APF finder;
        // The currency is passed so that the finder works with the same value codeBox_Validate
        // later checks against.
        finder.FindAP_TaxGroup(currentSession(), modGeneral::kAppName, g_bolWinXP,
                               g_udtQuote.quCurCode);
        const Choice c = chosen(finder);
        if (c.code.isEmpty()) return;
        lmeTaxGroup->setText(c.code);
        lblTGDetail->setText(' ' + c.description);
    });
}

void frmMain::gkbTermsCode_Click() {
    ui::HourglassGuard wait;
    showStatus("Preparing the Terms Code finder...");
    modGeneral::reporter().run(QStringLiteral("frmMain.gkbTermsCode_Click"), [&] {
        BV_APF finder;
        // The argument order differs from the other finders: the g_bolWinXP flag comes before the
        // application name.
        finder.FindAP_TermsCode(currentSession(), g_bolWinXP, modGeneral::kAppName);
        const Choice c = chosen(finder);
        if (c.code.isEmpty()) return;
        lmeTermsCode->setText(c.code);
        lblTCDetail->setText(' ' + c.description);
    });
}

void frmMain::gkbTerritory_Click() {
    ui::HourglassGuard wait;
    showStatus("Preparing the Bravanto valid Territory Finder...");
    modGeneral::reporter().run(QStringLiteral("frmMain.gkbTerritory_Click"), [&] {
        SQLFinder finder;
        // The finder is handed a local copy, so the call cannot alter the global engine setting.
        int engine = g_intEngine;
        int kind = 13;
        QString user = currentSession().userId().trimmed();
        finder.Find_Territory(currentSession(), quoteConnection(), g_bolWinXP, engine, kind, user);
        const QString code = finder.Result1().trimmed();
        if (code.isEmpty()) return;
        txtTerritory->setText(code);
        g_udtQuote.quTerritory = code;
        // Marked here directly, because QLineEdit sends no textChanged when the picked code equals
        // the text already in the box.
        m_bolQuoteChanged = true;
    });
}

// The reference box is the way into the detail grid: Tab goes to the first line's first cell
// (its editor when the cell is edited in place), Shift+Tab back to the description.
void frmMain::txtReference_Tab(bool backward) {
    if (backward) {
        txtDesc->setFocus(Qt::BacktabFocusReason);
        return;
    }
    // Row 0 is the heading, so fewer than two rows means there is no line to enter. The Tab has
    // already been consumed, and the focus stays in the reference.
    if (msfgMain->Rows() < 2) return;
    // The move comes before the editor test, since that test has to see the state at the new cell.
    msfgMain->setCurrentCell(1, 0);
    if (m_detailEditor && m_detailEditor->isEditing())
        m_detailEditor->editor()->setFocus(Qt::TabFocusReason);
    else
        msfgMain->setFocus(Qt::TabFocusReason);
}
