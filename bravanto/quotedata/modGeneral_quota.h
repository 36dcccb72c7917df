#pragma once
// Customer quotas (CustQuota), quota categories (CateQuota) and the quota recorded per quote
// line (QuotaChanges). Amounts keep their fractions and the categories' draw-down weights.
// Each function throws on a database failure; the quote window reports it.

#include <QDate>
#include <QMap>
#include <QString>
#include <optional>

namespace modGeneral {

// One quota period of a customer; found false when none is valid on the date asked.
struct QuotaPeriod {
    bool found = false;
    int quotaId = 0;
    double value = 0;
    double used = 0;
};

// The customer's period valid on the date (both ends included); the first row when several are.
QuotaPeriod Read_QuotaPeriod(const QString& customerNumber, const QDate& date);

// The draw-down weight of a quota category; none when the category has no row.
std::optional<double> Return_DrawDown(const QString& category);

// The quota recorded for each line of a quote: the QuotaChanged of the line's last row.
QMap<int, double> Recorded_QuotaByLine(const QString& quoteNumber);
// Their sum: the quota recorded for the quote.
double Sum_QuotaChanges(const QString& quoteNumber);

// True when the quote's row changeId of the line is followed by a later row of that line.
bool Later_QuotaChange(const QString& quoteNumber, int line, int changeId);

// Whether a move of a period's used amount dates the period filled when it lands on the quota
// (what the quote's lines draw and give back), or leaves that date (the shipped quantities'
// and the credit notes' give-back).
enum class QuotaFill { Mark, Leave };

// Moves the used amount of the period (by its id) by delta in one statement, relative to what
// the row holds as it is written, which also decides the filled date: another workstation's
// move of the same period meanwhile counts too. The new used amount.
double Move_QuotaUsed(int quotaId, double delta, QuotaFill fill = QuotaFill::Mark);

// Gives back what a quote's stored lines draw (only line, when one is given) to the customer's
// period valid on the quote's entry date, each line weighted by its category's draw-down; lines
// outside the quota categories give nothing. Run while the lines are still stored. The period's
// new used amount; none when nothing went back.
std::optional<double> Give_QuotaBack(int quoteId, const QString& customerNumber,
                                     const QDate& entered, std::optional<int> line = std::nullopt);

// One row of QuotaChanges as the quote window writes it.
struct QuotaChange {
    QString quoteNumber;
    QString customerNumber;
    int line = 0;
    QString item;
    double ordered = 0;
    double changed = 0; // ordered weighted by the category's draw-down
    QString modifiedBy;
};

// Appends a row; its QuChangeID.
int Add_QuotaChange(const QuotaChange& change);
// Whether a recorded QuotaChanged is the draw, as the column keeps it.
bool Same_QuotaChange(double recorded, double draw);
// Sets the shipped quantity of one row.
void Ship_QuotaChange(int changeId, double shipped, const QString& modifiedBy);

} // namespace modGeneral
