#pragma once
#include <QObject>
#include <QString>

// The pricing object the partner order import borrows: it prices an imported line by name
// (QMetaObject::invokeMethod(obj, "Get_BasePrice", ...)) without linking the program.
class BV : public QObject {
    Q_OBJECT
public:
    explicit BV(QObject* parent = nullptr);

    // The base price for customer type 1 and quantity 0, on a line of the import's own: the
    // open quote's current line is never touched.
    Q_INVOKABLE double Get_BasePrice(QString& pItem, QString& pPriceList, QString& pCurrency);
};
