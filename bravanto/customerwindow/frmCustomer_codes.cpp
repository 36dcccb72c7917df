// The customer's ERP codes (finders and leave checks), its tax classes grid and its number box.
#include "frmCustomer.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/optfields/OptionGrid.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "editbox/GridEditbox.h"
#include "editbox/TeskEditbox.h"
#include "platform/erp/View.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "roravado/BV_APF.h"
#include "vevovado/SQLFinder.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

// A blank code or one the ERP does not hold leaves the single blank.
void frmCustomer::showDescription(QLabel* label, const QString& description) {
    label->setText(' ' + description);
}

// One ERP code of the Settings tab: its box, finder, description and checks.
struct frmCustomer::CodeField {
    const char* name; // for the procedure texts: "frmCustomer.gkb<name>_Click"
    TeskEditbox* box;
    QPushButton* button;
    QLabel* description;
    const char* column; // the value a refused code goes back to
    std::function<bool(const QString& code)> check;
    std::function<QString(const QString& code)> describe;
    std::function<void(BV_APF& finder)> find;
    std::function<void(const QString& code, bool fromFinder)> accepted;
    bool typed = false;
    const char* preparing = nullptr; // the hint while the finder opens
};

void frmCustomer::buildCodeFields() {
    using namespace modGeneral;
    auto session = [] { return std::ref(currentSession()); };
    auto add = [this](CodeField field) { m_codeFields.append(new CodeField(std::move(field))); };
    add({"GroupCode", lmeGroupCode, gkbGroupCode, lblGCDesc, "cuGroupCode", Check_GroupCode,
         Return_GroupCodeDesc,
         [=](BV_APF& f) { f.FindAP_GroupCode(session(), kAppName, g_bolWinXP); },
         [this](const QString& code, bool) { groupCodeAccepted(code); }});
    add({"AccountSet", lmeAccountSet, gkbAccountSet, lblASDesc, "cuAccountSet", Check_AccountSet,
         Return_CustAccountSetDesc,
         [=](BV_APF& f) { f.FindAP_CustAccountSet(session(), kAppName, g_bolWinXP); },
         [this](const QString& code, bool finder) { accountSetAccepted(code, finder); }});
    add({"PriceList",
         lmePriceList,
         gkbPriceList,
         lblPLDesc,
         "cuPriceList",
         Check_PriceList,
         Return_PriceListDesc,
         [=](BV_APF& f) { f.FindAP_PriceList(session(), kAppName, g_bolWinXP); },
         {}});
    add({"TermsCode",
         lmeTermsCode,
         gkbTermsCode,
         lblTCDesc,
         "cuTermsCode",
         Check_TermsCode,
         Return_TermsCodeDesc,
         [=](BV_APF& f) { f.FindAP_TermsCode(session(), g_bolWinXP, kAppName); },
         {}});
    add({"TaxGroup", lmeTaxGroup, gkbTaxGroup, lblTGDesc, "cuTaxGroup",
         [this](const QString& code) {
             return Check_TaxGroup(code, lblCurrency->text().trimmed());
         },
         Return_TaxGroupDesc,
         [this, session](BV_APF& f) {
             f.FindAP_TaxGroup(session(), kAppName, g_bolWinXP,
                               Check_CustCurrencyCode(lmeAccountSet->text().trimmed()));
         },
         [this](const QString& code, bool) { taxGroupAccepted(code); }});
    add({"RateType", lmeRateType, gkbRateType, lblRateTypeDesc, nullptr, Check_RateType,
         Return_RateTypeDesc,
         [=](BV_APF& f) { f.FindAP_RateType(session(), kAppName, g_bolWinXP); },
         [this](const QString& code, bool fromFinder) {
             // A typed rate type is left to the save; a chosen one goes into the row at once.
             if (!fromFinder || !modGeneral::Records_Exist(m_rsCustomer)) return;
             m_rsCustomer.setValue("cuRateType", code);
             m_rsCustomer.update();
         }});

    const std::pair<const char*, const char*> buttons[] = {
        {"Group Code Finder", "Preparing the Group Code finder..."},
        {"Account Set Finder", "Preparing the Customer Account Set finder..."},
        {"Price List Finder", "Preparing the Price List finder..."},
        {"Terms Code Finder", "Preparing the Terms Code finder..."},
        {"Tax Group Finder", "Preparing the Tax Group finder..."},
        {"Rate Type Finder", nullptr}};
    for (int i = 0; i < m_codeFields.size(); ++i) {
        m_codeFields[i]->button->setToolTip(buttons[i].first);
        m_codeFields[i]->preparing = buttons[i].second;
    }
    for (CodeField* field : m_codeFields) {
        // F5 opens the finder; the focus stays in the box.
        connect(field->box, &TeskEditbox::KeyDown, this, [field](int& keyCode, int&) {
            if (keyCode == ui::vbKeyF5) field->button->click();
        });
        // Every change since the box got the focus is checked on leaving: typed, pasted, or put
        // there by F5's finder or the restore of a refused code.
        connect(field->box, &TeskEditbox::Change, this, [this, field] {
            field->typed = true;
            m_bolCustChanged = true;
        });
        // A typed code is checked when its box is left; a refused one keeps the focus.
        ui::LeaveGuard::addValidator(field->box, this, [this, field] {
            const QString code = field->box->text().trimmed();
            if (code.isEmpty()) {
                field->description->clear();
                field->typed = false;
                return true;
            }
            if (!field->typed) return true;
            if (!field->check(code)) {
                field->description->clear();
                field->box->setText(field->column ? storedText(field->column)
                                                  : modGeneral::Return_DefaultRateType());
                field->box->selectAll();
                return false;
            }
            field->typed = false;
            codeAccepted(*field, code, false);
            return true;
        });
        connect(field->button, &QPushButton::clicked, this, [this, field] {
            ui::HourglassGuard hourglass;
            if (field->preparing) setStatus(field->preparing);
            modGeneral::reporter().run(QString("frmCustomer.gkb%1_Click").arg(field->name), [&] {
                BV_APF finder;
                field->find(finder);
                const QString code = finder.Result1().trimmed();
                if (code.isEmpty()) return;
                field->box->setText(code);
                m_bolCustChanged = true;
                showDescription(field->description, finder.Result2().trimmed());
                if (field->accepted) field->accepted(code, true);
            });
        });
    }
}

void frmCustomer::codeBoxEntered(QObject* box) {
    for (CodeField* field : m_codeFields)
        if (field->box == box) field->typed = false;
}

void frmCustomer::clearTyped() {
    m_bolValueChanged = false;
    for (CodeField* field : m_codeFields)
        field->typed = false;
}

void frmCustomer::codeAccepted(CodeField& field, const QString& code, bool fromFinder) {
    showDescription(field.description, field.describe(code));
    if (field.accepted) field.accepted(code, fromFinder);
}

void frmCustomer::groupCodeAccepted(const QString& code) {
    Fetch_AccountSetCustomer(code);
    Fetch_TermsCodeCustomer(code);
}

// The group's account set with its currency; a group without one changes nothing.
void frmCustomer::Fetch_AccountSetCustomer(const QString& groupCode) {
    modGeneral::reporter().run("frmCustomer.Fetch_AccountSetCustomer", [&] {
        const QString accountSet = groupField(groupCode, "IDACCTSET");
        if (accountSet.isEmpty()) return;
        lmeAccountSet->setText(accountSet);
        showDescription(lblASDesc, modGeneral::Return_CustAccountSetDesc(accountSet));
        const QString currency = modGeneral::Check_CustCurrencyCode(accountSet);
        showCurrency(currency);
        // The price list would be one of another currency.
        if (m_bolMultiCurrency && !currency.isEmpty() && currency != m_strHomeCurrency) {
            lmePriceList->clear();
            lblPLDesc->clear();
        }
        keepTaxGroupFor(currency);
    });
}

void frmCustomer::Fetch_TermsCodeCustomer(const QString& groupCode) {
    modGeneral::reporter().run("frmCustomer.Fetch_TermsCodeCustomer", [&] {
        const QString terms = groupField(groupCode, "CODETERM");
        if (terms.isEmpty()) return;
        lmeTermsCode->setText(terms);
        showDescription(lblTCDesc, modGeneral::Return_TermsCodeDesc(terms));
    });
}

// A field of an ERP customer group, trimmed; empty for a group the ERP does not hold.
QString frmCustomer::groupField(const QString& groupCode, const char* field) {
    auto view = currentSession().openView("AR0025", "AR");
    const QString code = groupCode.trimmed();
    if (!view->canHold("IDGRP", code)) return QString();
    view->put("IDGRP", code);
    if (!view->read()) return QString();
    return view->get(QString::fromLatin1(field)).toString().trimmed();
}

void frmCustomer::accountSetAccepted(const QString& code, bool fromFinder) {
    const QString currency = code.isEmpty() ? QString() : modGeneral::Check_CustCurrencyCode(code);
    showCurrency(currency);
    if (fromFinder && !m_bolMultiCurrency) return;
    keepTaxGroupFor(currency);
}

// A tax group that does not fit the currency goes, after the check's box. Its authorities stay
// until another group is chosen; the save asks for one.
void frmCustomer::keepTaxGroupFor(const QString& currency) {
    const QString group = lmeTaxGroup->text().trimmed();
    if (group.isEmpty() || modGeneral::Check_TaxGroup(group, currency)) return;
    lmeTaxGroup->clear();
    lblTGDesc->clear();
}

// Shown only in a multicurrency company, for a currency other than the home currency.
void frmCustomer::showCurrency(const QString& currency) {
    showDescription(lblCurrency, currency);
    const bool foreign = m_bolMultiCurrency && !currency.isEmpty() && currency != m_strHomeCurrency;
    lblCurrency->setVisible(foreign);
    lblCurDesc->setVisible(foreign);
    showDescription(lblCurDesc, foreign
                                    ? currencyDesc(currency, "frmCustomer.lmeAccountSet_Validate")
                                    : QString());
}

QString frmCustomer::currencyDesc(const QString& currency, const char* procedure) {
    if (currency.isEmpty()) return QString();
    return modGeneral::reporter().run(QString::fromLatin1(procedure), QString(), [&] {
        return currentSession().currency(currency).description.trimmed();
    });
}

// The group's authorities with their default classes; the registration numbers typed stay.
void frmCustomer::taxGroupAccepted(const QString& code) {
    if (modGeneral::Records_Exist(m_rsCustomer)) {
        m_rsCustomer.setValue("cuTaxGroup", code);
        for (int i = 1; i <= 5; ++i)
            m_rsCustomer.setValue(QStringLiteral("cuRegNumber%1").arg(i),
                                  m_udtTaxInfo[i].RegNumber);
        m_rsCustomer.update();
    }
    for (bvTaxInformation& tax : m_udtTaxInfo) {
        tax.Authority.clear();
        tax.CascadeTax = false;
    }
    m_intTaxCount = 0;
    m_taxGroup = {};
    if (!code.isEmpty()) readTaxGroup(code);
    Set_TaxClassDefaults();
    Fill_TaxGrid();
}

// ---- Tax classes grid

void frmCustomer::buildTaxGrid() {
    m_taxEditor = new ui::GridEditor(
        *msfgCustomer,
        {{.locked = true, .markCurrent = true},
         {.editType = TeskEditbox::Uppercase, .finder = true, .toolTip = "Tax Class Finder"},
         {.locked = true, .markCurrent = true},
         {.editType = TeskEditbox::Normal, .maxLength = 20}},
        editbox::gridEditor());
    m_taxEditor->setColumnArrows(true);
    m_taxEditor->setValidator(
        [this](int row, int col, QString& text) { return taxCellLeft(row, col, text); });
    connect(m_taxEditor, &ui::GridEditor::FinderClicked, this,
            [this](int row, int) { taxFinder(row); });
    connect(m_taxEditor, &ui::GridEditor::EditChange, this, [this](bool typed) {
        if (typed) m_bolCustChanged = true;
    });
    connect(m_taxEditor, &ui::GridEditor::KeyDown, this, [this](int& key, int) {
        m_bolKeyMove = true;
        // The tax cells move by Tab, Enter and the column arrows only.
        if (key == ui::vbKeyUp || key == ui::vbKeyDown) key = 0;
    });
    connect(m_taxEditor, &ui::GridEditor::LeaveGrid, this, &frmCustomer::taxGridLeft);
    // Tab stops on every column of the authorities' rows, the authority and the description
    // (where the grid keeps the focus) included.
    m_taxEditor->setTabRule(m_taxEditor->everyColumnRule([this] { return m_intTaxCount; }));
    m_taxEditor->setCellRule([this](int row, int, ui::GridColumn& column) {
        if (row > m_intTaxCount) column = {.locked = true};
    });
    Fill_TaxGrid();
}

void frmCustomer::layTaxGrid() {
    if (msfgCustomer->Cols() != 4 || msfgCustomer->Rows() != 6) {
        msfgCustomer->Clear();
        msfgCustomer->setCols(4);
        msfgCustomer->setRows(6);
        msfgCustomer->setFixedRows(1);
        msfgCustomer->setFixedCols(0);
        msfgCustomer->setFormatString(
            "<Tax Authority   |>Tax Class        |<Tax Class Description      "
            "|<Registration Number                   ");
    }
    for (int row = 1; row <= 5; ++row)
        for (int col = 0; col < 4; ++col)
            msfgCustomer->setTextMatrix(row, col, QString());
}

// All five positions from the record, whatever the number of authorities: the cell rule keeps
// the rows beyond them from being edited.
void frmCustomer::Fill_TaxGrid() {
    ui::GridEditor::Loading loading(*m_taxEditor);
    m_taxEditor->hideEditor();
    layTaxGrid();
    const bool record = modGeneral::Records_Exist(m_rsCustomer);
    const auto stored = [&](const QString& column) {
        const QVariant value = record ? m_rsCustomer.value(column) : QVariant();
        return value.isNull() ? QString() : value.toString().trimmed();
    };
    QList<std::pair<QString, QString>> classes;
    bool described = false;
    for (int i = 1; i <= 5; ++i) {
        bvTaxInformation& tax = m_udtTaxInfo[i];
        tax.TaxClass = stored(QStringLiteral("cuTaxClass%1").arg(i));
        tax.RegNumber = stored(QStringLiteral("cuRegNumber%1").arg(i));
        classes.append({tax.Authority, tax.TaxClass});
        described = described || (!tax.Authority.isEmpty() && !tax.TaxClass.isEmpty());
    }
    const QStringList descriptions =
        described ? modGeneral::Return_TaxClassDescs(classes, 1, 1) : QStringList();
    for (int i = 1; i <= 5; ++i) {
        const bvTaxInformation& tax = m_udtTaxInfo[i];
        msfgCustomer->setTextMatrix(i, 0, tax.Authority);
        msfgCustomer->setTextMatrix(i, 1, tax.TaxClass);
        msfgCustomer->setTextMatrix(i, 2, descriptions.value(i - 1));
        msfgCustomer->setTextMatrix(i, 3, tax.RegNumber);
    }
    msfgCustomer->setCurrentCell(0, 0);
}

// The class typed is the class stored; an unknown one is refused.
bool frmCustomer::taxCellLeft(int row, int col, QString& text) {
    if (row < 1 || row > m_intTaxCount) return true;
    bvTaxInformation& tax = m_udtTaxInfo[row];
    text = text.trimmed();
    if (col == 3) {
        tax.RegNumber = text;
        return true;
    }
    if (col != 1) return true;
    // A class refused or cleared becomes class 1, and the user is brought back to it.
    if (text.isEmpty() || !modGeneral::Check_TaxClass(tax.Authority, 1, 1, text)) {
        tax.TaxClass = QStringLiteral("1");
        m_taxEditor->refuseWith(tax.TaxClass);
        return false;
    }
    tax.TaxClass = text;
    msfgCustomer->setTextMatrix(row, 2, modGeneral::Return_TaxClassDesc(tax.Authority, 1, 1, text));
    return true;
}

void frmCustomer::taxFinder(int row) {
    if (row < 1 || row > 5) return;
    ui::HourglassGuard hourglass;
    setStatus("Preparing the Tax Class finder...");
    modGeneral::reporter().run("frmCustomer.picFloat_Click", [&] {
        BV_APF finder;
        finder.FindAP_TaxClass(currentSession(), modGeneral::kAppName, g_bolWinXP,
                               m_udtTaxInfo[row].Authority, 1, 1);
        const QString code = finder.Result1().trimmed();
        if (code.isEmpty()) return;
        m_taxEditor->editor()->setText(code);
        m_taxEditor->commit();
    });
}

// ---- Customer number

void frmCustomer::buildNumberBox() {
    lmeCustomerID = new TeskEditbox(this);
    lmeCustomerID->setEditType(TeskEditbox::Uppercase);
    gkbCustomer = new QPushButton("...", this);
    gkbCustomer->setFixedWidth(24);
    gkbCustomer->setToolTip("Customer Finder");
    // Any change counts as typed, so a number pasted with the mouse is checked too.
    connect(lmeCustomerID, &TeskEditbox::Change, this, [this] {
        if (!modGeneral::Records_Exist(m_rsCustomer)) return;
        m_bolCustChanged = true;
        m_bolValueChanged = true;
    });
    // Enter searches once something was typed; every key marks the number as typed.
    connect(lmeCustomerID, &TeskEditbox::KeyPress, this, [this](int& keyAscii) {
        if (keyAscii == 13 && m_bolValueChanged) Specific_CustomerSearch();
        m_bolValueChanged = true;
    });
    ui::LeaveGuard::addValidator(lmeCustomerID, this, [this] { return lmeCustomerID_Validate(); });
    connect(gkbCustomer, &QPushButton::clicked, this, [this] { gkbCustomer_Click(); });
}

bool frmCustomer::lmeCustomerID_Validate() {
    if (!modGeneral::Records_Exist(m_rsCustomer)) return true;
    const QString number = lmeCustomerID->text().trimmed();
    if (number.isEmpty() || !m_bolValueChanged) return true;
    lblCustomerID->setStyleSheet(QString());
    if (storedValue("CustomerID").toInt() != 0) return true;
    // Each check reports its own failure, which counts as not found.
    const bool own = modGeneral::Check_BVCustNumber(number);
    const bool inErp = modGeneral::Check_APCustNumber(number);
    m_bolValueChanged = false;
    if (!own && !inErp) return true;
    ui::MsgBox("This entered Customer Number already exists.\r\nPlease enter a new unique "
               "Customer Number.",
               ui::vbExclamation, "Duplicate Customer Number");
    m_bolDuplicateNumber = true;
    lmeCustomerID->setText(storedText("CustomerNumber"));
    lmeCustomerID->selectAll();
    return false;
}

void frmCustomer::gkbCustomer_Click() {
    ui::HourglassGuard hourglass;
    m_intSaveAnswer = 0;
    if (m_bolCustChanged) {
        Save_CustomerInfo(false);
        // Only the user choosing to complete what is missing keeps the finder closed; any other
        // refusal has told its reason, and the finder opens.
        if (m_intSaveAnswer == 1) return;
    }
    Hide_FloatingControls();
    setStatus("Preparing the Customer Finder...");
    long id = 0;
    modGeneral::reporter().run("frmCustomer.gkbCustomer_Click", [&] {
        SQLFinder finder;
        bool winXp = g_bolWinXP;
        int engine = g_intEngine;
        int find = eMSCustomer;
        finder.Find_Customer(currentSession(), quoteConnection(), winXp, engine, find);
        id = finder.ResultID();
    });
    if (id > 0) Get_CustomerInfo(true, id);
    if (modGeneral::Records_Exist(m_rsCustomer) && storedValue("CustomerID").toInt() > 0 &&
        txtName->isEnabled())
        txtName->setFocus();
}
