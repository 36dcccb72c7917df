// The import window offscreen: first opening without folders, folder dialogs, enabling rules,
// and the archive's names.
#include "ImportFixture.h"

#include "bravanto/import/ImportFiles.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "editbox/TeskEditbox.h"

#include "platform/settings/UserSettings.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace bvtest {
namespace {

class ImportWindow : public ImportTest {};

TEST_P(ImportWindow, FirstOpeningAsksForTheFolders) {
    settings::deleteSetting(modGeneral::kAppName, "Import");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    openWindow();
    EXPECT_EQ(responder.boxes().value(0).title, "Required Import Paths Missing");
    EXPECT_EQ(w->sstImport->currentIndex(), 1);
    for (QAction* a : {w->mnuFileSub[0], w->mnuFileSub[2], w->mnuFileSub[3], w->tlbMain[0]})
        EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(w->gkbPick->isEnabled());
    EXPECT_FALSE(w->gkbDelivery->isEnabled());

    // Quenta needs no customer; Halvorne does.
    w->sstImport->setCurrentIndex(2);
    EXPECT_TRUE(w->mnuFileSub[0]->isEnabled());
    w->sstImport->setCurrentIndex(0);
    EXPECT_FALSE(w->mnuFileSub[0]->isEnabled());
    w->lmeHalvorneCustNum->setText("1100");
    EXPECT_TRUE(w->mnuFileSub[0]->isEnabled());
    w->sstImport->setCurrentIndex(1);
    EXPECT_FALSE(w->mnuFileSub[0]->isEnabled());
}

TEST_P(ImportWindow, BrowseSetsAFolderAndACancelledDialogKeepsIt) {
    w->sstImport->setCurrentIndex(1);
    ui::ScriptedResponder responder;
    responder.answerFolder("").answerFolder(folder("xml") + "/new");
    const QString before = w->txtDataFile->text();
    w->gkbDataFile->click();
    EXPECT_EQ(w->txtDataFile->text(), before);
    w->gkbDataFile->click();
    EXPECT_EQ(w->txtDataFile->text(), folder("xml") + "/new");
    w->close(); // writes the settings
    EXPECT_EQ(settings::getSetting(modGeneral::kAppName, "Import", "DataFile"),
              folder("xml") + "/new");
}

TEST_P(ImportWindow, TheLogCommandsFollowThePartnersLog) {
    for (QAction* a : {w->mnuFileSub[2], w->mnuFileSub[3], w->tlbMain[1], w->tlbMain[2]})
        EXPECT_FALSE(a->isEnabled());
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        w->View_ImportLog();
        EXPECT_EQ(responder.boxes().value(0).prompt, "No log file can be found.");
    }
    runHalvorne();
    EXPECT_TRUE(w->mnuFileSub[2]->isEnabled());
    ui::ScriptedResponder responder;
    responder.answerShell(true);
    w->tlbMain_ButtonClick("Log     ");
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].kind, ui::BoxKind::Shell);
    EXPECT_EQ(responder.boxes()[0].prompt, w->logFile());
    w->tlbMain_ButtonClick("Other"); // does nothing
    EXPECT_EQ(responder.boxes().size(), 1);
}

TEST_P(ImportWindow, ArchivedNamesNeverReplaceEarlierFiles) {
    write("hdata", "A.xml", halvorne("R1", "2024-03-05", {{"123456", "1"}}));
    runHalvorne();
    write("hdata", "A.xml", halvorne("R2", "2024-03-05", {{"123456", "1"}}));
    runHalvorne();
    const QDate today = QDate::currentDate();
    const QDir month(folder("harch") + QString("/%1-%2").arg(today.year()).arg(today.month()));
    EXPECT_EQ(month.entryList(QDir::Files), QStringList({"A (2).xml", "A.xml"}));
    EXPECT_EQ(count("Quote"), 2);
    for (const auto& [name, reference] : {std::pair{"A.xml", "R1"}, std::pair{"A (2).xml", "R2"}}) {
        QFile copy(month.filePath(name));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), halvorne(reference, "2024-03-05", {{"123456", "1"}})) << name;
    }
}

TEST_P(ImportWindow, AFileWhoseCopyCannotBeWrittenStaysInTheDataFolder) {
    write("hdata", "A.xml", halvorne("R1", "2024-03-05", {{"123456", "1"}}));
    // A file where the month's folder should be: no copy can be written.
    const QDate today = QDate::currentDate();
    write("harch", QString("%1-%2").arg(today.year()).arg(today.month()), "in the way");
    runHalvorne();
    EXPECT_EQ(count("Quote"), 1);
    EXPECT_TRUE(QFile::exists(folder("hdata") + "/A.xml"));
    EXPECT_FALSE(logText().contains("archived successfully"));
    EXPECT_TRUE(logText().contains("cannot be created")) << logText().toStdString();
    EXPECT_EQ(w->imgMove->property("step").toString(), "failure");
}

BV_INSTANTIATE_ENGINES(ImportWindow);

TEST(ImportFiles, NumbersAndDatesAreReadAsTheFilesWriteThem) {
    using partnerimport::BadFile;
    EXPECT_DOUBLE_EQ(partnerimport::number(" 1234.5 ", "n"), 1234.5);
    EXPECT_DOUBLE_EQ(partnerimport::number("-.5", "n"), -0.5);
    for (const char* bad : {"1,5", "1.234,5", "", "1e3", "12a", "1 000"})
        EXPECT_THROW(partnerimport::number(bad, "n"), BadFile) << bad;
    EXPECT_EQ(partnerimport::smallInteger("-32768", "n"), -32768);
    for (const char* bad : {"32768", "1.0", "x", ""})
        EXPECT_THROW(partnerimport::smallInteger(bad, "n"), BadFile) << bad;
    EXPECT_EQ(partnerimport::isoDate("2024/02/29", "d"), QDate(2024, 2, 29));
    for (const char* bad : {"2023-02-29", "24-03-05", "2024-3-5", "2024-13-01"})
        EXPECT_THROW(partnerimport::isoDate(bad, "d"), BadFile) << bad;
}

TEST(ImportFiles, NamesOfTheArchiveAndTheAnswerFiles) {
    QTemporaryDir dir;
    EXPECT_EQ(partnerimport::freeName(dir.path(), "A.xml"), "A.xml");
    QFile(dir.filePath("A.xml")).open(QIODevice::WriteOnly);
    QFile(dir.filePath("A (2).xml")).open(QIODevice::WriteOnly);
    EXPECT_EQ(partnerimport::freeName(dir.path(), "A.xml"), "A (3).xml");
    EXPECT_EQ(
        partnerimport::quentaArchiveName("ORD-1.xml", QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3))),
        "ORD-1-20240305 090703.xml");
    EXPECT_EQ(partnerimport::monthFolder(QDate(2011, 3, 1)), "2011-3");
    for (const char* good : {"REF-1", "a_b.c", "9"})
        EXPECT_TRUE(partnerimport::isSafeReference(good)) << good;
    for (const char* bad : {"", ".x", "a/b", "..", "a b", "é"})
        EXPECT_FALSE(partnerimport::isSafeReference(bad)) << bad;
    EXPECT_EQ(partnerimport::plainNumber(5), "5");
    EXPECT_EQ(partnerimport::plainNumber(2.5), "2.5");
    EXPECT_EQ(partnerimport::plainNumber(0), "0");
}

TEST(ImportFiles, AFileMovedToAnotherFileSystemIsCopiedWhole) {
    // A hard link cannot cross file systems: the move copies the bytes.
    QTemporaryDir source(QDir::tempPath() + "/bv-move-XXXXXX");
    QTemporaryDir other("/dev/shm/bv-move-XXXXXX");
    ASSERT_TRUE(source.isValid());
    if (!other.isValid() ||
        QStorageInfo(other.path()).device() == QStorageInfo(source.path()).device())
        GTEST_SKIP() << "no second file system to move to";
    const QByteArray bytes = QByteArray(3 << 20, 'x') + "end";
    const QString path = source.filePath("A.xml");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const QString moved = partnerimport::moveInto(path, other.filePath("Rejected"), "A.xml");
    EXPECT_EQ(moved, other.filePath("Rejected/A.xml"));
    EXPECT_FALSE(QFile::exists(path));
    QFile copy(moved);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);
    EXPECT_EQ(QDir(other.filePath("Rejected")).entryList(QDir::Files), QStringList{"A.xml"});
}

} // namespace
} // namespace bvtest
