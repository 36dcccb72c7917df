// The finder library's error boxes and the release of a module; the companion views by release.
#include "FinderFixture.h"

#include "roravado/modGeneral.h"

namespace rotest {
namespace {

using namespace roravado::modGeneral;

// Checks what a failing finder call shows the user, which release a module reports, and which
// extra views a finder opens for that release. Answers are queued on the fixture's responder
// before a call that shows a box, and the boxes are then read back in the order shown. Boxes pile
// up within one test, so later checks count from the first. The companion tests set a module's
// release, fetch a finder, compare its views and then prepare it.
class FinderSupport : public FinderTest {};

TEST_F(FinderSupport, theGeneralBoxShowsNumberDescriptionAndInformationOnlyWhenGiven) {
    // Number 0 stands for no error, so the call returns without a box and no answer is queued for
    // it.
    ErrorMessenger(0, "nothing", "info", "clsFinder.GOTOTOP");
    EXPECT_TRUE(responder().boxes().isEmpty());
    responder().answer(ui::vbOK).answer(ui::vbOK);
    // The description is trimmed, and information made of blanks counts as not given, so its
    // paragraph is left out whole.
    ErrorMessenger(380, " Invalid property value ", "  ", "frmRORavado.Form_Resize");
    ErrorMessenger(5, "Invalid", " spot 4 ", "clsFinder.PrepareFinder");
    ASSERT_EQ(responder().boxes().size(), 2);
    EXPECT_EQ(responder().boxes()[0].title, "Bravanto Error");
    EXPECT_EQ(responder().boxes()[0].prompt,
              "380; Invalid property value\r\n\nIn Procedure: frmRORavado.Form_Resize.\r\n\n"
              "Please contact Corvanel if this error occurs frequently.");
    EXPECT_EQ(responder().boxes()[0].flags & ui::vbExclamation, ui::vbExclamation);
    EXPECT_TRUE(responder().boxes()[1].prompt.startsWith(
        "5; Invalid\r\n\nInformation: spot 4\r\n\nIn Procedure: clsFinder.PrepareFinder."));
}

TEST_F(FinderSupport, theErpBoxShowsTheFirstThreeAndLastTwoEntriesAndClearsTheList) {
    responder().answer(ui::vbOK);
    // With the session's list still empty, the number and text passed in are shown through the
    // general box.
    ErrorACCPAC(-1, "Browse failed", "clsFinder.GOTOTOP");
    ASSERT_EQ(responder().boxes().size(), 1);
    EXPECT_EQ(responder().boxes()[0].title, "Bravanto Error");
    EXPECT_TRUE(responder().boxes()[0].prompt.startsWith("-1; Browse failed"));

    // Seven entries numbered 0 to 6: the first three are 0, 1, 2 and the last two 5, 6, so 3 and 4
    // are skipped. That makes five boxes and five answers.
    for (int i = 0; i < 7; ++i)
        session().errors().add(erp::priError, QString("entry %1").arg(i));
    for (int i = 0; i < 5; ++i)
        responder().answer(ui::vbOK);
    ErrorACCPAC(-1, "not shown", "clsBV_APF.FindAP_Item");
    ASSERT_EQ(responder().boxes().size(), 6);
    QStringList shown;
    // Box 0 belongs to the first call, so the entries' boxes are 1 to 5.
    for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(responder().boxes()[i].title, "Sage Accpac Finder Error");
        shown << responder().boxes()[i].prompt.section("\r\n", 0, 0);
    }
    EXPECT_EQ(shown,
              QStringList({"3: entry 0", "3: entry 1", "3: entry 2", "3: entry 5", "3: entry 6"}));
    EXPECT_TRUE(responder().boxes()[1].prompt.contains(
        "In Procedure: clsBV_APF.FindAP_Item.\r\n\nPlease contact Corvanel"));
    // The list is emptied, so entries already shown don't turn up again at the next error.
    EXPECT_TRUE(session().errors().isEmpty());
}

TEST_F(FinderSupport, theReleaseOfAModuleIsTheSessionsOrEmpty) {
    // The module name is trimmed but matched by case: "ic" and the unknown "ZZ" give an empty
    // text, not an error.
    EXPECT_EQ(AP_ModuleVersion(" IC "), "60A");
    EXPECT_EQ(AP_ModuleVersion("ic"), "");
    EXPECT_EQ(AP_ModuleVersion("ZZ"), "");
    setRelease("AR", "53A");
    EXPECT_EQ(AP_ModuleVersion("AR"), "53A");
}

// The views opened beside each listed view, by the release of its module.
TEST_F(FinderSupport, companionViewsFollowTheViewAndItsRelease) {
    const struct {
        QString method;
        QString release;
        QStringList companions;
    } cases[] = {
        {"FindAP_Customer", "60A", {"AR0400"}},
        {"FindAP_Customer", "52A", {}},
        {"FindAP_TermsCode", "52A", {"AR0017"}},
        {"FindAP_ShipToLocation", "55A", {"AR0412"}},
        {"FindAP_GroupCode", "53A", {"AR0410"}},
        {"FindAP_OptFieldsAR", "60A", {"AR0501"}},
        {"FindAP_OptFieldValues", "60A", {"CS0011"}},
        {"FindAP_Category", "52A", {"IC0220"}},
        {"FindAP_Item", "52A", {"IC0750", "IC0330"}},
        {"FindAP_Item", "53A", {"IC0750", "IC0330", "IC0340", "IC0320"}},
        {"FindAP_Item", "56A", {"IC0750", "IC0330", "IC0340", "IC0320"}},
        {"FindAP_OptFieldsIC", "54A", {"IC0378"}},
        {"FindAP_PriceList", "60A", {"IC0395"}},
        {"FindAP_MiscCharge", "52A", {"OE0460"}},
        {"FindAP_MiscCharge", "60A", {"OE0460", "OE0450"}},
        {"FindAP_OptFieldsOE", "60A", {"OE0475"}},
        {"FindAP_OEInvoice", "52A", {"OE0400", "OE0660", "OE0160", "OE0720", "OE0427"}},
        {"FindAP_OEInvoice", "60A", {"OE0400", "OE0660", "OE0160", "OE0720", "OE0427", "OE0422"}},
        {"FindAP_TaxClass", "60A", {"TX0002"}},
        {"FindAP_TaxAuthority", "60A", {"TX0001"}},
        {"FindAP_SalesPerson", "60A", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.method + " " + c.release).toStdString());
        const QString module = roravado::finderKind(c.method).moduleId();
        // The TX and CS rows keep the release the fixture gives them; there the release column
        // only labels the trace. For the others it must be set before the finder is fetched, as
        // FindAP_Item gets two companions at 52A and four at 53A.
        if (module != "TX" && module != "CS") setRelease(module, c.release);
        roravado::Finder& f = finderFor(c.method);
        QStringList ids;
        // A null view is written as "-", so it fails the comparison instead of crashing the test.
        for (erp::View* v : f.companionViews())
            ids << (v ? v->viewId() : QString("-"));
        EXPECT_EQ(ids, c.companions);
        EXPECT_EQ(responder().boxes().size(), 0);
        // The view is still listed with them.
        f.PrepareFinder(QString(), 0);
        EXPECT_EQ(responder().boxes().size(), 0);
    }
}

TEST_F(FinderSupport, aReleaseOutsideTheTableOpensOnlyTheCompanionsOfEveryRelease) {
    setRelease("AR", "61A");
    // AR0400 is tied to known releases, so an unknown one opens nothing rather than falling back
    // to the nearest.
    EXPECT_TRUE(finderFor("FindAP_Customer").companionViews().isEmpty());
    roravado::Finder& terms = finderFor("FindAP_TermsCode");
    ASSERT_EQ(terms.companionViews().size(), 1);
    EXPECT_EQ(terms.companionViews()[0]->viewId(), "AR0017");
    terms.PrepareFinder(QString(), 0);
    // The finder still lists the keys of its own view under the unknown release.
    EXPECT_EQ(shownKeys(terms), browseAll("AR0016", "", "CODETERM"));
}

} // namespace
} // namespace rotest
