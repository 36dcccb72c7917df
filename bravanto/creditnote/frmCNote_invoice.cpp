// The copy of an ERP Order Entry invoice into a new credit note, header and lines.
#include "frmCNote.h"

#include "CNTotals.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "platform/db/Connection.h"
#include "platform/erp/Filter.h"
#include "platform/erp/View.h"

#include <QDate>
#include <memory>
#include <span>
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

const Copied kLines[] = {
    {"LineType", "LINETYPE", false},     {"ItemNum", "ITEM", true},
    {"ItemDesc", "DESC", true},          {"ItemCost", "UNITCOST", false},
    {"QtyShipped", "QTYORDERED", false}, {"QtyReturn", "QTYORDERED", false},
    {"CNUnit", "INVUNIT", true},         {"ConvFactor", "UNITCONV", false},
    {"CNPrice", "UNITPRICE", false},     {"PriceList", "PRICELIST", true},
    {"Category", "CATEGORY", true},      {"Location", "LOCATION", true},
    {"TaxClass1", "TCLASS1", false},     {"TaxClass2", "TCLASS2", false},
    {"TaxClass3", "TCLASS3", false},     {"TaxClass4", "TCLASS4", false},
    {"TaxClass5", "TCLASS5", false},     {"TaxIncl1", "TINCLUDED1", false},
    {"TaxIncl2", "TINCLUDED2", false},   {"TaxIncl3", "TINCLUDED3", false},
    {"TaxIncl4", "TINCLUDED4", false},   {"TaxIncl5", "TINCLUDED5", false},
    {"TRate1", "TRATE1", false},         {"TRate2", "TRATE2", false},
    {"TRate3", "TRATE3", false},         {"TRate4", "TRATE4", false},
    {"TRate5", "TRATE5", false},
};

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
        while (lines.fetch()) {
            m_rsDetailNote.addNew();
            m_rsDetailNote.setValue("CNID", id);
            m_rsDetailNote.setValue(
                "LineNum", cnotes::creditNoteLineNumber(lines.get("LINENUM").toLongLong()));
            m_rsDetailNote.setValue("CreditType", 1);
            copy(m_rsDetailNote, lines, kLines);
            m_rsDetailNote.update();
        }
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
