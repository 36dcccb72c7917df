// Halvorne order files: one order per file, read by node position, items mapped from the
// partner's codes; the files of one order reference become one quote, in a transaction of its
// own.
#include "frmImport.h"

#include "ImportFiles.h"

#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Null.h"
#include "platform/ui/Hourglass.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QSet>
#include <algorithm>

using namespace partnerimport;

namespace {
const QString kPartnerPrefix = QStringLiteral("000000000000");
} // namespace

bool frmImport::Get_MappedItemInfo(const QString& pAccpacID, const QString& pCustItem,
                                   const QString& pAPItem, bool pByAPItem) {
    m_strMappedItem.clear();
    m_strMappedDesc.clear();
    const QString key =
        pByAPItem ? pAPItem.trimmed() : QString(pCustItem.trimmed()).remove(kPartnerPrefix);
    const QString statement =
        pByAPItem
            ? QStringLiteral("SELECT CustItem, Description FROM CustItemMap WHERE AccpacID = ? "
                             "AND APItem = ? ORDER BY MapID")
            : QStringLiteral("SELECT APItem, Description FROM CustItemMap WHERE AccpacID = ? "
                             "AND CustItem = ? ORDER BY MapID");
    // Its own failure is said here; the caller goes on with what was found.
    return configure::reporter(m_context).run("frmImport.Get_MappedItemInfo", [&] {
        adodb::Recordset rs =
            m_context.quoteConnection().query(statement, {pAccpacID.trimmed(), key});
        if (rs.eof()) return;
        m_strMappedItem = pByAPItem
                              ? kPartnerPrefix + runtime::toText(rs.value("CustItem")).trimmed()
                              : runtime::toText(rs.value("APItem")).trimmed();
        m_strMappedDesc = runtime::toText(rs.value("Description")).trimmed();
    });
}

bool frmImport::referenceImported(const QString& reference) {
    // An order without a reference is known by its file alone; a quote made by hand may carry
    // any reference, so only the import's own record of one refuses it.
    if (reference.isEmpty()) return false;
    return keyRecorded(m_context.quoteConnection(), partner(), KeyKind::Reference, reference);
}

bvHalvorneOrder frmImport::readHalvorneFile(const Document& document) {
    const Node root = document.root();
    bvHalvorneOrder order;
    order.OrderRef = root.value(0, "order reference");
    order.OrderInfo = root.value(1, "order information");
    order.ShipDate = root.value(2, "ship date");
    order.OrderDesc = root.value(3, "order text");
    order.CustomerInfo = root.value(4, "customer");
    const std::vector<Node> lines = root.child(5, "line list").children();
    fitText(order.OrderRef, 60, "order reference");
    const QDate shipDate = isoDate(order.ShipDate, "ship date");
    if (lines.size() > size_t(kMaxLines))
        throw BadFile(QStringLiteral("The order has more than %1 lines.").arg(kMaxLines));
    if (referenceImported(order.OrderRef))
        throw BadFile("The order reference " + order.OrderRef + " has already been imported.");

    // A customer or item the ERP does not know is no fault of the file: the order fails when it
    // is imported and its file stays for a run after the ERP or the mapping is put right.
    const QString customer = lmeHalvorneCustNum->text().trimmed();
    const ErpRecord erpCustomer = m_erp->customer(customer);
    order.CustomerFound = erpCustomer.found;
    PreparedQuote& prepared = order.Prepared;
    prepared.quote = quoteFor(*m_erp, erpCustomer, daysToExpire());
    prepared.quote.quDesc = (order.CustomerInfo + " - " + order.OrderDesc).left(100);
    prepared.quote.quReference = order.OrderRef;
    for (const Node& node : lines) {
        bvHalvorneLine line;
        line.OrderRef = order.OrderRef;
        line.LineNum = node.value(0, "line number");
        const QString code = node.value(2, "item code");
        line.CustItem = code.right(6);
        line.Quantity = node.value(3, "quantity");
        const double ordered = quantity(line.Quantity, "quantity");
        if (order.CustomerFound) {
            // A run's files name the same few codes again and again; a look-up that failed is
            // asked again.
            if (const auto mapped = m_mappings.constFind(code); mapped != m_mappings.constEnd()) {
                line.APItem = mapped->first;
                line.MapDesc = mapped->second;
            } else {
                if (Get_MappedItemInfo(customer, code, QString(), false))
                    m_mappings.insert(code, {m_strMappedItem, m_strMappedDesc});
                line.APItem = m_strMappedItem;
                line.MapDesc = m_strMappedDesc;
            }
            const ErpRecord item = m_erp->item(line.APItem);
            line.ItemFound = item.found;
            if (item.found)
                prepared.lines.push_back(
                    {item, line.CustItem, ordered, 0, false, shipDate, line.LineNum});
        }
        order.Lines.push_back(line);
    }
    prepared.quote.quLines = int(prepared.lines.size());
    return order;
}

void frmImport::Read_HalvorneXMLOrder() {
    m_udtHalvorneOrders.clear();
    m_mappings.clear();
    readOrderFiles(m_strDataFile, QStringLiteral("Halvorne Orders"), QStringLiteral("MW_ORDER"),
                   m_udtHalvorneFiles, [this](const Document& document, const QString&, int index) {
                       bvHalvorneOrder order = readHalvorneFile(document);
                       order.File = index;
                       m_udtHalvorneOrders.push_back(std::move(order));
                   });
}

std::vector<ImportGroup> frmImport::groupHalvorneOrders() {
    std::vector<ImportGroup> groups;
    QHash<QString, size_t> byReference;
    std::vector<size_t> firstOrder; // of each group
    for (size_t o = 0; o < m_udtHalvorneOrders.size(); ++o) {
        const bvHalvorneOrder& order = m_udtHalvorneOrders[o];
        const auto found = byReference.constFind(order.OrderRef);
        if (found == byReference.constEnd()) {
            byReference.insert(order.OrderRef, groups.size());
            firstOrder.push_back(o);
            groups.push_back({{order.File}, {order.Prepared}, order.OrderRef, {}, {}});
            continue;
        }
        // A later file of the same order adds its lines to the first file's quote, which
        // ships them all on its date.
        ImportGroup& group = groups[*found];
        group.files.push_back(order.File);
        PreparedQuote& quote = group.quotes.front();
        const QDate shipDate =
            isoDate(m_udtHalvorneOrders[firstOrder[*found]].ShipDate, "ship date");
        for (ImportLine line : order.Prepared.lines) {
            line.shipDate = shipDate;
            quote.lines.push_back(std::move(line));
        }
        quote.quote.quLines = int(quote.lines.size());
    }
    return groups;
}

void frmImport::Prepare_HalvorneOrder() {
    // An order without lines is made as an empty quote, when the run has any line at all.
    const bool anyLine = std::any_of(m_udtHalvorneOrders.begin(), m_udtHalvorneOrders.end(),
                                     [](const bvHalvorneOrder& o) { return !o.Lines.empty(); });
    if (!beginGrouping(anyLine)) return;
    Show_Progress(QStringLiteral(" "));
    Show_Progress(QStringLiteral("Beginning the Halvorne Orders Import process..."));
    std::vector<ImportGroup> groups = groupHalvorneOrders();
    int lines = 0;
    for (const bvHalvorneOrder& order : m_udtHalvorneOrders)
        lines += int(order.Lines.size());
    lblHalvorneDetails->setText(QString::number(lines));
    pgbImport->setMaximum(lines);
    // The orders in their order: a later file of a reference taken up is refused in its place,
    // its lines being stored with the first file's.
    QSet<QString> taken;
    auto group = groups.begin();
    for (const bvHalvorneOrder& order : m_udtHalvorneOrders) {
        if (taken.contains(order.OrderRef)) {
            showOrderSeparator();
            reportGroupFailure();
            continue;
        }
        taken.insert(order.OrderRef);
        storeGroup(m_udtHalvorneFiles, *group++, QStringLiteral("Import_Order"),
                   [this](ImportGroup& g) { Import_Order(g); });
    }
    endGrouping(lblError);
}

void frmImport::Import_Order(ImportGroup& group) {
    std::vector<const bvHalvorneOrder*> orders;
    for (const bvHalvorneOrder& order : m_udtHalvorneOrders)
        if (order.OrderRef == group.reference) orders.push_back(&order);
    if (!orders.front()->CustomerFound) {
        ++m_lngImportErrors;
        for (const QString& line :
             {QStringLiteral(" "), QStringLiteral("   ** ERROR ** in importing order header..."),
              QStringLiteral("      The Sage Accpac Customer number cannot be found."),
              "      Customer: " + orders.front()->CustomerInfo.trimmed(),
              QStringLiteral("      The order was NOT processed.")})
            Show_Progress(line);
        throw OrderNotImported();
    }
    Show_Progress(QStringLiteral(" "));
    Show_Progress("Creating order with reference number: " + group.reference + ".");
    // The order is checked whole before its quote is made: with an item missing it is not made,
    // so its error lines name no quote.
    bool missing = false;
    for (const bvHalvorneOrder* order : orders)
        for (const bvHalvorneLine& line : order->Lines) {
            ui::keepPainting();
            pgbImport->setValue(pgbImport->value() + 1);
            if (line.ItemFound) continue;
            missing = true;
            ++m_lngImportErrors;
            for (const QString& text :
                 {QStringLiteral(" "), QStringLiteral("   **ERROR** in importing order details..."),
                  QStringLiteral("      The Sage Accpac Item number cannot be found."),
                  "      Line Number: " + line.LineNum.trimmed(),
                  "      Item: " + line.APItem.trimmed(),
                  "      Quantity: " + line.Quantity.trimmed(),
                  QStringLiteral("   The above Item was NOT added to the quote.")})
                Show_Progress(text);
        }
    if (missing) throw OrderNotImported();
    PreparedQuote& p = group.quotes.front();
    p.quote.quDateExpire = expiryDate();
    const QString number = storeQuote(p.quote, p.lines);
    group.numbers = {number.trimmed()};
    Show_Progress("   Quote " + number.trimmed() + " was generated sucessfully.");
    for (const ImportLine& line : p.lines) {
        Show_Progress(QStringLiteral(" "));
        Show_Progress("   Importing details for Quote '" + number + "'.");
        Show_Progress("Importing line number: " + line.label + ".");
    }
    Show_Progress("   All details processed. " + QString::number(p.lines.size()) +
                  " details entered successfully.");
}
