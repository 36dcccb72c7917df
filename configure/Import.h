#pragma once
// What Configure::Show_Import hands between the program and its partner order import window.

#include <QString>
#include <functional>

class QWidget;

namespace configure {

struct Context;

// The caller's pricing object: the base price of an ERP item in a price list and currency,
// 0 when there is none. It may show the caller's own boxes as it works.
class BasePricer {
public:
    virtual ~BasePricer() = default;
    virtual double Get_BasePrice(const QString& item, const QString& priceList,
                                 const QString& currency) = 0;
};

// The import window, which the program supplies because the quotes it makes are numbered and
// stored as the program's quote window stores them. Shows the window modally and returns the
// comma-separated numbers of the quotes its last Quenta run committed ("" when none).
using ImportWindow =
    std::function<QString(const Context& context, BasePricer& pricer, QWidget* parent)>;

} // namespace configure
