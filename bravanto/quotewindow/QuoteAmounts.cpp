#include "QuoteAmounts.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_display.h"

#include "common/NumberDisplay.h"

#include <bit>
#include <cmath>

QString QuoteAmounts::operator()(double amount) {
    const quint64 bits = std::bit_cast<quint64>(amount);
    if (const auto written = m_written.constFind(bits); written != m_written.cend())
        return *written;
    QString shown = text(amount);
    if (m_money) { // in the currency's form: the same again for the same amount
        if (m_written.size() >= 256) m_written.clear(); // ever new amounts
        m_written.insert(bits, shown);
    }
    return shown;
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
