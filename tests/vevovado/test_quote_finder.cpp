// The quote finder: every search-by entry, wildcards, dates, statuses, own quotes, paging and
// what a choice returns.
#include "FinderFixture.h"

#include "bravanto/Globals.h"
#include "common/finder/FinderSettings.h"
#include "common/finder/PagedGrid.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Dates.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "vevovado/General.h"
#include "vevovado/SQLFinder.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

class QuoteFinder : public bvtest::FinderTest {
protected:
    void open(const std::function<void(frmVEVovado&)>& driver, int status = eQSAll,
              QString user = "ADMIN", bool own = false, const QString& seed = QString()) {
        drive(driver, [&] {
            m_finder.Find_Quote(*g_objSession, cnn(), m_winXP, m_engine, m_kind, status, user, own,
                                seed);
        });
    }
    SQLFinder m_finder;
    int m_kind = eMSQuote;
};

TEST_P(QuoteFinder, SearchesByEveryEntry) {
    struct Case {
        int field, condition;
        const char* text;
        qint64 count;
        const char* first;
    };
    // Odd quotes: ERP customer 1100, even: own customer OWNnnnn; every fifth has no reference,
    // every third no contact.
    const Case cases[] = {
        {0, 0, "", 300, "Q0001"},
        {0, 0, "Q01", 100, "Q0100"},
        {0, 1, "99", 3, "Q0099"},
        {0, 0, "Q_0_", 99, "Q0001"},
        {2, 0, "1100", 150, "Q0001"},
        {2, 0, "own0002", 1, "Q0002"},
        {2, 1, "00", 202, "Q0001"},
        {3, 0, "O'Brien", 1, "Q0007"},
        {3, 1, "'", 1, "Q0007"},
        {4, 0, "", 200, "Q0001"},
        {5, 0, "PO029", 10, "Q0290"},
        {6, 1, "50\\%", 0, ""},
        {6, 0, "50%off", 1, "Q0009"},
        {6, 0, "50% off\\_", 0, ""},
        {6, 0, "50% off_sale", 1, "Q0009"},
        {7, 0, "", 240, "Q0001"},
        {8, 0, "sales2", 150, "Q0002"},
    };
    open([&](frmVEVovado& w) {
        EXPECT_EQ(w.cboDescription->count(), 9);
        EXPECT_EQ(w.pagedGrid->recordCount(), 300); // the first search, on display
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            if (c.count == 0) m_responder->answer(ui::vbOK);
            find(w, c.field, c.condition, QString::fromUtf8(c.text));
            if (c.count == 0) {
                EXPECT_EQ(w.flgFinder->Rows(), 1);
                continue;
            }
            EXPECT_EQ(w.pagedGrid->recordCount(), c.count);
            const QString first = QString::fromLatin1(c.first);
            EXPECT_EQ(column(w, 1).value(0), first);
        }
        w.gkbCancel->click();
    });
    const ui::RecordedBox& box = m_responder->boxes().at(1);
    EXPECT_EQ(box.title, "No Quotes Found");
    EXPECT_TRUE(box.prompt.startsWith("There are currently no Quotes in the database\r\nthat "));
    EXPECT_EQ(m_finder.ResultID(), 0);
    EXPECT_EQ(m_finder.Result2(), "");
}

TEST_P(QuoteFinder, ShowsTheQuoteColumns) {
    open([&](frmVEVovado& w) {
        EXPECT_EQ(w.windowTitle(), "Bravanto - Quote Finder, All Quotes");
        EXPECT_EQ(w.flgFinder->ColWidth(0), 0);
        EXPECT_EQ(w.flgFinder->TextMatrix(0, 9).trimmed(), "Reference Number");
        const QStringList odd = {QString::number(firstQuoteId()),
                                 "Q0001",
                                 runtime::shortDate(QDate::currentDate()),
                                 "Open",
                                 "1100",
                                 "Customer 0001",
                                 "Contact 0001",
                                 "PO0001",
                                 "Quote number 0001",
                                 "REF0001",
                                 "SALES1"};
        for (int c = 0; c < odd.size(); ++c)
            EXPECT_EQ(w.flgFinder->TextMatrix(1, c), odd[c]) << c;
        EXPECT_EQ(w.flgFinder->TextMatrix(2, 4), "OWN0002"); // an own customer's number
        EXPECT_EQ(w.flgFinder->TextMatrix(3, 6), " ");       // no contact
        EXPECT_EQ(w.flgFinder->TextMatrix(5, 9), " ");       // no reference
        w.gkbCancel->click();
    });
}

TEST_P(QuoteFinder, PagesForwardAndBackThroughEveryQuote) {
    open([&](frmVEVovado& w) {
        w.pagedGrid->setPageRows(12);
        find(w, 0, 0, "");
        EXPECT_EQ(w.pagedGrid->pages(), 24);
        EXPECT_EQ(w.vsbFinder->maximum(), 288);
        EXPECT_EQ(column(w, 1).size(), 13);
        w.vsbFinder->setValue(w.vsbFinder->maximum());
        EXPECT_EQ(column(w, 1),
                  QStringList({"Q0289", "Q0290", "Q0291", "Q0292", "Q0293", "Q0294", "Q0295",
                               "Q0296", "Q0297", "Q0298", "Q0299", "Q0300"}));
        w.vsbFinder->setValue(12);
        EXPECT_EQ(column(w, 1).front(), "Q0013");
        EXPECT_EQ(column(w, 1).back(), "Q0025");
        w.vsbFinder->setValue(0);
        EXPECT_EQ(column(w, 1).front(), "Q0001");
        // Backward, then a narrower search starts again at the top.
        w.cboSort->setCurrentIndex(1);
        emit w.cboSort->activated(1);
        EXPECT_EQ(column(w, 1).front(), "Q0300");
        w.vsbFinder->setValue(w.vsbFinder->maximum());
        EXPECT_EQ(column(w, 1).back(), "Q0001");
        find(w, 0, 0, "Q029");
        EXPECT_EQ(w.vsbFinder->value(), 0);
        EXPECT_EQ(column(w, 1).front(), "Q0299");
        w.gkbCancel->click();
    });
}

// A new search puts a scrolled bar back to the top, which brings the focus back to the search
// box as moving the bar does; a bar already at the top leaves the focus where it is.
TEST_P(QuoteFinder, ASearchAfterScrollingReturnsTheFocusToTheSearchBox) {
    open([&](frmVEVovado& w) {
        QApplication::setActiveWindow(&w);
        w.pagedGrid->setPageRows(12);
        find(w, 0, 0, "");
        for (const bool scrolled : {true, false}) {
            if (scrolled) w.vsbFinder->setValue(24);
            QTest::mouseClick(w.gkbFind, Qt::LeftButton);
            EXPECT_EQ(w.vsbFinder->value(), 0);
            EXPECT_EQ(column(w, 1).front(), "Q0001");
            EXPECT_EQ(QApplication::focusWidget(),
                      scrolled ? static_cast<QWidget*>(w.txtSearch) : w.gkbFind)
                << scrolled;
        }
        w.gkbCancel->click();
    });
}

// Won quotes are Q0002, Q0008 ... Q0296.
TEST_P(QuoteFinder, AStatusPagesInNumberOrderBothWays) {
    open(
        [&](frmVEVovado& w) {
            w.pagedGrid->setPageRows(12);
            find(w, 0, 0, "");
            EXPECT_EQ(w.pagedGrid->recordCount(), 50);
            EXPECT_EQ(w.vsbFinder->maximum(), 48);
            EXPECT_EQ(column(w, 1).front(), "Q0002");
            w.vsbFinder->setValue(12);
            EXPECT_EQ(column(w, 1).front(), "Q0074");
            w.vsbFinder->setValue(w.vsbFinder->maximum()); // read from the result's end
            EXPECT_EQ(column(w, 1), QStringList({"Q0290", "Q0296"}));
            w.cboSort->setCurrentIndex(1);
            emit w.cboSort->activated(1);
            EXPECT_EQ(column(w, 1).front(), "Q0296");
            w.vsbFinder->setValue(w.vsbFinder->maximum());
            EXPECT_EQ(column(w, 1), QStringList({"Q0008", "Q0002"}));
            find(w, 0, 0, "Q01");
            EXPECT_EQ(w.pagedGrid->recordCount(), 16);
            EXPECT_EQ(column(w, 1).front(), "Q0194");
            w.gkbCancel->click();
        },
        eQSWon);
}

// Forty thousand quotes: the first page shows with the count stopped where the scroll bar's 32767
// steps end; moving the bar there shows records 32768 to 32780 and counts the rest, so that the
// bar then reaches the last quote.
TEST_P(QuoteFinder, AResultPastTheScrollBarsReachIsCountedWhenTheUserGoesThere) {
    const bool server = m_engine == adodb::eDBSQLServer;
    // R00001 .. R39700 after the fixture's Q0001 .. Q0300.
    cnn().execute(
        QString(server ? "INSERT INTO Quote (QuoteNumber, CustFrom, AccPacID, QuoteStatusID, "
                         "quDateEnter, quUserEnter, quCompany) SELECT 'R' || lpad(g::text, 5, "
                         "'0'), 0, '1100', 1, ?, 'SALES1', ? FROM generate_series(1, 39700) g"
                       : "WITH RECURSIVE n(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM n WHERE "
                         "g < 39700) INSERT INTO Quote (QuoteNumber, CustFrom, AccPacID, "
                         "QuoteStatusID, quDateEnter, quUserEnter, quCompany) SELECT 'R' || "
                         "substr('0000' || g, -5), 0, '1100', 1, ?, 'SALES1', ? FROM n"),
        {server ? QVariant(QDate::currentDate())
                : QVariant(QDate::currentDate().toString(Qt::ISODate)),
         demoCompanyId()});
    cnn().execute("ANALYZE Quote"); // as the server does after a load of rows
    open([&](frmVEVovado& w) {
        w.pagedGrid->setPageRows(12);
        find(w, 0, 0, "");
        EXPECT_EQ(column(w, 1).front(), "Q0001");
        EXPECT_FALSE(w.pagedGrid->countExact());
        EXPECT_EQ(w.vsbFinder->maximum(), 32767);
        w.vsbFinder->setValue(w.vsbFinder->maximum());
        EXPECT_EQ(column(w, 1).front(), "R32468"); // record 32768
        EXPECT_EQ(column(w, 1).back(), "R32480");
        EXPECT_EQ(w.pagedGrid->recordCount(), 40000);
        EXPECT_EQ(w.vsbFinder->maximum(), 39996);
        w.vsbFinder->setValue(w.vsbFinder->maximum());
        EXPECT_EQ(column(w, 1), QStringList({"R39697", "R39698", "R39699", "R39700"}));
        // A narrower search is counted whole at once.
        find(w, 0, 0, "R396");
        EXPECT_TRUE(w.pagedGrid->countExact());
        EXPECT_EQ(w.pagedGrid->recordCount(), 100);
        w.gkbCancel->click();
    });
}

TEST_P(QuoteFinder, DateRangeStatusAndOwnQuotes) {
    const QDate today = QDate::currentDate();
    open(
        [&](frmVEVovado& w) {
            EXPECT_EQ(w.cboDescription->count(), 8); // no "User Name" for an own-only user
            EXPECT_EQ(w.windowTitle(), "Bravanto - Quote Finder, Open Quotes");
            EXPECT_EQ(w.cboQuoteStatus->currentText(), "Open");
            // Open quotes are 1, 7, 13 ...; SALES1's are the odd ones: all open ones are odd.
            EXPECT_EQ(w.pagedGrid->recordCount(), 50);
            w.cboDescription->setCurrentIndex(1);
            EXPECT_FALSE(w.txtSearch->isVisible());
            EXPECT_TRUE(w.lmeFrom->isVisible());
            EXPECT_EQ(w.lmeFrom->text(), runtime::shortDate(today.addDays(-30)));
            EXPECT_EQ(w.lmeTo->text(), runtime::shortDate(today));
            EXPECT_FALSE(w.cboCondition->isEnabled());
            EXPECT_EQ(w.cboCondition->currentIndex(), -1);
            EXPECT_EQ(w.cboCondition->palette().color(QPalette::Button),
                      ui::oleColor(ui::vbButtonFace));
            w.gkbFind->click();
            // Days 0 to 30 back: quotes 1 to 31, the open ones 1, 7, 13, 19, 25, 31.
            EXPECT_EQ(column(w, 1),
                      QStringList({"Q0031", "Q0025", "Q0019", "Q0013", "Q0007", "Q0001"}));
            w.cboQuoteStatus->setCurrentIndex(0);
            emit w.cboQuoteStatus->activated(0);
            EXPECT_EQ(w.pagedGrid->recordCount(), 16); // SALES1's quotes among 1 to 31
            w.lmeFrom->setText(runtime::shortDate(today.addDays(-2)));
            w.lmeTo->setText(runtime::shortDate(today.addDays(-4)));
            m_responder->answer(ui::vbOK); // From after To finds nothing
            w.gkbFind->click();
            EXPECT_EQ(w.flgFinder->Rows(), 1);
            w.cboDescription->setCurrentIndex(0);
            EXPECT_EQ(w.txtSearch->text(), "Q"); // the company's prefix, trimmed
            EXPECT_EQ(w.cboCondition->palette().color(QPalette::Button),
                      ui::oleColor(ui::vbWindowBackground));
            // The frame round the result grid follows it.
            ASSERT_NE(w.Shape1, nullptr);
            EXPECT_TRUE(w.Shape1->isVisible());
            EXPECT_TRUE(w.Shape1->geometry().contains(w.pagedGrid->geometry()));
            w.gkbCancel->click();
        },
        eQSOpen, "SALES1", true);
}

TEST_P(QuoteFinder, PickingDaysKeepsTheRangeInOrderAndSearches) {
    const QDate today = QDate::currentDate();
    open([&](frmVEVovado& w) {
        w.chkAuto->setChecked(true);
        w.cboDescription->setCurrentIndex(1); // searches the default range at once
        EXPECT_EQ(w.pagedGrid->recordCount(), 31);
        w.gkbTo->click();
        EXPECT_TRUE(w.mvwMSF->isVisible());
        EXPECT_EQ(w.mvwMSF->selectedDate(), today);
        EXPECT_EQ(w.mvwMSF->y(), w.lmeTo->y() + w.lmeTo->height());
        // A To day before From moves From along; the pick searches once.
        emit w.mvwMSF->clicked(today.addDays(-40));
        EXPECT_FALSE(w.mvwMSF->isVisible());
        EXPECT_EQ(w.lmeFrom->text(), w.lmeTo->text());
        EXPECT_EQ(column(w, 1), QStringList({"Q0041"}));
        // F5 in From opens the calendar on From's day.
        int key = Qt::Key_F5, shift = 0;
        emit w.lmeFrom->KeyDown(key, shift);
        EXPECT_EQ(w.mvwMSF->selectedDate(), today.addDays(-40));
        emit w.mvwMSF->clicked(today.addDays(-42));
        EXPECT_EQ(column(w, 1), QStringList({"Q0043", "Q0042", "Q0041"}));
        w.gkbCancel->click();
    });
}

// The date boxes and the calendar start from the program's today, which a test can fix.
TEST_P(QuoteFinder, DateRangeStartsFromTheProgramsToday) {
    const QDate day(2031, 3, 15);
    const runtime::TodayFixed fixed(day);
    open([&](frmVEVovado& w) {
        w.cboDescription->setCurrentIndex(1);
        EXPECT_EQ(w.lmeFrom->text(), runtime::shortDate(day.addDays(-30)));
        EXPECT_EQ(w.lmeTo->text(), runtime::shortDate(day));
        // A box that holds no date opens the calendar on today and counts as today.
        w.lmeTo->setText(QString());
        w.gkbTo->click();
        EXPECT_EQ(w.mvwMSF->selectedDate(), day);
        QString empty;
        EXPECT_EQ(vevovado::Return_LMEDate(empty), day);
        w.gkbCancel->click();
    });
}

// Leaving an edited date box keeps the range in order and, with Auto Search, searches once.
TEST_P(QuoteFinder, LeavingAnEditedDateBoxKeepsTheRangeInOrder) {
    const QDate today = QDate::currentDate();
    open([&](frmVEVovado& w) {
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        w.cboDescription->setCurrentIndex(1);
        w.lmeFrom->setFocus();
        w.lmeFrom->setText(runtime::shortDate(today.addDays(3)));
        QTest::keyClick(w.lmeFrom, Qt::Key_Tab);
        EXPECT_EQ(w.lmeTo->text(), w.lmeFrom->text());
        EXPECT_EQ(w.pagedGrid->recordCount(), 300); // Auto Search off: no search
        w.chkAuto->setChecked(true);
        w.lmeTo->setFocus();
        w.lmeTo->setText(runtime::shortDate(today.addDays(-4)));
        QTest::keyClick(w.lmeTo, Qt::Key_Tab);
        EXPECT_EQ(w.lmeFrom->text(), w.lmeTo->text());
        EXPECT_EQ(column(w, 1), QStringList({"Q0005"}));
        // Enter is no leaving; a box left unedited searches nothing.
        w.lmeFrom->setFocus();
        w.lmeFrom->setText(QString());
        QTest::keyClick(w.lmeFrom, Qt::Key_Return);
        EXPECT_EQ(column(w, 1), QStringList({"Q0005"}));
        // An emptied box counts as today.
        QTest::keyClick(w.lmeFrom, Qt::Key_Tab);
        EXPECT_EQ(column(w, 1), QStringList({"Q0001"}));
        w.lmeFrom->setFocus();
        QTest::keyClick(w.lmeFrom, Qt::Key_Tab);
        EXPECT_EQ(column(w, 1), QStringList({"Q0001"}));
        w.gkbCancel->click();
    });
}

TEST_P(QuoteFinder, ASeedIsTheFirstSearchOnly) {
    open(
        [&](frmVEVovado& w) {
            EXPECT_EQ(column(w, 1), QStringList({"Q0042"}));
            w.gkbFind->click();
            EXPECT_EQ(w.pagedGrid->recordCount(), 300);
            w.gkbCancel->click();
        },
        eQSAll, "ADMIN", true, "Q0042");
}

// A finder that opens maximised searches with the seed as it is displayed, at its full size.
TEST_P(QuoteFinder, AMaximisedFinderShowsTheSeedsQuotes) {
    finder::saveSetting(finder::key::FinderMax, 1);
    open(
        [&](frmVEVovado& w) {
            EXPECT_TRUE(w.isMaximized());
            EXPECT_EQ(column(w, 1), QStringList({"Q0042"}));
            w.gkbFind->click();
            EXPECT_EQ(w.pagedGrid->recordCount(), 300);
            w.gkbCancel->click();
        },
        eQSAll, "ADMIN", true, "Q0042");
    finder::saveSetting(finder::key::FinderMax, 0);
}

// A remembered condition of none chosen searches anywhere in the column, as "Contains" does:
// the seed's customer number 100 lies inside the ERP customer 1100 and the own OWN0100.
TEST_P(QuoteFinder, ARememberedConditionOfNoneSearchesAnywhere) {
    finder::saveSetting(finder::key::Settings, 1);
    finder::saveSetting(finder::positionKey("BoxCond", eMSQuote), -1);
    open(
        [&](frmVEVovado& w) {
            EXPECT_EQ(w.cboDescription->currentIndex(), 2);
            EXPECT_EQ(w.cboCondition->currentIndex(), -1);
            EXPECT_EQ(w.pagedGrid->recordCount(), 151);
            w.gkbCancel->click();
        },
        eQSAll, "ADMIN", false, "100");
    finder::saveSetting(finder::key::Settings, 0);
    finder::saveSetting(finder::positionKey("BoxCond", eMSQuote), 0);
}

TEST_P(QuoteFinder, ChoosingARowReturnsItsIdAndReference) {
    open([&](frmVEVovado& w) {
        w.flgFinder->setRow(3);
        QTest::keyClick(w.flgFinder->focusProxy(), Qt::Key_Return);
    });
    EXPECT_EQ(m_finder.ResultID(), quoteId("Q0003"));
    EXPECT_EQ(m_finder.Result2(), "REF0003");
    EXPECT_EQ(m_finder.Result1(), "");
    // The header row is no choice; a row without reference returns its blank.
    open([&](frmVEVovado& w) {
        w.flgFinder->setRow(0);
        w.gkbSelect_Click();
        EXPECT_TRUE(w.isVisible());
        w.flgFinder->setRow(5);
        w.gkbSelect_Click();
    });
    EXPECT_EQ(m_finder.ResultID(), quoteId("Q0005"));
    EXPECT_EQ(m_finder.Result2(), " ");
}

// A search the database refuses: the general box names the step, then the database's own box,
// which shows no number line in this library. The previous result is gone: the grid holds its
// header alone and no scroll bar pages the old records.
TEST_P(QuoteFinder, ARefusedSearchNamesItsStepThenShowsTheDatabaseError) {
    open([&](frmVEVovado& w) {
        EXPECT_GT(w.flgFinder->Rows(), 1);
        EXPECT_FALSE(w.vsbFinder->isHidden());
        const QString heading = w.flgFinder->TextMatrix(0, 1);
        cnn().execute("ALTER TABLE Quote RENAME TO QuoteAway");
        m_responder->answer(ui::vbOK).answer(ui::vbOK);
        const int before = int(m_responder->boxes().size());
        w.gkbFind->click();
        const auto boxes = m_responder->boxes().mid(before);
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_EQ(boxes[0].title, "Bravanto Error");
        EXPECT_TRUE(boxes[0].prompt.contains("\r\n\nInformation: Opening the recordset.\r\n\n"
                                             "In Procedure: frmVEVovado.Get_Quotes."))
            << boxes[0].prompt.toStdString();
        EXPECT_EQ(boxes[1].title, "ADO Database Error");
        EXPECT_TRUE(boxes[1].prompt.contains("In Procedure: frmVEVovado.Get_Quotes."));
        EXPECT_TRUE(boxes[1].prompt.contains("(SQL State"));
        EXPECT_FALSE(boxes[1].prompt.contains("(Number")) << boxes[1].prompt.toStdString();
        EXPECT_EQ(w.flgFinder->Rows(), 1);
        EXPECT_EQ(w.flgFinder->TextMatrix(0, 1), heading);
        EXPECT_TRUE(w.vsbFinder->isHidden());
        EXPECT_FALSE(w.noRecords());
        cnn().execute("ALTER TABLE QuoteAway RENAME TO Quote");
        w.gkbCancel->click();
    });
}

// A page the database cannot give is shown in the general box under the page fill's name.
TEST_P(QuoteFinder, APageThatCannotBeReadIsShownInTheGeneralBox) {
    open([&](frmVEVovado& w) {
        w.pagedGrid->setPageRows(12);
        find(w, 0, 0, "");
        cnn().execute("ALTER TABLE Quote RENAME TO QuoteAway");
        m_responder->answer(ui::vbOK);
        const int before = int(m_responder->boxes().size());
        w.vsbFinder->setValue(12);
        const auto boxes = m_responder->boxes().mid(before);
        cnn().execute("ALTER TABLE QuoteAway RENAME TO Quote");
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].title, "Bravanto Error");
        EXPECT_TRUE(boxes[0].prompt.contains("\r\n\nIn Procedure: frmVEVovado.Fill_QuoteGrid."))
            << boxes[0].prompt.toStdString();
        EXPECT_FALSE(boxes[0].prompt.contains("Information:"));
        w.gkbCancel->click();
    });
}

// A status search without the company's settings row: the general box names the part of the
// statement being built, in the engine's words, and the database's box, with nothing on its
// list, is the general box again without them.
TEST_P(QuoteFinder, AStatusWithoutTheCompanysSettingsNamesTheStatusStep) {
    open([&](frmVEVovado& w) {
        vevovado::defaultsRow() = adodb::Recordset();
        m_responder->answer(ui::vbOK).answer(ui::vbOK);
        const int before = int(m_responder->boxes().size());
        w.cboQuoteStatus->setCurrentIndex(eQSOpen);
        emit w.cboQuoteStatus->activated(eQSOpen);
        const auto boxes = m_responder->boxes().mid(before);
        ASSERT_EQ(boxes.size(), 2);
        const QString step = m_engine == adodb::eDBSQLServer ? "eQSOpen" : "Open Quotes";
        EXPECT_EQ(boxes[0].title, "Bravanto Error");
        EXPECT_TRUE(boxes[0].prompt.contains("\r\n\nInformation: " + step +
                                             "\r\n\nIn Procedure: "
                                             "frmVEVovado.Get_Quotes."))
            << boxes[0].prompt.toStdString();
        EXPECT_EQ(boxes[1].title, "Bravanto Error");
        EXPECT_FALSE(boxes[1].prompt.contains("Information:")) << boxes[1].prompt.toStdString();
        EXPECT_TRUE(boxes[1].prompt.contains("In Procedure: frmVEVovado.Get_Quotes."));
        EXPECT_EQ(w.windowTitle(), "Bravanto - Quote Finder, Open Quotes");
        EXPECT_EQ(w.flgFinder->Rows(), 1);
        EXPECT_FALSE(w.noRecords());
        w.gkbCancel->click();
    });
}

BV_INSTANTIATE_ENGINES(QuoteFinder);

} // namespace
