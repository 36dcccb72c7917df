#pragma once
// Amounts in the open quote's currency, without symbol, as the window shows them. The
// currency's form is read from the ERP once per object, not once per amount, and each amount
// is written out once: the lines of a page show the same prices and costs again and again.
#include "WrittenTexts.h"

#include "platform/erp/Session.h"

#include <QString>
#include <optional>

class QuoteAmounts {
public:
    QString operator()(double amount);

private:
    QString text(double amount);

    std::optional<erp::Currency> m_money;
    WrittenTexts<quint64> m_written; // by the amount's bits
};
