// The Reports window's criteria: the quote, the date ranges with their calendar, the quote
// status and lost reason, and the customer of the overview and analysis reports.
#include "frmReport.h"

#include "modGeneral.h"
#include "modGeneral_quote.h"
#include "modGeneral_support.h"

#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Null.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Popup.h"
#include "platform/ui/Twips.h"
#include "roravado/BV_APF.h"
#include "vevovado/SQLFinder.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QTreeWidget>

namespace bvreport {

namespace {

// The comparison with this is case-sensitive and on the untrimmed session user, so "admin" counts
// as an ordinary user.
const QString kAdmin = QStringLiteral("ADMIN");

// The button belongs to the given parent from construction. Callers still have to place it in a
// grid and connect it.
QPushButton* finderButton(QWidget* parent, const QString& tip) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setToolTip(tip);
    button->setFixedWidth(24);
    return button;
}

// The recordset must stand on a row. A null column gives an empty string, so callers test
// isEmpty() and need no null check of their own.
QString fieldText(const adodb::Recordset& rs, const char* column) {
    const QVariant v = rs.value(QLatin1String(column));
    return runtime::isNull(v) ? QString() : v.toString().trimmed();
}

// Sets only the background: the window colour for a box open to entry, the button face for one
// that is off. Enabling the box itself is the caller's job.
void setBoxColour(TeskEditbox* box, bool on) {
    box->setBackColor(ui::oleColor(on ? ui::vbWindowBackground : ui::vbButtonFace));
}

// One arg() call fills both %1 places, so the word given appears twice in the message, as in "The
// Quote number ... check the Quote number".
void invalidInput(const char* what) {
    ui::MsgBox(QStringLiteral("The %1 number that you entered cannot be found.\r\n"
                              "Please check the %1 number and try again or\r\nuse the finder.")
                   .arg(QLatin1String(what)),
               ui::vbExclamation, QStringLiteral("Invalid Input"));
}

} // namespace

// Takes lmeQuote, chkPickSlip and chkConfirm as already created and only places them here, so they
// must exist before this runs. The finder button, the detail list, the order frame and the
// calendar are made here.
void frmReport::buildQuoteCriteria(QGroupBox* frame) {
    auto* grid = new QGridLayout(frame);
    lmeQuote->setParent(frame);
    lmeQuote->setEditType(TeskEditbox::Uppercase);
    gkbQuote = finderButton(frame, QStringLiteral("Quote Finder"));
    gkbQuote->setObjectName(QStringLiteral("gkbQuote"));
    lvwQuote = new QTreeWidget(frame);
    lvwQuote->setObjectName(QStringLiteral("lvwQuote"));
    lvwQuote->setColumnCount(2);
    lvwQuote->setHeaderLabels({QStringLiteral("one"), QStringLiteral("two")});
    lvwQuote->setHeaderHidden(true);
    lvwQuote->setRootIsDecorated(false);
    lblQuote = new QLabel(QStringLiteral("Quote Number"), frame);
    grid->addWidget(lblQuote, 0, 0);
    grid->addWidget(lmeQuote, 0, 1);
    grid->addWidget(gkbQuote, 0, 2);
    grid->addWidget(lvwQuote, 1, 0, 1, 3);
    fraOrder = new QGroupBox(frame);
    fraOrder->setFlat(true);
    fraOrder->setEnabled(false);
    auto* orderBox = new QVBoxLayout(fraOrder);
    orderBox->addWidget(chkPickSlip);
    orderBox->addWidget(chkConfirm);
    grid->addWidget(fraOrder, 2, 0, 1, 3);
    connect(gkbQuote, &QPushButton::clicked, this, &frmReport::gkbQuote_Click);
    // The quote box belongs to neither criteria group, hence -1. The F5 handler compares the box
    // with lmeQuote before it uses the index, so -1 never reaches an array.
    watchEntry(lmeQuote, -1);
    ui::LeaveGuard::addValidator(lmeQuote, this, [this] { return lmeQuote_Validate(); });
    // One calendar for all date boxes; shown only while a date is picked.
    mvwReport = new QCalendarWidget(this);
    // The parent is the window and not the quote frame, because gkbDate_Click places the calendar
    // in window coordinates beneath boxes of other frames.
    mvwReport->setObjectName(QStringLiteral("mvwReport"));
    mvwReport->hide();
    connect(mvwReport, &QCalendarWidget::clicked, this, &frmReport::mvwReport_DateClick);
    ui::hideWhenFocusLeaves(*mvwReport);
}

// Builds one criteria group and fills slot index of the widget arrays. The status and lost reason
// widgets are single members, so withStatus suits one group only, and cboStatus and cboLost must
// exist before that call. The caller places the returned frame and calls connectCriteria later.
QGroupBox* frmReport::criteriaFrame(int index, const QString& caption, bool withStatus) {
    auto* frame = new QGroupBox(caption, this);
    auto* grid = new QGridLayout(frame);
    cboFrom[index] = new QComboBox(frame);
    // The order of the entries is a rule: gkbCustomer_Click and lmeCustomer_Validate test the
    // index, with 1 for Sage Accpac and 2 for Bravanto, and cboFrom_Click takes 0 as no customer
    // filter.
    cboFrom[index]->addItems(
        {QStringLiteral("All"), QStringLiteral("Sage Accpac"), QStringLiteral("Bravanto")});
    lblCustomer[index] = new QLabel(QStringLiteral("Customer"), frame);
    lmeCustomer[index] = new TeskEditbox(frame);
    lmeCustomer[index]->setEditType(TeskEditbox::Uppercase);
    gkbCustomer[index] = finderButton(frame, QStringLiteral("Customer Finder"));
    lblCompany[index] = new QLabel(frame);
    lblCompany[index]->setFrameShape(QFrame::Box);
    lblCompany[index]->setMinimumWidth(ui::twipsToPixels(3735));
    // Radio buttons with the same parent exclude each other, so the pair in this frame works
    // independently of the pair in the other group.
    optAll[index] = new QRadioButton(QStringLiteral("Select all dates"), frame);
    optDates[index] = new QRadioButton(QStringLiteral("Select from date range"), frame);
    lblFrom[index] = new QLabel(QStringLiteral("From"), frame);
    lblTo[index] = new QLabel(QStringLiteral("To"), frame);
    lmeFrom[index] = new TeskEditbox(frame);
    lmeTo[index] = new TeskEditbox(frame);
    gkbFrom[index] = finderButton(frame, QStringLiteral("Select Expiration Date"));
    gkbTo[index] = finderButton(frame, QStringLiteral("Select Expiration Date"));
    for (TeskEditbox* box : {lmeFrom[index], lmeTo[index]})
        box->setEditType(TeskEditbox::DateSys);
    // The counter moves on with the last widget of each line. Customer from lands on row 0, the
    // customer on 1, the company on 2, the two date choices on 3 and 4, From on 5 and To on 6;
    // status and lost reason then take 7 and 8. A widget inserted in between must keep its row++
    // on the last cell of its line.
    int row = 0;
    lblCustomerFrom[index] = new QLabel(QStringLiteral("Customer from"), frame);
    grid->addWidget(lblCustomerFrom[index], row, 0);
    grid->addWidget(cboFrom[index], row++, 1);
    grid->addWidget(lblCustomer[index], row, 0);
    grid->addWidget(lmeCustomer[index], row, 1);
    grid->addWidget(gkbCustomer[index], row++, 2);
    grid->addWidget(lblCompany[index], row++, 1, 1, 2);
    grid->addWidget(optAll[index], row++, 0, 1, 3);
    grid->addWidget(optDates[index], row++, 0, 1, 3);
    grid->addWidget(lblFrom[index], row, 0);
    grid->addWidget(lmeFrom[index], row, 1);
    grid->addWidget(gkbFrom[index], row++, 2);
    grid->addWidget(lblTo[index], row, 0);
    grid->addWidget(lmeTo[index], row, 1);
    grid->addWidget(gkbTo[index], row++, 2);
    if (withStatus) {
        lblStatus = new QLabel(QStringLiteral("Quote Status"), frame);
        grid->addWidget(lblStatus, row, 0);
        grid->addWidget(cboStatus, row++, 1);
        lblLost = new QLabel(QStringLiteral("Lost Reason"), frame);
        grid->addWidget(lblLost, row, 0);
        grid->addWidget(cboLost, row++, 1);
        // Hidden until cboStatus_Click finds the status that calls for a lost reason.
        lblLost->hide();
        cboLost->hide();
        connect(cboStatus, &QComboBox::activated, this, &frmReport::cboStatus_Click);
        connect(cboLost, &QComboBox::activated, this, &frmReport::cboLost_Click);
    }
    return frame;
}

// Wiring of criteria group index, after both groups exist.
void frmReport::connectCriteria(int index) {
    // activated and clicked come from the user's action, not from setCurrentIndex or setChecked.
    // Code that changes these widgets must therefore call the handler itself, as resetCriteria
    // does.
    connect(cboFrom[index], &QComboBox::activated, this, [this, index] { cboFrom_Click(index); });
    connect(gkbCustomer[index], &QPushButton::clicked, this,
            [this, index] { gkbCustomer_Click(index); });
    connect(optAll[index], &QRadioButton::clicked, this,
            [this, index] { Enable_DateRange(index, false); });
    connect(optDates[index], &QRadioButton::clicked, this,
            [this, index] { Enable_DateRange(index, true); });
    connect(gkbFrom[index], &QPushButton::clicked, this,
            [this, index] { gkbDate_Click(index, true); });
    connect(gkbTo[index], &QPushButton::clicked, this,
            [this, index] { gkbDate_Click(index, false); });
    watchEntry(lmeCustomer[index], index);
    watchEntry(lmeFrom[index], index);
    watchEntry(lmeTo[index], index);
    // The validators run through LeaveGuard and report by their result whether the entry is
    // accepted. The customer check can refuse an entry; the date check corrects the other box and
    // accepts.
    ui::LeaveGuard::addValidator(lmeCustomer[index], this,
                                 [this, index] { return lmeCustomer_Validate(index); });
    ui::LeaveGuard::addValidator(lmeFrom[index], this,
                                 [this, index] { return lmeDate_Validate(index, true); });
    ui::LeaveGuard::addValidator(lmeTo[index], this,
                                 [this, index] { return lmeDate_Validate(index, false); });
}

// Change and focus mark m_bolChanged; F5 does what the box's button does.
void frmReport::watchEntry(TeskEditbox* box, int index) {
    box->installEventFilter(this);
    // The mark is one flag shared by all watched boxes. That works because it is cleared when one
    // of them gets the focus, so it speaks for the box being edited.
    connect(box, &TeskEditbox::Change, this, [this] { m_bolChanged = true; });
    connect(box, &TeskEditbox::KeyDown, this, [this, box, index](int& keyCode, int&) {
        if (keyCode != ui::vbKeyF5) return;
        // The order of the tests matters: index is -1 for the quote box, and size_t(-1) would read
        // far outside lmeCustomer. A box that is neither quote nor customer must be a date box,
        // and the comparison with lmeFrom tells From from To.
        if (box == lmeQuote)
            gkbQuote_Click();
        else if (box == lmeCustomer[size_t(index)])
            gkbCustomer_Click(index);
        else
            gkbDate_Click(index, box == lmeFrom[size_t(index)]);
    });
}

bool frmReport::eventFilter(QObject* watched, QEvent* event) {
    // Starts a new edit: the validators skip their lookups unless the text changes after this
    // point. The event is passed on to the base class, so the box still handles its focus
    // normally.
    if (event->type() == QEvent::FocusIn) m_bolChanged = false;
    return QMainWindow::eventFilter(watched, event);
}

// Puts the criteria back to their starting values. The handlers are called directly, since setting
// a radio button or combo box from code does not raise the signals they are connected to.
void frmReport::resetCriteria() {
    lmeQuote->clear();
    chkPickSlip->setChecked(false);
    chkConfirm->setChecked(false);
    lvwQuote->clear();
    for (int i = 0; i < 2; ++i) {
        optAll[i]->setChecked(true);
        Enable_DateRange(i, false);
        cboFrom[i]->setCurrentIndex(0);
        cboFrom_Click(i);
    }
    // An empty status list gets -1, meaning no entry, and cboStatus_Click treats that like entry
    // 0.
    cboStatus->setCurrentIndex(cboStatus->count() > 0 ? 0 : -1);
    cboStatus_Click();
}

// Both tests are needed: a Qt list can keep a current row while nothing is selected. Callers rely
// on a true result before they use currentRow() as an index into m_udtReports.
bool frmReport::reportSelected() const {
    return lstReports->currentRow() >= 0 && !lstReports->selectedItems().isEmpty();
}

// ---- Quote

bool frmReport::Valid_QuoteNumber(const QString& number) {
    const QString wanted = number.trimmed();
    if (wanted.isEmpty()) return false;
    return modGeneral::reporter().run(QStringLiteral("frmReport.Valid_QuoteNumber"), false, [&] {
        // The number is bound as a parameter, so quotes or other special characters in the typed
        // text cannot alter the statement. Only the first row returned is looked at.
        adodb::Recordset rs = reportConnection().query(
            QStringLiteral(
                "SELECT QuoteID, QuoteNumber, quUserEnter FROM Quote WHERE QuoteNumber = ?"),
            {wanted});
        if (rs.eof()) return false;
        // The quote finder's rule: only the id "ADMIN" as given sees every user's quotes.
        if (g_bolOwnQuotes && m_strSessUser != kAdmin)
            return fieldText(rs, "quUserEnter") == m_strSessUser.trimmed();
        return true;
    });
}

// Looks the quote up by id or by number and shows it. When no row matches, the window stays as it
// was. By number, m_lngQuoteID is taken from the row; by id, the caller sets it, as gkbQuote_Click
// does.
void frmReport::Get_QuoteInformation(bool byId, long quoteId, const QString& quoteNumber) {
    modGeneral::reporter().run(QStringLiteral("frmReport.Get_QuoteInformation"), [&] {
        const QString sql = QStringLiteral(
            "SELECT QuoteID, QuoteNumber, CustomerID, AccPacID, CustContact, quDateEnter, "
            "quEmail, quPONumber, quNotes, quDesc, quReference, quPrPickSlip, quPrConfirm "
            "FROM Quote WHERE %1 = ?");
        // Only the column name is put into the SQL text, and it comes from one of two fixed
        // literals. The value goes in as a parameter.
        adodb::Recordset rs =
            byId ? reportConnection().query(sql.arg(QLatin1String("QuoteID")), {int(quoteId)})
                 : reportConnection().query(sql.arg(QLatin1String("QuoteNumber")),
                                            {quoteNumber.trimmed()});
        if (rs.eof()) return;
        lmeQuote->setText(fieldText(rs, "QuoteNumber"));
        // A null and a zero both leave the box unticked; any other number ticks it.
        auto mark = [&](const char* column) {
            const QVariant v = rs.value(QLatin1String(column));
            return !runtime::isNull(v) && runtime::toNumber(v) != 0;
        };
        chkPickSlip->setChecked(mark("quPrPickSlip"));
        chkConfirm->setChecked(mark("quPrConfirm"));
        const QString accpac = fieldText(rs, "AccPacID");
        const QVariant customer = rs.value(QStringLiteral("CustomerID"));
        QString company;
        // An AccPacID other than "bv" decides the company name even if CustomerID is filled too.
        // With an empty id or "bv" the name comes from CustomerID, and if that is null the company
        // row stays blank.
        if (!accpac.isEmpty() && accpac != QLatin1String("bv"))
            company = modGeneral::Return_AccPacName(accpac);
        else if (!runtime::isNull(customer))
            company = modGeneral::Return_BVCustomerName(customer.toInt());
        const std::pair<const char*, QString> rows[] = {
            {"Company:", company},
            {"      ", QString()},
            {"Contact:", fieldText(rs, "CustContact")},
            {"Email:", fieldText(rs, "quEmail")},
            {"Quote Date:", modGeneral::Display_Date(rs.value(QStringLiteral("quDateEnter")))},
            {"PO Number:", fieldText(rs, "quPONumber")},
            {"Description:", fieldText(rs, "quDesc")},
            {"Reference:", fieldText(rs, "quReference")},
            {"Notes:", fieldText(rs, "quNotes")}};
        lvwQuote->clear();
        // Each item is given the tree as its parent, which adds it to the list and makes the tree
        // its owner; the clear() above deletes the items of the previous quote.
        for (const auto& [label, value] : rows)
            new QTreeWidgetItem(lvwQuote, {QLatin1String(label), value});
        if (!byId) m_lngQuoteID = rs.value(QStringLiteral("QuoteID")).toInt();
    });
}

void frmReport::gkbQuote_Click() {
    ui::HourglassGuard hourglass;
    SQLFinder finder;
    // The settings go in as local copies, so whatever the finder does with its arguments, the
    // globals and the window's own user keep their values.
    bool winXP = g_bolWinXP;
    int engine = g_intEngine;
    int find = eMSQuote;
    // Order kinds offer won quotes only, the other kinds quotes of every status.
    int status = isOrderKind() ? eQSWon : eQSAll;
    QString user = m_strSessUser;
    bool own = g_bolOwnQuotes;
    const bool ready = modGeneral::reporter().run(QStringLiteral("frmReport.gkbQuote_Click"), [&] {
        finder.Find_Quote(reportSession(), reportConnection(), winXP, engine, find, status, user,
                          own, QString());
    });
    // A failed run or a result of 0 leaves the current quote and the output buttons untouched.
    if (!ready || finder.ResultID() == 0) return;
    QApplication::processEvents();
    Get_QuoteInformation(true, finder.ResultID(), QString());
    // The lookup by id does not set m_lngQuoteID, so it is stored here, before Update_Output works
    // out what can be printed.
    m_lngQuoteID = finder.ResultID();
    Update_Output();
}

// Accepts an empty box, an unchanged one or a valid number; anything else is reported, cleared and
// refused. The empty case comes before the change test, so an empty box drops the quote and turns
// the output off even if nothing was typed.
bool frmReport::lmeQuote_Validate() {
    const QString number = lmeQuote->text().trimmed();
    if (number.isEmpty()) {
        m_lngQuoteID = 0;
        lvwQuote->clear();
        Enable_Output(false);
        return true;
    }
    if (!m_bolChanged) return true;
    if (Valid_QuoteNumber(number)) {
        Get_QuoteInformation(false, 0, number);
        // Cleared after the lookup, which writes to the box itself, so that leaving the box again
        // does not repeat the query.
        m_bolChanged = false;
        Update_Output();
        return true;
    }
    invalidInput("Quote");
    Enable_Output(false);
    lmeQuote->clear();
    lvwQuote->clear();
    return false;
}

// ---- Date ranges

void frmReport::Enable_DateRange(int index, bool on) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblFrom[index], lmeFrom[index], gkbFrom[index],
                                         lblTo[index], lmeTo[index], gkbTo[index]})
        w->setEnabled(on);
    // Turning the range on offers the last 30 days, for example 1 March to 31 March when today is
    // 31 March. Both dates are overwritten on each call, so choosing the range again discards
    // typed dates; turning it off empties them.
    const QDate today = runtime::today();
    lmeFrom[index]->setText(on ? modGeneral::Display_Date(today.addDays(-30)) : QString());
    lmeTo[index]->setText(on ? modGeneral::Display_Date(today) : QString());
    setBoxColour(lmeFrom[index], on);
    setBoxColour(lmeTo[index], on);
}

void frmReport::gkbDate_Click(int index, bool from) {
    // Remembered for mvwReport_DateClick, since the one calendar serves From and To and its click
    // signal carries only the date.
    m_bolCalendarFrom = from;
    TeskEditbox* box = from ? lmeFrom[index] : lmeTo[index];
    QPushButton* button = from ? gkbFrom[index] : gkbTo[index];
    // Under the box, its right edge on the button's.
    const QPoint below = box->mapTo(this, QPoint(0, box->height()));
    const int right = button->mapTo(this, QPoint(button->width(), 0)).x();
    mvwReport->adjustSize();
    // With the button's right edge at 400 and a calendar 250 wide, the calendar starts at 150.
    // With the edge at 200 the result would be -50, and qMax keeps it at the window's left border.
    mvwReport->move(qMax(0, right - mvwReport->width()), below.y());
    const std::optional<QDateTime> date = runtime::toDateTime(box->text().trimmed());
    // Text that does not convert to a date opens the calendar on today.
    mvwReport->setSelectedDate(date ? date->date() : runtime::today());
    mvwReport->raise();
    mvwReport->show();
    // The calendar needs the focus because it is set up to hide when the focus leaves it.
    mvwReport->setFocus();
}

void frmReport::mvwReport_DateClick(const QDate& date) {
    // The calendar does not record its group, so the window's kind gives it: the overview report
    // uses group 0, the other kinds group 1.
    const int index = m_intWhichReport == eRptOverviewQuotes ? 0 : 1;
    TeskEditbox* target = m_bolCalendarFrom ? lmeFrom[index] : lmeTo[index];
    target->setText(modGeneral::Display_Date(date));
    // Forced, because a date picked from the calendar must be checked against the other box even
    // if no typing set m_bolChanged.
    lmeDate_Validate(index, m_bolCalendarFrom, true);
    // The focus goes to the box before the calendar hides; otherwise Qt would choose the next
    // widget itself. The mark is cleared last, because the date was already checked.
    target->setFocus();
    mvwReport->hide();
    m_bolChanged = false;
}

// The box left wins: a From after To moves To, a To before From moves From.
bool frmReport::lmeDate_Validate(int index, bool from, bool force) {
    if (!m_bolChanged && !force) return true;
    // With From on 10 May and To on 3 May, leaving From sets To to 10 May, while leaving To sets
    // From to 3 May. Equal dates are a valid one-day range.
    const QDate first = modGeneral::Return_LMEDate(lmeFrom[index]->text());
    const QDate last = modGeneral::Return_LMEDate(lmeTo[index]->text());
    if (from && first > last)
        lmeTo[index]->setText(lmeFrom[index]->text());
    else if (!from && last < first)
        lmeFrom[index]->setText(lmeTo[index]->text());
    return true;
}

// ---- Status and lost reason; entry 0 is "All"

void frmReport::cboStatus_Click() {
    const int at = cboStatus->currentIndex();
    // Entry 0 and an empty list both give 0; the other entries carry their status number as item
    // data.
    m_intQuoteStatus = at > 0 ? short(cboStatus->itemData(at).toInt()) : 0;
    const bool showLost = m_intQuoteStatus == defaultNumber("qdStatusLost");
    lblLost->setVisible(showLost);
    cboLost->setVisible(showLost);
    // A new status drops the earlier lost reason. setCurrentIndex does not raise activated, so
    // cboLost_Click is called to bring m_intLostReason into line.
    if (cboLost->count() > 0) cboLost->setCurrentIndex(0);
    cboLost_Click();
}

void frmReport::cboLost_Click() {
    const int at = cboLost->currentIndex();
    m_intLostReason = at > 0 ? short(cboLost->itemData(at).toInt()) : 0;
}

// ---- Customer

void frmReport::Enable_CustomerCriteria(int index, bool on) {
    lblCustomer[index]->setEnabled(on);
    lmeCustomer[index]->setEnabled(on);
    gkbCustomer[index]->setEnabled(on);
    setBoxColour(lmeCustomer[index], on);
}

// The boxes belong to one group, but the two customer ids are shared by both, so clearing either
// group forgets the chosen customer.
void frmReport::clearCustomer(int index) {
    lmeCustomer[index]->clear();
    lblCompany[index]->clear();
    m_lngCustomerID = 0;
    m_strAPCustomer.clear();
}

void frmReport::cboFrom_Click(int index) {
    if (cboFrom[index]->currentIndex() > 0) {
        Enable_CustomerCriteria(index, true);
        const int k = m_intWhichReport;
        // For these kinds, picking a customer source turns the output off until a customer is
        // found. The other kinds keep their output state.
        if (k == eRptWinLossGraph || k == eRptLostReasonGraph || k == eRptOverviewQuotes ||
            k == eRptBackOrder)
            Enable_Output(false);
        return;
    }
    Enable_CustomerCriteria(index, false);
    clearCustomer(index);
    if (!reportSelected()) return;
    // The row shown is used directly as the index, so lstReports and m_udtReports must keep the
    // same order. The selection test above rules out -1.
    const short type = m_udtReports[size_t(lstReports->currentRow())].Type;
    if (type == 2 || type == 5 || type == 6) Enable_Output(true);
}

void frmReport::gkbCustomer_Click(int index) {
    switch (cboFrom[index]->currentIndex()) {
    case 1:
        Find_AccPacCustomer(index);
        break;
    case 2:
        Find_BravantoCustomer(index);
        break;
    default:
        break;
    }
}

bool frmReport::lmeCustomer_Validate(int index) {
    const QString number = lmeCustomer[index]->text().trimmed();
    // An empty or unchanged box is accepted without a lookup, and the output state stays as it is.
    if (number.isEmpty() || !m_bolChanged) return true;
    const int origin = cboFrom[index]->currentIndex();
    // Only the chosen source is asked. An Accpac customer is kept by its number as text, a
    // Bravanto customer by the id that Get_BVReportCustomer reads from the row. Entry "All" fits
    // neither branch, so a changed number there is refused.
    if (origin == 1 && modGeneral::Check_APCustNumber(number)) {
        m_strAPCustomer = number;
        Get_APReportCustomerInfo(number, index);
    } else if (origin == 2 && modGeneral::Check_BVCustNumber(number) != 0) {
        Get_BVReportCustomer(false, index, 0, number);
    } else {
        invalidInput("Customer");
        Enable_Output(false);
        clearCustomer(index);
        return false;
    }
    m_bolChanged = false;
    if (reportSelected()) Enable_Output(true);
    return true;
}

void frmReport::enablePreviewPrint() {
    if (!reportSelected()) return;
    // Depends on the toolbar order: the first two actions are the ones switched on. The size test
    // covers a toolbar with fewer actions, and the remaining actions keep their state.
    const QList<QAction*> buttons = tlbReport->actions();
    for (int i = 0; i < 2 && i < buttons.size(); ++i)
        buttons[i]->setEnabled(true);
}

void frmReport::Find_BravantoCustomer(int index) {
    ui::HourglassGuard hourglass;
    SQLFinder finder;
    bool winXP = g_bolWinXP;
    int engine = g_intEngine;
    int find = eMSCustomer;
    const bool ready =
        modGeneral::reporter().run(QStringLiteral("frmReport.Find_BravantoCustomer"), [&] {
            finder.Find_Customer(reportSession(), reportConnection(), winXP, engine, find);
        });
    if (!ready || finder.ResultID() == 0) return;
    QApplication::processEvents();
    // Stored here because Get_BVReportCustomer sets m_lngCustomerID only when it searches by
    // number.
    m_lngCustomerID = finder.ResultID();
    Get_BVReportCustomer(true, index, m_lngCustomerID, QString());
}

void frmReport::Get_BVReportCustomer(bool byId, int index, long customerId, const QString& number) {
    modGeneral::reporter().run(QStringLiteral("frmReport.Get_BVReportCustomer"), [&] {
        const QString sql = QStringLiteral(
            "SELECT CustomerID, CustomerNumber, cuFullName FROM Customer WHERE %1 = ?");
        adodb::Recordset rs =
            byId ? reportConnection().query(sql.arg(QLatin1String("CustomerID")), {int(customerId)})
                 : reportConnection().query(sql.arg(QLatin1String("CustomerNumber")),
                                            {number.trimmed()});
        // No match leaves the number, the name and the stored id unchanged.
        if (rs.eof()) return;
        lmeCustomer[index]->setText(fieldText(rs, "CustomerNumber"));
        lblCompany[index]->setText(QLatin1Char(' ') + fieldText(rs, "cuFullName"));
        if (!byId) m_lngCustomerID = rs.value(QStringLiteral("CustomerID")).toInt();
        enablePreviewPrint();
    });
}

void frmReport::Find_AccPacCustomer(int index) {
    ui::HourglassGuard hourglass;
    BV_APF finder;
    const bool ready =
        modGeneral::reporter().run(QStringLiteral("frmReport.Find_AccPacCustomer"), [&] {
            finder.FindAP_Customer(reportSession(), QStringLiteral("Corvanel\\Bravanto"),
                                   g_bolWinXP, eCustNone, lmeCustomer[index]->text().trimmed());
        });
    // An empty result counts as no choice, so the previous customer remains.
    const QString chosen = finder.Result1().trimmed();
    if (!ready || chosen.isEmpty()) return;
    m_strAPCustomer = chosen;
    Get_APReportCustomerInfo(chosen, index);
}

void frmReport::Get_APReportCustomerInfo(const QString& number, int index) {
    using namespace modGeneral::support;
    modGeneral::reporter().run(QStringLiteral("frmReport.Get_APReportCustomerInfo"), [&] {
        auto view = openView("AR0024", "AR");
        // The name and the two toolbar actions change only if a record with this IDCUST exists.
        // The close below runs for both outcomes of the read, so it must stay outside this block.
        if (readByKey(*view, {{QStringLiteral("IDCUST"), number.trimmed()}})) {
            lmeCustomer[index]->setText(number);
            lblCompany[index]->setText(QLatin1Char(' ') + text(*view, "NAMECUST"));
            enablePreviewPrint();
        }
        view->close();
    });
}

} // namespace bvreport
