#pragma once
// Helpers shared by the quote data-access sources; not for use elsewhere.

#include "common/QuoteInformation.h"
#include "platform/db/Command.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>

namespace modGeneral::quote {

// The 37 columns of table Details, in table order, with the types g_rsDetails gives them.
struct DetailColumn {
    const char* name;
    adodb::DataType type;
    int size;
};
extern const DetailColumn kDetailColumns[37];
// The statement's parameter for one column of the current row of g_rsDetails: its type, its
// size (texts are cut to it) and its value (dates in the engine's form).
void addDetailParameter(adodb::Command& cmd, const QString& column);

// A date going into a statement: the date and time on the server engine, "yyyy-MM-dd" on the
// embedded one. Null (and no date at all) goes in as 31 December 1899, shown as blank.
QVariant dateValue(const QVariant& value);
// The parameter type that carries dateValue() on the current engine.
adodb::DataType dateType();

// Reads a field of the current row; Null leaves target as it was.
void readInto(adodb::Recordset& rs, const QString& field, QString& target);
void readInto(adodb::Recordset& rs, const QString& field, int& target);
void readInto(adodb::Recordset& rs, const QString& field, short& target);
void readInto(adodb::Recordset& rs, const QString& field, double& target);
void readInto(adodb::Recordset& rs, const QString& field, bool& target);
void readInto(adodb::Recordset& rs, const QString& field, QDateTime& target);

// Tax class / included flag k (1 to 5) of a charge.
QString& chargeTaxClass(bvMiscChargeInformation& charge, int k);
QString& chargeTaxIncl(bvMiscChargeInformation& charge, int k);

// The element of g_udtMiscCharge at index; run-time error 9 outside the array.
bvMiscChargeInformation& chargeAt(short index);

// The Configure column of the company row g_rsDefaults.
int configureMode();

// The number a back order of this quote takes (lngBOfor not 0: the quote is a back order
// itself and the counter goes up), at most 30 characters, always keeping its suffix. Throws
// runtime::Error when the number of a back-order quote has no counter to read.
QString backOrderNumber(const QString& quoteNumber, int lngBOfor);

// ---- Calls into other subsystems, each in one place.
QString decrypt(const QString& stored);
QString encrypt(const QString& clear);
QString returnBaseUnit(const QString& item, const QString& priceList, const QString& currency,
                       bool message, const QString& altPriceList);
double returnBasePrice(const QString& item, const QString& priceList, const QString& currency,
                       short customerType, int quantity);
double returnCostPrice(const QString& item, const QString& location, const QString& unit,
                       short costMethod);
double returnBVConvFactor(int itemId, const QString& unit);

} // namespace modGeneral::quote
