#pragma once
// Quotes opened one after the other in the quote window as an automatic transfer run opens
// them: the window reset, then the quote opened while the run's flag is held, so that it opens
// into the window the reset just cleared without clearing it again.
#include "bravanto/Globals.h"
#include "bravanto/quotewindow/frmMain.h"

#include <QList>

namespace bench {

inline void openAsTheRun(frmMain& w, const QList<int>& ids) {
    g_bolAutoTransfer = true;
    for (int id : ids) {
        w.Reset_MainForm();
        w.Get_QuoteInfo(true, id, QString());
    }
    g_bolAutoTransfer = false;
}

} // namespace bench
