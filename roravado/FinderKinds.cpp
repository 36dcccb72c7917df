/*
 * Holds the table of finder kinds (view, caption, columns, result column, sort order) and turns
 * one entry plus a request into the settings of a Finder. A caller looks a kind up by method name
 * with finderKind, builds a KindRequest for its arguments, and passes both to describeFinder along
 * with the opened view. No list is read here; the Finder is only configured, and its batch code
 * later fetches records by these settings. A column's position in an entry becomes its grid
 * column, so result columns and the item filter depend on that order.
 */
#include "FinderKinds.h"

#include "Finder.h"
#include "modGeneral.h"

#include "platform/erp/Session.h"

#include <QtGlobal>

namespace roravado {

namespace {
// The optional-field set-up views of the three modules show the same columns.
const QList<KindColumn> kOptionalFieldColumns = {{"OPTFIELD", 2000}, {"FDESC", 3000},
                                                 {"TYPE", 1000},     {"LENGTH", 1000},
                                                 {"INITFLAG", 1000}, {"VALIDATE", 1000}};
} // namespace

// The table is a function-local static, built once on the first call and kept until the program
// ends, so references into it stay valid. It copies kOptionalFieldColumns while being built, so no
// static initialiser in another source file may call this function: that constant might not exist
// yet.
const QList<FinderKind>& finderKinds() {
    // Each entry gives method, view id, caption and columns, then optionally the second result
    // column and the view order. A column's numbers are its width in twips and its alignment,
    // which is 1 when left out. A width of 0 hides the column but keeps its text readable, as with
    // ITEMNO, the item finder's result. Inserting or moving columns shifts result indexes: in
    // FindAP_TaxGroup "3" means DESC, counting GROUPID as 0. CATEGORY must stay at index 5 of
    // FindAP_Item, because the Finder tests that position.
    static const QList<FinderKind> kinds = {
        {"FindAP_Customer",
         "AR0024",
         " - Sage Accpac Customers",
         {{"IDCUST", 1500},
          {"TEXTSNAM", 1500},
          {"IDGRP", 1500},
          {"NAMECUST", 2000},
          {"SWHOLD", 1000},
          {"NAMECTAC", 2000},
          {"TEXTSTRE1", 2000},
          {"TEXTSTRE2", 2000},
          {"TEXTSTRE3", 2000},
          {"TEXTSTRE4", 2000},
          {"NAMECITY", 2000},
          {"CODECTRY", 2000},
          {"TEXTPHON1", 2000}}},
        {"FindAP_SalesPerson",
         "AR0018",
         " - Sage Accpac Sales Persons",
         {{"CODESLSP", 1500}, {"NAMEEMPL", 3000}, {"SWACTV", 1000}}},
        {"FindAP_MiscCharge",
         "OE0440",
         " - Sage Accpac Misc. Charges",
         {{"MISCCHARGE", 2000},
          {"DESC", 2000},
          {"AMOUNT", 1000},
          {"MISCACCT", 2000},
          {"MISCACDESC", 2000}}},
        {"FindAP_TermsCode",
         "AR0016",
         " - Sage Accpac Terms Codes",
         {{"CODETERM", 1500}, {"TEXTDESC", 2000}}},
        {"FindAP_Category",
         "IC0210",
         " - Sage Accpac Categories",
         {{"CATEGORY", 2000}, {"DESC", 2500}, {"INACTIVE", 1500}}},
        {"FindAP_Location",
         "IC0370",
         " - Sage Accpac Locations",
         {{"LOCATION", 1500},
          {"DESC", 2500},
          {"ADDRESS1", 2500},
          {"CITY", 2000},
          {"PHONE", 2000},
          {"INACTIVE", 1500}}},
        {"FindAP_PriceList",
         "IC0390",
         " - Sage Accpac Price Lists",
         {{"PRICELIST", 2000}, {"DESC", 2500}}},
        {"FindAP_StructureCode",
         "IC0320",
         " - Sage Accpac Item Structure Codes",
         {{"ITEMBRKID", 2000}, {"DESC", 2500}}},
        {"FindAP_SegmentCode",
         "IC0620",
         " - Sage Accpac Item Segment Codes",
         {{"SEGVAL", 1500}, {"DESC", 2500}}},
        {"FindAP_AccountSet",
         "IC0100",
         " - Sage Accpac Account Sets",
         {{"CNTLACCT", 2000}, {"DESC", 2500}, {"INACTIVE", 2000}, {"COSTMETHOD", 2500}}},
        {"FindAP_CustAccountSet",
         "AR0013",
         " - Sage Accpac AR Customer Account Sets",
         {{"IDACCTSET", 2000},
          {"TEXTDESC", 2500},
          {"ACTVSW", 2000},
          {"ARIDACCT", 2500},
          {"CURNCODE", 2000}}},
        {"FindAP_GroupCode",
         "AR0025",
         " - Sage Accpac Group Codes",
         {{"IDGRP", 2000}, {"TEXTDESC", 2500}, {"SWACTV", 2000}}},
        {"FindAP_ShipVia",
         "OE0760",
         " - Sage Accpac Ship Via Codes",
         {{"CODE", 1000},
          {"NAME", 2000},
          {"ADDRESS1", 2500},
          {"ADDRESS2", 2500},
          {"CITY", 1500},
          {"PHONE", 1500},
          {"CONTACT", 1500}}},
        {"FindAP_TaxGroup",
         "TX0003",
         " - Sage Accpac Tax Groups",
         {{"GROUPID", 2000},
          {"TTYPE", 2000},
          {"LASTMAINT", 2000},
          {"DESC", 2500},
          {"SRCCURN", 2000},
          {"CALCMETHOD", 3000}},
         "3"},
        {"FindAP_ShipToLocation",
         "AR0023",
         " - Sage Accpac Ship To Locations",
         {{"IDCUSTSHPT", 2000},
          {"NAMELOCN", 2000, 0},
          {"TEXTSTRE1", 2500},
          {"NAMECITY", 2000},
          {"CODESTTE", 2000},
          {"TEXTPHON1", 2000},
          {"NAMECTAC", 2000},
          {"SWACTV", 1500}}},
        {"FindAP_Item",
         "IC0310",
         " - Sage Accpac Items",
         {{"ITEMNO", 0},
          {"FMTITEMNO", 1500},
          {"DESC", 3000},
          {"INACTIVE", 1000},
          {"ITEMBRKID", 1000},
          {"CATEGORY", 1000},
          {"STOCKUNIT", 2000},
          {"DEFPRICLST", 2000},
          {"PICKINGSEQ", 2000},
          {"COMMENT1", 2500},
          {"COMMENT2", 2500},
          {"COMMENT3", 2500},
          {"COMMENT4", 2500}}},
        {"FindAP_UOM",
         "IC0750",
         " - Sage Accpac Units of Measure",
         {{"UNIT", 1500}, {"FACTOR", 2000}}},
        {"FindAP_Currency",
         "CS0003",
         " - Sage Accpac Currency Codes",
         {{"CURID", 1500}, {"CURNAME", 3000}, {"SYMBOL", 1000}}},
        // The caption depends on the class type and axis (BV_APF).
        {"FindAP_TaxClass", "TX0001", QString(), {{"CLASS", 1000}, {"DESC", 2500}}},
        {"FindAP_TaxAuthority",
         "TX0002",
         " - Sage Accpac Tax Authorities",
         {{"AUTHORITY", 1000},
          {"DESC", 2000},
          {"SCURN", 1000},
          {"MAXTAX", 2000},
          {"MINTAX", 1500},
          {"TXBASE", 1000},
          {"LIABILITY", 1500},
          {"RECOVERABL", 1000},
          {"RATERECOV", 1500, 6},
          {"ACCTRECOV", 1000},
          {"EXPSEPARTE", 1000},
          {"ACCTEXP", 1000},
          {"LASTMAINT", 1500, 6}}},
        {"FindAP_Optional52",
         "CS0007",
         " - Sage Accpac Optional Table Values",
         {{"CODE", 2000}, {"DATA", 2000}, {"LENGTH", 1000}}},
        {"FindAP_RateType",
         "CS0004",
         " - Sage Accpac Rate Types",
         {{"RATETYPE", 1500}, {"RATEDESC", 2500}}},
        {"FindAP_OEInvoice",
         "OE0420",
         " - Sage Accpac OE Invoices",
         {{"INVNUMBER", 1500},
          {"DESC", 2500},
          {"INVDATE", 1000},
          {"CUSTOMER", 1500},
          {"BILNAME", 2500},
          {"ORDNUMBER", 1500},
          {"ORDDATE", 1000},
          {"PONUMBER", 2500},
          {"REFERENCE ", 1500}},
         "1",
         6},
        {"FindAP_DefinedUOM",
         "IC0746",
         " - Sage Accpac Defined Units of Measure",
         {{"UNIT", 2500}, {"DEFCONV", 2000}}},
        {"FindAP_OptFieldValues",
         "CS0012",
         " - Sage Accpac Optional Field Values",
         {{"VALUE", 2000},
          {"VDESC", 3000},
          {"LENGTH", 1000},
          {"ALLOWNULL", 1000},
          {"VALIDATE", 1000}}},
        {"FindAP_OptFieldsOE", "OE0470", " - Sage Accpac OE Optional Fields",
         kOptionalFieldColumns},
        {"FindAP_OptFieldsAR", "AR0500", " - Sage Accpac AR Optional Fields",
         kOptionalFieldColumns},
        {"FindAP_OptFieldsIC", "IC0377", " - Sage Accpac IC Optional Fields",
         kOptionalFieldColumns},
    };
    // Callers get the shared list itself, not a copy, and it is const because finderKind hands out
    // references to its entries.
    return kinds;
}

// Sets every value named below on each call, even when the request leaves it empty, so a filter or
// seed from an earlier description does not linger on the same Finder.
void describeFinder(Finder& finder, erp::Session& session, erp::View& view, const FinderKind& kind,
                    const KindRequest& request) {
    // One upper key serves all kinds, whatever the length or type of their key field. The Finder
    // therefore asks the view whether the field can hold its greatest key before it puts that
    // value there.
    static const QString maxKeyValue = QStringLiteral("ZZZZZZZZZZZZ");
    // Captions in the table begin with their own separator, so the company id is joined directly.
    // A caption in the request replaces the kind's; FindAP_TaxClass has none of its own, and
    // without one in the request the title is just the company id.
    finder.FinderCaption =
        session.companyId() + (request.caption.isEmpty() ? kind.caption : request.caption);
    // The module is the first two letters of the view id, "AR" for "AR0024". The release matters
    // beyond display: the batch code compares ModVersion with a list of releases to decide how the
    // view's record is reset before a browse.
    finder.ModVersion = modGeneral::AP_ModuleVersion(kind.moduleId());
    finder.SetFinderView(session, view, maxKeyValue, kind.viewOrder);
    // The loop index is passed as the column number, so table position and grid column are the
    // same thing. ResultField1 and ResultField2 refer to these numbers.
    for (int i = 0; i < kind.columns.size(); ++i) {
        const KindColumn& c = kind.columns.at(i);
        finder.AddFinderCol(c.field, i, c.width, c.alignment);
    }
    finder.FinderPrepare = request.fixedFilter;
    finder.FinderSeedPrepare = request.seedPrepare;
    finder.FinderDefault = request.seedDefault;
    finder.FinderSeed = request.seed;
    // Result columns are kept as text and converted to integers when the user selects a row.
    // Column 0 is the first result for every kind, so the code to hand back has to be listed first
    // in the table.
    finder.ResultField1 = QStringLiteral("0");
    // This is "1" unless the entry says otherwise, which is the second column and often the
    // description.
    finder.ResultField2 = kind.resultField2;
    finder.SkipFirst = request.itemFinder;
}

// Compares names exactly, including case, and returns a reference into the static table, so the
// caller may keep it but must not change it.
const FinderKind& finderKind(const QString& method) {
    for (const FinderKind& kind : finderKinds())
        if (kind.method == method) return kind;
    // The assertion stops debug builds only. Where assertions are compiled out, an unknown name
    // falls through to the first entry, the customer finder.
    Q_ASSERT_X(false, "finderKind", "no such finder kind");
    return finderKinds().front();
}

} // namespace roravado
