// The colour of a line's Item Number cell: inactive items, items on sale and, in the quota
// variant, prices that leave less than the required mark-up over cost.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/transfer/frmAutoTransfer.h"

#include "common/NumberDisplay.h"
#include "platform/runtime/Null.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"

namespace {

const QColor kBlue = ui::oleColor(0xFF0000);
const QColor kGreen = ui::oleColor(0x00FF00);
const QColor kRed = ui::oleColor(0x0000FF);

QString lineText(const char* column) {
    return runtime::toText(g_rsDetails.value(QLatin1String(column))).trimmed();
}

// A colour setting of the company row; the window background (no colour) when Null. A text
// that is no number is an error: the caller's cell keeps its colour.
std::optional<QColor> settingColour(const char* column) {
    const QVariant value = g_rsDefaults.value(QLatin1String(column));
    if (runtime::isNull(value)) return QColor();
    bool ok = false;
    const qlonglong number = runtime::toText(value).trimmed().toLongLong(&ok);
    if (!ok) throw runtime::Error(13, QStringLiteral("Type mismatch"));
    return ui::oleColor(quint32(number));
}

// The price covers the cost with its mark-up: 10 % over a known cost, else the ERP's recent
// cost check of the totals area.
bool pricePasses(const std::function<bool(const QString&, const QString&, double)>& checkCost) {
    const QString cost = lineText("deCost");
    const double price = runtime::toNumber(g_rsDetails.value("deQuotedPrice"));
    if (cost.isEmpty() || runtime::toNumber(g_rsDetails.value("deCost")) == -1)
        return !checkCost || checkCost(lineText("APItem"), lineText("deLocation"), price);
    const double marked = common::roundDecimals(cost.toDouble() * 1.1, 2);
    return !(marked > common::roundDecimals(price, 2));
}

bool exemptCategory() {
    const QString category = lineText("deCategory");
    return category == QLatin1String("TCI") || modGeneral::Is_QuotaCategory(category);
}

} // namespace

void frmMain::Check_DetailColours(int row) {
    colourItemCell(row, fillCurrency(), true, std::nullopt);
}

// transferReport: an inactive item found during an automatic transfer is reported there and
// fails the quote's transfer instead of being coloured.
void frmMain::colourItemCell(int row, const QString& saleCurrency, bool transferReport,
                             std::optional<bool> knownInactive, bool readCategories) {
    ui::FlexGrid& grid = *msfgMain;
    if (row < 1 || row >= grid.Rows()) return;
    // The item cell is coloured where it is: making it current would end a move under way (Tab
    // from the item number on to the quantity).
    const auto colour = [&grid, row](const QColor& c) { grid.setCellBackColorAt(row, 3, c); };
    const QString item = lineText("APItem");
    const QString priceList = lineText("dePriceList");
    const bool quota = quotestore::defaultsInt("Configure") == 2;
    const auto onSale = [&](const QString& currency) {
        return checkSalePrice && checkSalePrice(currency, item, priceList);
    };
    // The ERP reads its items by their unformatted number.
    const bool inactive =
        knownInactive ? *knownInactive : !item.isEmpty() && modGeneral::Verify_ActiveItem(item);
    // Reported to the transfer instead of coloured: the cell is left as it was.
    const bool reported = inactive && transferReport && g_bolAutoTransfer;
    // The sale test follows only a cell given the window background: not one reported to the
    // transfer, nor one whose inactive colour failed.
    bool plain = false;
    modGeneral::reporter().run("frmMain.Check_DetailColours", [&] {
        if (reported) {
            g_bolAutoTransferError = true;
            if (auto* transfer = findChild<frmAutoTransfer*>()) {
                const QString stars(22, QChar('*'));
                for (const QString& text : {stars, "Item '" + item + "' is inactive.",
                                            QStringLiteral("Quote cannot be transferred."), stars})
                    transfer->Send_Message(text);
            }
        } else {
            const QColor shown = !inactive ? QColor()
                                 : quota   ? kBlue
                                           : *settingColour("idInactiveItemColour");
            colour(shown);
            plain = !shown.isValid();
        }
    });
    modGeneral::reporter().run("frmMain.Check_DetailColours", [&] {
        if (quota) {
            if (readCategories) modGeneral::Get_QuotaCategory();
            if (exemptCategory() || grid.CellBackColorAt(row, 3) == kBlue) return;
            if (pricePasses(checkCost))
                colour(QColor());
            else if (!onSale(saleCurrency))
                colour(kRed);
            else if (!(transferReport && g_bolAutoTransfer))
                colour(kGreen);
            return;
        }
        if (!plain) return;
        if (onSale(g_udtQuote.quCurCode.trimmed())) colour(*settingColour("idSaleItemColour"));
    });
}

bool frmMain::linesNeedAttention() {
    ui::FlexGrid& grid = *msfgMain;
    // Moving from code: no cell check, no editor.
    std::optional<ui::GridEditor::Loading> moving;
    if (m_detailEditor) moving.emplace(*m_detailEditor);
    const bool wasLoading = m_bolLoading;
    m_bolLoading = true;
    bool marked = false;
    for (int row = 1; row < grid.Rows() && !marked; ++row) {
        grid.setCurrentCell(row, 3);
        // The highlight of a protected cell is no mark.
        const QColor colour = grid.CellBackColor();
        marked = colour.isValid() && colour != ui::highlightColour();
    }
    m_bolLoading = wasLoading;
    return marked;
}
