// Journey 7: slot 2's partner order import of the demo's sample files; the automatic transfer
// the import offers sends the Quenta orders to the ERP, and each imported quote opens with the
// tax group and taxes that the same lines entered by hand get; its lines, stored without cost,
// show none.
#include "Journey.h"
#include "QuoteSteps.h"

#include "bravanto/Globals.h"
#include "bravanto/import/frmImport.h"
#include "bravanto/quotewindow/frmMain.h"
#include "bravanto/transfer/frmAutoTransfer.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/erp/Session.h"
#include "platform/ui/FlexGrid.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

namespace journey {
namespace {

class ImportJourney : public JourneyTest {};

// What the quote window shows of a quote's taxes and costs: the tax group, each authority's
// rate (its tax over its base, in percent), each line's item with its cost.
struct Figures {
    QString taxGroup;
    QMap<QString, QString> rates;
    QStringList costs;
};

Figures figures(frmMain& w) {
    Figures f;
    f.taxGroup = w.lmeTaxGroup->text().trimmed();
    const ui::FlexGrid& taxes = *w.msfgTax;
    for (int r = 1; r < taxes.Rows(); ++r) {
        const QString authority = taxes.TextMatrix(r, 0).trimmed();
        if (authority.isEmpty()) continue;
        const double base = QLocale(QLocale::English).toDouble(taxes.TextMatrix(r, 4).trimmed());
        const double tax = QLocale(QLocale::English).toDouble(taxes.TextMatrix(r, 5).trimmed());
        f.rates[authority] =
            base == 0 ? QStringLiteral("-") : QString::number(tax / base * 100, 'f', 1);
    }
    const ui::FlexGrid& lines = *w.msfgMain;
    for (int r = 1; r < lines.Rows(); ++r)
        if (!lines.TextMatrix(r, 3).trimmed().isEmpty())
            f.costs << lines.TextMatrix(r, 3).trimmed() + " " + lines.TextMatrix(r, 17).trimmed();
    return f;
}

TEST_P(ImportJourney, PartnerOrdersBecomeCompleteQuotes) {
    frmMain* w = signOn(1, "SALES1", "SALES1");
    ASSERT_NE(w, nullptr);
    // The demo set-up put the partners' sample files into the data folder, beside the folders
    // their answers, logs and archive go to.
    const QString root = bvtest::dataDir() + "/partner";
    const auto folder = [&](const char* partner, const char* sub) {
        return QStringLiteral("%1/%2/%3").arg(root, partner, sub);
    };
    ASSERT_EQ(QDir(folder("halvorne", "new")).entryList({"*.xml"}).size(), 2);
    ASSERT_EQ(QDir(folder("quenta", "new")).entryList({"*.xml"}).size(), 1);

    user().expectBox("Required Import Paths Missing", QMessageBox::Ok);
    user().expectWindow("frmImport", [&](QWidget& window) {
        auto& import = static_cast<frmImport&>(window);
        user().clickTab(import.sstImport, "Folders");
        // The first folder by Browse, as the README says; the others typed.
        user().expectWindow("QFileDialog", [&](QWidget& dialog) {
            auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            user().typeInto(name, folder("halvorne", "new"));
            user().key(Qt::Key_Return);
        });
        user().click(import.gkbDataFile);
        user().settle();
        EXPECT_EQ(QDir(import.txtDataFile->text()), QDir(folder("halvorne", "new")));
        for (const auto& [box, partner, sub] : {std::tuple{import.txtXMLOutput, "halvorne", "xml"},
                                                {import.txtErrorLog, "halvorne", "log"},
                                                {import.txtArchiveFile, "halvorne", "archive"},
                                                {import.txtQuentaDataFile, "quenta", "new"},
                                                {import.txtQuentaErrorLog, "quenta", "log"},
                                                {import.txtQuentaArchiveFile, "quenta", "archive"}})
            user().typeInto(box, folder(partner, sub));
        user().picture("folders", &import);

        user().clickTab(import.sstImport, "Halvorne Import");
        user().typeInto(import.lmeHalvorneCustNum, "1100");
        user().key(Qt::Key_Tab);
        user().settle();
        user().picture("halvorne customer", &import);
        user().toolButton(import.findChild<QToolBar*>(), import.tlbMain[0]);
        user().settle();
        user().picture("halvorne imported", &import);

        user().clickTab(import.sstImport, "Quenta Import");
        user().toolButton(import.findChild<QToolBar*>(), import.tlbMain[0]);
        user().settle();
        user().picture("quenta imported", &import);
        user().menu(import.mnuFileSub[5]); // Exit
    });
    user().menu(w->mnuConfigSub[16]);
    user().settle();

    // The quotes the import made, with their lines.
    struct Imported {
        QString number;
        QList<LineEntry> lines;
    };
    QList<Imported> imported;
    {
        adodb::Connection db;
        db.open(demo().parameters(kImportDatabase));
        adodb::Recordset q = db.query("SELECT QuoteID, QuoteNumber FROM Quote ORDER BY QuoteID");
        for (; !q.eof(); q.moveNext()) {
            Imported one{q.value("QuoteNumber").toString().trimmed(), {}};
            adodb::Recordset d = db.query("SELECT APItem, deQuantity FROM Details WHERE "
                                          "QuoteID = ? AND deDType = 20 ORDER BY Line",
                                          {q.value("QuoteID")});
            for (; !d.eof(); d.moveNext())
                one.lines << LineEntry{d.value("APItem").toString().trimmed(),
                                       QString::number(d.value("deQuantity").toDouble())};
            imported << one;
        }
    }
    // HV-1001 and HV-1002 of Halvorne, the two orders of Quenta's file.
    ASSERT_EQ(imported.size(), 4);

    // Each imported quote, opened, against the same lines entered by hand for 1100.
    cancelCreditApprovals(user()); // Halvorne's orders take 1100 over its limit
    // Slot 2 keeps quotas: on a server its items are found in the ERP database by the
    // program's own finder.
    const char* itemFinder =
        engine() == bvtest::Engine::PostgreSQL ? "frmVEVovado" : "roravado::frmRORavado";
    for (const Imported& quote : imported) {
        SCOPED_TRACE(quote.number.toStdString());
        openQuote(user(), *w, quote.number);
        ASSERT_EQ(w->txtQuote->text().trimmed(), quote.number);
        const Figures opened = figures(*w);
        user().picture("opened " + quote.number, w);
        ASSERT_FALSE(enterQuote(user(), *w, "1100", "1", quote.lines, itemFinder).isEmpty());
        const Figures byHand = figures(*w);
        EXPECT_EQ(byHand.taxGroup, "BC");
        EXPECT_EQ(opened.taxGroup, byHand.taxGroup);
        EXPECT_EQ(opened.rates, byHand.rates);
        QStringList uncosted;
        for (const QString& line : byHand.costs)
            uncosted << line.section(' ', 0, 0) + " ";
        EXPECT_EQ(opened.costs, uncosted);
    }

    // File > Automatic Transfer: the import's Quenta quotes come selected, and the run sends
    // them to the ERP as orders.
    QStringList sent;
    user().expectWindow("frmAutoTransfer", [&](QWidget& window) {
        auto& transfer = static_cast<frmAutoTransfer&>(window);
        QStringList selected;
        for (int r = 1; r < transfer.flgTransfer->Rows(); ++r)
            if (transfer.m_marks.value(r) == frmAutoTransfer::Selected)
                selected << transfer.flgTransfer->TextMatrix(r, 1).trimmed();
        EXPECT_EQ(selected.size(), 2) << selected.join(", ").toStdString();
        user().picture("automatic transfer", &transfer);
        user().menu(transfer.mnuTransfer);
        user().settle();
        user().picture("transferred", &transfer);
        // The list shows the open quotes again: the transferred ones are no longer among them.
        for (int r = 1; r < transfer.flgTransfer->Rows(); ++r)
            EXPECT_FALSE(selected.contains(transfer.flgTransfer->TextMatrix(r, 1).trimmed()));
        sent = selected;
        QStringList progress;
        for (int i = 0; i < transfer.lstProgress->count(); ++i)
            progress << transfer.lstProgress->item(i)->text();
        EXPECT_FALSE(progress.join('\n').contains("***")) << progress.join('\n').toStdString();
        transfer.close();
    });
    user().menu(w->mnuFileAutoTransfer);
    user().settle();
    {
        adodb::Connection db;
        db.open(demo().parameters(kImportDatabase));
        adodb::Connection erpDb;
        erpDb.open(DemoCopy::erpCompany(kImportCompany));
        QStringList customers;
        for (const QString& number : sent) {
            adodb::Recordset q =
                db.query("SELECT quACCPACNum, AccPacID FROM Quote WHERE QuoteNumber = ?", {number});
            ASSERT_FALSE(q.eof());
            const QString order = q.value("quACCPACNum").toString().trimmed();
            adodb::Recordset o =
                erpDb.query("SELECT CUSTOMER FROM OE0520 WHERE ORDNUMBER = ?", {order});
            ASSERT_FALSE(o.eof()) << number.toStdString() << " " << order.toStdString();
            customers << o.value("CUSTOMER").toString().trimmed();
        }
        customers.sort();
        EXPECT_EQ(customers, QStringList({"1100", "1110"}));
    }
}

BV_INSTANTIATE_ENGINES(ImportJourney);

} // namespace
} // namespace journey
