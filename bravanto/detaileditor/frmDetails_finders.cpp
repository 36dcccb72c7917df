// The finder buttons of a line (unit, price, cost, price list, location, category), the ship
// date calendar and box, and a category's default price list.
#include "frmDetails.h"
#include "frmDetails_support.h"

#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "common/NumberDisplay.h"
#include "editbox/TeskEditbox.h"
#include "platform/erp/View.h"
#include "platform/runtime/Dates.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Popup.h"
#include "platform/ui/Twips.h"
#include "roravado/BV_APF.h"
#include "vevovado/SQLFinder.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace detaileditor;

namespace {

const QString kRegistry = QStringLiteral("Corvanel\\Bravanto");

// The line has an item to look units, prices and costs up for; else the user is told.
bool lineHasItem() {
    // Each kind of item is recognised by its own key: type 31 needs an ItemID above 0, type 30 a
    // code in APItem that is not blank. A key left over from the other kind does not count.
    const bool own = lineInt("ItemID") > 0 && lineInt("deIType") == 31;
    const bool erp = lineInt("deIType") == 30 && !lineText("APItem").trimmed().isEmpty();
    if (own || erp) return true;
    ui::MsgBox(QStringLiteral("An Item must be selected first. Please select an Item."),
               ui::vbExclamation | ui::vbOKOnly, QStringLiteral("Missing Information"));
    return false;
}

double leadingNumber(const QString& text) {
    QString t = text;
    return common::Return_NumberValue(t);
}

} // namespace

// A code chosen by a finder: the test's function when set, else the ERP finder library's.
QString frmDetails::chooseCode(const QString& kind, const std::function<void(BV_APF&)>& find) {
    // When codeFinder is set, find is not called at all, so anything it would have captured from
    // the finder stays unset. Callers take an empty code as nothing chosen.
    if (codeFinder) return codeFinder(kind).trimmed();
    BV_APF finder;
    find(finder);
    return finder.Result1().trimmed();
}

// Does the work of txtQuanUOM_Validate for a unit picked from a list: unit and factor are stored
// together, then the line is repriced and redrawn. The chosen unit gets no further check.
void frmDetails::gkbQuanUOM_Click() {
    if (!lineHasItem()) return;
    ui::HourglassGuard hourglass;
    modGeneral::reporter().run(QStringLiteral("frmDetails.gkbQuanUOM_Click"), [&] {
        const bool erp = isErpItem();
        double factor = 0;
        QString unit;
        if (erp) {
            QString factorText;
            unit = chooseCode(QStringLiteral("UOM"), [&](BV_APF& f) {
                f.FindAP_UOM(currentSession(), kRegistry, g_bolWinXP, lineText("APItem"));
                // The factor is the finder's second result and must be read here, as the finder is
                // local to chooseCode and gone once that returns.
                factorText = f.Result2();
            });
            // With codeFinder set the function above did not run and factorText is empty, so the
            // factor is looked up from the unit instead.
            factor = codeFinder ? modGeneral::Return_APFactor(lineText("APItem"), unit)
                                : leadingNumber(factorText);
        } else if (codeFinder) {
            unit = codeFinder(QStringLiteral("UOM")).trimmed();
        } else {
            SQLFinder finder;
            int kind = eMSUofM;
            long item = lineInt("ItemID");
            finder.Find_UofM(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine, kind,
                             item);
            unit = finder.Result1().trimmed();
        }
        // Nothing chosen, or the unit the line already has: the line, its price and the changed
        // mark stay as they are.
        if (unit.isEmpty() || unit == lineText("deUofM")) return;
        // For these items the factor is looked up only once a new unit is known.
        if (!erp) factor = modGeneral::Return_BVConvFactor(lineInt("ItemID"), unit);
        txtQuanUOM->setText(unit);
        g_rsDetails.setValue("deUofM", unit);
        g_rsDetails.setValue("deConvFactor", factor);
        repriceLine(g_udtQuote.quCurCode.trimmed());
        Calculate_DetailTotal();
        if (erp) Display_LocationDetails();
        markChanged();
    });
}

void frmDetails::gkbUnitPrice_Click() {
    ui::HourglassGuard hourglass;
    if (!lineHasItem()) return;
    modGeneral::reporter().run(QStringLiteral("frmDetails.gkbUnitPrice_Click"), [&] {
        // The quote's currency counts only with g_bolMultiCurrIC set; otherwise, or when it is
        // blank, prices are sought in the company's home currency.
        QString currency = g_bolMultiCurrIC ? g_udtQuote.quCurCode.trimmed() : QString();
        if (currency.isEmpty()) currency = currentSession().company().homeCurrency;
        // -1 stands for no price chosen, so a price of 0 can still be taken.
        double price = -1;
        if (amountFinder) {
            price = amountFinder(QStringLiteral("Price"));
        } else {
            SQLFinder finder;
            QString unit = lineText("deUofM").trimmed();
            QString priceList = lineText("dePriceList").trimmed();
            float factor = float(lineNumber("deConvFactor"));
            if (isErpItem()) {
                int kind = eMSUnitPrice;
                QString item = lineText("APItem").trimmed();
                finder.Find_UnitPrice(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine,
                                      kind, unit, item, currency, priceList, factor);
            } else {
                int kind = eMSBVPrice;
                long item = lineInt("ItemID");
                finder.Find_BVPrice(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine,
                                    kind, item, priceList, currency, unit, factor);
            }
            price = finder.ResultAmt();
        }
        // Compared in single precision, so that a difference in the last digits of a double is not
        // taken for a new price. 12.1 held as a float and widened differs from the double 12.1,
        // but the two are equal once both are floats.
        if (price == -1 || float(price) == float(leadingNumber(lmeUnitPrice->text()))) return;
        // Rounded to the window currency's decimals: with two decimals, 12.346 is stored as 12.35.
        g_rsDetails.setValue("deQuotedPrice",
                             common::roundDecimals(price, currencyDecimals(m_strCurrency)));
        // A price picked here counts as set by hand, so repriceLine will not replace it when the
        // quantity or unit changes later.
        g_rsDetails.setValue("deManualPrice", 1);
        markChanged();
        Calculate_ProfitMargin();
        Calculate_DetailTotal();
    });
}

void frmDetails::gkbCost_Click() {
    if (!lineHasItem()) return;
    modGeneral::reporter().run(QStringLiteral("frmDetails.gkbCost_Click"), [&] {
        double cost = -1;
        if (amountFinder) {
            cost = amountFinder(QStringLiteral("Cost"));
        } else {
            SQLFinder finder;
            QString item = lineText("APItem").trimmed();
            QString priceList = lineText("dePriceList").trimmed();
            if (isErpItem()) {
                QString currency = m_strCurrency;
                modGeneral::bvPriceLine line = priceLine();
                // Costs of an ERP item are looked up in the base unit of its price list; the
                // line's own unit serves when there is none.
                QString unit =
                    modGeneral::Return_BaseUnit(item, priceList, currency, true, QString(), line)
                        .trimmed();
                takePriceList(line);
                if (unit.isEmpty()) unit = lineText("deUofM").trimmed();
                QString location = lineText("deLocation").trimmed();
                int kind = eMSCost;
                finder.Find_Cost(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine, kind,
                                 item, unit, location);
            } else {
                int kind = eMSBVCost;
                long id = lineInt("ItemID");
                finder.Find_BVCost(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine,
                                   kind, id, item, m_strCurrency, priceList);
            }
            cost = finder.ResultAmt();
        }
        // The same test as for the price: -1 means nothing was chosen, and a cost equal to the one
        // shown in single precision changes nothing.
        if (cost == -1 || float(cost) == float(leadingNumber(lmeCost->text()))) return;
        g_rsDetails.setValue("deCost",
                             common::roundDecimals(cost, currencyDecimals(g_udtQuote.quCurCode)));
        // The cost does not enter the figures that lineInput gathers, so profit and margin are the
        // only ones to redraw.
        Calculate_ProfitMargin();
        markChanged();
    });
}

// A new price list on the line: its pricing unit, and its price unless set by hand.
void frmDetails::applyPriceList(const QString& priceList) {
    // Stored before anything else, as the pricing factor and repriceLine read the list back from
    // the line. The changed mark is left to the callers: codeBox_Validate sets it before this
    // call, gkbPriceList_Click after it.
    g_rsDetails.setValue("dePriceList", priceList);
    lmePriceList->setText(priceList);
    QString unit;
    if (isErpItem()) {
        QString currency = m_strCurrency;
        modGeneral::bvPriceLine line = priceLine();
        unit = modGeneral::Return_BaseUnit(lineText("APItem"), priceList, currency, true, QString(),
                                           line)
                   .trimmed();
        takePriceList(line);
    } else {
        unit = modGeneral::Return_BVBaseUnit(lineInt("ItemID")).trimmed();
    }
    // An item without a pricing unit shows the line's own unit.
    if (unit.isEmpty()) unit = lineText("deUofM").trimmed();
    lblPriceUOM->setText(' ' + unit);
    // Priced in the window's currency, as its pricing unit was found.
    repriceLine(m_strCurrency);
    Calculate_DetailTotal();
}

void frmDetails::gkbPriceList_Click() {
    if (!lineHasItem()) return;
    ui::HourglassGuard hourglass;
    modGeneral::reporter().run(QStringLiteral("frmDetails.gkbPriceList_Click"), [&] {
        const QString list = chooseCode(QStringLiteral("PriceList"), [](BV_APF& f) {
            f.FindAP_PriceList(currentSession(), kRegistry, g_bolWinXP);
        });
        // Leaving the finder without a choice keeps the old list and does not mark the line.
        if (list.isEmpty()) return;
        applyPriceList(list);
        markChanged();
    });
}

void frmDetails::gkbLocation_Click() {
    ui::HourglassGuard hourglass;
    modGeneral::reporter().run(QStringLiteral("frmDetails.gkbLocation_Click"), [&] {
        const QString location = chooseCode(QStringLiteral("Location"), [](BV_APF& f) {
            f.FindAP_Location(currentSession(), kRegistry, g_bolWinXP);
        });
        if (location.isEmpty()) return;
        lmeLocation->setText(location);
        // Must come before checkStock, which reads deLocation from the line. No item is asked for
        // first: a location may be set on a line without one, and checkStock returns by itself
        // unless the item is an ERP item.
        g_rsDetails.setValue("deLocation", location);
        checkStock(detailfigures::StockEntry::Location);
        Display_LocationDetails();
        markChanged();
    });
}

void frmDetails::gkbCategory_Click() {
    ui::HourglassGuard hourglass;
    modGeneral::reporter().run(QStringLiteral("frmDetails.gkbCategory_Click"), [&] {
        const QString category = chooseCode(QStringLiteral("Category"), [](BV_APF& f) {
            f.FindAP_Category(currentSession(), kRegistry, g_bolWinXP);
        });
        if (category.isEmpty()) return;
        lmeCategory->setText(category);
        // Only the category is stored; the line keeps its price list and its price.
        g_rsDetails.setValue("deCategory", category);
        markChanged();
    });
}

// The category's default price list, "" when it has none.
QString frmDetails::Fetch_PriceListDefault(const QString& category) {
    // A blank category is answered without opening the view.
    if (category.trimmed().isEmpty()) return QString();
    return modGeneral::reporter().run(
        QStringLiteral("frmDetails.Fetch_PriceListDefault"), QString(), [&] {
            auto v = currentSession().openView(QStringLiteral("IC0210"), QStringLiteral("IC"));
            // The key is set before the read. A category that is not found gives the same empty
            // text as one without a default, and codeBox_Validate then leaves the price list box
            // alone.
            v->put("CATEGORY", category.trimmed());
            if (!v->read()) return QString();
            return runtime::toText(v->get("DEFPRICLST")).trimmed();
        });
}

// ---- Ship date.

void frmDetails::gkbShip_Click() {
    // Made on the first click and kept for later ones. Connecting in here, once, keeps a picked
    // day from being handled several times. The window is its parent, so Qt deletes the calendar
    // with it.
    if (!mvwDetail) {
        mvwDetail = new QCalendarWidget(this);
        mvwDetail->setObjectName(QStringLiteral("mvwDetail"));
        connect(mvwDetail, &QCalendarWidget::clicked, this,
                [this](QDate date) { mvwDetail_DateClick(date); });
        ui::hideWhenFocusLeaves(*mvwDetail);
    }
    // A widget's position is relative to its parent, so the frame's offset is added to the box's.
    // Adding the box's height puts the calendar right below it; only the size is taken from
    // twipsRect.
    const QPoint at = fraItem->pos() + lmeShip->pos() + QPoint(0, lmeShip->height());
    mvwDetail->setGeometry(QRect(at, ui::twipsRect(0, 0, 2670, 2310).size()));
    const QDate ship = g_rsDetails.value("deShipDate").toDate();
    // A missing date, or one in 1900 or earlier, opens the calendar on today: 1 January 1900 is
    // treated as no date.
    mvwDetail->setSelectedDate(ship.isValid() && ship.year() > 1900 ? ship : QDate::currentDate());
    mvwDetail->raise();
    mvwDetail->show();
    // The calendar needs the focus first, since it is losing the focus that hides it.
    mvwDetail->setFocus();
}

void frmDetails::mvwDetail_DateClick(const QDate& date) {
    // The day is stored at its start, without a time, just as lmeShip_Validate does for a typed
    // date.
    g_rsDetails.setValue("deShipDate", date.startOfDay());
    QVariant shown = date;
    const QString text = modGeneral::Display_Date(shown);
    // The box's change marks the line: the day already shown changes nothing.
    if (lmeShip->text() != text) {
        lmeShip->setText(text);
        markChanged();
    }
    // The focus moves before the calendar is hidden; otherwise Qt would pass it on to a widget of
    // its own choosing.
    lmeShip->setFocus();
    mvwDetail->hide();
}

bool frmDetails::lmeShip_Validate() {
    const QString text = lmeShip->text().trimmed();
    // An emptied box is accepted, but the stored ship date stays; clearing the text does not clear
    // the date.
    if (!m_bolValueChanged || text.isEmpty()) return true;
    const std::optional<QDateTime> date = runtime::toDateTime(text);
    if (date && date->isValid()) {
        // A typed time is dropped: 14:30 on a day is stored as the start of that day.
        g_rsDetails.setValue("deShipDate", date->date().startOfDay());
        markChanged();
        return true;
    }
    // The stored date replaces text that cannot be read, and Save stays off until a later change
    // is accepted.
    QVariant stored = g_rsDetails.value("deShipDate");
    lmeShip->setText(modGeneral::Display_Date(stored));
    lmeShip->selectAll();
    gkbSave->setEnabled(false);
    return false;
}
