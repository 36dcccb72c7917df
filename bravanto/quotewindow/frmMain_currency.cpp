// The multicurrency page: the quote's currency, rate type, rate date and exchange rate, and the
// look-up of the ERP's rate for a rate date.
#include "frmMain.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/modGeneral_totals.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_settings.h"

#include "editbox/TeskEditbox.h"
#include "platform/runtime/Null.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownText.h"
#include "roravado/BV_APF.h"
#include "vevovado/SQLFinder.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The parent given here owns the label under Qt's rules and deletes it, so callers keep only a
// plain pointer.
QLabel* bordered(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

// The object name lets the button be found by name; as with the labels, the parent deletes it.
QPushButton* finderButton(const QString& name, const QString& tip, QWidget* parent) {
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setMaximumWidth(28);
    return b;
}

// Used wherever a rate is put into the box, so the same rate reads alike after a look-up, a finder
// or a reload.
QString rateText(double rate) {
    return modGeneral::Format_Decimals(rate, 7);
}

} // namespace

// Completes the Rates page and connects it. It relies on the page at index 5 and the three edit
// boxes being there already, and on that page having a QGridLayout: the static_cast does not check
// this. Calling it twice would add a second set of widgets and connections.
void frmMain::buildRatesPage() {
    QWidget* page = sstMain->widget(5);
    auto* layout = static_cast<QGridLayout*>(page->layout());
    lblOrCur = bordered("lblOrCur", page);
    lblOrCurDesc = bordered("lblOrCurDesc", page);
    lblRateTypeDesc = bordered("lblRateTypeDesc", page);
    gkbRateType = finderButton("gkbRateType", "Rate Type Finder", page);
    gkbRateDate = finderButton("gkbRateDate", "Select a Rate Date", page);
    gkbExchange = finderButton("gkbExchange", "Exchange rate Finder", page);
    lmeExchange->setDecimals(5);
    layout->addWidget(gkbRateType, 0, 2);
    layout->addWidget(lblRateTypeDesc, 0, 3);
    layout->addWidget(gkbRateDate, 1, 2);
    layout->addWidget(gkbExchange, 2, 2);
    layout->setRowStretch(3, 0);
    layout->addWidget(new QLabel(QStringLiteral("Currency"), page), 4, 0);
    layout->addWidget(lblOrCur, 4, 1);
    layout->addWidget(lblOrCurDesc, 4, 3);
    // Row 5 lies below the last row used and takes the spare height, which keeps the rows above it
    // together.
    layout->setRowStretch(5, 1);

    // The finders are held as callables, so the click handlers do not depend on the dialog
    // classes. This one returns code and description joined by a tab, which gkbRateType_Click
    // splits again.
    rateTypeFinder = [] {
        BV_APF finder;
        finder.FindAP_RateType(currentSession(), modGeneral::kAppName, g_bolWinXP);
        return finder.Result1().trimmed() + '\t' + finder.Result2().trimmed();
    };
    exchangeRateFinder = [] {
        SQLFinder finder;
        int kind = 11;
        // The currencies and the rate type are read from g_udtQuote when the finder runs, not when
        // the page is built, so a rate type chosen in the meantime is used.
        finder.Find_RateValue(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine, kind,
                              g_udtQuote.quHomeCurr, g_udtQuote.quRateType,
                              g_udtQuote.quSourceCurr);
        return double(finder.ResultAmt());
    };
    connect(gkbRateType, &QPushButton::clicked, this, [this] { gkbRateType_Click(); });
    connect(gkbRateDate, &QPushButton::clicked, this, [this] { gkbRateDate_Click(); });
    connect(gkbExchange, &QPushButton::clicked, this, [this] { gkbExchange_Click(); });
    // Changing the rate type or the rate sets both flags: the quote has changed, and a value is
    // waiting for its validator. The date box sets only the first, as it has no validator here.
    connect(lmeRateType, &TeskEditbox::Change, this, [this] {
        m_bolQuoteChanged = true;
        m_bolValueChanged = true;
    });
    connect(lmeRateDate, &TeskEditbox::Change, this, [this] { m_bolQuoteChanged = true; });
    connect(lmeExchange, &TeskEditbox::Change, this, [this] {
        m_bolQuoteChanged = true;
        m_bolValueChanged = true;
    });
    const std::pair<TeskEditbox*, const char*> hints[] = {
        {lmeRateType, "Rate Type for the Mulitcurrency exchange rate."},
        {lmeRateDate, "Date of the exchange rate."},
        {lmeExchange, "Mutlicurrency exchange rate."}};
    for (const auto& [box, hint] : hints) {
        // Copied into a QString because the handlers capture it by value and outlive the local
        // table of hints.
        const QString text = QString::fromLatin1(hint);
        watchEvent(box, QEvent::FocusIn, [this, box, text](QEvent* event) {
            // The box kept the focus while a finder or another window was in front: what was
            // typed or chosen since it got the focus is still to be checked.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Returning here keeps m_bolValueChanged as it was. Otherwise coming back from a
            // finder would clear it, and a newly typed rate would leave the box unchecked.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return false;
            // Only the rate is checked against what was typed since it got the focus.
            if (box == lmeExchange) m_bolValueChanged = false;
            showStatus(text);
            return false;
        });
        // Without mouse tracking Qt sends move events only while a button is held, and the hint
        // would not appear on hovering.
        box->setMouseTracking(true);
        watchEvent(box, QEvent::MouseMove, [this, text](QEvent*) {
            showStatus(text);
            return false;
        });
    }
    const std::pair<TeskEditbox*, QPushButton*> f5[] = {
        {lmeRateType, gkbRateType}, {lmeRateDate, gkbRateDate}, {lmeExchange, gkbExchange}};
    for (const auto& [box, target] : f5)
        connect(box, &TeskEditbox::KeyDown, this, [target](int& keyCode, int&) {
            // F5 clicks the button beside the box, so the keyboard and the mouse go through the
            // same handler.
            if (keyCode == ui::vbKeyF5) target->click();
        });
    // The two validators differ: a wrong rate type can refuse the leave, while the rate's
    // validator reports true after settling on a rate itself.
    ui::LeaveGuard::addValidator(lmeRateType, this, [this] { return lmeRateType_Validate(); });
    ui::LeaveGuard::addValidator(lmeExchange, this, [this] {
        lmeExchange_Validate();
        return true;
    });
}

// Brings the currency labels and the Rates page into line with the quote. A company without
// multicurrency sees neither; otherwise the labels show the quote's currency.
void frmMain::Set_Multicurrency() {
    modGeneral::reporter().run(QStringLiteral("frmMain.Set_Multicurrency"), [&] {
        const erp::Company company = currentSession().company();
        const bvQuoteInformation& q = g_udtQuote;
        if (company.multicurrency == 0) {
            lblSubtotalCur->hide();
            lblTotalCurr->hide();
            setPageShown(5, false);
            return;
        }
        const QString currency = q.quCurCode.trimmed();
        // The page appears only when the quote's currency differs from the company's home
        // currency, since no exchange rate is needed between equal ones. The boxes are filled
        // below in either case.
        setPageShown(5, currency != company.homeCurrency.trimmed());
        lblSubtotalCur->setText(' ' + currency);
        lblSubtotalCur->show();
        lblTotalCurr->setText(lblSubtotalCur->text());
        lblTotalCurr->show();
        // An empty currency leaves the two labels on the page as they were and avoids a look-up
        // with an empty code.
        if (!currency.isEmpty()) {
            lblOrCur->setText(' ' + currency);
            lblOrCurDesc->setText(
                ' ' + currentSession().currency(lblOrCur->text().trimmed()).description.trimmed());
        }
        ui::showText(*lmeRateType, q.quRateType.trimmed());
        lblRateTypeDesc->setText(' ' + modGeneral::Return_RateTypeDesc(lmeRateType->text()));
        QVariant date = q.quRateDate;
        ui::showText(*lmeRateDate, modGeneral::Display_Date(date));
        ui::showText(*lmeExchange, rateText(q.quRateEx));
    });
}

// Returns false to refuse an unknown rate type, with the text highlighted for retyping. An empty
// box is accepted and clears the description. A value not marked as changed is accepted without
// asking the ERP.
bool frmMain::lmeRateType_Validate() {
    const QString text = lmeRateType->text().trimmed();
    if (text.isEmpty()) {
        lblRateTypeDesc->clear();
        return true;
    }
    if (!m_bolValueChanged) return true;
    if (!modGeneral::Check_RateType(text)) {
        lmeRateType->HighlightText();
        return false;
    }
    lblRateTypeDesc->setText(' ' + modGeneral::Return_RateTypeDesc(text));
    return true;
}

// Turns the typed text into the quote's rate: Return_CurrencyRate holds it to the ERP's spread,
// then keepRate replaces it if the ERP has no rate. The box is rewritten with the outcome, so it
// shows what the quote holds.
void frmMain::lmeExchange_Validate() {
    if (!m_bolValueChanged) return;
    float rate = 1;
    QString text = lmeExchange->text().trimmed();
    if (!text.isEmpty())
        rate = Return_CurrencyRate(g_udtQuote.quRateType, g_udtQuote.quCurCode, true,
                                   float(modGeneral::Return_NumberValue(text)));
    // An empty box means a rate of 1 and makes no look-up. keepRate is skipped then because
    // m_bolRateMissing would still describe an earlier look-up.
    if (!text.isEmpty()) rate = keepRate(rate, true);
    g_udtQuote.quRateEx = rate;
    lmeExchange->setText(rateText(rate));
}

// Must follow Return_CurrencyRate directly, since it reads the m_bolRateMissing that call leaves
// behind. The flag is needed beside the number: a look-up without a usable rate can return 1,
// which looks like a real rate.
float frmMain::keepRate(float found, bool typed) {
    if (!m_bolRateMissing && found > 0) return found;
    // A rate the ERP does not have is never stored or sent with an order: the quote keeps the
    // rate it had. A typed rate is answered in a box, a customer's read in the status bar.
    const QString told = QStringLiteral("There is no exchange rate for the Quote's currency, rate "
                                        "type and rate date.");
    if (typed)
        ui::MsgBox(told + "\r\nThe Quote keeps its current exchange rate; please check the rate.",
                   ui::vbOKOnly | ui::vbExclamation, "Exchange Rate Not Found");
    else
        showStatus(told + " Please check the rate on the Rates page.");
    // Falls back to 1 when the quote has no positive rate of its own, so the result is above 0.
    return g_udtQuote.quRateEx > 0 ? g_udtQuote.quRateEx : 1;
}

void frmMain::gkbRateType_Click() {
    ui::HourglassGuard wait;
    modGeneral::reporter().run(QStringLiteral("frmMain.gkbRateType_Click"), [&] {
        if (!rateTypeFinder) return;
        const QStringList chosen = rateTypeFinder().split('\t');
        // An empty code means nothing was chosen; the quote and the box stay as they are.
        if (chosen.value(0).trimmed().isEmpty()) return;
        g_udtQuote.quRateType = chosen.value(0).trimmed();
        lmeRateType->setText(g_udtQuote.quRateType);
        lblRateTypeDesc->setText(' ' + chosen.value(1).trimmed());
    });
}

void frmMain::gkbRateDate_Click() {
    m_intCalendar = 3;
    const QDate date = g_udtQuote.quRateDate.date();
    // The calendar opens on the quote's rate date; a missing date or one before 1900 opens it on
    // today instead.
    showCalendar(date.isValid() && date.year() >= 1900 ? date : QDate::currentDate(),
                 lmeRateDate->mapToGlobal(QPoint(0, lmeRateDate->height())));
}

// The calendar sets the quote's rate date at once.
void frmMain::rateDatePicked(const QDate& date) {
    // The picked day is stored as its first moment. Only the date changes here: the exchange rate
    // is not looked up again.
    g_udtQuote.quRateDate = date.startOfDay();
    m_bolQuoteChanged = true;
    QVariant value = g_udtQuote.quRateDate;
    lmeRateDate->setText(modGeneral::Display_Date(value));
    lmeRateDate->setFocus();
}

void frmMain::gkbExchange_Click() {
    ui::HourglassGuard wait;
    modGeneral::reporter().run(QStringLiteral("frmMain.gkbExchange_Click"), [&] {
        if (!exchangeRateFinder) return;
        const double rate = exchangeRateFinder();
        // Zero or less is taken as no choice, so leaving the finder without a rate keeps the
        // quote's rate.
        if (rate <= 0) return;
        g_udtQuote.quRateEx = float(rate);
        lmeExchange->setText(rateText(rate));
    });
}

// Looks up the ERP's rate for the quote's rate date. Without check it returns that rate; with
// check it returns the entered rate if this lies within the spread, and otherwise asks. Callers
// must read m_bolRateMissing as well as the number.
float frmMain::Return_CurrencyRate(const QString& rateType, const QString& currency, bool check,
                                   float enteredRate) {
    // Assumed missing until a rate is found, so an empty rate type or an error during the look-up
    // leaves the flag set and the result 0.
    m_bolRateMissing = true;
    if (rateType.trimmed().isEmpty()) return 0;
    return modGeneral::reporter().run(QStringLiteral("frmMain.Return_CurrencyRate"), 0.0f, [&] {
        const modGeneral::bvCurrencyRate found =
            modGeneral::Find_CurrencyRate(rateType, currency, g_udtQuote.quRateDate.date());
        // The flag stays set on this path, so keepRate discards even the 1 returned when some row
        // exists.
        if (!found.found) return found.anyRow ? 1.0f : 0.0f;
        m_bolRateMissing = false;
        const double rate = found.rate;
        if (!check) return float(rate);
        // The typed rate is single precision: so are the bounds it is held to, or a rate typed
        // exactly at the ERP's rate or a bound would fall outside.
        if (float(rate - found.spread) <= enteredRate && enteredRate <= float(rate + found.spread))
            return enteredRate;
        const QString shown = rateText(rate);
        return ui::MsgBox(
                   "The Exchange Rate that you entered is not within the\r\nacceptable "
                   "spread for the rate of " +
                       shown + ".\r\n\nDo you want to use an exchange rate of " + shown + "?",
                   ui::vbYesNo | ui::vbExclamation, "Unacceptable Exchange Rate") == ui::vbYes
                   ? float(rate)
                   : 1.0f;
    });
}
