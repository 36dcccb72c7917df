// Order files built to hurt and runs that stop half-way: every order is imported once, every
// file ends imported and archived, rejected, or back where it was.
#include "ImportFixture.h"

#include "bravanto/Globals.h"

#include "platform/db/Connection.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace bvtest {
namespace {

class ImportHostile : public ImportTest {
protected:
    // What a crash leaves: no destructor of the run is asked to tidy up (the exception is none
    // that the run catches), the open transaction goes as the server drops it, and the window
    // is gone with the process.
    struct Crash {};
    void crashAt(const QString& step) {
        w->afterStep = [step](const QString& now) {
            if (now == step) throw Crash{};
        };
    }
    void restart() { openWindow(); }

    static long peakMemoryKb() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    }
    int quotesOf(const QString& reference) {
        return count("Quote", "quReference = ?", {reference});
    }
};

TEST_P(ImportHostile, DeepAndWideFilesAreRejectedBesideAGoodOne) {
    // 100,000 levels: the stack of a reader that recurses once per level is gone long before.
    const int levels = 100000;
    QByteArray deep = "<MW_ORDER>";
    deep += QByteArray("<a>").repeated(levels) + QByteArray("</a>").repeated(levels);
    deep += "</MW_ORDER>";
    write("hdata", "deep.xml", deep);
    write("hdata", "good.xml", halvorne("REF-GOOD", "2024-03-05", {{"123456", "2"}}));
    // A million records in 4 MB.
    write("qdata", "wide.xml",
          "<NewDataSet>" + QByteArray("<T/>").repeated(1000000) + "</NewDataSet>");
    write("qdata", "good.xml", quenta({{"Q-GOOD", "1100", "FA0001", "1", "5"}}));

    const long before = peakMemoryKb();
    runHalvorne();
    EXPECT_EQ(quotesOf("REF-GOOD"), 1);
    EXPECT_TRUE(logText().contains(
        "** REJECTED ** deep.xml: The file nests its elements more than 100 levels deep."))
        << logText().toStdString();
    runQuenta();
    EXPECT_EQ(w->importedQuotes().split(',').size(), 1) << logText().toStdString();
    EXPECT_TRUE(
        logText().contains("** REJECTED ** wide.xml: The file holds more than 32767 order lines."));
    EXPECT_LT(peakMemoryKb() - before, 256 * 1024);

    EXPECT_TRUE(QFile::exists(folder("harch") + "/Rejected/deep.xml"));
    EXPECT_TRUE(QFile::exists(folder("qarch") + "/Rejected/wide.xml"));
    EXPECT_EQ(archived("harch"), QStringList{"good.xml"});
    EXPECT_EQ(archived("qarch").size(), 1);
    EXPECT_TRUE(entries("hdata").isEmpty());
    EXPECT_TRUE(entries("qdata").isEmpty());
}

TEST_P(ImportHostile, ARunStoppedAfterAnyStepLeavesEveryOrderImportedOnce) {
    // Lines of TO0002 cannot be stored: that file fails in its transaction and is put back.
    refuseLinesOf("TO0002");
    const struct {
        bool quenta;
        const char* step;
    } cases[] = {{false, "taken"},
                 {false, "rejected"},
                 {false, "stored"},
                 {false, "committed"},
                 {false, "archived"},
                 {false, "returned"},
                 {true, "taken"},
                 {true, "stored"},
                 {true, "committed"},
                 {true, "archived"},
                 {true, "returned"},
                 // Stopped again while the next run tidies up after the first.
                 {false, "stored recovered"},
                 {true, "committed recovered"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.quenta ? "Quenta " : "Halvorne ") + c.step);
        const char* data = c.quenta ? "qdata" : "hdata";
        const char* archive = c.quenta ? "qarch" : "harch";
        for (const char* name : {data, archive})
            QDir(folder(name)).removeRecursively(), QDir().mkpath(folder(name));
        for (const char* table : {"Details", "Quote", "ImportKey"})
            cnn().execute(QString("DELETE FROM %1").arg(table));
        if (c.quenta) {
            write(data, "1.xml", quenta({{"O-1", "1100", "FA0001", "1", "5"}}));
            write(data, "2.xml", quenta({{"O-2", "1110", "FA0001", "2", "5"}}));
            write(data, "3.xml", quenta({{"O-3", "1100", "TO0002", "1", "5"}}));
        } else {
            write(data, "1.xml", halvorne("R1", "2024-03-05", {{"123456", "1"}}));
            write(data, "2.xml", halvorne("R2", "2024-03-05", {{"123456", "2"}}));
            write(data, "3.xml", halvorne("R3", "2024-03-05", {{"234567", "1"}}));
            write(data, "bad.xml", "<MW_ORDER>");
        }

        for (const QString& step : QString(c.step).split(' ')) {
            crashAt(step);
            EXPECT_THROW(c.quenta ? runQuenta() : runHalvorne(), Crash);
            // The log holds every line written before the stop.
            EXPECT_TRUE(logText().contains("Reading orders from")) << logText().toStdString();
            restart();
        }
        c.quenta ? runQuenta() : runHalvorne();

        EXPECT_EQ(count("Quote"), 2) << logText().toStdString();
        EXPECT_EQ(count("Details"), 2);
        if (!c.quenta) {
            EXPECT_EQ(quotesOf("R1"), 1);
            EXPECT_EQ(quotesOf("R2"), 1);
            EXPECT_EQ(QDir(folder("harch") + "/Rejected").entryList(QDir::Files),
                      QStringList{"bad.xml"});
        }
        // Each imported file archived once; the one that cannot be stored back untouched.
        EXPECT_EQ(archived(archive).size(), 2) << archived(archive).join(", ").toStdString();
        EXPECT_EQ(entries(data), QStringList{"3.xml"});
    }
}

TEST_P(ImportHostile, TwoRunsOnOneFolderImportEachOrderOnce) {
    write("hdata", "A1.xml", halvorne("R1", "2024-03-05", {{"123456", "1"}}));
    write("hdata", "A2.xml", halvorne("R2", "2024-03-05", {{"123456", "2"}}));
    // A second workstation, with its own connection, runs while the first is between its two
    // orders: it finds the first run's files taken, and its own file of order R2 wins.
    auto second = std::make_unique<adodb::Connection>();
    second->open(quoteDatabaseParameters());
    bool ran = false;
    w->afterStep = [&](const QString& step) {
        if (step != "committed" || ran) return;
        ran = true;
        write("hdata", "B1.xml", halvorne("R3", "2024-03-05", {{"123456", "3"}}));
        write("hdata", "B2.xml", halvorne("R2", "2024-03-06", {{"234567", "4"}}));
        std::swap(g_cnnBV, second);
        configure::Context context;
        context.session = g_objSession.get();
        context.connection = g_cnnBV.get();
        context.engine = g_intEngine;
        frmImport other(context, pricer);
        other.Form_Load();
        other.sstImport->setCurrentIndex(0);
        other.mnuFileSub_Click(0);
        std::swap(g_cnnBV, second);
    };
    runHalvorne();
    ASSERT_TRUE(ran);
    for (const char* reference : {"R1", "R2", "R3"})
        EXPECT_EQ(quotesOf(reference), 1) << reference;
    // The first run's R2 lost: its file is back, and the next run refuses it.
    EXPECT_TRUE(logText().contains("imported by another run meanwhile")) << logText().toStdString();
    EXPECT_EQ(entries("hdata"), QStringList{"A2.xml"});
    EXPECT_EQ(archived("harch"), (QStringList{"A1.xml", "B1.xml", "B2.xml"}));
    runHalvorne();
    EXPECT_EQ(quotesOf("R2"), 1);
    EXPECT_TRUE(QFile::exists(folder("harch") + "/Rejected/A2.xml"));
    EXPECT_TRUE(entries("hdata").isEmpty());
}

TEST_P(ImportHostile, ALeadingBlankIsPartOfTheFilesName) {
    write("hdata", " A.xml", halvorne("R1", "2024-03-05", {{"123456", "1"}}));
    write("hdata", "A.xml", halvorne("R2", "2024-03-05", {{"123456", "2"}}));
    write("hdata", " B.xml", "<MW_ORDER>");
    write("hdata", "\x1b[2J.xml", "<MW_ORDER>");
    runHalvorne();
    // A name's control characters reach no log line.
    EXPECT_FALSE(logText().contains(QChar(0x1b)));
    EXPECT_TRUE(logText().contains("** REJECTED ** ?[2J.xml: The file is not valid XML"));
    EXPECT_TRUE(QFile::exists(folder("harch") + "/Rejected/\x1b[2J.xml"));
    EXPECT_EQ(quotesOf("R1"), 1);
    EXPECT_EQ(quotesOf("R2"), 1);
    EXPECT_EQ(archived("harch"), (QStringList{" A.xml", "A.xml"}));
    QFile blank(monthArchive("harch") + "/ A.xml");
    ASSERT_TRUE(blank.open(QIODevice::ReadOnly));
    EXPECT_TRUE(blank.readAll().contains("R1"));
    EXPECT_TRUE(QFile::exists(folder("harch") + "/Rejected/ B.xml"));
    EXPECT_TRUE(entries("hdata").isEmpty());
    runHalvorne();
    EXPECT_EQ(count("Quote"), 2);

    // A name that is no valid text is said, not passed over in silence.
    const QByteArray raw = QFile::encodeName(folder("hdata")) + "/\xff.xml";
    const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    runHalvorne();
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "Configuration Error");
    EXPECT_TRUE(logText().contains(QString::fromUtf8("\xef\xbf\xbd.xml: the name of the file is "
                                                     "not valid text")))
        << logText().toStdString();
    EXPECT_EQ(w->lblFailure->text(), "1");
    // Still there; removed by hand, since the temporary folder cannot list it either.
    EXPECT_EQ(::unlink(raw.constData()), 0);
}

TEST_P(ImportHostile, ADatabaseMadeBeforeTheImportKeysGetsTheirTable) {
    cnn().execute("DROP TABLE ImportKey");
    write("qdata", "q.xml", quenta({{"O-1", "1100", "FA0001", "1", "5"}}));
    runQuenta();
    EXPECT_EQ(count("Quote"), 1) << logText().toStdString();
    EXPECT_EQ(count("ImportKey", "ikPartner = ? AND ikKind = ? AND ikFileName = ?",
                    {"Quenta", "File", "q.xml"}),
              1);
    // The run said that it brought the database up to date; the next has nothing to add.
    EXPECT_TRUE(logText().contains("Updating the quote database.")) << logText().toStdString();
    write("qdata", "again.xml", quenta({{"O-1", "1100", "FA0001", "1", "5"}}));
    runQuenta();
    EXPECT_EQ(count("Quote"), 1);
    EXPECT_TRUE(logText().contains("again.xml: The same file has been imported before."));
    EXPECT_FALSE(logText().contains("Updating the quote database."));
}

BV_INSTANTIATE_ENGINES(ImportHostile);

} // namespace
} // namespace bvtest
