// Every file and folder dialog of the program, really shown (not answered by a script) on the
// folder that holds a database in use: the process keeps SQLite's locks on its files, and a
// second process that opens and closes the database leaves the first one's write-ahead log in
// place. None of the dialogs starts in that folder, and none hands back a file of it.
#include "WindowsFixture.h"

#include "ImportFixture.h"
#include "bravanto/import/frmImport.h"
#include "configure/frmDefaults.h"
#include "dbsetup/frmBrowseDlg.h"
#include "platform/db/Connection.h"
#include "platform/erp/Session.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/ScriptedResponder.h"
#include "report/ReportState.h"
#include "report/frmAdd.h"
#include "report/frmConfigure.h"
#include "report/frmEmail.h"
#include "report/frmReport.h"
#include "report/frmViewer.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The first bytes of the POSIX locks this process holds on the file, as /proc/locks lists them.
QList<qint64> posixLocksOn(const QString& file) {
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0) return {};
    const QByteArray id = QString::asprintf("%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                                            (unsigned long long)st.st_ino)
                              .toLatin1();
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) return {};
    QList<qint64> starts;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        // "1: POSIX  ADVISORY  READ 4711 fe:00:1234 128 128"; waiting ones carry "->".
        if (f.size() < 7 || f[1] != "POSIX") continue;
        if (f[4].toLongLong() == ::getpid() && f[5] == id) starts << f[6].toLongLong();
    }
    return starts;
}

// The locks an open database in WAL mode holds for as long as it is open: a shared lock on the
// database file, and the lock on the shared memory that tells every other connection that its
// log is in use (the byte after the eight locks of the log's readers and writers). Locks of
// transactions come and go.
::testing::AssertionResult keepsItsLocks(const QString& database) {
    const bool file = !posixLocksOn(database).isEmpty();
    const bool log = posixLocksOn(database + "-shm").contains(128);
    if (file && log) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "no lock left on the " << (file ? "log's" : "database") << " file";
}

// Lets events run until the condition holds; false when it did not within a minute.
bool settle(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(60000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Runs `drive` on the next modal window above `below`, once the action about to start shows it.
void onNextDialog(QWidget* below, std::function<void(QWidget&)> drive) {
    QTimer::singleShot(0, [below, drive = std::move(drive)] {
        QWidget* modal = nullptr;
        const bool shown = settle([&] {
            modal = QApplication::activeModalWidget();
            return modal && modal != below && modal->isVisible();
        });
        if (!shown) {
            ADD_FAILURE() << "no dialog came up";
            return;
        }
        drive(*modal);
    });
}

// Brings the tab that holds the control to the front, as a user clicks it.
void reveal(QWidget* control) {
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(
                w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            if (tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
}

// Whether the user can press the button now: it is shown and enabled.
::testing::AssertionResult pressable(QAbstractButton* button) {
    reveal(button);
    if (button->isVisible() && button->isEnabled()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "\"" << button->text().toStdString() << "\" cannot be pressed";
}

void press(QAbstractButton* button) {
    ASSERT_TRUE(pressable(button));
    QTest::mouseClick(button, Qt::LeftButton);
}

bool sameFolder(const QString& a, const QString& b) {
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

class FileDialogsTest : public bvtest::WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The quote database on SQLite; the ERP company's file on both engines.
        database = engine() == bvtest::Engine::SQLite ? db().sqliteFile()
                                                      : erp::Session::companyFile(demoCompanyId());
        folder = QFileInfo(database).absolutePath();
        // Something in the log that only this process has seen.
        cnn().execute("UPDATE Quote SET quPONumber = 'PO-LIVE' WHERE QuoteID = ?", {quoteId});
    }

    // Boxes and dialogs show for real while one lives, as for a user.
    struct ShownForReal {
        ShownForReal() { ui::ScriptedResponder::setStrict(false); }
        ~ShownForReal() { ui::ScriptedResponder::setStrict(true); }
    };

    // The dialog's file list goes to the folder of the database, as a user takes it there, and
    // lists it whole with its icons: the locks are still held.
    void listDatabaseFolder(QWidget& dialog, const std::function<void()>& goThere) {
        auto* model = dialog.findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        bool loaded = false;
        QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog,
                         [&](const QString& path) { loaded = loaded || sameFolder(path, folder); });
        goThere();
        EXPECT_TRUE(settle([&] { return loaded; })) << "the folder was never listed";
        QCoreApplication::processEvents(); // the list paints with its icons
        EXPECT_TRUE(keepsItsLocks(database)) << "while listing";
    }
    // Any of the program's file dialogs: where it opened, then its list of the folder.
    void listIn(QWidget& dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            EXPECT_FALSE(sameFolder(files->directory().absolutePath(), folder))
                << "opened in the folder of the database";
            listDatabaseFolder(dialog, [&] { files->setDirectory(folder); });
            files->reject();
        } else if (auto* tree = qobject_cast<frmBrowseDlg*>(&dialog)) {
            listDatabaseFolder(dialog, [&] {
                tree->setCurrentFolder(folder);
                tree->FTV1->expand(tree->FTV1->currentIndex());
            });
            QTest::mouseClick(tree->gkbCancel, Qt::LeftButton);
        } else {
            ADD_FAILURE() << "not a file dialog: " << dialog.metaObject()->className();
            dialog.close();
        }
    }
    // Presses the button; the file dialog it opens lists the folder of the database.
    void browseWith(QAbstractButton* button) {
        QWidget* window = button->window();
        ASSERT_TRUE(pressable(button));
        const ShownForReal real;
        onNextDialog(window, [this](QWidget& d) { listIn(d); });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a dialog was left open";
    }

    // A second copy of the program signs on to the database and ends.
    void secondCopyOpensAndCloses() {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("BV_SECOND_COPY_OF", database);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=SecondCopy.OpensTheDatabaseAndEnds"});
        ASSERT_TRUE(child.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        ASSERT_EQ(child.exitCode(), 0) << output.toStdString();
        ASSERT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }

    QString database;
    QString folder;
};

TEST_P(FileDialogsTest, NoDialogDropsTheLocksOfADatabaseInUse) {
    ASSERT_TRUE(keepsItsLocks(database)) << "before any dialog";
    // Where the program's own settings would open a dialog there.
    settings::saveSetting("Corvanel\\Bravanto", bvreport::g_strSection, "Export", folder);
    settings::saveSetting("Corvanel\\Bravanto", "AutoReport", "PickSlip", folder);

    {
        SCOPED_TRACE("import: the folders' Browse");
        bvtest::TablePricer pricer;
        frmImport import(configureContext(), pricer);
        {
            ui::ScriptedResponder responder;
            responder.answer(ui::vbOK); // no folders set yet
            import.Form_Load();
        }
        import.show();
        import.txtDataFile->setText(folder);
        browseWith(import.gkbDataFile);
    }
    {
        SCOPED_TRACE("report options: a report file and the export folder");
        bvreport::Report().Open_Reports(currentSession(), quoteConnection(), g_bolWinXP,
                                        g_intEngine, bvreport::eRptQuote, false,
                                        currentSession().userId());
        auto& options = bvreport::frmConfigure::instance(bvreport::eFRptExpiration);
        options.show();
        browseWith(options.gkbExpire);
        bvreport::frmConfigure::instance(bvreport::eFExport);
        browseWith(options.gkbExport);
        options.close();
    }
    {
        SCOPED_TRACE("add report: Browse");
        bvreport::frmAdd add(*bvreport::frmReport::openInstance());
        add.show();
        press(add.optCustom);
        browseWith(add.gkbBrowse);
    }
    {
        SCOPED_TRACE("e-mail: the attachment");
        auto& mail = bvreport::frmEmail::instance();
        mail.show();
        browseWith(mail.gkbAttach);
        mail.close();
    }
    {
        SCOPED_TRACE("company defaults: the ERP's picking slip report");
        configure::frmDefaults defaults(configureContext(), configure::eFRpPickingSlip, true, true);
        defaults.Form_Load();
        defaults.show();
        if (!defaults.chkPickingSlip->isChecked()) press(defaults.chkPickingSlip);
        press(defaults.optPickSlip[1]); // the ERP's own report
        browseWith(defaults.gkbAPPickSlip);
    }
    {
        SCOPED_TRACE("company set-up: the folder for the SQLite data");
        frmBrowseDlg browse;
        browse.setPreSelectedFolder(folder);
        const ShownForReal real;
        onNextDialog(nullptr, [this](QWidget& d) { listIn(d); });
        browse.Browse();
    }
    {
        SCOPED_TRACE("preview: Print to File (PDF) and its Browse");
        ASSERT_TRUE(bvreport::frmViewer::InitializeTTX({"Quote", QSizeF(612, 792), {{}}},
                                                       "Bravanto - Quote"));
        QPointer<bvreport::frmViewer> viewer;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<bvreport::frmViewer*>(w)) viewer = v;
        ASSERT_TRUE(viewer);
        const ShownForReal real;
        onNextDialog(viewer, [this](QWidget& print) {
            auto* printers = print.findChild<QComboBox*>("cboPrinter");
            auto* file = print.findChild<QLineEdit*>("txtFile");
            auto* browse = print.findChild<QPushButton*>("gkbBrowse");
            ASSERT_TRUE(printers && file && browse);
            printers->setCurrentIndex(printers->findText("Print to File (PDF)"));
            file->setText(QDir(folder).filePath("quote.pdf"));
            onNextDialog(&print, [this](QWidget& d) { listIn(d); });
            press(browse);
            print.close();
        });
        press(qobject_cast<QAbstractButton*>(viewer->tlbViewer->widgetForAction(viewer->actPrint)));
        delete viewer.data();
    }

    EXPECT_TRUE(keepsItsLocks(database));
    secondCopyOpensAndCloses();
    EXPECT_TRUE(QFileInfo::exists(database + "-wal")) << "the second copy removed our log";
    adodb::Recordset stored =
        cnn().query("SELECT quPONumber FROM Quote WHERE QuoteID = ?", {quoteId});
    ASSERT_FALSE(stored.eof());
    EXPECT_EQ(stored.value("quPONumber").toString(), "PO-LIVE");
}

// A file of the database in use is never handed back, chosen from the list or typed.
TEST_P(FileDialogsTest, AFileOfADatabaseInUseCannotBeChosen) {
    auto& mail = [&]() -> bvreport::frmEmail& {
        bvreport::Report().Open_Reports(currentSession(), quoteConnection(), g_bolWinXP,
                                        g_intEngine, bvreport::eRptQuote, false,
                                        currentSession().userId());
        return bvreport::frmEmail::instance();
    }();
    mail.show();
    QString refusal;
    const ShownForReal real;
    onNextDialog(&mail, [&](QWidget& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        dialog.setDirectory(folder);
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QFileInfo(database).fileName());
        onNextDialog(&dialog, [&](QWidget& box) {
            refusal = static_cast<QMessageBox&>(box).text();
            static_cast<QMessageBox&>(box).accept();
        });
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible()) << "the dialog took the database's file";
        dialog.reject();
    });
    press(mail.gkbAttach);
    EXPECT_TRUE(refusal.contains("is a file of a database in use")) << refusal.toStdString();
    EXPECT_FALSE(mail.txtAttach->toPlainText().contains(QFileInfo(database).fileName()));
    mail.close();
}

BV_INSTANTIATE_ENGINES(FileDialogsTest);

} // namespace

// The second copy of the program: run only as the child of the test above.
TEST(SecondCopy, OpensTheDatabaseAndEnds) {
    const QString file = qEnvironmentVariable("BV_SECOND_COPY_OF");
    if (file.isEmpty())
        GTEST_SKIP() << "runs in the child of NoDialogDropsTheLocksOfADatabaseInUse";
    adodb::ConnectionParameters p;
    p.engine = adodb::eDBPervasive;
    p.file = file;
    p.mustExist = true;
    adodb::Connection connection;
    connection.open(p);
    EXPECT_FALSE(connection.query("SELECT name FROM sqlite_master").eof());
    connection.close();
}
