// The page handlers of the company defaults window and the showing of the row on the pages.
#include "frmDefaults.h"

#include "modGeneral.h"

#include "editbox/TeskEditbox.h"
#include "platform/runtime/Error.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Colors.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <cmath>

namespace configure {

namespace {

// Ties the controls on the pages to the row's columns or to per-user settings, applies the rules
// between dependent controls, and shows a loaded row. Edits change the window's copy of the row,
// while user settings are saved at once. Display_QuoteDefaults holds m_bolLoading set while it
// fills the controls, and the OnLoading mode given to bindFlag or bindList says what a handler
// still does during that time. Rules that empty a dependent control also write its column, since
// the control's own signal may not come or may be ignored. The picking slip and order confirmation
// pages share their code through one table of twin controls.
const QString kApp = QStringLiteral("Corvanel\\Bravanto");

// A check box's value as the row holds it: 0 unticked, 1 ticked, 2 greyed.
int checkValue(const QCheckBox* box) {
    switch (box->checkState()) {
    case Qt::Unchecked:
        return 0;
    case Qt::Checked:
        return 1;
    default:
        return 2;
    }
}

void setCheckValue(QCheckBox* box, int value) {
    // A stored value such as 3 raises an error instead of being shown as some state. Within
    // Display_QuoteDefaults that error ends the filling of the pages at this point.
    if (value < 0 || value > 2) throw runtime::Error::standard(380); // invalid property value
    box->setCheckState(value == 0   ? Qt::Unchecked
                       : value == 1 ? Qt::Checked
                                    : Qt::PartiallyChecked);
}

void setListIndex(QComboBox* list, int index) {
    // -1 means no entry and is allowed, so a list of three accepts -1 to 2. QComboBox itself would
    // quietly show nothing for a higher index.
    if (index < -1 || index >= list->count()) throw runtime::Error::standard(380);
    list->setCurrentIndex(index);
}

// A list shown as not in use: no entry, disabled.
void blank(QComboBox* list) {
    // Sends index -1 to the list's handler, so a write function given to bindList must expect it.
    list->setCurrentIndex(-1);
    list->setEnabled(false);
}

void selectPrinter(QComboBox* list, const QString& name) {
    // A printer that is not in the list gives -1 and shows as no choice. During loading the
    // printer lists' handlers are skipped, so the row keeps the stored name.
    list->setCurrentIndex(name.trimmed().isEmpty() ? -1 : list->findText(name, Qt::MatchExactly));
}

void saveUserSetting(const char* section, const char* key, const QString& value) {
    // Takes effect immediately and does not pass through the row, so it does not wait for the
    // window to close.
    settings::saveSetting(kApp, QLatin1String(section), QLatin1String(key), value);
}

QString trueFalse(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

// Changes only the copy of the row and does not mark it changed. A caller that records an edit
// needs markChanged as well, directly or through a control's handler.
void frmDefaults::writeColumn(const char* column, const QVariant& value) {
    m_row.setValue(QLatin1String(column), value);
}

// Outside loading the four modes act alike: mark, write, then apply the rule. While loading, Runs
// still does all of that, Skips does nothing, WriteOnly leaves out the rule, and NoWrite applies
// the rule without marking or writing.
void frmDefaults::bindFlag(QCheckBox* box, const char* column, OnLoading loading,
                           std::function<void(bool)> rule) {
    // stateChanged and not toggled, because a move between ticked and greyed changes the stored
    // value from 1 to 2 while the box counts as checked in both states.
    connect(box, &QCheckBox::stateChanged, this, [=, this](int) {
        const bool ticked = box->checkState() != Qt::Unchecked;
        if (m_bolLoading && loading == OnLoading::Skips) return;
        if (!m_bolLoading || loading != OnLoading::NoWrite) {
            markChanged();
            if (column) writeColumn(column, checkValue(box));
        }
        if (m_bolLoading && loading == OnLoading::WriteOnly) return;
        if (rule) rule(ticked);
    });
}

// Only Skips makes a difference here; with another mode the handler marks and writes during
// loading too.
void frmDefaults::bindList(QComboBox* list, OnLoading loading, std::function<void(int)> write) {
    connect(list, &QComboBox::currentIndexChanged, this, [=, this](int index) {
        if (m_bolLoading && loading == OnLoading::Skips) return;
        markChanged();
        write(index);
    });
}

void frmDefaults::connectHandlers() {
    using L = OnLoading;
    // 0 General Settings
    const QList<QPair<QComboBox*, const char*>> statuses = {
        {cboOpen, "qdStatusOpen"},     {cboWon, "qdStatusWon"},
        {cboLost, "qdStatusLost"},     {cboExpire, "qdStatusExpire"},
        {cboRevise, "qdStatusRevise"}, {cboOnHold, "qdStatusOnHold"}};
    for (const auto& [list, column] : statuses)
        bindList(list, L::Runs, [=, this](int index) {
            // The entry's data is stored, not its position; Return_ListIndex turns the stored id
            // back into a position when the row is shown. No entry leaves the column as it is.
            if (index >= 0) writeColumn(column, list->itemData(index).toInt());
        });
    connect(lmeExpire, &TeskEditbox::Change, this, [this] { markChanged(); });
    // Typing only marks the change; the number reaches the row when the box is left, so half-typed
    // values are not stored.
    ui::LeaveGuard::addValidator(lmeExpire, this, [this] {
        leaveNumber(lmeExpire, "qdDaysExpire");
        return true;
    });
    connect(chkShipToLoc, &QCheckBox::toggled, this, [this](bool ticked) {
        lmeShipToLoc->setEnabled(ticked);
        // A per-user setting without a column, which is why the row is not marked as changed.
        saveUserSetting("General", "ShipToLoc", trueFalse(ticked));
    });
    ui::LeaveGuard::addValidator(lmeShipToLoc, this, [this] {
        saveUserSetting("General", "ShipToLocText", lmeShipToLoc->text().trimmed());
        return true;
    });

    // 1 Auto Number
    bindFlag(chkQuote, "anQuote", L::NoWrite, [this](bool t) { ruleQuote(t); });
    connect(lmePrefix, &TeskEditbox::Change, this, [this] { markChanged(); });
    ui::LeaveGuard::addValidator(lmePrefix, this, [this] {
        writeColumn("anQuotePrefix", lmePrefix->text().trimmed());
        Show_NextNumber();
        return true;
    });
    connect(lmeNumber, &TeskEditbox::Change, this, [this] { markChanged(); });
    ui::LeaveGuard::addValidator(lmeNumber, this, [this] { return leaveQuoteNumber(); });
    bindList(cboLength, L::Runs, [this](int index) {
        if (index < 0) return;
        // Stores the number shown in the entry, not its position; the display finds the entry
        // again by that text.
        writeColumn("anNumLength", cboLength->itemText(index).toInt());
        Show_NextNumber();
    });
    bindFlag(chkRevision, "anRevision", L::NoWrite, [this](bool t) {
        ruleRevision(t);
        Show_Example();
    });
    for (int i = 0; i < 2; ++i)
        connect(optRevision[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Both buttons signal when the choice moves, and only the one switched on may write
            // its number.
            if (!on) return;
            markChanged();
            writeColumn("anRevSequence", i);
            Show_Example();
        });
    bindList(cboSeparator, L::Runs, [this](int index) {
        // Here the position itself is the stored value, so the order of the list's entries must
        // not change.
        if (index >= 0) writeColumn("anRevSeparator", index);
        Show_Example();
    });

    // 2 Customer (code boxes: frmDefaults_codes.cpp)
    bindList(cboCustType, L::Runs, [this](int index) {
        if (index >= 0) writeColumn("cuCustType", index);
    });

    // 3 Item
    connect(chkPriceList, &QCheckBox::toggled, this,
            [](bool ticked) { saveUserSetting("Items", "SAPriceList", ticked ? "1" : "0"); });
    connect(cboInactive, &QPushButton::clicked, this,
            [this] { chooseColour(cboInactive, "idInactiveItemColour"); });
    connect(cboSale, &QPushButton::clicked, this,
            [this] { chooseColour(cboSale, "idSaleItemColour"); });

    // 4 Financial
    connect(chkCalculate, &QCheckBox::toggled, this, [this](bool ticked) {
        if (m_bolLoading) return;
        markChanged();
        saveUserSetting("ConnectInfo", "AutoCalc", trueFalse(ticked));
    });
    bindFlag(chkBasePrice, "mdCurrentPrice", L::Runs);
    // Skipped during loading because Display_QuoteDefaults sets up the price list box itself.
    bindFlag(chkPLDefault, "mdUsePLDef", L::Skips, [this](bool t) { rulePLDefault(t); });

    // 5 Credit Check
    bindFlag(chkCredit, "ccDoCredit", L::Skips, [this](bool t) { ruleCredit(t); });
    bindFlag(chkARInvoice, "ccARInvoice", L::Skips);
    bindFlag(chkARReceipt, "ccARReceipt", L::Skips);
    bindFlag(chkOEOrder, "ccOEOrder", L::Skips);
    bindFlag(chkCreditAuto, "ccCreditAuto", L::Skips);

    // 6 Miscellaneous Options
    bindFlag(chkSSplit, "mdHideSSplit", L::Runs);
    bindFlag(chkCustItem, "mdShowCustItem", L::Skips);
    bindFlag(chkDiscount, "mdHideDiscount", L::Runs);
    bindFlag(chkLeadTime, "mdLeadTime", L::Runs);
    bindFlag(chkTranComm, "mdTranComm", L::Runs);
    bindFlag(chkCopyComIn, "mdCopyComIn", L::Runs);
    bindFlag(chkLocDetail, "mdLocDetail", L::Runs);
    bindFlag(chkExpireLock, "mdExpireLock", L::Runs, [this](bool t) { ruleExpireLock(t); });
    bindList(cboExpireLock, L::Runs, [this](int index) {
        if (index >= 0) writeColumn("mdExpLockType", index);
    });
    // WriteOnly keeps ruleTerritory from showing its message each time a row with territories is
    // loaded.
    bindFlag(chkTerritory, "mdTerritory", L::WriteOnly, [this](bool t) { ruleTerritory(t); });
    bindFlag(chkTerrRequired, "mdTerrRequired", L::Runs);

    // 7 Transfer Settings, 8 WMS, 11 Back Orders
    bindFlag(chkUseQuoteNum, "anUseQuoteNum", L::Skips);
    bindFlag(chkTransSecurity, "mdTransSecurity", L::Skips);
    bindFlag(chkPORequired, "mdPORequired", L::Skips);
    bindFlag(chkDLRange, "mdUseDLRange", L::Skips, [this](bool t) { ruleDLRange(t); });
    bindList(cboRange, L::Skips, [this](int index) {
        // The -1 sent by blank is ignored here, so ruleDLRange writes the 0 itself.
        if (index >= 0) writeColumn("mdEachLoc", index);
    });
    bindFlag(chkChecklist, "mdChecklist", L::Skips, [this](bool t) { ruleChecklist(t); });
    bindList(cboPrinter, L::Skips, [this](int index) {
        // Printers are kept by name and not by position, so a different order of the list does no
        // harm. No entry stores an empty name.
        writeColumn("mdPrintName", index >= 0 ? cboPrinter->itemText(index) : QString());
    });
    connect(chkUnitPriceTransfer, &QCheckBox::toggled, this, [this](bool ticked) {
        if (!m_bolLoading) saveUserSetting("Transfer", "UnitPrice", trueFalse(ticked));
    });
    connect(chkItemLoc, &QCheckBox::toggled, this, [this](bool ticked) {
        if (!m_bolLoading) saveUserSetting("Transfer", "ItemLocation", trueFalse(ticked));
    });
    bindFlag(chkWMS, "mdToWMS", L::Skips);
    bindFlag(chkQtyVerify, "mdQtyVerify", L::Skips, [this](bool t) { ruleQtyVerify(t); });
    bindFlag(chkBackOrder, "mdBackOrder", L::Skips);

    // 9 and 10 Automatic reports
    bindFlag(chkPickingSlip, "mdPickingSlip", L::Skips,
             [this](bool t) { reportAllowed(eFRpPickingSlip, t); });
    bindFlag(chkConfirmation, "mdConfirmation", L::Skips,
             [this](bool t) { reportAllowed(eFRpConfirmation, t); });
    for (int i = 0; i < 2; ++i) {
        connect(optPickSlip[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // During loading the choice only shows what is stored; reportChoice would clear the
            // columns that belong to the other choice.
            if (on && !m_bolLoading) reportChoice(eFRpPickingSlip, i);
        });
        connect(optConfirm[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !m_bolLoading) reportChoice(eFRpConfirmation, i);
        });
    }
    bindList(cboPickingSlip, L::Skips, [this](int index) {
        writeColumn("mdPSPrintName", index >= 0 ? cboPickingSlip->itemText(index) : QString());
    });
    bindList(cboConfirmation, L::Skips, [this](int index) {
        writeColumn("mdOCPrintName", index >= 0 ? cboConfirmation->itemText(index) : QString());
    });
    bindFlag(chkAutoPS, "mdAutoPS", L::Skips);
    bindFlag(chkPSReprint, "mdPSReprint", L::Skips);
    bindFlag(chkAutoOC, "mdAutoOC", L::Skips);
    bindFlag(chkOCReprint, "mdOCReprint", L::Skips);
    bindList(cboPSSplit, L::Skips, [this](int index) {
        if (index >= 0) writeColumn("mdPSSplit", index);
    });
    const QList<QPair<TeskEditbox*, const char*>> reports = {{lmeAPPickSlip, "mdAPPickSlipRpt"},
                                                             {lmeAPConfirm, "mdAPConfirmRpt"}};
    for (const auto& [box, column] : reports) {
        // Entering the box starts a new edit, as in the code boxes.
        box->installEventFilter(this);
        connect(box, &TeskEditbox::Change, this, [this] {
            markChanged();
            m_bolValueChanged = true;
        });
        connect(box, &TeskEditbox::KeyDown, this, [this, box = box](int& key, int&) {
            if (key == 116) browseReport(box == lmeAPPickSlip ? eFRpPickingSlip : eFRpConfirmation);
        });
        ui::LeaveGuard::addValidator(box, this, [this, box = box, column = column] {
            // The name is stored as typed, without a check. An untouched box writes nothing.
            if (m_bolValueChanged) writeColumn(column, box->text().trimmed());
            return true;
        });
    }
    connect(gkbAPPickSlip, &QPushButton::clicked, this, [this] { browseReport(eFRpPickingSlip); });
    connect(gkbAPConfirm, &QPushButton::clicked, this, [this] { browseReport(eFRpConfirmation); });

    // 12 Optional Fields
    bindFlag(chkOptFields, "mdUseOptFields", L::Runs, [this](bool t) { ruleOptFields(t); });
    bindFlag(chkOptFieldsOE, "mdOptFieldsOE", L::Runs);
    bindFlag(chkOptFieldsAR, "mdOptFieldsAR", L::Runs);
    bindFlag(chkOptFieldsIC, "mdOptFieldsIC", L::Runs);

    // Tree and OK. A page is chosen once a click, on another node or on the node chosen already,
    // and by the keys; the window's own choice of a node (showFrame) is silent. A click on
    // another node has chosen it as the button went down.
    tvwDefault->viewport()->installEventFilter(this);
    connect(tvwDefault, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
        // With node A current, a click on A changes no current item, so it is handled here. A
        // click on B was handled by currentItemChanged, and as B is not the node at the press it
        // is passed over here.
        if (node == m_nodeAtPress) tvwDefault_NodeClick(node);
    });
    connect(tvwDefault, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { tvwDefault_NodeClick(node); });
    connect(tvwDefault, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* node) { tvwDefault_Expand(node); });
    // Closing leads through queryUnload, where the row is written; there is no separate save on
    // this button.
    connect(gkbOK, &QPushButton::clicked, this, [this] { close(); });
}

// ---- Numbers typed into boxes

void frmDefaults::leaveNumber(TeskEditbox* box, const char* column) {
    bool ok = false;
    const double typed = box->text().trimmed().toDouble(&ok);
    const DefaultsColumn* described = defaultsColumn(QLatin1String(column));
    // With the lower limit, 255 is taken and 256 is refused. The test comes before rounding, so
    // 255.4 is refused as well.
    const double limit = described->type == adodb::DataType::SmallInt ? 255 : 2147483647;
    // What the column cannot hold is not taken: the box shows the row's value again.
    if (!ok || typed < 0 || typed > limit) {
        box->setText(m_row.value(QLatin1String(column)).toString());
        return;
    }
    // Fractions are rounded, halves to the even neighbour in the default rounding mode: 2.5 is
    // stored as 2 and 3.5 as 4.
    writeColumn(column, qlonglong(std::nearbyint(typed)));
}

// Writes the new number first and checks it afterwards, so the previous value is kept to undo the
// write.
bool frmDefaults::leaveQuoteNumber() {
    const QVariant before = m_row.value(QStringLiteral("anQuoteNum"));
    leaveNumber(lmeNumber, "anQuoteNum");
    Show_NextNumber();
    // Short-circuits on an unchanged number, so the conflict check and its message come only after
    // a real change.
    if (m_row.value(QStringLiteral("anQuoteNum")) == before || Check_AutoNumber()) return true;
    // A number that would be handed out again is not taken; the user stays in the box.
    writeColumn("anQuoteNum", before);
    // Brings the shown next number back in line with the restored row. The box itself keeps the
    // refused number, selected for retyping.
    Show_NextNumber();
    lmeNumber->HighlightText();
    return false;
}

// ---- Rules

void frmDefaults::ruleQuote(bool ticked) {
    // The casts give the list one element type; with mixed widget pointers the loop's initializer
    // list could not be deduced.
    for (QWidget* w : {static_cast<QWidget*>(lblPrefix), static_cast<QWidget*>(lblNumber),
                       static_cast<QWidget*>(lblLength), static_cast<QWidget*>(lblNext2),
                       static_cast<QWidget*>(lblNext), static_cast<QWidget*>(lmePrefix),
                       static_cast<QWidget*>(lmeNumber), static_cast<QWidget*>(cboLength)})
        w->setEnabled(ticked);
}

// Changes only whether the controls are enabled. The stored sequence and separator survive an
// untick and apply again after the next tick.
void frmDefaults::ruleRevision(bool ticked) {
    for (QWidget* w : {static_cast<QWidget*>(optRevision[0]), static_cast<QWidget*>(optRevision[1]),
                       static_cast<QWidget*>(lblSeparator), static_cast<QWidget*>(cboSeparator),
                       static_cast<QWidget*>(lblExample), static_cast<QWidget*>(lblExample2)})
        w->setEnabled(ticked);
}

void frmDefaults::rulePLDefault(bool ticked) {
    lmeDefaultPL->setEnabled(ticked);
    gkbDefaultPL->setEnabled(ticked);
    if (ticked) return;
    lmeDefaultPL->setText(QString());
    lblDefPLDesc->setText(QString());
    // Needed besides emptying the box, because a code box stores its text only when it is left.
    writeColumn("mdDefaultPL", QString());
}

// Ticks or unticks the four dependent boxes along with the main one, so it must not run while a
// row is loaded: it would replace the stored choices.
void frmDefaults::ruleCredit(bool ticked) {
    lblDoCheck->setEnabled(ticked);
    for (QCheckBox* box : {chkARInvoice, chkARReceipt, chkOEOrder, chkCreditAuto}) {
        box->setEnabled(ticked);
        // Each box that changes here fires its own bindFlag handler, and that is what writes its
        // column.
        box->setChecked(ticked);
    }
}

void frmDefaults::ruleExpireLock(bool ticked) {
    if (ticked) {
        cboExpireLock->setEnabled(true);
        // Takes the type from the row. After an untick the row holds 0, so unticking and ticking
        // again selects the first entry, whatever was chosen before.
        setListIndex(cboExpireLock, m_row.number("mdExpLockType"));
        return;
    }
    blank(cboExpireLock);
    // blank sends -1, which the list's handler does not store, so the reset is written here.
    writeColumn("mdExpLockType", 0);
}

void frmDefaults::ruleTerritory(bool ticked) {
    if (ticked) {
        chkTerrRequired->setEnabled(true);
        ui::MsgBox(QStringLiteral("Valid Territory data needs to be in your database.\r\n"
                                  "This data can be entered from the 'Configure - Territory "
                                  "Validation'\r\nmenu item on the Main Quote form.\r\n\r\n"
                                  "Please contact Corvanel if this error occurs frequently."),
                   ui::vbOKOnly | ui::vbInformation, QStringLiteral("Validation Data Required"));
        return;
    }
    chkTerrRequired->setChecked(false);
    chkTerrRequired->setEnabled(false);
    // The box signals only if it was ticked; this write sets the column to 0 in the other case
    // too.
    writeColumn("mdTerrRequired", 0);
}

void frmDefaults::ruleDLRange(bool ticked) {
    if (ticked) {
        // Opens the checklist box but not the printer list, which waits for ruleChecklist.
        chkChecklist->setEnabled(true);
        cboRange->setEnabled(true);
        setListIndex(cboRange, m_row.number("mdEachLoc"));
        return;
    }
    // If it was ticked, this runs ruleChecklist as well. The printer is still blanked below for
    // the case where no signal comes.
    chkChecklist->setChecked(false);
    chkChecklist->setEnabled(false);
    blank(cboPrinter);
    blank(cboRange);
    writeColumn("mdEachLoc", 0);
    writeColumn("mdPrintName", QString());
}

void frmDefaults::ruleChecklist(bool ticked) {
    if (ticked) {
        // The list opens without a choice; a printer is stored once the user picks one.
        cboPrinter->setEnabled(true);
        return;
    }
    blank(cboPrinter);
    writeColumn("mdPrintName", QString());
}

void frmDefaults::ruleQtyVerify(bool ticked) {
    // Ticking only makes back orders available and leaves the box as it stands; unticking also
    // clears it and its column.
    chkBackOrder->setEnabled(ticked);
    if (ticked) return;
    chkBackOrder->setChecked(false);
    writeColumn("mdBackOrder", 0);
}

void frmDefaults::ruleOptFields(bool ticked) {
    for (QCheckBox* box : {chkOptFieldsAR, chkOptFieldsIC, chkOptFieldsOE}) {
        // Ticking the main box leaves the module boxes unchanged, while unticking clears them.
        if (!ticked) box->setChecked(false);
        box->setEnabled(ticked);
    }
    if (ticked) return;
    // Written for the three columns regardless of signals, since a module box that was already
    // unticked sends none.
    for (const char* column : {"mdOptFieldsAR", "mdOptFieldsIC", "mdOptFieldsOE"})
        writeColumn(column, 0);
}

namespace {

// The twin controls of one report page and their columns.
struct ReportControls {
    // Points to two buttons: 0 stands for the program's own report, 1 for a report file named in
    // the report box.
    QRadioButton** options;
    QCheckBox* autoPrint;
    QComboBox* printer;
    QCheckBox* reprint;
    TeskEditbox* report;
    QPushButton* browse;
    // Holds 0 for no choice, otherwise the button's index plus 1.
    const char* choice;
    const char* autoColumn;
    const char* reprintColumn;
    const char* printerColumn;
    const char* reportColumn;
};

// These three controls belong to the first choice only; the report box and its browse button
// belong to the second.
void setOwnReportControls(const ReportControls& c, bool enabled) {
    c.autoPrint->setEnabled(enabled);
    c.printer->setEnabled(enabled);
    c.reprint->setEnabled(enabled);
}

} // namespace

// Expands inside the member functions, where the control names resolve to the window's members. A
// page other than the picking slip gets the order confirmation set, so callers must pass one of
// these two.
#define REPORT_CONTROLS(page)                                                                      \
    ((page) == eFRpPickingSlip                                                                     \
         ? ReportControls{optPickSlip, chkAutoPS, cboPickingSlip, chkPSReprint, lmeAPPickSlip,     \
                          gkbAPPickSlip, "mdUseAPPickSlip", "mdAutoPS", "mdPSReprint",             \
                          "mdPSPrintName", "mdAPPickSlipRpt"}                                      \
         : ReportControls{optConfirm, chkAutoOC, cboConfirmation, chkOCReprint, lmeAPConfirm,      \
                          gkbAPConfirm, "mdUseAPConfirm", "mdAutoOC", "mdOCReprint",               \
                          "mdOCPrintName", "mdAPConfirmRpt"})

// Ticking opens just the two choices, and for the picking slip the split list; the other controls
// wait for reportChoice. Unticking empties the page's controls and resets their columns.
void frmDefaults::reportAllowed(int page, bool ticked) {
    const ReportControls c = REPORT_CONTROLS(page);
    for (int i = 0; i < 2; ++i)
        c.options[i]->setEnabled(ticked);
    if (page == eFRpPickingSlip) {
        lblPSSlpit->setEnabled(ticked);
        if (ticked) {
            cboPSSplit->setEnabled(true);
            setListIndex(cboPSSplit, m_row.number("mdPSSplit"));
        } else {
            blank(cboPSSplit);
        }
    }
    if (ticked) return;
    for (int i = 0; i < 2; ++i) {
        // Keeps the toggled handlers out while the buttons are reset in code.
        const QSignalBlocker quiet(c.options[i]);
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusiveness
        // is lifted for the moment and put back afterwards.
        c.options[i]->setAutoExclusive(false);
        c.options[i]->setChecked(false);
        c.options[i]->setAutoExclusive(true);
    }
    c.autoPrint->setChecked(false);
    c.reprint->setChecked(false);
    blank(c.printer);
    setOwnReportControls(c, false);
    c.report->setText(QString());
    c.report->setEnabled(false);
    c.browse->setEnabled(false);
    // 0 is read back as neither button chosen.
    writeColumn(c.choice, 0);
    writeColumn(c.autoColumn, 0);
    writeColumn(c.reprintColumn, 0);
    writeColumn(c.printerColumn, QString());
    writeColumn(c.reportColumn, QString());
    if (page == eFRpPickingSlip) writeColumn("mdPSSplit", 0);
}

void frmDefaults::reportChoice(int page, int index) {
    const ReportControls c = REPORT_CONTROLS(page);
    markChanged();
    // Index 1, the second button, is stored as 2, and the display goes back with value - 1.
    writeColumn(c.choice, index + 1);
    if (index == 0) {
        setOwnReportControls(c, true);
        c.browse->setEnabled(false);
        c.report->setText(QString());
        c.report->setEnabled(false);
        // The two choices exclude each other in the row too: the first drops the report name, the
        // second drops the printer and both print flags.
        writeColumn(c.reportColumn, QString());
        return;
    }
    c.browse->setEnabled(true);
    c.report->setEnabled(true);
    c.autoPrint->setChecked(false);
    c.reprint->setChecked(false);
    // Blanked before the controls are disabled as a group, because disabling alone would leave the
    // old printer showing.
    blank(c.printer);
    setOwnReportControls(c, false);
    writeColumn(c.autoColumn, 0);
    writeColumn(c.reprintColumn, 0);
    writeColumn(c.printerColumn, QString());
}

void frmDefaults::browseReport(int page) {
    const ReportControls c = REPORT_CONTROLS(page);
    const bool pickSlip = page == eFRpPickingSlip;
    // Only the picking slip remembers its folder; the order confirmation dialog starts at the root
    // each time.
    QString start = pickSlip ? settings::getSetting(kApp, "AutoReport", "PickSlip") : QString();
    if (start.trimmed().isEmpty()) start = QStringLiteral("/");
    const QString chosen = ui::showOpen(
        this,
        pickSlip ? QStringLiteral("Select the Sage Accpac Picking Slip Report")
                 : QStringLiteral("Select the Sage Accpac Order Confirmation Report"),
        QStringLiteral("Crystal Report Files (*.rpt)|*.rpt|All Files(*.*)|*.*"), start);
    // A cancelled dialog leaves the stored name and the remembered folder alone.
    if (chosen.isEmpty()) return;
    const QFileInfo file(chosen);
    // Only the file name goes into the box and the row: "/reports/slip.rpt" gives "slip.rpt". The
    // folder "/reports" is kept as a user setting, for the picking slip alone.
    c.report->setText(file.fileName().trimmed());
    writeColumn(c.reportColumn, file.fileName().trimmed());
    if (pickSlip) saveUserSetting("AutoReport", "PickSlip", file.absolutePath().trimmed());
}

#undef REPORT_CONTROLS

void frmDefaults::chooseColour(QPushButton* swatch, const char* column) {
    markChanged();
    const QColor start = swatch->property("colour").value<QColor>();
    std::optional<QColor> chosen;
    // A chooser supplied by the context takes the place of the dialog; both paths leave chosen
    // empty when no colour was picked.
    if (m_context.chooseColour) {
        chosen = m_context.chooseColour(start);
    } else {
        const QColor picked = QColorDialog::getColor(start, this);
        if (picked.isValid()) chosen = picked;
    }
    // A cancelled dialog changes nothing.
    if (!chosen) return;
    // The property, not the style sheet, is what the next opening reads as its starting colour.
    swatch->setProperty("colour", *chosen);
    swatch->setStyleSheet(QStringLiteral("background-color: %1").arg(chosen->name()));
    // Stored as the decimal text of the OLE colour number, not in the "#rrggbb" form the style
    // sheet uses.
    writeColumn(column, QString::number(ui::toOleColor(*chosen)));
}

// ---- Showing the row on the pages

void frmDefaults::Display_QuoteDefaults() {
    // Set before the first control is touched, so that handlers can tell this filling from a
    // user's edit.
    m_bolLoading = true;
    reporter(m_context).run(QStringLiteral("frmDefaults.Display_QuoteDefaults"), [&] {
        // Without a row the pages stay as they are, and the error goes to the reporter.
        if (!m_row.isLoaded())
            throw runtime::Error(3021, QStringLiteral("No company settings row was found."));
        const DefaultsRow& r = m_row;
        // A greyed box counts as ticked.
        auto ticked = [](const QCheckBox* box) { return box->checkState() != Qt::Unchecked; };
        auto check = [&](QCheckBox* box, const char* column) {
            // A null column leaves the control in its present state; the other helpers below treat
            // null in the same way.
            if (!r.isNull(column)) setCheckValue(box, r.number(column));
        };
        auto index = [&](QComboBox* list, const char* column) {
            if (!r.isNull(column)) setListIndex(list, r.number(column));
        };
        auto text = [&](TeskEditbox* box, const char* column) {
            if (!r.isNull(column)) box->setText(r.value(column).toString());
        };
        auto option = [&](QRadioButton** buttons, const char* column) {
            const int value = r.isNull(column) ? 0 : r.value(column).toString().toInt();
            // Values other than 1 and 2, null included, leave both buttons as they are.
            if (value == 1 || value == 2) buttons[value - 1]->setChecked(true);
        };

        check(chkQuote, "anQuote");
        // Called outright because the box sends no signal when its state does not change: a stored
        // 0 on an unticked box would leave the number controls enabled.
        ruleQuote(ticked(chkQuote));
        text(lmePrefix, "anQuotePrefix");
        text(lmeNumber, "anQuoteNum");
        // Searches by text, so a stored 6 selects the entry "6". A length without an entry shows
        // none and is not written back.
        cboLength->setCurrentIndex(cboLength->findText(QString::number(r.number("anNumLength"))));
        Show_NextNumber();
        check(chkRevision, "anRevision");
        ruleRevision(ticked(chkRevision));
        if (!r.isNull("anRevSequence")) {
            const int sequence = r.number("anRevSequence");
            // The value indexes a two-element array on the next line, so anything but 0 and 1 must
            // stop here.
            if (sequence != 0 && sequence != 1) throw runtime::Error::standard(380);
            optRevision[sequence]->setChecked(true);
        }
        index(cboSeparator, "anRevSeparator");
        Show_Example();

        const QList<QPair<QComboBox*, const char*>> statuses = {
            {cboOpen, "qdStatusOpen"},     {cboWon, "qdStatusWon"},
            {cboLost, "qdStatusLost"},     {cboExpire, "qdStatusExpire"},
            {cboRevise, "qdStatusRevise"}, {cboOnHold, "qdStatusOnHold"}};
        for (const auto& [list, column] : statuses)
            list->setCurrentIndex(Return_ListIndex(r.number(column)));
        text(lmeExpire, "qdDaysExpire");
        text(lmeLocation, "qdLocation");
        lblLocDesc->setText(" " + modGeneral::Return_LocationName(m_context, r.text("qdLocation")));

        check(chkSSplit, "mdHideSSplit");
        check(chkCustItem, "mdShowCustItem");
        check(chkUseQuoteNum, "anUseQuoteNum");
        check(chkTransSecurity, "mdTransSecurity");
        check(chkPORequired, "mdPORequired");
        check(chkQtyVerify, "mdQtyVerify");
        chkBackOrder->setEnabled(chkQtyVerify->checkState() == Qt::Checked);
        check(chkBackOrder, "mdBackOrder");

        check(chkDLRange, "mdUseDLRange");
        index(cboRange, "mdEachLoc");
        check(chkChecklist, "mdChecklist");
        check(chkWMS, "mdToWMS");
        selectPrinter(cboPrinter, r.value("mdPrintName").toString());

        check(chkPickingSlip, "mdPickingSlip");
        check(chkAutoPS, "mdAutoPS");
        check(chkPSReprint, "mdPSReprint");
        selectPrinter(cboPickingSlip, r.value("mdPSPrintName").toString());
        option(optPickSlip, "mdUseAPPickSlip");
        text(lmeAPPickSlip, "mdAPPickSlipRpt");
        if (!ticked(chkPickingSlip)) {
            lblPSSlpit->setEnabled(false);
            // Only the display is emptied. The split list's handler is skipped while loading, so
            // the row keeps its value.
            blank(cboPSSplit);
        } else {
            index(cboPSSplit, "mdPSSplit");
        }
        check(chkConfirmation, "mdConfirmation");
        check(chkAutoOC, "mdAutoOC");
        check(chkOCReprint, "mdOCReprint");
        selectPrinter(cboConfirmation, r.value("mdOCPrintName").toString());
        option(optConfirm, "mdUseAPConfirm");
        text(lmeAPConfirm, "mdAPConfirmRpt");

        // Follows the same dependencies as ruleDLRange but leaves the columns alone, because the
        // handlers of these controls are skipped during loading.
        if (!ticked(chkDLRange)) {
            blank(cboRange);
            chkChecklist->setChecked(false);
            chkChecklist->setEnabled(false);
        }
        // Must follow the block above, which may just have unticked the checklist.
        if (!ticked(chkChecklist)) blank(cboPrinter);

        const QList<QPair<int, QCheckBox*>> reportPages = {{eFRpPickingSlip, chkPickingSlip},
                                                           {eFRpConfirmation, chkConfirmation}};
        for (const auto& [page, allow] : reportPages) {
            QRadioButton** options = page == eFRpPickingSlip ? optPickSlip : optConfirm;
            QCheckBox* autoPrint = page == eFRpPickingSlip ? chkAutoPS : chkAutoOC;
            QComboBox* printer = page == eFRpPickingSlip ? cboPickingSlip : cboConfirmation;
            QCheckBox* reprint = page == eFRpPickingSlip ? chkPSReprint : chkOCReprint;
            QWidget* report =
                page == eFRpPickingSlip ? static_cast<QWidget*>(lmeAPPickSlip) : lmeAPConfirm;
            QWidget* browse = page == eFRpPickingSlip ? gkbAPPickSlip : gkbAPConfirm;
            const bool allowed = ticked(allow);
            // At most one of own and erp is true, as the buttons exclude each other. With neither
            // chosen, the print controls and the report box are both disabled.
            const bool own = allowed && options[0]->isChecked();
            const bool erp = allowed && options[1]->isChecked();
            options[0]->setEnabled(allowed);
            options[1]->setEnabled(allowed);
            autoPrint->setEnabled(own);
            reprint->setEnabled(own);
            if (own)
                printer->setEnabled(true);
            else
                blank(printer);
            report->setEnabled(erp);
            browse->setEnabled(erp);
        }

        check(chkBasePrice, "mdCurrentPrice");
        check(chkPLDefault, "mdUsePLDef");
        if (!ticked(chkPLDefault)) {
            lmeDefaultPL->setEnabled(false);
            gkbDefaultPL->setEnabled(false);
        } else {
            // The price list is shown only while its use is ticked; otherwise the box is disabled
            // without being filled.
            lmeDefaultPL->setText(r.text("mdDefaultPL"));
            lblDefPLDesc->setText(
                " " + modGeneral::Return_PriceListDesc(m_context, lmeDefaultPL->text()));
        }

        check(chkDiscount, "mdHideDiscount");
        check(chkOptFields, "mdUseOptFields");
        const bool useOptFields = ticked(chkOptFields);
        for (QCheckBox* box : {chkOptFieldsAR, chkOptFieldsIC, chkOptFieldsOE})
            box->setEnabled(useOptFields);
        // With the main box unticked the module columns are not shown, even if they hold a tick.
        if (useOptFields) {
            check(chkOptFieldsAR, "mdOptFieldsAR");
            check(chkOptFieldsIC, "mdOptFieldsIC");
            check(chkOptFieldsOE, "mdOptFieldsOE");
        }
        // Comes after the stored ticks are shown, so that what the ERP requires can overrule them.
        // The version strings must be known by now.
        forceOptionalFields(m_strOEVersion, chkOptFieldsOE, "mdOptFieldsOE",
                            &frmDefaults::Required_OptionalOE52, &frmDefaults::Required_OptFieldOE);
        forceOptionalFields(m_strARVersion, chkOptFieldsAR, "mdOptFieldsAR",
                            &frmDefaults::Required_OptionalAR52, &frmDefaults::Required_OptFieldAR);
        forceOptionalFields(m_strICVersion, chkOptFieldsIC, "mdOptFieldsIC",
                            &frmDefaults::Required_OptionalIC52, &frmDefaults::Required_OptFieldIC);

        check(chkLeadTime, "mdLeadTime");
        check(chkLocDetail, "mdLocDetail");
        check(chkCopyComIn, "mdCopyComIn");
        check(chkTranComm, "mdTranComm");
        check(chkExpireLock, "mdExpireLock");
        index(cboExpireLock, "mdExpLockType");
        // The list's handler does not store -1, so the column keeps its type although the list
        // looks empty.
        if (!ticked(chkExpireLock)) blank(cboExpireLock);
        check(chkTerritory, "mdTerritory");
        chkTerrRequired->setEnabled(ticked(chkTerritory));
        if (ticked(chkTerritory)) check(chkTerrRequired, "mdTerrRequired");

        check(chkCredit, "ccDoCredit");
        check(chkARInvoice, "ccARInvoice");
        check(chkARReceipt, "ccARReceipt");
        check(chkOEOrder, "ccOEOrder");
        check(chkCreditAuto, "ccCreditAuto");
        // The controls are enabled directly and not through ruleCredit, which would tick the four
        // boxes and hide what was stored.
        const bool credit = ticked(chkCredit);
        for (QWidget* w : {static_cast<QWidget*>(lblDoCheck), static_cast<QWidget*>(chkARInvoice),
                           static_cast<QWidget*>(chkARReceipt), static_cast<QWidget*>(chkOEOrder),
                           static_cast<QWidget*>(chkCreditAuto)})
            w->setEnabled(credit);

        // Comes from the user's settings and not from the row; a user without the setting gets a
        // ticked box.
        chkCalculate->setChecked(
            readsTrue(settings::getSetting(kApp, "ConnectInfo", "AutoCalc", "True")));
    });
    // An error above never leaves the flag set: later changes must be kept.
    m_bolLoading = false;
}

} // namespace configure
