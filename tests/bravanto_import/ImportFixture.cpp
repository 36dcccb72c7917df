#include "ImportFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_settings.h"

#include "platform/settings/UserSettings.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace bvtest {

double TablePricer::Get_BasePrice(const QString& item, const QString&, const QString&) {
    if (during) during();
    return prices.value(item, 0);
}

void ImportTest::SetUp() {
    ProgramTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    g_rsDefaults = cnn().query("SELECT * FROM Defaults");
    root = tempRoot() + "/import";
    const struct {
        const char* key;
        const char* folder;
    } settings[] = {{"DataFile", "hdata"},         {"XmlOutput", "xml"},
                    {"ErrorLog", "hlog"},          {"ArchiveFile", "harch"},
                    {"QuentaDataFile", "qdata"},   {"QuentaErrorLog", "qlog"},
                    {"QuentaArchiveFile", "qarch"}};
    for (const auto& s : settings) {
        QDir().mkpath(folder(s.folder));
        settings::saveSetting(modGeneral::kAppName, "Import", s.key, folder(s.folder));
    }
    settings::saveSetting(modGeneral::kAppName, "Import", "HalvorneCustNum", "1100");
    const QList<QPair<QString, QString>> mapping = {
        {"123456", "FA0001"}, {"234567", "TO0002"}, {"345678", "PW0003"}, {"456789", "NOSUCHITEM"}};
    for (const auto& [custItem, apItem] : mapping)
        cnn().execute("INSERT INTO CustItemMap (AccpacID, APItem, CustItem, Description) VALUES "
                      "(?,?,?,?)",
                      {"1100", apItem, custItem, "Partner " + custItem});
    pricer.prices = {{"FA0001", 10.0}, {"TO0002", 20.0}};
    openWindow();
}

void ImportTest::TearDown() {
    w.reset();
    g_rsDefaults = adodb::Recordset();
    ProgramTest::TearDown();
}

void ImportTest::openWindow(configure::BasePricer* with) {
    configure::Context context;
    context.session = g_objSession.get();
    context.connection = g_cnnBV.get();
    context.engine = g_intEngine;
    w.reset();
    w = std::make_unique<frmImport>(context, with ? *with : pricer);
    w->Form_Load();
}

QString ImportTest::folder(const char* name) const {
    return root + "/" + QLatin1String(name);
}

void ImportTest::write(const char* folderName, const QString& file, const QByteArray& content) {
    QFile f(QDir(folder(folderName)).filePath(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray ImportTest::halvorne(const QString& reference, const QString& shipDate,
                                const QList<QPair<QString, QString>>& lines,
                                const QString& customerInfo) {
    QString xml = "<?xml version=\"1.0\"?>\n<MW_ORDER>\n  <ORDER_REF>" + reference +
                  "</ORDER_REF>\n  <INFO>info</INFO>\n  <SHIP_DATE>" + shipDate +
                  "</SHIP_DATE>\n  <DESC>Spring order</DESC>\n  <CUSTOMER>" + customerInfo +
                  "</CUSTOMER>\n  <LINES>\n";
    int n = 0;
    for (const auto& [code, quantity] : lines)
        xml += QString("    <LINE><LN>%1</LN><X/><CODE>%2</CODE><QTY>%3</QTY></LINE>\n")
                   .arg(++n)
                   .arg(code, quantity);
    xml += "  </LINES>\n</MW_ORDER>\n";
    return xml.toUtf8();
}

QByteArray ImportTest::quenta(const QList<QuentaRecord>& records) {
    QString xml = "<NewDataSet>\n";
    for (const QuentaRecord& r : records) {
        QStringList v(32, "x");
        for (int p = 4; p <= 9; ++p)
            v[p] = "1";
        v[1] = r.order;
        v[10] = r.customer;
        v[12] = r.item;
        v[15] = r.currency;
        v[16] = r.priceList;
        v[18] = r.quantity;
        v[19] = r.price;
        v[28] = r.day;
        v[29] = r.month;
        v[30] = r.year;
        xml += "  <Table>";
        for (int p = 0; p < 32; ++p)
            xml += QString("<C%1>%2</C%1>").arg(p).arg(v[p]);
        xml += "</Table>\n";
    }
    xml += "</NewDataSet>\n";
    return xml.toUtf8();
}

void ImportTest::refuseLinesOf(const QString& item) {
    if (engine() == Engine::SQLite) {
        cnn().execute("CREATE TRIGGER refuse BEFORE INSERT ON Details WHEN NEW.APItem = '" + item +
                      "' BEGIN SELECT RAISE(ABORT, 'refused line'); END");
        return;
    }
    cnn().execute("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF NEW.APItem = '" + item +
                  "' THEN RAISE EXCEPTION 'refused line'; END IF; RETURN NEW; END $$ "
                  "LANGUAGE plpgsql");
    cnn().execute("CREATE TRIGGER refuse BEFORE INSERT ON Details FOR EACH ROW EXECUTE "
                  "FUNCTION refuse()");
}

void ImportTest::runHalvorne() {
    w->sstImport->setCurrentIndex(0);
    w->mnuFileSub_Click(0);
}

void ImportTest::runQuenta() {
    w->sstImport->setCurrentIndex(2);
    w->mnuFileSub_Click(0);
}

int ImportTest::count(const QString& table, const QString& where, const QVariantList& params) {
    return scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where, params).toInt();
}

QVariant ImportTest::scalar(const QString& sql, const QVariantList& params) {
    adodb::Recordset rs = cnn().query(sql, params);
    return rs.eof() ? QVariant() : rs.field(0).value();
}

QStringList ImportTest::progress(bool quenta) const {
    QStringList lines;
    QListWidget* list = quenta ? w->lstQuenta : w->lstProgress;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

QString ImportTest::logText() const {
    QFile f(w->logFile());
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

QStringList ImportTest::entries(const char* folderName) const {
    return QDir(folder(folderName))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name);
}

QString ImportTest::monthArchive(const char* archiveName) const {
    const QDate today = QDate::currentDate();
    return folder(archiveName) + QString("/%1-%2").arg(today.year()).arg(today.month());
}

QStringList ImportTest::archived(const char* archiveName) const {
    return QDir(monthArchive(archiveName)).entryList(QDir::Files, QDir::Name);
}

} // namespace bvtest
