// The customer window's keyboard and hints: the hint line of the status bar (focus and pointer),
// keyboard mode (while the grids, the customer number box or the last control of the settings
// page have the focus, every tab stop is off and those controls handle Tab themselves), and the
// typing rules and leave checks of the text fields.
#include "frmCustomer.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/optfields/OptionGrid.h"
#include "bravanto/shell/modGeneral_display.h"
#include "editbox/TeskEditbox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Keys.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

const char* const kPageFocusHints[] = {"Customer general contact information.",
                                       "Customer settings.", "Customer Optional Fields."};
const char* const kPageHoverHints[] = {"Customer General contact information.",
                                       "Customer Settings.", "Customer Optional Fields."};
const QString kNumberHint = QStringLiteral("Type in the Customer Number and press 'Enter'.");

bool isTab(const QKeyEvent* key) {
    return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
}

// Shift alone goes back; any other shift state (Ctrl+Shift+Tab too) forward.
bool backward(const QKeyEvent* key) {
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

} // namespace

void frmCustomer::buildHints() {
    struct Entry {
        QWidget* widget;
        const char* focus; // nullptr: none
        const char* hover; // nullptr: the focus hint
    };
    const Entry entries[] = {
        {txtShortName, "Customer Short Name.", nullptr},
        {txtName, "Customer name, individual or company.", nullptr},
        {txtAddress1, "Customer's primary street or mailing address.", nullptr},
        {txtAddress2, "Customer's second street or mailing address.", nullptr},
        {txtAddress3, "Customer's third street or mailing address.", nullptr},
        {txtAddress4, "Customer's fourth street or mailing address.", nullptr},
        {txtCity, "City in which the customer is located.", nullptr},
        {txtProvState, "Province or State in which the customer is located.", nullptr},
        {txtPCZip, "Customer's Postal or Zip Code.", nullptr},
        {txtCountry, "Country in which the customer is located.", nullptr},
        {txtPhone, "Customer's or contact's primary phone number.", nullptr},
        {mebPhone, "Customer's or contact's primary phone number.", nullptr},
        {txtFax, "Customer's or contact's fax number.", nullptr},
        {mebFax, "Customer's or contact's fax number.", nullptr},
        {txtContact, "Customer's main contact name.", nullptr},
        {txtEmail1, "Customer's or contact's primary Email address.", nullptr},
        {txtEmail2, "Customer's or contact's secondary Email address.", nullptr},
        {txtTerritory, "Customer Territory.", nullptr},
        {lmeCustomerID, "Type in the Customer Number and press 'Enter'.", nullptr},
        {gkbCustomer, "Press 'Enter' to use finder to find existing Bravanto customers.",
         "Click the finder to find existing Bravanto customers."},
        {lmeGroupCode, "Customer Group Code.", nullptr},
        {lmeAccountSet, "Customer Account Set.", nullptr},
        {lmePriceList, "Customer Price List.", nullptr},
        {lmeTermsCode, "Customer Terms Code.", nullptr},
        {lmeTaxGroup, "Customer Tax Group.", nullptr},
        {lmeRateType, "Customer Rate Type.", nullptr},
        {gkbGroupCode, "Press 'Enter' to use the Group Code finder.",
         "Click the finder to select a new Group Code."},
        {gkbAccountSet, "Press 'Enter' to use finder to find an existing Account Set.",
         "Click the finder to find an existing Account Set."},
        {gkbPriceList, "Press 'Enter' to use the Prive List finder.",
         "Click the finder to select a new Price List."},
        {gkbTermsCode, "Press 'Enter' to use the Terms Code finder.",
         "Click the finder to select a new Terms Code."},
        {gkbTaxGroup, "Press 'Enter' to use the Tax Group finder.",
         "Click the finder to select a new Tax Group."},
        {cboCustType, "Select a Customer Discount Type for the current customer.", ""},
        {lblGCDesc, nullptr, "Group Code description."},
        {lblASDesc, nullptr, "Account Set description."},
        {lblCurrency, nullptr, "Account Set Currency Code."},
        {lblCurDesc, nullptr, "Account Set currency code description."},
        {lblPLDesc, nullptr, "Price List description."},
        {lblTCDesc, nullptr, "Terms Code description."},
        {lblTGDesc, nullptr, "Tax Group description."},
        // The cell finder buttons of both grids.
        {m_taxEditor->finderButton(), nullptr, "Click the finder to select a new Tax Class."},
        {m_optFields->editor().finderButton(), nullptr,
         "Click the finder to select a new Tax Class."},
    };
    for (const Entry& e : entries) {
        const QString focus = e.focus ? QString::fromLatin1(e.focus) : QString();
        m_hints.insert(e.widget, {focus, e.hover ? QString::fromLatin1(e.hover) : focus});
        e.widget->setMouseTracking(true);
        e.widget->installEventFilter(this);
    }
    // Ordinary controls: their focus ends keyboard mode.
    for (QWidget* w : sstCustomer->widget(0)->findChildren<QLineEdit*>())
        m_restoresTabStops.insert(w);
    for (QWidget* w : {static_cast<QWidget*>(lmeGroupCode), static_cast<QWidget*>(gkbGroupCode),
                       static_cast<QWidget*>(lmeAccountSet), static_cast<QWidget*>(gkbAccountSet),
                       static_cast<QWidget*>(lmePriceList), static_cast<QWidget*>(gkbPriceList),
                       static_cast<QWidget*>(lmeTermsCode), static_cast<QWidget*>(gkbTermsCode),
                       static_cast<QWidget*>(lmeTaxGroup), static_cast<QWidget*>(gkbTaxGroup),
                       static_cast<QWidget*>(lmeRateType), static_cast<QWidget*>(gkbCustomer)})
        m_restoresTabStops.insert(w);
    // The controls that take keyboard mode on with their focus.
    for (QWidget* w : {static_cast<QWidget*>(gkbRateType), static_cast<QWidget*>(cboCustType),
                       static_cast<QWidget*>(lmeCustomerID)})
        w->installEventFilter(this);
    for (ui::GridEditor* editor : {m_taxEditor, &m_optFields->editor()}) {
        ui::FlexGrid& grid = editor->grid();
        for (QWidget* w : {static_cast<QWidget*>(&grid), grid.cellArea(), grid.focusProxy(),
                           static_cast<QWidget*>(editor->editor())})
            if (w) {
                m_keyModeControls.insert(w);
                w->installEventFilter(this);
            }
    }
    sstCustomer->tabBar()->setMouseTracking(true);
    sstCustomer->tabBar()->installEventFilter(this);
    tlbCustomer->setMouseTracking(true);
    tlbCustomer->installEventFilter(this);
    for (QWidget* button : tlbCustomer->findChildren<QToolButton*>()) {
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }
}

// A hint is written only when the panel does not show it already.
void frmCustomer::showHint(const QString& hint) {
    if (!hint.isEmpty() && status().trimmed() != hint.trimmed()) setStatus(hint);
}

bool frmCustomer::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn: {
        // A closed menu or the window coming back (from a finder) is no new visit of a box: what
        // was pasted from the box's menu or chosen in the finder still counts as typed.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool revisit =
            reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
        if (watched == lmeCustomerID && revisit) break;
        if (!revisit) codeBoxEntered(watched);
        focusIn(watched);
        break;
    }
    case QEvent::FocusOut:
        // A menu or another window taking the focus is no leaving of the box.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
            lostFocus(watched);
        break;
    case QEvent::MouseMove:
    case QEvent::Enter:
        hover(watched, event);
        break;
    case QEvent::KeyPress:
        if (keyPress(watched, static_cast<QKeyEvent*>(event))) return true;
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmCustomer::focusIn(QObject* watched) {
    if (watched == sstCustomer->tabBar()) {
        sstCustomer_GotFocus();
        return;
    }
    if (watched == lmeCustomerID) {
        lmeCustomerID_GotFocus();
        return;
    }
    if (m_keyModeControls.contains(watched) || watched == gkbRateType)
        Enter_KeyMode(watched == gkbRateType);
    if (watched == cboCustType) {
        if (m_bolMultiCurrency)
            Restore_TabStops();
        else
            Enter_KeyMode(true);
    }
    if (m_restoresTabStops.contains(watched)) Restore_TabStops();
    // The text boxes of the first page start with their whole text selected; the masked ones
    // behind their parenthesis while they hold no number.
    if (watched == mebPhone || watched == mebFax) {
        auto* box = static_cast<QLineEdit*>(watched);
        box->setCursorPosition(1);
        if (!box->text().remove(QRegularExpression("[()\\- ]")).isEmpty()) box->selectAll();
    } else if (auto* box = qobject_cast<QLineEdit*>(watched);
               box && sstCustomer->widget(0)->isAncestorOf(box)) {
        box->selectAll();
    }
    if (watched == txtTerritory) m_bolTerritoryTyped = false;
    const auto hint = m_hints.constFind(watched);
    if (hint != m_hints.cend() && !hint->first.isEmpty()) setStatus(hint->first);
}

void frmCustomer::hover(QObject* watched, QEvent* event) {
    if (watched == sstCustomer->tabBar() && event->type() == QEvent::MouseMove) {
        const int page =
            sstCustomer->tabBar()->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (page >= 0 && page <= 2 && sstCustomer->isTabVisible(page))
            showHint(kPageHoverHints[page]);
        return;
    }
    auto* button = qobject_cast<QToolButton*>(watched);
    if (button && button->parentWidget() != tlbCustomer) button = nullptr;
    if (watched == tlbCustomer || button) {
        // Over a button its tip; over the bar away from every button a blank.
        QAction* action = button ? button->defaultAction() : nullptr;
        if (!button && event->type() == QEvent::MouseMove)
            action = tlbCustomer->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (action && !action->toolTip().isEmpty())
            showHint(action->toolTip());
        else if (!button)
            setStatus(" ");
        return;
    }
    const auto hint = m_hints.constFind(watched);
    if (hint != m_hints.cend()) showHint(hint->second);
}

// ---- Keyboard mode

void frmCustomer::Enter_KeyMode(bool parkTaxGrid) {
    Set_HeaderTabStops(false);
    Set_GeneralTabStops(false);
    Set_SettingsTabStops(false);
    m_bolKeyPreview = true;
    if (parkTaxGrid) {
        ui::GridEditor::Loading skip(*m_taxEditor);
        msfgCustomer->setRow(0);
    }
}

void frmCustomer::Restore_TabStops() {
    if (!m_bolKeyPreview) return;
    Set_HeaderTabStops(true);
    const int page = sstCustomer->currentIndex();
    Set_GeneralTabStops(page == 0);
    Set_SettingsTabStops(page == 1);
    if (page == 1) parkGrid(*m_taxEditor);
    if (page == 2) parkGrid(m_optFields->editor());
    m_bolKeyPreview = false;
}

// The grid's marked cell back to the window colour, its current row the header, no editor.
void frmCustomer::parkGrid(ui::GridEditor& editor) {
    ui::FlexGrid& grid = editor.grid();
    {
        ui::GridEditor::Loading skip(editor);
        if (grid.Row() > 0) grid.setCellBackColor(ui::oleColor(ui::vbWindowBackground));
        grid.setRow(0);
    }
    Hide_FloatingControls();
}

void frmCustomer::sstCustomer_GotFocus() {
    if (m_bolKeyMove)
        m_bolKeyMove = false;
    else
        Restore_TabStops();
    const int page = sstCustomer->currentIndex();
    if (page >= 0 && page <= 2) setStatus(kPageFocusHints[page]);
}

void frmCustomer::lmeCustomerID_GotFocus() {
    m_bolValueChanged = false;
    if (m_bolKeyMove) {
        m_bolKeyMove = false;
    } else {
        if (sstCustomer->currentIndex() == 1) {
            ui::GridEditor::Loading skip(*m_taxEditor);
            msfgCustomer->setRow(0);
        } else if (sstCustomer->currentIndex() == 2) {
            ui::GridEditor::Loading skip(m_optFields->editor());
            flgOption->setCurrentCell(0, 0);
        }
        Set_HeaderTabStops(false);
        Set_GeneralTabStops(false);
        Set_SettingsTabStops(false);
    }
    m_bolKeyPreview = true;
    showHint(kNumberHint);
}

// Row 1, column 0 of a grid: its cell handling takes over.
void frmCustomer::enterGrid(ui::GridEditor& editor) {
    editor.grid().setFocus(Qt::TabFocusReason);
    editor.editCell(1, 0);
}

bool frmCustomer::keyPress(QObject* watched, QKeyEvent* key) {
    if (watched == lmeCustomerID) return lmeCustomerID_KeyDown(key);
    if (watched == sstCustomer->tabBar() && isTab(key)) {
        if (backward(key)) {
            gkbCustomer->setFocus(Qt::BacktabFocusReason);
        } else if (sstCustomer->currentIndex() == 0) {
            txtName->setFocus(Qt::TabFocusReason);
        } else if (sstCustomer->currentIndex() == 1) {
            lmeGroupCode->setFocus(Qt::TabFocusReason);
        } else {
            m_bolKeyMove = true;
            enterGrid(m_optFields->editor());
        }
        return true;
    }
    if (watched == gkbRateType && isTab(key)) {
        if (backward(key))
            lmeRateType->setFocus(Qt::BacktabFocusReason);
        else
            enterGrid(*m_taxEditor);
        return true;
    }
    if (watched == cboCustType && isTab(key)) {
        // In a multicurrency company the rate type follows the list: Tab as anywhere.
        if (m_bolMultiCurrency) return false;
        if (backward(key))
            gkbTaxGroup->setFocus(Qt::BacktabFocusReason);
        else
            enterGrid(*m_taxEditor);
        return true;
    }
    if (watched == txtShortName || watched == txtTerritory) return typingLimit(watched, key);
    return false;
}

// Tab checks the number and goes to the finder button; Shift+Tab to the last control of the page.
bool frmCustomer::lmeCustomerID_KeyDown(QKeyEvent* key) {
    if (key->key() == Qt::Key_F5) {
        gkbCustomer_Click();
        return true;
    }
    if (!isTab(key)) {
        lmeCustomerID->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (backward(key)) {
        if (sstCustomer->currentIndex() == 0)
            txtEmail2->setFocus(Qt::BacktabFocusReason);
        else
            enterGrid(sstCustomer->currentIndex() == 1 ? *m_taxEditor : m_optFields->editor());
        return true;
    }
    if (lmeCustomerID_Validate() && !m_bolDuplicateNumber) {
        gkbCustomer->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (m_bolDuplicateNumber) {
        // The refused number comes back; the next Tab moves on.
        lmeCustomerID->setText(storedText("CustomerNumber"));
        lmeCustomerID->selectAll();
        m_bolDuplicateNumber = false;
        m_bolValueChanged = false;
    }
    return true;
}

// Leaving a grid by key: past its last cell to the customer number, before its first to the
// control before it.
void frmCustomer::taxGridLeft(bool back) {
    m_bolKeyMove = true;
    if (back)
        (m_bolMultiCurrency ? static_cast<QWidget*>(gkbRateType)
                            : static_cast<QWidget*>(cboCustType))
            ->setFocus(Qt::BacktabFocusReason);
    else
        lmeCustomerID->setFocus(Qt::TabFocusReason);
    ui::GridEditor::Loading skip(*m_taxEditor);
    msfgCustomer->setRow(0);
}

// ---- Text fields

// Typing stops at the limit: every key that types a character (Enter and Ctrl+letter too) but
// Backspace, and but a key that replaces enough of a selection. Tab only moves on.
bool frmCustomer::typingLimit(QObject* watched, QKeyEvent* key) {
    auto* box = static_cast<QLineEdit*>(watched);
    const Qt::KeyboardModifiers mods = key->modifiers();
    const bool ctrlLetter = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) &&
                            key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z;
    const int typed = ctrlLetter ? 1 + key->key() - Qt::Key_A : ui::vbKeyAscii(*key);
    if (typed == 0 || typed == ui::vbKeyBack || typed == ui::vbKeyTab) return false;
    const bool shortName = box == txtShortName;
    const int limit = shortName ? 10 : 6;
    if (box->text().length() - box->selectedText().length() < limit) return false;
    QApplication::beep();
    setStatus(shortName ? "The Short Name must be 10 characters or less."
                        : "The Territory must be 6 characters or less.");
    return true;
}

void frmCustomer::buildTextChecks() {
    for (QLineEdit* box : {txtEmail1, txtEmail2})
        ui::LeaveGuard::addValidator(box, this, [box] {
            if (box->text().trimmed().isEmpty() || modGeneral::IsValid_Email(box->text()))
                return true;
            box->selectAll();
            return false;
        });
    connect(txtTerritory, &QLineEdit::textEdited, this, [this] { m_bolTerritoryTyped = true; });
    ui::LeaveGuard::addValidator(txtTerritory, this, [this] { return txtTerritory_Validate(); });
}

// Every leaving, edited or not (the boxes carry the window's event filter for their hints).
void frmCustomer::lostFocus(QObject* watched) {
    if (watched == txtName && txtShortName->text().trimmed().isEmpty())
        txtShortName->setText(txtName->text().left(10));
    if ((watched == txtPhone || watched == mebPhone) &&
        !static_cast<QLineEdit*>(watched)->text().isEmpty())
        lblPhone->setStyleSheet(QString());
}

bool frmCustomer::txtTerritory_Validate() {
    const QString territory = txtTerritory->text().trimmed();
    if (territory.isEmpty() || !m_bolTerritoryTyped) return true;
    if (!g_rsDefaults.isOpen() || g_rsDefaults.eof() ||
        g_rsDefaults.value("mdTerritory").toInt() != 1)
        return true;
    if (modGeneral::Valid_Territory(territory)) return true;
    modGeneral::Invalid_TerritoryBox();
    txtTerritory->setText(storedText("cuTerritory"));
    txtTerritory->selectAll();
    // Putting the stored territory back is a change like a typed one.
    m_bolCustChanged = true;
    m_bolTerritoryTyped = true;
    return false;
}
