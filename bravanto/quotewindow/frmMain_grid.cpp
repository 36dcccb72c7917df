// The detail grid's paging scroll bar, its scroll and mouse events, and the comment text boxes
// laid over its comment lines.
#include "frmMain.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "editbox/TeskEditbox.h"
#include "platform/runtime/Null.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownText.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// Calls back when the watched widget changes size (the lines per page and the paging bar follow
// it).
class ResizeWatch : public QObject {
public:
    ResizeWatch(QObject* parent, std::function<void()> resized)
        : QObject(parent), m_resized(std::move(resized)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            const auto* resize = static_cast<QResizeEvent*>(event);
            if (resize->size() != resize->oldSize()) m_resized();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_resized;
};

} // namespace

// A box belongs to the line it lies over: a line out of view may still hold the index of a box
// that now lies over another line.
int frmMain::commentLineOf(int box) const {
    const int row = commentBoxRow(box);
    if (row < 1 || !modGeneral::Records_Exist(g_rsDetails) || row > g_rsDetails.recordCount())
        return 0;
    adodb::Recordset line = g_rsDetails.clone();
    line.setAbsolutePosition(row);
    return runtime::toLong(line.value("deDType")) == 21 ? row : 0;
}

void frmMain::connectDetailGrid() {
    connect(vsbMain, &QScrollBar::valueChanged, this, [this] { vsbMain_Change(); });
    connect(msfgMain, &ui::FlexGrid::Scroll, this, [this] { msfgMain_Scroll(); });
    // Rows laid out late move the cells without a scroll: the boxes stay over their lines.
    connect(msfgMain, &ui::FlexGrid::CellsMoved, this, [this] { relayCommentBoxes(); });
    connect(msfgMain, &ui::FlexGrid::MouseDown, this, [this](int button, int shift, int x, int y) {
        msfgMain_MouseDown(button, shift, x, y);
    });
    connect(msfgMain, &ui::FlexGrid::MouseUp, this,
            [this](int button, int shift, int x, int y) { msfgMain_MouseUp(button, shift, x, y); });
    msfgMain->installEventFilter(new ResizeWatch(this, [this] {
        const int pageRows = m_lngPageRows;
        setPageRows();
        Position_FloatingScrollBar();
        relayCommentBoxes();
        if (m_lngPageRows != pageRows) refillAfterResize();
    }));
    // The grid holds the pages shown so far: the wheel over the lines turns the paging bar,
    // which brings the lines in, from the first turn on.
    watchEvent(msfgMain->cellArea(), QEvent::Wheel, [this](QEvent* event) {
        const auto* turn = static_cast<QWheelEvent*>(event);
        if (vsbMain->isHidden() || turn->angleDelta().y() == 0) return false;
        const QPointF at = vsbMain->rect().center();
        QWheelEvent onBar(at, vsbMain->mapToGlobal(at), turn->pixelDelta(), turn->angleDelta(),
                          turn->buttons(), turn->modifiers(), turn->phase(), turn->inverted());
        QApplication::sendEvent(vsbMain, &onBar);
        return true;
    });
    setPageRows();
    setupDetailEditor();
    Show_LocationDetails(false);
    // The first comment box stands, hidden, from the start: what locks or frees the window's
    // boxes reaches it, and the boxes added for later lines follow it.
    addCommentBox();
}

void frmMain::setPageRows() {
    if (!msfgMain->isVisible()) return; // a window not shown yet keeps its default page
    const int rowHeight = qMax(1, msfgMain->cellRect(0, 0).height());
    m_lngPageRows = qMax(1, msfgMain->height() / rowHeight - 2);
}

// A window laid out anew, or a grid that now holds another number of lines, pages from the first
// line again and shows a whole page; lines that take more than a page give the grid the focus, as
// the scroll bar's change does; a cell being typed keeps its page.
void frmMain::refillAfterResize() {
    if (!modGeneral::Records_Exist(g_rsDetails) || m_detailEditor->isEditing()) return;
    QPointer<QWidget> focus = QApplication::focusWidget();
    m_bolResizing = true;
    const bool paged = g_rsDetails.recordCount() > m_lngPageRows;
    if (paged) m_lngTopRecord = 1;
    setPaging();
    m_bolResizing = false;
    QString currency = fillCurrency();
    Remove_CommentTextBoxes();
    Fill_MainGrid(m_lngTopRecord, m_lngPageRows, currency);
    Reset_CommentTextboxes(false);
    if (paged)
        msfgMain->setFocus();
    else if (focus)
        focus->setFocus();
}

void frmMain::Hide_FloatingControls() {
    if (m_detailEditor) m_detailEditor->hideEditor();
    lmeFloat->hide();
    picDetail->hide();
}

void frmMain::vsbMain_Change() {
    if (m_bolLoading) return;
    if (m_detailEditor->isEditing() && !m_detailEditor->commit()) {
        const QSignalBlocker quiet(vsbMain);
        vsbMain->setValue(m_lngTopRecord); // the refused cell stays in view
        return;
    }
    QString currency = fillCurrency();
    m_lngTopRecord = vsbMain->value();
    ui::FlexGrid& grid = *msfgMain;
    Hide_FloatingControls();
    {
        const ui::GridEditor::Loading moving(*m_detailEditor);
        m_bolLoading = true;
        if (grid.Row() > 0 && grid.CellBackColor() == ui::highlightColour())
            grid.setCellBackColor(QColor());
        grid.setCol(0);
        m_bolLoading = false;
    }
    if (!m_bolResizing) {
        Remove_CommentTextBoxes();
        Fill_MainGrid(m_lngTopRecord, m_lngPageRows, currency);
        Reset_CommentTextboxes(false);
    }
    {
        const ui::GridEditor::Loading moving(*m_detailEditor);
        if (grid.TopRow() < grid.Rows()) grid.setRow(grid.TopRow());
    }
    grid.setFocus();
}

// Whatever scrolled the grid (its bars, the wheel, keys, a line put in), the comment boxes and
// the in-cell editor follow their lines; the editor moves with its cell by itself.
void frmMain::msfgMain_Scroll() {
    if (m_bolLoading) return;
    followGridScroll();
}

void frmMain::followGridScroll() {
    ui::FlexGrid& grid = *msfgMain;
    // The grid's end may show a line past the top of the last page; the bar stops there.
    if (!vsbMain->isHidden()) {
        m_lngTopRecord = qBound(vsbMain->minimum(), grid.TopRow(), vsbMain->maximum());
        const QSignalBlocker quiet(vsbMain);
        vsbMain->setValue(m_lngTopRecord);
    }
    // A box keeps the focus while it stays over its line; boxes in use again are not hidden
    // first, so the one being typed in keeps the caret.
    QLineEdit* focused = nullptr;
    int focusedLine = 0;
    for (int i = 0; i <= m_intCommentBoxes && i < txtComment.size(); ++i)
        if (txtComment.at(i)->hasFocus()) {
            focused = txtComment.at(i);
            focusedLine = commentBoxRow(i);
        }
    const int caret = focused ? focused->cursorPosition() : 0;
    const int inUse = m_intCommentBoxes;
    m_intCommentBoxes = -1;
    Reset_CommentTextboxes(true);
    if (focused) {
        const int box = commentBoxOver(focusedLine);
        QLineEdit* now = box >= 0 ? txtComment.at(box) : nullptr;
        if (!now) {
            grid.setFocus(); // the line went out of view
        } else {
            if (now != focused) now->setFocus();
            now->setCursorPosition(qMin(caret, int(now->text().size())));
        }
    }
    for (int i = m_intCommentBoxes + 1; i <= inUse && i < txtComment.size(); ++i)
        txtComment.at(i)->hide();
}

void frmMain::msfgMain_MouseDown(int, int, int, int) {
    if (msfgMain->MouseRow() == 0) m_bolHeaderClick = true;
}

void frmMain::msfgMain_MouseUp(int button, int, int, int) {
    // A press on the heading moves no cell here: the cell entry it was to pass over never
    // comes, and the next one is the user's.
    m_bolHeaderClick = false;
    if (button == 2) mnuPopDetail->popup(QCursor::pos());
}

// ---- Comment boxes.

void frmMain::addCommentBox() {
    auto* box = new QLineEdit(msfgMain->cellArea());
    const int index = int(txtComment.size());
    box->setObjectName(QStringLiteral("txtComment%1").arg(index));
    box->setFrame(false);
    box->hide();
    // A locked quote's comments are greyed like its other boxes, whichever box shows them.
    if (!txtComment.isEmpty())
        box->setEnabled(!txtComment.first()->testAttribute(Qt::WA_ForceDisabled));
    connect(box, &QLineEdit::textChanged, this, [this, index] { txtComment_Change(index); });
    watchEvent(box, QEvent::FocusIn, [this, index](QEvent*) {
        commentBoxEntered(index);
        return false;
    });
    connectCommentBox(*box);
    txtComment << box;
}

void frmMain::layCommentBox(int row) {
    ++m_intCommentBoxes;
    g_rsDetails.setValue("deSelected", m_intCommentBoxes);
    g_rsDetails.update();
    while (txtComment.size() <= m_intCommentBoxes)
        addCommentBox();
    QLineEdit* box = txtComment.at(m_intCommentBoxes);
    placeCommentBox(*box, row);
    const QSignalBlocker quiet(box);
    box->setMaxLength(32767);
    ui::showText(*box,
                 QStringLiteral(" ") + runtime::toText(g_rsDetails.value("deComment")).trimmed());
    box->raise();
    box->show();
}

// The box's line becomes the grid's current line, which the Details commands act on; a comment
// line has no stock to show and no item to find. The other commands keep their state.
void frmMain::commentBoxEntered(int box) {
    if (m_bolLoading) return;
    if (const int line = commentLineOf(box)) {
        m_intCurrentRow = line;
        if (msfgMain->Row() != line) {
            const ui::GridEditor::Loading quiet(*m_detailEditor);
            m_bolLoading = true;
            msfgMain->setRow(line);
            m_bolLoading = false;
        }
    }
    Show_LocationDetails(false);
    mnuDetailSub[6]->setEnabled(false);
    mnuPopDetSub[3]->setEnabled(false);
}

// The first row that shows, if only in part: scrolled to its end, the grid cuts its top row.
int frmMain::firstRowInView() const {
    const ui::FlexGrid& grid = *msfgMain;
    const QWidget& area = *grid.cellArea();
    int first = grid.TopRow();
    while (first > 1 && first - 1 < grid.Rows() &&
           area.mapFrom(&grid, grid.cellRect(first - 1, 0).bottomLeft()).y() >= 0)
        --first;
    return first;
}

// The last filled row that shows, if only in part: the grid's foot may show a row past the page.
int frmMain::lastRowInView() const {
    const ui::FlexGrid& grid = *msfgMain;
    const QWidget& area = *grid.cellArea();
    int last = grid.TopRow() + m_lngPageRows - 1;
    while (last + 1 < grid.Rows() &&
           area.mapFrom(&grid, grid.cellRect(last + 1, 0).topLeft()).y() < area.height())
        ++last;
    return qMin(last, grid.Rows() - 1);
}

// Boxes are placed by their rows' rectangles, so the current cell and the editor stay put. A
// comment line cut at the grid's top or foot shows its text too.
void frmMain::Reset_CommentTextboxes(bool quiet) {
    Q_UNUSED(quiet);
    if (m_bolResizing || !modGeneral::Records_Exist(g_rsDetails)) return;
    modGeneral::reporter().run("frmMain.Reset_CommentTextboxes", [&] {
        const int remembered = g_rsDetails.absolutePosition();
        const int top = firstRowInView();
        const int end = lastRowInView();
        for (int p = top; p <= end && p <= g_rsDetails.recordCount(); ++p) {
            g_rsDetails.setAbsolutePosition(p);
            if (runtime::toLong(g_rsDetails.value("deDType")) == 21) layCommentBox(p);
        }
        if (remembered >= 1 && remembered <= g_rsDetails.recordCount())
            g_rsDetails.setAbsolutePosition(remembered);
    });
}

void frmMain::Remove_CommentTextBoxes() {
    // Boxes are kept for the next laying; only their number in use goes back. The grid keeps
    // the focus of a box put away, rather than the window handing it on along its controls.
    for (QLineEdit* box : txtComment) {
        if (box->hasFocus()) msfgMain->setFocus(Qt::OtherFocusReason);
        box->hide();
    }
    m_intCommentBoxes = -1;
}

// A typed or pasted comment goes into its line at once, cut to the column's 250 characters.
void frmMain::txtComment_Change(int index) {
    m_bolDetailChanged = true;
    if (m_bolLoading) return;
    QLineEdit* box = txtComment.at(index);
    QString text = box->text().trimmed();
    if (text.size() > 250) {
        ui::MsgBox("The length of a detail comment cannot exceed\r\n250 characters. Please shorten "
                   "your comment or\r\ncontinue your comment on another comment line.",
                   ui::vbExclamation | ui::vbOKOnly, "Comment Too Long");
        text.truncate(250);
        const QSignalBlocker quiet(box);
        box->setText(QStringLiteral(" ") + text);
        box->setCursorPosition(int(box->text().size()));
    }
    const int line = commentLineOf(index);
    if (line == 0) return;
    g_rsDetails.setAbsolutePosition(line);
    g_rsDetails.setValue("deComment", text);
    g_rsDetails.update();
}
