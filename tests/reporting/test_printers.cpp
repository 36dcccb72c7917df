#include "ReportFixture.h"
#include "platform/reporting/Printers.h"
#include "platform/reporting/ReportView.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reporting;

TEST(Printers, TestListReplacesTheMachinesAndComesBack) {
    const QStringList machine = printerNames();
    const QString machineDefault = defaultPrinterName();
    {
        QTemporaryDir dir;
        TestPrinters printers({"Office Laser", "Warehouse"}, "Warehouse", dir.path());
        EXPECT_EQ(printerNames(), QStringList({"Office Laser", "Warehouse"}));
        EXPECT_EQ(defaultPrinterName(), "Warehouse");
    }
    EXPECT_EQ(printerNames(), machine);
    EXPECT_EQ(defaultPrinterName(), machineDefault);
}

TEST(Printers, StoredNameIsAPatternWithinTheNamesInTheSystemsOrder) {
    QTemporaryDir dir;
    TestPrinters printers(
        {"HP Office Laser 2", "Office Laser", "Office HP Color", "Printer 22", "Printer #2"}, "",
        dir.path());
    const struct {
        const char* stored;
        const char* printer;
    } cases[] = {
        {"Office Laser", "HP Office Laser 2"}, // the first that holds it, not the exact name
        {"HP", "HP Office Laser 2"},
        {"hp", ""},                       // case counts
        {"Printer #2", "Printer 22"},     // "#" is a digit
        {"Printer [#]2", "Printer #2"},   // a list takes the sign itself
        {"Of?ice HP", "Office HP Color"}, // "?" is any one character
        {"Garage", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchPrinter(c.stored), QString(c.printer)) << c.stored;
}

TEST(Printers, TestPrinterWritesEachJobToAPdf) {
    QTemporaryDir dir;
    TestPrinters printers({"Office Laser"}, "Office Laser", dir.path());
    EXPECT_EQ(openPrinter("Warehouse"), nullptr);
    EXPECT_EQ(openPrinter(""), nullptr);
    for (int job = 1; job <= 2; ++job) {
        auto printer = openPrinter("Office Laser");
        ASSERT_NE(printer, nullptr);
        EXPECT_EQ(printer->copyCount(), 1);
        QPainter painter;
        ASSERT_TRUE(painter.begin(printer.get()));
        painter.drawText(100, 100, "job");
        painter.end();
    }
    const QStringList jobs = printers.jobs("Office Laser");
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_TRUE(jobs[1].endsWith("Office Laser-2.pdf"));
    for (const QString& file : jobs) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        EXPECT_TRUE(f.read(5).startsWith("%PDF-"));
    }
}

TEST(Printers, ADocumentPrintsEveryPageOnceOnATestPrinter) {
    const reporting::Definition def = reporting_test::definitionOf(
        R"(<report><detail height="700"><field name="Item"/></detail></report>)");
    adodb::Recordset rows =
        reporting_test::rowsOf({{"Item", adodb::DataType::Text}}, {{"first"}, {"second"}});
    const reporting::Document doc = reporting::layout(def, rows);
    QTemporaryDir dir;
    TestPrinters printers({"Office Laser"}, "Office Laser", dir.path());
    auto printer = openPrinter("Office Laser");
    ASSERT_TRUE(printDocument(doc, *printer));
    printer.reset();
    const QString text = reporting_test::pdfText(printers.jobs("Office Laser").value(0));
    EXPECT_EQ(text.split('\f', Qt::SkipEmptyParts).size(), 2);
    EXPECT_TRUE(text.contains("second"));
}

TEST(ReportView, ShowsEveryPageAtTheZoom) {
    const reporting::Definition def = reporting_test::definitionOf(
        R"(<report><detail height="700"><field name="Item"/></detail></report>)");
    adodb::Recordset rows =
        reporting_test::rowsOf({{"Item", adodb::DataType::Text}}, {{"a"}, {"b"}});
    reporting::ReportView view;
    view.setDocument(reporting::layout(def, rows));
    EXPECT_EQ(view.zoom(), 100);
    const int dpi = view.widget()->logicalDpiX();
    EXPECT_EQ(view.widget()->width(), int(612.0 * dpi / 72) + 24);
    EXPECT_EQ(view.widget()->height(), 2 * (int(792.0 * dpi / 72) + 12) + 12);
    view.resize(400, 300);
    view.show();
    const QImage shot = view.grab().toImage();
    EXPECT_FALSE(shot.isNull());
}
