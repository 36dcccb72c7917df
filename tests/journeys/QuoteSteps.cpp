/*
 * Shared steps on the quote window, all done through User. A finder is modal, so what to do in it
 * is registered with expectWindow() before the click or key that opens it, and settle() then lets
 * it be answered before the next step.
 */
#include "QuoteSteps.h"

#include "Journey.h"

#include "bravanto/Globals.h"
#include "bravanto/quotewindow/frmMain.h"
#include "bravanto/sidewindows/frmCredit.h"
#include "editbox/TeskEditbox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

namespace journey {

void cancelCreditApprovals(User& user) {
    user.whenever("frmCredit", [&user](QWidget& window) {
        user.click(static_cast<frmCredit&>(window).gkbCancel);
    });
}

void openQuote(User& user, frmMain& quotes, const QString& number) {
    // The lambda holds number by reference, so the finder has to be answered before this function
    // returns.
    user.expectWindow("frmVEVovado", [&](QWidget& finder) { user.pick(finder, number, number); });
    user.click(quotes.gkbQuote);
    user.settle();
}

QLineEdit* commentBoxOver(const frmMain& quotes, int line) {
    const ui::FlexGrid& grid = *quotes.msfgMain;
    // Brings the cell's centre into the cell area's coordinates, to be compared with the boxes'
    // geometry. A box with top 40 and height 20 has bottom 59, so a y of 50 is inside it.
    const int y = grid.cellArea()->mapFrom(&grid, grid.cellRect(line, 2).center()).y();
    for (QLineEdit* box : quotes.txtComment)
        if (box->isVisible() && box->geometry().top() <= y && y <= box->geometry().bottom())
            return box;
    return nullptr;
}

QString enterQuote(User& user, frmMain& quotes, const QString& customer, const QString& location,
                   const QList<LineEntry>& lines, const char* itemFinder) {
    user.toolButton(quotes.tlbMain, quotes.tlbButton[2]); // New
    user.settle();
    user.expectWindow("roravado::frmRORavado",
                      [&](QWidget& finder) { user.pick(finder, customer, customer); });
    user.click(quotes.gkbCustomer);
    user.settle();
    user.expectWindow("roravado::frmRORavado",
                      [&](QWidget& finder) { user.pick(finder, QString(), location); });
    user.click(quotes.gkbLocation);
    user.settle();
    for (const LineEntry& line : lines) {
        user.menu(quotes.mnuDetailSub[0]); // Details > Add Item
        user.expectWindow(itemFinder,
                          [&](QWidget& finder) { user.pick(finder, line.item, line.item); });
        // F5 goes to whatever has the focus, so it must follow the menu entry that starts the
        // line.
        user.key(Qt::Key_F5);
        user.settle();
        // The pick leads on to the quantity.
        user.type(line.quantity);
        user.key(Qt::Key_Tab);
        user.settle();
    }
    user.toolButton(quotes.tlbMain, quotes.tlbButton[3]); // Save
    user.settle();
    user.picture("quote entered", &quotes);
    // Checked after the picture, so a quote that was not stored is pictured too.
    if (g_udtQuote.QuoteID == 0) {
        ADD_FAILURE() << "the quote was not stored";
        return {};
    }
    return quotes.txtQuote->text().trimmed();
}

} // namespace journey
