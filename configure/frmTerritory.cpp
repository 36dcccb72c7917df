#include "frmTerritory.h"

#include "common/QuoteDb.h"

#include "editbox/GridEditbox.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ButtonStyle.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace configure {

namespace {

using adodb::DataType;

const TableDef kTerrVal = {"TerrVal",
                           "TerritoryID",
                           {{"TerrUser", DataType::Text, 20}, {"TerrValue", DataType::Text, 6}},
                           true};
constexpr int kUserField = 0;
constexpr int kValueField = 1;

void warn(const QString& text, const QString& title) {
    ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, title);
}

} // namespace

frmTerritory::frmTerritory(Context context, QWidget* parent)
    : ui::ClosingDialog(parent), m_context(std::move(context)) {
    setObjectName(QStringLiteral("frmTerritory"));
    common::setWindowReporter(*this, reporter(m_context));
    setWindowTitle(QStringLiteral("Configuration - Territory Validation"));
    auto* grid = new QGridLayout(this);
    lblInfo = new QLabel(
        QStringLiteral("Select or Add your Sage Accpac User then add the allowable territories."),
        this);
    lblInfo->setWordWrap(true);
    grid->addWidget(lblInfo, 0, 0, 1, 4);
    flgUser = new ui::FlexGrid(this);
    flgUser->setObjectName(QStringLiteral("flgUser"));
    flgTerr = new ui::FlexGrid(this);
    flgTerr->setObjectName(QStringLiteral("flgTerr"));
    for (ui::FlexGrid* g : {flgUser, flgTerr}) {
        g->setCols(1);
        g->setRows(1);
        g->setFixedRows(1);
        g->setFixedCols(0);
        g->setMinimumSize(137, 243);
    }
    flgUser->setFormatString(QStringLiteral("<Accpac User") + QString(17, u' '));
    flgTerr->setFormatString(QStringLiteral("<Territory") + QString(25, u' '));
    grid->addWidget(flgUser, 1, 0, 1, 2);
    grid->addWidget(flgTerr, 1, 2, 1, 2);
    gkbUser = new QPushButton(QStringLiteral("Add &User"), this);
    gkbTerritory = new QPushButton(QStringLiteral("&Territory"), this);
    gkbSave = new QPushButton(QStringLiteral("&Save"), this);
    gkbClose = new QPushButton(QStringLiteral("&Close"), this);
    const QList<QPushButton*> buttons = {gkbUser, gkbTerritory, gkbSave, gkbClose};
    for (int i = 0; i < buttons.size(); ++i)
        grid->addWidget(buttons[i], 2, i);
    ui::setButtonStyle(*this, m_context.winXP);

    // A user's cell is typed in only as Add User opens it: stored ids are never renamed.
    m_userEditor = new ui::GridEditor(
        *flgUser, {{.editType = TeskEditbox::Uppercase, .maxLength = 20}}, editbox::gridEditor());
    m_userEditor->setCellRule(
        [this](int, int, ui::GridColumn& column) { column.locked = !m_bolPlacingUser; });
    m_terrEditor = new ui::GridEditor(
        *flgTerr, {{.editType = TeskEditbox::Uppercase, .maxLength = 6}}, editbox::gridEditor());
    m_rows = new RowGrid(m_context, *flgTerr, *m_terrEditor, kTerrVal, {kValueField},
                         QStringLiteral("frmTerritory.Save_TerrInfo"), this);
    // A code cell left, typed in or not, goes into its row trimmed (a missing code as an empty
    // one), so the row is written.
    m_terrEditor->setValidateUntouched(true);

    // The current user is marked. Another user's codes replace these: what was not written goes
    // without a question.
    connect(flgUser, &ui::FlexGrid::LeaveCell, this, [this] { markUser(false); });
    connect(flgUser, &ui::FlexGrid::EnterCell, this, [this] {
        markUser(true);
        Get_Territories(currentUser());
    });
    // The window's own keys: Tab and Shift+Tab go between the two lists and the buttons, Enter
    // does nothing, Insert adds.
    m_userEditor->takeKeys(this, [this](int& key, int shift) {
        if (key == ui::vbKeyReturn) key = 0;
        if (key == ui::vbKeyTab) {
            key = 0;
            if (!m_userEditor->commit()) return;
            if (shift == 1)
                gkbClose->setFocus(Qt::BacktabFocusReason);
            else
                enterTerritoriesOr(gkbUser);
        }
        if (key != ui::vbKeyInsert || m_userEditor->isEditing()) return;
        key = 0;
        gkbUser_Click();
    });
    m_terrEditor->takeKeys(this, [this](int& key, int shift) {
        if (key == ui::vbKeyReturn) key = 0;
        if (key == ui::vbKeyTab) {
            key = 0;
            // The code goes into its row; the focus leaves the list.
            if (!m_terrEditor->commit()) return;
            flgTerr->setRow(0);
            QWidget* to = shift == 1 ? static_cast<QWidget*>(flgUser) : gkbUser;
            to->setFocus(shift == 1 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        }
        if (key != ui::vbKeyInsert || !m_terrEditor->isEditing()) return;
        key = 0;
        gkbTerritory_Click();
    });
    for (QPushButton* b : {gkbUser, gkbTerritory, gkbSave, gkbClose})
        b->installEventFilter(this);
    // A new user's id, once typed, belongs to the codes added for it.
    m_userEditor->setValidator([this](int row, int, QString& text) {
        text = text.trimmed();
        for (int r = 1; r <= m_rows->rows().size(); ++r)
            if (m_rows->rows()[r - 1].key == 0) m_rows->setValue(r, kUserField, text);
        Q_UNUSED(row);
        return true;
    });
    connect(gkbUser, &QPushButton::clicked, this, &frmTerritory::gkbUser_Click);
    connect(gkbTerritory, &QPushButton::clicked, this, &frmTerritory::gkbTerritory_Click);
    connect(gkbSave, &QPushButton::clicked, this, &frmTerritory::Save_TerrInfo);
    connect(gkbClose, &QPushButton::clicked, this, &QDialog::close);
    Get_TerrUsers();
    // Any change of the editor's text, typed or laid over a cell, allows a save.
    gkbSave->setEnabled(false);
    for (ui::GridEditor* editor : {m_userEditor, m_terrEditor})
        connect(editor->editor(), &QLineEdit::textChanged, gkbSave,
                [this] { gkbSave->setEnabled(true); });
}

// The first code of the user, or the control given when the user has none.
void frmTerritory::enterTerritoriesOr(QWidget* other) {
    if (!m_rows->rows().isEmpty() && m_terrEditor->editCell(1, 0)) return;
    other->setFocus(Qt::TabFocusReason);
}

// Tab and Shift+Tab between the buttons, in the window's order.
bool frmTerritory::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return ui::ClosingDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const ui::TabKey tabKey = ui::tabKey(*key);
    const bool backtab = tabKey == ui::TabKey::Backward;
    // Any other key on a push button is its click.
    if (auto* button = qobject_cast<QPushButton*>(watched); button && ui::clicksButton(*key)) {
        button->click();
        return true;
    }
    if (tabKey == ui::TabKey::None) return false;
    const auto saveOr = [this](QWidget* other) {
        return gkbSave->isEnabled() ? static_cast<QWidget*>(gkbSave) : other;
    };
    QWidget* to = nullptr;
    if (watched == gkbUser && backtab) {
        if (!m_rows->rows().isEmpty() && m_terrEditor->editCell(1, 0)) return true;
        if (flgUser->Rows() > 1) flgUser->setRow(1);
        flgUser->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    if (watched == gkbUser) to = gkbTerritory;
    if (watched == gkbTerritory) to = backtab ? static_cast<QWidget*>(gkbUser) : saveOr(gkbClose);
    if (watched == gkbSave) to = backtab ? gkbTerritory : gkbClose;
    if (watched == gkbClose) to = backtab ? saveOr(gkbTerritory) : static_cast<QWidget*>(flgUser);
    if (!to) return false;
    to->setFocus(backtab ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

void frmTerritory::markUser(bool current) {
    const int row = flgUser->Row();
    if (row >= 1 && row < flgUser->Rows())
        flgUser->setCellBackColorAt(row, 0, current ? ui::highlightColour() : QColor());
}

QString frmTerritory::currentUser() const {
    const int row = flgUser->Row();
    if (row < 1) return QString();
    if (m_userEditor->isEditing() && m_userEditor->editor()->isVisible() && flgUser->Row() == row)
        return m_userEditor->editor()->text().trimmed();
    // An empty cell is the empty user id, not a missing one.
    const QString user = flgUser->TextMatrix(row, 0).trimmed();
    return user.isNull() ? QStringLiteral("") : user;
}

void frmTerritory::Get_TerrUsers() {
    QStringList users;
    const bool read = reporter(m_context).run(QStringLiteral("frmTerritory.Get_TerrUsers"), [&] {
        adodb::Recordset rs = quotedb::open(
            m_context.database(),
            {QStringLiteral("sprTerrUsers"),
             QStringLiteral("SELECT DISTINCT TerrUser FROM TerrVal ORDER BY TerrUser"),
             {}});
        for (; !rs.eof(); rs.moveNext())
            users.append(rs.field(0).isNull() ? QString() : rs.field(0).toString().trimmed());
    });
    {
        ui::GridEditor::Loading filling(*m_userEditor);
        flgUser->setRows(users.size() + 1);
        for (int r = 1; r <= users.size(); ++r)
            flgUser->setTextMatrix(r, 0, users[r - 1]);
        flgUser->setRow(0);
    }
    if (!read) return;
    if (users.isEmpty()) {
        warn(QStringLiteral(
                 "There are currently no Users with Territory\r\nvalidations configured."),
             QStringLiteral("No Territory Users"));
        Get_Territories(QString());
        return;
    }
    flgUser->setRow(1);
}

void frmTerritory::Get_Territories(const QString& user) {
    QList<TableRow> rows;
    const QString trimmed = user.trimmed();
    // An empty user id is a user too: the codes stored without one.
    const bool read = reporter(m_context).run(QStringLiteral("frmTerritory.Get_Territories"), [&] {
        adodb::Recordset rs = quotedb::open(
            m_context.database(), {QStringLiteral("sprTerrValid"),
                                   QStringLiteral("SELECT * FROM TerrVal WHERE TerrUser = ?"),
                                   {{QStringLiteral("APID"), DataType::Text, 20,
                                     trimmed.isEmpty() ? QStringLiteral("") : trimmed}}});
        rows = RowReader::read(kTerrVal, rs);
    });
    m_rows->setRows(rows);
    if (read && rows.isEmpty() && !trimmed.isEmpty())
        warn(QStringLiteral("There are currently no validation Territories\r\nconfigured for the "
                            "selected user."),
             QStringLiteral("No Validation Territories"));
}

bool frmTerritory::Save_TerrInfo() {
    return m_userEditor->commit() && m_rows->saveAll();
}

void frmTerritory::gkbUser_Click() {
    // The pending code is saved without a question.
    if (!Save_TerrInfo()) return;
    {
        ui::GridEditor::Loading adding(*m_userEditor);
        flgUser->setRows(flgUser->Rows() + 1);
    }
    m_bolPlacingUser = true;
    m_userEditor->editCell(flgUser->Rows() - 1, 0);
    m_bolPlacingUser = false;
}

void frmTerritory::gkbTerritory_Click() {
    if (!m_userEditor->commit() || !m_terrEditor->commit()) return;
    // No code without a user row; a new user's row still empty gives the code an empty user.
    if (flgUser->Row() < 1) {
        warn(QStringLiteral("Please select or add the Sage Accpac User first."),
             QStringLiteral("No User"));
        return;
    }
    TableRow row;
    row.values = {currentUser(), QString()};
    const int gridRow = m_rows->addRow(row);
    m_terrEditor->editCell(gridRow, 0);
}

// However the window closes, what was typed is written without a question.
bool frmTerritory::queryUnload(int) {
    m_userEditor->commit();
    m_rows->saveBeforeClosing();
    return true;
}

} // namespace configure
