#include "QuoteAmounts.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_display.h"

#include "common/NumberDisplay.h"

#include <cmath>

QString QuoteAmounts::operator()(double amount) {
    // Until the currency's form is known each amount is written as it comes.
    if (!m_money) return text(amount);
    return m_written(bitsOf(amount), [&] { return text(amount); });
}

QString QuoteAmounts::text(double amount) {
    if (!m_money && g_objSession) {
        try {
            QString code = g_udtQuote.quCurCode.trimmed();
            if (code.isEmpty()) code = g_objSession->company().homeCurrency;
            m_money = g_objSession->currency(code);
        } catch (...) {
        }
    }
    // Without the currency, or with no number to show, the program's own display reports it.
    if (!m_money || !std::isfinite(amount)) {
        QString code = g_udtQuote.quCurCode;
        return modGeneral::Display_AccpacCurrency(amount, code, false);
    }
    return common::currencyAmountText(amount, *m_money, false);
}
