// The credit note's totals and taxes below the lines grid.
#include "frmCNote.h"

#include "CNTotals.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "common/NumberDisplay.h"
#include "platform/runtime/Error.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/StatusBar.h"

#include <QLabel>
#include <stdexcept>

namespace cnotes {

double fourPlaces(double value) {
    return common::roundDecimals(value, 4);
}

int creditNoteLineNumber(long long invoiceLine) {
    return int((invoiceLine + 31) / 32);
}

Totals computeTotals(const QList<TotalsLine>& lines, int decimals) {
    const auto round = [decimals](double x) { return common::roundDecimals(x, decimals); };
    // Amounts the totals hold as currency keep four decimals before their own rounding.
    const auto currency = fourPlaces;
    Totals totals;
    for (const TotalsLine& line : lines) {
        const double extension = currency(line.price * line.convFactor * line.qtyReturn);
        float r = 0;
        for (int a = 0; a < 5; ++a)
            if (line.included[a] && line.rate[a]) r += float(*line.rate[a]);
        if (100 + double(r) == 0) {
            // 0 / 0 is no division by zero but an overflow, told as any other failure.
            if (extension == 0) throw runtime::Error::standard(runtime::errOverflow);
            throw std::domain_error("included rates of -100");
        }
        const double net = round(extension * 100 / (100 + double(r)));
        const double included = round(extension * double(r) / (100 + double(r)));
        totals.subtotal += round(extension);
        for (int a = 0; a < 5; ++a)
            if (line.rate[a] && *line.rate[a] > 0)
                totals.allTax += round(currency(net * *line.rate[a] / 100));
        totals.includedTax += included;
    }
    return totals;
}

} // namespace cnotes

void frmCNote::Calculate_CNTotals() {
    ui::HourglassGuard hourglass;
    m_sngQuotaBack = 0;
    QString currency = noteCurrency();
    const QList<QLabel*> labels{lblItemSubtotal, lblIncludedTax, lblTax, lblTotal};
    if (currency.isEmpty()) {
        // No currency to round in: no other note's figures are left standing.
        for (QLabel* label : labels)
            label->clear();
        return;
    }
    bool refused = false;
    const bool done = modGeneral::reporter().run("frmCNote.Calculate_CNTotals", [&] {
        QList<cnotes::TotalsLine> lines;
        // The lines are read where they stand: moving the set would write the line being
        // edited, past the note's checks.
        const int n = m_rsDetailNote.isOpen() ? m_rsDetailNote.recordCount() : 0;
        // Painting the line's number costs more than adding it up: a few times a second.
        ui::PacedProgress progress(*pdsNote, false);
        for (int i = 1; i <= n; ++i) {
            const auto value = [&](const QString& column) {
                return m_rsDetailNote.valueAt(i, column);
            };
            if (progress.due())
                progress.show(QString("Calculating the Credit Note financial totals. Detail "
                                      "line %1 of %2.")
                                  .arg(value("LineNum").toString())
                                  .arg(n),
                              i);
            cnotes::TotalsLine line;
            line.qtyReturn = value("QtyReturn").toDouble();
            line.price = value("CNPrice").toDouble();
            line.convFactor = value("ConvFactor").toDouble();
            for (int a = 0; a < 5; ++a) {
                const QString tax = QString::number(a + 1);
                line.included[a] = value("TaxIncl" + tax).toInt() == 1;
                const QVariant rate = value("TRate" + tax);
                if (!rate.isNull()) line.rate[a] = rate.toDouble();
            }
            lines.append(line);
        }
        cnotes::Totals totals;
        try {
            totals = cnotes::computeTotals(lines, currentSession().currency(currency).decimals);
        } catch (const std::domain_error&) {
            ui::MsgBox("The Credit Note Totals could not be calculated.\nPlease ensure that all "
                       "Values are information\nand correct for each Details Item.",
                       ui::vbExclamation, "Information Missing or Invalid");
            refused = true;
            return;
        }
        // The currency found above serves every label: the customer is asked once a run.
        const auto show = [&](QLabel* label, double amount) {
            label->setText(modGeneral::Display_AccpacCurrency(amount, currency, false));
        };
        show(lblItemSubtotal, totals.subtotal);
        show(lblIncludedTax, totals.includedTax);
        show(lblTax, totals.addedTax());
        show(lblTotal, totals.total());
        if (quotestore::defaultsInt("Configure") == 2 && m_bolQuotaCust) {
            m_sngQuotaBack = float(Fetch_QuotaBack());
            lblQuota->setText(QString::number(m_sngQuotaBack, 'g', 7));
        }
    });
    setStatus(done && !refused
                  ? "Calculation of the Credit Note financial totals complete."
                  : "Calculation of the Credit Note financial totals not complete. An error has "
                    "occurred.");
}
