// The item's ERP codes on the General page: their boxes, leave checks and finder buttons.
#include "frmItem.h"

#include "ItemNumberBox.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "editbox/TeskEditbox.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "roravado/BV_APF.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Compared letter for letter with what Return_CostingMethod gives, both when the box is left and
// when the finder returns a code.
const QString kUserSpecified = QStringLiteral("User-Specified");

void costingRefused() {
    ui::MsgBox("The Costing Method for Bravanto items must be\r\n'User-Specified'. Bravanto items "
               "are exported as\r\nSage Accpac ERP non-stock items.\r\n\nPlease select an Account "
               "Set that has a User-Specified\r\nCosting Method.",
               ui::vbOKOnly | ui::vbExclamation, "Invalid Entry");
}

} // namespace

// One ERP code of the General page: its box, finder, description and check.
struct frmItem::CodeField {
    const char* name; // for the procedure texts: "frmItem.gkb<name>_Click"
    TeskEditbox* box;
    QPushButton* button;
    QLabel* description;
    const char* column; // the stored value a refused code goes back to
    const char* preparing;
    const char* tip;
    std::function<bool(const QString& code)> check;
    std::function<QString(const QString& code)> describe;
    std::function<void(BV_APF& finder)> find;
    // True while the box holds an entry not yet checked. Any change sets it; the focus arriving or
    // a finished check clears it, and the leave check passes a box where it is false.
    bool typed = false;
};

void frmItem::buildCodeFields() {
    using namespace modGeneral;
    // Turns a BV_APF finder method into a plain function. The session and g_bolWinXP are read when
    // the finder opens, not now, so a later change of either is seen.
    auto find = [](void (BV_APF::*method)(erp::Session&, const QString&, bool)) {
        return [method](BV_APF& f) { (f.*method)(currentSession(), kAppName, g_bolWinXP); };
    };
    // Entries live on the heap because the slots below capture their addresses, which must stay
    // put while the list grows.
    auto add = [this](CodeField field) { m_codeFields.append(new CodeField(std::move(field))); };
    add({"StructureCode", lmeStructureCode, gkbStructureCode, lblSCodeDetail, "itStructureCode",
         "Preparing the Structure Code finder...", "Item Structure code.", Check_StructureCode,
         Return_StructureCode, find(&BV_APF::FindAP_StructureCode)});
    add({"Category", lmeCategory, gkbCategory, lblCatDetail, "itCategory",
         "Preparing the Category finder...", "Item Category code.", Check_Category,
         Return_CategoryDesc, find(&BV_APF::FindAP_Category)});
    add({"AccountSet", lmeAccountSet, gkbAccountSet, lblASDetail, "itAccountSet",
         "Preparing the Account Set Code finder...", "Item Account Set code.", Check_ItemAccountSet,
         Return_AccountSetDesc, find(&BV_APF::FindAP_AccountSet)});
    add({"PriceList", lmePriceList, gkbPriceList, lblPLDetail, "itPriceList",
         "Preparing the Price List finder...", "Item Default Price List.", Check_PriceList,
         Return_PriceListDesc, find(&BV_APF::FindAP_PriceList)});

    for (CodeField* field : m_codeFields) {
        connect(field->box, &TeskEditbox::KeyDown, this, [field](int& key, int&) {
            if (key == 116) field->button->click();
        });
        // Any change counts as typed, so a code pasted with the mouse is checked too; the focus
        // coming in starts afresh (codeFocused).
        connect(field->box, &TeskEditbox::Change, this, [this, field] {
            field->typed = true;
            m_bolChanged = true;
            // The price list is the one code whose change marks the item as changed without
            // calling Enable_Save.
            if (field->box != lmePriceList) Enable_Save();
        });
        // A typed code is checked when its box is left; a refused one keeps the focus.
        ui::LeaveGuard::addValidator(field->box, this, [this, field] {
            const QString code = field->box->text().trimmed();
            // An emptied box may be left. Its description goes too, and for the account set also
            // the costing method, which was derived from it.
            if (code.isEmpty()) {
                field->description->clear();
                if (field->box == lmeAccountSet) lblCMDetail->clear();
                field->typed = false;
                return true;
            }
            if (!field->typed) return true;
            bool accepted = field->check(field->box->text());
            // The costing method is looked up only for an account set that passed its own check,
            // so an unknown code does not bring up this box as well.
            if (accepted && field->box == lmeAccountSet &&
                modGeneral::Return_CostingMethod(code) != kUserSpecified) {
                costingRefused();
                accepted = false;
            }
            if (!accepted) {
                field->description->clear();
                if (field->box == lmeAccountSet) lblCMDetail->clear();
                // With ABC stored and XYZ typed and refused, the box shows ABC again, selected,
                // and keeps the focus. The flag is cleared after setText, which may itself raise
                // Change, so the next leave passes without a second check.
                field->box->setText(itemText(field->column));
                field->box->HighlightText();
                field->typed = false;
                return false;
            }
            field->typed = false;
            setLabel(field->description, field->describe(code));
            if (field->box == lmeStructureCode) structureAccepted(code);
            if (field->box == lmeCategory) Fetch_PriceListItem(code);
            if (field->box == lmeAccountSet)
                setLabel(lblCMDetail, modGeneral::Return_CostingMethod(code));
            return true;
        });
        connect(field->button, &QPushButton::clicked, this, [this, field] {
            setStatus(field->preparing);
            ui::HourglassGuard hourglass;
            modGeneral::reporter().run(QString("frmItem.gkb%1_Click").arg(field->name), [&] {
                BV_APF finder;
                field->find(finder);
                const QString code = finder.Result1().trimmed();
                // Nothing was chosen: the box, its description and the typed flag stay as they
                // were.
                if (code.isEmpty()) return;
                // The account set has to pass the costing check before its box changes, so it
                // takes its own path.
                if (field->box == lmeAccountSet) {
                    accountSetChosen(code);
                    return;
                }
                field->box->setText(code);
                // Cleared after setText, so a code from the finder is not checked again when the
                // box is left.
                field->typed = false;
                setLabel(field->description, finder.Result2().trimmed());
                if (field->box == lmeStructureCode && itemId() == 0) structureAccepted(code);
                if (field->box == lmeCategory) Fetch_PriceListItem(code);
            });
        });
    }
}

void frmItem::codeFocused(QObject* box) {
    for (CodeField* field : m_codeFields)
        if (field->box == box) field->typed = false;
}

// The costing method is tested first, so a refused choice leaves the box and both labels as they
// were.
void frmItem::accountSetChosen(const QString& code) {
    const QString costing = modGeneral::Return_CostingMethod(code);
    if (costing != kUserSpecified) {
        costingRefused();
        return;
    }
    lmeAccountSet->setText(code);
    setLabel(lblASDetail, modGeneral::Return_AccountSetDesc(code));
    setLabel(lblCMDetail, costing);
}

// Only an item not yet stored, with ID 0, takes a new number layout; for any other the mask stays
// as it is. The structure is fetched before the mask is set, as in newItem.
void frmItem::structureAccepted(const QString& code) {
    if (itemId() != 0) return;
    Fetch_StructureCodeInfo(code);
    Set_ItemMask();
}

// Reads the category's default price list from the ERP. When the category is not found or names
// none, priceList stays empty and the box keeps its present code.
void frmItem::Fetch_PriceListItem(const QString& category) {
    modGeneral::reporter().run("frmItem.Fetch_PriceListItem", [&] {
        auto view = currentSession().openView("IC0210", "IC");
        view->put("CATEGORY", category.trimmed());
        QString priceList;
        if (view->read()) priceList = view->get("DEFPRICLST").toString().trimmed();
        view->close();
        if (priceList.isEmpty()) return;
        lmePriceList->setText(priceList);
        setLabel(lblPLDetail, modGeneral::Return_PriceListDesc(priceList));
    });
}
