#include "frmQuota.h"

#include "Finders.h"
#include "common/QuoteDb.h"
#include "frmInfo.h"
#include "modGeneral.h"

#include "editbox/GridEditbox.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Recordset.h"
#include "platform/erp/Session.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/ButtonStyle.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Keys.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

namespace configure {

namespace {

using adodb::DataType;

const TableDef kCustQuota = {"CustQuota",
                             "QuotaID",
                             {{"AccpacID", DataType::Text, 20},
                              {"qaStart", DataType::Date, 0},
                              {"qaEnd", DataType::Date, 0},
                              {"qaValue", DataType::Double, 0},
                              {"qaUsed", DataType::Double, 0},
                              {"qaFilled", DataType::Date, 0},
                              {"qaUserEnter", DataType::Text, 20},
                              {"qaDateEnter", DataType::Date, 0}},
                             true};
enum QuotaField { fAccpacID = 0, fStart, fEnd, fValue, fUsed, fFilled, fUserEnter, fDateEnter };

const TableDef kCateQuota = {"CateQuota",
                             "CatQuotaID",
                             {{"Category", DataType::Text, 15},
                              {"DrawDown", DataType::Double, 0},
                              {"UserEnter", DataType::Text, 20},
                              {"DateEnter", DataType::Date, 0}},
                             true};
enum CategoryField { fCategory = 0, fDrawDown, fCatUser, fCatDate };
constexpr int kDescCol = 1;

bool isDateField(int field) {
    return field == fStart || field == fEnd || field == fFilled;
}

QDate asDate(const QVariant& value) {
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
    if (value.typeId() == QMetaType::QDate) return value.toDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

// A date as the date box leaves it (the system's short date), or in ISO form.
QDate typedDate(const QString& text) {
    QDate d = QLocale().toDate(text.trimmed(), runtime::shortDatePattern());
    if (!d.isValid()) d = QDate::fromString(text.trimmed(), Qt::ISODate);
    return d;
}

QString plainNumber(const QVariant& value) {
    return value.isNull() ? QString() : QString::number(value.toDouble(), 'g', 15);
}

// A refused text leaves the cell as it was, and the move goes on.
bool keepCell(ui::FlexGrid& grid, int row, int col, QString& text) {
    text = grid.TextMatrix(row, col);
    return true;
}

} // namespace

QString frmQuota::Display_Date(const QVariant& value) {
    const QDate d = asDate(value);
    if (!d.isValid() || d < QDate(1900, 1, 1)) return QString();
    return runtime::shortDate(d);
}

frmQuota::frmQuota(Context context, QString customer, QWidget* parent)
    : ui::ClosingDialog(parent), m_APCust(customer.trimmed()), m_context(std::move(context)) {
    setObjectName(QStringLiteral("frmQuota"));
    common::setWindowReporter(*this, reporter(m_context));
    setWindowTitle(QStringLiteral("Configuration - Quota Information"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(
        new QLabel(QStringLiteral("Configure and Maintain the Quota information."), this));
    sstQuota = new QTabWidget(this);
    outer->addWidget(sstQuota);

    auto* catPage = new QWidget;
    auto* catLayout = new QVBoxLayout(catPage);
    flgCat = new ui::FlexGrid(catPage);
    flgCat->setObjectName(QStringLiteral("flgCat"));
    flgCat->setCols(3);
    flgCat->setRows(1);
    flgCat->setFixedRows(1);
    flgCat->setFixedCols(0);
    flgCat->setFormatString(QStringLiteral("<Category            |< Description") +
                            QString(53, u' ') + QStringLiteral("|<Draw Down        "));
    catLayout->addWidget(flgCat);
    sstQuota->addTab(catPage, QStringLiteral("Ca&tegories"));

    auto* custPage = new QWidget;
    auto* custLayout = new QGridLayout(custPage);
    custLayout->addWidget(new QLabel(QStringLiteral("Customer Number"), custPage), 0, 0);
    lmeCustomer = new TeskEditbox(custPage);
    lmeCustomer->setObjectName(QStringLiteral("lmeCustomer"));
    lmeCustomer->setEditType(TeskEditbox::Uppercase);
    custLayout->addWidget(lmeCustomer, 0, 1);
    gkbSearch = new QPushButton(QStringLiteral("..."), custPage);
    gkbSearch->setToolTip(QStringLiteral("Customer Finder"));
    gkbCustomer = new QPushButton(QStringLiteral("i"), custPage);
    gkbCustomer->setToolTip(QStringLiteral("View Customer Details"));
    custLayout->addWidget(gkbSearch, 0, 2);
    custLayout->addWidget(gkbCustomer, 0, 3);
    lblCompany = new QLabel(custPage);
    lblCompany->setFrameShape(QFrame::Panel);
    custLayout->addWidget(lblCompany, 1, 1, 1, 3);
    flgQuota = new ui::FlexGrid(custPage);
    flgQuota->setObjectName(QStringLiteral("flgQuota"));
    flgQuota->setCols(5);
    flgQuota->setRows(1);
    flgQuota->setFixedRows(1);
    flgQuota->setFixedCols(0);
    // Every column shows in the grid's width, in the window's type.
    flgQuota->setFormatString(QStringLiteral(
        "<Start Date        |<End Date        |>Quota          |>Used          |<Date Filled    "));
    flgQuota->setMinimumSize(489, 241);
    custLayout->addWidget(flgQuota, 2, 0, 1, 5);
    sstQuota->addTab(custPage, QStringLiteral("C&ustomers"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    gkbSame = new QPushButton(QStringLiteral("Add Sa&me"), this);
    gkbAdd = new QPushButton(QStringLiteral("&Add New"), this);
    gkbSave = new QPushButton(QStringLiteral("&Save"), this);
    gkbClose = new QPushButton(QStringLiteral("&Close"), this);
    for (QPushButton* b : {gkbSame, gkbAdd, gkbSave, gkbClose})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    ui::setButtonStyle(*this, m_context.winXP);

    // The dates are typed: no calendar, and F5 does nothing in them.
    const ui::GridColumn date{.editType = TeskEditbox::DateSys};
    const ui::GridColumn number{
        .editType = TeskEditbox::Numeric, .decimals = 2, .alignRight = true};
    m_quotaEditor =
        new ui::GridEditor(*flgQuota, {date, date, number, number, date}, editbox::gridEditor());
    m_quotaEditor->setColumnArrows(true);
    m_quotas = new RowGrid(m_context, *flgQuota, *m_quotaEditor, kCustQuota,
                           {fStart, fEnd, fValue, fUsed, fFilled},
                           QStringLiteral("frmQuota.Save_QuotaInfo"), this);
    m_quotas->setDisplay([](int field, const QVariant& value) {
        return isDateField(field) ? Display_Date(value) : plainNumber(value);
    });
    m_quotaEditor->setValidator([this](int row, int col, QString& text) {
        static const int fields[] = {fStart, fEnd, fValue, fUsed, fFilled};
        const int field = fields[col];
        const QString typed = text.trimmed();
        QVariant value;
        if (field == fFilled && typed.isEmpty())
            value = runtime::missingDate(); // shown blank, stored as a date
        else if (!typedValue(isDateField(field), typed, value,
                             QStringLiteral("frmQuota.flgQuota_LeaveCell")))
            return keepCell(*flgQuota, row, col, text);
        m_quotas->setValue(row, field, value);
        text = isDateField(field) ? Display_Date(value) : plainNumber(value);
        gkbSave->setEnabled(true);
        return true;
    });

    m_catEditor = new ui::GridEditor(*flgCat,
                                     {{.editType = TeskEditbox::Uppercase,
                                       .finder = true,
                                       .toolTip = QStringLiteral("Accpac Category finder")},
                                      {.locked = true, .markCurrent = true},
                                      {.editType = TeskEditbox::Numeric, .decimals = 2}},
                                     editbox::gridEditor());
    m_catEditor->setColumnArrows(true);
    m_categories =
        new RowGrid(m_context, *flgCat, *m_catEditor, kCateQuota, {fCategory, -1, fDrawDown},
                    QStringLiteral("frmQuota.Save_QuotaInfo"), this);
    // A new row left without a category is dropped, never written.
    m_categories->setDropWhen(
        [](const TableRow& row) { return RowGrid::shown(row.values[fCategory]).isEmpty(); });
    m_categories->setDisplay([](int field, const QVariant& value) {
        return field == fDrawDown ? plainNumber(value) : RowGrid::shown(value);
    });
    m_catEditor->setValidator([this](int row, int col, QString& text) {
        if (col == 0) {
            const QString code = text.trimmed().toUpper();
            if (!modGeneral::Check_Category(m_context, code)) return false;
            m_categories->setValue(row, fCategory, code);
            flgCat->setTextMatrix(row, kDescCol, modGeneral::Return_CategoryDesc(m_context, code));
            text = code;
        } else {
            QVariant drawDown;
            if (!typedValue(false, text.trimmed(), drawDown,
                            QStringLiteral("frmQuota.flgCat_LeaveCell")))
                return keepCell(*flgCat, row, col, text);
            m_categories->setValue(row, fDrawDown, drawDown);
            text = text.trimmed();
        }
        gkbSave->setEnabled(true);
        return true;
    });
    // A chosen category goes on to its description, which commits it (checked once more).
    connect(m_catEditor, &ui::GridEditor::FinderClicked, this, [this](int row, int) {
        const ErpFinderPick pick = findErp(m_context, {ErpFinderKind::Category, {}, {}});
        if (pick.code.isEmpty()) return;
        m_catEditor->editor()->setText(pick.code);
        gkbSave->setEnabled(true);
        m_catEditor->editCell(row, kDescCol);
    });
    // Tab stops on every column, the description's too; past a row's ends the tab is saved and
    // the focus leaves the grid.
    for (ui::GridEditor* editor : {m_quotaEditor, m_catEditor}) {
        RowGrid* rows = editor == m_quotaEditor ? m_quotas : m_categories;
        editor->setTabRule(editor->everyColumnRule([rows] { return int(rows->rows().size()); }));
        connect(editor, &ui::GridEditor::LeaveGrid, this,
                [this, editor](bool backward) { leaveGrid(*editor, backward); });
    }
    // The commands take the focus without leaving the cell: each commits the cell itself and
    // goes on, also past a refused category or date.
    for (ui::GridEditor* editor : {m_quotaEditor, m_catEditor})
        for (QWidget* command : {gkbSave, gkbAdd, gkbSame, gkbClose})
            editor->keepEditingFor(command);
    // The first keystroke that changes a cell's value allows a save.
    // (The date box's hint, laid into an empty box as it takes the focus, is no change.)
    for (ui::GridEditor* editor : {m_quotaEditor, m_catEditor})
        connect(editor, &ui::GridEditor::EditChange, this, [this, editor] {
            const ui::FlexGrid& grid = editor->grid();
            QString typed = editor->editor()->text().trimmed();
            if (typed == runtime::shortDatePattern()) typed.clear();
            if (grid.Row() >= 1 && typed != grid.TextMatrix(grid.Row(), grid.Col()).trimmed())
                gkbSave->setEnabled(true);
        });

    connect(lmeCustomer, &TeskEditbox::Change, this, [this] { m_valueChanged = true; });
    ui::LeaveGuard::addValidator(lmeCustomer, this, [this] {
        if (!m_valueChanged) return true;
        m_valueChanged = false;
        if (Choose_Customer(lmeCustomer->text())) return true;
        lmeCustomer->setText(m_APCust);
        lmeCustomer->HighlightText();
        return false;
    });
    // F5 opens the customer finder; Enter checks the number and goes on to the finder button,
    // Shift+Enter back to the tabs.
    connect(lmeCustomer, &TeskEditbox::KeyDown, this, [this](int& key, int& shift) {
        if (key == 116) gkbSearch->click();
        if (key != 13 || !ui::LeaveGuard::validate(lmeCustomer)) return;
        if (shift == 1)
            sstQuota->tabBar()->setFocus(Qt::BacktabFocusReason);
        else
            gkbSearch->setFocus();
    });
    connect(gkbSearch, &QPushButton::clicked, this, [this] {
        const ErpFinderPick pick = findErp(m_context, {ErpFinderKind::Customer, {}, {}});
        if (!pick.code.isEmpty() && Choose_Customer(pick.code)) lmeCustomer->setText(m_APCust);
        m_valueChanged = false;
    });
    connect(gkbCustomer, &QPushButton::clicked, this, [this] {
        frmInfo card(m_context, m_APCust, this);
        ui::showModal(card);
    });
    connect(sstQuota, &QTabWidget::currentChanged, this, &frmQuota::tabChanged);
    for (int tab : {tabCategories, tabCustomers})
        sstQuota->widget(tab)->installEventFilter(this);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lmeCustomer, gkbSearch, gkbCustomer, gkbSame, gkbAdd,
                                         gkbSave, gkbClose, sstQuota->tabBar()})
        w->installEventFilter(this);
    // A category row entered can be removed.
    connect(flgCat, &ui::FlexGrid::EnterCell, this, [this] {
        if (m_tab == tabCategories && flgCat->Row() >= 1) gkbSame->setEnabled(true);
    });
    connect(gkbSame, &QPushButton::clicked, this, &frmQuota::gkbSame_Click);
    connect(gkbAdd, &QPushButton::clicked, this, &frmQuota::gkbAdd_Click);
    connect(gkbSave, &QPushButton::clicked, this, [this] { Save_QuotaInfo(m_tab); });
    connect(gkbClose, &QPushButton::clicked, this, &QDialog::close);

    Get_QuotaCategory();
    if (m_APCust.isEmpty()) {
        enableCustomer(false);
        sstQuota->setCurrentIndex(tabCategories);
        tabChanged(tabCategories);
    } else {
        lmeCustomer->setText(m_APCust);
        m_valueChanged = false;
        lblCompany->setText(" " + modGeneral::Return_AccPacName(m_context, m_APCust));
        enableCustomer(true);
        sstQuota->setCurrentIndex(tabCustomers);
        Get_QuotaCustomer();
    }
    gkbSave->setEnabled(false);
}

// The typed text as the field's date or number; one that is none (an empty one too) is
// reported as the conversion's failure.
bool frmQuota::typedValue(bool date, const QString& typed, QVariant& value,
                          const QString& procedure) {
    return reporter(m_context).run(procedure, false, [&] {
        bool ok = false;
        if (date) {
            const QDate d = typedDate(typed);
            ok = d.isValid();
            value = d;
        } else {
            value = typed.toDouble(&ok);
        }
        if (!ok) throw runtime::Error::standard(runtime::errTypeMismatch);
        return true;
    });
}

void frmQuota::enableCustomer(bool chosen) {
    flgQuota->setEnabled(chosen);
    gkbCustomer->setEnabled(chosen);
}

void frmQuota::tabChanged(int tab) {
    if (tab != m_tab) {
        // What was typed on the tab left is written first, a refused category dropped (its row
        // keeps the one it had); then a refused category brings that tab back to its cell. A
        // write that fails is told and the tab goes.
        ui::GridEditor* editor = m_tab == tabCustomers ? m_quotaEditor : m_catEditor;
        if (editor->isEditing()) returnOnRefusal(*editor);
        RowGrid* rows = rowsOf(m_tab);
        const qsizetype before = rows->rows().size();
        rows->saveAll();
        // A new row whose category was refused goes with the save: there is no cell to go to.
        if (std::exchange(m_bolReturnToCell, false) && rows->rows().size() == before) {
            {
                const QSignalBlocker quiet(sstQuota);
                sstQuota->setCurrentIndex(m_tab);
            }
            editor->editCell(m_intReturnRow, m_intReturnCol);
            return;
        }
        if (m_tab == tabCategories) {
            // The categories are left with no row current.
            ui::GridEditor::Loading parking(*m_catEditor);
            m_catEditor->unmark();
            m_catEditor->hideEditor();
            flgCat->setRow(0);
        }
    }
    m_tab = tab;
    gkbSame->setText(tab == tabCustomers ? QStringLiteral("Add Sa&me") : QStringLiteral("&Remove"));
    gkbSame->setEnabled(false);
}

// Commits the cell being edited for a command that goes on: a refused text is dropped, and the
// next tab change comes back to the cell.
void frmQuota::returnOnRefusal(ui::GridEditor& editor) {
    const int row = editor.grid().Row(), col = editor.grid().Col();
    if (editor.commitOrDrop()) return;
    m_bolReturnToCell = true;
    m_intReturnRow = row;
    m_intReturnCol = col;
}

void frmQuota::leaveGrid(ui::GridEditor& editor, bool backward) {
    Save_QuotaInfo(m_tab);
    {
        ui::GridEditor::Loading moving(editor);
        editor.hideEditor();
        editor.grid().setRow(0);
    }
    QWidget* next = nullptr;
    if (backward) {
        next = m_tab == tabCategories     ? static_cast<QWidget*>(sstQuota)
               : gkbCustomer->isEnabled() ? gkbCustomer
                                          : gkbSearch;
    } else {
        for (QPushButton* b : {gkbSame, gkbAdd, gkbSave, gkbClose})
            if (!next && b->isEnabled()) next = b;
    }
    next->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

// Row 1 of a tab's grid, its first cell being edited; a grid without rows takes the focus itself.
void frmQuota::enterFirstRow(int tab) {
    ui::GridEditor* editor = tab == tabCustomers ? m_quotaEditor : m_catEditor;
    if (!rowsOf(tab)->rows().isEmpty() && editor->editCell(1, 0)) return;
    editor->grid().setFocus(Qt::TabFocusReason);
}

// Tab and Shift+Tab from the customer box, the buttons and the tabs, in the window's order.
bool frmQuota::eventFilter(QObject* watched, QEvent* event) {
    // The page of the tab shown goes as the tab changes: the cell being typed in is committed
    // while it is still there (hidden, its editor would be put away with the text).
    if (event->type() == QEvent::Hide && isVisible() && watched == sstQuota->widget(m_tab)) {
        ui::GridEditor* editor = m_tab == tabCustomers ? m_quotaEditor : m_catEditor;
        if (editor->isEditing()) returnOnRefusal(*editor);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return ui::ClosingDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const ui::TabKey tabKey = ui::tabKey(*key);
    const bool backtab = tabKey == ui::TabKey::Backward;
    const bool tab = tabKey == ui::TabKey::Forward;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Any other key on a push button is its click.
    if (auto* button = qobject_cast<QPushButton*>(watched); button && ui::clicksButton(*key)) {
        button->click();
        return true;
    }
    if (watched == sstQuota->tabBar() && enter && key->modifiers() == Qt::ShiftModifier) {
        gkbClose->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    if (watched == sstQuota->tabBar() && (tab || enter)) {
        if (m_tab == tabCustomers)
            lmeCustomer->setFocus(Qt::TabFocusReason);
        else
            enterFirstRow(tabCategories);
        return true;
    }
    if (!tab && !backtab) return false;
    const auto enabled = [](std::initializer_list<QWidget*> widgets) -> QWidget* {
        for (QWidget* w : widgets)
            if (w->isEnabled()) return w;
        return nullptr;
    };
    QWidget* to = nullptr;
    bool firstRow = false;
    if (watched == sstQuota->tabBar()) to = gkbClose; // Shift+Tab
    // Forward too: with Ctrl held the toolkit would turn the tabs instead.
    if (watched == lmeCustomer)
        to = backtab ? static_cast<QWidget*>(sstQuota->tabBar()) : gkbSearch;
    if (watched == gkbSearch) {
        if (backtab)
            to = lmeCustomer;
        else if (gkbCustomer->isEnabled())
            to = gkbCustomer;
        else if (flgQuota->isEnabled())
            firstRow = true;
        else
            to = enabled({gkbSame, gkbAdd});
    }
    if (watched == gkbCustomer) {
        if (backtab)
            to = gkbSearch;
        else
            firstRow = true;
    }
    if (watched == gkbSame) {
        if (backtab)
            firstRow = true;
        else
            to = enabled({gkbAdd, gkbSave, gkbClose});
    }
    if (watched == gkbAdd) {
        if (!backtab)
            to = enabled({gkbSave, gkbClose});
        else if (gkbSame->isEnabled())
            to = gkbSame;
        else if (m_tab == tabCategories || flgQuota->isEnabled())
            firstRow = true;
        else
            to = sstQuota->tabBar();
    }
    if (watched == gkbSave) {
        if (!backtab)
            to = gkbClose;
        else if (!(to = enabled({gkbAdd, gkbSame})))
            firstRow = true;
    }
    if (watched == gkbClose) to = backtab ? enabled({gkbSave, gkbAdd}) : sstQuota->tabBar();
    if (firstRow) {
        enterFirstRow(m_tab);
        return true;
    }
    if (!to) return false;
    to->setFocus(backtab ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

void frmQuota::Get_QuotaCustomer() {
    QList<TableRow> rows;
    reporter(m_context).run(QStringLiteral("frmQuota.Get_QuotaCustomer"), [&] {
        adodb::Recordset rs = quotedb::open(
            m_context.database(),
            {QStringLiteral("sprCustQuota"),
             QStringLiteral("SELECT * FROM CustQuota WHERE AccpacID = ? ORDER BY qaStart"),
             {{QStringLiteral("APID"), DataType::Text, 20, m_APCust}}});
        rows = RowReader::read(kCustQuota, rs);
    });
    m_quotas->setRows(rows);
    gkbSame->setEnabled(!rows.isEmpty());
    if (rows.isEmpty())
        ui::MsgBox(QStringLiteral("There is currently no Quota for the selected customer.\r\n"
                                  "Add a Quota or select a new customer."),
                   ui::vbOKOnly | ui::vbExclamation, QStringLiteral("No Quota"));
}

void frmQuota::Get_QuotaCategory() {
    QList<TableRow> rows;
    reporter(m_context).run(QStringLiteral("frmQuota.Get_QuotaCategory"), [&] {
        adodb::Recordset rs = quotedb::open(
            m_context.database(), {QStringLiteral("sprCateQuota"),
                                   QStringLiteral("SELECT * FROM CateQuota ORDER BY CatQuotaID"),
                                   {}});
        rows = RowReader::read(kCateQuota, rs);
    });
    m_categories->setRows(rows);
    for (int r = 1; r <= rows.size(); ++r)
        flgCat->setTextMatrix(r, kDescCol,
                              modGeneral::Return_CategoryDesc(
                                  m_context, RowGrid::shown(rows[r - 1].values[fCategory])));
}

// The cell being edited is committed first; a refused text is dropped and the row, keeping
// what it held, is written all the same.
bool frmQuota::Save_QuotaInfo(int tab) {
    (tab == tabCustomers ? m_quotaEditor : m_catEditor)->commitOrDrop();
    return rowsOf(tab)->saveAll();
}

bool frmQuota::Choose_Customer(const QString& customer) {
    const QString trimmed = customer.trimmed();
    if (!modGeneral::Check_APCustNumber(m_context, trimmed)) return false;
    // The quota being edited is written before another customer's replace it, without a
    // question.
    m_quotas->saveAll();
    m_APCust = trimmed;
    lblCompany->setText(" " + modGeneral::Return_AccPacName(m_context, m_APCust));
    enableCustomer(true);
    Get_QuotaCustomer();
    return true;
}

void frmQuota::gkbAdd_Click() {
    const QString procedure = QStringLiteral("frmQuota.gkbAdd_Click");
    (m_tab == tabCustomers ? m_quotaEditor : m_catEditor)->commitOrDrop();
    if (!rowsOf(m_tab)->saveAll(procedure)) return;
    const QString user = m_context.erpSession().userId();
    const QDate today = QDate::currentDate();
    if (m_tab == tabCustomers) {
        // A quota belongs to a customer.
        if (m_APCust.isEmpty()) {
            ui::MsgBox(QStringLiteral("Please select a customer before adding a Quota."),
                       ui::vbOKOnly | ui::vbExclamation, QStringLiteral("No Customer"));
            return;
        }
        TableRow quota;
        quota.values = {m_APCust, QVariant(), QVariant(), 0.0, 0.0, QVariant(), user, today};
        const int row = m_quotas->addRow(quota);
        // Stored at once; its cells stay blank until typed in.
        if (!m_quotas->saveRow(row, procedure)) return;
        flgQuota->setTextMatrix(row, 2, QString());
        flgQuota->setTextMatrix(row, 3, QString());
        m_quotaEditor->editCell(row, 0);
        gkbSame->setEnabled(true);
    } else {
        TableRow category;
        category.values = {QString(), 1.0, user, today};
        const int row = m_categories->addRow(category);
        m_catEditor->editCell(row, 0);
    }
}

void frmQuota::gkbSame_Click() {
    if (m_tab == tabCustomers) {
        // The last quota again, one year later, its figure a whole number; nothing used yet.
        const QString procedure = QStringLiteral("frmQuota.gkbSame_Click");
        if (m_quotas->rows().isEmpty()) return;
        // A row left that cannot be written is told and stays pending; the copy goes on.
        m_quotaEditor->commitOrDrop();
        m_quotas->saveAll(procedure);
        const TableRow& from = m_quotas->rows().last();
        TableRow next;
        next.values = QVariantList(kCustQuota.fields.size());
        next.values[fAccpacID] = m_APCust;
        for (int field : {int(fStart), int(fEnd)})
            if (asDate(from.values[field]).isValid())
                next.values[field] = asDate(from.values[field]).addYears(1);
        next.values[fValue] = runtime::round(runtime::toNumber(from.values[fValue]));
        next.values[fUsed] = 0.0;
        next.values[fUserEnter] = m_context.erpSession().userId();
        next.values[fDateEnter] = QDate::currentDate();
        const int added = m_quotas->addRow(next);
        m_quotas->saveRow(added, procedure);
        flgQuota->setTextMatrix(added, 3, QString()); // nothing used yet, shown blank
        // The copy is entered from the title row: a row left unwritten is not tried again.
        {
            ui::GridEditor::Loading moving(*m_quotaEditor);
            m_quotaEditor->hideEditor();
            flgQuota->setRow(0);
        }
        m_quotaEditor->editCell(added, 0);
        return;
    }
    const int row = flgCat->Row();
    if (row < 1 || row > m_categories->rows().size()) return;
    m_catEditor->hideEditor(); // what was typed goes with the row
    const int key = m_categories->rows()[row - 1].key;
    if (key != 0 && !reporter(m_context).run(QStringLiteral("frmQuota.gkbSame_Click"), [&] {
            quotedb::execute(
                m_context.database(),
                quotedb::text(QStringLiteral("DELETE FROM CateQuota WHERE CatQuotaID = ?"),
                              {{QStringLiteral("CatQuotaID"), DataType::Integer, 0, key}}));
        }))
        return;
    // The others keep what was typed in them.
    QList<TableRow> rows = m_categories->rows();
    rows.removeAt(row - 1);
    m_categories->setRows(rows);
    for (int r = 1; r <= rows.size(); ++r)
        flgCat->setTextMatrix(r, kDescCol,
                              modGeneral::Return_CategoryDesc(
                                  m_context, RowGrid::shown(rows[r - 1].values[fCategory])));
    gkbSame->setEnabled(false);
}

// However the window closes, what was typed is written without a question.
bool frmQuota::queryUnload(int) {
    m_categories->saveBeforeClosing();
    m_quotas->saveBeforeClosing();
    return true;
}

} // namespace configure
