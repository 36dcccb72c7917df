#include "OptFieldKinds.h"

namespace optfields {

namespace {

const char* const kFormat52 = "<Optional Field          |<Optional Code                  "
                              "|<Description                                                  ";
// The item window's cleared grid has wider headings until a record's rows are shown.
const char* const kCleared52Item = "<Optional Field                       "
                                   "|<Optional Code                               "
                                   "|<Description                                "
                                   "                                          ";
const char* const kFormatCustomer =
    "<Optional Field             |<Optional Field Description        "
    "|<Value                                          ";
const char* const kFormatItem = "<Optional Field          |<Optional Field Description            "
                                "|<Value                                               "
                                "|<Value Description               ";
const char* const kFormatOrder52 =
    "<Optional Field                         |<Optional Code                                   "
    "    |<Description                                                                         "
    "                  ";
const char* const kFormatOrder =
    "<Optional Field                |<Optional Field Description               |<Value         "
    "                                        |<Value Description                               "
    "   ";

} // namespace

Scheme schemeOf(const QString& release) {
    if (release == QLatin1String("52A")) return Scheme::Optional52;
    static const char* const newer[] = {"53A", "54A", "55A", "56A", "60A"};
    for (const char* r : newer)
        if (release == QLatin1String(r)) return Scheme::OptField;
    return Scheme::None;
}

bool checksRequired(const QString& release) {
    return schemeOf(release) != Scheme::None && release != QLatin1String("53A");
}

const KindNames& namesOf(RecordKind kind) {
    static const KindNames customer{"frmCustomer",  "CustomerID",    "CID",    "AR",       "AR0500",
                                    "OptionalAR52", "OptFieldAR",    "AR",     "Customer", 0,
                                    kFormat52,      kFormatCustomer, kFormat52};
    static const KindNames item{"frmItem",      "ItemID",     "IID",         "IC",   "IC0377",
                                "OptionalIC52", "OptFieldIC", "IC",          "Item", 0,
                                kFormat52,      kFormatItem,  kCleared52Item};
    static const KindNames order{"frmMain",      "QuoteID",    "QID",         "OE",    "OE0470",
                                 "OptionalOE52", "OptFieldOE", "OE",          "Quote", 1,
                                 kFormatOrder52, kFormatOrder, kFormatOrder52};
    switch (kind) {
    case RecordKind::Customer:
        return customer;
    case RecordKind::Item:
        return item;
    default:
        return order;
    }
}

QString procedureName(RecordKind kind, const char* procedure) {
    const KindNames& names = namesOf(kind);
    return QString::fromLatin1(names.window) + '.' +
           QString::fromLatin1(procedure).replace(QLatin1String("{}"), QLatin1String(names.suffix));
}

} // namespace optfields
