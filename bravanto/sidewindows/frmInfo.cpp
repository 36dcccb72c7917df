#include "frmInfo.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/modGeneral_quota.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_start.h"
#include "bravanto/shell/modStart.h"

#include "platform/erp/View.h"
#include "platform/runtime/Null.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

QPointer<frmInfo> frmInfo::s_open;

namespace {

// How a row's value is made from its field.
enum class Rule {
    Trim,     // the text, trimmed
    Phone,    // the company's phone rule
    CustType, // "0" to "5" as "Base", "A" … "E"; anything else no value
    Date,     // the short date form
};

// One row of a card: its label and where its value comes from in the ERP view and in the
// quote database's own row (nullptr: that source has no such row). A row without either field
// is a separator (or a label of its own).
struct CardLine {
    const char* label;
    const char* erpField;
    const char* ownColumn;
    Rule rule = Rule::Trim;
    const char* ownLabel = nullptr; // the own page's label where it differs
};

const QList<CardLine> kCustomerCard = {
    {"Customer Number:", "IDCUST", "CustomerNumber"},
    {"Short Name:", "TEXTSNAM", "cuShortName"},
    {"Customer Name:", "NAMECUST", "cuFullName"},
    {"Address 1:", "TEXTSTRE1", "cuAddress1"},
    {"Address 2:", "TEXTSTRE2", "cuAddress2"},
    {"Address 3:", "TEXTSTRE3", "cuAddress3"},
    {"Address 4:", "TEXTSTRE4", "cuAddress4"},
    {"City:", "NAMECITY", "cuCity"},
    {"Prov./State:", "CODESTTE", "cuProvState"},
    {"Postal/Zip Code:", "CODEPSTL", "cuPCZip"},
    {"Country:", "CODECTRY", "cuCountry"},
    {"Phone Number:", "TEXTPHON1", "cuPhone", Rule::Phone},
    {"Fax Number:", "TEXTPHON2", "cuFax", Rule::Phone},
    {"Contact:", "NAMECTAC", "cuContact"},
    {"Contact Email:", "EMAIL1", "cuEmail1"},
    {"Customer Email:", "EMAIL2", "cuEmail2"},
    {"", nullptr, nullptr},
    {"Group Code:", "IDGRP", "cuGroupCode"},
    {"Tax Group:", "CODETAXGRP", "cuTaxGroup"},
    {"Customer Type:", "CUSTTYPE", "cuCustType", Rule::CustType},
};

// The address page: the customer card from the name to the contact.
const QList<CardLine> kCustomerAddress = kCustomerCard.mid(2, 12);

// The ERP ship-to location (AR0023) and the quote's own ShipTo row.
const QList<CardLine> kShipToLocation = {
    {"Location Code:", "IDCUSTSHPT", nullptr},
    {"Location:", "NAMELOCN", nullptr},
    {"Ship To Name:", nullptr, "stName"},
    {"Address 1:", "TEXTSTRE1", "stAddress1"},
    {"Address 2:", "TEXTSTRE2", "stAddress2"},
    {"Address 3:", "TEXTSTRE3", "stAddress3"},
    {"Address 4:", "TEXTSTRE4", "stAddress4"},
    {"City:", "NAMECITY", "stCity"},
    {"Prov./State:", "CODESTTE", "stProvState"},
    {"Postal/Zip Code:", "CODEPSTL", "stPCZip"},
    {"Country:", "CODECTRY", "stCountry"},
    {"Phone Number:", "TEXTPHON1", "stPhone", Rule::Phone},
    {"Fax Number:", "TEXTPHON2", "stFax", Rule::Phone},
    {"Contact Name:", "NAMECTAC", "stContact"},
    {"Instructions:", "SPCLINST", nullptr},
};

const QList<CardLine> kItemCard = {
    {"Item Number:", "FMTITEMNO", "ItemNumber"},
    {"Description:", "DESC", "itDesc"},
    {"Structure Code:", "ITEMBRKID", "itStructureCode"},
    {"Category:", "CATEGORY", "itCategory"},
    {"AccountSet:", "CNTLACCT", "itAccountSet"},
    {"Price List:", "DEFPRICLST", "itPriceList"},
    {"Last Maintained:", "DATELASTMN", "itLastMaintained", Rule::Date},
    {"Stock Unit:", "STOCKUNIT", "itStockUnit"},
    {"Picking Sequence:", "PICKINGSEQ", "itPickingSeq", Rule::Trim, "Picking Sqeuence:"},
    {"Comment 1:", "COMMENT1", "itAdditional"},
    {"Comment 2:", "COMMENT2", "itAdditional1"},
    {"Comment 3:", "COMMENT3", "itAdditional2"},
    {"Comment 4:", "COMMENT4", "itAdditional3"},
};

const QStringList kBlankAddress = {
    "Location Code:", "Location:",   "Address 1:",   "Address 2:",       "Address 3:",
    "Address 4:",     "City:",       "Prov./State:", "Postal/Zip Code:", "Country:",
    "Phone Number:",  "Fax Number:", "Contact:",     "Instructions:"};

const QString kRuleLabel = QStringLiteral("-----------------------");
const QString kRuleValue = QStringLiteral("------------");

// Geometry of a mode in twips; the window height without the themed look (it adds 105).
struct Geometry {
    int listHeight;
    int width;
    int closeTop;
    int height;
};
constexpr Geometry kCustomerGeometry{4225, 4905, 4450, 5335};
constexpr Geometry kLocationGeometry{3020, 4905, 3340, 4200};
constexpr Geometry kShipToGeometry{2900, 4905, 3020, 3880};
constexpr Geometry kItemGeometry{2875, 8060, 3100, 4000};
constexpr Geometry kCreditGeometry{2400, 3000, 2530, 3400};
constexpr Geometry kQuotaGeometry{1800, 3000, 1930, 2800};
constexpr Geometry kDesigned{3975, 4815, 4200, 4695};
// The outer frame of a window (title bar and borders) in twips; the rest is its client area.
constexpr int kFrameWidth = 90;
constexpr int kFrameHeight = 405;

QString procedureText(const char* name) {
    return QStringLiteral("frmInfo.") + QLatin1String(name);
}

QString phoneText(const QVariant& value) {
    QString text = runtime::toText(value);
    if (currentSession().company().phoneFormat != 0) return modGeneral::Format_PhoneFax(text);
    return text.trimmed();
}

QString customerType(const QVariant& value) {
    static const QStringList names = {"Base", "A", "B", "C", "D", "E"};
    bool ok = false;
    const int type = runtime::toText(value).trimmed().toInt(&ok);
    if (!ok || type < 0 || type >= names.size()) return QString();
    return names.at(type);
}

QString valueText(const QVariant& value, Rule rule) {
    switch (rule) {
    case Rule::Trim:
        return runtime::toText(value).trimmed();
    case Rule::Phone:
        return phoneText(value);
    case Rule::CustType:
        return customerType(value);
    case Rule::Date: {
        QVariant v = value;
        return modGeneral::Display_Date(v);
    }
    }
    return QString();
}

// Puts the keys and reads the ERP record; false when it is not there, a key its field cannot
// hold included (a cut-down key must never find another record).
bool readByKey(erp::View& view, const QList<QPair<QString, QVariant>>& keys) {
    for (const auto& [field, value] : keys)
        if (!view.canHold(field, value)) return false;
    for (const auto& [field, value] : keys)
        view.put(field, value);
    return view.read();
}

using Source = std::function<QVariant(const char* field)>;

// A location code of blanks is no location.
// A code of blanks is a code: its look-up finds nothing and shows the empty page.
bool hasLocation(const QString& code) {
    return !code.isEmpty();
}

void noLocationBox() {
    ui::MsgBox(QStringLiteral("No Ship To Location details are available."),
               ui::vbExclamation | ui::vbOKOnly, QStringLiteral("Information Missing"));
}

} // namespace

// ---- Window and opening --------------------------------------------------------------------

frmInfo::frmInfo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("View Info"));
    lvwInfo = new QTreeWidget(this);
    lvwInfo->setObjectName(QStringLiteral("lvwInfo"));
    lvwInfo->setColumnCount(2);
    lvwInfo->setHeaderHidden(true);
    lvwInfo->setRootIsDecorated(false);
    lvwInfo->setSelectionMode(QAbstractItemView::NoSelection);
    lvwInfo->setFocusPolicy(Qt::NoFocus);
    gkbClose = new QPushButton(QStringLiteral("&Close"), this);
    gkbClose->setObjectName(QStringLiteral("gkbClose"));
    gkbClose->setToolTip(QStringLiteral("Close the form"));
    connect(gkbClose, &QPushButton::clicked, this, [this] { gkbClose_Click(); });
    applyGeometry(kDesigned.listHeight, kDesigned.width, kDesigned.closeTop, kDesigned.height, -1);
    modGeneral::Set_ButtonStyle(*this);
    // A window of the program, not a dialog: coming back from it activates the quote window,
    // which closes the card.
    modGeneral::Watch_Activation(*this, {});
}

frmInfo::~frmInfo() = default;

frmInfo* frmInfo::current() {
    return ui::openWindow(s_open);
}

frmInfo* frmInfo::Show_Info(const Request& request, QWidget* anchor, bool owned) {
    // The open card takes the request's members and comes to the front; what it shows was
    // built when it loaded and stays.
    if (frmInfo* open = ui::openWindow(s_open)) {
        open->takeRequest(request);
        open->raise();
        return open;
    }
    if (request.CustomerDetails == CreditNoteShipTo && !hasLocation(request.CNShipTo)) {
        noLocationBox();
        return nullptr;
    }
    QWidget* opener = anchor && owned ? anchor->window() : nullptr;
    auto* window = new frmInfo(opener);
    window->takeRequest(request);
    window->Form_Load();
    // A mode the card does not know leaves it as designed, where a new window opens.
    const bool known =
        request.CustomerDetails >= QuoteERPCustomer && request.CustomerDetails <= CreditNoteShipTo;
    if (anchor && known) window->placeBy(anchor);
    s_open = window;
    ui::showModeless(*window, opener);
    return window;
}

void frmInfo::takeRequest(const Request& request) {
    CustomerDetails = request.CustomerDetails;
    APCustomer = request.APCustomer;
    BVCustomer = request.BVCustomer;
    CNShipTo = request.CNShipTo;
}

void frmInfo::gkbClose_Click() {
    close();
}

void frmInfo::applyGeometry(int listHeight, int width, int closeTop, int height, int mode) {
    const int themed = g_bolWinXP && mode >= 0 ? 105 : 0;
    const bool wide =
        mode == ERPItem || mode == OwnItem || mode == CreditSummary || mode == QuotaSummary;
    // The list and Close of these follow the width, which makes room for the whole title.
    if (wide) width = std::max(width, ui::pixelsToTwips(ui::titleBarWidth(*this)) + kFrameWidth);
    // Each mode has a size of its own: the last one fixed must not hold the window to it.
    setFixedSize(ui::twipsToPixels(width - kFrameWidth, Qt::Horizontal),
                 ui::twipsToPixels(height + themed - kFrameHeight, Qt::Vertical));
    const int listWidth = wide ? width - 240 : 4575;
    ui::placeTwips(*lvwInfo, 120, 120, listWidth, listHeight);
    const int closeLeft = wide ? width - 240 - 975 : 3720;
    ui::placeTwips(*gkbClose, closeLeft, closeTop, 975, 375);
}

void frmInfo::placeBy(QWidget* anchor) {
    QWidget* opener = anchor->window();
    const QPoint at = anchor->mapTo(opener, QPoint(0, 0));
    const QPoint origin = opener->frameGeometry().topLeft();
    const bool item = CustomerDetails == ERPItem || CustomerDetails == OwnItem;
    const int down = item ? anchor->height() + ui::twipsToPixels(350, Qt::Vertical)
                          : ui::twipsToPixels(610, Qt::Vertical);
    const int right = ui::twipsToPixels(item ? 30 : 350);
    const int themed = g_bolWinXP ? ui::twipsToPixels(120, Qt::Vertical) : 0;
    move(origin.x() + at.x() + right, origin.y() + at.y() + down + themed);
}

bool frmInfo::Form_Load() {
    clearRows();
    if (CustomerDetails < QuoteERPCustomer || CustomerDetails > CreditNoteShipTo) {
        setWindowTitle(QStringLiteral("View Info"));
        applyGeometry(kDesigned.listHeight, kDesigned.width, kDesigned.closeTop, kDesigned.height,
                      -1);
        return true;
    }
    if (CustomerDetails == CreditNoteShipTo && !hasLocation(CNShipTo)) {
        noLocationBox();
        return false;
    }
    const QString customerTitle = modStart::kProgramTitle + QStringLiteral(" - Customer Details");
    const QString shipToTitle = modStart::kProgramTitle + QStringLiteral(" - Ship To Details");
    const QString itemTitle = modStart::kProgramTitle + QStringLiteral(" - Item Information");
    Geometry g = kCustomerGeometry;
    switch (CustomerDetails) {
    case QuoteERPCustomer:
    case QuoteOwnCustomer:
    case CreditNoteCustomer:
        setWindowTitle(customerTitle);
        break;
    case QuoteShipTo:
        setWindowTitle(shipToTitle);
        g = hasLocation(g_udtQuote.quShipToLoc) ? kLocationGeometry : kShipToGeometry;
        break;
    case CreditNoteShipTo:
        setWindowTitle(shipToTitle);
        g = kLocationGeometry;
        break;
    case ERPItem:
    case OwnItem:
        setWindowTitle(itemTitle);
        g = kItemGeometry;
        break;
    case CreditSummary:
        setWindowTitle(QStringLiteral("Credit Information"));
        g = kCreditGeometry;
        break;
    case QuotaSummary:
        setWindowTitle(QStringLiteral("Quota Information"));
        g = kQuotaGeometry;
        break;
    }
    applyGeometry(g.listHeight, g.width, g.closeTop, g.height, CustomerDetails);
    fillPage();
    fitColumns();
    return true;
}

// The captions' column is as wide as its longest caption; the values take the rest of the list,
// beside the scroll bar when the rows need one. The list's header is hidden, so its own
// stretching does not follow the list's width.
void frmInfo::fitColumns() {
    QHeaderView* header = lvwInfo->header();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setStretchLastSection(false);
    lvwInfo->resizeColumnToContents(0);
    const int captions = lvwInfo->columnWidth(0);
    const QSize room = lvwInfo->maximumViewportSize();
    const int rows = rowCount() * std::max(0, lvwInfo->sizeHintForRow(0));
    const int scrollBar =
        rows > room.height() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    header->resizeSection(1, std::max(0, room.width() - scrollBar - captions));
}

void frmInfo::fillPage() {
    switch (CustomerDetails) {
    case QuoteERPCustomer:
    case CreditNoteCustomer:
        Get_APCustomer(APCustomer);
        break;
    case QuoteOwnCustomer:
        Get_BVCustomer(BVCustomer);
        break;
    case QuoteShipTo:
        if (hasLocation(g_udtQuote.quShipToLoc))
            Get_AccPacShipToDetails(g_udtQuote.AccPacID, g_udtQuote.quShipToLoc);
        else if (g_udtQuote.ShipToID != 0)
            Get_ShipToDetails(g_udtQuote.ShipToID);
        else if (g_udtQuote.CustFrom != 0)
            Get_BVAddress(g_udtQuote.CustomerID);
        else
            Get_APAddress(g_udtQuote.AccPacID);
        break;
    case ERPItem:
        Get_APItem(APCustomer);
        break;
    case OwnItem:
        Get_BVItem(BVCustomer);
        break;
    case CreditSummary:
        Show_CreditInfo();
        break;
    case QuotaSummary:
        Show_QuotaInfo();
        break;
    case CreditNoteShipTo:
        Get_AccPacShipToDetails(APCustomer, CNShipTo);
        break;
    }
}

// ---- Rows ----------------------------------------------------------------------------------

void frmInfo::clearRows() {
    lvwInfo->clear();
}

void frmInfo::addRow(const QString& label) {
    new QTreeWidgetItem(lvwInfo, QStringList{label});
}

void frmInfo::addRow(const QString& label, const QString& value) {
    auto* item = new QTreeWidgetItem(lvwInfo, QStringList{label, value});
    item->setData(1, Qt::UserRole, true);
    if (CustomerDetails == CreditSummary || CustomerDetails == QuotaSummary)
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
}

int frmInfo::rowCount() const {
    return lvwInfo->topLevelItemCount();
}
QString frmInfo::label(int row) const {
    return lvwInfo->topLevelItem(row)->text(0);
}
QString frmInfo::value(int row) const {
    return lvwInfo->topLevelItem(row)->text(1);
}
bool frmInfo::hasValue(int row) const {
    return lvwInfo->topLevelItem(row)->data(1, Qt::UserRole).toBool();
}

namespace {

// The rows of a card that the source has a field for (labels without a field of either kind are
// separators); a row without value has an invalid value. A Null value of the quote database
// gives a row without value.
frmInfo::CardRows cardRows(const QList<CardLine>& lines, bool own, const Source& source) {
    frmInfo::CardRows rows;
    for (const CardLine& line : lines) {
        const char* field = own ? line.ownColumn : line.erpField;
        const QString label = QLatin1String(own && line.ownLabel ? line.ownLabel : line.label);
        if (!line.erpField && !line.ownColumn) {
            rows.append({label, QVariant()});
            continue;
        }
        if (!field) continue;
        const QVariant value = source(field);
        if (own && runtime::isNull(value)) {
            rows.append({label, QVariant()});
            continue;
        }
        const QString text = valueText(value, line.rule);
        rows.append({label, line.rule == Rule::CustType && text.isEmpty() ? QVariant() : text});
    }
    return rows;
}

// The card of one ERP record read by its keys; none when it is not there.
std::optional<frmInfo::CardRows> erpCard(const QString& viewId, const QString& module,
                                         const QList<QPair<QString, QVariant>>& keys,
                                         const QList<CardLine>& lines) {
    auto view = currentSession().openView(viewId, module);
    std::optional<frmInfo::CardRows> rows;
    if (readByKey(*view, keys))
        rows = cardRows(lines, false, [&](const char* f) { return view->get(f); });
    view->close();
    return rows;
}

// The card of the first row of an own table's query (kept in rs); none when there is no row.
std::optional<frmInfo::CardRows> ownCard(const quotedb::Query& query, const QList<CardLine>& lines,
                                         adodb::Recordset& rs) {
    rs = quotedb::open(query);
    if (rs.bof() && rs.eof()) return std::nullopt;
    rs.moveFirst();
    return cardRows(lines, true, [&](const char* f) { return rs.value(f); });
}

quotedb::Query ownCustomer(int customerId) {
    return {"sprCustomerOneID",
            "SELECT * FROM Customer WHERE (CustomerID = ?)",
            {{"CID", adodb::DataType::Integer, 0, customerId}}};
}

} // namespace

void frmInfo::showCard(const char* procedure, const std::function<std::optional<CardRows>()>& read,
                       void (frmInfo::*blank)()) {
    modGeneral::reporter().run(procedureText(procedure), [&] {
        clearRows();
        const std::optional<CardRows> rows = read();
        if (!rows) return (this->*blank)();
        for (const auto& [label, value] : *rows)
            value.isValid() ? addRow(label, value.toString()) : addRow(label);
    });
}

// ---- ERP pages -----------------------------------------------------------------------------

void frmInfo::Get_APCustomer(const QString& customerNumber) {
    showCard(
        "Get_APCustomer",
        [&] {
            return erpCard("AR0024", "AR", {{"IDCUST", customerNumber}}, kCustomerCard);
        },
        &frmInfo::Show_BlankCustomer);
}

void frmInfo::Get_AccPacShipToDetails(const QString& customerNumber, const QString& locationCode) {
    showCard(
        "Get_AccPacShipToDetails",
        [&] {
            return erpCard(
                "AR0023", "AR",
                {{"IDCUST", customerNumber.trimmed()}, {"IDCUSTSHPT", locationCode.trimmed()}},
                kShipToLocation);
        },
        &frmInfo::Show_BlankAddress);
}

void frmInfo::Get_APAddress(const QString& customerNumber) {
    showCard(
        "Get_APAddress",
        [&] {
            return erpCard("AR0024", "AR", {{"IDCUST", customerNumber}}, kCustomerAddress);
        },
        &frmInfo::Show_BlankAddress);
}

void frmInfo::Get_APItem(const QString& itemNumber) {
    showCard(
        "Get_APItem",
        [&]() -> std::optional<CardRows> {
            const QString key = modGeneral::Remove_Separators(itemNumber);
            if (key.trimmed().isEmpty()) return std::nullopt;
            return erpCard("IC0310", "IC", {{"ITEMNO", key}}, kItemCard);
        },
        &frmInfo::Show_BlankItem);
}

// ---- Pages of the quote database -----------------------------------------------------------

void frmInfo::Get_BVCustomer(int customerId) {
    adodb::Recordset rs;
    showCard(
        "Get_BVCustomer", [&] { return ownCard(ownCustomer(customerId), kCustomerCard, rs); },
        &frmInfo::Show_BlankCustomer);
}

void frmInfo::Get_BVAddress(int customerId) {
    adodb::Recordset rs;
    showCard(
        "Get_BVAddress", [&] { return ownCard(ownCustomer(customerId), kCustomerAddress, rs); },
        &frmInfo::Show_BlankAddress);
}

void frmInfo::Get_BVItem(int itemId) {
    adodb::Recordset rs;
    showCard(
        "Get_BVItem",
        [&] {
            return ownCard({"sprItemOneID",
                            "SELECT * FROM Items WHERE (ItemID = ?)",
                            {{"IID", adodb::DataType::Integer, 0, itemId}}},
                           kItemCard, rs);
        },
        &frmInfo::Show_BlankItem);
}

void frmInfo::Get_ShipToDetails(int shipToId) {
    adodb::Recordset rs;
    showCard(
        "Get_ShipToDetails",
        [&]() -> std::optional<CardRows> {
            std::optional<CardRows> rows =
                ownCard({"sprShipToOne",
                         "SELECT * FROM ShipTo WHERE (ShipToID = ?)",
                         {{"STID", adodb::DataType::Integer, 0, shipToId}}},
                        kShipToLocation, rs);
            if (!rows) return rows;
            // One row per line of the instructions, the first labelled.
            const QString instructions = runtime::toText(rs.value("stInstructions")).trimmed();
            if (instructions.isEmpty()) return rows;
            const QStringList pieces = instructions.split(QStringLiteral("\r\n"));
            for (int i = 0; i < pieces.size(); ++i)
                rows->append({i == 0 ? QStringLiteral("Instructions:") : QString(), pieces.at(i)});
            return rows;
        },
        &frmInfo::Show_BlankAddress);
}

// ---- Summaries and empty pages -------------------------------------------------------------

void frmInfo::Show_CreditInfo() {
    const bvQuoteInformation& q = g_udtQuote;
    QString currency = q.quCurCode;
    const auto amount = [&](double value) {
        return modGeneral::Display_AccpacCurrency(value, currency, false);
    };
    addRow(QStringLiteral("Credit Limit:"), amount(q.CreditLimit));
    addRow(QStringLiteral(" "));
    addRow(QStringLiteral("AR Balance:"), amount(q.BalanceDue));
    addRow(QStringLiteral("AR Invoices:"), amount(q.ARInvoicesPending));
    addRow(QStringLiteral("AR Receipts:"), amount(q.ARReceiptsPending));
    addRow(QStringLiteral("OE Invoices:"), amount(q.OEInvoicesPending));
    addRow(QStringLiteral("OE Orders:"), amount(q.OEOrdersOpen));
    addRow(kRuleLabel, kRuleValue);
    addRow(QStringLiteral("Outstanding:"), amount(q.CreditUsed));
    addRow(QStringLiteral(" "));
    addRow(QStringLiteral("Credit Available:"), amount(q.CreditAvailable));
}

void frmInfo::Show_QuotaInfo() {
    const bvQuoteInformation& q = g_udtQuote;
    const auto number = [](double value) { return QString::number(value, 'g', 15); };
    addRow(QStringLiteral("Quota:"), number(q.QuotaValue));
    addRow(QStringLiteral(" "));
    addRow(QStringLiteral("Used to Date:"), number(q.QuotaUsed));
    addRow(QStringLiteral("Current Quote:"), number(q.QuotaThisQuote));
    addRow(kRuleLabel, kRuleValue);
    addRow(QStringLiteral(" "));
    // What the quote's saved lines draw is in the used amount already; only what it draws
    // beyond that is still to be taken, as the quote window's figure has it.
    const double recorded =
        modGeneral::reporter().run(QStringLiteral("frmInfo.Show_QuotaInfo"), 0.0, [&] {
            return modGeneral::Sum_QuotaChanges(q.QuoteNumber.trimmed());
        });
    addRow(QStringLiteral("Quota Available:"),
           number(q.QuotaValue - q.QuotaUsed - (q.QuotaThisQuote - recorded)));
}

void frmInfo::Show_BlankCustomer() {
    for (const CardLine& line : kCustomerCard)
        addRow(QLatin1String(line.label));
}

void frmInfo::Show_BlankAddress() {
    for (const QString& label : kBlankAddress)
        addRow(label);
}

void frmInfo::Show_BlankItem() {
    for (const CardLine& line : kItemCard)
        addRow(QLatin1String(line.label));
}
