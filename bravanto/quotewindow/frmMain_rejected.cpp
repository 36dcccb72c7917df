// The rejected-quote record: why, when and by whom a quote was lost, on the rejected page.
#include "frmMain.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "platform/runtime/Dates.h"
#include "platform/runtime/Null.h"
#include "platform/ui/MaskedText.h"
#include "platform/ui/MsgBox.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// Each 9 and x position may stay blank, so a short number or one without an extension is accepted.
// The part after the semicolon makes the underscore the blank character.
const QString kPhoneMask = QStringLiteral("(999) 999-9999xxxxxxxxxxxxxxx;_");

// The trimmed text of a column of the row; false, and the text untouched, when the column holds
// no value: its box then stays as it was.
bool columnText(const adodb::Recordset& rs, const char* column, QString& text) {
    const QVariant value = rs.value(column);
    if (runtime::isNull(value)) return false;
    text = runtime::toText(value).trimmed();
    return true;
}

// The quote's rejected-quote record as stored, its first row current when it has one.
adodb::Recordset storedLostDetail(int quoteId) {
    adodb::Recordset rs =
        quotedb::open(quotedb::text("SELECT * FROM LostDetail WHERE QuoteID = ?",
                                    {{"QuoteID", adodb::DataType::Integer, 0, quoteId}}),
                      adodb::LockType::Optimistic);
    // Once disconnected, the set is a local copy: values put into it by cboReason_Click stay in
    // memory, and the table changes only through the statements in Save_LostDetailInfo.
    rs.disconnect();
    // Both ends are true at once only for an empty set, which has no first row to move to.
    if (!rs.bof() || !rs.eof()) rs.moveFirst();
    return rs;
}

} // namespace

// Page 7 must already have a QGridLayout, since the cast is not checked, and cboReason and
// txtLostNotes must already exist: they are only placed and connected here.
void frmMain::buildRejectedPage() {
    QWidget* page = sstMain->widget(7);
    auto* layout = static_cast<QGridLayout*>(page->layout());
    const auto box = [page](const QString& name, int length) {
        auto* b = new QLineEdit(page);
        b->setObjectName(name);
        b->setMaxLength(length);
        return b;
    };
    const auto bordered = [page](const char* name) {
        auto* label = new QLabel(page);
        label->setObjectName(QLatin1String(name));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return label;
    };
    auto* title = new QLabel(QStringLiteral("Quote has been Rejected."), page);
    title->setObjectName(QStringLiteral("lblReject0"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    lblReasonDesc = bordered("lblReasonDesc");
    lblDateLost = bordered("lblDateLost");
    txtConfirm = box("txtConfirm", 30);
    txtPhone = box("txtPhone", 30);
    mebPhone = box("mebPhone", 30);
    mebPhone->setInputMask(kPhoneMask);
    txtLostRefNum = box("txtLostRefNum", 30);
    // One row for each field under the title; the two phone boxes share theirs.
    layout->addWidget(title, 0, 0, 1, 3);
    const std::pair<const char*, QWidget*> rows[] = {{"Reason", cboReason},
                                                     {"Date Rejected", lblDateLost},
                                                     {"Confirmed By", txtConfirm},
                                                     {"Phone Number", txtPhone},
                                                     {"Reference Number", txtLostRefNum},
                                                     {"Notes", txtLostNotes}};
    int row = 1;
    for (const auto& [caption, field] : rows) {
        layout->addWidget(new QLabel(QLatin1String(caption), page), row, 0,
                          field == txtLostNotes ? Qt::AlignTop : Qt::Alignment());
        // The notes span columns 1 and 2; the other fields keep to column 1, which leaves column 2
        // of the first row free for the reason's description.
        layout->addWidget(field, row, 1, 1, field == txtLostNotes ? 2 : 1);
        ++row;
    }
    // The row is fixed: Reason takes 1, Date Rejected 2, Confirmed By 3 and Phone Number 4. A row
    // added above the phone must move this number too.
    layout->addWidget(mebPhone, 4, 1);
    layout->addWidget(lblReasonDesc, 1, 2);
    layout->setColumnStretch(2, 1);
    // After six fields row is 7, an empty row that takes the spare height and keeps the fields
    // together at the top.
    layout->setRowStretch(row, 1);
    // One phone box is visible at a time. Show_LostDetailInfo and Save_LostDetailInfo ask
    // phoneFormatted() again to pick the box they fill or read, so the three must agree.
    const bool formatted = phoneFormatted();
    mebPhone->setVisible(formatted);
    txtPhone->setVisible(!formatted);
    // This signal also comes when code sets the index, which is why cboReason_Click checks
    // m_bolLoading.
    connect(cboReason, &QComboBox::currentIndexChanged, this, [this] { cboReason_Click(); });
    // textChanged fires for setText as well as for typing, so filling the boxes marks the record
    // changed until the loader clears the flag.
    for (QLineEdit* edited : {txtConfirm, txtPhone, mebPhone, txtLostRefNum})
        connect(edited, &QLineEdit::textChanged, this, [this] { m_bolLostChanged = true; });
    connect(txtLostNotes, &QPlainTextEdit::textChanged, this, [this] { m_bolLostChanged = true; });
    // Each hint goes up as its control takes the focus, under the mouse, or both.
    const struct {
        QWidget* control;
        const char* text;
        bool focus, mouse;
    } hints[] = {
        {cboReason, "Select a general reason why the Quote was rejected.", true, false},
        {lblReasonDesc, "Description of the reason the quote was rejected.", false, true},
        {lblDateLost, "The date the quote was rejected.", false, true},
        {txtConfirm, "Person from the client who confirmed the Quote was rejected.", true, true},
        {txtPhone, "Phone number of the person who comfirmed the rejected Quote.", true, true},
        {mebPhone, "Phone number of the person who comfirmed the rejected Quote.", true, false},
        {txtLostRefNum, "Rejection reference number (if necessary).", true, true},
        {txtLostNotes, "Rejected Quote notes.", true, true}};
    for (const auto& hint : hints) {
        // The text is copied into the handler below, which outlives this loop and its table.
        const QString text = QString::fromLatin1(hint.text);
        if (hint.mouse) hintOnMouse(hint.control, text);
        if (!hint.focus) continue;
        watchEvent(hint.control, QEvent::FocusIn, [this, text](QEvent*) {
            showStatus(text);
            return false;
        });
    }
}

bool frmMain::phoneFormatted() {
    // The order matters: the company is asked for only once a session exists and is signed on.
    // Before that the answer is false, which means the plain phone box.
    return g_objSession && g_objSession->isSignedOn() &&
           currentSession().company().phoneFormat != 0;
}

void frmMain::Get_LostDetailInfo() {
    modGeneral::reporter().run(QStringLiteral("frmMain.Get_LostDetailInfo"), [&] {
        // The old record is let go before the read, so a failed read cannot leave another quote's
        // record held for the next save to update.
        g_rsLostDetail = adodb::Recordset();
        g_rsLostDetail = storedLostDetail(g_udtQuote.QuoteID);
        if (modGeneral::Records_Exist(g_rsLostDetail)) Show_LostDetailInfo();
    });
    m_bolLostChanged = false;
}

void frmMain::Show_LostDetailInfo() {
    modGeneral::reporter().run(QStringLiteral("frmMain.Show_LostDetailInfo"), [&] {
        // The earlier value is put back rather than false, so a caller that is itself loading
        // stays so. While the flag is set, choosing the stored reason does not run
        // cboReason_Click's edits.
        const bool loading = m_bolLoading;
        m_bolLoading = true;
        const short reason = short(runtime::toLong(g_rsLostDetail.value("ReasonID")));
        const short index =
            g_rsReasons.isOpen() ? modGeneral::Return_ListIndex(g_rsReasons, reason) : -1;
        cboReason->setCurrentIndex(index);
        m_bolLoading = loading;
        QString text;
        if (index >= 0) {
            // List indexes start at 0 and record positions at 1: index 2 is position 3. The combo
            // must therefore list the reasons in the order of g_rsReasons.
            g_rsReasons.setAbsolutePosition(index + 1);
            if (columnText(g_rsReasons, "reDescription", text)) lblReasonDesc->setText(' ' + text);
        }
        if (QVariant date = g_rsLostDetail.value("ldDateLost"); !runtime::isNull(date))
            lblDateLost->setText(' ' + modGeneral::Display_Date(date));
        if (columnText(g_rsLostDetail, "ldConfirm", text)) txtConfirm->setText(text);
        if (columnText(g_rsLostDetail, "ldPhone", text)) {
            if (!phoneFormatted())
                txtPhone->setText(text);
            else if (!text.isEmpty())
                mebPhone->setText(modGeneral::Format_PhoneFax(text));
        }
        if (columnText(g_rsLostDetail, "ldRefNumber", text)) txtLostRefNum->setText(text);
        if (columnText(g_rsLostDetail, "ldNotes", text)) txtLostNotes->setPlainText(text);
    });
    // Filling the boxes above set the flag through their textChanged handlers; what is shown now
    // is what is stored.
    m_bolLostChanged = false;
}

void frmMain::cboReason_Click() {
    if (m_bolLoading || cboReason->currentIndex() < 0) return;
    modGeneral::reporter().run(QStringLiteral("frmMain.cboReason_Click"), [&] {
        m_bolLostChanged = true;
        g_rsReasons.setAbsolutePosition(cboReason->currentIndex() + 1);
        // With a record held, the choice goes into it at once. Without one it stays in the combo,
        // where Save_LostDetailInfo reads it.
        if (modGeneral::Records_Exist(g_rsLostDetail)) {
            g_rsLostDetail.setValue("ReasonID", g_rsReasons.value("ReasonID"));
            // The label shows its date after a leading space, so it is trimmed before being read
            // back as a date. An empty label leaves the record's date alone.
            const QString shown = lblDateLost->text().trimmed();
            if (!shown.isEmpty())
                g_rsLostDetail.setValue("ldDateLost", runtime::cDate(shown).date());
        }
        lblReasonDesc->setText(' ' + runtime::toText(g_rsReasons.value("reDescription")));
    });
}

void frmMain::Save_LostDetailInfo() {
    // A rejection whose page was never touched stores no record.
    if (!m_bolLostChanged) return;
    // A rejected quote saved before its page was touched has no record: what is entered on its
    // page later becomes one, rather than being dropped.
    const bool held = modGeneral::Records_Exist(g_rsLostDetail);
    // This decides between the two statements below: a held record with a positive key is updated,
    // anything else is inserted.
    const bool stored = held && runtime::toLong(g_rsLostDetail.value("LostDetailID")) > 0;
    // A reason selected in the combo wins over the record's own; with nothing selected, the
    // record's reason stands.
    if (held && cboReason->currentIndex() >= 0)
        g_rsLostDetail.setValue("ReasonID", cboReason->currentData());
    const int reason =
        int(runtime::toLong(held ? g_rsLostDetail.value("ReasonID") : cboReason->currentData()));
    // A record needs its reason: without one the user is told and what was typed waits, with
    // the record, for the next save, so a reason chosen afterwards is stored with it.
    if (reason <= 0) {
        ui::MsgBox("There is no Reason for the the Rejected Quote.\r\nPlease ensure that a Reason "
                   "is selected.",
                   ui::vbOKOnly | ui::vbExclamation, "No Rejected Quote Reason");
        // m_bolLostChanged stays true here, which brings the next save back to this check. No
        // failure is passed on, so saveAll goes on to store the rest of the quote.
        return;
    }
    // A record that already has a date keeps it; a new or undated one gets today's.
    QDate date = held ? g_rsLostDetail.value("ldDateLost").toDate() : QDate();
    if (!date.isValid()) date = QDate::currentDate();
    const QString phone =
        phoneFormatted() ? ui::typedText(*mebPhone).trimmed() : txtPhone->text().trimmed();
    // These seven values follow the order of the placeholders in both statements, and each adds
    // its key as the eighth: LostDetailID for the update, QuoteID for the insert. Texts are
    // trimmed, then cut, so notes of 300 characters are stored as their first 250. The user stored
    // is the one saving now, on an update too.
    const QVariantList values{reason,
                              date,
                              currentSession().userId().trimmed().left(20),
                              txtConfirm->text().trimmed().left(30),
                              phone.left(30),
                              txtLostRefNum->text().trimmed().left(30),
                              txtLostNotes->toPlainText().trimmed().left(250)};
    // saveAll calls this with its transaction open and only once the quote has a key, so the
    // insert has a real QuoteID to refer to.
    if (stored)
        quoteConnection().execute(
            "UPDATE LostDetail SET ReasonID = ?, ldDateLost = ?, ldUserLost = ?, ldConfirm = ?, "
            "ldPhone = ?, ldRefNumber = ?, ldNotes = ? WHERE LostDetailID = ?",
            values + QVariantList{g_rsLostDetail.value("LostDetailID")});
    else
        quoteConnection().execute(
            "INSERT INTO LostDetail (ReasonID, ldDateLost, ldUserLost, ldConfirm, ldPhone, "
            "ldRefNumber, ldNotes, QuoteID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            values + QVariantList{g_udtQuote.QuoteID});
    // Reached only when the statement did not throw. If a later step rolls the save back, saveAll
    // restores this flag and the record's key from its snapshot.
    m_bolLostChanged = false;
    // The row as stored, so the next save rewrites it; the page keeps what it shows.
    g_rsLostDetail = storedLostDetail(g_udtQuote.QuoteID);
}
