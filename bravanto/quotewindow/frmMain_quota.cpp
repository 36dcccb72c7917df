// Customer and category quotas and the quota each quote line draws.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/modGeneral_quota.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "editbox/TeskEditbox.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/ui/FlexGrid.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kItemCol = 3;
constexpr int kQuantityCol = 6;
constexpr int kCategoryCol = 23;

bool quotaVariant() {
    return quotestore::defaultsInt("Configure") == 2;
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
    watchEvent(gkbUpdQuotas, QEvent::Enter, [this](QEvent*) {
        showStatus("Click to adjust the customer's quota amount.");
        return false;
    });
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
        if (g_rsDetails.recordCount() == 0) return;
        const int position = g_rsDetails.absolutePosition();
        for (g_rsDetails.moveFirst(); !g_rsDetails.eof(); g_rsDetails.moveNext()) {
            const QVariant category = g_rsDetails.value("deCategory");
            if (runtime::isNull(category)) continue;
            if (const auto weight = modGeneral::Return_DrawDown(runtime::toText(category)))
                sum += runtime::toNumber(g_rsDetails.value("deQuantity")) * *weight;
        }
        if (position >= 1) g_rsDetails.setAbsolutePosition(position);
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
        // The cell still holds the line's previous quantity: its draw is given back first.
        const QString previous = msfgMain->Text().trimmed();
        double available = g_udtQuote.QuotaValue - Get_SumQuota();
        if (!previous.isEmpty()) available += runtime::toNumber(QVariant(previous)) * *weight;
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
// it, as saving all lines or the current one asks.
void frmMain::quotaAfterLineSave(bool allLines, bool inserted) {
    const bool changed = m_bolQtyChanged;
    m_bolQtyChanged = false;
    // Quotas are the ERP customers': an own customer's quote records none.
    if (!changed || !quotaVariant() || g_udtQuote.CustFrom != 0) return;
    const QString customer = lmeCustomer->text().trimmed();
    if (allLines && inserted) {
        Adjust_Quota(false);
        Load_QuotaChanges(true, false, customer);
        return;
    }
    Adjust_Quota(true);
    Load_QuotaChanges(false, !allLines && !inserted, customer);
}

// The quantity of a grid row as typed; an empty cell is 0, a text that is no number an error.
double frmMain::quotaQuantity(int row) const {
    const QString text = msfgMain->TextMatrix(row, kQuantityCol).trimmed();
    if (text.isEmpty()) return 0;
    bool ok = false;
    double value = QLocale().toDouble(text, &ok);
    if (!ok) value = QLocale::c().toDouble(text, &ok);
    if (!ok) throw runtime::Error::standard(runtime::errTypeMismatch);
    return value;
}

void frmMain::Load_QuotaChanges(bool allLines, bool update, const QString& customerNumber) {
    m_bolLoading = true;
    modGeneral::reporter().run(QStringLiteral("frmMain.Load_QuotaChanges"), [&] {
        const bool none =
            quotedb::open(
                quotedb::text("SELECT QuChangeID FROM QuotaChanges WHERE CustNum = ?",
                              {{"CustNum", adodb::DataType::Text, 0, customerNumber.trimmed()}}))
                .eof();
        if (none) {
            m_bolNewQuotaRow = true;
            allLines = false;
        }
    });
    Track_QuotaChanges(allLines, update);
    m_bolNewQuotaRow = false;
    m_bolLoading = false;
}

void frmMain::Track_QuotaChanges(bool allLines, bool update) {
    modGeneral::reporter().run(QStringLiteral("frmMain.Track_QuotaChanges"), [&] {
        modGeneral::Get_QuotaCategory();
        if (g_strQuotaCategories.isEmpty()) return;
        const ui::FlexGrid& grid = *msfgMain;
        for (int r = 1; r < grid.Rows(); ++r) {
            const QString category = grid.TextMatrix(r, kCategoryCol).trimmed();
            const bool quotaLine =
                std::any_of(g_strQuotaCategories.cbegin(), g_strQuotaCategories.cend(),
                            [&](const QString& c) { return c.trimmed() == category; });
            if (!quotaLine || (!allLines && r != grid.Row())) continue;
            modGeneral::QuotaChange change;
            change.quoteNumber = txtQuote->text().trimmed();
            change.customerNumber = lmeCustomer->text().trimmed();
            change.line = r;
            change.item = grid.TextMatrix(r, kItemCol).trimmed();
            change.ordered = quotaQuantity(r);
            change.changed = change.ordered * modGeneral::Return_DrawDown(category).value_or(1.0);
            change.modifiedBy = currentSession().userId().trimmed();
            if (allLines || m_bolNewQuotaRow || !update || m_bolFirstSave) {
                if (!allLines && !m_bolNewQuotaRow) m_bolFirstSave = false;
                m_bolNewQuotaRow = false;
                modGeneral::Add_QuotaChange(change);
            } else if (!modGeneral::Update_QuotaChange(change)) {
                // A line without a row yet gets its first one.
                modGeneral::Add_QuotaChange(change);
            }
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
        modGeneral::Get_QuotaCategory();
        const ui::FlexGrid& grid = *msfgMain;
        const QString quote = txtQuote->text().trimmed();
        const QString customer = lmeCustomer->text().trimmed();
        const QString user = currentSession().userId().trimmed();
        for (int r = 1; r < grid.Rows(); ++r) {
            const QString category = grid.TextMatrix(r, kCategoryCol).trimmed();
            if (!g_strQuotaCategories.contains(category)) continue;
            const QString item = grid.TextMatrix(r, kItemCol).trimmed();
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                if (runtime::toText(rs.value("QuoteID")).trimmed() != quote ||
                    runtime::toText(rs.value("CustNum")).trimmed() != customer ||
                    int(runtime::toNumber(rs.value("DetailLine"))) != r ||
                    runtime::toText(rs.value("APItem")).trimmed() != item)
                    continue;
                const int id = rs.field("QuChangeID").toInt();
                const double shipped = Verify_LineChange(r, id) ? 0 : quotaQuantity(r);
                modGeneral::Ship_QuotaChange(id, shipped, user);
            }
        }
    });
}

// Gives back what the deleted lines drew, weighted as drawn, to the period they drew from.
void frmMain::Update_QuotaFromDeletion(bool wholeQuote) {
    bvQuoteInformation& q = g_udtQuote;
    modGeneral::reporter().run(QStringLiteral("frmMain.Update_QuotaFromDeletion"), [&] {
        quotedb::Params params{{"QuoteID", adodb::DataType::Integer, 0, q.QuoteID}};
        QString statement = "SELECT deCategory, deQuantity FROM Details WHERE QuoteID = ?";
        if (!wholeQuote) {
            if (!modGeneral::Records_Exist(g_rsDetails) || g_rsDetails.eof()) return;
            statement += " AND Line = ?";
            params.append({"Line", adodb::DataType::Integer, 0,
                           int(runtime::toNumber(g_rsDetails.value("Line")))});
        }
        adodb::Recordset rs = quotedb::open(quotedb::text(statement, params));
        if (rs.eof()) return;
        modGeneral::Get_QuotaCategory();
        double total = 0;
        for (; !rs.eof(); rs.moveNext()) {
            const QString category = runtime::toText(rs.value("deCategory")).trimmed();
            if (!g_strQuotaCategories.contains(category)) continue;
            total += runtime::toNumber(rs.value("deQuantity")) *
                     modGeneral::Return_DrawDown(category).value_or(1.0);
        }
        if (total <= 0) return;
        const modGeneral::QuotaPeriod period =
            modGeneral::Read_QuotaPeriod(q.AccPacID, q.quDateEnter.date());
        if (!period.found) return;
        q.QuotaUsed = modGeneral::Move_QuotaUsed(period.quotaId, -total);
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
