// The code boxes of the company defaults window: an upper-case box checked against the ERP when
// it is left after typing, a finder button and a description label.
#include "frmDefaults.h"

#include "modGeneral.h"

#include "editbox/TeskEditbox.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"

#include <QLabel>
#include <QPushButton>

#include <cassert>

namespace configure {

// Runs the window's code boxes from one table: setupCodeFields fills a list of these entries, and
// shared code checks, finds and describes whichever box is in use. A typed code goes through
// validateCode when the box is left, a chosen one through findCode; both store it in the row, show
// its description and then call the accepted step. Those steps link the boxes: a customer group
// brings its account set and terms code, and an account set can drop the tax group.
// m_bolValueChanged, set by a change in a box, decides whether a typed code is checked. The
// controls must exist before the table is filled.
struct frmDefaults::CodeField {
    const char* name; // the button's procedure text: "frmDefaults.gkb<name>_Click"
    TeskEditbox* box;
    QPushButton* button;
    QLabel* description;
    // The row column that holds the code; validateCode also reads it to bring the stored code back
    // after a refusal.
    const char* column;
    // Gets the box's text untrimmed, whereas describe gets the trimmed code.
    std::function<bool(const QString& code)> check;
    std::function<QString(const QString& code)> describe;
    // Called at each opening of the finder, so a request can depend on what another box holds at
    // that moment.
    std::function<ErpFinderRequest()> finder;
    // A further condition on a code the ERP has; false refuses it (after its own box).
    std::function<bool(const QString& code)> admits;
    // After a code was taken (typed or chosen): the field's next step.
    std::function<void(const QString& code)> accepted;
    // After the box was emptied.
    std::function<void()> emptied;
};

namespace {

const QString kCostingBox =
    QStringLiteral("The Costing Method for Bravanto items must be\r\n'User-Specified'. Bravanto "
                   "items are exported as\r\nSage Accpac non-stock items.\r\n\r\nPlease select an "
                   "Account Set that has a User-Specified\r\nCosting Method.");

} // namespace

void frmDefaults::setupCodeFields() {
    // The lambdas below capture this reference, so they refer to the member m_context, which lives
    // as long as the window. A local copy here would be gone by the time they run.
    const Context& c = m_context;
    auto request = [](ErpFinderKind kind) {
        return [kind] { return ErpFinderRequest{kind, {}, {}}; };
    };
    // Each entry has its own allocation because connectCodeField hands references to it to its
    // handlers; entries held by value could move when the list grows.
    auto add = [&](CodeField field) { m_codeFields.append(new CodeField(std::move(field))); };

    add({"Location",
         lmeLocation,
         gkbLocation,
         lblLocDesc,
         "qdLocation",
         [&c](auto s) { return modGeneral::Check_Location(c, s); },
         [&c](auto s) { return modGeneral::Return_LocationName(c, s); },
         request(ErpFinderKind::Location),
         {},
         {},
         {}});
    // Taking a group runs two fetches in turn. The first may also change the account set and,
    // through taxGroupFitCheck, clear the tax group.
    add({"GroupCode",
         lmeGroupCode,
         gkbGroupCode,
         lblGCDesc,
         "cuGroupCode",
         [&c](auto s) { return modGeneral::Check_GroupCode(c, s); },
         [&c](auto s) { return modGeneral::Return_GroupCodeDesc(c, s); },
         request(ErpFinderKind::GroupCode),
         {},
         [this](const QString& code) {
             Fetch_AccountSetDefault(code);
             Fetch_TermsCodeDefault(code);
         },
         {}});
    add({"AccountSet",
         lmeAccountSet,
         gkbAccountSet,
         lblASDesc,
         "cuAccountSet",
         [&c](auto s) { return modGeneral::Check_AccountSet(c, s); },
         [&c](auto s) { return modGeneral::Return_CustAccountSetDesc(c, s); },
         request(ErpFinderKind::CustAccountSet),
         {},
         [this](const QString& code) { taxGroupFitCheck(code); },
         {}});
    add({"PriceList",
         lmePriceList,
         gkbPriceList,
         lblPLDesc,
         "cuPriceList",
         [&c](auto s) { return modGeneral::Check_PriceList(c, s); },
         [&c](auto s) { return modGeneral::Return_PriceListDesc(c, s); },
         request(ErpFinderKind::PriceList),
         {},
         {},
         {}});
    add({"TermsCode",
         lmeTermsCode,
         gkbTermsCode,
         lblTCDesc,
         "cuTermsCode",
         [&c](auto s) { return modGeneral::Check_TermsCode(c, s); },
         [&c](auto s) { return modGeneral::Return_TermsCodeDesc(c, s); },
         request(ErpFinderKind::TermsCode),
         {},
         {},
         {}});
    // The only entry whose check depends on a second box: the group is tested against the account
    // set as it stands in lmeAccountSet at that moment.
    add({"TaxGroup",
         lmeTaxGroup,
         gkbTaxGroup,
         lblTGDesc,
         "cuTaxGroup",
         [this, &c](auto s) { return modGeneral::Check_TaxGroup(c, s, lmeAccountSet->text()); },
         [&c](auto s) { return modGeneral::Return_TaxGroupDesc(c, s); },
         [this, &c] {
             // Built anew for each opening, with the result of Check_CustCurrencyCode for the
             // account set now in the box; a request made once at setup would keep the one from
             // then.
             return ErpFinderRequest{
                 ErpFinderKind::TaxGroup,
                 modGeneral::Check_CustCurrencyCode(c, lmeAccountSet->text().trimmed()),
                 {}};
         },
         {},
         [this](const QString&) { taxGroupAccepted(); },
         [this] { taxGroupEmptied(); }});
    add({"StructureCode",
         lmeStructure,
         gkbStructureCode,
         lblISCDesc,
         "idStructureCode",
         [&c](auto s) { return modGeneral::Check_StructureCode(c, s); },
         [&c](auto s) { return modGeneral::Return_StructureCode(c, s); },
         request(ErpFinderKind::StructureCode),
         {},
         {},
         {}});
    add({"Category",
         lmeCategory,
         gkbCategory,
         lblICatDesc,
         "idCategory",
         [&c](auto s) { return modGeneral::Check_Category(c, s); },
         [&c](auto s) { return modGeneral::Return_CategoryDesc(c, s); },
         request(ErpFinderKind::Category),
         {},
         [this](const QString& code) { Fetch_PriceListDefault(code); },
         {}});
    add({"IAccountSet", lmeIAccountSet, gkbIAccountSet, lblIASDesc, "idAccountSet",
         [&c](auto s) { return modGeneral::Check_ItemAccountSet(c, s); },
         [&c](auto s) { return modGeneral::Return_AccountSetDesc(c, s); },
         request(ErpFinderKind::AccountSet),
         [&c](const QString& code) {
             // Own items go to the ERP as non-stock items.
             if (modGeneral::Return_CostingMethod(c, code) == QLatin1String("User-Specified"))
                 return true;
             // Reached from typing and from the finder alike, since validateCode and findCode both
             // ask admits before they store anything.
             ui::MsgBox(kCostingBox, ui::vbOKOnly | ui::vbExclamation,
                        QStringLiteral("Invalid Entry"));
             return false;
         },
         [this, &c](const QString& code) {
             // Both labels from the ERP's record, a finder's pick too.
             const QString set = code.trimmed();
             // Replaces the description the caller has just set, so a typed and a chosen code end
             // with the same text.
             lblIASDesc->setText(" " + modGeneral::Return_AccountSetDesc(c, set));
             lblCMDesc->setText(" " + modGeneral::Return_CostingMethod(c, set));
         },
         [this] { lblCMDesc->setText(QString()); }});
    add({"IPriceList",
         lmeIPriceList,
         gkbIPriceList,
         lblIPLDesc,
         "idPriceList",
         [&c](auto s) { return modGeneral::Check_PriceList(c, s); },
         [&c](auto s) { return modGeneral::Return_PriceListDesc(c, s); },
         request(ErpFinderKind::PriceList),
         {},
         {},
         {}});
    add({"DefaultPL",
         lmeDefaultPL,
         gkbDefaultPL,
         lblDefPLDesc,
         "mdDefaultPL",
         [&c](auto s) { return modGeneral::Check_PriceList(c, s); },
         [&c](auto s) { return modGeneral::Return_PriceListDesc(c, s); },
         request(ErpFinderKind::PriceList),
         {},
         {},
         {}});

    for (CodeField* field : m_codeFields)
        connectCodeField(*field);
}

// The box must be one that setupCodeFields registered. With asserts compiled out, an unknown box
// yields the first entry, which is the location.
frmDefaults::CodeField& frmDefaults::codeField(TeskEditbox* box) {
    for (CodeField* field : m_codeFields)
        if (field->box == box) return *field;
    assert(false && "no code field for this box");
    return *m_codeFields.first();
}

void frmDefaults::connectCodeField(CodeField& field) {
    connect(field.box, &TeskEditbox::Change, this, [this] {
        markChanged();
        m_bolValueChanged = true;
    });
    field.box->installEventFilter(this);
    connect(field.box, &TeskEditbox::KeyDown, this, [this, &field](int& key, int&) {
        if (key == 116) findCode(field);
    });
    connect(field.button, &QPushButton::clicked, this, [this, &field] { findCode(field); });
    // The validator's answer decides whether the box may be left: false keeps the user in it.
    ui::LeaveGuard::addValidator(field.box, this, [this, &field] { return validateCode(field); });
}

// An empty box is accepted and stored as empty, an untouched one passes without a check, and a
// changed one must satisfy check and admits or it gets the stored code back.
bool frmDefaults::validateCode(CodeField& field) {
    const QString code = field.box->text().trimmed();
    // Tested before the change flag, so an empty box runs its emptied step whenever it is left. A
    // box holding only blanks counts as empty too.
    if (code.isEmpty()) {
        field.description->setText(QString());
        writeColumn(field.column, QString());
        if (field.emptied) field.emptied();
        return true;
    }
    // A stored code the ERP no longer has does not hold the user in a box that was merely passed
    // through.
    if (!m_bolValueChanged) return true;
    // The order matters: admits may show its own message, so it is asked only about a code that
    // check has found.
    if (field.check(field.box->text()) && (!field.admits || field.admits(code))) {
        // Stored before accepted runs, because taxGroupAccepted reads the group from the row and
        // not from the box.
        writeColumn(field.column, code);
        field.description->setText(" " + field.describe(code));
        // Passes the text untrimmed; a step that needs the bare code trims it itself, as
        // fetchDefault does with its key.
        if (field.accepted) field.accepted(field.box->text());
        return true;
    }
    // Refused: the stored code comes back, selected, and the user stays in the box.
    field.box->setText(m_row.text(field.column));
    field.box->HighlightText();
    return false;
}

// A pick is not put through check, only through admits. Errors are reported under the button's
// procedure name, for example "frmDefaults.gkbTaxGroup_Click".
void frmDefaults::findCode(CodeField& field) {
    const QString procedure =
        QStringLiteral("frmDefaults.gkb") + QLatin1String(field.name) + QStringLiteral("_Click");
    reporter(m_context).run(procedure, [&] {
        const ErpFinderPick pick = findErp(m_context, field.finder());
        // An empty code means nothing was chosen, and the row, box and description stay as they
        // were.
        if (pick.code.isEmpty()) return;
        if (field.admits && !field.admits(pick.code)) return;
        writeColumn(field.column, pick.code);
        field.box->setText(pick.code);
        field.description->setText(" " + pick.description);
        if (field.accepted) field.accepted(pick.code);
    });
}

// ---- Default fetches

void frmDefaults::fetchDefault(const char* procedure, const char* viewId, const char* module,
                               const char* keyField, const QString& key, const char* field,
                               CodeField& target) {
    // Stays empty when the view cannot hold the key, finds no record or has a blank field; the
    // target box then keeps its present code.
    QString value;
    reporter(m_context).run(QStringLiteral("frmDefaults.") + QLatin1String(procedure), [&] {
        auto view = m_context.erpSession().openView(QLatin1String(viewId), QLatin1String(module));
        const QString trimmed = key.trimmed();
        if (view->canHold(QLatin1String(keyField), trimmed)) {
            view->put(QLatin1String(keyField), trimmed);
            if (view->read()) value = view->get(QLatin1String(field)).toString().trimmed();
        }
        view->close();
    });
    if (value.isEmpty()) return;
    writeColumn(target.column, value);
    target.box->setText(value);
    target.description->setText(" " + target.describe(target.box->text().trimmed()));
    // Does by hand what the account set's accepted step would do, as target.accepted is not called
    // here. The QLatin1String makes this a comparison of text; two plain char pointers would
    // compare addresses.
    if (target.column == QLatin1String("cuAccountSet")) taxGroupFitCheck(target.box->text());
}

void frmDefaults::Fetch_AccountSetDefault(const QString& groupCode) {
    fetchDefault("Fetch_AccountSetDefault", "AR0025", "AR", "IDGRP", groupCode, "IDACCTSET",
                 codeField(lmeAccountSet));
}

void frmDefaults::Fetch_TermsCodeDefault(const QString& groupCode) {
    fetchDefault("Fetch_TermsCodeDefault", "AR0025", "AR", "IDGRP", groupCode, "CODETERM",
                 codeField(lmeTermsCode));
}

void frmDefaults::Fetch_PriceListDefault(const QString& category) {
    fetchDefault("Fetch_PriceListDefault", "IC0210", "IC", "CATEGORY", category, "DEFPRICLST",
                 codeField(lmeIPriceList));
}

// ---- The tax group and its classes

void frmDefaults::taxGroupFitCheck(const QString& accountSet) {
    // Without a group there is nothing to fit, and the row is left alone.
    if (lmeTaxGroup->text().trimmed().isEmpty()) return;
    if (modGeneral::Check_TaxGroup(m_context, lmeTaxGroup->text(), accountSet)) return;
    // The group no longer fits: it goes; its classes and authorities stay until another is
    // chosen.
    lmeTaxGroup->setText(QString());
    lblTGDesc->setText(QString());
    writeColumn("cuTaxGroup", QString());
}

// The order counts: authorities are read for the group now in the row, then the classes are reset,
// and the grid is filled last from the result.
void frmDefaults::taxGroupAccepted() {
    modGeneral::Get_TaxAuthorities(m_context, m_row.text("cuTaxGroup"), m_udtTaxInfo,
                                   m_intTaxCount);
    Reset_TaxClasses();
    Fill_TaxGrid();
}

void frmDefaults::taxGroupEmptied() {
    for (int n = 1; n <= common::TaxInformationArray::kPositions; ++n) {
        // Positions count from 1, so n = 3 gives "cuTaxClass3".
        const QString column = QStringLiteral("cuTaxClass%1").arg(n);
        // A null column stays null instead of turning into an empty string, which matters because
        // this runs each time the empty box is left.
        if (!m_row.isNull(column)) m_row.setValue(column, QString());
        m_udtTaxInfo[n] = bvTaxInformation();
    }
    // Set before the grid is filled, so that it is drawn for no authorities.
    m_intTaxCount = 0;
    Fill_TaxGrid();
}

} // namespace configure
