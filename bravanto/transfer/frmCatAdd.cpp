/*
 * Keeps the list of customers in table CatAdd, with additions and removals handled at different
 * times. An added customer goes into the list widget and m_added, and is written only when
 * queryUnload calls saveAdditions. Removing a stored customer deletes its row at once, while
 * removing an unsaved one only drops it from m_added. After a removal the list is rebuilt from the
 * table plus m_added, so both must stay in step with what is shown.
 */
#include "frmCatAdd.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_settings.h"

#include "platform/runtime/Null.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "roravado/BV_APF.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

quotedb::Param customerParam(const QString& number) {
    return {"CustNum", adodb::DataType::Text, 20, number};
}

} // namespace

frmCatAdd::frmCatAdd(QWidget* parent) : ui::ClosingDialog(parent) {
    setObjectName("frmCatAdd");
    setWindowTitle("Category Additions");
    resize(276, 192);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Customers requiring 'SCL' during transfer.", this), 0, 0, 1, 3);
    gkbAdd = new QPushButton("+", this);
    gkbAdd->setToolTip("Add");
    gkbRemove = new QPushButton("-", this);
    gkbRemove->setToolTip("Remove");
    gkbRemove->setEnabled(false);
    grid->addWidget(gkbAdd, 1, 1);
    grid->addWidget(gkbRemove, 1, 2);
    lstCustomers = new QListWidget(this);
    grid->addWidget(lstCustomers, 2, 0, 1, 3);
    gkbOK = new QPushButton("O&K", this);
    grid->addWidget(gkbOK, 3, 2);
    connect(gkbAdd, &QPushButton::clicked, this, [this] { gkbAdd_Click(); });
    connect(gkbRemove, &QPushButton::clicked, this, [this] { gkbRemove_Click(); });
    connect(gkbOK, &QPushButton::clicked, this, [this] { accept(); });
    // A line chosen by the mouse or by the arrow keys; not the Add command's own moves.
    connect(lstCustomers, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_bolSelecting) lstCustomers_Click();
    });
    // Called anew at each Add, so a replacement assigned after construction takes effect.
    customerFinder = [] {
        BV_APF finder;
        finder.FindAP_Customer(currentSession(), modGeneral::kAppName, g_bolWinXP, eCustNone);
        return finder.Result1().trimmed();
    };
    Load_CustNumber();
}

// Reverses lineFor by cutting at the first blank: "1200 - Acme" gives "1200". Add and Remove both
// identify a customer by this text, so a change to the line format must be made in both functions.
QString frmCatAdd::numberOf(const QString& line) {
    return line.section(' ', 0, 0).trimmed();
}

QString frmCatAdd::lineFor(const QString& number) {
    return number.trimmed() + " - " + modGeneral::Return_AccPacName(number.trimmed()).trimmed();
}

void frmCatAdd::Load_CustNumber() {
    ui::HourglassGuard wait;
    lstCustomers->clear();
    modGeneral::reporter().run(QStringLiteral("frmCatAdd.Load_CustNumber"), [&] {
        adodb::Recordset rs = quotedb::open(quotedb::text("SELECT CustNum FROM CatAdd"));
        for (; !rs.eof(); rs.moveNext())
            lstCustomers->addItem(lineFor(runtime::toText(rs.value("CustNum"))));
    });
    // Additions not stored yet stay listed.
    for (const QString& number : m_added)
        lstCustomers->addItem(lineFor(number));
}

void frmCatAdd::lstCustomers_Click() {
    gkbRemove->setEnabled(!lstCustomers->selectedItems().isEmpty());
}

void frmCatAdd::gkbAdd_Click() {
    ui::HourglassGuard wait;
    const QString number = customerFinder ? customerFinder().trimmed() : QString();
    if (number.isEmpty()) return;
    // Restored on the early return as well as at the end. While it is set, moving the current row
    // does not reach lstCustomers_Click, so the Remove button keeps its state.
    const QScopedValueRollback selecting(m_bolSelecting, true);
    for (int i = 0; i < lstCustomers->count(); ++i) {
        // A customer already listed, stored or not, is only made current; this keeps m_added free
        // of duplicates.
        if (numberOf(lstCustomers->item(i)->text()) != number) continue;
        lstCustomers->setCurrentRow(i);
        return;
    }
    // The search walks the selection down the list: a number not listed leaves its last line
    // selected, and the new line is added below it.
    if (lstCustomers->count() > 0) lstCustomers->setCurrentRow(lstCustomers->count() - 1);
    lstCustomers->addItem(lineFor(number));
    m_added << number;
}

void frmCatAdd::gkbRemove_Click() {
    QListWidgetItem* item = lstCustomers->currentItem();
    if (!item) return;
    if (ui::MsgBox("Are you sure that you want to permanently\r\ndelete the current customer?",
                   ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2,
                   "Delete Customer") != ui::vbYes)
        return;
    const QString number = numberOf(item->text());
    // A count of 0 means the number was not waiting in m_added, so it came from the table and its
    // row is deleted. Otherwise the table is left alone.
    if (m_added.removeAll(number) == 0)
        modGeneral::reporter().run(QStringLiteral("frmCatAdd.gkbRemove_Click"), [&] {
            quotedb::execute(
                quotedb::text("DELETE FROM CatAdd WHERE (CustNum=?)", {customerParam(number)}));
        });
    // Rebuilding the list drops the selection, so Remove stays off until a line is chosen again.
    gkbRemove->setEnabled(false);
    Load_CustNumber();
}

void frmCatAdd::saveAdditions() {
    if (m_saved || m_added.isEmpty()) return;
    // Set before the write, so a second call returns at once.
    m_saved = true;
    modGeneral::reporter().run(QStringLiteral("frmCatAdd.Form_QueryUnload"), [&] {
        adodb::Transaction t(quoteConnection());
        for (const QString& number : m_added) {
            adodb::Recordset rs = quotedb::open(quotedb::text(
                "SELECT CustNum FROM CatAdd WHERE (CustNum=?)", {customerParam(number)}));
            // The number may have been stored since the list was loaded; it is skipped rather than
            // inserted twice.
            if (!rs.eof()) continue;
            quotedb::execute(
                quotedb::text("INSERT INTO CatAdd (CustNum) VALUES (?)", {customerParam(number)}));
        }
        t.commit();
        // Reached only after the commit, so an exception earlier leaves m_added as it was.
        m_added.clear();
    });
}

// The result is not looked at: additions are stored whatever its value.
bool frmCatAdd::queryUnload(int) {
    saveAdditions();
    return true;
}
