#pragma once
// Amounts in the open quote's currency, without symbol, as the window shows them. The
// currency's form is read from the ERP once per object, not once per amount.
#include "platform/erp/Session.h"

#include <QString>
#include <optional>

class QuoteAmounts {
public:
    QString operator()(double amount);

private:
    std::optional<erp::Currency> m_money;
};
