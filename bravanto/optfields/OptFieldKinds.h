#pragma once
// The optional fields of the program's own customers and items and of a quote's order: which
// record they belong to, which ERP scheme the release selects, and every name the kinds spell
// differently.
#include <QString>

namespace optfields {

enum class RecordKind { Customer, Item, Order };

// "52A": the older optional tables; "53A" to "60A": the optional fields; any other: none.
enum class Scheme { None, Optional52, OptField };
Scheme schemeOf(const QString& release);
// Whether a transfer checks the required fields of that release: every release with a scheme
// but "53A".
bool checksRequired(const QString& release);

struct KindNames {
    const char* window;      // "frmCustomer": the prefix of the error reports
    const char* owner;       // CustomerID / ItemID / QuoteID
    const char* parameter;   // CID / IID / QID of the reading functions
    const char* module;      // "AR" / "IC" / "OE"
    const char* setupView;   // AR0500 / IC0377 / OE0470: the optional-field set-up
    const char* table52;     // OptionalAR52 / OptionalIC52 / OptionalOE52
    const char* tableFields; // OptFieldAR / OptFieldIC / OptFieldOE
    const char* suffix;      // "AR" / "IC" / "OE" of the procedures' names
    const char* recordWord;  // "Customer" / "Item" / "Quote" in the messages
    int location;            // the set-up's LOCATION of the kind's automatic fields
    const char* format52;    // the grid's headings in each scheme
    const char* formatFields;
    const char* cleared52; // the older scheme's headings of a grid cleared of its record
};
const KindNames& namesOf(RecordKind kind);

// "frmCustomer.Save_OptFieldARInfo": the window's name, a point and the procedure, where the
// procedure's "{}" takes the kind's suffix.
QString procedureName(RecordKind kind, const char* procedure);

} // namespace optfields
