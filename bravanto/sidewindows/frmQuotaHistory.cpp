/*
 * Lists the QuotaChanges rows of the open quote's ERP customer in a grid. Show_History() builds
 * the window, and the constructor reads the rows at once, so g_udtQuote must already hold the
 * customer. A call while the window is open brings it to the front with the rows it has; closing
 * it first is what gets a fresh read. Return_QuoteNumber() stands apart and needs no window.
 */
#include "frmQuotaHistory.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "platform/runtime/Null.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

QPointer<frmQuotaHistory> s_open;

// One heading for each entry of kColumns, in the same order. The fill loop counts to 8, so adding
// a column means changing all three.
const QString kFormat = QStringLiteral(
    "Quote Number         |>Detail Line |<Item Number       |>Qty Ordered  |>Qty Shipped  "
    "|>Total Quota Changed   |<Modified By                   |<Date             ");
const char* const kColumns[] = {"QuoteID",      "DetailLine",   "APItem",     "QuantOrdered",
                                "Quantshipped", "QuotaChanged", "ModifiedBy", "DateModified"};

} // namespace

frmQuotaHistory::frmQuotaHistory(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmQuotaHistory"));
    setWindowTitle(QStringLiteral("Quota Change History"));
    ui::opensCentredOnScreen(*this);
    lblQuHist = new QLabel(this);
    QFont big = lblQuHist->font();
    big.setPointSizeF(12);
    lblQuHist->setFont(big);
    ui::placeTwips(*lblQuHist, 120, 120, 10500, 360);
    flgHistory = new ui::FlexGrid(this);
    flgHistory->setObjectName(QStringLiteral("flgHistory"));
    ui::placeTwips(*flgHistory, 120, 600, 10500, 4000);
    gkbClose = new QPushButton(QStringLiteral("Close"), this);
    ui::placeTwips(*gkbClose, 9645, 4740, 975, 375);
    ui::resizeTwips(*this, 10740, 5235);
    connect(gkbClose, &QPushButton::clicked, this, &QWidget::close);
    // The entered cell is highlighted while it is current.
    connect(flgHistory, &ui::FlexGrid::EnterCell, this, [this] {
        if (!m_bolLoading && flgHistory->Row() > 0)
            flgHistory->setCellBackColor(ui::highlightColour());
    });
    connect(flgHistory, &ui::FlexGrid::LeaveCell, this, [this] {
        if (!m_bolLoading && flgHistory->Row() > 0) flgHistory->setCellBackColor(QColor());
    });

    lblQuHist->setText(QStringLiteral("Quota Change History for Customer '") + g_udtQuote.AccPacID +
                       QStringLiteral("'"));
    modGeneral::Set_ButtonStyle(*this);
    Load_QuotaChanges();
}

frmQuotaHistory::~frmQuotaHistory() = default;

frmQuotaHistory* frmQuotaHistory::current() {
    return ui::openWindow(s_open);
}

frmQuotaHistory* frmQuotaHistory::Show_History(QWidget* owner) {
    if (!ui::openWindow(s_open)) {
        s_open = new frmQuotaHistory(owner);
        ui::showModeless(*s_open, owner);
    }
    s_open->raise();
    return s_open;
}

void frmQuotaHistory::Load_QuotaChanges() {
    // Filling the grid and moving its current cell can raise EnterCell and LeaveCell; the flag
    // keeps their handlers from colouring cells meanwhile.
    m_bolLoading = true;
    flgHistory->Clear();
    flgHistory->setRows(1);
    flgHistory->setFormatString(kFormat);
    modGeneral::reporter().run(QStringLiteral("frmQuotaHistory.Load_QuotaChanges"), [&] {
        adodb::Recordset rs = quotedb::open(quotedb::text(
            "SELECT * FROM QuotaChanges WHERE CustNum = ? ORDER BY QuoteID DESC, DetailLine",
            {{"Cust", adodb::DataType::Text, 0, g_udtQuote.AccPacID.trimmed()}}));
        // This return leaves only the lambda: the lines after run() still reset the current cell
        // and clear the flag, and the grid keeps just its heading.
        if (rs.eof()) {
            ui::MsgBox(QStringLiteral("There have not been any quota changes made to this "
                                      "customer."),
                       ui::vbInformation | ui::vbOKOnly, QStringLiteral("Quota History Not Found"));
            return;
        }
        for (; !rs.eof(); rs.moveNext()) {
            // Rows() counts the heading, so it is also the index of the row about to be added: 1
            // at first, which setRows(2) then makes writable.
            const int row = flgHistory->Rows();
            flgHistory->setRows(row + 1);
            for (int col = 0; col < 8; ++col)
                flgHistory->setTextMatrix(row, col, quotedb::fieldText(rs.field(kColumns[col])));
        }
    });
    // Back on the heading while the flag is still set, so no line starts out highlighted.
    flgHistory->setCurrentCell(0, 0);
    m_bolLoading = false;
}

QString frmQuotaHistory::Return_QuoteNumber(const QString& pQID) {
    // An id that is not a number becomes 0 through toInt() and is looked up as 0. The empty
    // QString is the result when the query fails.
    return modGeneral::reporter().run(
        QStringLiteral("frmQuotaHistory.Return_QuoteNumber"), QString(), [&] {
            adodb::Recordset rs = quotedb::open(
                quotedb::text("SELECT QuoteNumber FROM Quote WHERE QuoteID = ?",
                              {{"QID", adodb::DataType::Integer, 0, pQID.trimmed().toInt()}}));
            if (rs.eof()) return QString();
            return runtime::toText(rs.value("QuoteNumber")).trimmed();
        });
}
