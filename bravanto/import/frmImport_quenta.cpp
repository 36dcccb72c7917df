// Quenta order files: one order line per record, read by node position and priced as read;
// lines with one order number become one quote, over all the files of a run, and the files
// that share orders are stored in one transaction.
#include "frmImport.h"

#include "ImportFiles.h"

#include "configure/modGeneral.h"
#include "platform/db/Connection.h"
#include "platform/erp/Session.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/Hourglass.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <numeric>

using namespace partnerimport;

// Turns Quenta order files into ERP quotes in three stages. Read_XMLOrderInformation fills
// m_udtQuentaLines through readQuentaFile, which checks each record, looks up customer and item
// and has linePrice settle the price. Prepare_QuentaOrder then has groupQuentaLines sort those
// lines into groups of files and quotes, and storeGroups calls Import_QuentaOrder for the storing
// and reporting. Each line carries the index of its file in m_udtQuentaFiles, and the groups point
// into m_udtQuentaLines, so neither list may change between reading and the end of the import.
double frmImport::linePrice(const bvQuentaLine& line, double filePrice) {
    const double base =
        m_pricer.Get_BasePrice(line.ItemNumber, line.PriceListCode, line.CurrencyCode);
    const int decimals = m_erp->decimals(line.CurrencyCode);
    // No base price (0) never replaces the partner's price.
    const double price = base > 0 && filePrice > base ? base : filePrice;
    // The base price is a ceiling: with a base of 10, a file price of 12.50 becomes 10 and one of
    // 8 stays 8, each rounded to the decimals of the line's currency.
    return runtime::roundAway(price, decimals);
}

void frmImport::readQuentaFile(const Document& document, const QString& name, int file) {
    const std::vector<Node> records = document.root().children();
    // Nothing to import: processed as it is.
    if (records.empty()) {
        // A file without records adds no lines and so joins no group; its flag has to be set here.
        m_udtQuentaFiles[size_t(file)].Imported = true;
        return;
    }
    if (records.size() > size_t(kMaxLines))
        throw BadFile(QStringLiteral("The file holds more than %1 order lines.").arg(kMaxLines));
    // Lines are gathered locally and joined to m_udtQuentaLines only at the end, so a BadFile
    // thrown halfway leaves none of this file's lines in the run. filePrices runs parallel to
    // lines, one entry for each record.
    std::vector<bvQuentaLine> lines;
    std::vector<double> filePrices;
    for (const Node& record : records) {
        record.child(31, "32nd value of a record");
        bvQuentaLine line;
        line.SourceFile = name;
        line.File = file;
        line.OrderNumber = record.value(1, "order number");
        // These values are converted but not stored in the line.
        for (int p = 4; p <= 9; ++p)
            smallInteger(record.value(p, "value"), "value");
        line.CustomerNumber = record.value(10, "customer");
        line.ItemNumber = record.value(12, "item");
        line.CurrencyCode = record.value(15, "currency");
        line.PriceListCode = record.value(16, "price list");
        line.Quantity = record.value(18, "quantity");
        quantity(line.Quantity, "quantity", true);
        filePrices.push_back(price(record.value(19, "price"), "price"));
        line.ShipDay = smallInteger(record.value(28, "ship day"), "ship day");
        line.ShipMonth = smallInteger(record.value(29, "ship month"), "ship month");
        line.ShipYear = smallInteger(record.value(30, "ship year"), "ship year");
        // Three valid integers can still make no date, such as 2023-2-30, which QDate reports as
        // invalid.
        if (!QDate(line.ShipYear, line.ShipMonth, line.ShipDay).isValid())
            throw BadFile(QStringLiteral("The ship date %1-%2-%3 is not a date.")
                              .arg(line.ShipYear)
                              .arg(line.ShipMonth)
                              .arg(line.ShipDay));
        lines.push_back(line);
    }

    // The customer of an order is that of its first line. A customer or item the ERP does not
    // know is no fault of the file: the order or the line is left out when it is imported.
    QSet<QString> orders;
    // The ERP lookups wait for this second pass, so a bad record ends the file before any
    // customer, item or base price is asked for.
    for (size_t i = 0; i < lines.size(); ++i) {
        bvQuentaLine& line = lines[i];
        // Only the first line of an order in this file gets its Customer; on later ones the field
        // stays unset. The set starts empty for each file, so an order continued in another file
        // is looked up again there, though groupQuentaLines uses only the run's first line.
        if (!orders.contains(line.OrderNumber)) {
            orders.insert(line.OrderNumber);
            line.Customer = m_erp->customer(line.CustomerNumber);
        }
        const ErpRecord item = m_erp->item(line.ItemNumber);
        line.QuotedPrice = linePrice(line, filePrices[i]);
        line.PriceText = configure::modGeneral::Format_Decimals(line.QuotedPrice,
                                                                m_erp->decimals(line.CurrencyCode));
        fitColumn(quotedb::StoredColumn::LineTotal, line.Quantity.toDouble() * line.QuotedPrice,
                  "line's total of item " + line.ItemNumber + " of order " + line.OrderNumber);
        // The fifth value is true only for a price above 0.
        line.Line = {item,
                     QString(),
                     line.Quantity.toDouble(),
                     line.QuotedPrice,
                     line.QuotedPrice > 0,
                     QDate(line.ShipYear, line.ShipMonth, line.ShipDay),
                     QString()};
    }
    m_udtQuentaLines.insert(m_udtQuentaLines.end(), lines.begin(), lines.end());
}

void frmImport::Read_XMLOrderInformation() {
    // Old lines hold file indexes of an earlier run and would mix with the new ones.
    m_udtQuentaLines.clear();
    readOrderFiles(m_strQuentaDataFile, QStringLiteral("Quenta Orders"),
                   QStringLiteral("NewDataSet"), m_udtQuentaFiles,
                   [this](const Document& document, const QString& name, int index) {
                       readQuentaFile(document, name, index);
                   });
}

// Works in two passes: the first joins files that share orders, the second deals the lines out to
// groups and quotes. The joining must be complete first, because a late line can still merge two
// files that looked separate.
std::vector<ImportGroup> frmImport::groupQuentaLines() {
    // Files that share an order number are joined, each to the first file of the run that
    // holds one of its orders.
    std::vector<int> joined(m_udtQuentaFiles.size());
    std::iota(joined.begin(), joined.end(), 0);
    // Follows the links to the file that points to itself, shortening the path on the way.
    const auto first = [&](int f) {
        while (joined[size_t(f)] != f)
            f = joined[size_t(f)] = joined[size_t(joined[size_t(f)])];
        return f;
    };
    QHash<QString, int> fileOfOrder;
    for (const bvQuentaLine& line : m_udtQuentaLines) {
        const auto known = fileOfOrder.constFind(line.OrderNumber);
        if (known == fileOfOrder.constEnd()) {
            fileOfOrder.insert(line.OrderNumber, line.File);
            continue;
        }
        const int a = first(line.File), b = first(*known);
        // The lower index stays the root. If order A is in files 0 and 2 and order B in files 1
        // and 2, A links 2 to 0, then B links 1 to 0, and all three form one group. Two files
        // already joined give a equal to b, which changes nothing.
        joined[size_t(std::max(a, b))] = std::min(a, b);
    }

    std::vector<ImportGroup> groups;
    QHash<int, size_t> groupOfFile;      // by a group's first file
    // One map serves all groups: files sharing an order are already joined, so an order number
    // occurs in one group only and its index is unambiguous.
    QHash<QString, size_t> quoteOfOrder; // within its group
    for (const bvQuentaLine& line : m_udtQuentaLines) {
        const int root = first(line.File);
        auto group = groupOfFile.constFind(root);
        if (group == groupOfFile.constEnd()) group = groupOfFile.insert(root, groups.size());
        // An index equal to the size marks a group just registered. It must be added before the
        // reference is taken, since growing the vector can move its elements.
        if (*group == groups.size()) groups.emplace_back();
        ImportGroup& g = groups[*group];
        // Comparing with the last entry is enough to list a file once, because readQuentaFile
        // appends all lines of a file together.
        if (g.files.empty() || g.files.back() != line.File) g.files.push_back(line.File);
        auto quote = quoteOfOrder.constFind(line.OrderNumber);
        if (quote == quoteOfOrder.constEnd()) {
            quote = quoteOfOrder.insert(line.OrderNumber, g.quotes.size());
            // orderLines and quotes grow together; Import_QuentaOrder relies on the same index in
            // both.
            g.orderLines.emplace_back();
            const ErpRecord& customer = line.Customer;
            PreparedQuote prepared;
            prepared.quote = quoteFor(*m_erp, customer, daysToExpire());
            prepared.quote.quDesc = QStringLiteral("Quote imported from Bravanto Quenta Import.");
            prepared.quote.quShipVia = customer.text("SHPVIACODE").left(15);
            prepared.quote.quShipViaDesc = customer.text("SHPVIADESC").left(60);
            prepared.quote.quFOBPoint = customer.text("FOB").left(60);
            prepared.quote.quPriceList = customer.text("PRICLIST").left(15);
            prepared.quote.quTaxGroup = customer.text("CODETAXGRP").left(15);
            prepared.customerName = customer.text("NAMECUST");
            g.quotes.push_back(std::move(prepared));
        }
        // Lines of an unknown item count on the quote, which stores no row for them.
        PreparedQuote& prepared = g.quotes[*quote];
        prepared.lines.push_back(line.Line);
        prepared.quote.quLines = int(prepared.lines.size());
        // Stores the address of the element in m_udtQuentaLines, so the loop variable must stay a
        // reference and the vector must not grow or be cleared while the groups are in use.
        g.orderLines[*quote].push_back(&line);
    }
    return groups;
}

void frmImport::Prepare_QuentaOrder() {
    // A run without order files makes no quotes: the last list made stands.
    if (!beginGrouping(!m_udtQuentaFiles.empty())) return;
    m_strImportedQuotes.clear();
    Show_Progress(QStringLiteral(" "));
    Show_Progress(QStringLiteral("Beginning the Bravanto Quenta Import process..."));
    if (m_udtQuentaLines.empty()) {
        showOrderSeparator();
        reportGroupFailure();
    }
    // The groups stay in this local vector until the loop over storeGroups has ended;
    // Import_QuentaOrder writes the quote numbers into them.
    std::vector<ImportGroup> groups = groupQuentaLines();
    // Without lines the counter and the bar stay as the run set them.
    if (!m_udtQuentaLines.empty()) {
        lblQuentaQuote->setText(QString::number(m_udtQuentaLines.size()));
        // One step for each line: Import_QuentaOrder advances the bar by every line, including
        // those of orders it passes over.
        pgbQuentaImport->setMaximum(int(m_udtQuentaLines.size()));
    }
    // Numbers are taken only from the groups storeGroups returns, not as quotes are generated,
    // because a group can still fail after some of its quotes received numbers.
    QStringList committed;
    for (const ImportGroup* group :
         storeGroups(m_udtQuentaFiles, groups, QStringLiteral("Import_QuentaOrder"),
                     [this](ImportGroup& g) { Import_QuentaOrder(g); }))
        committed += group->numbers;
    m_strImportedQuotes = committed.join(',');
    endGrouping(lblQuentaError);
}

// Stores the quotes of one group and reports each order. An unknown customer costs its order and
// an unknown item its line, but one stored quote is enough for the group to go through.
void frmImport::Import_QuentaOrder(ImportGroup& group) {
    bool anyQuote = false;
    for (size_t o = 0; o < group.quotes.size(); ++o) {
        PreparedQuote& p = group.quotes[o];
        const std::vector<const bvQuentaLine*>& lines = group.orderLines[o];
        // front() needs at least one line; groupQuentaLines adds the first line in the same step
        // that creates the order.
        const bvQuentaLine& first = *lines.front();
        if (!first.Customer.found) {
            // Its lines are passed over; the other orders are imported.
            ++m_lngImportErrors;
            for (const QString& text :
                 {QStringLiteral(" "),
                  QStringLiteral("   ** ERROR ** in importing order header..."),
                  QStringLiteral("      The Sage Accpac Customer number cannot be found."),
                  "      Customer: " + first.CustomerNumber.trimmed(),
                  "         Item: " + first.ItemNumber.trimmed(),
                  "         Quantity: " + first.Quantity.trimmed(),
                  "         Price: " + first.PriceText.trimmed(),
                  QStringLiteral("      The above order was NOT processed.")})
                Show_Progress(text);
            // Moves past all the order's lines at once, as the detail loop below is not reached
            // for it.
            pgbQuentaImport->setValue(pgbQuentaImport->value() + int(lines.size()));
            continue;
        }
        Show_Progress(QStringLiteral(" "));
        Show_Progress("   Importing order for customer: " + p.customerName + ".");
        p.quote.quDateExpire = expiryDate();
        // The whole quote with its lines is handed over here. The loop that follows stores
        // nothing; it only counts, reports and moves the bar.
        const QString number = storeQuote(p.quote, p.lines);
        Show_Progress("   Quote " + number.trimmed() + " was generated sucessfully.");
        group.numbers << number.trimmed();
        Show_Progress(QStringLiteral(" "));
        Show_Progress("   Importing details for Quote '" + number + "'.");
        int rows = 0;
        for (const bvQuentaLine* line : lines) {
            ui::keepPainting();
            pgbQuentaImport->setValue(pgbQuentaImport->value() + 1);
            if (line->Line.item.found) {
                ++rows;
                continue;
            }
            // Counts one error for each unknown item, whereas an unknown customer counts once for
            // the whole order.
            ++m_lngImportErrors;
            for (const QString& text :
                 {QStringLiteral(" "), QStringLiteral("   **ERROR** in importing order details..."),
                  QStringLiteral("      The Sage Accpac Item number cannot be found."),
                  "      Quote: " + number.trimmed(),
                  "      Customer: " + line->CustomerNumber.trimmed(),
                  "      Item: " + line->ItemNumber.trimmed(),
                  "      Quantity: " + line->Quantity.trimmed(),
                  "      Price: " + line->PriceText.trimmed(),
                  "   The above Item was NOT added to quote " + number.trimmed() + "."})
                Show_Progress(text);
        }
        // quLines includes the lines of unknown items, so an order of three lines with one unknown
        // item reports "2 of 3".
        Show_Progress("   All details processed. " + QString::number(rows) + " of " +
                      QString::number(p.quote.quLines) + " details entered successfully.");
        anyQuote = true;
    }
    // No order of the files reached its end: nothing is kept and they stay for the next run.
    if (!anyQuote) throw OrderNotImported();
}
