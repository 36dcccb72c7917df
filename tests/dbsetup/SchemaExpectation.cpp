/*
 * Builds the tables, columns and keys that a newly created database is expected to have, for
 * either engine. The schema is written once, as text with the server's type names; parseTable
 * splits a table's text into lines and mapColumn translates each line for the asked engine.
 * expectedTables then joins on the keys by table name and patches in what the embedded engine does
 * differently, so an edit to a text reaches both engines unless a patch overrides it.
 * expectedForeignKeys works from a list of its own. Nothing is kept between calls but constant
 * data and compiled patterns.
 */
#include "SchemaExpectation.h"

#include <QRegularExpression>

namespace schematest {
namespace {

// Columns in the server engine's terms: name, type ("+id" for an identity), NOT NULL or
// null, default ("-" for none).
struct RawTable {
    // Compared exactly, with case, against the names in kPrimaryKeys and the name checks further
    // down, so the spelling has to be the same in all of them.
    const char* name;
    // One line for each column, its fields parted by any number of blanks. A default therefore
    // cannot hold a blank itself. The column's place in the text is its place in the expected
    // table.
    const char* columns;
};

// expectedTables runs applyEmbeddedDifferences over these tables and not over kAddedTables. The
// texts hold the server's form, so Reason.reCode stands here as varchar(10) although the embedded
// engine is expected to have 20. quUpdQuota, quVersion and CNVersion are not in these texts;
// expectedTables appends them to Quote and CreditNote, behind the last column listed here.
const RawTable kTables[] = {
    {"Quote", R"(
QuoteID                int+id             NOT NULL  -
QuoteNumber            varchar(30)        NOT NULL  -
CustFrom               tinyint            NOT NULL  -
AccPacID               varchar(20)        null      -
CustomerID             int                NOT NULL  0
CustName               varchar(60)        null      -
CustContact            varchar(60)        null      -
BillToID               int                NOT NULL  0
ShipToID               int                NOT NULL  0
QuoteStatusID          tinyint            NOT NULL  0
QuoteTypeID            tinyint            NOT NULL  0
QuoteConfidID          tinyint            NOT NULL  0
quPONumber             varchar(30)        null      -
quDateEnter            datetime           NOT NULL  -
quDateShip             datetime           null      -
quDateExpire           datetime           null      -
quDateTransfer         datetime           null      -
quUserEnter            varchar(20)        NOT NULL  -
quCompany              varchar(20)        NOT NULL  -
quDateModify           datetime           null      -
quUserModify           varchar(20)        null      -
quLocation             varchar(15)        NOT NULL  0
quDesc                 varchar(100)       null      -
quReference            varchar(60)        null      -
quLines                int                NOT NULL  0
quNotes                varchar(250)       null      -
quShipToLoc            varchar(15)        null      -
quShipVia              varchar(15)        null      -
quShipViaDesc          varchar(60)        null      -
quFOBPoint             varchar(60)        null      -
quEmail                varchar(60)        null      -
quCustomerType         tinyint            NOT NULL  0
quDiscount             money              NOT NULL  0
quPriceList            varchar(15)        null      -
quTaxGroup             varchar(15)        null      -
quTermsCode            varchar(15)        null      -
quCurCode              varchar(15)        null      -
quTaxClass1            varchar(10)        null      -
quTaxClass2            varchar(10)        null      -
quTaxClass3            varchar(10)        null      -
quTaxClass4            varchar(10)        null      -
quTaxClass5            varchar(10)        null      -
quRegNumber1           varchar(30)        null      -
quRegNumber2           varchar(30)        null      -
quRegNumber3           varchar(30)        null      -
quRegNumber4           varchar(30)        null      -
quRegNumber5           varchar(30)        null      -
quSalesperson1         varchar(20)        null      -
quSalesperson2         varchar(20)        null      -
quSalesperson3         varchar(20)        null      -
quSalesperson4         varchar(20)        null      -
quSalesperson5         varchar(20)        null      -
quPercentSS1           decimal(18,5)      NOT NULL  0
quPercentSS2           decimal(18,5)      NOT NULL  0
quPercentSS3           decimal(18,5)      NOT NULL  0
quPercentSS4           decimal(18,5)      NOT NULL  0
quPercentSS5           decimal(18,5)      NOT NULL  0
quRevision             tinyint            null      1
quOriginal             int                null      -
quCommNote             tinyint            NOT NULL  0
quACCPACNum            varchar(50)        null      -
quHomeCurr             varchar(10)        null      -
quSourceCurr           varchar(10)        null      -
quRateType             varchar(10)        null      -
quRateDate             datetime           null      -
quRateEx               decimal(18,9)      NOT NULL  1
quOnHold               bit                NOT NULL  0
quOverCredit           bit                NOT NULL  0
quCrApprLimit          decimal(18,5)      NOT NULL  0
quCrApproval           varchar(20)        null      -
quCrApprPwd            varchar(200)       null      -
quPrPickSlip           bit                NOT NULL  0
quPrConfirm            bit                NOT NULL  0
quTerritory            varchar(6)         null      -
quComplete             bit                NOT NULL  0
quBOfor                int                null      -
)"},
    {"Details", R"(
QuoteID                int                NOT NULL  -
Line                   int                NOT NULL  -
deDType                tinyint            NOT NULL  0
deIType                tinyint            NOT NULL  0
ItemID                 int                NOT NULL  0
APItem                 varchar(30)        NOT NULL  bv
deCustItem             varchar(30)        null      -
deDesc                 varchar(60)        null      -
deQuantity             decimal(9,4)       NOT NULL  0
deQtyTransfer          decimal(18,4)      NOT NULL  0
deUofM                 varchar(15)        null      -
deQuotedPrice          money              NOT NULL  0
deManualPrice          bit                NOT NULL  0
deConvFactor           decimal(18,6)      NOT NULL  1
deDiscount             money              NOT NULL  0
deDiscPer              decimal(18,5)      NOT NULL  0
deCost                 money              NOT NULL  -1
dePriceList            varchar(20)        null      -
deLocation             varchar(20)        null      -
deCategory             varchar(20)        null      -
dePickingSeq           varchar(10)        null      -
deShipDate             datetime           null      -
deWeight               decimal(18,4)      NOT NULL  0
deLeadTime             varchar(60)        null      -
deHasItemCom           bit                NOT NULL  0
deComment              varchar(250)       null      -
deSelected             tinyint            null      0
deTaxClass1            varchar(10)        null      -
deTaxClass2            varchar(10)        null      -
deTaxClass3            varchar(10)        null      -
deTaxClass4            varchar(10)        null      -
deTaxClass5            varchar(10)        null      -
deTaxIncl1             varchar(10)        null      -
deTaxIncl2             varchar(10)        null      -
deTaxIncl3             varchar(10)        null      -
deTaxIncl4             varchar(10)        null      -
deTaxIncl5             varchar(10)        null      -
)"},
    {"CommIns", R"(
QuoteID                int                NOT NULL  -
Line                   int                NOT NULL  -
CoInType               tinyint            NOT NULL  0
Number                 int                NOT NULL  -
CommIns                varchar(80)        null      -
DateEnter              datetime           null      -
UserEnter              varchar(20)        null      -
DateModify             datetime           null      -
UserModify             varchar(20)        null      -
)"},
    {"DMiscCharge", R"(
ChargeID               int+id             NOT NULL  -
QuoteID                int                NOT NULL  -
Line                   tinyint            NOT NULL  -
ChargeCode             varchar(15)        NOT NULL  -
ChDesc                 varchar(60)        null      -
Amount                 money              NOT NULL  0
TaxClass1              varchar(10)        null      -
TaxClass2              varchar(10)        null      -
TaxClass3              varchar(10)        null      -
TaxClass4              varchar(10)        null      -
TaxClass5              varchar(10)        null      -
TaxIncl1               varchar(10)        null      -
TaxIncl2               varchar(10)        null      -
TaxIncl3               varchar(10)        null      -
TaxIncl4               varchar(10)        null      -
TaxIncl5               varchar(10)        null      -
)"},
    {"LostDetail", R"(
LostDetailID           int+id             NOT NULL  -
QuoteID                int                NOT NULL  -
ReasonID               tinyint            NOT NULL  0
ldDateLost             datetime           NOT NULL  -
ldUserLost             varchar(20)        NOT NULL  -
ldConfirm              varchar(30)        null      -
ldPhone                varchar(30)        null      -
ldRefNumber            varchar(30)        null      -
ldNotes                varchar(250)       null      -
)"},
    {"MultiTrans", R"(
QuoteID                int                NOT NULL  -
RName                  varchar(20)        NOT NULL  -
)"},
    {"OptFieldOE", R"(
QuoteID                int                NOT NULL  -
OptField               varchar(50)        NOT NULL  -
ofType                 tinyint            null      -
ofValue                varchar(60)        null      -
ofVDate                datetime           null      -
ofLength               tinyint            null      -
)"},
    {"OptionalOE52", R"(
QuoteID                int                NOT NULL  -
optNumber              tinyint            NOT NULL  -
optName                varchar(50)        NOT NULL  -
optTable               varchar(10)        null      -
optValue               varchar(50)        null      -
optDesc                varchar(60)        null      -
)"},
    {"Customer", R"(
CustomerID             int+id             NOT NULL  -
CustomerNumber         varchar(20)        NOT NULL  -
cuShortName            varchar(20)        null      -
cuFullName             varchar(60)        null      -
cuAddress1             varchar(60)        null      -
cuAddress2             varchar(60)        null      -
cuAddress3             varchar(60)        null      -
cuAddress4             varchar(60)        null      -
cuCity                 varchar(30)        null      -
cuProvState            varchar(30)        null      -
cuPCZip                varchar(20)        null      -
cuCountry              varchar(30)        null      -
cuPhone                varchar(30)        NOT NULL  -
cuFax                  varchar(30)        null      -
cuContact              varchar(60)        null      -
cuEmail1               varchar(50)        null      -
cuEmail2               varchar(50)        null      -
cuGroupCode            varchar(15)        null      -
cuAccountSet           varchar(15)        null      -
cuPriceList            varchar(15)        null      -
cuTermsCode            varchar(15)        null      -
cuTaxGroup             varchar(15)        null      -
cuCustType             tinyint            NOT NULL  0
cuTaxClass1            varchar(20)        null      -
cuRegNumber1           varchar(20)        null      -
cuTaxClass2            varchar(20)        null      -
cuRegNumber2           varchar(20)        null      -
cuTaxClass3            varchar(20)        null      -
cuRegNumber3           varchar(20)        null      -
cuTaxClass4            varchar(20)        null      -
cuRegNumber4           varchar(20)        null      -
cuTaxClass5            varchar(20)        null      -
cuRegNumber5           varchar(20)        null      -
cuRateType             varchar(10)        null      -
cuCurCode              varchar(15)        null      -
cuTerritory            varchar(6)         null      -
Exported               tinyint            NOT NULL  0
)"},
    {"BillTo", R"(
BillToID               int+id             NOT NULL  -
btName                 varchar(60)        null      -
btAddress1             varchar(60)        null      -
btAddress2             varchar(60)        null      -
btAddress3             varchar(60)        null      -
btAddress4             varchar(60)        null      -
btCity                 varchar(30)        null      -
btProvState            varchar(30)        null      -
btPCZip                varchar(20)        null      -
btCountry              varchar(30)        null      -
btPhone                varchar(30)        null      -
btFax                  varchar(30)        null      -
btContact              varchar(60)        null      -
)"},
    {"ShipTo", R"(
ShipToID               int+id             NOT NULL  -
stCode                 varchar(20)        null      -
stName                 varchar(60)        null      -
stAddress1             varchar(60)        null      -
stAddress2             varchar(60)        null      -
stAddress3             varchar(60)        null      -
stAddress4             varchar(60)        null      -
stCity                 varchar(30)        null      -
stProvState            varchar(30)        null      -
stPCZip                varchar(20)        null      -
stCountry              varchar(30)        null      -
stPhone                varchar(30)        null      -
stFax                  varchar(30)        null      -
stContact              varchar(60)        null      -
stInstructions         varchar(100)       null      -
)"},
    {"OptFieldAR", R"(
CustomerID             int                NOT NULL  -
OptField               varchar(50)        NOT NULL  -
ofType                 tinyint            null      -
ofValue                varchar(60)        null      -
ofVDate                datetime           null      -
ofLength               tinyint            null      -
)"},
    {"OptionalAR52", R"(
CustomerID             int                NOT NULL  -
optNumber              tinyint            NOT NULL  -
optName                varchar(50)        NOT NULL  -
optTable               varchar(10)        null      -
optValue               varchar(50)        null      -
optDesc                varchar(60)        null      -
)"},
    {"CustItemMap", R"(
MapID                  int+id             NOT NULL  -
AccpacID               varchar(20)        NOT NULL  -
APItem                 varchar(30)        NOT NULL  -
CustItem               varchar(30)        NOT NULL  -
Description            varchar(60)        null      -
)"},
    {"Items", R"(
ItemID                 int+id             NOT NULL  -
ItemNumber             varchar(30)        NOT NULL  -
itDesc                 varchar(60)        null      -
itStructureCode        varchar(10)        NOT NULL  -
itCategory             varchar(10)        NOT NULL  -
itAccountSet           varchar(10)        NOT NULL  -
itPriceList            varchar(10)        NOT NULL  -
itLastMaintained       datetime           null      -
itStockUnit            varchar(20)        null      -
itPickingSeq           varchar(10)        null      -
itWeight               decimal(18,4)      NOT NULL  0
itAdditional           varchar(100)       null      -
itAdditional1          varchar(100)       null      -
itAdditional2          varchar(100)       null      -
itAdditional3          varchar(100)       null      -
itTaxAdded             bit                NOT NULL  0
Exported               bit                NOT NULL  0
)"},
    {"IUnits", R"(
UnitID                 int+id             NOT NULL  -
ItemID                 int                NOT NULL  -
umUnit                 varchar(20)        NOT NULL  -
umConversion           decimal(9,4)       null      -
umStocking             bit                NOT NULL  0
)"},
    {"ITaxes", R"(
TaxID                  int+id             NOT NULL  -
ItemID                 int                NOT NULL  -
txAuthority            varchar(20)        NOT NULL  -
txSalesClass           tinyint            NOT NULL  -
txPurchaseClass        tinyint            NOT NULL  -
)"},
    {"IPricing", R"(
PriceID                int+id             NOT NULL  -
ItemID                 int                NOT NULL  -
ipCurrency             varchar(15)        NOT NULL  -
ipPriceList            varchar(15)        NOT NULL  -
ipBasePrice            money              NOT NULL  0
ipCost                 money              NOT NULL  0
)"},
    {"OptFieldIC", R"(
ItemID                 int                NOT NULL  -
OptField               varchar(50)        NOT NULL  -
ofType                 tinyint            null      -
ofValue                varchar(60)        null      -
ofVDate                datetime           null      -
ofLength               tinyint            null      -
)"},
    {"OptionalIC52", R"(
ItemID                 int                NOT NULL  -
optNumber              tinyint            NOT NULL  -
optName                varchar(50)        NOT NULL  -
optTable               varchar(10)        null      -
optValue               varchar(50)        null      -
optDesc                varchar(60)        null      -
)"},
    {"CreditNote", R"(
CNID                   int+id             NOT NULL  -
CNNumber               varchar(30)        null      -
CustNumber             varchar(20)        NOT NULL  -
InvNumber              varchar(30)        null      -
PONumber               varchar(30)        null      -
CNDate                 datetime           null      -
ReturnDate             datetime           null      -
ShipToLoc              varchar(10)        null      -
Location               varchar(10)        null      -
Description            varchar(60)        null      -
Reference              varchar(60)        null      -
InvDate                datetime           null      -
OrderNum               varchar(30)        null      -
Currency               varchar(10)        null      -
Exported               bit                NOT NULL  0
EnteredBy              varchar(20)        null      -
Entered                datetime           null      -
ModifiedBy             varchar(20)        null      -
Modified               datetime           null      -
)"},
    {"CNDetail", R"(
CNID                   int                NOT NULL  -
LineNum                int                NOT NULL  -
LineType               tinyint            NOT NULL  0
CreditType             tinyint            NOT NULL  0
ItemNum                varchar(30)        null      -
ItemDesc               varchar(60)        null      -
QtyShipped             decimal(18,4)      NOT NULL  0
QtyReturn              decimal(18,4)      NOT NULL  0
CNUnit                 varchar(10)        null      -
ConvFactor             decimal(18,4)      NOT NULL  1
CNPrice                money              NOT NULL  0
PriceList              varchar(10)        null      -
Category               varchar(10)        null      -
Location               varchar(10)        null      -
TaxClass1              tinyint            null      -
TaxClass2              tinyint            null      -
TaxClass3              tinyint            null      -
TaxClass4              tinyint            null      -
TaxClass5              tinyint            null      -
TaxIncl1               bit                null      -
TaxIncl2               bit                null      -
TaxIncl3               bit                null      -
TaxIncl4               bit                null      -
TaxIncl5               bit                null      -
TRate1                 decimal(18,4)      null      -
TRate2                 decimal(18,4)      null      -
TRate3                 decimal(18,4)      null      -
TRate4                 decimal(18,4)      null      -
TRate5                 decimal(18,4)      null      -
ItemCost               money              null      -
)"},
    {"Defaults", R"(
DefaultID              tinyint+id         NOT NULL  -
Company                varchar(10)        null      -
Configure              tinyint            NOT NULL  0
anQuote                tinyint            NOT NULL  1
anQuotePrefix          varchar(4)         NOT NULL  BV
anQuoteNum             int                NOT NULL  1
anNumLength            tinyint            NOT NULL  8
qdDaysExpire           tinyint            NOT NULL  30
qdStatusOpen           tinyint            NOT NULL  0
qdStatusWon            tinyint            NOT NULL  0
qdStatusLost           tinyint            NOT NULL  0
qdStatusExpire         tinyint            NOT NULL  0
qdStatusRevise         tinyint            NOT NULL  0
qdStatusOnHold         tinyint            NOT NULL  0
qdLocation             varchar(20)        null      -
cuGroupCode            varchar(15)        null      -
cuAccountSet           varchar(15)        null      -
cuPriceList            varchar(15)        null      -
cuTermsCode            varchar(15)        null      -
cuTaxGroup             varchar(15)        null      -
cuCustType             tinyint            NOT NULL  0
cuTaxClass1            varchar(20)        null      -
cuTaxClass2            varchar(20)        null      -
cuTaxClass3            varchar(20)        null      -
cuTaxClass4            varchar(20)        null      -
cuTaxClass5            varchar(20)        null      -
idCategory             varchar(20)        null      -
idPriceList            varchar(20)        null      -
idStructureCode        varchar(20)        null      -
idAccountSet           varchar(20)        null      -
anRevision             tinyint            null      0
anRevSequence          tinyint            null      0
anRevSeparator         tinyint            null      0
anUseQuoteNum          tinyint            NOT NULL  0
mdHideSSplit           tinyint            NOT NULL  0
mdShowCustItem         tinyint            NOT NULL  0
mdUseDLRange           tinyint            NOT NULL  0
mdEachLoc              tinyint            NOT NULL  0
mdCurrentPrice         tinyint            NOT NULL  0
mdHideDiscount         tinyint            NOT NULL  0
mdUseOptFields         tinyint            NOT NULL  0
mdRoundIPrice          tinyint            NOT NULL  0
mdHideMargin           tinyint            NOT NULL  0
mdCopyComIn            tinyint            NOT NULL  1
mdUsePLDef             tinyint            NOT NULL  0
mdDefaultPL            varchar(10)        null      -
mdRateType             varchar(10)        null      -
ccDoCredit             tinyint            NOT NULL  1
ccARInvoice            tinyint            NOT NULL  1
ccARReceipt            tinyint            NOT NULL  1
ccOEOrder              tinyint            NOT NULL  1
ccCreditAuto           tinyint            NOT NULL  1
mdChecklist            tinyint            NOT NULL  0
mdPrintName            varchar(50)        null      -
mdPickingSlip          tinyint            NOT NULL  0
mdAutoPS               tinyint            NOT NULL  0
mdPSReprint            tinyint            NOT NULL  0
mdPSPrintName          varchar(50)        null      -
mdUseAPPickSlip        tinyint            NOT NULL  0
mdAPPickSlipRpt        varchar(50)        null      -
mdPSSplit              tinyint            NOT NULL  0
mdConfirmation         tinyint            NOT NULL  0
mdAutoOC               tinyint            NOT NULL  1
mdOCReprint            tinyint            NOT NULL  0
mdOCPrintName          varchar(50)        null      -
mdUseAPConfirm         tinyint            NOT NULL  0
mdAPConfirmRpt         varchar(50)        null      -
mdLocDetail            tinyint            NOT NULL  0
mdPORequired           tinyint            NOT NULL  0
mdTranComm             tinyint            NOT NULL  0
mdTerritory            tinyint            NOT NULL  0
mdTerrRequired         tinyint            NOT NULL  0
mdToWMS                tinyint            NOT NULL  0
mdQtyVerify            tinyint            NOT NULL  0
mdBackOrder            tinyint            NOT NULL  0
mdLeadTime             tinyint            NOT NULL  0
mdExpireLock           tinyint            NOT NULL  0
mdExpLockType          tinyint            NOT NULL  0
mdOptFieldsOE          tinyint            NOT NULL  0
mdOptFieldsAR          tinyint            NOT NULL  0
mdOptFieldsIC          tinyint            NOT NULL  0
mdTransSecurity        tinyint            NOT NULL  0
idInactiveItemColour   varchar(50)        null      16777215
idSaleItemColour       varchar(50)        null      16777215
)"},
    {"GridColumns", R"(
ColumnID               int+id             NOT NULL  -
ColName                varchar(30)        NOT NULL  -
ColOrder               tinyint            NOT NULL  0
ColShow                tinyint            NOT NULL  1
ColEdit                tinyint            NOT NULL  1
ColWidth               int                NOT NULL  0
)"},
    {"QuoteStatus", R"(
QuoteStatusID          tinyint+id         NOT NULL  -
qsName                 varchar(30)        NOT NULL  -
qsCode                 varchar(10)        null      -
qsDescription          varchar(100)       null      -
qsActive               tinyint            NOT NULL  1
)"},
    {"QuoteType", R"(
QuoteTypeID            tinyint+id         NOT NULL  -
qtName                 varchar(30)        NOT NULL  -
qtCode                 varchar(10)        null      -
qtDescription          varchar(100)       null      -
qtActive               bit                NOT NULL  1
)"},
    {"QuoteConfidence", R"(
QuoteConfidID          tinyint+id         NOT NULL  -
qcName                 varchar(30)        NOT NULL  -
qcCode                 varchar(10)        null      -
qcDescription          varchar(100)       null      -
qcActive               bit                NOT NULL  1
)"},
    {"Reason", R"(
ReasonID               tinyint+id         NOT NULL  -
reCode                 varchar(10)        null      -
reDescription          varchar(100)       null      -
reActive               tinyint            NOT NULL  1
)"},
    {"Users", R"(
UserID                 int+id             NOT NULL  -
UserName               varchar(30)        NOT NULL  -
UserSAPWD              varchar(500)       null      -
UserBVPWD              varchar(500)       null      -
PriceOveride           bit                NOT NULL  0
IsActive               bit                NOT NULL  1
)"},
    {"PricePermission", R"(
UserName               varchar(20)        NOT NULL  -
DisallowAll            tinyint            NOT NULL  1
NoProfit               tinyint            NOT NULL  0
NoBasePrice            tinyint            NOT NULL  0
NoDiscount             tinyint            NOT NULL  0
NoTaxes                tinyint            NOT NULL  0
NoCustomer             tinyint            NOT NULL  0
NoCharges              tinyint            NOT NULL  0
)"},
    {"TerrVal", R"(
TerritoryID            int+id             NOT NULL  -
TerrUser               varchar(20)        null      -
TerrValue              varchar(6)         null      -
)"},
    {"DLocRange", R"(
DLRID                  int+id             NOT NULL  -
RName                  varchar(20)        NOT NULL  -
RStart                 varchar(20)        NOT NULL  -
REnd                   varchar(20)        NOT NULL  -
RType                  tinyint            NOT NULL  0
RPrinter               varchar(50)        null      -
)"},
    {"CateQuota", R"(
CatQuotaID             int+id             NOT NULL  -
Category               varchar(15)        NOT NULL  -
DrawDown               decimal(18,2)      NOT NULL  1
UserEnter              varchar(20)        null      -
DateEnter              datetime           null      -
UserModify             varchar(20)        null      -
DateModify             datetime           null      -
)"},
    {"CustQuota", R"(
QuotaID                int+id             NOT NULL  -
AccpacID               varchar(20)        NOT NULL  -
qaStart                datetime           null      -
qaEnd                  datetime           null      -
qaValue                decimal(10,2)      NOT NULL  0
qaUsed                 decimal(10,2)      NOT NULL  0
qaFilled               datetime           null      -
qaUserEnter            varchar(20)        null      -
qaDateEnter            datetime           null      -
)"},
};

struct Key {
    const char* table;
    // Parted by single blanks: the split(' ') in expectedTables keeps empty parts, so a doubled
    // blank would add a column with an empty name. The order is kept too, and the CommIns key has
    // a different one on each engine.
    const char* columns;
};

// Every table of kTables has an entry here. Of kAddedTables only ErpIntent and ImportKey do, as
// their keys span several columns; the others take their first column. An entry whose table name
// matches nothing is passed over silently, so a misspelled name leaves its table without the key
// meant for it.
const Key kPrimaryKeys[] = {
    {"Quote", "QuoteID"},
    {"Details", "QuoteID Line"},
    {"CommIns", "QuoteID Line Number CoInType"},
    {"DMiscCharge", "ChargeID"},
    {"LostDetail", "LostDetailID"},
    {"MultiTrans", "QuoteID RName"},
    {"OptFieldOE", "QuoteID OptField"},
    {"OptionalOE52", "QuoteID optNumber"},
    {"Customer", "CustomerID"},
    {"BillTo", "BillToID"},
    {"ShipTo", "ShipToID"},
    {"OptFieldAR", "CustomerID OptField"},
    {"OptionalAR52", "CustomerID optNumber"},
    {"CustItemMap", "MapID"},
    {"Items", "ItemID"},
    {"IUnits", "UnitID"},
    {"ITaxes", "TaxID"},
    {"IPricing", "PriceID"},
    {"OptFieldIC", "ItemID OptField"},
    {"OptionalIC52", "ItemID optNumber"},
    {"CreditNote", "CNID"},
    {"CNDetail", "CNID LineNum"},
    {"Defaults", "DefaultID"},
    {"GridColumns", "ColumnID"},
    {"QuoteStatus", "QuoteStatusID"},
    {"QuoteType", "QuoteTypeID"},
    {"QuoteConfidence", "QuoteConfidID"},
    {"Reason", "ReasonID"},
    {"Users", "UserID"},
    {"PricePermission", "UserName"},
    {"TerrVal", "TerritoryID"},
    {"DLocRange", "DLRID"},
    {"CateQuota", "CatQuotaID"},
    {"CustQuota", "QuotaID"},
    {"ErpIntent", "eiKind eiDocID eiName"},
    {"ImportKey", "ikPartner ikKind ikKey"},
};

// Each text gives the constraint's name, the child table with its columns and the parent table
// with its columns. The pattern in expectedForeignKeys wants one blank between the parts and none
// inside the parentheses, so "(QuoteID, Line)" would not match. Columns pair up by position: in
// the first entry CommIns.Line goes with Details.Line.
const char* const kForeignKeys[] = {
    "FK_CommIns_Details CommIns(QuoteID,Line) Details(QuoteID,Line)",
    "FK_DMiscCharge_Quote DMiscCharge(QuoteID) Quote(QuoteID)",
    "FK_Details_Quote Details(QuoteID) Quote(QuoteID)",
    "FK_IPricing_Items IPricing(ItemID) Items(ItemID)",
    "FK_ITaxes_Items ITaxes(ItemID) Items(ItemID)",
    "FK_IUnits_Items IUnits(ItemID) Items(ItemID)",
    "FK_LostDetail_Quote LostDetail(QuoteID) Quote(QuoteID)",
    "FK_LostDetail_Reason LostDetail(ReasonID) Reason(ReasonID)",
    "FK_OptFieldAR_Customer OptFieldAR(CustomerID) Customer(CustomerID)",
    "FK_OptFieldIC_Items OptFieldIC(ItemID) Items(ItemID)",
    "FK_OptFieldOE_Quote OptFieldOE(QuoteID) Quote(QuoteID)",
    "FK_OptionalAR52_Customer OptionalAR52(CustomerID) Customer(CustomerID)",
    "FK_OptionalIC52_Items OptionalIC52(ItemID) Items(ItemID)",
    "FK_OptionalOE52_Quote OptionalOE52(QuoteID) Quote(QuoteID)",
};

// Same text form as kTables, but read in a second pass that applies no embedded differences, so
// the engines differ here only by mapColumn's type names. The first column becomes the primary key
// unless kPrimaryKeys has an entry, so the first line of QuotaChanges, CatAdd and SchemaInfo must
// stay first.
const RawTable kAddedTables[] = {
    {"QuotaChanges", R"(
QuChangeID             int+id             NOT NULL  -
QuoteID                varchar(30)        null      -
CustNum                varchar(20)        null      -
DetailLine             smallint           null      -
APItem                 varchar(30)        null      -
QuantOrdered           decimal(18,4)      null      0
Quantshipped           decimal(18,4)      null      0
QuotaChanged           decimal(18,4)      null      0
ModifiedBy             varchar(20)        null      -
DateModified           date               null      -
)"},
    {"CatAdd", R"(
CustNum                varchar(20)        NOT NULL  -
)"},
    {"ErpIntent", R"(
eiKind                 smallint           NOT NULL  -
eiDocID                int                NOT NULL  -
eiName                 varchar(20)        NOT NULL  -
eiNumber               varchar(50)        NOT NULL  -
eiCustomer             varchar(20)        null      -
eiState                smallint           NOT NULL  0
)"},
    {"SchemaInfo", R"(
siKey                  varchar(30)        NOT NULL  -
siValue                varchar(60)        null      -
)"},
    {"ImportKey", R"(
ikPartner              varchar(10)        NOT NULL  -
ikKind                 varchar(10)        NOT NULL  -
ikKey                  varchar(80)        NOT NULL  -
ikFileName             varchar(250)       null      -
)"},
};

// Tables whose texts compare by the database's own rule on the server engine.
bool keepsDefaultCollation(const QString& table) {
    // Asked only for varchar columns on the server engine. A varchar(30) column comes out as
    // varchar(30) in Users and as citext30 in Quote.
    return table == "Users" || table == "SchemaInfo";
}

// Translates one column. The server's type decides the engine's type name, the width of a text and
// the largest value a small number may hold. Width and maxValue come out the same for both
// engines; only the type text differs. Fields that do not apply to a type keep the defaults of
// Column.
Column mapColumn(adodb::Engine engine, const QString& table, const QString& name,
                 const QString& serverType, bool notNull, const QString& dflt) {
    Column c;
    c.name = name;
    c.notNull = notNull;
    // Only a lone "-" means no default and becomes a null QString. The "-1" of deCost is a real
    // default and passes through as text, as do 0 and bv.
    c.defaultValue = dflt == "-" ? QString() : dflt;
    // eDBSQLServer is the value that selects the PostgreSQL type names; any other engine gets the
    // embedded ones.
    const bool pg = engine == adodb::eDBSQLServer;
    QString type = serverType;
    // Identity columns return before the type chain and so get no maxValue here:
    // QuoteStatus.QuoteStatusID is tinyint+id and has none, while the plain tinyint
    // Quote.QuoteStatusID gets 255. They are also made NOT NULL whatever their line says.
    if (type.endsWith("+id")) {
        c.identity = true;
        c.notNull = true;
        // Drops the three characters of "+id", so that tinyint+id can be compared as tinyint
        // below. type is a copy; serverType stays as given.
        type.chop(3);
        // The server keeps two sizes, smallint for tinyint+id and integer for int+id. The embedded
        // engine has INTEGER for both, and applyEmbeddedDifferences gives the columns of the same
        // names in Quote and LostDetail that type as well.
        c.type = pg ? (type == "tinyint" ? "smallint" : "integer") : "INTEGER";
        return c;
    }
    // Static, so each pattern is built once and shared by all calls. Both are anchored at the two
    // ends: decimal(18,5) fits, while "decimal(18, 5)" with a blank or a bare varchar falls
    // through to the unknown branch.
    static const QRegularExpression varchar("^varchar\\((\\d+)\\)$");
    static const QRegularExpression decimal("^decimal\\((\\d+),(\\d+)\\)$");
    // The length is kept in width and also in the type text. varchar(30) gives VARCHAR(30) on the
    // embedded engine and citext30 on the server, or varchar(30) in the tables that keep the
    // default collation. citext is PostgreSQL's text type that ignores case in comparisons; it
    // takes no length in parentheses, so citext30 is one whole type name.
    if (const auto m = varchar.match(type); m.hasMatch()) {
        c.width = m.captured(1).toInt();
        if (!pg)
            c.type = "VARCHAR(" + m.captured(1) + ")";
        else if (keepsDefaultCollation(table))
            c.type = "varchar(" + m.captured(1) + ")";
        else
            c.type = "citext" + m.captured(1);
    } else if (const auto d = decimal.match(type); d.hasMatch()) {
        c.type = (pg ? "numeric(" : "DECIMAL(") + d.captured(1) + "," + d.captured(2) + ")";
    } else if (type == "money") {
        // An exact decimal with four places on both engines; PostgreSQL's own money type is not
        // what is expected.
        c.type = pg ? "numeric(19,4)" : "DECIMAL(19,4)";
    } else if (type == "int") {
        c.type = pg ? "integer" : "INTEGER";
    } else if (type == "tinyint") {
        // PostgreSQL has no one-byte integer, and smallint alone would admit values up to 32767.
        // maxValue carries the limit that the type name loses, 255 being the top of an unsigned
        // byte.
        c.type = pg ? "smallint" : "TINYINT";
        c.maxValue = 255;
    } else if (type == "bit") {
        // On the server this is the same type text as for tinyint; only maxValue, 1 against 255,
        // tells the two apart.
        c.type = pg ? "smallint" : "BIT";
        c.maxValue = 1;
    } else if (type == "smallint") {
        // A real smallint, such as eiState or DetailLine, sets no maxValue, unlike the tinyint and
        // bit columns that also become smallint on the server.
        c.type = pg ? "smallint" : "SMALLINT";
    } else if (type == "datetime") {
        // timestamp(3) keeps milliseconds on the server. On the embedded engine datetime and date
        // both come out as DATE, so there the type text does not tell them apart.
        c.type = pg ? "timestamp(3)" : "DATE";
    } else if (type == "date") {
        c.type = pg ? "date" : "DATE";
    } else {
        // A type name the chain does not know gives a text such as "unknown float", which names
        // the missing case instead of leaving the type empty.
        c.type = "unknown " + type;
    }
    return c;
}

// Turns one raw table into columns in the order of its text. Keys, unique columns and embedded
// differences are added by expectedTables, so the result is not complete by itself.
Table parseTable(adodb::Engine engine, const RawTable& raw) {
    Table t;
    t.name = raw.name;
    // Skipping empty parts drops the pieces before the first and after the last line, which come
    // from the line breaks next to the raw string's delimiters.
    const QStringList lines = QString(raw.columns).split('\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        QStringList tokens = line.split(' ', Qt::SkipEmptyParts);
        // NOT NULL splits into two tokens, giving five where a nullable column has four. They are
        // joined again so that both forms have the same four places: the line of quLines splits
        // into quLines, int, NOT, NULL, 0 and becomes quLines, int, NOT NULL, 0.
        if (tokens.size() == 5 && tokens[2] == "NOT")
            tokens = {tokens[0], tokens[1], "NOT NULL", tokens[4]};
        // Catches a line with a missing or extra field, such as a default left out instead of
        // written as "-". Q_ASSERT is normally compiled out of release builds, so a new line
        // should be tried in a debug build first.
        Q_ASSERT(tokens.size() == 4);
        t.columns << mapColumn(engine, t.name, tokens[0], tokens[1], tokens[2] == "NOT NULL",
                               tokens[3]);
    }
    return t;
}

// Gives a pointer into t.columns for changing a column in place. It holds only until the list
// itself changes, so callers use it at once and do not keep it across moveAfter.
Column* column(Table& t, const QString& name) {
    for (Column& c : t.columns)
        if (c.name == name) return &c;
    // applyEmbeddedDifferences uses the result without testing for null, so each name it passes
    // must exist in that table's text. Renaming a column in kTables means renaming it there as
    // well.
    return nullptr;
}

// Puts the named columns right behind the column after, in the order that names gives, whatever
// their order was before. In Customer, cuCurCode stands at index 34 and cuAccountSet at 18;
// afterwards cuCurCode is at 19, and cuPriceList and the columns between move up by one.
void moveAfter(Table& t, const QStringList& names, const QString& after) {
    QList<Column> moved;
    for (const QString& n : names)
        for (qsizetype i = 0; i < t.columns.size(); ++i)
            if (t.columns[i].name == n) moved << t.columns.takeAt(i);
    // Searched once the columns are out, since taking out an earlier column shifts the index of
    // this one.
    qsizetype at = 0;
    // The loop has no end check: after has to be in the table and must not be among names, as
    // those have been taken out by now.
    while (t.columns[at].name != after)
        ++at;
    // Adding i puts each column behind the one inserted before it. Inserting them all at at + 1
    // would reverse them, with idSaleItemColour ahead of idInactiveItemColour.
    for (qsizetype i = 0; i < moved.size(); ++i)
        t.columns.insert(at + 1 + i, moved[i]);
}

// What the embedded engine's statements do differently from the server's.
void applyEmbeddedDifferences(Table& t) {
    const QString& n = t.name;
    // The three columns share their names with the identity columns of QuoteStatus, QuoteType and
    // QuoteConfidence, which are INTEGER on this engine, so the TINYINT from mapColumn gives way
    // to INTEGER. Only the type text is replaced; maxValue stays at the 255 set for tinyint.
    if (n == "Quote")
        for (const char* c : {"QuoteStatusID", "QuoteTypeID", "QuoteConfidID"})
            column(t, c)->type = "INTEGER";
    if (n == "LostDetail") column(t, "ReasonID")->type = "INTEGER";
    // The server's text has bit here, so BIT becomes TINYINT while maxValue keeps the 1 that came
    // with bit. The same goes for qcActive below. qsActive and reActive are tinyint in the texts
    // already and need no patch.
    if (n == "QuoteType") column(t, "qtActive")->type = "TINYINT";
    if (n == "QuoteConfidence") column(t, "qcActive")->type = "TINYINT";
    if (n == "Reason") {
        // The length stands in both the type text and width, so the two change together, from 10
        // to 20; one without the other would leave the column contradicting itself.
        column(t, "reCode")->type = "VARCHAR(20)";
        column(t, "reCode")->width = 20;
    }
    if (n == "CommIns") {
        column(t, "CommIns")->notNull = true;
        // Replaces the server's key of QuoteID, Line, Number, CoInType by the same four columns
        // with the last two swapped. This lasts because expectedTables assigns the key before it
        // calls this function; the other way round the server's order would win.
        t.primaryKey = {"QuoteID", "Line", "CoInType", "Number"};
    }
    if (n == "Customer") {
        column(t, "cuPhone")->notNull = false;
        moveAfter(t, {"cuCurCode"}, "cuAccountSet");
    }
    if (n == "IUnits") column(t, "umUnit")->notNull = false;
    if (n == "CateQuota") column(t, "Category")->notNull = false;
    if (n == "Defaults") {
        // All of these are NOT NULL with default 0 on the server. Only the null rule is lifted and
        // the default stays. mdCopyComIn, which stands between mdHideMargin and mdUsePLDef in the
        // text, keeps NOT NULL, so the names cannot be replaced by a range of columns.
        for (const char* c : {"anUseQuoteNum", "mdHideSSplit", "mdShowCustItem", "mdUseDLRange",
                              "mdEachLoc", "mdCurrentPrice", "mdHideDiscount", "mdUseOptFields",
                              "mdRoundIPrice", "mdHideMargin", "mdUsePLDef"})
            column(t, c)->notNull = false;
        column(t, "mdAutoOC")->defaultValue = "0";
        // Both colours stand last in the server's text; here they follow idAccountSet, ahead of
        // anRevision.
        moveAfter(t, {"idInactiveItemColour", "idSaleItemColour"}, "idAccountSet");
    }
    if (n == "GridColumns") column(t, "ColEdit")->defaultValue = "0";
}

} // namespace

// Builds the whole expectation anew on each call: the tables of kTables in their order, then those
// of kAddedTables. The steps depend on each other: the key comes before the embedded differences,
// which may replace it, and the late columns come after the text is parsed, so that they land at
// the end of Quote and CreditNote.
QList<Table> expectedTables(adodb::Engine engine) {
    QList<Table> tables;
    for (const RawTable& raw : kTables) {
        Table t = parseTable(engine, raw);
        // The loop does not stop at a match, so with two entries for one table the last would win.
        for (const Key& k : kPrimaryKeys)
            if (t.name == k.table) t.primaryKey = QString(k.columns).split(' ');
        // This tests for eDBPervasive while mapColumn and the unique names test for eDBSQLServer.
        // The two tests divide those two values the same way, but an engine that is neither would
        // get embedded type names without these differences.
        if (engine == adodb::eDBPervasive) applyEmbeddedDifferences(t);
        tables << t;
    }
    const bool pg = engine == adodb::eDBSQLServer;
    // The same columns are unique on both engines, but the name differs: for
    // Customer.CustomerNumber it is IX_Customer on the server and CN_CustomerNumber on the
    // embedded engine.
    const struct {
        const char* table;
        const char* column;
        const char* serverName;
        const char* embeddedName;
    } uniques[] = {{"Customer", "CustomerNumber", "IX_Customer", "CN_CustomerNumber"},
                   {"Items", "ItemNumber", "IX_Items", "CN_ItemNumber"},
                   {"Quote", "QuoteNumber", "IX_Quote", "CN_QuoteNumber"}};
    for (const auto& u : uniques)
        for (Table& t : tables)
            if (t.name == u.table) {
                // The two lists run in parallel, entry i of uniqueNames belonging to entry i of
                // uniqueColumns, so they must grow together.
                t.uniqueColumns << u.column;
                t.uniqueNames << (pg ? u.serverName : u.embeddedName);
            }
    // Used by the quota and transfer features, made by the same creation.
    for (Table& t : tables) {
        // Quote then ends with quBOfor, quUpdQuota, quVersion. Going through mapColumn with the
        // server's type names keeps the translation in one place: on the server quUpdQuota becomes
        // smallint with maxValue 255 and quVersion integer.
        if (t.name == "Quote")
            t.columns << mapColumn(engine, "Quote", "quUpdQuota", "tinyint", true, "0")
                      << mapColumn(engine, "Quote", "quVersion", "int", true, "0");
        if (t.name == "CreditNote")
            t.columns << mapColumn(engine, "CreditNote", "CNVersion", "int", true, "0");
    }
    for (const RawTable& raw : kAddedTables) {
        Table t = parseTable(engine, raw);
        // Needs at least one column, as first() may not be called on an empty list. It stands for
        // QuotaChanges (QuChangeID), CatAdd (CustNum) and SchemaInfo (siKey); the loop below
        // replaces it for ErpIntent by eiKind, eiDocID, eiName and for ImportKey by ikPartner,
        // ikKind, ikKey.
        t.primaryKey = {t.columns.first().name};
        for (const Key& k : kPrimaryKeys)
            if (t.name == k.table) t.primaryKey = QString(k.columns).split(' ');
        tables << t;
    }
    return tables;
}

QList<ForeignKey> expectedForeignKeys(adodb::Engine engine) {
    QList<ForeignKey> keys;
    // An empty list is the expectation for the embedded engine, not a sign of failure.
    if (engine != adodb::eDBSQLServer) return keys;
    // Five groups: name, child table, child columns, parent table, parent columns. The column
    // groups take the commas along, so FK_CommIns_Details yields "QuoteID,Line", which split(',')
    // makes into two names; a single column gives a list of one.
    static const QRegularExpression form("^(\\w+) (\\w+)\\(([\\w,]+)\\) (\\w+)\\(([\\w,]+)\\)$");
    for (const char* text : kForeignKeys) {
        const auto m = form.match(text);
        // A text that does not fit raises no error by itself: captured() would just return empty
        // strings. The assert is what reports a malformed entry.
        Q_ASSERT(m.hasMatch());
        keys << ForeignKey{m.captured(1), m.captured(2), m.captured(3).split(','), m.captured(4),
                           m.captured(5).split(',')};
    }
    return keys;
}

// Returns a pointer into the caller's list, which has to stay alive and unchanged while the
// pointer is used. In findTable(expectedTables(engine), "Quote") the list is a temporary, so the
// pointer would be dead after that statement.
const Table* findTable(const QList<Table>& tables, const QString& name) {
    // Ignores case, unlike the name checks above. PostgreSQL folds names written without quotes to
    // lower case, and quote still finds Quote this way.
    for (const Table& t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    // Null means that no table has the name; the caller has to test for it.
    return nullptr;
}

} // namespace schematest
