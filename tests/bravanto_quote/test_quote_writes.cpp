// A write of a stored quote made at once (a line left): checked against the version this
// workstation read and raised in the same statement, refused in a box of its own when another
// workstation changed or deleted the quote, and cheap in round trips on the server engine.
#include "QuoteFixture.h"

#include "DelayProxy.h"

#include "bravanto/quotedata/modGeneral_quote.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

using namespace modGeneral;

namespace {

class QuoteWritesTest : public bvtest::QuoteTest {
protected:
    // A stored quote of one line, held as the quote window holds it after opening it.
    int holdQuoteOfOneLine(const QString& number) {
        const int id = addQuote(number);
        const QVariantMap line = itemLine(id, 1, "FA0001", {{"deDesc", "As stored"}});
        addRow("Details", line);
        g_udtQuote = bvQuoteInformation();
        g_udtQuote.QuoteID = id;
        g_udtQuote.QuoteNumber = number;
        g_udtQuote.quVersion = version(id);
        addLine(line);
        return id;
    }
    int version(int id) {
        return scalar("SELECT quVersion FROM Quote WHERE QuoteID=?", {id}).toInt();
    }
    QString storedDesc(int id) {
        return scalar("SELECT deDesc FROM Details WHERE QuoteID=?", {id}).toString().trimmed();
    }
    // The line's description typed and the line written, as leaving it does.
    bool writeLine(const QString& text) {
        g_rsDetails.moveFirst();
        g_rsDetails.setValue("deDesc", text);
        g_rsDetails.update();
        return Update_DetailInfo();
    }
};
BV_INSTANTIATE_ENGINES(QuoteWritesTest);

// Written over the version held, the line raises it by one; after another workstation's write or
// delete it is refused in the box that says so, never in the general error report.
TEST_P(QuoteWritesTest, ALineWriteChecksAndRaisesTheVersionOrIsRefusedInItsOwnBox) {
    enum class Meanwhile { Nothing, Changed, Deleted };
    const struct {
        const char* name;
        Meanwhile meanwhile;
        const char* title;
        const char* says;
    } cases[] = {
        {"nothing meanwhile", Meanwhile::Nothing, "", ""},
        {"changed elsewhere", Meanwhile::Changed, "Quote Changed on Another Workstation",
         "was changed on another workstation after you opened it"},
        {"deleted elsewhere", Meanwhile::Deleted, "Quote Deleted on Another Workstation",
         "was deleted on another workstation"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString number = QString("QW%1").arg(++n);
        const int id = holdQuoteOfOneLine(number);
        const int held = g_udtQuote.quVersion;
        if (c.meanwhile == Meanwhile::Changed)
            cnn().execute("UPDATE Quote SET quVersion = quVersion + 1 WHERE QuoteID = ?", {id});
        if (c.meanwhile == Meanwhile::Deleted) {
            cnn().execute("DELETE FROM Details WHERE QuoteID = ?", {id});
            cnn().execute("DELETE FROM Quote WHERE QuoteID = ?", {id});
        }
        ui::ScriptedResponder boxes;
        if (c.meanwhile != Meanwhile::Nothing) boxes.answer(ui::vbOK);
        const bool written = writeLine("Mine");
        EXPECT_EQ(written, c.meanwhile == Meanwhile::Nothing);
        if (c.meanwhile == Meanwhile::Nothing) {
            EXPECT_TRUE(boxes.boxes().isEmpty());
            EXPECT_EQ(storedDesc(id), "Mine");
            EXPECT_EQ(version(id), held + 1);
            EXPECT_EQ(g_udtQuote.quVersion, held + 1);
            continue;
        }
        ASSERT_EQ(boxes.boxes().size(), 1);
        const ui::RecordedBox& box = boxes.boxes().first();
        EXPECT_EQ(box.title, c.title);
        EXPECT_TRUE(box.prompt.contains(number + " " + c.says)) << box.prompt.toStdString();
        EXPECT_FALSE(box.prompt.contains("Corvanel")) << box.prompt.toStdString();
        EXPECT_EQ(g_udtQuote.quVersion, held);
        if (c.meanwhile == Meanwhile::Changed) {
            EXPECT_EQ(storedDesc(id), "As stored");
            EXPECT_EQ(version(id), held + 1);
        } else {
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM Details WHERE QuoteID=?", {id}).toInt(), 0);
        }
    }
}

// Counted, not timed: the line's write, its check and raise, the question of the transfer
// claim and the transaction's ends, through a relay that counts each answer of the server.
TEST_P(QuoteWritesTest, AChangedLineTakesAtMostFourRoundTrips) {
    if (engine() != bvtest::Engine::PostgreSQL)
        GTEST_SKIP() << "the embedded engine has no network";
    const int id = holdQuoteOfOneLine("QWNET");
    const adodb::ConnectionParameters direct = quoteDatabaseParameters();
    bench::DelayProxy proxy(direct.host.isEmpty() ? "127.0.0.1" : direct.host.toStdString(),
                            direct.port, std::chrono::microseconds(0));
    adodb::ConnectionParameters through = direct;
    through.host = "127.0.0.1";
    through.port = proxy.port();
    cnn().close();
    cnn().open(through);
    ASSERT_TRUE(writeLine("Prepared")); // statements are prepared on their first run
    proxy.resetCount();
    ASSERT_TRUE(writeLine("Mine"));
    EXPECT_LE(proxy.roundTrips(), 4);
    EXPECT_EQ(storedDesc(id), "Mine");
    cnn().close();
    cnn().open(direct);
}

} // namespace
