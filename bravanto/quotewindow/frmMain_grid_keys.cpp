// Keys, double-click and menus of the detail grid: the Tab order the company settings shape,
// the keys of the comment boxes, switching a line's type or item type and its comments mark,
// and the Details menu entries.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/sidewindows/frmDetComIn.h"

#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Null.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>

namespace {

// The line type of a grid row's line: 20 item, anything else a comment; 0 past the lines.
int lineTypeAt(int row) {
    if (!modGeneral::Records_Exist(g_rsDetails) || row < 1 || row > g_rsDetails.recordCount())
        return 0;
    adodb::Recordset line = g_rsDetails.clone();
    line.setAbsolutePosition(row);
    return int(runtime::toLong(line.value("deDType")));
}

// Columns that Tab from column from passes over: hidden ones, the discounts when the company
// hides them, the stock quantities between the quantity and the price when it does not enter
// back orders (from one of them Tab moves one column, as anywhere else).
bool skipped(const ui::FlexGrid& grid, int col, int from) {
    if (grid.ColWidth(col) == 0) return true;
    if (col >= 14 && col <= 16 && quotestore::defaultsInt("mdHideDiscount") == 1) return true;
    return (col == 7 || col == 8) && (from == 6 || from == 9) &&
           quotestore::defaultsInt("mdBackOrder") == 0;
}

} // namespace

void frmMain::connectDetailKeys() {
    m_detailEditor->setTabRule(
        [this](int row, int col, bool backward) -> std::optional<ui::GridCell> {
            // Without lines Tab and Enter do nothing: the grid keeps the focus.
            if (!modGeneral::Records_Exist(g_rsDetails)) return ui::GridCell{row, col};
            const int from = row;
            if (!detailTabStop(row, col, backward)) return std::nullopt;
            if (backward || row == from) return ui::GridCell{row, col};
            // On to the next line: moved and marked here; a refused cell keeps the user.
            m_bolTabMove = true;
            markLineCell(row, col);
            m_bolTabMove = false;
            return ui::GridCell{msfgMain->Row(), msfgMain->Col()};
        });
    connect(m_detailEditor, &ui::GridEditor::LeaveGrid, this,
            [this](bool backward) { detailLeftGrid(backward); });
    connect(m_detailEditor, &ui::GridEditor::FinderClicked, this, [this] { picFloat_Click(); });
    // A picked ship date goes into the line at once.
    connect(m_detailEditor, &ui::GridEditor::DatePicked, this,
            [this] { m_detailEditor->commit(); });
    // The grid's own keys; Tab and Enter are the tab rule's.
    connect(msfgMain, &ui::FlexGrid::KeyDown, this, [this](int& keyCode, int shift) {
        if (keyCode == ui::vbKeyTab || keyCode == ui::vbKeyReturn) return;
        msfgMain_KeyDown(keyCode, shift);
    });
    connect(msfgMain, &ui::FlexGrid::KeyPress, this, [this](int& key) { msfgMain_KeyPress(key); });
    connect(msfgMain, &ui::FlexGrid::DblClick, this, [this] { msfgMain_DblClick(); });
    connect(picDetail, &QToolButton::clicked, this, [this] { picDetail_Click(); });
    const auto on = [this](std::initializer_list<QAction*> actions, std::function<void()> run) {
        for (QAction* a : actions)
            connect(a, &QAction::triggered, this, run);
    };
    on({mnuDetailSub[6], mnuPopDetSub[3]}, [this] { Find_DetailItem(); });
    on({mnuDetailSub[8], mnuPopDetSub[5]}, [this] { gkbItemTax_Click(); });
    on({mnuDetailSub[9]}, [this] { Map_CurrentDetailItem(); });
    on({mnuDetailSub[11]}, [this] { Autosize_DetailColumns(); });
    on({mnuDetailSub[12]}, [this] { Default_ColumnWidths(); });
    checkDetailShipDate = [this] { Check_DetailShipDate(); };
}

// ---- Tab and Enter.

bool frmMain::detailTabStop(int& row, int& col, bool backward) const {
    if (!modGeneral::Records_Exist(g_rsDetails)) return false;
    const ui::FlexGrid& grid = *msfgMain;
    const int last = grid.Cols() - 1;
    const int type = lineTypeAt(row);
    if (type != 0 && type != 20) {
        // A comment line: its text box holds everything after the line type.
        if (!backward) {
            col = col == 0 ? 1 : 2;
            return true;
        }
        if (col == 0) {
            if (row <= 1) return false;
            --row;
            col = last;
        } else if (col == 1) {
            col = 0;
        }
        return true;
    }
    if (backward) {
        if (col == 0) {
            if (row <= 1) return false;
            --row;
            col = last;
            return true;
        }
        const int from = col;
        do
            --col;
        while (col > 0 && skipped(grid, col, from));
        return true;
    }
    // From a typed item number the editor goes on to its quantity.
    if (col == 3 && m_detailEditor->isEditing()) {
        col = 6;
        return true;
    }
    int next = col + 1;
    while (next <= last && skipped(grid, next, col))
        ++next;
    if (next <= last) {
        col = next;
        return true;
    }
    if (row >= grid.Rows() - 1) return false;
    ++row;
    col = 0;
    return true;
}

// Past the last cell the focus goes to the line buttons, before the first to the reference box;
// the grid's current row becomes the heading row.
void frmMain::detailLeftGrid(bool backward) {
    ui::FlexGrid& grid = *msfgMain;
    grid.setCurrentCell(0, 0);
    grid.setLeftCol(0);
    QWidget* next = backward ? static_cast<QWidget*>(txtReference) : gkbItemTax;
    if (next && next->isVisible() && next->isEnabled()) next->setFocus(Qt::TabFocusReason);
}

// ---- Keys.

void frmMain::msfgMain_KeyDown(int& keyCode, int shift) {
    Q_UNUSED(shift);
    ui::FlexGrid& grid = *msfgMain;
    const bool inGrid = !m_detailEditor->isEditing();
    const int row = grid.Row();
    const bool comment = lineTypeAt(row) == 21;
    switch (keyCode) {
    case ui::vbKeyInsert: {
        if (row < 1) return;
        keyCode = 0;
        if (grid.CellBackColor() == ui::highlightColour()) grid.setCellBackColor(QColor());
        const bool atEnd = !modGeneral::Records_Exist(g_rsDetails) ||
                           row >= g_rsDetails.recordCount() || m_lngTopRecord < 1;
        Add_OneItem(20, atEnd);
        return;
    }
    case ui::vbKeyDelete:
        if (!inGrid) return;
        keyCode = 0;
        Delete_DetailInfo(row);
        return;
    case ui::vbKeyF5 + 4: // F9
        keyCode = 0;
        gkbItemTax_Click();
        return;
    case ui::vbKeyF5:
        if (!inGrid || grid.Col() != 26 || row < 1) return;
        keyCode = 0;
        picDetail_Click();
        return;
    case ui::vbKeyRight:
    case ui::vbKeyLeft: {
        // A comment line has two cells; its text box is the rest.
        if (!inGrid || !comment) return;
        const bool left = keyCode == ui::vbKeyLeft;
        keyCode = 0;
        if (left) {
            if (grid.Col() == 1) grid.setCol(0);
        } else if (grid.Col() == 0) {
            grid.setCol(1);
        } else if (grid.Col() == 1) {
            if (const int box = commentBoxOver(row); box >= 0) txtComment.at(box)->setFocus();
        }
        return;
    }
    default:
        return;
    }
}

// The space bar switches the comments mark like a double-click.
void frmMain::msfgMain_KeyPress(int& keyAscii) {
    const int row = msfgMain->Row();
    if (keyAscii != ui::vbKeySpace || msfgMain->Col() != 26 || row < 1 ||
        !modGeneral::Records_Exist(g_rsDetails) || row > g_rsDetails.recordCount())
        return;
    msfgMain_DblClick();
}

// ---- Keys and colours of a comment box.

// The box with the focus shows the in-cell editor's colour, and a marked grid cell loses its
// mark unless a Tab move brought the focus here. Enter and Tab never go into the text: they move
// to the next line's first cell, or with Shift alone back to the line's type cell, which is
// marked; past the last line the focus goes to "Item Details". Up and Down change lines, Insert
// adds an item line.
void frmMain::connectCommentBox(QLineEdit& box) {
    watchEvent(&box, QEvent::FocusIn, [this, &box](QEvent*) {
        if (m_bolLoading) return false;
        QPalette colours = box.palette();
        colours.setColor(QPalette::Base, lmeFloat->palette().color(QPalette::Base));
        box.setPalette(colours);
        ui::FlexGrid& grid = *msfgMain;
        if (!m_bolTabMove && grid.Row() > 0 && grid.CellBackColor() == ui::highlightColour())
            grid.setCellBackColor(QColor());
        return false;
    });
    watchEvent(&box, QEvent::FocusOut, [&box](QEvent*) {
        box.setPalette(QPalette());
        return false;
    });
    // A first typed character keeps the blank that leads every comment's text.
    watchEvent(&box, QEvent::KeyRelease, [this, &box](QEvent* event) {
        const int key = ui::vbKeyCode(static_cast<const QKeyEvent&>(*event));
        if (!m_bolDetailChanged || key == ui::vbKeyTab || key == ui::vbKeyReturn) return false;
        const QString text = box.text().trimmed();
        if (text.size() == 1 && box.text() != QLatin1Char(' ') + text) {
            box.setText(QLatin1Char(' ') + text);
            box.setCursorPosition(2);
        }
        return false;
    });
    watchEvent(&box, QEvent::KeyPress, [this](QEvent* event) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const int shift = ui::vbShiftState(key.modifiers());
        const bool backward =
            shift == ui::vbShiftMask || (key.key() == Qt::Key_Backtab && shift == 0);
        return txtComment_KeyDown(ui::vbKeyCode(key), backward);
    });
}

bool frmMain::txtComment_KeyDown(int keyCode, bool backward) {
    ui::FlexGrid& grid = *msfgMain;
    const int row = m_intCurrentRow; // the box's line
    if (row < 1 || row >= grid.Rows()) return false;
    switch (keyCode) {
    case ui::vbKeyDown:
        if (row < grid.Rows() - 1) m_detailEditor->editCell(row + 1, grid.Col());
        return true;
    case ui::vbKeyUp:
        if (row > 1) m_detailEditor->editCell(row - 1, grid.Col());
        return true;
    case ui::vbKeyInsert: {
        // The box's line is the current line the new one follows.
        {
            const ui::GridEditor::Loading quiet(*m_detailEditor);
            m_bolLoading = true;
            grid.setRow(row);
            m_bolLoading = false;
        }
        Add_OneItem(20, row == g_rsDetails.recordCount());
        return true;
    }
    case ui::vbKeyTab:
    case ui::vbKeyReturn:
        break;
    default:
        return false;
    }
    m_bolTabMove = true;
    if (backward) {
        markLineCell(row, 1);
    } else if (row < grid.Rows() - 1) {
        markLineCell(row + 1, 0);
    } else {
        detailLeftGrid(false);
    }
    m_bolTabMove = false;
    return true;
}

// A Tab move onto a line's first cells shows the line from its left edge with the cell marked.
void frmMain::markLineCell(int row, int col) {
    ui::FlexGrid& grid = *msfgMain;
    m_detailEditor->editCell(row, col);
    if (grid.Row() != row || grid.Col() != col) return; // the cell left was refused
    grid.setLeftCol(0);
    relayCommentBoxes();
    grid.setCellBackColor(ui::highlightColour());
    grid.setFocus(Qt::TabFocusReason);
}

// ---- Double-click: line type, item type, comments mark.

void frmMain::msfgMain_DblClick() {
    ui::FlexGrid& grid = *msfgMain;
    const int row = grid.Row();
    if (grid.MouseRow() == 0 || !modGeneral::Records_Exist(g_rsDetails) || !linesEditable() ||
        row < 1 || row > g_rsDetails.recordCount())
        return;
    modGeneral::reporter().run("frmMain.msfgMain_DblClick", [&] {
        g_rsDetails.setAbsolutePosition(row);
        // A switched type is the cell's new value, as if typed; leaving the cell takes it.
        if (grid.Col() == 1 || grid.Col() == 2) m_bolValueChanged = true;
        const bool item = runtime::toLong(g_rsDetails.value("deDType")) == 20;
        switch (grid.Col()) {
        case 1:
            if (item) {
                Clear_ItemDetails(21);
                for (int c = 1; c < grid.Cols(); ++c)
                    grid.setTextMatrix(row, c, c == 1 ? QStringLiteral("Comment") : QString());
                showCommentMark(row, false, true);
            } else {
                g_rsDetails.setValue("deDType", 20);
                g_rsDetails.setValue("deIType", 30);
                g_rsDetails.update();
                grid.setTextMatrix(row, 1, QStringLiteral("Item"));
                grid.setTextMatrix(row, 2, QStringLiteral("Sage Accpac"));
                showCommentMark(row, false);
            }
            m_bolDetailChanged = true;
            Remove_CommentTextBoxes();
            Reset_CommentTextboxes(false);
            m_detailEditor->editCell(row, item ? 2 : 3);
            return;
        case 2: {
            if (!item) return;
            const bool erp = runtime::toLong(g_rsDetails.value("deIType")) == 30;
            // The item goes; the line's own terms stay for the item entered next. Its discount
            // amount was taken from the total of the item that went.
            const QVariantMap emptied{{"deIType", erp ? 31 : 30},
                                      {"APItem", ""},
                                      {"deCustItem", ""},
                                      {"deDesc", ""},
                                      {"deLocation", ""},
                                      {"dePriceList", ""},
                                      {"deCategory", ""},
                                      {"deUofM", ""},
                                      {"deQuotedPrice", 0},
                                      {"ItemID", 0},
                                      {"deQuantity", 0},
                                      {"deQtyTransfer", 0},
                                      {"deCost", 0},
                                      {"deHasItemCom", false},
                                      {"deConvFactor", 1},
                                      {"deDiscount", 0}};
            for (auto it = emptied.cbegin(); it != emptied.cend(); ++it)
                g_rsDetails.setValue(it.key(), it.value());
            g_rsDetails.update();
            grid.setTextMatrix(row, 2,
                               erp ? QStringLiteral("Bravanto") : QStringLiteral("Sage Accpac"));
            for (int c = 3; c <= 25; ++c)
                grid.setTextMatrix(row, c, QString());
            showCommentMark(row, false);
            m_bolDetailChanged = true;
            return;
        }
        case 26: {
            if (!item) return;
            const bool has = !runtime::toBool(g_rsDetails.value("deHasItemCom"));
            if (!has &&
                ui::MsgBox("Are you sure that you want to remove all the\r\nComments/Instructions "
                           "for the current Item?",
                           ui::vbExclamation | ui::vbYesNo | ui::vbDefaultButton2,
                           "Remove Comments/Instructions") != ui::vbYes)
                return;
            if (!has) {
                // A write of the quote: the line's number is the stored one only as read here.
                quotestore::QuoteWrite write(g_udtQuote);
                quoteConnection().execute("DELETE FROM CommIns WHERE QuoteID = ? AND Line = ?",
                                          {runtime::toLong(g_rsDetails.value("QuoteID")),
                                           runtime::toLong(g_rsDetails.value("Line"))});
                write.commit();
            }
            g_rsDetails.setValue("deHasItemCom", has);
            g_rsDetails.update();
            showCommentMark(row, has);
            // The line's comments are a click away; the next cell entry puts the button away.
            picDetail->setVisible(has);
            m_bolDetailChanged = true;
            return;
        }
        default:
            return;
        }
    });
}

// The line keeps its place and number; everything else goes. A line that stops being an item
// line gives its quota back.
void frmMain::Clear_ItemDetails(short lineType) {
    modGeneral::reporter().run("frmMain.Clear_ItemDetails", [&] {
        writeBlankLine(lineType);
        g_rsDetails.update();
    });
    if (lineType != 21 || quotestore::defaultsInt("Configure") != 2) return;
    const int row = msfgMain->Row();
    Update_QuotaFromDeletion(false);
    Get_QuotaInfo(g_udtQuote.AccPacID, QDate::currentDate());
    modGeneral::reporter().run("frmMain.Clear_ItemDetails", [&] {
        quoteConnection().execute("DELETE FROM QuotaChanges WHERE QuoteID = ? AND DetailLine = ?",
                                  {g_udtQuote.QuoteNumber.trimmed(), QString::number(row)});
    });
}

// The blank values of every column of a line, into the current record.
void frmMain::writeBlankLine(short lineType) {
    const QVariantMap blank{{"deDType", lineType},
                            {"deIType", 30},
                            {"ItemID", 0},
                            {"APItem", ""},
                            {"deCustItem", ""},
                            {"deDesc", ""},
                            {"deQuantity", 0},
                            {"deQtyTransfer", 0},
                            {"deUofM", ""},
                            {"deQuotedPrice", 0},
                            {"deManualPrice", false},
                            {"deConvFactor", 1},
                            {"deDiscount", 0},
                            {"deDiscPer", 0},
                            {"deCost", -1},
                            {"dePriceList", ""},
                            {"deLocation", ""},
                            {"deCategory", ""},
                            {"dePickingSeq", ""},
                            {"deShipDate", g_udtQuote.quDateShip},
                            {"deWeight", 0},
                            {"deLeadTime", ""},
                            {"deHasItemCom", false},
                            {"deComment", ""},
                            {"deSelected", 0}};
    for (auto it = blank.cbegin(); it != blank.cend(); ++it)
        g_rsDetails.setValue(it.key(), it.value());
    for (int k = 1; k <= 5; ++k) {
        g_rsDetails.setValue(QStringLiteral("deTaxClass%1").arg(k), QString());
        g_rsDetails.setValue(QStringLiteral("deTaxIncl%1").arg(k), QString());
    }
}

// The comments and instructions of the current line. They hang on the stored line, so a line
// never stored is saved first: with the whole quote, for the line goes with the lines' save.
void frmMain::picDetail_Click() {
    int row = msfgMain->Row();
    if (!modGeneral::Records_Exist(g_rsDetails) || row < 1 || row > g_rsDetails.recordCount())
        return;
    g_rsDetails.setAbsolutePosition(row);
    if (runtime::toLong(g_rsDetails.value("QuoteID")) == 0) {
        if (ui::MsgBox("The Quote/Detail line has not been saved.\r\nThe Quote/Detail line must "
                       "be saved before a\r\nComment/Instruction can be added.\r\n\nDo you "
                       "want to save the Quote/Detail line?",
                       ui::vbExclamation | ui::vbYesNo, "Quote/Detail line Not Saved") != ui::vbYes)
            return;
        // A blank line is no line to store: the header alone is saved, and without a stored
        // line there is nothing to hang comments on.
        if (!lineToWrite()) {
            Save_QuoteInfo();
            return;
        }
        // The save drops the blank lines before this one: the line moves up by as many.
        for (int p = 1; p < row; ++p) {
            g_rsDetails.setAbsolutePosition(p);
            if (!lineToWrite()) --row;
        }
        if (!mnuFileSave_Click()) return;
        if (row > g_rsDetails.recordCount()) return;
        g_rsDetails.setAbsolutePosition(row);
        if (runtime::toLong(g_rsDetails.value("QuoteID")) == 0) return;
    }
    frmDetComIn window(this);
    ui::showModal(window);
    m_bolDetailChanged = true;
}
