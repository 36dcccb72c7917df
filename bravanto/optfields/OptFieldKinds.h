#pragma once
// The optional fields of the program's own customers and items: which record they belong to,
// which ERP scheme the release selects, and every name the two kinds spell differently.
#include <QString>

namespace optfields {

enum class RecordKind { Customer, Item };

// "52A": the older optional tables; "53A" to "60A": the optional fields; any other: none.
enum class Scheme { None, Optional52, OptField };
Scheme schemeOf(const QString& release);

struct KindNames {
    const char* window;      // "frmCustomer": the prefix of the error reports
    const char* owner;       // CustomerID / ItemID
    const char* parameter;   // CID / IID of the reading functions
    const char* module;      // "AR" / "IC"
    const char* setupView;   // AR0500 / IC0377: the optional-field set-up
    const char* optionsView; // AR0005 / IC0380: the older scheme's options
    const char* table52;     // OptionalAR52 / OptionalIC52
    const char* tableFields; // OptFieldAR / OptFieldIC
    const char* suffix;      // "AR" / "IC" of the procedures' names
    const char* recordWord;  // "Customer" / "Item" in the messages
};
const KindNames& namesOf(RecordKind kind);

// "frmCustomer.Save_OptFieldARInfo": the window's name, a point and the procedure, where the
// procedure's "{}" takes the kind's suffix.
QString procedureName(RecordKind kind, const char* procedure);

} // namespace optfields
