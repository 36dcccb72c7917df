// The quota variant: the quota a credit note gives back, given back to the customer's period
// and recorded in the quota history once the note is exported.
#include "frmCNote.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/modGeneral_quota.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "common/NumberDisplay.h"
#include "editbox/TeskEditbox.h"
#include "platform/ui/FlexGrid.h"

#include <QDate>

namespace {

using adodb::DataType;

} // namespace

double frmCNote::Fetch_QuotaBack() {
    if (!m_bolDetailOpen || !m_rsDetailNote.isOpen()) return 0;
    double sum = 0;
    modGeneral::reporter().run("frmCNote.Fetch_QuotaBack", [&] {
        // Read where they stand, as the totals read them.
        for (int i = 1; i <= m_rsDetailNote.recordCount(); ++i) {
            const QString category = m_rsDetailNote.valueAt(i, "Category").toString();
            if (const std::optional<double> weight = modGeneral::Return_DrawDown(category))
                sum += *weight * m_rsDetailNote.valueAt(i, "QtyReturn").toDouble();
        }
    });
    return sum;
}

// Both steps throw: the export runs them in its transaction.
static void giveBack(frmCNote& w) {
    adodb::Recordset rs = quotedb::open(
        {"sprCustQuotaDate",
         "SELECT * FROM CustQuota WHERE (AccpacID = ?) AND (? BETWEEN qaStart AND qaEnd)",
         {{"APID", DataType::Text, 20, w.m_rsCreditNote.value("CustNumber").toString().trimmed()},
          quotedb::dateParam("QDate", w.m_rsCreditNote.value("CNDate"))}});
    if (rs.eof()) return;
    // Relative to what the period holds then, as another workstation may move it meanwhile.
    modGeneral::Move_QuotaUsed(rs.field("QuotaID").toInt(), -double(w.m_sngQuotaBack),
                               modGeneral::QuotaFill::Leave);
}

static void recordChanges(frmCNote& w, const QString& customer) {
    modGeneral::Get_QuotaCategory();
    for (int row = 1; row < w.flgNote->Rows(); ++row) {
        const QString category = w.flgNote->TextMatrix(row, 12).trimmed();
        if (!modGeneral::Is_QuotaCategory(category) || row > w.m_rsDetailNote.recordCount())
            continue;
        w.m_rsDetailNote.setAbsolutePosition(row);
        QString returned = w.flgNote->TextMatrix(row, 7).trimmed();
        quotedb::execute(quotedb::text(
            "INSERT INTO QuotaChanges (QuoteID, CustNum, DetailLine, APItem, QuantOrdered, "
            "Quantshipped, QuotaChanged, ModifiedBy, DateModified) VALUES (?, ?, ?, ?, ?, ?, ?, "
            "?, ?)",
            {{"QuoteID", DataType::Text, 30, w.lmeCNNumber->text().trimmed()},
             {"CustNum", DataType::Text, 20, customer},
             {"DetailLine", DataType::Integer, 0, row},
             {"APItem", DataType::Text, 30, w.flgNote->TextMatrix(row, 3).trimmed()},
             {"QuantOrdered", DataType::Double, 0, 0.0},
             {"Quantshipped", DataType::Double, 0, w.m_rsDetailNote.value("QtyShipped").toDouble()},
             {"QuotaChanged", DataType::Double, 0, common::Return_NumberValue(returned)},
             {"ModifiedBy", DataType::Text, 20, currentSession().userId()},
             quotedb::dateParam("DateModified", QDate::currentDate())}));
    }
}

void frmCNote::Adjust_CNQuota() {
    modGeneral::reporter().run("frmCNote.Adjust_CNQuota", [&] { giveBack(*this); });
}

void frmCNote::Load_QuotaChanges(const QString& customer) {
    m_bolSkipCellEvents = true;
    modGeneral::reporter().run("frmCNote.Load_QuotaChanges",
                               [&] { recordChanges(*this, customer.trimmed()); });
}

// The export's quota steps, inside its transaction.
void giveBackQuota(frmCNote& w) {
    giveBack(w);
    w.m_bolSkipCellEvents = true;
    recordChanges(w, w.lmeCustomer->text().trimmed());
}
