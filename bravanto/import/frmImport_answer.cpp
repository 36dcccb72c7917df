// The Halvorne answer files: delivered (POD_) and picked (PICKED_), each written whole under a
// temporary name and then renamed, and the quote finder that fills their references.
#include "frmImport.h"

#include "ImportFiles.h"

#include "bravanto/shell/modGeneral_settings.h"
#include "editbox/TeskEditbox.h"
#include "vevovado/SQLFinder.h"

#include "platform/db/Connection.h"
#include "platform/erp/Filter.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QSaveFile>
#include <QTimeEdit>
#include <pugixml.hpp>
#include <sstream>

using namespace partnerimport;

namespace {

// The text goes in as UTF-8, the encoding that save asks for when it writes. The temporary byte
// array lives until the statement ends, and pugixml keeps its own copy of the text.
void addText(pugi::xml_node parent, const char* name, const QString& text) {
    parent.append_child(name).text().set(text.toUtf8().constData());
}

// Written under a temporary name and renamed, so a failed write leaves the previous file. The
// reference forms the file's name only: one that would reach another folder is a name that no
// file can have, and the save fails.
void save(const pugi::xml_document& doc, const QString& folder, const QString& prefix,
          const QString& reference) {
    if (!isSafeReference(reference)) throw runtime::Error::standard(runtime::errFileAccess);
    // The folder as set, then the name: an empty folder names the root, not the working folder.
    const QString path = folder + QLatin1Char('/') + prefix + reference + ".xml";
    // The document is built in memory first, so that its full length is known and a short write
    // can be told from a whole one.
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    QSaveFile file(path);
    const std::string bytes = out.str();
    // The steps run left to right and stop at the first failure. Without a commit QSaveFile drops
    // its temporary file, so a short write never takes the place of the file under the final name.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.commit())
        throw std::runtime_error(QStringLiteral("The file %1 cannot be written: %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
}

void created(const char* kind) {
    ui::MsgBox(
        QStringLiteral("The %1 xml file has been successfully created.").arg(QLatin1String(kind)),
        ui::vbOKOnly | ui::vbInformation, QStringLiteral("File Created Successfully"));
}

// The window's pending events run once (its input stays queued) before the work reads its boxes.
void runPendingEvents() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

// Every failure of an answer file ends it in the general box: nothing is run again.
void frmImport::Create_DeliveryXMLFile() {
    const common::Reporter reporter = configure::reporter(m_context);
    ui::HourglassGuard hourglass;
    runPendingEvents();
    reporter.runInGeneralBox("frmImport.Create_DeliveryXMLFile", [&] {
        const QString reference = lmeReference->text().trimmed();
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child("MW_POD");
        addText(root, "ORDER_REFERENCE", reference);
        // Only the first four characters of the chosen entry count: "OK  Delivered" gives "OK  "
        // and, trimmed, "OK". An entry's code must therefore fit in its first four characters.
        addText(root, "POD_STATUS", cboStatus->currentText().left(4).trimmed());
        addText(root, "POD_DATE", dtDate->date().toString(QStringLiteral("yyyy-MM-dd")));
        addText(root, "POD_TIME", dtTime->time().toString(QStringLiteral("HH:mm:ss")));
        // The element and the file name use the same trimmed reference, so the two agree. Each
        // failure in save throws, so the success message is reached only after the commit.
        save(doc, txtXMLOutput->text().trimmed(), "POD_", reference);
        created("delivery");
    });
}

// The quote with this reference gives the ERP order number and the customer, the ERP order gives
// the date and the lines, and the item map turns each ERP item back into the partner's code. The
// document is saved last, so an early return or an error leaves no new file.
void frmImport::Create_PickedXMLFile() {
    const common::Reporter reporter = configure::reporter(m_context);
    ui::HourglassGuard hourglass;
    runPendingEvents();
    reporter.runInGeneralBox("frmImport.Create_PickedXMLFile", [&] {
        const QString reference = lmePickRefNum->text().trimmed();
        adodb::Recordset quotes = m_context.quoteConnection().query(
            "SELECT QuoteNumber, quDesc FROM Quote WHERE quReference = ? ORDER BY QuoteNumber",
            {reference});
        quotes.disconnect();
        // A reference must lead to one quote, as nothing here could choose between two orders. The
        // return leaves only the callback: the duplicates stand in the progress list and nothing
        // is written.
        if (quotes.recordCount() > 1) {
            Show_Progress(QStringLiteral("*** ERROR ***"));
            Show_Progress("Multiple quotes detected with reference: " + reference);
            for (; !quotes.eof(); quotes.moveNext()) {
                Show_Progress("Quote Number: " + runtime::toText(quotes.value("QuoteNumber")));
                Show_Progress(QStringLiteral("Process has been aborted."));
            }
            return;
        }
        // No quote: no order number and no customer; the customer's absence stops the file.
        QString orderNumber;
        QStringList parts;
        if (!quotes.eof()) {
            // The ERP order number is the quote number with "-1" behind it: quote 1234 is looked
            // up as order 1234-1.
            orderNumber = runtime::toText(quotes.value("QuoteNumber")).trimmed() + "-1";
            // The description is cut at " - ", the number first and the name second: "C100 - Smith
            // - Spring" gives C100 and Smith, and the third part is ignored.
            parts = runtime::toText(quotes.value("quDesc")).trimmed().split(QStringLiteral(" - "));
        }

        erp::Session& session = m_context.erpSession();
        auto header = session.openView(QStringLiteral("OE0520"), QStringLiteral("OE"));
        auto details = session.openView(QStringLiteral("OE0500"), QStringLiteral("OE"));
        header->order(1);
        header->put(QStringLiteral("ORDNUMBER"), orderNumber);
        const bool found = header->read();
        // A missing quote leaves the list empty, and a description without " - " gives a single
        // part, even when it is empty. Both stop here, before parts[1] would reach past the end.
        if (parts.size() < 2) throw runtime::Error::standard(runtime::errSubscript);
        const QVariant orderKey = found ? header->get(QStringLiteral("ORDUNIQ")) : QVariant();
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child("MW_PICKED");
        addText(root, "ORDER_REFERENCE", reference);
        addText(
            root, "PICKED_DATE",
            header->get(QStringLiteral("ORDDATE")).toDate().toString(QStringLiteral("yyyy-MM-dd")));
        addText(root, "CUST_NAME", parts[1].trimmed());
        addText(root, "CUST_ERP_NO", parts[0].trimmed());
        pugi::xml_node lines = root.append_child("ORDER_LINES");
        details->cancel();
        details->order(0);
        // An order the ERP does not have has no details to fetch.
        if (found)
            details->browse(
                erp::filterTerm(QStringLiteral("ORDUNIQ"), QStringLiteral("="), orderKey), true);
        // Counts the lines written, not the rows fetched, so LN_NUM runs 1, 2, 3 without a gap
        // where a row is skipped.
        int written = 0;
        // Without a found order no filter was set by browse, so the test of found must come before
        // the fetch.
        while (found && details->fetch()) {
            const double shipped = details->get(QStringLiteral("QTYSHIPPED")).toDouble();
            const double toDate = details->get(QStringLiteral("QTYSHPTODT")).toDouble();
            // A row is left out only when both quantities are negative. With -2 and 5 it stays,
            // and the 5 is taken below; with 0 and 0 it is written with quantity 0.
            if (shipped < 0 && toDate < 0) continue;
            // The shipped quantity wins when it is positive, otherwise the quantity shipped to
            // date: 3 and 10 give 3, 0 and 10 give 10.
            const double picked = shipped > 0 ? shipped : toDate > 0 ? toDate : 0;
            pugi::xml_node line = lines.append_child("ORDER_LINE");
            addText(line, "LN_NUM", QString::number(++written));
            // The answer comes back in m_strMappedItem and m_strMappedDesc, which each call clears
            // first. An item without a mapping thus gets an empty name and code, not those of the
            // line before, and still gets its line.
            Get_MappedItemInfo(lmeHalvorneCustNum->text().trimmed(), QString(),
                               runtime::toText(details->get(QStringLiteral("ITEM"))).trimmed(),
                               true);
            addText(line, "PROD_NAME", m_strMappedDesc.trimmed());
            addText(line, "PROD_CODE", m_strMappedItem.trimmed());
            addText(line, "PICKED_QTY", plainNumber(picked));
        }
        // An order the ERP does not have ends here too, as its loop never ran.
        if (written == 0) {
            ui::MsgBox(QStringLiteral("BV Configuration could not locate any shipped details."),
                       ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Missing Shipped Details"));
            return;
        }
        save(doc, txtXMLOutput->text().trimmed(), "PICKED_", reference);
        created("picked");
    });
}

void frmImport::Find_MSQuotes(int pStatus, bool pPicked) {
    const common::Reporter reporter = configure::reporter(m_context);
    ui::HourglassGuard hourglass;
    reporter.run("frmImport.Find_MSQuotes", [&] {
        SQLFinder finder;
        int kind = 0; // quotes
        int status = pStatus;
        QString user = m_context.erpSession().userId().trimmed();
        bool own = modGeneral::Security_Switch(QStringLiteral("007"));
        bool winXP = m_context.winXP;
        int engine = m_context.engine;
        finder.Find_Quote(m_context.erpSession(), m_context.quoteConnection(), winXP, engine, kind,
                          status, user, own, lmeHalvorneCustNum->text().trimmed());
        // An empty result leaves the box as it was. Otherwise the reference goes into the box that
        // Create_PickedXMLFile or Create_DeliveryXMLFile reads, depending on pPicked.
        const QString chosen = finder.Result2().trimmed();
        if (chosen.isEmpty()) return;
        (pPicked ? lmePickRefNum : lmeReference)->setText(chosen);
    });
}
