// The finder options: the dialog, what a finder keeps when it closes, stored values that are
// no numbers.
#include "FinderFixture.h"
#include "tests/common/TextFit.h"

#include "bravanto/Globals.h"
#include "common/finder/FinderSettings.h"
#include "common/finder/PagedGrid.h"
#include "editbox/TeskEditbox.h"
#include "platform/runtime/Error.h"
#include "platform/ui/Twips.h"
#include "vevovado/SQLFinder.h"
#include "vevovado/frmSetting.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

class FinderSettings : public bvtest::FinderTest {
protected:
    void customers(const std::function<void(frmVEVovado&)>& driver) {
        m_kind = eMSCustomer;
        drive(driver,
              [&] { m_finder.Find_Customer(*g_objSession, cnn(), m_winXP, m_engine, m_kind); });
    }
    void settingsDialog(const std::function<void(frmSetting&)>& driver) {
        m_responder->answerModal([&](QDialog& d) { driver(static_cast<frmSetting&>(d)); });
        m_finder.Show_Settings(m_winXP);
    }
    // The text of the last general error box.
    QString errorBox() const {
        const auto& boxes = m_responder->boxes();
        for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
            if (it->title == "Bravanto Error") return it->prompt;
        return QString();
    }
    SQLFinder m_finder;
    int m_kind = 0;
};

TEST_P(FinderSettings, TheDialogSavesAChangeUnlessCancelled) {
    for (const char* key : {"FinderMax", "Settings", "AutoSize", "AutoSearch"})
        finder::saveSetting(QString::fromLatin1(key), QStringLiteral("0"));
    finder::saveSetting(finder::key::DaysBack, QStringLiteral("30"));
    settingsDialog([](frmSetting& d) {
        EXPECT_EQ(d.windowTitle(), "Bravanto - Finder Settings");
        EXPECT_EQ(d.lmeDays->text(), "30");
        d.chkSearch->setChecked(true);
        d.lmeDays->setText("13.5");
        d.gkbCancel->click();
    });
    EXPECT_EQ(finder::settingText(finder::key::AutoSearch, "?"), "0");
    settingsDialog([](frmSetting& d) {
        d.chkSearch->setChecked(true);
        d.lmeDays->setText("12.5");
        d.close(); // the close box keeps the change
    });
    EXPECT_EQ(finder::settingText(finder::key::AutoSearch, "?"), "1");
    EXPECT_EQ(finder::settingText(finder::key::DaysBack, "?"), "12");
    EXPECT_EQ(finder::settingText(finder::key::FinderMax, "?"), "0");
}

// A stored box value that is no number fails the dialog's load: the error goes to the caller.
TEST_P(FinderSettings, AStoredBoxThatIsNoNumberFailsTheDialogForTheCaller) {
    finder::saveSetting(finder::key::AutoSize, QStringLiteral("yes"));
    try {
        m_finder.Show_Settings(m_winXP);
        ADD_FAILURE() << "the load did not fail";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), runtime::errTypeMismatch);
    }
    // A whole number stored with decimals is rounded.
    finder::saveSetting(finder::key::AutoSize, QStringLiteral("0.6"));
    settingsDialog([](frmSetting& d) {
        EXPECT_TRUE(d.chkSize->isChecked());
        d.gkbCancel->click();
    });
}

// With the themed look the dialog is 105 twips taller.
TEST_P(FinderSettings, TheThemedDialogIsTaller) {
    int heights[2] = {};
    for (const bool themed : {false, true}) {
        m_winXP = themed;
        settingsDialog([&](frmSetting& d) {
            heights[themed] = d.height();
            d.gkbCancel->click();
        });
    }
    EXPECT_EQ(heights[1] - heights[0], ui::twipsToPixels(105, Qt::Vertical));
    m_winXP = false;
}

// Every caption of the dialog is whole, and no two overlap, in both looks.
TEST_P(FinderSettings, TheDialogShowsItsTextsWhole) {
    for (const bool themed : {false, true}) {
        m_winXP = themed;
        settingsDialog([&](frmSetting& d) {
            d.show();
            QApplication::processEvents();
            const QStringList clipped = bvtest::clippedTexts(d);
            EXPECT_TRUE(clipped.isEmpty()) << clipped.join("\n").toStdString();
            d.gkbCancel->click();
        });
    }
    m_winXP = false;
}

TEST_P(FinderSettings, AFinderRemembersItsChoicesAndBoxes) {
    finder::saveSetting(finder::key::Settings, 1);
    customers([](frmVEVovado& w) {
        EXPECT_FALSE(w.chkAuto->isChecked());
        w.cboDescription->setCurrentIndex(5);
        w.cboCondition->setCurrentIndex(1);
        w.chkAuto->setChecked(true);
        w.gkbCancel->click();
    });
    EXPECT_EQ(finder::settingText("BoxDesc1", "?"), "5");
    EXPECT_EQ(finder::settingText("BoxCond1", "?"), "1");
    customers([](frmVEVovado& w) {
        EXPECT_EQ(w.cboDescription->currentIndex(), 5);
        EXPECT_EQ(w.cboCondition->currentIndex(), 1);
        EXPECT_TRUE(w.chkAuto->isChecked());
        // Automatic search: every change of the text searches, the empty text too.
        w.txtSearch->setText("Vic");
        EXPECT_EQ(w.pagedGrid->recordCount(), 145);
        w.txtSearch->setText("");
        EXPECT_EQ(w.pagedGrid->recordCount(), 290);
        w.gkbCancel->click();
    });
    // A stored box that is no number opens unchecked; a stored choice that is no number, or one
    // the list does not have, is reported and leaves what follows it at the first entry.
    finder::saveSetting("BoxDesc1", QStringLiteral("City"));
    finder::saveSetting("BoxCond1", QStringLiteral("1"));
    finder::saveSetting(finder::key::AutoSearch, QStringLiteral("yes"));
    m_responder->answer(ui::vbOK);
    customers([](frmVEVovado& w) {
        EXPECT_EQ(w.cboDescription->currentIndex(), 0);
        EXPECT_EQ(w.cboCondition->currentIndex(), 0);
        EXPECT_FALSE(w.chkAuto->isChecked());
        w.gkbCancel->click();
    });
    EXPECT_TRUE(errorBox().startsWith("13; Type mismatch"));
    EXPECT_TRUE(errorBox().contains("In Procedure: frmVEVovado.Form_Load."));
    finder::saveSetting("BoxDesc1", QStringLiteral("5"));
    finder::saveSetting("BoxCond1", QStringLiteral("7"));
    m_responder->answer(ui::vbOK);
    customers([](frmVEVovado& w) {
        EXPECT_EQ(w.cboDescription->currentIndex(), 5);
        EXPECT_EQ(w.cboCondition->currentIndex(), 0);
        w.gkbCancel->click();
    });
    EXPECT_TRUE(errorBox().startsWith("380; Invalid property value"));
}

BV_INSTANTIATE_ENGINES(FinderSettings);

} // namespace
