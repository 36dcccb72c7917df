// Customer and category quotas and the quota each quote line draws.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/modGeneral_quota.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "common/NumberDisplay.h"
#include "editbox/TeskEditbox.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/ui/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <functional>
#include <optional>

namespace {

bool quotaVariant() {
    return quotestore::defaultsInt("Configure") == 2;
}

// The draw-down weight of the current line's category; none for a line that draws nothing.
std::optional<double> lineWeight() {
    const QVariant category = g_rsDetails.value("deCategory");
    if (runtime::isNull(category)) return std::nullopt;
    return modGeneral::Return_DrawDown(runtime::toText(category));
}

// The current line's item number as a quota row keeps it: as the grid shows it.
QString lineItem() {
    const QString item = runtime::toText(g_rsDetails.value("APItem")).trimmed();
    if (runtime::toLong(g_rsDetails.value("deIType")) != 30) return item;
    const QString formatted = modGeneral::Return_FormatItem(item).trimmed();
    return formatted.isEmpty() ? item : formatted;
}

// Runs step on every line of the quote that draws on a quota, with its weight; the lines' set
// ends where it stood.
void forQuotaLines(const std::function<void(double weight)>& step) {
    if (!modGeneral::Records_Exist(g_rsDetails)) return;
    const int position = g_rsDetails.absolutePosition();
    for (g_rsDetails.moveFirst(); !g_rsDetails.eof(); g_rsDetails.moveNext())
        if (const std::optional<double> weight = lineWeight()) step(*weight);
    if (position >= 1) g_rsDetails.setAbsolutePosition(position);
}

int lineNumber() {
    return int(runtime::toNumber(g_rsDetails.value("Line")));
}

// A figure in general form: no separators, no fixed decimals.
QString general(double value) {
    return QLocale().toString(value, 'g', 15).remove(QLocale().groupSeparator());
}

} // namespace

void frmMain::connectCreditAndQuota() {
    connect(gkbCreditInfo, &QPushButton::clicked, this, [this] { gkbCreditInfo_Click(); });
    connect(gkbQuota, &QPushButton::clicked, this, [this] { gkbQuota_Click(); });
    connect(gkbUpdQuotas, &QPushButton::clicked, this, [this] { gkbUpdQuotas_Click(); });
    connect(gkbQuChangeHist, &QPushButton::clicked, this, [this] { gkbQuChangeHist_Click(); });
    hintOnMouse(gkbUpdQuotas, QStringLiteral("Click to adjust the customer's quota amount."));
}

void frmMain::Get_QuotaInfo(const QString& customerNumber, const QDate& date) {
    if (!quotaVariant()) {
        for (QWidget* w : std::initializer_list<QWidget*>{lblQuotaCaption, lblQuota, gkbQuota})
            w->hide();
        lblQuota->setText("0");
        return;
    }
    if (customerNumber.trimmed().isEmpty()) return;
    for (QWidget* w : std::initializer_list<QWidget*>{lblQuotaCaption, lblQuota, gkbQuota})
        w->show();
    bvQuoteInformation& q = g_udtQuote;
    q.QuotaValue = q.QuotaUsed = 0;
    modGeneral::reporter().run(QStringLiteral("frmMain.Get_QuotaInfo"), [&] {
        const modGeneral::QuotaPeriod period = modGeneral::Read_QuotaPeriod(customerNumber, date);
        if (!period.found) return;
        q.QuotaValue = period.value;
        q.QuotaUsed = period.used;
        q.QuotaThisQuote = Fetch_QuotaUsed();
        lblQuota->setText(general(q.QuotaValue - q.QuotaUsed));
    });
}

double frmMain::Fetch_QuotaUsed() {
    if (!g_rsDetails.isOpen()) return 0;
    double sum = 0;
    modGeneral::reporter().run(QStringLiteral("frmMain.Fetch_QuotaUsed"), [&] {
        forQuotaLines([&](double weight) {
            sum += runtime::toNumber(g_rsDetails.value("deQuantity")) * weight;
        });
    });
    return sum;
}

bool frmMain::Under_Quota(const QString& category, double quantity) {
    if (!quotaVariant() || category.trimmed().isEmpty()) return true;
    return modGeneral::reporter().run(QStringLiteral("frmMain.Under_Quota"), true, [&] {
        const auto weight = modGeneral::Return_DrawDown(category);
        if (!weight) return true;
        if (!modGeneral::Get_QuotaCustomer(lmeCustomer->text().trimmed())) {
            m_bolNoCateQuota = true;
            return true;
        }
        // The cell still holds the line's previous quantity, as shown: its draw is given back
        // first.
        const QString previous = msfgMain->Text().trimmed();
        double available = g_udtQuote.QuotaValue - Get_SumQuota();
        if (!previous.isEmpty()) available += common::strictNumber(previous) * *weight;
        return available - *weight * quantity >= 0;
    });
}

double frmMain::Get_SumQuota() {
    return modGeneral::reporter().run(QStringLiteral("frmMain.Get_SumQuota"), 0.0, [&] {
        return modGeneral::Sum_QuotaChanges(g_udtQuote.QuoteNumber);
    });
}

bool frmMain::Verify_LineChange(int line, int changeId) {
    return modGeneral::reporter().run(QStringLiteral("frmMain.Verify_LineChange"), false, [&] {
        return modGeneral::Later_QuotaChange(g_udtQuote.QuoteNumber, line, changeId);
    });
}

void frmMain::gkbQuota_Click() {
    if (infoWindow) infoWindow(6, g_udtQuote.AccPacID, 0);
}

// ---- Recording what the lines draw.

void frmMain::Adjust_Quota(bool refresh) {
    bvQuoteInformation& q = g_udtQuote;
    modGeneral::reporter().run(QStringLiteral("frmMain.Adjust_Quota"), [&] {
        // The period the quote draws from is the one of its entry date.
        const modGeneral::QuotaPeriod period =
            modGeneral::Read_QuotaPeriod(q.AccPacID, q.quDateEnter.date());
        if (!period.found) return;
        if (refresh) q.QuotaThisQuote = Fetch_QuotaUsed();
        const double delta = q.QuotaThisQuote - modGeneral::Sum_QuotaChanges(q.QuoteNumber);
        q.QuotaUsed = modGeneral::Move_QuotaUsed(period.quotaId, delta);
        lblQuota->setText(general(q.QuotaValue - q.QuotaUsed));
        // Written only while a transfer's log is open.
        Write_TransferLog("Quota used for this Order: " + general(q.QuotaThisQuote) + ".");
        Write_TransferLog("Quota Value adjusted successfully.");
    });
}

// After a line save with a changed quantity: the quota the quote draws and the rows recording
// it.
bool frmMain::quotaAfterLineSavePending() const {
    return m_bolQtyChanged && quotaVariant();
}

void frmMain::quotaAfterLineSave() {
    const bool changed = m_bolQtyChanged;
    m_bolQtyChanged = false;
    // Quotas are the ERP customers': an own customer's quote records none.
    if (!changed || !quotaVariant() || g_udtQuote.CustFrom != 0) return;
    Adjust_Quota(true);
    Load_QuotaChanges(lmeCustomer->text().trimmed());
}

void frmMain::Load_QuotaChanges(const QString& customerNumber) {
    m_bolLoading = true;
    Track_QuotaChanges(customerNumber);
    m_bolLoading = false;
}

// Each line's last row records what the line draws as Adjust_Quota booked it: a line whose draw
// changed gets a row, and so does a recorded line that draws nothing now. The rows then add up
// to the quote's draw, so the next save books only what changes after it.
void frmMain::Track_QuotaChanges(const QString& customerNumber) {
    modGeneral::reporter().run(QStringLiteral("frmMain.Track_QuotaChanges"), [&] {
        const QString quote = g_udtQuote.QuoteNumber.trimmed();
        QMap<int, double> recorded = modGeneral::Recorded_QuotaByLine(quote);
        modGeneral::QuotaChange change;
        change.quoteNumber = quote;
        change.customerNumber = customerNumber;
        change.modifiedBy = currentSession().userId().trimmed();
        // What counts is what Fetch_QuotaUsed counts.
        forQuotaLines([&](double weight) {
            change.line = lineNumber();
            change.item = lineItem();
            change.ordered = runtime::toNumber(g_rsDetails.value("deQuantity"));
            change.changed = change.ordered * weight;
            const auto last = recorded.constFind(change.line);
            const bool same =
                last != recorded.constEnd() && modGeneral::Same_QuotaChange(*last, change.changed);
            recorded.remove(change.line);
            if (!same) modGeneral::Add_QuotaChange(change);
        });
        change.item.clear();
        change.ordered = change.changed = 0;
        for (auto it = recorded.cbegin(); it != recorded.cend(); ++it) {
            if (modGeneral::Same_QuotaChange(it.value(), 0)) continue;
            change.line = it.key();
            modGeneral::Add_QuotaChange(change);
        }
    });
}

void frmMain::Track_ShippedQuota(const QString& customerNumber) {
    modGeneral::reporter().run(QStringLiteral("frmMain.Track_ShippedQuota"), [&] {
        adodb::Recordset rs = quotedb::open(quotedb::text(
            "SELECT QuChangeID, QuoteID, CustNum, DetailLine, APItem FROM QuotaChanges "
            "WHERE CustNum = ? ORDER BY QuChangeID",
            {{"CustNum", adodb::DataType::Text, 0, customerNumber.trimmed()}}));
        if (rs.eof()) return;
        rs.disconnect();
        const QString quote = g_udtQuote.QuoteNumber.trimmed();
        const QString customer = lmeCustomer->text().trimmed();
        const QString user = currentSession().userId().trimmed();
        forQuotaLines([&](double) {
            const int line = lineNumber();
            const QString item = lineItem();
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                if (runtime::toText(rs.value("QuoteID")).trimmed() != quote ||
                    runtime::toText(rs.value("CustNum")).trimmed() != customer ||
                    int(runtime::toNumber(rs.value("DetailLine"))) != line ||
                    runtime::toText(rs.value("APItem")).trimmed() != item)
                    continue;
                const int id = rs.field("QuChangeID").toInt();
                const double shipped = Verify_LineChange(line, id)
                                           ? 0
                                           : runtime::toNumber(g_rsDetails.value("deQuantity"));
                modGeneral::Ship_QuotaChange(id, shipped, user);
            }
        });
    });
}

// Gives back what the deleted lines drew, weighted as drawn, to the period they drew from.
void frmMain::Update_QuotaFromDeletion(bool wholeQuote) {
    bvQuoteInformation& q = g_udtQuote;
    modGeneral::reporter().run(QStringLiteral("frmMain.Update_QuotaFromDeletion"), [&] {
        std::optional<int> line;
        if (!wholeQuote) {
            if (!modGeneral::Records_Exist(g_rsDetails) || g_rsDetails.eof()) return;
            line = int(runtime::toNumber(g_rsDetails.value("Line")));
        }
        if (const std::optional<double> used =
                modGeneral::Give_QuotaBack(q.QuoteID, q.AccPacID, q.quDateEnter.date(), line))
            q.QuotaUsed = *used;
    });
}

void frmMain::Show_UpdQuotasButton(bool show, bool enable) {
    gkbUpdQuotas->setVisible(show);
    if (!show)
        gkbUpdQuotas->setEnabled(false);
    else if (enable)
        gkbUpdQuotas->setEnabled(true);
}

void frmMain::gkbUpdQuotas_Click() {
    if (updQuotasWindow) updQuotasWindow(txtQuote->text().trimmed());
    const bvQuoteInformation& q = g_udtQuote;
    if (!quotaVariant() || !q.quUpdQuota) return;
    Show_UpdQuotasButton(false, false);
    lblQuota->setText(general(q.QuotaValue - q.QuotaUsed));
}

void frmMain::gkbQuChangeHist_Click() {
    if (quotaHistoryWindow) quotaHistoryWindow();
}

void frmMain::Show_QuotaHistoryButton() {
    gkbQuChangeHist->show();
    gkbQuChangeHist->setEnabled(true);
}
