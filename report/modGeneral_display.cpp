// Display and entry helpers of the report library.
#include "modGeneral.h"

#include "common/NumberDisplay.h"
#include "common/TextDisplay.h"
#include "platform/erp/Session.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/ui/ButtonStyle.h"
#include "platform/ui/MsgBox.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace bvreport::modGeneral {

QString Display_Date(const QVariant& value) {
    return reporter().run(QStringLiteral("modGeneral.Display_Date"), QString(), [&] {
        // The date helper works on a local copy, so the caller's value cannot change.
        QVariant shown = value;
        return common::dateText(shown);
    });
}

QString Format_PhoneFax(const QString& text) {
    QString trimmed = text;
    return common::phoneFaxText(trimmed);
}

QString Format_Decimals(const QVariant& value, int decimals) {
    // The library knows 0 to 5 decimals.
    return common::Format_Decimals(value, decimals < 0 || decimals > 5 ? 5 : decimals);
}

bool IsValid_Email(const QString& text) {
    return reporter().run(QStringLiteral("modGeneral.IsValid_Email"), false, [&] {
        if (text.isEmpty()) return false;
        // One-letter local parts and "+" tags are real addresses.
        static const QRegularExpression pattern(
            QStringLiteral("^[a-zA-Z0-9](?:[\\w\\.+-]*[\\w+-])?"
                           "@[a-zA-Z0-9][\\w\\.-]*[a-zA-Z0-9]\\.[a-zA-Z][a-zA-Z\\.]*[a-zA-Z]$"));
        const QStringList pieces = text.split(QChar(';'));
        for (const QString& piece : pieces) {
            // Blanks around a piece are dropped for the test only; the caller's text keeps them.
            if (pattern.match(piece.trimmed()).hasMatch()) continue;
            ui::MsgBox(QStringLiteral("You have entered an invalid Email address.\r\n"
                                      "Please re-enter the Email address."),
                       ui::vbOKOnly | ui::vbInformation, QStringLiteral("Invalid Email Address"));
            return false;
        }
        return true;
    });
}

// Two fallbacks differ: text that is no date gives today, while an error during the conversion is
// reported and gives noDate.
QDate Return_LMEDate(const QString& text) {
    return reporter().run(QStringLiteral("modGeneral.Return_LMEDate"), runtime::noDate(), [&] {
        const std::optional<QDateTime> date = runtime::toDateTime(text.trimmed());
        return date ? date->date() : runtime::today();
    });
}

void Set_ButtonStyle(QWidget& form) {
    ui::setButtonStyle(form, g_bolWinXP);
}

void Select_AllText(QLineEdit& box) {
    box.setSelection(0, int(box.text().size()));
}

namespace {

// Checks the amount, repairs display settings that cannot be used and leaves the layout to the
// common helper. The currency is taken by value because those repairs must not reach the caller's
// record.
QString currencyAmount(const QVariant& amount, erp::Currency currency, bool showSymbol) {
    // Tested ahead of the conversion, so that Null is reported as invalid use of Null and not as a
    // type mismatch.
    if (runtime::isNull(amount)) throw runtime::Error::standard(runtime::errInvalidNull);
    bool isNumber = false;
    const double value = amount.toDouble(&isNumber);
    // A text such as "inf" or "nan" can convert to a double, hence the second test.
    if (!isNumber || !std::isfinite(value))
        throw runtime::Error::standard(runtime::errTypeMismatch);
    // The limit applies to the rounded amount without its sign. With 2 decimals 2147483647.99
    // passes, but 2147483647.999 rounds to 2147483648.00 and overflows.
    if (common::roundDecimals(std::fabs(value), currency.decimals) >=
        double(std::numeric_limits<int32_t>::max()) + 1)
        throw runtime::Error::standard(runtime::errOverflow);
    // A separator of blanks is no separator.
    currency.thousandsSeparator = currency.thousandsSeparator.trimmed();
    currency.decimalSeparator = currency.decimalSeparator.trimmed();
    // A negative amount never loses its sign to a display the currency lacks.
    if (currency.negativeDisplay < 1 || currency.negativeDisplay > 3) currency.negativeDisplay = 2;
    return common::currencyAmountText(value, currency, showSymbol);
}

// Any failure of an amount, the ERP's too, goes to the general box: the session's error list is
// neither shown nor cleared.
template <class F> QString amountOrReport(F&& body) {
    // Both public functions report under this one name, so a box does not tell which of them was
    // called.
    return reporter().runInGeneralBox(QStringLiteral("modGeneral.Display_AccpacCurrency"),
                                      QString(), std::forward<F>(body));
}

} // namespace

QString Display_AccpacCurrency(const QVariant& amount, QString& currencyCode, bool showSymbol) {
    return amountOrReport([&] {
        erp::Session& session = reportSession();
        // Written to the caller's variable before the currency is read and the amount checked, so
        // it stays changed even when the amount then fails.
        if (currencyCode.trimmed().isEmpty()) currencyCode = session.company().homeCurrency;
        return currencyAmount(amount, session.currency(currencyCode), showSymbol);
    });
}

QString Display_CurrencyAmount(const QVariant& amount, const erp::Currency& currency,
                               bool showSymbol) {
    // Needs no stored session, since the currency is already at hand.
    return amountOrReport([&] { return currencyAmount(amount, currency, showSymbol); });
}

} // namespace bvreport::modGeneral
