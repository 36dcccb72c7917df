#include "frmVEVovado.h"

#include "SQLFinder.h"

#include "common/ErrorReporting.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The finder library's boxes.
const common::Reporter& finderReporter(adodb::Connection* connection) {
    static adodb::Connection* current = nullptr;
    current = connection;
    static const common::Reporter reporter(
        common::ReporterStyle{QStringLiteral("Bravanto Error"), QString(),
                              QStringLiteral("Sage Accpac Error"), false, true},
        [] { return static_cast<erp::Session*>(nullptr); }, [] { return current; });
    return reporter;
}

} // namespace

frmVEVovado::frmVEVovado(adodb::Connection& connection, int engine, int kind, QWidget* parent)
    : QDialog(parent), m_connection(connection), m_intEngine(engine), m_intKind(kind) {
    setObjectName(QStringLiteral("frmVEVovado"));
    setWindowTitle(QStringLiteral("Bravanto - User Finder"));
    lblSearch = new QLabel(QStringLiteral("User Name"), this);
    ui::placeTwips(*lblSearch, 120, 165, 1200, 255);
    txtSearch = new TeskEditbox(this);
    txtSearch->setEditType(TeskEditbox::Uppercase);
    ui::placeTwips(*txtSearch, 1320, 120, 3000, 315);
    lvwResults = new QTableWidget(0, 2, this);
    lvwResults->setHorizontalHeaderLabels({QStringLiteral("User Name"), QStringLiteral("User ID")});
    lvwResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwResults->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwResults->verticalHeader()->hide();
    lvwResults->horizontalHeader()->setStretchLastSection(true);
    ui::placeTwips(*lvwResults, 120, 540, 5400, 3000);
    gkbSelect = new QPushButton(QStringLiteral("&Select"), this);
    ui::placeTwips(*gkbSelect, 3360, 3660, 975, 375);
    gkbCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    ui::placeTwips(*gkbCancel, 4440, 3660, 975, 375);
    for (QPushButton* b : {gkbSelect, gkbCancel})
        b->setAutoDefault(false);
    ui::resizeTwips(*this, 5640, 4150);
    setFixedSize(size());

    connect(txtSearch, &QLineEdit::textChanged, this, [this] { Search(); });
    connect(lvwResults, &QTableWidget::cellDoubleClicked, this, [this] { Select(); });
    connect(gkbSelect, &QPushButton::clicked, this, [this] { Select(); });
    connect(gkbCancel, &QPushButton::clicked, this, [this] { reject(); });
    Search();
}

void frmVEVovado::Search() {
    finderReporter(&m_connection).run(QStringLiteral("frmVEVovado.Search"), [&] {
        lvwResults->setRowCount(0);
        if (m_intKind != eMSUsers) return;
        adodb::Recordset rs = m_connection.query(
            QStringLiteral("SELECT UserID, UserName FROM Users WHERE UserName LIKE ? "
                           "ORDER BY UserName"),
            {txtSearch->text().trimmed() + QChar('%')});
        for (; !rs.eof(); rs.moveNext()) {
            const int row = lvwResults->rowCount();
            lvwResults->insertRow(row);
            lvwResults->setItem(row, 0, new QTableWidgetItem(rs.field(1).toString()));
            lvwResults->setItem(row, 1, new QTableWidgetItem(QString::number(rs.field(0).toInt())));
        }
        if (lvwResults->rowCount() > 0) lvwResults->selectRow(0);
    });
}

void frmVEVovado::Select() {
    const int row = lvwResults->currentRow();
    if (row < 0 || !lvwResults->item(row, 1)) return;
    m_lngPicked = lvwResults->item(row, 1)->text().toLong();
    accept();
}
