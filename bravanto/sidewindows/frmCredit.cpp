/*
 * Puts a quote that exceeds its customer's credit limit before someone who may approve it, and
 * records the answer in g_udtQuote. Check_Credit builds the window, sets QuoteTotal and Customer,
 * and runs it modally; the show event then fills the figures from those two members and the global
 * quote. Approve either records a hold or has Valid_CreditApproval test the typed user against the
 * ERP. Results stay in the window's private members until the modal call returns, and are copied
 * to the quote only then.
 */
#include "frmCredit.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modStart.h"

#include "common/ProductNames.h"
#include "editbox/TeskEditbox.h"
#include "platform/erp/Filter.h"
#include "platform/erp/View.h"
#include "platform/runtime/Null.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The ERP keeps user ids of at most this many characters.
constexpr int kUserIdLength = 8;

// The parent owns the label, so callers may drop the returned pointer, as the plain captions do.
// Positions and sizes are in twips.
QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, int height) {
    auto* l = new QLabel(text, parent);
    ui::placeTwips(*l, left, top, width, height);
    return l;
}

QLabel* boxLabel(QWidget* parent, int left, int top, int width, int height) {
    QLabel* l = label(parent, QString(), left, top, width, height);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

// The currency code is copied to a local, so the formatter works on that copy and not on the
// global quote's field.
QString amountText(double value) {
    QString currency = g_udtQuote.quCurCode;
    return modGeneral::Display_AccpacCurrency(value, currency, false);
}

// A user counts as active when the record exists and both flags read as zero. The flags are looked
// at only after a successful read, because the view holds no record of this user before that.
bool activeUser(erp::Session& session, const QString& user) {
    auto view = session.openView(QStringLiteral("AS0003"), QStringLiteral("AS"));
    view->put(QStringLiteral("USERID"), user);
    const bool active = view->read() && runtime::toText(view->get("DISABLED")).toInt() == 0 &&
                        runtime::toText(view->get("LOCKEDOUT")).toInt() == 0;
    view->close();
    return active;
}

// One of the user's Order Entry profiles in the company holds the credit right.
bool hasCreditRight(erp::Session& session, const QString& user) {
    auto profiles = session.openView(QStringLiteral("AS0002"), QStringLiteral("AS"));
    auto resources = session.openView(QStringLiteral("AS0001"), QStringLiteral("AS"));
    // The filter names the current company, so a credit right held through a profile in another
    // company does not count here.
    profiles->browse(erp::FilterBuilder()
                         .equals("USERID", user)
                         .equals("COMPANYID", session.company().id.trimmed())
                         .equals("PGMID", "OE")
                         .text());
    bool found = false;
    // Two nested searches: the outer one walks the user's profiles, the inner one the resources of
    // each. With profiles A and B, where only B lists OECREDIT, A's resources are read to the end,
    // the view is browsed again for B, and the match ends both loops.
    while (!found && profiles->fetch()) {
        const QString profile = runtime::toText(profiles->get("PROFILEID")).trimmed();
        resources->browse(
            erp::FilterBuilder().equals("PGMID", "OE").equals("PROFILEID", profile).text());
        // Testing found before fetch stops the reading at the match; the other way round, one more
        // record would be fetched first.
        while (!found && resources->fetch())
            found = runtime::toText(resources->get("RESOURCEID")).trimmed() == "OECREDIT";
    }
    resources->close();
    profiles->close();
    return found;
}

// One message serves every refusal, so it does not tell the user whether the id, the password or
// the permission was at fault.
void refusedBox() {
    ui::MsgBox(QStringLiteral("A valid ") + common::kErpProductName +
                   QStringLiteral(" Username and Password must be entered.\r\nThe User must also "
                                  "have the required permissions to\r\napprove the additional "
                                  "credit."),
               ui::vbExclamation | ui::vbOKOnly, QStringLiteral("Invalid Username or Password"));
}

} // namespace

// Builds and places the controls but loads no figures, since QuoteTotal and Customer are not set
// until the constructor has returned.
frmCredit::frmCredit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmCredit"));
    setWindowTitle(QStringLiteral("Credit Check"));
    lblWarning =
        label(this, QStringLiteral("Warning! Credit limit has been exceeded for this customer."),
              120, 120, 6660, 300);
    QFont bold = lblWarning->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    lblWarning->setFont(bold);
    label(this, QStringLiteral("Quote Number"), 120, 600, 1300, 255);
    lblQuote = boxLabel(this, 1440, 560, 5340, 315);
    label(this, QStringLiteral("Customer"), 120, 1000, 1300, 255);
    lblName = boxLabel(this, 1440, 960, 5340, 315);
    lvwCredit = new QTreeWidget(this);
    lvwCredit->setObjectName(QStringLiteral("lvwCredit"));
    lvwCredit->setColumnCount(3);
    lvwCredit->setHeaderHidden(true);
    lvwCredit->setRootIsDecorated(false);
    lvwCredit->setSelectionMode(QAbstractItemView::NoSelection);
    lvwCredit->setColumnWidth(0, ui::twipsToPixels(2400)); // "Outstanding AR Balance:" whole
    lvwCredit->setColumnWidth(1, ui::twipsToPixels(1200));
    lvwCredit->setColumnWidth(2, ui::twipsToPixels(1200));
    ui::placeTwips(*lvwCredit, 120, 1400, 6660, 2600);
    label(this, QStringLiteral("Credit limit exceeded by:"), 120, 4140, 2400, 255);
    lblExceed = boxLabel(this, 4980, 4100, 1800, 315);
    lblExceed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblExceed->setStyleSheet(QStringLiteral("color: white; background: red;"));
    lblUser = label(this, QStringLiteral("Approved By"), 120, 4620, 1200, 255);
    lmeUser = new TeskEditbox(this);
    lmeUser->setObjectName(QStringLiteral("lmeUser"));
    lmeUser->setEditType(TeskEditbox::Uppercase);
    ui::placeTwips(*lmeUser, 1440, 4580, 1800, 315);
    chkHold = new QCheckBox(QStringLiteral("Place On Hold"), this);
    chkHold->setObjectName(QStringLiteral("chkHold"));
    ui::placeTwips(*chkHold, 4740, 4600, 2040, 255);
    lblPWD = label(this, QStringLiteral("Password"), 120, 5020, 1200, 255);
    lmePWD = new TeskEditbox(this);
    lmePWD->setObjectName(QStringLiteral("lmePWD"));
    lmePWD->setEditType(TeskEditbox::Uppercase);
    lmePWD->setPasswordChar(QStringLiteral("*"));
    ui::placeTwips(*lmePWD, 1440, 4980, 1800, 315);
    gkbApprove = new QPushButton(QStringLiteral("&Approve"), this);
    gkbApprove->setObjectName(QStringLiteral("gkbApprove"));
    ui::placeTwips(*gkbApprove, 4740, 5580, 975, 375);
    gkbCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    gkbCancel->setObjectName(QStringLiteral("gkbCancel"));
    ui::placeTwips(*gkbCancel, 5805, 5580, 975, 375);
    // Wide enough for the warning in its larger type.
    ui::resizeTwips(*this, 6900, g_bolWinXP ? 6750 - 645 : 6645 - 645);
    // Must follow the resize, because it freezes whatever size the window has now. The height is
    // 6105 twips with g_bolWinXP set and 6000 without it.
    setFixedSize(size());

    connect(chkHold, &QCheckBox::clicked, this, [this] { chkHold_Click(); });
    // textChanged also fires when code changes the text, so clearing a filled password box enables
    // Approve. Code that wants the button disabled must do so after the clear.
    connect(lmePWD, &QLineEdit::textChanged, this, [this] { gkbApprove->setEnabled(true); });
    connect(gkbApprove, &QPushButton::clicked, this, [this] { gkbApprove_Click(); });
    // reject() ends the dialog with QDialog::Rejected, which is the same value as Unchanged.
    connect(gkbCancel, &QPushButton::clicked, this, &QDialog::reject);
    modGeneral::Set_ButtonStyle(*this);
}

frmCredit::~frmCredit() {
    m_password.fill(QChar(' '));
}

// A recorded hold takes precedence in the return value: the caller gets OnHold even when the
// dialog itself ended with Cancel.
frmCredit::Outcome frmCredit::Check_Credit(QWidget* owner, double quoteTotal,
                                           const QString& customer) {
    frmCredit window(owner);
    window.QuoteTotal = quoteTotal;
    window.Customer = customer;
    // The cast works because the Outcome values double as dialog result codes: Unchanged is
    // Rejected, and gkbApprove_Click passes Approved to done().
    const auto outcome = Outcome(ui::showModal(window));
    // A hold recorded stays, however the window was left.
    if (window.m_onHold) g_udtQuote.quOnHold = true;
    if (outcome == Approved) {
        g_udtQuote.quCrApproval = window.approver();
        // Held in clear only in memory; the quote's save scrambles it into quCrApprPwd.
        g_udtQuote.quCrApprPwd = window.approvalPassword();
    }
    return window.m_onHold ? OnHold : outcome;
}

// Loading here, before the base handler, gives the caller time to set the public inputs between
// construction and showing.
void frmCredit::showEvent(QShowEvent* event) {
    Form_Load();
    QDialog::showEvent(event);
}

void frmCredit::Form_Load() {
    setWindowTitle(modStart::kProgramTitle + QStringLiteral(" - Credit Approval"));
    lblQuote->setText(QStringLiteral(" ") + g_udtQuote.QuoteNumber);
    lblName->setText(QStringLiteral(" ") + Customer);
    Fill_CreditList();
    // Available credit less the quote total, so an excess shows as a negative amount: 500
    // available against a total of 800 gives -300.
    lblExceed->setText(amountText(g_udtQuote.CreditAvailable - QuoteTotal));
    // Comes last in the load; from here a change in the password box or a tick on the hold box
    // enables the button.
    gkbApprove->setEnabled(false);
}

// Clears first, so a second call does not double the rows. Column 1 carries the single parts and
// column 2 the limit and totals. CreditUsed and CreditAvailable are shown as the quote holds them;
// nothing is added up here.
void frmCredit::Fill_CreditList() {
    lvwCredit->clear();
    const bvQuoteInformation& q = g_udtQuote;
    const QString none = QStringLiteral(" ");
    // Constructing the item with the tree as parent appends it, so the order of the calls below is
    // the order on screen, and the tree owns the items.
    const auto row = [&](const QString& name, const QString& part, const QString& total) {
        auto* item = new QTreeWidgetItem(lvwCredit, {name, part, total});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    };
    row(QStringLiteral("Credit Limit:"), none, amountText(q.CreditLimit));
    row(none, none, none);
    row(QStringLiteral("Outstanding AR Balance:"), amountText(q.BalanceDue), none);
    row(QStringLiteral("Unposted AR Invoices:"), amountText(q.ARInvoicesPending), none);
    row(QStringLiteral("Unposted AR Receipts:"), amountText(q.ARReceiptsPending), none);
    row(QStringLiteral("OE Invoices:"), amountText(q.OEInvoicesPending), none);
    row(QStringLiteral("OE Orders:"), amountText(q.OEOrdersOpen), none);
    row(QString(), none, none);
    row(QStringLiteral("Total Outstanding:"), none, amountText(q.CreditUsed));
    row(none, none, none);
    row(QStringLiteral("Credit Available:"), none, amountText(q.CreditAvailable));
    row(QStringLiteral("Current Quote Total:"), none, amountText(QuoteTotal));
}

// Hold and approval by password exclude each other on screen: ticking empties and disables the
// user and password boxes, and unticking gives them back with Approve disabled until a password is
// typed.
void frmCredit::chkHold_Click() {
    const bool hold = chkHold->isChecked();
    gkbApprove->setEnabled(hold);
    if (hold) {
        lmeUser->clear();
        lmePWD->clear();
        gkbApprove->setEnabled(true);
    }
    // The casts give the braced list one element type; without them the loop could not deduce it
    // from the mixed label and edit box pointers.
    for (QWidget* w : {static_cast<QWidget*>(lblUser), static_cast<QWidget*>(lmeUser),
                       static_cast<QWidget*>(lblPWD), static_cast<QWidget*>(lmePWD)})
        w->setEnabled(!hold);
    ui::setBoxColour(*lmeUser, !hold);
    ui::setBoxColour(*lmePWD, !hold);
}

void frmCredit::gkbApprove_Click() {
    if (chkHold->isChecked()) {
        // The hold is recorded; the user closes the window.
        m_onHold = true;
        // No user or password is checked for a hold, and m_onHold stays set for the life of the
        // window, even if the box is unticked afterwards.
        return;
    }
    // Not const, because Valid_CreditApproval trims it in place; the approver stored below is
    // therefore the trimmed id that was checked.
    QString user = lmeUser->text();
    const QString password = lmePWD->text().trimmed();
    if (Valid_CreditApproval(user, password)) {
        m_approver = user;
        m_password = password;
        done(Approved);
        return;
    }
    refusedBox();
    lmePWD->clear();
    // Has to come after the clear, whose textChanged signal would otherwise leave the button
    // enabled.
    gkbApprove->setEnabled(false);
    lmeUser->selectAll();
    lmeUser->setFocus();
}

bool frmCredit::Valid_CreditApproval(QString& user, const QString& password) {
    user = user.trimmed();
    const QString pwd = password.trimmed();
    // Empty input and overlong ids are refused before the ERP is asked. A nine-character id such
    // as ABCDEFGHI fails here and is not tried as ABCDEFGH.
    if (user.isEmpty() || pwd.isEmpty() || user.size() > kUserIdLength) return false;
    return modGeneral::reporter().run(QStringLiteral("frmCredit.Valid_CreditApproval"), false, [&] {
        erp::Session& session = currentSession();
        // Zero means the ERP accepted the password; any other result refuses.
        if (erp::usrValidate(session, 0, user, pwd) != 0) return false;
        // ADMIN still needs the right password but skips the tests for an active account and the
        // credit right.
        if (user == QStringLiteral("ADMIN")) return true;
        return activeUser(session, user) && hasCreditRight(session, user);
    });
}
