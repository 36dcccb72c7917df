// The company defaults window: load, tree, page switching and the write on close.
#include "frmDefaults.h"

#include "modGeneral.h"

#include "common/TransferChoices.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Error.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/runtime/Error.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/ButtonStyle.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PageStack.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace configure {

namespace {

const QString kApp = QStringLiteral("Corvanel\\Bravanto");

// Releases whose optional fields the window handles. A module with another release, or with none,
// keeps its box disabled in Form_Load and is never asked by forceOptionalFields. 52A must stay in
// the list although its fields are read differently from those of the later ones.
const QStringList kOptionalFieldReleases = {"52A", "53A", "54A", "55A", "56A", "60A"};

} // namespace

// Empty text, "0" and "False" in any case read as false and everything else as true, so "1", "-1"
// and also "no" are true. The text is trimmed first: " 0 " is false.
bool frmDefaults::readsTrue(const QString& value) {
    const QString v = value.trimmed();
    return v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
           (!v.isEmpty() && v != QLatin1String("0") &&
            v.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0);
}

frmDefaults::frmDefaults(Context context, WhichFrame frame, bool multiCurI, bool multiCurC,
                         QWidget* parent)
    : ui::ClosingDialog(parent), m_enmFrame(frame), m_context(std::move(context)),
      m_multiCurI(multiCurI), m_multiCurC(multiCurC) {
    setObjectName(QStringLiteral("frmDefaults"));
    common::setWindowReporter(*this, reporter(m_context));
    buildWindow();
    setupCodeFields();
    setupTaxGrid();
    connectHandlers();
}

frmDefaults::~frmDefaults() {
    // The list holds plain pointers that this window owns. They go here, before the base class
    // destructor deletes the child widgets.
    qDeleteAll(m_codeFields);
}

// The order matters: the status set is read before the six status lists are filled from it, and
// all lists are filled before the defaults are displayed, because filling a list clears its
// selection.
void frmDefaults::Form_Load() {
    setWindowTitle(QStringLiteral("Configuration - Defaults and Options"));
    ui::setButtonStyle(*this, m_context.winXP);
    Load_Treeview();
    showFrame(m_enmFrame);
    // While this is set, opening a branch turns no page, so the page the caller asked for stays
    // until the window is first shown. showEvent clears it.
    m_bolFirstActivate = true;
    m_rsQuoteStatus = modGeneral::Get_QuoteStatus(m_context, false);
    Get_QuoteDefaults();
    Load_Printers();
    for (QComboBox* list : {cboOpen, cboWon, cboLost, cboExpire, cboRevise, cboOnHold})
        Load_Options(list);
    Load_PickingSlipSplit();
    Load_OrderRanges();
    Load_ExpireLockTypes();

    m_strOEVersion = modGeneral::AP_ModuleVersion(m_context, QStringLiteral("OE"));
    m_strARVersion = modGeneral::AP_ModuleVersion(m_context, QStringLiteral("AR"));
    m_strICVersion = modGeneral::AP_ModuleVersion(m_context, QStringLiteral("IC"));
    lblOFReq->setEnabled(false);
    chkOptFields->setEnabled(false);
    const QList<QPair<QString, QCheckBox*>> modules = {{m_strOEVersion, chkOptFieldsOE},
                                                       {m_strARVersion, chkOptFieldsAR},
                                                       {m_strICVersion, chkOptFieldsIC}};
    // One module with a known release is enough to enable the shared box and its label. With OE at
    // "56A" and the other two empty, only chkOptFieldsOE and the shared controls can be used.
    for (const auto& [release, box] : modules) {
        const bool known = kOptionalFieldReleases.contains(release);
        box->setEnabled(known);
        if (!known) continue;
        lblOFReq->setEnabled(true);
        chkOptFields->setEnabled(true);
    }

    Display_QuoteDefaults();
    Set_Currency();
    Set_UserSettings();
    // Cleared after the controls were filled, so that filling them does not count as a user's
    // change. m_bolForced is left alone: what the ERP forced during the load is still written on
    // close. Save_Defaults writes nothing unless m_loaded is set.
    m_bolChanged = false;
    m_loaded = true;
}

void frmDefaults::Set_Currency() {
    reporter(m_context).run(QStringLiteral("frmDefaults.Form_Load"), [&] {
        const erp::Company company = m_context.erpSession().company();
        // A company with a single currency sees none of the currency controls. The return leaves
        // only the lambda, so the run counts as a success.
        if (company.multicurrency == 0) {
            for (QWidget* w :
                 {static_cast<QWidget*>(Line1), static_cast<QWidget*>(Line3),
                  static_cast<QWidget*>(Line2), static_cast<QWidget*>(chkCurrency),
                  static_cast<QWidget*>(chkCCurrency), static_cast<QWidget*>(chkICurrency)})
                w->hide();
            for (int i = 0; i < 3; ++i) {
                lblFunCurLabel[i]->hide();
                lblCurrency[i]->hide();
                lblCurDesc[i]->hide();
            }
            return;
        }
        chkCurrency->setChecked(true);
        const QString description =
            m_context.erpSession().currency(company.homeCurrency).description;
        for (int i = 0; i < 3; ++i) {
            lblCurrency[i]->setText(QStringLiteral(" ") + company.homeCurrency);
            lblCurDesc[i]->setText(QStringLiteral(" ") + description);
        }
        // These two come from the flags given to the constructor, not from the company's row.
        chkCCurrency->setChecked(m_multiCurC);
        chkICurrency->setChecked(m_multiCurI);
    });
}

// These choices come from the settings store and not from the company's row. Where nothing is
// stored, the unit price transfer is on, while the price list and the ship-to location are off.
// The price list needs exactly "1"; "True" would leave it unchecked.
void frmDefaults::Set_UserSettings() {
    auto get = [](const char* section, const char* key, const QString& fallback) {
        return settings::getSetting(kApp, QLatin1String(section), QLatin1String(key), fallback);
    };
    chkPriceList->setChecked(get("Items", "SAPriceList", QString()) == QLatin1String("1"));
    chkUnitPriceTransfer->setChecked(readsTrue(get("Transfer", "UnitPrice", "True")));
    chkItemLoc->setChecked(common::transferAddsItemLocation());
    // The text is shown only while the option is on. With the option off the box is emptied, even
    // if a text is still stored.
    if (readsTrue(get("General", "ShipToLoc", "False"))) {
        chkShipToLoc->setChecked(true);
        lmeShipToLoc->setText(get("General", "ShipToLocText", QString()));
    } else {
        chkShipToLoc->setChecked(false);
        lmeShipToLoc->setText(QString());
    }
}

// ---- Tree and pages

void frmDefaults::Load_Treeview() {
    reporter(m_context).run(QStringLiteral("frmDefaults.Load_Treeview"), [&] {
        tvwDefault->clear();
        const QStringList roots = {"Quote", "Transfer", "Automatic Reports"};
        QList<QTreeWidgetItem*> parents;
        for (int i = 0; i < roots.size(); ++i) {
            auto* root = new QTreeWidgetItem(tvwDefault, {roots[i]});
            // Keys tell the two kinds of node apart: P1 to P3 are branches, C and a page number
            // are pages. The handlers below work from these keys and not from the captions, so
            // captions can change freely.
            root->setData(0, Qt::UserRole, QStringLiteral("P%1").arg(i + 1));
            parents.append(root);
        }
        // The page is the number handed to the page stack, not the place in the tree: Optional
        // Fields is page 12 but stands seventh under Quote. The parent is an index into the roots.
        // The first child of each branch (0, 7 and 9) is repeated in tvwDefault_Expand, so a new
        // first child must be changed there too.
        const struct {
            int page;
            const char* text;
            int parent;
        } children[] = {{0, "General Settings", 0},
                        {1, "Auto Number", 0},
                        {2, "Customer", 0},
                        {3, "Item", 0},
                        {4, "Financial", 0},
                        {5, "Credit Check", 0},
                        {12, "Optional Fields", 0},
                        {11, "Back Orders", 0},
                        {6, "Miscellaneous Options", 0},
                        {7, "Transfer Settings", 1},
                        {8, "WMS Options", 1},
                        {9, "Picking Slips", 2},
                        {10, "Order Confirmation", 2}};
        for (const auto& child : children) {
            auto* node = new QTreeWidgetItem(parents[child.parent], {QLatin1String(child.text)});
            node->setData(0, Qt::UserRole, QStringLiteral("C%1").arg(child.page));
        }
    });
}

namespace {

// Walks the whole tree, children included, and gives null when no node has the key.
QTreeWidgetItem* nodeByKey(QTreeWidget* tree, const QString& key) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
    return nullptr;
}

} // namespace

// Turns to a page from code and brings the tree in line with it. The page is shown even when no
// node has its number; the tree then keeps its selection.
void frmDefaults::showFrame(int frame) {
    m_enmFrame = WhichFrame(frame);
    fraDefault->showPage(frame);
    QTreeWidgetItem* node = nodeByKey(tvwDefault, QStringLiteral("C%1").arg(frame));
    if (!node) return;
    // Selecting and expanding must not reach the tree's handlers. Without this, expanding Quote to
    // show page 5 could run tvwDefault_Expand, which would turn to page 0.
    const QSignalBlocker quiet(tvwDefault);
    tvwDefault->setCurrentItem(node);
    if (node->parent()) node->parent()->setExpanded(true);
}

void frmDefaults::tvwDefault_NodeClick(QTreeWidgetItem* node) {
    if (!node) return;
    reporter(m_context).run(QStringLiteral("frmDefaults.tvwDefault_NodeClick"), [&] {
        // A pending tax class is committed before the page goes, and the grid is parked. A class
        // the check refuses is not stored: its cell keeps the class stored, and the page goes.
        if (m_enmFrame == eFQuCustomer) {
            // The commit comes before the editor is hidden and the row is reset, while the cell
            // being typed in is still there to be taken. m_enmFrame still names the page being
            // left at this point; it is changed only further down.
            m_taxEditor->commit();
            ui::GridEditor::Loading parking(*m_taxEditor);
            m_taxEditor->hideEditor();
            msfgTax->setRow(0);
        }
        const QString key = node->data(0, Qt::UserRole).toString();
        // A click on a branch has no page of its own: "P2" leaves the number as it was and the
        // same page is shown again, while "C12" turns to page 12.
        if (key.startsWith(QLatin1Char('C'))) m_enmFrame = WhichFrame(key.mid(1).toInt());
        fraDefault->showPage(m_enmFrame);
    });
}

// Opening a branch turns to its first page: "P2" gives page 7, Transfer Settings. Any other key
// gives -1 and changes nothing.
void frmDefaults::tvwDefault_Expand(QTreeWidgetItem* node) {
    if (m_bolFirstActivate) return;
    reporter(m_context).run(QStringLiteral("frmDefaults.tvwDefault_Expand"), [&] {
        const QString key = node->data(0, Qt::UserRole).toString();
        const int first = key == QLatin1String("P1")   ? 0
                          : key == QLatin1String("P2") ? 7
                          : key == QLatin1String("P3") ? 9
                                                       : -1;
        if (first < 0) return;
        showFrame(first);
    });
}

void frmDefaults::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first showing moves the focus to the tree; a later one leaves it where the user had
    // it. From here on, opening a branch turns the page.
    if (!m_bolFirstActivate) return;
    tvwDefault->setFocus();
    m_bolFirstActivate = false;
}

// ---- Reading the row

void frmDefaults::Get_QuoteDefaults() {
    const QString procedure = QStringLiteral("frmDefaults.Get_QuoteDefaults");
    // A failed load and a missing row both give false below. This flag tells them apart: it is set
    // only once the load has returned, so a failure, already reported, ends the method without a
    // second message.
    bool read = false;
    const bool found = reporter(m_context).run(procedure, false, [&] {
        const bool has = m_row.load(m_context, m_context.companyId());
        read = true;
        return has;
    });
    if (!read) return;
    if (found) fillFromRow();
    // Runs without a row too, since the descriptions are looked up from what the boxes hold.
    describeCodes();
    // Covers a missing row and a null customer type, which leave the list without a selection.
    if (cboCustType->currentIndex() < 0) cboCustType->setCurrentIndex(0);
    if (!found) {
        // Without the company's row nothing can be kept: the user is told before editing.
        reporter(m_context).run(procedure, [] {
            throw adodb::Error(adodb::adErrNoCurrentRecord,
                               QStringLiteral("[Bravanto] Either BOF or EOF is True, or the "
                                              "current record has been deleted."));
        });
        return;
    }
    modGeneral::Get_TaxAuthorities(m_context, m_row.text("cuTaxGroup"), m_udtTaxInfo,
                                   m_intTaxCount);
    Reset_TaxClasses();
    Fill_TaxGrid();
}

void frmDefaults::fillFromRow() {
    // Prefix and counter as they were at load. Check_AutoNumber falls back on them when it cannot
    // read the stored row again.
    m_strQuotePrefix = m_row.text("anQuotePrefix");
    m_lngQuoteNum = m_row.number("anQuoteNum");
    const QList<QPair<const char*, TeskEditbox*>> boxes = {
        {"cuGroupCode", lmeGroupCode},   {"cuAccountSet", lmeAccountSet},
        {"cuPriceList", lmePriceList},   {"cuTermsCode", lmeTermsCode},
        {"cuTaxGroup", lmeTaxGroup},     {"idCategory", lmeCategory},
        {"idPriceList", lmeIPriceList},  {"idStructureCode", lmeStructure},
        {"idAccountSet", lmeIAccountSet}};
    // A null column leaves its box untouched instead of writing an empty text into it.
    for (const auto& [column, box] : boxes)
        if (!m_row.isNull(column)) box->setText(m_row.text(column));
    if (!m_row.isNull("cuCustType")) cboCustType->setCurrentIndex(m_row.number("cuCustType"));
    // Shows a stored colour on its button and keeps it in the "colour" property, so it need not be
    // parsed back from the style sheet. Null shows white. The cast to 32 unsigned bits keeps the
    // pattern of a negative number: -2147483643 becomes 0x80000005, which OLE reads as a system
    // colour and not as an RGB value.
    auto swatch = [&](QPushButton* button, const char* column) {
        const QColor colour = m_row.isNull(column)
                                  ? QColor(Qt::white)
                                  : ui::oleColor(quint32(m_row.value(column).toLongLong()));
        button->setStyleSheet(QStringLiteral("background-color: %1").arg(colour.name()));
        button->setProperty("colour", colour);
    };
    swatch(cboInactive, "idInactiveItemColour");
    swatch(cboSale, "idSaleItemColour");
}

// Each lookup takes the code from its box, not from the row, so this can run whenever the boxes
// were filled. The item account set serves two labels, its description and its costing method.
void frmDefaults::describeCodes() {
    const Context& c = m_context;
    auto describe = [](QLabel* label, const QString& text) { label->setText(" " + text); };
    describe(lblGCDesc, modGeneral::Return_GroupCodeDesc(c, lmeGroupCode->text()));
    describe(lblASDesc, modGeneral::Return_CustAccountSetDesc(c, lmeAccountSet->text()));
    describe(lblPLDesc, modGeneral::Return_PriceListDesc(c, lmePriceList->text()));
    describe(lblTCDesc, modGeneral::Return_TermsCodeDesc(c, lmeTermsCode->text()));
    describe(lblTGDesc, modGeneral::Return_TaxGroupDesc(c, lmeTaxGroup->text()));
    describe(lblISCDesc, modGeneral::Return_StructureCode(c, lmeStructure->text()));
    describe(lblICatDesc, modGeneral::Return_CategoryDesc(c, lmeCategory->text()));
    describe(lblIASDesc, modGeneral::Return_AccountSetDesc(c, lmeIAccountSet->text()));
    describe(lblCMDesc, modGeneral::Return_CostingMethod(c, lmeIAccountSet->text()));
    describe(lblIPLDesc, modGeneral::Return_PriceListDesc(c, lmeIPriceList->text()));
}

// ---- Lists

void frmDefaults::Load_Options(QComboBox* list) {
    reporter(m_context).run(QStringLiteral("frmDefaults.Load_Options"), [&] {
        // Clearing and filling would otherwise signal index changes as if the user had chosen
        // something.
        const QSignalBlocker quiet(list);
        list->clear();
        // Without statuses the list stays empty, and its old entries are already gone.
        if (!m_rsQuoteStatus.isOpen() || m_rsQuoteStatus.recordCount() == 0) return;
        for (m_rsQuoteStatus.moveFirst(); !m_rsQuoteStatus.eof(); m_rsQuoteStatus.moveNext()) {
            const QString name = m_rsQuoteStatus.value(QStringLiteral("qsName")).toString();
            // A status whose name is blank is listed by its code, so that no entry appears empty.
            const QString text = name.trimmed().isEmpty()
                                     ? m_rsQuoteStatus.value(QStringLiteral("qsCode")).toString()
                                     : name;
            // One entry is added per record, none skipped. Return_ListIndex relies on this when it
            // counts records to find a position in the list.
            list->addItem(text, m_rsQuoteStatus.value(QStringLiteral("QuoteStatusID")).toInt());
        }
        list->setCurrentIndex(-1);
    });
}

// Gives the list position of a status id by counting records: the third record is position 2. An
// unknown id, an empty or closed set and a failure give -1, which a combo box takes as no
// selection. The search moves the shared set's current record, so it must not be called from
// inside another loop over that set.
int frmDefaults::Return_ListIndex(int id) {
    return reporter(m_context).run(QStringLiteral("frmDefaults.Return_ListIndex"), -1, [&] {
        if (!m_rsQuoteStatus.isOpen() || m_rsQuoteStatus.recordCount() == 0) return -1;
        int position = 0;
        for (m_rsQuoteStatus.moveFirst(); !m_rsQuoteStatus.eof(); m_rsQuoteStatus.moveNext()) {
            if (m_rsQuoteStatus.value(QStringLiteral("QuoteStatusID")).toInt() == id)
                return position;
            ++position;
        }
        return -1;
    });
}

namespace {

// Replaces the entries without signalling and leaves nothing selected, so whoever needs a choice
// must set the index afterwards.
void fillList(QComboBox* list, const QStringList& entries) {
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(entries);
    list->setCurrentIndex(-1);
}

} // namespace

void frmDefaults::Load_Printers() {
    reporter(m_context).run(QStringLiteral("frmDefaults.Load_Printers"), [&] {
        // The printers are read once, so the three lists offer the same names in the same order.
        const QStringList printers = installedPrinters();
        for (QComboBox* list : {cboPrinter, cboPickingSlip, cboConfirmation})
            fillList(list, printers);
    });
}

void frmDefaults::Load_OrderRanges() {
    fillList(cboRange,
             {"For each Location", "For each configured Location Range",
              "For each configured Item Picking Sequence", "For each Item expected Shipping Date"});
}

void frmDefaults::Load_PickingSlipSplit() {
    fillList(cboPSSplit, {"ONE Picking Slip only", "by each different Picking Sequence",
                          "by each defined Picking Sequence range"});
}

void frmDefaults::Load_ExpireLockTypes() {
    fillList(cboExpireLock,
             {"Only 'ADMIN' user can change date", "Quote owner and 'ADMIN' user can change date",
              "NO date changes allowed"});
}

// ---- Auto number labels and check

void frmDefaults::Show_NextNumber() {
    // Pads the counter with zeros to the chosen length: 42 at length 6 gives "000042". A counter
    // already longer is not cut: 12345 at length 4 stays "12345". With a length that is not in the
    // list, the prefix stands alone.
    const int length = m_row.number("anNumLength");
    QString number;
    if (QList<int>{4, 6, 8, 10, 12, 14, 16}.contains(length))
        number = QString::number(m_row.number("anQuoteNum")).rightJustified(length, u'0');
    lblNext->setText(QStringLiteral(" ") + m_row.value("anQuotePrefix").toString() + number);
}

// Builds on the text of lblNext, so Show_NextNumber must have run first. With "QT000042" there,
// separator 1 and numeric revisions, the example reads "QT000042-1". Index 0 and no selection both
// add no separator.
void frmDefaults::Show_Example() {
    static const QStringList separators = {QString(), "-", " ", "_"};
    const int position = cboSeparator->currentIndex();
    QString example = lblNext->text().trimmed();
    if (position > 0 && position < separators.size()) example += separators[position];
    example += optRevision[0]->isChecked() ? QStringLiteral("1") : QStringLiteral("A");
    lblExample2->setText(example);
}

// True when the number may be used. With the same prefix and a stored counter of 120, 119 is
// refused and 120 passes. Another prefix passes with any number, since its quote numbers cannot
// meet the existing ones, and so does a company without automatic numbers.
bool frmDefaults::Check_AutoNumber() {
    if (!chkQuote->isChecked()) return true;
    // Against the counter as stored now: other users may have taken numbers meanwhile.
    DefaultsRow stored;
    const bool read =
        reporter(m_context).run(QStringLiteral("frmDefaults.Check_AutoNumber"), false,
                                [&] { return stored.load(m_context, m_context.companyId()); });
    // If the stored row cannot be read, the values from the load decide, so the check still takes
    // place but may miss numbers taken since.
    const QString prefix = read ? stored.text("anQuotePrefix") : m_strQuotePrefix;
    const int counter = read ? stored.number("anQuoteNum") : m_lngQuoteNum;
    if (m_row.text("anQuotePrefix") != prefix || m_row.number("anQuoteNum") >= counter) return true;
    ui::MsgBox(QStringLiteral("The Auto Number you have chosen may cause conflicts in the "
                              "database.\r\nYou are using the same prefix and a smaller number. "
                              "This will cause\r\nthe same Quote number to be used twice. Please "
                              "change the Quote\r\nprefix or start with a number larger than ") +
                   QString::number(counter) + QStringLiteral("."),
               ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Auto Number Conflict"));
    return false;
}

// ---- Required optional fields

bool frmDefaults::requiredLaterScheme(const char* procedure, const char* viewId, const char* module,
                                      int location) {
    // Declared outside the run, so a failure before a match leaves it false: a view that cannot be
    // read forces nothing.
    bool found = false;
    reporter(m_context).run(QStringLiteral("frmDefaults.") + QLatin1String(procedure), [&] {
        auto view = m_context.erpSession().openView(QLatin1String(viewId), QLatin1String(module));
        view->init();
        view->order(0);
        view->browse(QString(), true);
        // The result is tested before the next fetch, so reading stops at the first match. Both
        // conditions must hold in the same record; a required field at another location does not
        // count.
        while (!found && view->fetch())
            found = view->get(QStringLiteral("SWREQUIRED")).toInt() == 1 &&
                    view->get(QStringLiteral("LOCATION")).toInt() == location;
        view->close();
    });
    return found;
}

bool frmDefaults::required52(const char* procedure, const char* viewId, const char* module,
                             const QList<QPair<const char*, const char*>>& fields) {
    bool found = false;
    reporter(m_context).run(QStringLiteral("frmDefaults.") + QLatin1String(procedure), [&] {
        auto view = m_context.erpSession().openView(QLatin1String(viewId), QLatin1String(module));
        if (view->read()) {
            // Here one record holds all the fields as pairs of a switch and a table name. A pair
            // counts only when the switch is on and the table is not blank, and one such pair is
            // enough.
            for (const auto& [active, table] : fields) {
                const QVariant flag = view->get(QLatin1String(active));
                if (!flag.isNull() && flag.toBool() &&
                    !view->get(QLatin1String(table)).toString().trimmed().isEmpty())
                    found = true;
            }
        }
        view->close();
    });
    return found;
}

// Like its five neighbours it takes no arguments, so that it fits the member pointers
// forceOptionalFields expects. The three that call requiredLaterScheme serve the listed releases
// other than 52A.
bool frmDefaults::Required_OptFieldOE() {
    return requiredLaterScheme("Required_OptFieldOE", "OE0470", "OE", 1);
}
bool frmDefaults::Required_OptFieldAR() {
    return requiredLaterScheme("Required_OptFieldAR", "AR0500", "AR", 0);
}
bool frmDefaults::Required_OptFieldIC() {
    return requiredLaterScheme("Required_OptFieldIC", "IC0377", "IC", 0);
}
// The 52A counterparts name their switch and table columns themselves, because the names differ
// between the views: AR follows another pattern than OE and IC.
bool frmDefaults::Required_OptionalOE52() {
    return required52("Required_OptionalOE52", "OE0480", "OE",
                      {{"OPT002ACTV", "OPT002TBL"},
                       {"OPT003ACTV", "OPT003TBL"},
                       {"OPT004ACTV", "OPT004TBL"},
                       {"OPT012ACTV", "OPT012TBL"},
                       {"OPT015ACTV", "OPT015TBL"},
                       {"OPT030ACTV", "OPT030TBL"}});
}
bool frmDefaults::Required_OptionalAR52() {
    return required52("Required_OptionalAR52", "AR0005", "AR",
                      {{"SWOPFLC1", "CODEOPFLC1"},
                       {"SWOPFLC2", "CODEOPFLC2"},
                       {"SWOPFLC3", "CODEOPFLC3"},
                       {"SWOPFLC4", "CODEOPFLC4"},
                       {"SWOPFLC5", "CODEOPFLC5"},
                       {"SWOPFLC6", "CODEOPFLC6"}});
}
bool frmDefaults::Required_OptionalIC52() {
    return required52("Required_OptionalIC52", "IC0380", "IC",
                      {{"OPT001ACTV", "OPT001TBL"},
                       {"OPT002ACTV", "OPT002TBL"},
                       {"OPT003ACTV", "OPT003TBL"},
                       {"OPT004ACTV", "OPT004TBL"},
                       {"OPT005ACTV", "OPT005TBL"},
                       {"OPT006ACTV", "OPT006TBL"}});
}

// Ticks and locks the optional field boxes when the ERP requires such fields. 52A goes to the
// first check, the other listed releases to the second; an unlisted release asks nothing and
// leaves both boxes as they are.
void frmDefaults::forceOptionalFields(const QString& release, QCheckBox* moduleBox,
                                      const char* column, bool (frmDefaults::*check52)(),
                                      bool (frmDefaults::*checkLater)()) {
    bool required = false;
    if (release == QLatin1String("52A"))
        required = (this->*check52)();
    else if (kOptionalFieldReleases.contains(release))
        required = (this->*checkLater)();
    if (!required) return;
    chkOptFields->setChecked(true);
    moduleBox->setChecked(true);
    // Disabled after being ticked, so the user cannot take back what the ERP requires.
    chkOptFields->setEnabled(false);
    moduleBox->setEnabled(false);
    // What the ERP forces is stored, so that the row holds what the page shows.
    const QStringList changed = m_row.changedColumns();
    if (changed.contains(QLatin1String("mdUseOptFields")) ||
        changed.contains(QLatin1String(column)))
        m_bolForced = true;
}

// ---- Saving and closing

bool frmDefaults::Save_Defaults() {
    // True means that the window may close, so having nothing to write counts as success, as does
    // a window whose row was never read.
    if (!m_loaded || !m_row.isLoaded()) return true;
    if (!m_bolChanged && !m_bolForced) return true;
    // A number the counter as stored now has passed would hand out quote numbers a second
    // time: it is not written, the rest is.
    if (m_row.changedColumns().contains(QLatin1String("anQuoteNum")) && !Check_AutoNumber()) {
        m_row.setValue(QStringLiteral("anQuoteNum"), m_row.storedValue("anQuoteNum"));
        // The label is drawn again because the number in the row has just gone back to the one
        // read.
        Show_NextNumber();
    }
    // A user's change marks the company configured, even one set back to the stored value;
    // what the ERP forced at load alone does not.
    if (m_bolChanged && m_row.text("Company") == m_context.companyId().trimmed() &&
        m_row.number("Configure") == 0)
        m_row.setValue("Configure", 1);
    return reporter(m_context).run(QStringLiteral("frmDefaults.Form_QueryUnload"), [&] {
        // The flags are cleared only once the save has returned. If it throws, they stay set and
        // the run gives false, so the next attempt to close tries the write again.
        m_row.save(m_context);
        m_bolChanged = false;
        m_bolForced = false;
    });
}

// The close checks nothing: a tax class still being typed goes unchecked and unstored. Only a
// write that fails keeps the window, with what it holds.
bool frmDefaults::queryUnload(int) {
    {
        // The guard lives only for this block, so it no longer holds if the save below fails and
        // the user goes on editing.
        ui::GridEditor::Loading closing(*m_taxEditor);
        m_taxEditor->hideEditor();
    }
    if (!Save_Defaults()) return false;
    // Closed only after a successful save: a window that stays open still needs the set to find
    // its statuses.
    m_rsQuoteStatus.close();
    return true;
}

} // namespace configure
