// The copy of an ERP Order Entry invoice into a new credit note, header and lines.
#include "frmCNote.h"

#include "CNTotals.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteColumns.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "platform/db/Connection.h"
#include "platform/erp/Filter.h"
#include "platform/erp/View.h"

#include <QDate>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace {

// A column filled from a field of the invoice's views; texts are stored trimmed.
struct Copied {
    const char* column;
    const char* field;
    bool trim;
};

const Copied kHeader[] = {
    {"CustNumber", "CUSTOMER", true}, {"InvNumber", "INVNUMBER", true},
    {"PONumber", "PONUMBER", true},   {"ShipToLoc", "SHIPTO", true},
    {"Location", "LOCATION", true},   {"Description", "DESC", true},
    {"Reference", "REFERENCE", true}, {"InvDate", "INVDATE", false},
    {"OrderNum", "ORDNUMBER", true},  {"Currency", "INSOURCURR", true},
};

// A line column filled from a field of the invoice line: texts trimmed and cut to the column,
// exact numbers as Currency parameters, which refuse more than the columns' four decimals, so a
// credited figure is never other than the invoice's.
struct LineColumn {
    const char* column;
    const char* field;
    adodb::DataType type;
    int size;
};

constexpr adodb::DataType kText = adodb::DataType::Text;
constexpr adodb::DataType kSmall = adodb::DataType::SmallInt;
constexpr adodb::DataType kExact = adodb::DataType::Currency;

const LineColumn kLines[] = {
    {"LineType", "LINETYPE", kSmall, 0},     {"ItemNum", "ITEM", kText, 30},
    {"ItemDesc", "DESC", kText, 60},         {"ItemCost", "UNITCOST", kExact, 0},
    {"QtyShipped", "QTYORDERED", kExact, 0}, {"QtyReturn", "QTYORDERED", kExact, 0},
    {"CNUnit", "INVUNIT", kText, 10},        {"ConvFactor", "UNITCONV", kExact, 0},
    {"CNPrice", "UNITPRICE", kExact, 0},     {"PriceList", "PRICELIST", kText, 10},
    {"Category", "CATEGORY", kText, 10},     {"Location", "LOCATION", kText, 10},
    {"TaxClass1", "TCLASS1", kSmall, 0},     {"TaxClass2", "TCLASS2", kSmall, 0},
    {"TaxClass3", "TCLASS3", kSmall, 0},     {"TaxClass4", "TCLASS4", kSmall, 0},
    {"TaxClass5", "TCLASS5", kSmall, 0},     {"TaxIncl1", "TINCLUDED1", kSmall, 0},
    {"TaxIncl2", "TINCLUDED2", kSmall, 0},   {"TaxIncl3", "TINCLUDED3", kSmall, 0},
    {"TaxIncl4", "TINCLUDED4", kSmall, 0},   {"TaxIncl5", "TINCLUDED5", kSmall, 0},
    {"TRate1", "TRATE1", kExact, 0},         {"TRate2", "TRATE2", kExact, 0},
    {"TRate3", "TRATE3", kExact, 0},         {"TRate4", "TRATE4", kExact, 0},
    {"TRate5", "TRATE5", kExact, 0},
};

// The columns and fields of kLines as strings, made once: every line of an invoice names them
// all.
struct LineNames {
    QString column;
    QString field;
};
const std::vector<LineNames>& lineNames() {
    static const std::vector<LineNames> names = [] {
        std::vector<LineNames> out;
        for (const LineColumn& c : kLines)
            out.push_back({QLatin1String(c.column), QLatin1String(c.field)});
        return out;
    }();
    return names;
}

// The note's row of an invoice line.
quotedb::Values lineRow(const erp::View& line, const QVariant& id) {
    static const QString cnid = QStringLiteral("CNID"), lineNum = QStringLiteral("LineNum"),
                         creditType = QStringLiteral("CreditType"),
                         lineNumber = QStringLiteral("LINENUM");
    const std::vector<LineNames>& names = lineNames();
    quotedb::Values row;
    row.columns.reserve(qsizetype(names.size()) + 3);
    row.params.reserve(qsizetype(names.size()) + 3);
    row.add(cnid, {cnid, adodb::DataType::Integer, 0, id});
    row.add(lineNum, {lineNum, adodb::DataType::Integer, 0,
                      cnotes::creditNoteLineNumber(line.get(lineNumber).toLongLong())});
    row.add(creditType, {creditType, kSmall, 0, 1});
    for (std::size_t i = 0; i < names.size(); ++i) {
        const LineColumn& c = kLines[i];
        if (!line.hasField(names[i].field)) continue;
        QVariant value = line.get(names[i].field);
        if (c.type == kText) value = value.toString().trimmed();
        // The cost enters no amount of the note: the ERP's six decimals are kept to the four
        // the column holds rather than refusing the copy.
        if (c.field == std::string_view("UNITCOST") && !value.isNull())
            value = cnotes::fourPlaces(value.toDouble());
        row.add(names[i].column, {names[i].column, c.type, c.size, value});
    }
    return row;
}

void copy(adodb::Recordset& rs, const erp::View& view, std::span<const Copied> table) {
    for (const Copied& c : table) {
        if (!view.hasField(c.field)) continue;
        const QVariant value = view.get(c.field);
        rs.setValue(c.column, c.trim ? QVariant(value.toString().trimmed()) : value);
    }
}

bool newerRelease(const QString& release) {
    return QStringList{"53A", "54A", "55A", "56A", "60A"}.contains(release);
}

} // namespace

void frmCNote::Fetch_OEInvoice(const QString& invoiceNumber) {
    Get_rsCreditNote(0);
    Get_rsDetailNote(0);
    const QString number = invoiceNumber.trimmed();
    modGeneral::reporter().run("frmCNote.Fetch_OEInvoice", [&] {
        erp::Session& session = currentSession();
        const bool newer = newerRelease(m_strOEVersion);
        std::vector<std::unique_ptr<erp::View>> views;
        const QStringList ids = newer ? QStringList{"OE0420", "OE0400", "OE0660", "OE0160",
                                                    "OE0720", "OE0427", "OE0422"}
                                      : QStringList{"OE0420", "OE0400"};
        for (const QString& id : ids)
            views.push_back(session.openView(id, "OE"));
        erp::View& header = *views[0];
        erp::View& lines = *views[1];
        QList<erp::View*> companions;
        for (std::size_t i = 1; i < views.size(); ++i)
            companions.append(views[i].get());
        while (companions.size() < 6)
            companions.append(nullptr);
        header.compose(companions);
        lines.compose({&header, nullptr, nullptr, nullptr});
        for (std::size_t i = 2; i < views.size(); ++i)
            views[i]->compose({&header});
        if (newer) {
            header.recordClear();
            header.recordCreate(0);
        } else {
            header.init();
        }
        header.order(6);
        header.browse(erp::filterTerm("INVNUMBER", "=", number), true);
        if (!header.fetch()) return;

        // One transaction: the note is stored whole or not at all.
        adodb::Transaction transaction(quoteConnection());
        const QDate today = QDate::currentDate();
        m_rsCreditNote.addNew();
        m_rsCreditNote.setValue("CNNumber", QString("** New Credit Note **"));
        copy(m_rsCreditNote, header, kHeader);
        m_rsCreditNote.setValue("CNDate", today);
        m_rsCreditNote.setValue("ReturnDate", today);
        m_rsCreditNote.setValue("Exported", false);
        m_rsCreditNote.setValue("Entered", today);
        m_rsCreditNote.setValue("EnteredBy", session.userId());
        m_rsCreditNote.update();
        const QVariant id = m_rsCreditNote.value("CNID");
        // The lines go in many to a statement; both sets are read again below.
        QList<quotedb::Values> rows;
        while (lines.fetch())
            rows.append(lineRow(lines, id));
        quotedb::insertRows("CNDetail", rows);
        transaction.commit();
    });
    // A failed copy leaves nothing half made: both sets are read again from the database.
    const long id = openCNID();
    Get_rsCreditNote(id);
    Get_rsDetailNote(id);
}

bool frmCNote::Valid_InvoiceNumber(const QString& invoiceNumber) {
    const QString number = invoiceNumber.trimmed();
    if (number.isEmpty()) return false;
    return modGeneral::reporter().run("frmCNote.Valid_InvoiceNumber", false, [&] {
        auto view = currentSession().openView("OE0420", "OE");
        view->order(6);
        view->put("INVNUMBER", number);
        return view->read();
    });
}
