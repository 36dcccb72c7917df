// The open quote's lines: loading them into g_rsDetails, the page fill of the detail grid and
// the refresh of a line from its ERP item.
#include "QuoteAmounts.h"
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/pricing/modGeneral_pricing.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/modGeneral_customer.h"
#include "bravanto/quotedata/modGeneral_quote.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "common/NumberDisplay.h"
#include "editbox/TeskEditbox.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>
#include <QScopeGuard>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace {

QString text(const char* column) {
    return runtime::toText(g_rsDetails.value(QLatin1String(column)));
}

double number(const char* column) {
    return runtime::toNumber(g_rsDetails.value(QLatin1String(column)));
}

bool blank(const char* column) {
    return text(column).trimmed().isEmpty();
}

adodb::Field detailField(const char* name) {
    return g_rsDetails.field(QLatin1String(name));
}

QString text(const adodb::Field& field) {
    return runtime::toText(field.value());
}

double number(const adodb::Field& field) {
    return runtime::toNumber(field.value());
}

bool blank(const adodb::Field& field) {
    // Asked of several columns of every line when a quote is loaded: a text is looked at as
    // it is, without a trimmed copy.
    const QVariant value = field.value();
    if (value.typeId() == QMetaType::QString) {
        const QString& stored = *static_cast<const QString*>(value.constData());
        return std::all_of(stored.cbegin(), stored.cend(), [](QChar c) { return c.isSpace(); });
    }
    return runtime::toText(value).trimmed().isEmpty();
}

// The columns the line loading reads on every line, found by name once per load.
struct LoadFields {
    adodb::Field line = detailField("Line");
    adodb::Field priceList = detailField("dePriceList");
    adodb::Field shipDate = detailField("deShipDate");
    adodb::Field price = detailField("deQuotedPrice");
    adodb::Field conv = detailField("deConvFactor");
    adodb::Field quantity = detailField("deQuantity");
    adodb::Field discount = detailField("deDiscount");
    adodb::Field discPer = detailField("deDiscPer");
    std::array<std::optional<adodb::Field>, 5> taxClass;
    std::array<std::optional<adodb::Field>, 5> taxIncl;

    LoadFields() {
        static const char* const classes[] = {"deTaxClass1", "deTaxClass2", "deTaxClass3",
                                              "deTaxClass4", "deTaxClass5"};
        static const char* const flags[] = {"deTaxIncl1", "deTaxIncl2", "deTaxIncl3", "deTaxIncl4",
                                            "deTaxIncl5"};
        for (std::size_t k = 0; k < 5; ++k) {
            taxClass[k] = detailField(classes[k]);
            taxIncl[k] = detailField(flags[k]);
        }
    }
};

// The comments cell's mark: a small box, ticked when the line has comments. Drawn once of each
// kind; every line shown takes one.
QPixmap commentMark(bool checked) {
    const QString key = checked ? QStringLiteral("bravanto/commentMark/1")
                                : QStringLiteral("bravanto/commentMark/0");
    QPixmap mark;
    if (QPixmapCache::find(key, &mark)) return mark;
    mark = QPixmap(13, 13);
    mark.fill(Qt::white);
    {
        QPainter p(&mark);
        p.drawRect(0, 0, 12, 12);
        if (checked) {
            p.setPen(QPen(Qt::black, 2));
            p.drawLine(3, 6, 5, 9);
            p.drawLine(5, 9, 10, 3);
        }
    }
    QPixmapCache::insert(key, mark);
    return mark;
}

// Quantity cells: empty for no quantity, else as quantities show.
QString quantityText(double quantity, double value) {
    if (quantity == 0) return QString();
    return frmMain::quantityShown(value);
}

// Tax-included flags of the authorities that have a class, "0" when blank.
void completeTaxFlags(const LoadFields& f) {
    for (std::size_t k = 0; k < 5; ++k) {
        if (blank(*f.taxClass[k])) continue;
        adodb::Field flag = *f.taxIncl[k];
        if (blank(flag)) flag.setValue(QStringLiteral("0"));
    }
}

} // namespace

// Four decimals where the ERP takes fractional quantities, else the plain number.
QString frmMain::quantityShown(double quantity) {
    return g_bolFractQty ? modGeneral::Format_Decimals(quantity, 4).trimmed()
                         : runtime::numberText(quantity);
}

int frmMain::Return_TwipsFromPixels(int pixels) const {
    return int(std::nearbyint(double(pixels) * ui::pixelsToTwips(1000) / 1000.0));
}

QString frmMain::fillCurrency() const {
    QString currency = g_bolMultiCurrIC ? g_udtQuote.quCurCode.trimmed() : QString();
    if (currency.isEmpty() && g_objSession) currency = g_objSession->company().homeCurrency;
    return currency;
}

void frmMain::setPaging() {
    const int lines = modGeneral::Records_Exist(g_rsDetails) ? g_rsDetails.recordCount() : 0;
    if (m_lngPageRows < 1 || lines <= m_lngPageRows) {
        m_lngPageCount = 0;
        vsbMain->hide();
        return;
    }
    m_lngPageCount = (lines + m_lngPageRows - 1) / m_lngPageRows;
    const QSignalBlocker quiet(vsbMain);
    vsbMain->setMinimum(1);
    vsbMain->setMaximum(lines - m_lngPageRows + 1);
    vsbMain->setPageStep(m_lngPageRows);
    vsbMain->setValue(qBound(1, m_lngTopRecord, vsbMain->maximum()));
    vsbMain->show();
}

bool frmMain::Get_DetailRecordset(int QuoteID, const QString& Currency) {
    return modGeneral::reporter().run("frmMain.Get_DetailRecordset", false, [&] {
        g_rsDetails =
            quotedb::open({"sprDetailAll",
                           "SELECT * FROM Details WHERE QuoteID = ? ORDER BY QuoteID, Line",
                           {{"QID", adodb::DataType::Integer, 0, QuoteID}}},
                          adodb::LockType::Optimistic);
        g_rsDetails.setUpdateTable("Details");
        if (g_rsDetails.bof() && g_rsDetails.eof()) {
            Remove_CommentTextBoxes();
            g_rsDetails = adodb::Recordset();
            return false;
        }
        // Still attached: every line corrected below, and the renumbering, are stored as made.
        const int count = g_rsDetails.recordCount();
        pdsMain->setProgressMax(count);
        pdsMain->setProgressValue(0);
        const QString quoteCurrency = g_udtQuote.quCurCode.trimmed();
        ui::PacedProgress progress(*pdsMain);
        const LoadFields f;
        for (g_rsDetails.moveFirst(); !g_rsDetails.eof(); g_rsDetails.moveNext()) {
            const int position = g_rsDetails.absolutePosition();
            if (runtime::toLong(f.line.value()) != position) {
                short at = short(position);
                modGeneral::Reset_DetailLineNum(at);
                g_rsDetails.setAbsolutePosition(position);
            }
            if (progress.due())
                progress.show(QStringLiteral("Fetching and Preparing Detail record %1 of %2.")
                                  .arg(position)
                                  .arg(count),
                              position);
            if (blank(f.priceList)) {
                QString currency = quoteCurrency;
                Fetch_ItemDetails(currency, 1);
            }
            if (f.shipDate.isNull()) {
                adodb::Field shipDate = f.shipDate;
                shipDate.setValue(g_udtQuote.quDateShip);
            }
            if (blank(*f.taxClass[0])) {
                modGeneral::Get_APItemTaxes();
            } else if (blank(*f.taxIncl[0])) {
                adodb::Field incl = *f.taxIncl[0];
                incl.setValue("0");
            }
            completeTaxFlags(f);
            const double gross = number(f.price) * number(f.conv) * number(f.quantity);
            const double discount = number(f.discount);
            if (discount > 0 && number(f.discPer) == 0 && gross != 0) {
                adodb::Field discPer = f.discPer;
                discPer.setValue(common::roundDecimals(100 * discount / gross, 5));
            }
            if (g_rsDetails.editPending()) g_rsDetails.update();
        }
        g_rsDetails.disconnect();
        QString currency = g_bolMultiCurrIC ? Currency.trimmed() : QString();
        if (currency.isEmpty()) currency = fillCurrency();
        showDetailPage(currency);
        g_rsDetails.moveFirst();
        return true;
    });
}

void frmMain::showLinesKeepingPrices() {
    m_bolKeepLinePrices = true;
    showDetailPage(fillCurrency());
    m_bolKeepLinePrices = false;
}

namespace {
QVariantList linePrices() {
    QVariantList prices;
    if (!modGeneral::Records_Exist(g_rsDetails)) return prices;
    adodb::Recordset rows = g_rsDetails.clone();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        prices << rows.value("deQuotedPrice");
    return prices;
}
} // namespace

bool frmMain::showLines() {
    const QVariantList before = linePrices();
    showDetailPage(fillCurrency());
    return linePrices() != before;
}

// The grid rebuilt from its heading with the first page of g_rsDetails.
void frmMain::showDetailPage(QString currency) {
    m_bolLoading = true;
    m_lngTopRecord = 1;
    setPaging();
    Remove_CommentTextBoxes();
    Hide_FloatingControls();
    msfgMain->setRedraw(false);
    // Headed afresh unless the opening of the quote has just cleared and headed it.
    if (!std::exchange(m_bolDetailGridCleared, false) || msfgMain->Rows() != 2) {
        msfgMain->setRows(2); // as the headings leave it: no row past them is emptied first
        msfgMain->Clear();
        setDetailHeadings();
    }
    const bool lines = modGeneral::Records_Exist(g_rsDetails);
    msfgMain->setRows(lines ? 1 : 2);
    msfgMain->setRedraw(true);
    if (lines) Fill_MainGrid(m_lngTopRecord, m_lngPageRows, currency);
    m_bolLoading = false;
}

namespace {
// What one fill looks up per item: rows of the same item, price list and currency share it.
struct ItemLookup {
    double factor = 1;
    QString unit;
    QString formatted;
};
struct ItemLookups {
    // An edited line's amounts take the factor of its own kind of item, as the totals do; the
    // page fill takes the ERP's for any line naming an item number.
    bool byItemType = false;
    QHash<QString, ItemLookup> items;
    QuoteAmounts amounts;
    WrittenTexts<std::pair<quint64, int>> decimals;
    WrittenTexts<quint64> quantities;
    WrittenTexts<QDate> days;

    QString decimalsText(double value, int count) {
        return decimals({bitsOf(value), count},
                        [&] { return modGeneral::Format_Decimals(value, count); });
    }
    // As quantityText gives it.
    QString quantity(double quantity, double value) {
        if (quantity == 0) return QString();
        return quantities(bitsOf(value), [&] { return quantityText(quantity, value); });
    }
    // As Display_Date shows the value; only a stored day is kept.
    QString day(const QVariant& value) {
        const int type = value.typeId();
        if (type != QMetaType::QDate && type != QMetaType::QDateTime) {
            QVariant shown = value;
            return modGeneral::Display_Date(shown);
        }
        const QDate date = type == QMetaType::QDate ? value.toDate() : value.toDateTime().date();
        return days(date, [&] {
            QVariant shown = value;
            return modGeneral::Display_Date(shown);
        });
    }
};

ItemLookup lookUpItem(QString& currency, bool byItemType) {
    using namespace modGeneral;
    const QString apItem = text("APItem").trimmed();
    const QString priceList = text("dePriceList").trimmed();
    const bool erpItem = runtime::toLong(g_rsDetails.value("deIType")) == 30;
    const int itemId = int(runtime::toLong(g_rsDetails.value("ItemID")));
    bvPriceLine line;
    line.deConvFactor =
        runtime::isNull(g_rsDetails.value("deConvFactor")) ? 1 : number("deConvFactor");
    line.deLocation = text("deLocation");
    ItemLookup found;
    const bool erpFactor = !apItem.isEmpty() && (erpItem || !byItemType);
    const double factor = erpFactor
                              ? Return_BaseConvFactor(apItem, priceList, currency, false, line)
                              : Return_BVBaseConvFactor(itemId);
    found.factor = factor == 0 ? 1 : factor;
    found.unit = erpItem ? Return_BaseUnit(apItem, priceList, currency, false, QString(), line)
                         : Return_BVBaseUnit(itemId);
    found.formatted = erpItem ? Return_FormatItem(apItem) : apItem;
    return found;
}

// The columns of g_rsDetails a row's texts read, found by name once per fill.
struct RowFields {
    adodb::Field line = detailField("Line");
    adodb::Field itype = detailField("deIType");
    adodb::Field itemId = detailField("ItemID");
    adodb::Field apItem = detailField("APItem");
    adodb::Field priceList = detailField("dePriceList");
    adodb::Field location = detailField("deLocation");
    adodb::Field unit = detailField("deUofM");
    adodb::Field desc = detailField("deDesc");
    adodb::Field custItem = detailField("deCustItem");
    adodb::Field quantity = detailField("deQuantity");
    adodb::Field transferred = detailField("deQtyTransfer");
    adodb::Field price = detailField("deQuotedPrice");
    adodb::Field conv = detailField("deConvFactor");
    adodb::Field discount = detailField("deDiscount");
    adodb::Field cost = detailField("deCost");
    adodb::Field shipDate = detailField("deShipDate");
    adodb::Field category = detailField("deCategory");
    adodb::Field weight = detailField("deWeight");
    adodb::Field leadTime = detailField("deLeadTime");
    adodb::Field dtype = detailField("deDType");
    adodb::Field hasComment = detailField("deHasItemCom");
};

// The texts of an item line's cells 0 to 25, from the current line.
QStringList itemRowTexts(const RowFields& f, QString& currency, ItemLookups& lookups) {
    using namespace modGeneral;
    const QString apItem = text(f.apItem).trimmed();
    const QString priceList = text(f.priceList).trimmed();
    const QString itype = text(f.itype);
    const bool erpItem = runtime::toLong(f.itype.value()) == 30;
    const QString location = text(f.location);
    const QString key =
        QStringList{itype, text(f.itemId), apItem, priceList, currency, location}.join(QChar(0x1f));
    auto it = lookups.items.find(key);
    if (it == lookups.items.end())
        it = lookups.items.insert(key, lookUpItem(currency, lookups.byItemType));
    const double factor = it->factor;
    QString unit = it->unit.trimmed();
    const QString lineUnit = text(f.unit).trimmed();
    if (unit.isEmpty()) unit = lineUnit;

    const double quantity = number(f.quantity);
    const double transferred = number(f.transferred);
    const double price = number(f.price);
    const double conv = number(f.conv);
    const double discount = number(f.discount);
    const double cost = f.cost.isNull() ? -1 : number(f.cost);
    const double total = quantity * price * (conv / factor);

    QStringList cells;
    cells.reserve(26);
    cells << text(f.line) << QStringLiteral("Item")
          << (erpItem ? QStringLiteral("Sage Accpac") : QStringLiteral("Bravanto")) << it->formatted
          << (f.custItem.isNull() ? QString()
                                  : Return_MappedCustItem(apItem, g_udtQuote.AccPacID).trimmed())
          << text(f.desc).trimmed() << lookups.quantity(quantity, quantity)
          << lookups.quantity(quantity, transferred)
          << lookups.quantity(quantity, quantity - transferred) << lineUnit
          << lookups.amounts(erpItem || lookups.byItemType ? price * (conv / factor) : price * conv)
          << unit << lookups.amounts(price) << lookups.amounts(total)
          << (total == 0 ? QStringLiteral("0.00000")
                         : lookups.decimalsText(100 * discount / total, 5))
          << lookups.amounts(discount) << lookups.amounts(total - discount)
          << (cost >= 0 ? lookups.amounts(cost) : QString())
          << (cost >= 0 ? lookups.amounts(price - cost) : QString())
          << (cost >= 0 && price > 0 ? lookups.decimalsText(100 * (price - cost) / price, 2) + "%"
                                     : QString())
          << lookups.day(f.shipDate.value()) << priceList << location.trimmed()
          << text(f.category).trimmed()
          << lookups.decimalsText(number(f.weight) * quantity * conv, 4)
          << text(f.leadTime).trimmed();
    return cells;
}
} // namespace

void frmMain::showLineRow(int row, QString& currency, bool itemCells) {
    ItemLookups lookups;
    lookups.byItemType = true;
    const QStringList cells = itemRowTexts(RowFields(), currency, lookups);
    // The item number, customer item and description stay as the item's entry showed them.
    for (int c = itemCells ? 0 : 6; c < cells.size(); ++c)
        msfgMain->setTextMatrix(row, c, cells.at(c));
}

void frmMain::Fill_MainGrid(int& firstLine, const int& pageRows, QString& currency) {
    if (firstLine < 1) firstLine = 1;
    ui::HourglassGuard wait;
    ui::FlexGrid& grid = *msfgMain;
    const auto finish = [&] { pdsMain->setProgressValue(0); };
    // The fill moves the current cell from code: no validation, no editor.
    std::optional<ui::GridEditor::Loading> filling;
    if (m_detailEditor) filling.emplace(*m_detailEditor);
    modGeneral::reporter().run("frmMain.Fill_MainGrid", [&] {
        if (!modGeneral::Records_Exist(g_rsDetails)) return;
        const int records = g_rsDetails.recordCount();
        // Rows are added in line order only, so a jump past the rows held continues from them.
        int first = firstLine;
        if (first > grid.Rows()) first = qMin(grid.TopRow() + m_lngPageRows, grid.Rows());
        const int last = g_bolAutoTransfer ? records : firstLine + pageRows;
        const bool configure2 = quotestore::defaultsInt("Configure") == 2;
        ItemLookups lookups;
        const RowFields fields;
        QHash<QString, bool> inactiveItems;
        if (configure2) modGeneral::Get_QuotaCategory();
        ui::PacedProgress progress(*pdsMain);
        // Painted a few times a second; the last line brought in is told once the page is in.
        int lastLoaded = 0;
        const auto loadedText = [&](int line) {
            return QStringLiteral("Loading Detail record %1 of %2.").arg(line).arg(records);
        };
        const auto tellLast = qScopeGuard([&] {
            if (lastLoaded == 0) return;
            const QString text = loadedText(lastLoaded);
            if (pdsMain->panelText(1) != text) pdsMain->setPanelText(1, text);
        });
        grid.setRedraw(false);
        for (int i = first; i <= last; ++i) {
            pdsMain->setProgressMax(qMax(1, firstLine + pageRows - first));
            if (i > records) break; // no line to show: nothing is shown, nothing said
            if (i > grid.Rows() - 1) {
                lastLoaded = i;
                if (progress.due()) progress.show(loadedText(i), i - first + 1);
                g_rsDetails.setAbsolutePosition(i);
                const int dtype = int(runtime::toLong(fields.dtype.value()));
                if (dtype == 20) refreshLineItem(currency);
                if (runtime::toLong(fields.line.value()) != i) {
                    short at = short(i);
                    modGeneral::Reset_DetailLineNum(at);
                    g_rsDetails.setAbsolutePosition(i);
                }
                if (dtype == 21) {
                    grid.AddItem(text(fields.line) + "\tComment\t");
                    m_bolLoading = true;
                    grid.setCurrentCell(i, 2);
                    grid.setCellBackColor(QColor());
                    layCommentBox(i);
                    m_bolLoading = false;
                    m_bolDetailChanged = false;
                    continue;
                }
                const QStringList cells = itemRowTexts(fields, currency, lookups);
                if (configure2 && text(fields.category).trimmed() == "NTC") m_bolNTCItem = true;
                grid.AddItem(cells);
                m_bolLoading = true;
                // An item's inactive mark is read once per fill.
                const QString item = text(fields.apItem).trimmed();
                auto known = inactiveItems.find(item);
                if (known == inactiveItems.end())
                    known = inactiveItems.insert(item, !item.isEmpty() &&
                                                           modGeneral::Verify_ActiveItem(item));
                // The row's cells are marked where they are; the row's first cell ends current.
                colourItemCell(i, currency, true, *known, false);
                grid.setCellPictureAt(i, 26,
                                      commentMark(runtime::toBool(fields.hasComment.value())));
                grid.setCurrentCell(i, 0);
                m_bolLoading = false;
                continue;
            }
            if (i == grid.Rows() - 1 && i != first) continue;
            g_rsDetails.setAbsolutePosition(i);
            if (runtime::toLong(fields.dtype.value()) != 21) continue;
            m_bolLoading = true;
            grid.setCurrentCell(i, 2);
            grid.setCellBackColor(QColor());
            layCommentBox(i);
            grid.setCol(0);
            m_bolLoading = false;
            m_bolDetailChanged = false;
        }
        grid.setRedraw(true);
        // The fill's own scroll: the boxes of the page are laid by the fill and its callers.
        const bool loading = std::exchange(m_bolLoading, true);
        if (first <= grid.Rows() - 1) grid.setTopRow(first);
        grid.setLeftCol(0);
        m_bolLoading = loading;
        grid.setFocus();
    });
    msfgMain->setRedraw(true);
    finish();
}

// The program's own item of a line may have gone to the ERP since; else its description and
// price fill the line's blanks.
void frmMain::refreshLineItem(QString& currency) {
    const int itype = int(runtime::toLong(g_rsDetails.value("deIType")));
    if (itype == 30) {
        Fetch_ItemDetails(currency, 0);
        return;
    }
    if (itype != 31) return;
    const int itemId = int(runtime::toLong(g_rsDetails.value("ItemID")));
    adodb::Recordset item = quotedb::open(quotedb::text(
        "SELECT ItemNumber, itDesc, itStockUnit, Exported FROM Items WHERE ItemID = ?",
        {{"ItemID", adodb::DataType::Integer, 0, itemId}}));
    if (item.eof()) return;
    if (runtime::toBool(item.value("Exported"))) {
        g_rsDetails.setValue("ItemID", 0);
        g_rsDetails.setValue(
            "APItem", modGeneral::Remove_Separators(runtime::toText(item.value("ItemNumber"))));
        g_rsDetails.setValue("deIType", 30);
        g_rsDetails.update();
        Fetch_ItemDetails(currency, 0);
        return;
    }
    g_rsDetails.setValue("APItem", runtime::toText(item.value("ItemNumber")).trimmed());
    if (blank("deDesc"))
        g_rsDetails.setValue("deDesc", runtime::toText(item.value("itDesc")).trimmed());
    if (number("deQuotedPrice") == 0)
        g_rsDetails.setValue("deQuotedPrice",
                             modGeneral::Return_BVBasePrice(itemId, currency, text("dePriceList")));
    g_rsDetails.update();
}

bool frmMain::shownTransferred() const {
    return cboStatus->currentText().trimmed() == QLatin1String("Transferred");
}

// A line that lacks nothing, keeps its price and has a unit of its item needs no read of the
// item. Asked of every line a quote opens with: the columns are looked at in place.
bool frmMain::needsItemRead() const {
    const bool keeps = m_bolKeepLinePrices ||
                       runtime::toBool(detailField("deManualPrice").value()) ||
                       shownTransferred() ||
                       (quotestore::defaultsInt("mdCurrentPrice") != 1 &&
                        !runtime::isNull(detailField("deQuotedPrice").value()));
    if (!keeps) return true;
    if (number(detailField("deWeight")) == 0 || number(detailField("deConvFactor")) == 0)
        return true;
    for (const char* column : {"deDesc", "dePriceList", "deUofM", "deCategory", "deLocation",
                               "dePickingSeq", "deTaxClass1"})
        if (blank(detailField(column))) return true;
    // A unit the item no longer knows is brought back to one it does.
    return !modGeneral::Check_ItemUofM(runtime::toText(detailField("APItem").value()).trimmed(),
                                       runtime::toText(detailField("deUofM").value()), 1);
}

void frmMain::Fetch_ItemDetails(QString& currency, short flag) {
    Q_UNUSED(flag); // the load and the page fill do the same work
    const QString apItem = text("APItem").trimmed();
    if (apItem.isEmpty()) return;
    if (!needsItemRead()) return;
    const bool withoutPriceList = blank("dePriceList");
    modGeneral::reporter().run("frmMain.Fetch_ItemDetails", [&] {
        // Lines of one item share its read while the quote is opened.
        const auto item = modGeneral::Read_ERPRecord(
            "IC0310", "IC", {{"ITEMNO", modGeneral::Remove_Separators(apItem)}});
        if (!item) {
            // An item the ERP does not know changes nothing but still gets the line's taxes.
            if (blank("deTaxClass1")) modGeneral::Get_APItemTaxes();
            if (g_rsDetails.editPending()) g_rsDetails.update();
            return;
        }
        // Whether a column was completed that the lines are saved for: a category or a weight
        // alone is not.
        bool marks = false;
        const auto fill = [&marks](const char* column, const QVariant& value, bool marking) {
            if (!blank(column)) return;
            marks = marks || marking;
            if (runtime::toText(value).trimmed().isEmpty()) return;
            g_rsDetails.setValue(QLatin1String(column), value);
        };
        fill("deDesc", runtime::toText(item->get("DESC")).trimmed(), true);
        if (blank("dePriceList")) {
            marks = true;
            QString list = g_udtQuote.quPriceList.trimmed();
            if (list.isEmpty()) list = runtime::toText(item->get("DEFPRICLST")).trimmed();
            if (list.isEmpty()) list = runtime::toText(g_rsDefaults.value("mdDefaultPL")).trimmed();
            if (apItem.startsWith("RRET")) list = QStringLiteral("10");
            g_rsDetails.setValue("dePriceList", list);
        }
        modGeneral::bvPriceLine line;
        line.deConvFactor = number("deConvFactor") == 0 ? 1 : number("deConvFactor");
        line.deLocation = text("deLocation");
        // A unit the item does not know becomes its pricing unit, else its stocking unit.
        if (blank("deUofM") || !modGeneral::Check_ItemUofM(apItem, text("deUofM"), 1)) {
            QString unit = modGeneral::Return_BaseUnit(apItem, text("dePriceList"), currency, false,
                                                       QString(), line);
            if (unit.trimmed().isEmpty()) unit = runtime::toText(item->get("STOCKUNIT")).trimmed();
            marks = true;
            g_rsDetails.setValue("deUofM", unit);
            g_rsDetails.setValue("deConvFactor", modGeneral::Return_APFactor(apItem, unit));
        }
        if (number("deConvFactor") == 0) g_rsDetails.setValue("deConvFactor", 1);
        fill("deCategory", runtime::toText(item->get("CATEGORY")).trimmed(), false);
        if (number("deWeight") == 0) g_rsDetails.setValue("deWeight", item->get("UNITWGT"));
        if (blank("deLocation")) {
            marks = true;
            QString location = modGeneral::Return_DefaultLocation(apItem);
            if (location.trimmed().isEmpty()) location = g_udtQuote.quLocation.trimmed();
            g_rsDetails.setValue("deLocation", location);
        }
        fill("dePickingSeq", runtime::toText(item->get("PICKINGSEQ")).trimmed(), true);

        // A transferred quote keeps the prices it was ordered at.
        const bool transferred = shownTransferred();
        const bool manual = runtime::toBool(g_rsDetails.value("deManualPrice"));
        // Any stored price is kept, 0 included, unless the company asks for current prices; a
        // line stored without a price list at 0 was never priced (an imported order's line).
        const QVariant stored = g_rsDetails.value("deQuotedPrice");
        const bool neverPriced = withoutPriceList && runtime::toNumber(stored) == 0;
        const bool keepPrice =
            m_bolKeepLinePrices || (quotestore::defaultsInt("mdCurrentPrice") != 1 &&
                                    !runtime::isNull(stored) && !neverPriced);
        if (!transferred && !manual && !keepPrice) {
            QString priceList = text("dePriceList");
            const double price = modGeneral::Return_BasePrice(
                apItem, priceList, currency, g_udtQuote.quCustomerType, number("deQuantity"), line);
            if (line.dePriceList) g_rsDetails.setValue("dePriceList", *line.dePriceList);
            if (price != number("deQuotedPrice")) g_rsDetails.setValue("deQuotedPrice", price);
            marks = true;
        }
        if (blank("deTaxClass1")) modGeneral::Get_APItemTaxes();
        if (g_rsDetails.editPending()) g_rsDetails.update();
        if (marks) m_bolDetailChanged = true;
    });
}

void frmMain::showCommentMark(int row, bool checked, bool none) {
    ui::FlexGrid& grid = *msfgMain;
    if (row < 1 || row >= grid.Rows()) return;
    grid.setCellPictureAt(row, 26, none ? QPixmap() : commentMark(checked));
}
