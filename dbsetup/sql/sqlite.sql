-- Quote database, embedded engine (SQLite).
-- Each statement follows a line "--@ <id>"; they run once, in ascending id, in one
-- transaction. 201-271 keep their historical numbers: tables with their keys, unique
-- indexes, seed rows. 272 and on add what the quota and transfer features need, and the
-- completion marker. 301 and on come later still: they run again, harmlessly, on a database
-- made before them (Schema::upgrade), so they are written "IF NOT EXISTS". Text widths are
-- enforced by CHECK constraints, since SQLite does not enforce declared widths.

--@ 201
CREATE TABLE BillTo (
    BillToID INTEGER PRIMARY KEY AUTOINCREMENT,
    btName VARCHAR(60) CHECK (length(btName) <= 60),
    btAddress1 VARCHAR(60) CHECK (length(btAddress1) <= 60),
    btAddress2 VARCHAR(60) CHECK (length(btAddress2) <= 60),
    btAddress3 VARCHAR(60) CHECK (length(btAddress3) <= 60),
    btAddress4 VARCHAR(60) CHECK (length(btAddress4) <= 60),
    btCity VARCHAR(30) CHECK (length(btCity) <= 30),
    btProvState VARCHAR(30) CHECK (length(btProvState) <= 30),
    btPCZip VARCHAR(20) CHECK (length(btPCZip) <= 20),
    btCountry VARCHAR(30) CHECK (length(btCountry) <= 30),
    btPhone VARCHAR(30) CHECK (length(btPhone) <= 30),
    btFax VARCHAR(30) CHECK (length(btFax) <= 30),
    btContact VARCHAR(60) CHECK (length(btContact) <= 60)
);

--@ 202
CREATE TABLE CateQuota (
    CatQuotaID INTEGER PRIMARY KEY AUTOINCREMENT,
    Category VARCHAR(15) CHECK (length(Category) <= 15),
    DrawDown DECIMAL(18,2) NOT NULL DEFAULT '1',
    UserEnter VARCHAR(20) CHECK (length(UserEnter) <= 20),
    DateEnter DATE,
    UserModify VARCHAR(20) CHECK (length(UserModify) <= 20),
    DateModify DATE
);

--@ 203
CREATE TABLE CNDetail (
    CNID INTEGER NOT NULL,
    LineNum INTEGER NOT NULL,
    LineType TINYINT NOT NULL DEFAULT '0',
    CreditType TINYINT NOT NULL DEFAULT '0',
    ItemNum VARCHAR(30) CHECK (length(ItemNum) <= 30),
    ItemDesc VARCHAR(60) CHECK (length(ItemDesc) <= 60),
    QtyShipped DECIMAL(18,4) NOT NULL DEFAULT '0',
    QtyReturn DECIMAL(18,4) NOT NULL DEFAULT '0',
    CNUnit VARCHAR(10) CHECK (length(CNUnit) <= 10),
    ConvFactor DECIMAL(18,4) NOT NULL DEFAULT '1',
    CNPrice DECIMAL(19,4) NOT NULL DEFAULT '0',
    PriceList VARCHAR(10) CHECK (length(PriceList) <= 10),
    Category VARCHAR(10) CHECK (length(Category) <= 10),
    Location VARCHAR(10) CHECK (length(Location) <= 10),
    TaxClass1 TINYINT,
    TaxClass2 TINYINT,
    TaxClass3 TINYINT,
    TaxClass4 TINYINT,
    TaxClass5 TINYINT,
    TaxIncl1 BIT,
    TaxIncl2 BIT,
    TaxIncl3 BIT,
    TaxIncl4 BIT,
    TaxIncl5 BIT,
    TRate1 DECIMAL(18,4),
    TRate2 DECIMAL(18,4),
    TRate3 DECIMAL(18,4),
    TRate4 DECIMAL(18,4),
    TRate5 DECIMAL(18,4),
    ItemCost DECIMAL(19,4),
    PRIMARY KEY (CNID, LineNum)
);

--@ 204
CREATE TABLE CommIns (
    QuoteID INTEGER NOT NULL,
    Line INTEGER NOT NULL,
    CoInType TINYINT NOT NULL DEFAULT '0',
    Number INTEGER NOT NULL,
    CommIns VARCHAR(80) NOT NULL CHECK (length(CommIns) <= 80),
    DateEnter DATE,
    UserEnter VARCHAR(20) CHECK (length(UserEnter) <= 20),
    DateModify DATE,
    UserModify VARCHAR(20) CHECK (length(UserModify) <= 20),
    PRIMARY KEY (QuoteID, Line, CoInType, Number)
);

--@ 205
CREATE TABLE CreditNote (
    CNID INTEGER PRIMARY KEY AUTOINCREMENT,
    CNNumber VARCHAR(30) CHECK (length(CNNumber) <= 30),
    CustNumber VARCHAR(20) NOT NULL CHECK (length(CustNumber) <= 20),
    InvNumber VARCHAR(30) CHECK (length(InvNumber) <= 30),
    PONumber VARCHAR(30) CHECK (length(PONumber) <= 30),
    CNDate DATE,
    ReturnDate DATE,
    ShipToLoc VARCHAR(10) CHECK (length(ShipToLoc) <= 10),
    Location VARCHAR(10) CHECK (length(Location) <= 10),
    Description VARCHAR(60) CHECK (length(Description) <= 60),
    Reference VARCHAR(60) CHECK (length(Reference) <= 60),
    InvDate DATE,
    OrderNum VARCHAR(30) CHECK (length(OrderNum) <= 30),
    Currency VARCHAR(10) CHECK (length(Currency) <= 10),
    Exported BIT NOT NULL DEFAULT '0',
    EnteredBy VARCHAR(20) CHECK (length(EnteredBy) <= 20),
    Entered DATE,
    ModifiedBy VARCHAR(20) CHECK (length(ModifiedBy) <= 20),
    Modified DATE
);

--@ 206
CREATE TABLE CustItemMap (
    MapID INTEGER PRIMARY KEY AUTOINCREMENT,
    AccpacID VARCHAR(20) NOT NULL CHECK (length(AccpacID) <= 20),
    APItem VARCHAR(30) NOT NULL CHECK (length(APItem) <= 30),
    CustItem VARCHAR(30) NOT NULL CHECK (length(CustItem) <= 30),
    Description VARCHAR(60) CHECK (length(Description) <= 60)
);

--@ 207
CREATE TABLE Customer (
    CustomerID INTEGER PRIMARY KEY AUTOINCREMENT,
    CustomerNumber VARCHAR(20) NOT NULL CHECK (length(CustomerNumber) <= 20),
    cuShortName VARCHAR(20) CHECK (length(cuShortName) <= 20),
    cuFullName VARCHAR(60) CHECK (length(cuFullName) <= 60),
    cuAddress1 VARCHAR(60) CHECK (length(cuAddress1) <= 60),
    cuAddress2 VARCHAR(60) CHECK (length(cuAddress2) <= 60),
    cuAddress3 VARCHAR(60) CHECK (length(cuAddress3) <= 60),
    cuAddress4 VARCHAR(60) CHECK (length(cuAddress4) <= 60),
    cuCity VARCHAR(30) CHECK (length(cuCity) <= 30),
    cuProvState VARCHAR(30) CHECK (length(cuProvState) <= 30),
    cuPCZip VARCHAR(20) CHECK (length(cuPCZip) <= 20),
    cuCountry VARCHAR(30) CHECK (length(cuCountry) <= 30),
    cuPhone VARCHAR(30) CHECK (length(cuPhone) <= 30),
    cuFax VARCHAR(30) CHECK (length(cuFax) <= 30),
    cuContact VARCHAR(60) CHECK (length(cuContact) <= 60),
    cuEmail1 VARCHAR(50) CHECK (length(cuEmail1) <= 50),
    cuEmail2 VARCHAR(50) CHECK (length(cuEmail2) <= 50),
    cuGroupCode VARCHAR(15) CHECK (length(cuGroupCode) <= 15),
    cuAccountSet VARCHAR(15) CHECK (length(cuAccountSet) <= 15),
    cuCurCode VARCHAR(15) CHECK (length(cuCurCode) <= 15),
    cuPriceList VARCHAR(15) CHECK (length(cuPriceList) <= 15),
    cuTermsCode VARCHAR(15) CHECK (length(cuTermsCode) <= 15),
    cuTaxGroup VARCHAR(15) CHECK (length(cuTaxGroup) <= 15),
    cuCustType TINYINT NOT NULL DEFAULT '0',
    cuTaxClass1 VARCHAR(20) CHECK (length(cuTaxClass1) <= 20),
    cuRegNumber1 VARCHAR(20) CHECK (length(cuRegNumber1) <= 20),
    cuTaxClass2 VARCHAR(20) CHECK (length(cuTaxClass2) <= 20),
    cuRegNumber2 VARCHAR(20) CHECK (length(cuRegNumber2) <= 20),
    cuTaxClass3 VARCHAR(20) CHECK (length(cuTaxClass3) <= 20),
    cuRegNumber3 VARCHAR(20) CHECK (length(cuRegNumber3) <= 20),
    cuTaxClass4 VARCHAR(20) CHECK (length(cuTaxClass4) <= 20),
    cuRegNumber4 VARCHAR(20) CHECK (length(cuRegNumber4) <= 20),
    cuTaxClass5 VARCHAR(20) CHECK (length(cuTaxClass5) <= 20),
    cuRegNumber5 VARCHAR(20) CHECK (length(cuRegNumber5) <= 20),
    cuRateType VARCHAR(10) CHECK (length(cuRateType) <= 10),
    cuTerritory VARCHAR(6) CHECK (length(cuTerritory) <= 6),
    Exported TINYINT NOT NULL DEFAULT '0'
);

--@ 208
CREATE TABLE CustQuota (
    QuotaID INTEGER PRIMARY KEY AUTOINCREMENT,
    AccpacID VARCHAR(20) NOT NULL CHECK (length(AccpacID) <= 20),
    qaStart DATE,
    qaEnd DATE,
    qaValue DECIMAL(10,2) NOT NULL DEFAULT '0',
    qaUsed DECIMAL(10,2) NOT NULL DEFAULT '0',
    qaFilled DATE,
    qaUserEnter VARCHAR(20) CHECK (length(qaUserEnter) <= 20),
    qaDateEnter DATE
);

--@ 209
CREATE TABLE Defaults (
    DefaultID INTEGER PRIMARY KEY AUTOINCREMENT,
    Company VARCHAR(10) CHECK (length(Company) <= 10),
    Configure TINYINT NOT NULL DEFAULT '0',
    anQuote TINYINT NOT NULL DEFAULT '1',
    anQuotePrefix VARCHAR(4) NOT NULL DEFAULT 'BV' CHECK (length(anQuotePrefix) <= 4),
    anQuoteNum INTEGER NOT NULL DEFAULT '1',
    anNumLength TINYINT NOT NULL DEFAULT '8',
    qdDaysExpire TINYINT NOT NULL DEFAULT '30',
    qdStatusOpen TINYINT NOT NULL DEFAULT '0',
    qdStatusWon TINYINT NOT NULL DEFAULT '0',
    qdStatusLost TINYINT NOT NULL DEFAULT '0',
    qdStatusExpire TINYINT NOT NULL DEFAULT '0',
    qdStatusRevise TINYINT NOT NULL DEFAULT '0',
    qdStatusOnHold TINYINT NOT NULL DEFAULT '0',
    qdLocation VARCHAR(20) CHECK (length(qdLocation) <= 20),
    cuGroupCode VARCHAR(15) CHECK (length(cuGroupCode) <= 15),
    cuAccountSet VARCHAR(15) CHECK (length(cuAccountSet) <= 15),
    cuPriceList VARCHAR(15) CHECK (length(cuPriceList) <= 15),
    cuTermsCode VARCHAR(15) CHECK (length(cuTermsCode) <= 15),
    cuTaxGroup VARCHAR(15) CHECK (length(cuTaxGroup) <= 15),
    cuCustType TINYINT NOT NULL DEFAULT '0',
    cuTaxClass1 VARCHAR(20) CHECK (length(cuTaxClass1) <= 20),
    cuTaxClass2 VARCHAR(20) CHECK (length(cuTaxClass2) <= 20),
    cuTaxClass3 VARCHAR(20) CHECK (length(cuTaxClass3) <= 20),
    cuTaxClass4 VARCHAR(20) CHECK (length(cuTaxClass4) <= 20),
    cuTaxClass5 VARCHAR(20) CHECK (length(cuTaxClass5) <= 20),
    idCategory VARCHAR(20) CHECK (length(idCategory) <= 20),
    idPriceList VARCHAR(20) CHECK (length(idPriceList) <= 20),
    idStructureCode VARCHAR(20) CHECK (length(idStructureCode) <= 20),
    idAccountSet VARCHAR(20) CHECK (length(idAccountSet) <= 20),
    idInactiveItemColour VARCHAR(50) DEFAULT '16777215' CHECK (length(idInactiveItemColour) <= 50),
    idSaleItemColour VARCHAR(50) DEFAULT '16777215' CHECK (length(idSaleItemColour) <= 50),
    anRevision TINYINT DEFAULT '0',
    anRevSequence TINYINT DEFAULT '0',
    anRevSeparator TINYINT DEFAULT '0',
    anUseQuoteNum TINYINT DEFAULT '0',
    mdHideSSplit TINYINT DEFAULT '0',
    mdShowCustItem TINYINT DEFAULT '0',
    mdUseDLRange TINYINT DEFAULT '0',
    mdEachLoc TINYINT DEFAULT '0',
    mdCurrentPrice TINYINT DEFAULT '0',
    mdHideDiscount TINYINT DEFAULT '0',
    mdUseOptFields TINYINT DEFAULT '0',
    mdRoundIPrice TINYINT DEFAULT '0',
    mdHideMargin TINYINT DEFAULT '0',
    mdCopyComIn TINYINT NOT NULL DEFAULT '1',
    mdUsePLDef TINYINT DEFAULT '0',
    mdDefaultPL VARCHAR(10) CHECK (length(mdDefaultPL) <= 10),
    mdRateType VARCHAR(10) CHECK (length(mdRateType) <= 10),
    ccDoCredit TINYINT NOT NULL DEFAULT '1',
    ccARInvoice TINYINT NOT NULL DEFAULT '1',
    ccARReceipt TINYINT NOT NULL DEFAULT '1',
    ccOEOrder TINYINT NOT NULL DEFAULT '1',
    ccCreditAuto TINYINT NOT NULL DEFAULT '1',
    mdChecklist TINYINT NOT NULL DEFAULT '0',
    mdPrintName VARCHAR(50) CHECK (length(mdPrintName) <= 50),
    mdPickingSlip TINYINT NOT NULL DEFAULT '0',
    mdAutoPS TINYINT NOT NULL DEFAULT '0',
    mdPSReprint TINYINT NOT NULL DEFAULT '0',
    mdPSPrintName VARCHAR(50) CHECK (length(mdPSPrintName) <= 50),
    mdUseAPPickSlip TINYINT NOT NULL DEFAULT '0',
    mdAPPickSlipRpt VARCHAR(50) CHECK (length(mdAPPickSlipRpt) <= 50),
    mdPSSplit TINYINT NOT NULL DEFAULT '0',
    mdConfirmation TINYINT NOT NULL DEFAULT '0',
    mdAutoOC TINYINT NOT NULL DEFAULT '0',
    mdOCReprint TINYINT NOT NULL DEFAULT '0',
    mdOCPrintName VARCHAR(50) CHECK (length(mdOCPrintName) <= 50),
    mdUseAPConfirm TINYINT NOT NULL DEFAULT '0',
    mdAPConfirmRpt VARCHAR(50) CHECK (length(mdAPConfirmRpt) <= 50),
    mdLocDetail TINYINT NOT NULL DEFAULT '0',
    mdPORequired TINYINT NOT NULL DEFAULT '0',
    mdTranComm TINYINT NOT NULL DEFAULT '0',
    mdTerritory TINYINT NOT NULL DEFAULT '0',
    mdTerrRequired TINYINT NOT NULL DEFAULT '0',
    mdToWMS TINYINT NOT NULL DEFAULT '0',
    mdQtyVerify TINYINT NOT NULL DEFAULT '0',
    mdBackOrder TINYINT NOT NULL DEFAULT '0',
    mdLeadTime TINYINT NOT NULL DEFAULT '0',
    mdExpireLock TINYINT NOT NULL DEFAULT '0',
    mdExpLockType TINYINT NOT NULL DEFAULT '0',
    mdOptFieldsOE TINYINT NOT NULL DEFAULT '0',
    mdOptFieldsAR TINYINT NOT NULL DEFAULT '0',
    mdOptFieldsIC TINYINT NOT NULL DEFAULT '0',
    mdTransSecurity TINYINT NOT NULL DEFAULT '0'
);

--@ 210
CREATE TABLE Details (
    QuoteID INTEGER NOT NULL,
    Line INTEGER NOT NULL,
    deDType TINYINT NOT NULL DEFAULT '0',
    deIType TINYINT NOT NULL DEFAULT '0',
    ItemID INTEGER NOT NULL DEFAULT '0',
    APItem VARCHAR(30) NOT NULL DEFAULT 'bv' CHECK (length(APItem) <= 30),
    deCustItem VARCHAR(30) CHECK (length(deCustItem) <= 30),
    deDesc VARCHAR(60) CHECK (length(deDesc) <= 60),
    deQuantity DECIMAL(9,4) NOT NULL DEFAULT '0',
    deQtyTransfer DECIMAL(18,4) NOT NULL DEFAULT '0',
    deUofM VARCHAR(15) CHECK (length(deUofM) <= 15),
    deQuotedPrice DECIMAL(19,4) NOT NULL DEFAULT '0',
    deManualPrice BIT NOT NULL DEFAULT '0',
    deConvFactor DECIMAL(18,6) NOT NULL DEFAULT '1',
    deDiscount DECIMAL(19,4) NOT NULL DEFAULT '0',
    deDiscPer DECIMAL(18,5) NOT NULL DEFAULT '0',
    deCost DECIMAL(19,4) NOT NULL DEFAULT '-1',
    dePriceList VARCHAR(20) CHECK (length(dePriceList) <= 20),
    deLocation VARCHAR(20) CHECK (length(deLocation) <= 20),
    deCategory VARCHAR(20) CHECK (length(deCategory) <= 20),
    dePickingSeq VARCHAR(10) CHECK (length(dePickingSeq) <= 10),
    deShipDate DATE,
    deWeight DECIMAL(18,4) NOT NULL DEFAULT '0',
    deLeadTime VARCHAR(60) CHECK (length(deLeadTime) <= 60),
    deHasItemCom BIT NOT NULL DEFAULT '0',
    deComment VARCHAR(250) CHECK (length(deComment) <= 250),
    deSelected TINYINT DEFAULT '0',
    deTaxClass1 VARCHAR(10) CHECK (length(deTaxClass1) <= 10),
    deTaxClass2 VARCHAR(10) CHECK (length(deTaxClass2) <= 10),
    deTaxClass3 VARCHAR(10) CHECK (length(deTaxClass3) <= 10),
    deTaxClass4 VARCHAR(10) CHECK (length(deTaxClass4) <= 10),
    deTaxClass5 VARCHAR(10) CHECK (length(deTaxClass5) <= 10),
    deTaxIncl1 VARCHAR(10) CHECK (length(deTaxIncl1) <= 10),
    deTaxIncl2 VARCHAR(10) CHECK (length(deTaxIncl2) <= 10),
    deTaxIncl3 VARCHAR(10) CHECK (length(deTaxIncl3) <= 10),
    deTaxIncl4 VARCHAR(10) CHECK (length(deTaxIncl4) <= 10),
    deTaxIncl5 VARCHAR(10) CHECK (length(deTaxIncl5) <= 10),
    PRIMARY KEY (QuoteID, Line)
);

--@ 211
CREATE TABLE DLocRange (
    DLRID INTEGER PRIMARY KEY AUTOINCREMENT,
    RName VARCHAR(20) NOT NULL CHECK (length(RName) <= 20),
    RStart VARCHAR(20) NOT NULL CHECK (length(RStart) <= 20),
    REnd VARCHAR(20) NOT NULL CHECK (length(REnd) <= 20),
    RType TINYINT NOT NULL DEFAULT '0',
    RPrinter VARCHAR(50) CHECK (length(RPrinter) <= 50)
);

--@ 212
CREATE TABLE DMiscCharge (
    ChargeID INTEGER PRIMARY KEY AUTOINCREMENT,
    QuoteID INTEGER NOT NULL,
    Line TINYINT NOT NULL,
    ChargeCode VARCHAR(15) NOT NULL CHECK (length(ChargeCode) <= 15),
    ChDesc VARCHAR(60) CHECK (length(ChDesc) <= 60),
    Amount DECIMAL(19,4) NOT NULL DEFAULT '0',
    TaxClass1 VARCHAR(10) CHECK (length(TaxClass1) <= 10),
    TaxClass2 VARCHAR(10) CHECK (length(TaxClass2) <= 10),
    TaxClass3 VARCHAR(10) CHECK (length(TaxClass3) <= 10),
    TaxClass4 VARCHAR(10) CHECK (length(TaxClass4) <= 10),
    TaxClass5 VARCHAR(10) CHECK (length(TaxClass5) <= 10),
    TaxIncl1 VARCHAR(10) CHECK (length(TaxIncl1) <= 10),
    TaxIncl2 VARCHAR(10) CHECK (length(TaxIncl2) <= 10),
    TaxIncl3 VARCHAR(10) CHECK (length(TaxIncl3) <= 10),
    TaxIncl4 VARCHAR(10) CHECK (length(TaxIncl4) <= 10),
    TaxIncl5 VARCHAR(10) CHECK (length(TaxIncl5) <= 10)
);

--@ 213
CREATE TABLE GridColumns (
    ColumnID INTEGER PRIMARY KEY AUTOINCREMENT,
    ColName VARCHAR(30) NOT NULL CHECK (length(ColName) <= 30),
    ColOrder TINYINT NOT NULL DEFAULT '0',
    ColShow TINYINT NOT NULL DEFAULT '1',
    ColEdit TINYINT NOT NULL DEFAULT '0',
    ColWidth INTEGER NOT NULL DEFAULT '0'
);

--@ 214
CREATE TABLE IPricing (
    PriceID INTEGER PRIMARY KEY AUTOINCREMENT,
    ItemID INTEGER NOT NULL,
    ipCurrency VARCHAR(15) NOT NULL CHECK (length(ipCurrency) <= 15),
    ipPriceList VARCHAR(15) NOT NULL CHECK (length(ipPriceList) <= 15),
    ipBasePrice DECIMAL(19,4) NOT NULL DEFAULT '0',
    ipCost DECIMAL(19,4) NOT NULL DEFAULT '0'
);

--@ 215
CREATE TABLE ITaxes (
    TaxID INTEGER PRIMARY KEY AUTOINCREMENT,
    ItemID INTEGER NOT NULL,
    txAuthority VARCHAR(20) NOT NULL CHECK (length(txAuthority) <= 20),
    txSalesClass TINYINT NOT NULL,
    txPurchaseClass TINYINT NOT NULL
);

--@ 216
CREATE TABLE IUnits (
    UnitID INTEGER PRIMARY KEY AUTOINCREMENT,
    ItemID INTEGER NOT NULL,
    umUnit VARCHAR(20) CHECK (length(umUnit) <= 20),
    umConversion DECIMAL(9,4),
    umStocking BIT NOT NULL DEFAULT '0'
);

--@ 217
CREATE TABLE Items (
    ItemID INTEGER PRIMARY KEY AUTOINCREMENT,
    ItemNumber VARCHAR(30) NOT NULL CHECK (length(ItemNumber) <= 30),
    itDesc VARCHAR(60) CHECK (length(itDesc) <= 60),
    itStructureCode VARCHAR(10) NOT NULL CHECK (length(itStructureCode) <= 10),
    itCategory VARCHAR(10) NOT NULL CHECK (length(itCategory) <= 10),
    itAccountSet VARCHAR(10) NOT NULL CHECK (length(itAccountSet) <= 10),
    itPriceList VARCHAR(10) NOT NULL CHECK (length(itPriceList) <= 10),
    itLastMaintained DATE,
    itStockUnit VARCHAR(20) CHECK (length(itStockUnit) <= 20),
    itPickingSeq VARCHAR(10) CHECK (length(itPickingSeq) <= 10),
    itWeight DECIMAL(18,4) NOT NULL DEFAULT '0',
    itAdditional VARCHAR(100) CHECK (length(itAdditional) <= 100),
    itAdditional1 VARCHAR(100) CHECK (length(itAdditional1) <= 100),
    itAdditional2 VARCHAR(100) CHECK (length(itAdditional2) <= 100),
    itAdditional3 VARCHAR(100) CHECK (length(itAdditional3) <= 100),
    itTaxAdded BIT NOT NULL DEFAULT '0',
    Exported BIT NOT NULL DEFAULT '0'
);

--@ 218
CREATE TABLE LostDetail (
    LostDetailID INTEGER PRIMARY KEY AUTOINCREMENT,
    QuoteID INTEGER NOT NULL,
    ReasonID INTEGER NOT NULL DEFAULT '0',
    ldDateLost DATE NOT NULL,
    ldUserLost VARCHAR(20) NOT NULL CHECK (length(ldUserLost) <= 20),
    ldConfirm VARCHAR(30) CHECK (length(ldConfirm) <= 30),
    ldPhone VARCHAR(30) CHECK (length(ldPhone) <= 30),
    ldRefNumber VARCHAR(30) CHECK (length(ldRefNumber) <= 30),
    ldNotes VARCHAR(250) CHECK (length(ldNotes) <= 250)
);

--@ 219
CREATE TABLE MultiTrans (
    QuoteID INTEGER NOT NULL,
    RName VARCHAR(20) NOT NULL CHECK (length(RName) <= 20),
    PRIMARY KEY (QuoteID, RName)
);

--@ 220
CREATE TABLE OptFieldAR (
    CustomerID INTEGER NOT NULL,
    OptField VARCHAR(50) NOT NULL CHECK (length(OptField) <= 50),
    ofType TINYINT,
    ofValue VARCHAR(60) CHECK (length(ofValue) <= 60),
    ofVDate DATE,
    ofLength TINYINT,
    PRIMARY KEY (CustomerID, OptField)
);

--@ 221
CREATE TABLE OptFieldIC (
    ItemID INTEGER NOT NULL,
    OptField VARCHAR(50) NOT NULL CHECK (length(OptField) <= 50),
    ofType TINYINT,
    ofValue VARCHAR(60) CHECK (length(ofValue) <= 60),
    ofVDate DATE,
    ofLength TINYINT,
    PRIMARY KEY (ItemID, OptField)
);

--@ 222
CREATE TABLE OptFieldOE (
    QuoteID INTEGER NOT NULL,
    OptField VARCHAR(50) NOT NULL CHECK (length(OptField) <= 50),
    ofType TINYINT,
    ofValue VARCHAR(60) CHECK (length(ofValue) <= 60),
    ofVDate DATE,
    ofLength TINYINT,
    PRIMARY KEY (QuoteID, OptField)
);

--@ 223
CREATE TABLE OptionalAR52 (
    CustomerID INTEGER NOT NULL,
    optNumber TINYINT NOT NULL,
    optName VARCHAR(50) NOT NULL CHECK (length(optName) <= 50),
    optTable VARCHAR(10) CHECK (length(optTable) <= 10),
    optValue VARCHAR(50) CHECK (length(optValue) <= 50),
    optDesc VARCHAR(60) CHECK (length(optDesc) <= 60),
    PRIMARY KEY (CustomerID, optNumber)
);

--@ 224
CREATE TABLE OptionalIC52 (
    ItemID INTEGER NOT NULL,
    optNumber TINYINT NOT NULL,
    optName VARCHAR(50) NOT NULL CHECK (length(optName) <= 50),
    optTable VARCHAR(10) CHECK (length(optTable) <= 10),
    optValue VARCHAR(50) CHECK (length(optValue) <= 50),
    optDesc VARCHAR(60) CHECK (length(optDesc) <= 60),
    PRIMARY KEY (ItemID, optNumber)
);

--@ 225
CREATE TABLE OptionalOE52 (
    QuoteID INTEGER NOT NULL,
    optNumber TINYINT NOT NULL,
    optName VARCHAR(50) NOT NULL CHECK (length(optName) <= 50),
    optTable VARCHAR(10) CHECK (length(optTable) <= 10),
    optValue VARCHAR(50) CHECK (length(optValue) <= 50),
    optDesc VARCHAR(60) CHECK (length(optDesc) <= 60),
    PRIMARY KEY (QuoteID, optNumber)
);

--@ 226
CREATE TABLE PricePermission (
    UserName VARCHAR(20) NOT NULL CHECK (length(UserName) <= 20),
    DisallowAll TINYINT NOT NULL DEFAULT '1',
    NoProfit TINYINT NOT NULL DEFAULT '0',
    NoBasePrice TINYINT NOT NULL DEFAULT '0',
    NoDiscount TINYINT NOT NULL DEFAULT '0',
    NoTaxes TINYINT NOT NULL DEFAULT '0',
    NoCustomer TINYINT NOT NULL DEFAULT '0',
    NoCharges TINYINT NOT NULL DEFAULT '0',
    PRIMARY KEY (UserName)
);

--@ 227
CREATE TABLE Quote (
    QuoteID INTEGER PRIMARY KEY AUTOINCREMENT,
    QuoteNumber VARCHAR(30) NOT NULL CHECK (length(QuoteNumber) <= 30),
    CustFrom TINYINT NOT NULL,
    AccPacID VARCHAR(20) CHECK (length(AccPacID) <= 20),
    CustomerID INTEGER NOT NULL DEFAULT '0',
    CustName VARCHAR(60) CHECK (length(CustName) <= 60),
    CustContact VARCHAR(60) CHECK (length(CustContact) <= 60),
    BillToID INTEGER NOT NULL DEFAULT '0',
    ShipToID INTEGER NOT NULL DEFAULT '0',
    QuoteStatusID INTEGER NOT NULL DEFAULT '0',
    QuoteTypeID INTEGER NOT NULL DEFAULT '0',
    QuoteConfidID INTEGER NOT NULL DEFAULT '0',
    quPONumber VARCHAR(30) CHECK (length(quPONumber) <= 30),
    quDateEnter DATE NOT NULL,
    quDateShip DATE,
    quDateExpire DATE,
    quDateTransfer DATE,
    quUserEnter VARCHAR(20) NOT NULL CHECK (length(quUserEnter) <= 20),
    quCompany VARCHAR(20) NOT NULL CHECK (length(quCompany) <= 20),
    quDateModify DATE,
    quUserModify VARCHAR(20) CHECK (length(quUserModify) <= 20),
    quLocation VARCHAR(15) NOT NULL DEFAULT '0' CHECK (length(quLocation) <= 15),
    quDesc VARCHAR(100) CHECK (length(quDesc) <= 100),
    quReference VARCHAR(60) CHECK (length(quReference) <= 60),
    quLines INTEGER NOT NULL DEFAULT '0',
    quNotes VARCHAR(250) CHECK (length(quNotes) <= 250),
    quShipToLoc VARCHAR(15) CHECK (length(quShipToLoc) <= 15),
    quShipVia VARCHAR(15) CHECK (length(quShipVia) <= 15),
    quShipViaDesc VARCHAR(60) CHECK (length(quShipViaDesc) <= 60),
    quFOBPoint VARCHAR(60) CHECK (length(quFOBPoint) <= 60),
    quEmail VARCHAR(60) CHECK (length(quEmail) <= 60),
    quCustomerType TINYINT NOT NULL DEFAULT '0',
    quDiscount DECIMAL(19,4) NOT NULL DEFAULT '0',
    quPriceList VARCHAR(15) CHECK (length(quPriceList) <= 15),
    quTaxGroup VARCHAR(15) CHECK (length(quTaxGroup) <= 15),
    quTermsCode VARCHAR(15) CHECK (length(quTermsCode) <= 15),
    quCurCode VARCHAR(15) CHECK (length(quCurCode) <= 15),
    quTaxClass1 VARCHAR(10) CHECK (length(quTaxClass1) <= 10),
    quTaxClass2 VARCHAR(10) CHECK (length(quTaxClass2) <= 10),
    quTaxClass3 VARCHAR(10) CHECK (length(quTaxClass3) <= 10),
    quTaxClass4 VARCHAR(10) CHECK (length(quTaxClass4) <= 10),
    quTaxClass5 VARCHAR(10) CHECK (length(quTaxClass5) <= 10),
    quRegNumber1 VARCHAR(30) CHECK (length(quRegNumber1) <= 30),
    quRegNumber2 VARCHAR(30) CHECK (length(quRegNumber2) <= 30),
    quRegNumber3 VARCHAR(30) CHECK (length(quRegNumber3) <= 30),
    quRegNumber4 VARCHAR(30) CHECK (length(quRegNumber4) <= 30),
    quRegNumber5 VARCHAR(30) CHECK (length(quRegNumber5) <= 30),
    quSalesperson1 VARCHAR(20) CHECK (length(quSalesperson1) <= 20),
    quSalesperson2 VARCHAR(20) CHECK (length(quSalesperson2) <= 20),
    quSalesperson3 VARCHAR(20) CHECK (length(quSalesperson3) <= 20),
    quSalesperson4 VARCHAR(20) CHECK (length(quSalesperson4) <= 20),
    quSalesperson5 VARCHAR(20) CHECK (length(quSalesperson5) <= 20),
    quPercentSS1 DECIMAL(18,5) NOT NULL DEFAULT '0',
    quPercentSS2 DECIMAL(18,5) NOT NULL DEFAULT '0',
    quPercentSS3 DECIMAL(18,5) NOT NULL DEFAULT '0',
    quPercentSS4 DECIMAL(18,5) NOT NULL DEFAULT '0',
    quPercentSS5 DECIMAL(18,5) NOT NULL DEFAULT '0',
    quRevision TINYINT DEFAULT '1',
    quOriginal INTEGER,
    quCommNote TINYINT NOT NULL DEFAULT '0',
    quACCPACNum VARCHAR(50) CHECK (length(quACCPACNum) <= 50),
    quHomeCurr VARCHAR(10) CHECK (length(quHomeCurr) <= 10),
    quSourceCurr VARCHAR(10) CHECK (length(quSourceCurr) <= 10),
    quRateType VARCHAR(10) CHECK (length(quRateType) <= 10),
    quRateDate DATE,
    quRateEx DECIMAL(18,9) NOT NULL DEFAULT '1',
    quOnHold BIT NOT NULL DEFAULT '0',
    quOverCredit BIT NOT NULL DEFAULT '0',
    quCrApprLimit DECIMAL(18,5) NOT NULL DEFAULT '0',
    quCrApproval VARCHAR(20) CHECK (length(quCrApproval) <= 20),
    quCrApprPwd VARCHAR(200) CHECK (length(quCrApprPwd) <= 200),
    quPrPickSlip BIT NOT NULL DEFAULT '0',
    quPrConfirm BIT NOT NULL DEFAULT '0',
    quTerritory VARCHAR(6) CHECK (length(quTerritory) <= 6),
    quComplete BIT NOT NULL DEFAULT '0',
    quBOfor INTEGER
);

--@ 228
CREATE TABLE QuoteConfidence (
    QuoteConfidID INTEGER PRIMARY KEY AUTOINCREMENT,
    qcName VARCHAR(30) NOT NULL CHECK (length(qcName) <= 30),
    qcCode VARCHAR(10) CHECK (length(qcCode) <= 10),
    qcDescription VARCHAR(100) CHECK (length(qcDescription) <= 100),
    qcActive TINYINT NOT NULL DEFAULT '1'
);

--@ 229
CREATE TABLE QuoteStatus (
    QuoteStatusID INTEGER PRIMARY KEY AUTOINCREMENT,
    qsName VARCHAR(30) NOT NULL CHECK (length(qsName) <= 30),
    qsCode VARCHAR(10) CHECK (length(qsCode) <= 10),
    qsDescription VARCHAR(100) CHECK (length(qsDescription) <= 100),
    qsActive TINYINT NOT NULL DEFAULT '1'
);

--@ 230
CREATE TABLE QuoteType (
    QuoteTypeID INTEGER PRIMARY KEY AUTOINCREMENT,
    qtName VARCHAR(30) NOT NULL CHECK (length(qtName) <= 30),
    qtCode VARCHAR(10) CHECK (length(qtCode) <= 10),
    qtDescription VARCHAR(100) CHECK (length(qtDescription) <= 100),
    qtActive TINYINT NOT NULL DEFAULT '1'
);

--@ 231
CREATE TABLE Reason (
    ReasonID INTEGER PRIMARY KEY AUTOINCREMENT,
    reCode VARCHAR(20) CHECK (length(reCode) <= 20),
    reDescription VARCHAR(100) CHECK (length(reDescription) <= 100),
    reActive TINYINT NOT NULL DEFAULT '1'
);

--@ 232
CREATE TABLE ShipTo (
    ShipToID INTEGER PRIMARY KEY AUTOINCREMENT,
    stCode VARCHAR(20) CHECK (length(stCode) <= 20),
    stName VARCHAR(60) CHECK (length(stName) <= 60),
    stAddress1 VARCHAR(60) CHECK (length(stAddress1) <= 60),
    stAddress2 VARCHAR(60) CHECK (length(stAddress2) <= 60),
    stAddress3 VARCHAR(60) CHECK (length(stAddress3) <= 60),
    stAddress4 VARCHAR(60) CHECK (length(stAddress4) <= 60),
    stCity VARCHAR(30) CHECK (length(stCity) <= 30),
    stProvState VARCHAR(30) CHECK (length(stProvState) <= 30),
    stPCZip VARCHAR(20) CHECK (length(stPCZip) <= 20),
    stCountry VARCHAR(30) CHECK (length(stCountry) <= 30),
    stPhone VARCHAR(30) CHECK (length(stPhone) <= 30),
    stFax VARCHAR(30) CHECK (length(stFax) <= 30),
    stContact VARCHAR(60) CHECK (length(stContact) <= 60),
    stInstructions VARCHAR(100) CHECK (length(stInstructions) <= 100)
);

--@ 233
CREATE TABLE TerrVal (
    TerritoryID INTEGER PRIMARY KEY AUTOINCREMENT,
    TerrUser VARCHAR(20) CHECK (length(TerrUser) <= 20),
    TerrValue VARCHAR(6) CHECK (length(TerrValue) <= 6)
);

--@ 234
CREATE TABLE Users (
    UserID INTEGER PRIMARY KEY AUTOINCREMENT,
    UserName VARCHAR(30) NOT NULL CHECK (length(UserName) <= 30),
    UserSAPWD VARCHAR(500) CHECK (length(UserSAPWD) <= 500),
    UserBVPWD VARCHAR(500) CHECK (length(UserBVPWD) <= 500),
    PriceOveride BIT NOT NULL DEFAULT '0',
    IsActive BIT NOT NULL DEFAULT '1'
);

--@ 235
CREATE UNIQUE INDEX CN_CustomerNumber ON Customer (CustomerNumber);

--@ 236
CREATE UNIQUE INDEX CN_ItemNumber ON Items (ItemNumber);

--@ 237
CREATE UNIQUE INDEX CN_QuoteNumber ON Quote (QuoteNumber);

--@ 238
INSERT INTO QuoteStatus (qsName, qsCode, qsDescription)
VALUES ('Open', 'OPEN', 'Quote is open and/or pending.');

--@ 239
INSERT INTO QuoteStatus (qsName, qsCode, qsDescription)
VALUES ('Transferred', 'TRANS', 'Quote has been accepted and transferred into Sage Accpac.');

--@ 240
INSERT INTO QuoteStatus (qsName, qsCode, qsDescription)
VALUES ('Rejected', 'REJ', 'Quote has been rejected by the client.');

--@ 241
INSERT INTO QuoteStatus (qsName, qsCode, qsDescription)
VALUES ('Expired', 'EXP', 'Quote time limit has expired.');

--@ 242
INSERT INTO QuoteStatus (qsName, qsCode, qsDescription)
VALUES ('Revised', 'REV', 'Quote has been revised.');

--@ 243
INSERT INTO QuoteStatus (qsName, qsCode, qsDescription)
VALUES ('On Hold', 'HOLD', 'Quote is currently on hold.');

--@ 244
INSERT INTO Defaults (
    qdStatusOpen, qdStatusWon, qdStatusLost, qdStatusExpire, qdStatusRevise, qdStatusOnHold)
VALUES (1, 2, 3, 4, 5, 6);

--@ 245
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Line', 1, 0, 435);

--@ 246
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Line Type', 2, 0, 885);

--@ 247
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Item Type', 3, 0, 1245);

--@ 248
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Item Number', 4, 1, 1305);

--@ 249
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Customer Item', 5, 1, 1230);

--@ 250
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Description', 6, 1, 2640);

--@ 251
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Quantity', 7, 1, 900);

--@ 252
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Qty Avail', 8, 1, 900);

--@ 253
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Qty BO', 9, 1, 900);

--@ 254
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Quote UOM', 10, 1, 990);

--@ 255
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Unit Price', 11, 1, 1050);

--@ 256
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Pricing UOM', 12, 0, 1035);

--@ 257
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Base Price', 13, 1, 990);

--@ 258
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Item Total', 14, 0, 1200);

--@ 259
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Discount %', 15, 1, 1110);

--@ 260
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Discount Amount', 16, 1, 1380);

--@ 261
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Discounted Amt', 17, 0, 1305);

--@ 262
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Item Cost', 18, 1, 1110);

--@ 263
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Profit', 19, 0, 900);

--@ 264
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Margin', 20, 1, 975);

--@ 265
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Exp Ship Date', 21, 1, 1110);

--@ 266
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Price List', 22, 1, 960);

--@ 267
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Location', 23, 1, 1110);

--@ 268
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Category', 24, 1, 900);

--@ 269
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Ext Weight', 25, 0, 1710);

--@ 270
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Lead Time', 26, 1, 1230);

--@ 271
INSERT INTO GridColumns (ColName, ColOrder, ColEdit, ColWidth) VALUES ('Comments/Instructions', 27, 0, 1710);

--@ 272
ALTER TABLE Quote ADD quUpdQuota TINYINT NOT NULL DEFAULT '0';

--@ 273
CREATE TABLE QuotaChanges (
    QuChangeID INTEGER PRIMARY KEY AUTOINCREMENT,
    QuoteID VARCHAR(30) CHECK (length(QuoteID) <= 30),
    CustNum VARCHAR(20) CHECK (length(CustNum) <= 20),
    DetailLine SMALLINT,
    APItem VARCHAR(30) CHECK (length(APItem) <= 30),
    QuantOrdered DECIMAL(18,4) DEFAULT '0',
    Quantshipped DECIMAL(18,4) DEFAULT '0',
    QuotaChanged DECIMAL(18,4) DEFAULT '0',
    ModifiedBy VARCHAR(20) CHECK (length(ModifiedBy) <= 20),
    DateModified DATE
);

--@ 274
CREATE INDEX IX_QuotaChanges_QuoteID ON QuotaChanges (QuoteID);

--@ 275
CREATE INDEX IX_QuotaChanges_CustNum ON QuotaChanges (CustNum);

--@ 276
CREATE TABLE CatAdd (
    CustNum VARCHAR(20) NOT NULL CHECK (length(CustNum) <= 20),
    PRIMARY KEY (CustNum)
);

--@ 277
-- The finder's search by customer name starts with the typed text (LIKE is exact here, so a
-- plain index serves it, as the quote number's does).
CREATE INDEX IX_Quote_CustName ON Quote (CustName);

--@ 278
-- The partner import looks for a reference already imported before each file.
CREATE INDEX IX_Quote_Reference ON Quote (quReference);

--@ 279
CREATE TABLE SchemaInfo (
    siKey VARCHAR(30) NOT NULL CHECK (length(siKey) <= 30),
    siValue VARCHAR(60) CHECK (length(siValue) <= 60),
    PRIMARY KEY (siKey)
);

--@ 280
INSERT INTO SchemaInfo (siKey, siValue) VALUES ('Complete', '1');

--@ 301
-- What the partner import has imported, so that nothing is imported twice: each order file by
-- the hash of its bytes (ikKind 'File'), each Halvorne order by its reference ('Reference').
CREATE TABLE IF NOT EXISTS ImportKey (
    ikPartner VARCHAR(10) NOT NULL CHECK (length(ikPartner) <= 10),
    ikKind VARCHAR(10) NOT NULL CHECK (length(ikKind) <= 10),
    ikKey VARCHAR(80) NOT NULL CHECK (length(ikKey) <= 80),
    ikFileName VARCHAR(250) CHECK (length(ikFileName) <= 250),
    PRIMARY KEY (ikPartner, ikKind, ikKey)
);

--@ 302
-- An ERP document the program is about to make: written before the ERP's insert with the number
-- the ERP gave it, so that a retry after a failure finds the document instead of making another.
CREATE TABLE IF NOT EXISTS ErpIntent (
    eiKind SMALLINT NOT NULL,
    eiDocID INTEGER NOT NULL,
    eiName VARCHAR(20) NOT NULL CHECK (length(eiName) <= 20),
    eiNumber VARCHAR(50) NOT NULL CHECK (length(eiNumber) <= 50),
    eiCustomer VARCHAR(20) CHECK (length(eiCustomer) <= 20),
    eiState SMALLINT NOT NULL DEFAULT '0',
    PRIMARY KEY (eiKind, eiDocID, eiName)
);

--@ 311
-- What one quote, one status or one month takes is found by index, so it costs the same in a
-- database of ten years as in a new one. A quote's charges and its lost record:
CREATE INDEX IF NOT EXISTS IX_DMiscCharge_QuoteID ON DMiscCharge (QuoteID);

--@ 312
CREATE INDEX IF NOT EXISTS IX_LostDetail_QuoteID ON LostDetail (QuoteID);

--@ 313
-- The revisions of a quote, and those of them in a status.
CREATE INDEX IF NOT EXISTS IX_Quote_Original ON Quote (quOriginal, QuoteStatusID);

--@ 314
-- The quotes of a status in number order: the finders' pages, the automatic transfer's list.
CREATE INDEX IF NOT EXISTS IX_Quote_StatusNumber ON Quote (QuoteStatusID, QuoteNumber);

--@ 315
-- The open quotes about to expire.
CREATE INDEX IF NOT EXISTS IX_Quote_StatusExpire ON Quote (QuoteStatusID, quDateExpire);

--@ 316
-- The quotes entered in a date range: the reports, the finder's date search.
CREATE INDEX IF NOT EXISTS IX_Quote_DateEnter ON Quote (quDateEnter);

--@ 317
-- The transferred quotes still to complete: the back-order report.
CREATE INDEX IF NOT EXISTS IX_Quote_CompleteTransfer ON Quote (quComplete, quDateTransfer);

--@ 318
-- Whether another quote still uses an address that a deleted quote leaves.
CREATE INDEX IF NOT EXISTS IX_Quote_ShipToID ON Quote (ShipToID);

--@ 319
CREATE INDEX IF NOT EXISTS IX_Quote_BillToID ON Quote (BillToID);

--@ 320
-- A status's quotes of a date range: the reports of one status, the finder's date search. This
-- engine chooses among the indexes without statistics of the rows: where a status and another
-- column are compared, only an index that holds both keeps it from reading the whole status.
CREATE INDEX IF NOT EXISTS IX_Quote_StatusDate ON Quote (QuoteStatusID, quDateEnter);

--@ 321
-- A status's quotes by customer name: the finder's search by name within a status.
CREATE INDEX IF NOT EXISTS IX_Quote_StatusName ON Quote (QuoteStatusID, CustName);

--@ 340
-- The version of a quote: a save or a transfer that writes the quote raises it in the same
-- transaction, so a workstation holding an older copy is told instead of writing over it.
ALTER TABLE Quote ADD COLUMN quVersion INTEGER NOT NULL DEFAULT '0';

--@ 341
-- The version of a credit note: every write of the note or of its lines raises it in the same
-- transaction, as the quote's does.
ALTER TABLE CreditNote ADD COLUMN CNVersion INTEGER NOT NULL DEFAULT '0';

--@ 350 needs fts5
-- The finders search a quote's texts anywhere in them (LIKE '%text%'), which no index of the
-- table serves. Each text they search has a trigram index of its own, kept by the triggers below
-- (one per column: a column's search never walks another column's matches). A search asks it
-- which quotes hold the runs of three or more characters of what the user typed and compares
-- only those quotes, as before; exact case, as this engine compares. An engine without FTS5's
-- trigram tokenizer makes the database without them, and those searches read the table.
CREATE VIRTUAL TABLE IF NOT EXISTS TX_Quote_QuoteNumber USING fts5(QuoteNumber, content='Quote',
    content_rowid='QuoteID', tokenize='trigram case_sensitive 1');

--@ 351 needs fts5
CREATE VIRTUAL TABLE IF NOT EXISTS TX_Quote_AccPacID USING fts5(AccPacID, content='Quote',
    content_rowid='QuoteID', tokenize='trigram case_sensitive 1');

--@ 352 needs fts5
CREATE VIRTUAL TABLE IF NOT EXISTS TX_Quote_CustName USING fts5(CustName, content='Quote',
    content_rowid='QuoteID', tokenize='trigram case_sensitive 1');

--@ 353 needs fts5
CREATE VIRTUAL TABLE IF NOT EXISTS TX_Quote_CustContact USING fts5(CustContact, content='Quote',
    content_rowid='QuoteID', tokenize='trigram case_sensitive 1');

--@ 354 needs fts5
CREATE VIRTUAL TABLE IF NOT EXISTS TX_Quote_quPONumber USING fts5(quPONumber, content='Quote',
    content_rowid='QuoteID', tokenize='trigram case_sensitive 1');

--@ 355 needs fts5
CREATE VIRTUAL TABLE IF NOT EXISTS TX_Quote_quDesc USING fts5(quDesc, content='Quote',
    content_rowid='QuoteID', tokenize='trigram case_sensitive 1');

--@ 356 needs fts5
CREATE VIRTUAL TABLE IF NOT EXISTS TX_Quote_quReference USING fts5(quReference, content='Quote',
    content_rowid='QuoteID', tokenize='trigram case_sensitive 1');

--@ 357 needs fts5
CREATE VIRTUAL TABLE IF NOT EXISTS TX_Quote_quUserEnter USING fts5(quUserEnter, content='Quote',
    content_rowid='QuoteID', tokenize='trigram case_sensitive 1');

--@ 358 needs fts5
CREATE TRIGGER IF NOT EXISTS TX_Quote_Insert AFTER INSERT ON Quote BEGIN
    INSERT INTO TX_Quote_QuoteNumber (rowid, QuoteNumber) VALUES (new.QuoteID, new.QuoteNumber);
    INSERT INTO TX_Quote_AccPacID (rowid, AccPacID) VALUES (new.QuoteID, new.AccPacID);
    INSERT INTO TX_Quote_CustName (rowid, CustName) VALUES (new.QuoteID, new.CustName);
    INSERT INTO TX_Quote_CustContact (rowid, CustContact) VALUES (new.QuoteID, new.CustContact);
    INSERT INTO TX_Quote_quPONumber (rowid, quPONumber) VALUES (new.QuoteID, new.quPONumber);
    INSERT INTO TX_Quote_quDesc (rowid, quDesc) VALUES (new.QuoteID, new.quDesc);
    INSERT INTO TX_Quote_quReference (rowid, quReference) VALUES (new.QuoteID, new.quReference);
    INSERT INTO TX_Quote_quUserEnter (rowid, quUserEnter) VALUES (new.QuoteID, new.quUserEnter);
END;

--@ 359 needs fts5
CREATE TRIGGER IF NOT EXISTS TX_Quote_Delete AFTER DELETE ON Quote BEGIN
    INSERT INTO TX_Quote_QuoteNumber (TX_Quote_QuoteNumber, rowid, QuoteNumber)
        VALUES ('delete', old.QuoteID, old.QuoteNumber);
    INSERT INTO TX_Quote_AccPacID (TX_Quote_AccPacID, rowid, AccPacID)
        VALUES ('delete', old.QuoteID, old.AccPacID);
    INSERT INTO TX_Quote_CustName (TX_Quote_CustName, rowid, CustName)
        VALUES ('delete', old.QuoteID, old.CustName);
    INSERT INTO TX_Quote_CustContact (TX_Quote_CustContact, rowid, CustContact)
        VALUES ('delete', old.QuoteID, old.CustContact);
    INSERT INTO TX_Quote_quPONumber (TX_Quote_quPONumber, rowid, quPONumber)
        VALUES ('delete', old.QuoteID, old.quPONumber);
    INSERT INTO TX_Quote_quDesc (TX_Quote_quDesc, rowid, quDesc)
        VALUES ('delete', old.QuoteID, old.quDesc);
    INSERT INTO TX_Quote_quReference (TX_Quote_quReference, rowid, quReference)
        VALUES ('delete', old.QuoteID, old.quReference);
    INSERT INTO TX_Quote_quUserEnter (TX_Quote_quUserEnter, rowid, quUserEnter)
        VALUES ('delete', old.QuoteID, old.quUserEnter);
END;

--@ 360 needs fts5
-- A save writes every column of the header: only a text that changed is indexed again.
CREATE TRIGGER IF NOT EXISTS TX_Quote_Change AFTER UPDATE OF QuoteNumber, AccPacID, CustName,
    CustContact, quPONumber, quDesc, quReference, quUserEnter ON Quote
    WHEN old.QuoteNumber IS NOT new.QuoteNumber OR old.AccPacID IS NOT new.AccPacID
        OR old.CustName IS NOT new.CustName OR old.CustContact IS NOT new.CustContact
        OR old.quPONumber IS NOT new.quPONumber OR old.quDesc IS NOT new.quDesc
        OR old.quReference IS NOT new.quReference OR old.quUserEnter IS NOT new.quUserEnter BEGIN
    INSERT INTO TX_Quote_QuoteNumber (TX_Quote_QuoteNumber, rowid, QuoteNumber)
        VALUES ('delete', old.QuoteID, old.QuoteNumber);
    INSERT INTO TX_Quote_AccPacID (TX_Quote_AccPacID, rowid, AccPacID)
        VALUES ('delete', old.QuoteID, old.AccPacID);
    INSERT INTO TX_Quote_CustName (TX_Quote_CustName, rowid, CustName)
        VALUES ('delete', old.QuoteID, old.CustName);
    INSERT INTO TX_Quote_CustContact (TX_Quote_CustContact, rowid, CustContact)
        VALUES ('delete', old.QuoteID, old.CustContact);
    INSERT INTO TX_Quote_quPONumber (TX_Quote_quPONumber, rowid, quPONumber)
        VALUES ('delete', old.QuoteID, old.quPONumber);
    INSERT INTO TX_Quote_quDesc (TX_Quote_quDesc, rowid, quDesc)
        VALUES ('delete', old.QuoteID, old.quDesc);
    INSERT INTO TX_Quote_quReference (TX_Quote_quReference, rowid, quReference)
        VALUES ('delete', old.QuoteID, old.quReference);
    INSERT INTO TX_Quote_quUserEnter (TX_Quote_quUserEnter, rowid, quUserEnter)
        VALUES ('delete', old.QuoteID, old.quUserEnter);
    INSERT INTO TX_Quote_QuoteNumber (rowid, QuoteNumber) VALUES (new.QuoteID, new.QuoteNumber);
    INSERT INTO TX_Quote_AccPacID (rowid, AccPacID) VALUES (new.QuoteID, new.AccPacID);
    INSERT INTO TX_Quote_CustName (rowid, CustName) VALUES (new.QuoteID, new.CustName);
    INSERT INTO TX_Quote_CustContact (rowid, CustContact) VALUES (new.QuoteID, new.CustContact);
    INSERT INTO TX_Quote_quPONumber (rowid, quPONumber) VALUES (new.QuoteID, new.quPONumber);
    INSERT INTO TX_Quote_quDesc (rowid, quDesc) VALUES (new.QuoteID, new.quDesc);
    INSERT INTO TX_Quote_quReference (rowid, quReference) VALUES (new.QuoteID, new.quReference);
    INSERT INTO TX_Quote_quUserEnter (rowid, quUserEnter) VALUES (new.QuoteID, new.quUserEnter);
END;

--@ 361 needs fts5
-- An index made for a database that already holds quotes is filled from them, once.
INSERT INTO TX_Quote_QuoteNumber (TX_Quote_QuoteNumber) SELECT 'rebuild' WHERE NOT EXISTS
    (SELECT 1 FROM TX_Quote_QuoteNumber_docsize);

--@ 362 needs fts5
INSERT INTO TX_Quote_AccPacID (TX_Quote_AccPacID) SELECT 'rebuild' WHERE NOT EXISTS
    (SELECT 1 FROM TX_Quote_AccPacID_docsize);

--@ 363 needs fts5
INSERT INTO TX_Quote_CustName (TX_Quote_CustName) SELECT 'rebuild' WHERE NOT EXISTS
    (SELECT 1 FROM TX_Quote_CustName_docsize);

--@ 364 needs fts5
INSERT INTO TX_Quote_CustContact (TX_Quote_CustContact) SELECT 'rebuild' WHERE NOT EXISTS
    (SELECT 1 FROM TX_Quote_CustContact_docsize);

--@ 365 needs fts5
INSERT INTO TX_Quote_quPONumber (TX_Quote_quPONumber) SELECT 'rebuild' WHERE NOT EXISTS
    (SELECT 1 FROM TX_Quote_quPONumber_docsize);

--@ 366 needs fts5
INSERT INTO TX_Quote_quDesc (TX_Quote_quDesc) SELECT 'rebuild' WHERE NOT EXISTS
    (SELECT 1 FROM TX_Quote_quDesc_docsize);

--@ 367 needs fts5
INSERT INTO TX_Quote_quReference (TX_Quote_quReference) SELECT 'rebuild' WHERE NOT EXISTS
    (SELECT 1 FROM TX_Quote_quReference_docsize);

--@ 368 needs fts5
INSERT INTO TX_Quote_quUserEnter (TX_Quote_quUserEnter) SELECT 'rebuild' WHERE NOT EXISTS
    (SELECT 1 FROM TX_Quote_quUserEnter_docsize);

--@ 369
-- The quotes of the company's own customers: the finder's search by customer number compares
-- theirs too.
CREATE INDEX IF NOT EXISTS IX_Quote_OwnCustomer ON Quote (CustomerID) WHERE CustomerID <> 0;

--@ 370 needs fts5
-- The trigger TX_Quote_Change took over from, which indexed the texts again at every save.
DROP TRIGGER IF EXISTS TX_Quote_Update;
