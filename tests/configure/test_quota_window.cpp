#include "ConfigureFixture.h"

#include "configure/Configure.h"
#include "configure/frmQuota.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using configure::frmQuota;

namespace {

class QuotaWindowTest : public bvtest::ConfigureTest {
protected:
    static bool typeCell(ui::GridEditor& editor, int row, int col, const QString& text) {
        if (!editor.editCell(row, col)) return false;
        editor.editor()->setText(text);
        return editor.commit();
    }
    QDate dateOf(const QString& sql) {
        const QVariant v = scalar(sql);
        return v.typeId() == QMetaType::QDateTime
                   ? v.toDateTime().date()
                   : QDate::fromString(v.toString().left(10), Qt::ISODate);
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }
};

TEST_P(QuotaWindowTest, CustomerQuotasAddSameAndDateFilled) {
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK); // no quota yet
    frmQuota w(context(), "1100");
    w.show();
    EXPECT_EQ(responder.boxes().last().title, "No Quota");
    EXPECT_EQ(w.sstQuota->currentIndex(), frmQuota::tabCustomers);
    w.gkbAdd->click(); // written at once
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustQuota WHERE AccpacID = '1100'"), 1);
    EXPECT_EQ(scalar("SELECT qaUserEnter FROM CustQuota").toString(), "ADMIN");
    EXPECT_TRUE(typeCell(*w.m_quotaEditor, 1, 0, "2024-02-29"));
    EXPECT_TRUE(typeCell(*w.m_quotaEditor, 1, 1, "2025-02-28"));
    EXPECT_TRUE(typeCell(*w.m_quotaEditor, 1, 2, "1500.75"));
    EXPECT_TRUE(typeCell(*w.m_quotaEditor, 1, 4, "2024-06-01"));

    EXPECT_TRUE(w.Save_QuotaInfo(frmQuota::tabCustomers));
    EXPECT_EQ(dateOf("SELECT qaFilled FROM CustQuota"), QDate(2024, 6, 1));
    // An emptied Date Filled is no date.
    EXPECT_TRUE(typeCell(*w.m_quotaEditor, 1, 4, ""));
    EXPECT_TRUE(w.Save_QuotaInfo(frmQuota::tabCustomers));
    EXPECT_TRUE(scalar("SELECT qaFilled FROM CustQuota").isNull());

    // Add Same: one year later, from 29 February, with the quota's decimals.
    w.flgQuota->setRow(1);
    w.gkbSame->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustQuota"), 2);
    const QString later = "SELECT %1 FROM CustQuota WHERE QuotaID = (SELECT MAX(QuotaID) FROM "
                          "CustQuota)";
    EXPECT_EQ(dateOf(later.arg("qaStart")), QDate(2025, 2, 28));
    EXPECT_EQ(dateOf(later.arg("qaEnd")), QDate(2026, 2, 28));
    EXPECT_DOUBLE_EQ(scalar(later.arg("qaValue")).toDouble(), 1500.75);
    EXPECT_EQ(w.flgQuota->TextMatrix(2, 2), "1500.75");
    // Closing writes the quota being typed without a question.
    EXPECT_TRUE(w.m_quotaEditor->editCell(2, 2));
    w.m_quotaEditor->editor()->setText("1750");
    w.gkbClose->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_DOUBLE_EQ(scalar(later.arg("qaValue")).toDouble(), 1750);
}

// A save writes the figures typed in the window and leaves the others as stored: what another
// workstation's quote drew on the quota meanwhile stays drawn.
TEST_P(QuotaWindowTest, ASaveKeepsWhatAnotherWorkstationDrewMeanwhile) {
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK); // no quota yet
    frmQuota w(context(), "1100");
    w.show();
    w.gkbAdd->click();
    EXPECT_TRUE(typeCell(*w.m_quotaEditor, 1, 0, "2024-01-01"));
    EXPECT_TRUE(typeCell(*w.m_quotaEditor, 1, 1, "2024-12-31"));
    EXPECT_TRUE(typeCell(*w.m_quotaEditor, 1, 2, "1000"));
    w.gkbSave->click();
    const QString used = "SELECT qaUsed FROM CustQuota";

    EXPECT_TRUE(typeCell(*w.m_quotaEditor, 1, 2, "1200"));
    cnn().execute("UPDATE CustQuota SET qaUsed = qaUsed + 250");
    w.gkbSave->click();
    EXPECT_DOUBLE_EQ(scalar("SELECT qaValue FROM CustQuota").toDouble(), 1200);
    EXPECT_DOUBLE_EQ(scalar(used).toDouble(), 250);

    // A figure used typed here is the one the user means.
    EXPECT_TRUE(typeCell(*w.m_quotaEditor, 1, 3, "100"));
    w.gkbSave->click();
    EXPECT_DOUBLE_EQ(scalar(used).toDouble(), 100);
    EXPECT_EQ(responder.boxes().size(), 1) << responder.prompts().join("\n").toStdString();
}

TEST_P(QuotaWindowTest, CategoriesAndTheirDrawDown) {
    ui::ScriptedResponder responder;
    cnn().execute("CREATE UNIQUE INDEX uxCategory ON CateQuota (Category)");
    Configure configure;
    responder.answerModal([&](QDialog& d) {
        auto& w = static_cast<frmQuota&>(d);
        EXPECT_EQ(w.sstQuota->currentIndex(), frmQuota::tabCategories);
        EXPECT_EQ(w.gkbSame->text(), "&Remove");
        // Add New on the customer tab needs a customer.
        w.sstQuota->setCurrentIndex(frmQuota::tabCustomers);
        responder.answer(ui::vbOK);
        w.gkbAdd->click();
        EXPECT_EQ(responder.boxes().last().title, "No Customer");
        w.sstQuota->setCurrentIndex(frmQuota::tabCategories);

        w.gkbAdd->click();
        responder.answer(ui::vbOK);
        EXPECT_FALSE(typeCell(*w.m_catEditor, 1, 0, "NOPE"));
        EXPECT_EQ(responder.boxes().last().title, "Invalid Entry");
        w.m_catEditor->editor()->setText("fast");
        EXPECT_TRUE(w.m_catEditor->commit());
        EXPECT_EQ(w.flgCat->TextMatrix(1, 1), "Fasteners");
        EXPECT_TRUE(typeCell(*w.m_catEditor, 1, 2, "2.5"));
        w.gkbAdd->click();
        EXPECT_TRUE(typeCell(*w.m_catEditor, 2, 0, "FAST")); // the same category again
        responder.answer(ui::vbOK);
        EXPECT_FALSE(w.Save_QuotaInfo(frmQuota::tabCategories));
        EXPECT_TRUE(w.m_categories->rows()[1].changed);
        EXPECT_TRUE(typeCell(*w.m_catEditor, 2, 0, "TOOL"));
        EXPECT_TRUE(w.Save_QuotaInfo(frmQuota::tabCategories));

        // Remove asks first.
        w.flgCat->setRow(1);
        responder.answer(ui::vbNo);
        w.gkbSame->click();
        EXPECT_EQ(w.m_categories->rows().size(), 2);
        responder.answer(ui::vbYes);
        w.gkbSame->click();
        EXPECT_EQ(w.m_categories->rows().size(), 1);
        w.gkbClose->click();
    });
    configure.Show_Quota(session(), cnn(), false, context().engine, "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CateQuota"), 1);
    EXPECT_EQ(scalar("SELECT Category FROM CateQuota").toString(), "TOOL");
    EXPECT_DOUBLE_EQ(scalar("SELECT DrawDown FROM CateQuota").toDouble(), 1.0);
}

BV_INSTANTIATE_ENGINES(QuotaWindowTest);

} // namespace
