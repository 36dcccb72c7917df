// Halvorne order files: one order per file, read by node position, items mapped from the
// partner's codes; each file becomes one quote in a transaction of its own.
#include "frmImport.h"

#include "ImportFiles.h"

#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Null.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>

using namespace partnerimport;

namespace {
const QString kPartnerPrefix = QStringLiteral("000000000000");
} // namespace

void frmImport::Get_MappedItemInfo(const QString& pAccpacID, const QString& pCustItem,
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
    adodb::Recordset rs = m_context.quoteConnection().query(statement, {pAccpacID.trimmed(), key});
    if (rs.eof()) return;
    m_strMappedItem = pByAPItem ? kPartnerPrefix + runtime::toText(rs.value("CustItem")).trimmed()
                                : runtime::toText(rs.value("APItem")).trimmed();
    m_strMappedDesc = runtime::toText(rs.value("Description")).trimmed();
}

bool frmImport::referenceImported(const QString& reference) const {
    adodb::Recordset rs = m_context.quoteConnection().query(
        "SELECT QuoteID FROM Quote WHERE quReference = ?", {reference});
    if (!rs.eof()) return true;
    for (const bvHalvorneOrder& order : m_udtHalvorneOrders)
        if (order.OrderRef == reference) return true;
    return false;
}

bvHalvorneOrder frmImport::readHalvorneFile(const QString& path) {
    const Node root = readDocument(path, QStringLiteral("MW_ORDER"));
    bvHalvorneOrder order;
    order.OrderRef = root.child(0, "order reference").text;
    order.OrderInfo = root.child(1, "order information").text;
    order.ShipDate = root.child(2, "ship date").text;
    order.OrderDesc = root.child(3, "order text").text;
    order.CustomerInfo = root.child(4, "customer").text;
    const Node& lines = root.child(5, "line list");
    if (order.OrderRef.isEmpty()) throw BadFile(QStringLiteral("The order reference is empty."));
    fitText(order.OrderRef, 60, "order reference");
    const QDate shipDate = isoDate(order.ShipDate, "ship date");
    if (lines.children.empty()) throw BadFile(QStringLiteral("The order has no lines."));
    if (referenceImported(order.OrderRef))
        throw BadFile("The order reference " + order.OrderRef + " has already been imported.");

    const QString customer = lmeHalvorneCustNum->text().trimmed();
    const ErpRecord erpCustomer = m_erp->customer(customer);
    if (!erpCustomer.found)
        throw BadFile("The Sage Accpac Customer number " + customer + " cannot be found.");
    PreparedQuote& prepared = order.Prepared;
    prepared.quote = quoteFor(*m_erp, erpCustomer,
                              runtime::toNumber(m_rsDefaults.isOpen() && !m_rsDefaults.eof()
                                                    ? m_rsDefaults.value("qdDaysExpire")
                                                    : QVariant(0)));
    prepared.quote.quDesc = (order.CustomerInfo + " - " + order.OrderDesc).left(100);
    prepared.quote.quReference = order.OrderRef;
    for (const Node& node : lines.children) {
        bvHalvorneLine line;
        line.OrderRef = order.OrderRef;
        line.LineNum = node.child(0, "line number").text;
        const QString code = node.child(2, "item code").text;
        line.CustItem = code.right(6);
        line.Quantity = node.child(3, "quantity").text;
        const double quantity = number(line.Quantity, "quantity");
        Get_MappedItemInfo(customer, code, QString(), false);
        line.MapDesc = m_strMappedDesc;
        line.APItem = m_strMappedItem;
        if (line.APItem.isEmpty())
            throw BadFile("The item code " + code + " of line " + line.LineNum +
                          " is not mapped to an ERP item of customer " + customer + ".");
        const ErpRecord item = m_erp->item(line.APItem);
        if (!item.found)
            throw BadFile("The Sage Accpac Item number " + line.APItem + " of line " +
                          line.LineNum + " cannot be found.");
        prepared.lines.push_back({item, line.CustItem, quantity, 0, false, shipDate});
        order.Lines.push_back(line);
    }
    prepared.quote.quLines = int(prepared.lines.size());
    return order;
}

void frmImport::Read_HalvorneXMLOrder() {
    m_udtHalvorneOrders.clear();
    readOrderFiles(m_strDataFile, QStringLiteral("Halvorne Orders"), m_udtHalvorneFiles,
                   [this](const QString& name, int index) {
                       bvHalvorneOrder order = readHalvorneFile(QDir(m_strDataFile).filePath(name));
                       order.File = index;
                       m_udtHalvorneOrders.push_back(std::move(order));
                   });
}

void frmImport::Prepare_HalvorneOrder() {
    if (!beginGrouping(!m_udtHalvorneOrders.empty())) return;
    Show_Progress(QStringLiteral(" "));
    Show_Progress(QStringLiteral("Beginning the Halvorne Orders Import process..."));
    int lines = 0;
    for (const bvHalvorneOrder& order : m_udtHalvorneOrders)
        lines += int(order.Lines.size());
    lblHalvorneDetails->setText(QString::number(lines));
    pgbImport->setMaximum(lines);
    for (bvHalvorneOrder& order : m_udtHalvorneOrders) {
        Show_Progress(QStringLiteral(" "));
        Show_Progress(QStringLiteral("   ~~~~~~~"));
        try {
            adodb::Transaction transaction(m_context.quoteConnection());
            Import_Order(order);
            transaction.commit();
            m_udtHalvorneFiles[size_t(order.File)].Imported = true;
        } catch (const std::exception& e) {
            ++m_lngImportErrors;
            reportRunError(QStringLiteral("Import_Order"), QString::fromUtf8(e.what()));
            Show_Progress(
                QStringLiteral("   ** FAILURE ** The order was not imported due to errors."));
        }
    }
    endGrouping(lblError);
}

QString frmImport::Import_Order(bvHalvorneOrder& order) {
    Show_Progress(QStringLiteral(" "));
    Show_Progress("Creating order with reference number: " + order.OrderRef + ".");
    PreparedQuote& p = order.Prepared;
    const QString number = storeQuote(p.quote, p.lines);
    Show_Progress("   Quote " + number.trimmed() + " was generated sucessfully.");
    for (const bvHalvorneLine& line : order.Lines) {
        Show_Progress("   Importing details for Quote '" + number +
                      "'. Line number: " + line.LineNum + ".");
        pgbImport->setValue(pgbImport->value() + 1);
    }
    Show_Progress("   All details processed. " + QString::number(p.lines.size()) +
                  " details entered successfully.");
    return number;
}
