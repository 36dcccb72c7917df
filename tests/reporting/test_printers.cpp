#include "platform/reporting/Printers.h"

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

TEST(Printers, StoredNameMatchesExactlyElseContained) {
    QTemporaryDir dir;
    TestPrinters printers({"HP Office Laser 2", "Office Laser", "Warehouse"}, "", dir.path());
    const struct {
        const char* stored;
        const char* printer;
    } cases[] = {
        {"Office Laser", "Office Laser"}, // exact wins over the earlier containing name
        {"Laser 2", "HP Office Laser 2"}, // contained
        {"ware", ""},                     // literal: case counts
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
