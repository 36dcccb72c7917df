// The own item window opened from the quote window's Configure menu and toolbar: one at a time,
// modeless.
#include "frmMain.h"

#include "bravanto/Globals.h"
#include "bravanto/itemwindow/frmItem.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "platform/ui/Modal.h"

#include <QPointer>

void frmMain::Show_ItemWindow() {
    static QPointer<frmItem> items;
    if (items) {
        items->raise();
        items->activateWindow();
        return;
    }
    items = new frmItem(this);
    items->setAttribute(Qt::WA_DeleteOnClose, true);
    items->setWindowFlag(Qt::Window, true);
    items->m_intShowCustItem = short(quotestore::defaultsInt("mdShowCustItem"));
    ui::showModeless(*items, this);
}
