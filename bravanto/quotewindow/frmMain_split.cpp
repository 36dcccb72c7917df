// The salesperson split: up to five ERP salespersons sharing the quote's sale by percentage.
// The entries and the quote's codes and percents are kept in step on every accepted change.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_settings.h"

#include "editbox/GridEditbox.h"
#include "editbox/TeskEditbox.h"
#include "platform/erp/View.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "roravado/BV_APF.h"

#include <QApplication>
#include <QLineEdit>

namespace {

QString* quoteCode(int i) {
    bvQuoteInformation& q = g_udtQuote;
    QString* const codes[] = {&q.quSalesperson1, &q.quSalesperson2, &q.quSalesperson3,
                              &q.quSalesperson4, &q.quSalesperson5};
    return codes[i - 1];
}

double* quotePercent(int i) {
    bvQuoteInformation& q = g_udtQuote;
    double* const percents[] = {&q.quPercentSS1, &q.quPercentSS2, &q.quPercentSS3, &q.quPercentSS4,
                                &q.quPercentSS5};
    return percents[i - 1];
}

QString percentText(float percent) {
    return QString::number(double(percent), 'f', 5);
}

} // namespace

bool frmMain::userInGrid(const ui::FlexGrid& grid) {
    // A move made by code while the user works elsewhere takes no row into use.
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == &grid || grid.isAncestorOf(focus));
}

bool frmMain::quoteEditable() const {
    const int status = g_udtQuote.QuoteStatusID;
    return status == quotestore::defaultsInt("qdStatusOpen") ||
           status == quotestore::defaultsInt("qdStatusRevise");
}

void frmMain::setupSplitGrid() {
    // Leaving a cell of a stored quote first saves a changed header, as it stood before the
    // cell: the cell's own change goes with the next save. Connected before the editor takes
    // the cell in.
    connect(msfgSSplit, &ui::FlexGrid::ValidateCell, this, [this](bool& cancel) {
        if (!cancel && !m_bolLoading) saveHeaderBeforeSplitCell();
    });
    m_splitEditor = new ui::GridEditor(
        *msfgSSplit,
        {{.editType = TeskEditbox::Uppercase, .finder = true, .toolTip = "Salesperson Finder"},
         {.locked = true, .markCurrent = true}, // the name is only highlighted
         {.editType = TeskEditbox::Numeric, .decimals = 7, .alignRight = true}},
        editbox::gridEditor());
    m_splitEditor->setCellRule([this](int row, int, ui::GridColumn& column) {
        if (!quoteEditable() || row < 1 || row > m_intSplitCount) column = {.locked = true};
    });
    m_splitEditor->setValidator(
        [this](int row, int col, QString& text) { return msfgSSplit_LeaveCell(row, col, text); });
    // Tab stops on every column of the rows in use.
    m_splitEditor->setTabRule(m_splitEditor->everyColumnRule([this] { return m_intSplitCount; }));
    connect(msfgSSplit, &ui::FlexGrid::EnterCell, this, [this] {
        if (m_bolLoading) return;
        m_intActiveGrid = 3;
        // The first click on an empty split takes row 1 into use.
        if (msfgSSplit->Row() == 1 && m_intSplitCount == 0 && quoteEditable() &&
            userInGrid(*msfgSSplit)) {
            m_intSplitCount = 1;
            m_splitEditor->editCell(1, 0);
        }
    });
    // Filling the editor on a cell entry marks the quote too, so that moving through the cells
    // of a stored quote saves its header at the next cell leave.
    connect(m_splitEditor, &ui::GridEditor::EditChange, this, [this](bool typed) {
        if (typed) m_bolValueChanged = true;
        m_bolQuoteChanged = true;
    });
    const auto keys = [this](int& keyCode, int) {
        if (keyCode == ui::vbKeyInsert) {
            keyCode = 0;
            Insert_SalesSplit();
        } else if (keyCode == ui::vbKeyDelete) {
            keyCode = 0;
            Remove_SalesSplit(msfgSSplit->Row());
        }
    };
    connect(m_splitEditor, &ui::GridEditor::KeyDown, this, keys);
    // Down in a cell stops at the last salesperson.
    connect(m_splitEditor, &ui::GridEditor::KeyDown, this, [this](int& keyCode, int) {
        if (keyCode == ui::vbKeyDown && msfgSSplit->Row() >= m_intSplitCount) keyCode = 0;
    });
    connect(msfgSSplit, &ui::FlexGrid::KeyDown, this, keys);
    connect(m_splitEditor, &ui::GridEditor::KeyDown, this, [this](int& keyCode, int shift) {
        const int row = msfgSSplit->Row();
        // Down stays within the rows in use.
        if (keyCode == ui::vbKeyDown && row >= m_intSplitCount) keyCode = 0;
        // Tab on past the last used row goes to the quote number, as leaving the cell does.
        if ((keyCode == ui::vbKeyTab || keyCode == ui::vbKeyReturn) && shift != ui::vbShiftMask &&
            msfgSSplit->Col() == msfgSSplit->Cols() - 1 && row >= m_intSplitCount)
            saveHeaderBeforeSplitCell();
    });
    // A percent cell left, changed or not, has the total checked.
    connect(msfgSSplit, &ui::FlexGrid::LeaveCell, this, [this] {
        if (m_bolLoading) return;
        const int row = msfgSSplit->Row();
        if (msfgSSplit->Col() == 2 && row >= 1 && row <= m_intSplitCount) Check_SalesSplitTotal();
    });
    // Tab past the last used row goes on to the quote number, Shift+Tab before the first row
    // back to the tab control.
    connect(m_splitEditor, &ui::GridEditor::LeaveGrid, this, [this](bool backward) {
        if (backward) {
            sstMain->setFocus(Qt::BacktabFocusReason);
            return;
        }
        Check_SalesSplitTotal();
        txtQuote->setFocus(Qt::TabFocusReason);
    });
    connect(m_splitEditor, &ui::GridEditor::FinderClicked, this,
            [this](int row, int) { pickSalesperson(row); });
    salespersonFinder = [this] {
        showStatus(QStringLiteral("Preparing the SalesPerson finder..."));
        BV_APF finder;
        finder.FindAP_SalesPerson(currentSession(), modGeneral::kAppName, g_bolWinXP);
        return std::pair(finder.Result1(), finder.Result2());
    };
}

void frmMain::saveChangedHeader() {
    if (m_bolQuoteChanged && g_udtQuote.QuoteID != 0) Save_QuoteInfo();
}

void frmMain::saveHeaderBeforeSplitCell() {
    const ui::GridEditor::Loading cellWaits(*m_splitEditor);
    saveChangedHeader();
}

// The pick is taken like a typed code; its name shows after one blank, as the finder gives it.
void frmMain::pickSalesperson(int row) {
    if (!salespersonFinder) return;
    std::pair<QString, QString> chosen;
    {
        ui::HourglassGuard wait;
        chosen = salespersonFinder();
    }
    const auto& [code, name] = chosen;
    if (code.trimmed().isEmpty()) return;
    m_splitEditor->editor()->setText(code.trimmed());
    if (!m_splitEditor->commit()) return;
    msfgSSplit->setTextMatrix(row, 1, ' ' + name.trimmed());
    m_bolQuoteChanged = true;
}

void frmMain::Show_SalesSplit() {
    for (int i = 1; i <= 5; ++i) {
        m_udtSalesSplit[std::size_t(i)].SalesPerson = *quoteCode(i);
        m_udtSalesSplit[std::size_t(i)].Percent = float(*quotePercent(i));
    }
    bool anyCode = false;
    for (int i = 1; i <= 5; ++i)
        anyCode = anyCode || !quoteCode(i)->trimmed().isEmpty();
    // A customer without salespersons shows the header only; a count cleared by an own
    // customer leaves the codes the quote still holds on show.
    if (m_intSplitCount >= 1 || !anyCode)
        modGeneral::reporter().run(QStringLiteral("frmMain.Show_SalesSplit"),
                                   [&] { writeSplitRows(); });
}

void frmMain::writeSplitRows() {
    const bool loading = m_bolLoading;
    m_bolLoading = true;
    ui::GridEditor::Loading filling(*m_splitEditor);
    m_splitEditor->hideEditor();
    msfgSSplit->setRow(0);
    for (int r = 1; r < msfgSSplit->Rows(); ++r)
        for (int c = 0; c < 3; ++c)
            msfgSSplit->setTextMatrix(r, c, QString());
    msfgSSplit->setRows(6);
    for (int i = 1; i <= std::min<int>(m_intSplitCount, 5); ++i) {
        const bvSalesSplitInformation& entry = m_udtSalesSplit[std::size_t(i)];
        msfgSSplit->setTextMatrix(i, 0, entry.SalesPerson);
        msfgSSplit->setTextMatrix(i, 1, Return_SalesPersonName(entry.SalesPerson));
        msfgSSplit->setTextMatrix(i, 2, percentText(entry.Percent));
    }
    m_bolLoading = loading;
}

QString frmMain::Return_SalesPersonName(const QString& code) {
    if (code.trimmed().isEmpty()) return QString();
    return modGeneral::reporter().run(
        QStringLiteral("frmMain.Return_SalesPersonName"), QString(), [&] {
            auto view = currentSession().openView(QStringLiteral("AR0018"), QStringLiteral("AR"));
            view->put(QStringLiteral("CODESLSP"), code.trimmed());
            const QString name = view->read()
                                     ? view->get(QStringLiteral("NAMEEMPL")).toString().trimmed()
                                     : QString();
            view->close();
            return name;
        });
}

bool frmMain::msfgSSplit_LeaveCell(int row, int col, QString& text) {
    if (m_bolLoading || row < 1 || row > m_intSplitCount) return true;
    bvSalesSplitInformation& entry = m_udtSalesSplit[std::size_t(row)];
    if (col == 2) {
        entry.Percent = float(runtime::val(text));
        // An emptied cell holds no number to show.
        text = text.trimmed().isEmpty() ? QString()
                                        : modGeneral::Format_Decimals(double(entry.Percent), 5);
        *quotePercent(row) = entry.Percent;
        m_bolQuoteChanged = true;
        if (splitTotalRefused()) {
            text = QStringLiteral("0.00000");
            entry.Percent = 0;
            *quotePercent(row) = 0;
        }
        return true;
    }
    if (col != 0) return true;
    const QString code = text.trimmed();
    if (code.isEmpty()) {
        // A code is taken away only by Delete: the cell shows what it showed.
        text = msfgSSplit->TextMatrix(row, 0);
        return true;
    }
    const QString name = modGeneral::Check_SalespersonCode(code).trimmed();
    if (name.isEmpty()) {
        m_splitEditor->refuseWith(QString()); // the cell emptied, the entry keeps its code
        return false;
    }
    entry.SalesPerson = code;
    *quoteCode(row) = code;
    text = code;
    msfgSSplit->setTextMatrix(row, 1, name);
    float all = 0;
    for (int i = 1; i <= 5; ++i)
        all += m_udtSalesSplit[std::size_t(i)].Percent;
    if (all == 0) {
        entry.Percent = 100;
        *quotePercent(row) = 100;
        msfgSSplit->setTextMatrix(row, 2, QStringLiteral("100.00000"));
    }
    m_bolQuoteChanged = true;
    return true;
}

bool frmMain::splitTotalRefused() {
    float sum = 0;
    for (int i = 1; i <= m_intSplitCount; ++i)
        sum += m_udtSalesSplit[std::size_t(i)].Percent;
    if (sum <= 100) return false;
    ui::MsgBox("The Sales Split percentage total cannot exceed 100%.\r\nPlease readjust the "
               "Sales Split percentages.",
               ui::vbOKOnly | ui::vbExclamation, "Invalid Percentage Total");
    return true;
}

void frmMain::Check_SalesSplitTotal() {
    if (!splitTotalRefused()) return;
    const int row = msfgSSplit->Row();
    if (row < 1 || row > m_intSplitCount) return;
    msfgSSplit->setTextMatrix(row, 2, QStringLiteral("0.00000"));
    m_udtSalesSplit[std::size_t(row)].Percent = 0;
    *quotePercent(row) = 0;
    m_bolQuoteChanged = true; // the share taken back is stored with the header
}

void frmMain::Insert_SalesSplit() {
    if (m_intSplitCount >= 5) return;
    ++m_intSplitCount;
    m_splitEditor->editCell(m_intSplitCount, 0);
}

// The entry of the row goes (none for a row outside 1 to 5), the others close up and are
// counted again; a stored quote is written at once, whatever its status.
void frmMain::Remove_SalesSplit(int row) {
    std::vector<bvSalesSplitInformation> kept;
    for (int i = 1; i <= 5; ++i)
        if (i != row) kept.push_back(m_udtSalesSplit[std::size_t(i)]);
    m_intSplitCount = 0;
    for (int k = 1; k <= 5; ++k) {
        bvSalesSplitInformation& entry = m_udtSalesSplit[std::size_t(k)];
        entry = k <= int(kept.size()) ? kept[std::size_t(k - 1)] : bvSalesSplitInformation();
        *quoteCode(k) = entry.SalesPerson;
        *quotePercent(k) = entry.Percent;
        if (!entry.SalesPerson.trimmed().isEmpty()) ++m_intSplitCount;
    }
    if (m_intSplitCount == 1) {
        m_udtSalesSplit[1].Percent = 100;
        g_udtQuote.quPercentSS1 = 100;
    }
    writeSplitRows();
    Hide_FloatingControls();
    if (g_udtQuote.QuoteID == 0) return;
    if (Update_QuoteInfo()) m_bolQuoteChanged = false;
}
