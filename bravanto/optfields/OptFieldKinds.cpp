#include "OptFieldKinds.h"

namespace optfields {

Scheme schemeOf(const QString& release) {
    if (release == QLatin1String("52A")) return Scheme::Optional52;
    static const char* const newer[] = {"53A", "54A", "55A", "56A", "60A"};
    for (const char* r : newer)
        if (release == QLatin1String(r)) return Scheme::OptField;
    return Scheme::None;
}

const KindNames& namesOf(RecordKind kind) {
    static const KindNames customer{"frmCustomer", "CustomerID",   "CID",        "AR", "AR0500",
                                    "AR0005",      "OptionalAR52", "OptFieldAR", "AR", "Customer"};
    static const KindNames item{"frmItem", "ItemID",       "IID",        "IC", "IC0377",
                                "IC0380",  "OptionalIC52", "OptFieldIC", "IC", "Item"};
    return kind == RecordKind::Customer ? customer : item;
}

QString procedureName(RecordKind kind, const char* procedure) {
    const KindNames& names = namesOf(kind);
    return QString::fromLatin1(names.window) + '.' +
           QString::fromLatin1(procedure).replace(QLatin1String("{}"), QLatin1String(names.suffix));
}

} // namespace optfields
