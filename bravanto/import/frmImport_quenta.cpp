// Quenta order files: one order line per record, read by node position and priced as read;
// the orders of each file become quotes in one transaction per file.
#include "frmImport.h"

#include "ImportFiles.h"

#include "platform/db/Connection.h"
#include "platform/erp/Session.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>

using namespace partnerimport;

double frmImport::linePrice(const bvQuentaLine& line, double filePrice) {
    QString message;
    const double base =
        m_pricer.Get_BasePrice(line.ItemNumber, line.PriceListCode, line.CurrencyCode, message);
    if (!message.isEmpty())
        Show_Progress("   Line of order " + line.OrderNumber + ", item " + line.ItemNumber + ": " +
                      QString(message).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    const int decimals = m_erp->decimals(line.CurrencyCode);
    // No base price (0) never replaces the partner's price.
    const double price = base > 0 && filePrice > base ? base : filePrice;
    return runtime::roundAway(price, decimals);
}

std::vector<PreparedQuote> frmImport::readQuentaFile(const QString& fileName) {
    const Node root =
        readDocument(QDir(m_strQuentaDataFile).filePath(fileName), QStringLiteral("NewDataSet"));
    if (root.children.empty()) throw BadFile(QStringLiteral("The file holds no order lines."));
    std::vector<bvQuentaLine> lines;
    std::vector<double> filePrices;
    for (const Node& record : root.children) {
        record.child(31, "32nd value of a record");
        bvQuentaLine line;
        line.SourceFile = fileName;
        line.OrderNumber = record.child(1, "order number").text;
        for (int p = 4; p <= 9; ++p)
            smallInteger(record.child(p, "value").text, "value");
        line.CustomerNumber = record.child(10, "customer").text;
        line.ItemNumber = record.child(12, "item").text;
        line.CurrencyCode = record.child(15, "currency").text;
        line.PriceListCode = record.child(16, "price list").text;
        line.Quantity = record.child(18, "quantity").text;
        number(line.Quantity, "quantity");
        filePrices.push_back(number(record.child(19, "price").text, "price"));
        line.ShipDay = smallInteger(record.child(28, "").text, "ship day");
        line.ShipMonth = smallInteger(record.child(29, "").text, "ship month");
        line.ShipYear = smallInteger(record.child(30, "").text, "ship year");
        if (!QDate(line.ShipYear, line.ShipMonth, line.ShipDay).isValid())
            throw BadFile(QStringLiteral("The ship date %1-%2-%3 is not a date.")
                              .arg(line.ShipYear)
                              .arg(line.ShipMonth)
                              .arg(line.ShipDay));
        if (line.OrderNumber.isEmpty()) throw BadFile(QStringLiteral("An order number is empty."));
        fitText(line.CurrencyCode, 3, "currency");
        fitText(line.PriceListCode, 6, "price list");
        lines.push_back(line);
    }

    // One quote per order number, in the order the file names them first.
    std::vector<PreparedQuote> quotes;
    QStringList orders;
    const int daysExpire = int(runtime::toNumber(
        m_rsDefaults.isOpen() && !m_rsDefaults.eof() ? m_rsDefaults.value("qdDaysExpire") : 0));
    for (size_t i = 0; i < lines.size(); ++i) {
        const bvQuentaLine& first = lines[i];
        if (orders.contains(first.OrderNumber)) continue;
        orders << first.OrderNumber;
        const ErpRecord customer = m_erp->customer(first.CustomerNumber);
        if (!customer.found)
            throw BadFile("The Sage Accpac Customer number " + first.CustomerNumber + " of order " +
                          first.OrderNumber + " cannot be found.");
        PreparedQuote prepared;
        prepared.quote = quoteFor(*m_erp, customer, daysExpire);
        prepared.quote.quDesc = QStringLiteral("Quote imported from Bravanto Quenta Import.");
        prepared.quote.quShipVia = customer.text("SHPVIACODE").left(15);
        prepared.quote.quShipViaDesc = customer.text("SHPVIADESC").left(60);
        prepared.quote.quFOBPoint = customer.text("FOB").left(60);
        prepared.quote.quPriceList = customer.text("PRICLIST").left(15);
        prepared.quote.quTaxGroup = customer.text("CODETAXGRP").left(15);
        for (size_t j = i; j < lines.size(); ++j) {
            const bvQuentaLine& line = lines[j];
            if (line.OrderNumber != first.OrderNumber) continue;
            const ErpRecord item = m_erp->item(line.ItemNumber);
            if (!item.found)
                throw BadFile("The Sage Accpac Item number " + line.ItemNumber + " of order " +
                              line.OrderNumber + " cannot be found.");
            const double price = linePrice(line, filePrices[j]);
            prepared.lines.push_back({item, QString(), line.Quantity.toDouble(), price, price > 0,
                                      QDate(line.ShipYear, line.ShipMonth, line.ShipDay)});
        }
        prepared.quote.quLines = int(prepared.lines.size());
        quotes.push_back(std::move(prepared));
    }
    return quotes;
}

void frmImport::Read_XMLOrderInformation() {
    m_udtQuentaOrders.clear();
    readOrderFiles(m_strQuentaDataFile, QStringLiteral("Quenta Orders"), m_udtQuentaFiles,
                   [this](const QString& name, int index) {
                       m_udtQuentaOrders.emplace_back(index, readQuentaFile(name));
                   });
}

void frmImport::Prepare_QuentaOrder() {
    m_strImportedQuotes.clear();
    if (!beginGrouping(!m_udtQuentaOrders.empty())) return;
    Show_Progress(QStringLiteral(" "));
    Show_Progress(QStringLiteral("Beginning the Bravanto Quenta Import process..."));
    int lines = 0;
    for (const auto& [file, quotes] : m_udtQuentaOrders)
        for (const PreparedQuote& q : quotes)
            lines += int(q.lines.size());
    lblQuentaQuote->setText(QString::number(lines));
    pgbQuentaImport->setMaximum(lines);
    QStringList committed;
    for (auto& [file, quotes] : m_udtQuentaOrders) {
        Show_Progress(QStringLiteral(" "));
        Show_Progress(QStringLiteral("   ~~~~~~~"));
        try {
            adodb::Transaction transaction(m_context.quoteConnection());
            const QStringList numbers = Import_QuentaOrder(quotes);
            transaction.commit();
            committed += numbers;
            m_udtQuentaFiles[size_t(file)].Imported = true;
        } catch (const std::exception& e) {
            ++m_lngImportErrors;
            reportRunError(QStringLiteral("Import_QuentaOrder"), QString::fromUtf8(e.what()));
            Show_Progress("   ** FAILURE ** The orders of " +
                          m_udtQuentaFiles[size_t(file)].FileName +
                          " were not imported due to errors.");
        }
    }
    m_strImportedQuotes = committed.join(',');
    endGrouping(lblQuentaError);
}

QStringList frmImport::Import_QuentaOrder(std::vector<PreparedQuote>& quotes) {
    QStringList numbers;
    for (PreparedQuote& p : quotes) {
        Show_Progress(QStringLiteral(" "));
        Show_Progress("   Importing order for customer: " + p.quote.AccPacID + ".");
        const QString number = storeQuote(p.quote, p.lines);
        Show_Progress("   Quote " + number.trimmed() + " was generated sucessfully.");
        numbers << number.trimmed();
        pgbQuentaImport->setValue(pgbQuentaImport->value() + int(p.lines.size()));
        Show_Progress("   All details processed. " + QString::number(p.lines.size()) + " of " +
                      QString::number(p.quote.quLines) + " details entered successfully.");
    }
    return numbers;
}
