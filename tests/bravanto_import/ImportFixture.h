#pragma once
// A signed-on program with the partner import window open on the demo company: folders in a
// temporary tree, customer 1100 as the Halvorne customer, its item mapping, and a pricing
// object that answers from a table.
#include "tests/program_support/ProgramFixture.h"

#include "bravanto/import/frmImport.h"

#include <QMap>
#include <functional>
#include <memory>

namespace bvtest {

class TablePricer : public configure::BasePricer {
public:
    QMap<QString, double> prices; // by item; missing: no price
    std::function<void()> during; // runs at every price asked, in the middle of a run
    double Get_BasePrice(const QString& item, const QString&, const QString&) override;
};

// One Quenta record: the values the import reads, the rest filled.
struct QuentaRecord {
    QString order, customer, item, quantity, price;
    QString day = "5", month = "3", year = "2024";
    QString currency = "CAD", priceList = "RETAIL";
};

class ImportTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh window on the stored settings, loaded; priced by pricer, else by the table.
    void openWindow(configure::BasePricer* with = nullptr);
    QString folder(const char* name) const; // hdata hlog harch xml qdata qlog qarch
    void write(const char* folderName, const QString& file, const QByteArray& content);
    static QByteArray halvorne(const QString& reference, const QString& shipDate,
                               const QList<QPair<QString, QString>>& lines, // code, quantity
                               const QString& customerInfo = "Halvorne Shop");
    static QByteArray quenta(const QList<QuentaRecord>& records);
    // The database refuses detail lines of the item ("refused line"), as a failing write.
    void refuseLinesOf(const QString& item);
    void runHalvorne();
    void runQuenta();
    int count(const QString& table, const QString& where = "1=1", const QVariantList& params = {});
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    QStringList progress(bool quenta) const;
    QString logText() const;
    // Every name a folder holds, hidden ones too, sorted.
    QStringList entries(const char* folderName) const;
    // The archive's folder of this month, and the names it holds.
    QString monthArchive(const char* archiveName) const;
    QStringList archived(const char* archiveName) const;

    TablePricer pricer;
    std::unique_ptr<frmImport> w;
    QString root;
};

} // namespace bvtest
